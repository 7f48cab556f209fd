// SPDX-License-Identifier: BSD-3-Clause
within;
package ZRFileTableTests "The table blocks of ZRFile beside the Modelica Standard Library's, fed the same matrix"
  extends Modelica.Icons.Package;
  import S = Modelica.Blocks.Types.Smoothness;
  import E = Modelica.Blocks.Types.Extrapolation;
  import T = Modelica.Blocks.Types.TimeEvents;

  // The large tables are written by the check before the run, from a fixed seed.
  constant String uneven = "modelica://ZRFileTableTests/Resources/Data/uneven.csv"
    "1,000 rows of time and two columns, uneven steps, under one header line";
  constant String jumps = "modelica://ZRFileTableTests/Resources/Data/jumps.csv"
    "200 rows with repeated times (jumps), delimited by semicolons, under two header lines";
  constant String curve = "modelica://ZRFileTableTests/Resources/Data/curve.csv"
    "500 rows of an abscissa and three columns, uneven steps, under one header line";
  constant String map = "modelica://ZRFileTableTests/Resources/Data/map.csv"
    "A 30 by 40 grid with its axes, uneven steps, under one header line";
  constant String small = "modelica://ZRFileTableTests/Resources/Data/small.csv"
    "Three rows of three columns, for the smallest tables each smoothness takes";
  constant String one = "modelica://ZRFileTableTests/Resources/Data/one.csv" "One row of three columns";
  constant String two = "modelica://ZRFileTableTests/Resources/Data/two.csv" "Two rows of three columns";
  constant String strip = "modelica://ZRFileTableTests/Resources/Data/strip.csv"
    "A grid of one u1 and five u2";
  constant String column = "modelica://ZRFileTableTests/Resources/Data/column.csv"
    "A grid of three u1 and one u2";
  constant String tenths = "modelica://ZRFileTableTests/Resources/Data/tenths.csv"
    "Times 0.1, 0.2 and 0.7: times 3 or 0.1 and divided again, 0.1 and 0.7 are not themselves";
  constant String named = "modelica://ZRFileTableTests/Resources/Data/named.csv"
    "Four rows of time, a timestamp, v_ref, a unit and grade, under a header line of names";
  constant Real namedData[4, 3] = [0, 1, 0.5; 1, 3, -0.5; 2.5, 2, 1; 4, 4.5, 0]
    "The numbers of named.csv: time, v_ref, grade";
  constant E everyWay[4] = {E.HoldLastPoint, E.LastTwoPoints, E.Periodic, E.NoExtrapolation}
    "Each extrapolation once";

  // Each smoothness with each extrapolation that reaches beyond the table, row by row.
  constant S kinds[15] = {S.LinearSegments, S.LinearSegments, S.LinearSegments,
    S.ConstantSegments, S.ConstantSegments, S.ConstantSegments,
    S.ContinuousDerivative, S.ContinuousDerivative, S.ContinuousDerivative,
    S.MonotoneContinuousDerivative1, S.MonotoneContinuousDerivative1, S.MonotoneContinuousDerivative1,
    S.MonotoneContinuousDerivative2, S.MonotoneContinuousDerivative2, S.MonotoneContinuousDerivative2}
    "The smoothness of each pair";
  constant E ways[15] = {E.HoldLastPoint, E.LastTwoPoints, E.Periodic, E.HoldLastPoint,
    E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.LastTwoPoints, E.Periodic, E.HoldLastPoint,
    E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.LastTwoPoints, E.Periodic}
    "The extrapolation of each pair";
  constant S everyKind[5] = {S.LinearSegments, S.ConstantSegments, S.ContinuousDerivative,
    S.MonotoneContinuousDerivative1, S.MonotoneContinuousDerivative2} "Each smoothness once";
  constant S smoothKinds[4] = {S.LinearSegments, S.ContinuousDerivative,
    S.MonotoneContinuousDerivative1, S.MonotoneContinuousDerivative2} "The kinds with a derivative";
  // A grid takes linear and constant segments and Akima's surface only.
  constant S gridKinds[9] = {S.LinearSegments, S.LinearSegments, S.LinearSegments,
    S.ConstantSegments, S.ConstantSegments, S.ConstantSegments,
    S.ContinuousDerivative, S.ContinuousDerivative, S.ContinuousDerivative}
    "The smoothness of each pair of 2-D tables";
  constant S everyGridKind[3] = {S.LinearSegments, S.ConstantSegments, S.ContinuousDerivative}
    "Each smoothness of a grid once";
  constant S allKinds[6] = {S.LinearSegments, S.ConstantSegments, S.ContinuousDerivative,
    S.MonotoneContinuousDerivative1, S.MonotoneContinuousDerivative2, S.ModifiedContinuousDerivative}
    "Each smoothness of a time or 1-D table once";

  model TimeTables "TimeTable and CombiTimeTable, each smoothness and extrapolation, over and beyond the table"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(uneven, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(uneven, size[1], size[2], ",", 1)
      "The table, for the library's block";
    ZRFile.Tables.TimeTable ours[15](each fileName=uneven, each nHeaderLines=1,
      each columns={2, 3}, smoothness=kinds, extrapolation=ways, each verboseRead=false)
      "The package's blocks";
    Modelica.Blocks.Sources.CombiTimeTable msl[15](each table=data, each columns={2, 3},
      smoothness=kinds, extrapolation=ways) "The library's blocks";
    annotation (experiment(StartTime=-2, StopTime=8, Interval=0.005), Documentation(info="<html>
<p>The table spans about 0.1 to 5.1 s; the run starts before it and ends after two periods.</p>
</html>"));
  end TimeTables;

  model TimeTablesInRange "TimeTable and CombiTimeTable without extrapolation, inside the table"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(uneven, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(uneven, size[1], size[2], ",", 1)
      "The table, for the library's block";
    ZRFile.Tables.TimeTable ours[5](each fileName=uneven, each nHeaderLines=1,
      each columns={3, 2}, smoothness=everyKind, each extrapolation=E.NoExtrapolation,
      each verboseRead=false) "The package's blocks";
    Modelica.Blocks.Sources.CombiTimeTable msl[5](each table=data, each columns={3, 2},
      smoothness=everyKind, each extrapolation=E.NoExtrapolation) "The library's blocks";
    annotation (experiment(StartTime=0.1, StopTime=5, Interval=0.005), Documentation(info="<html>
<p>From the first time of the table, in reversed column order.</p>
</html>"));
  end TimeTablesInRange;

  model TimeTableOptions "TimeTable and CombiTimeTable with jumps, time events, scales, shifts and offsets"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(uneven, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(uneven, size[1], size[2], ",", 1)
      "The table, for the library's block";
    parameter Integer jumpSize[2] = ZRFile.readTableSize(jumps, ";", 2) "Rows and columns";
    parameter Real jumpData[jumpSize[1], jumpSize[2]] = ZRFile.readTable(jumps, jumpSize[1],
      jumpSize[2], ";", 2) "The table with jumps";
    parameter Real smallData[3, 3] = ZRFile.readTable(small, 3, 3) "Three rows";
    // Jumps: linear segments with each choice of time events, constant segments.
    ZRFile.Tables.TimeTable jumpsOurs[4](each fileName=jumps, each delimiter=";",
      each nHeaderLines=2, each columns={2, 3},
      smoothness={S.LinearSegments, S.LinearSegments, S.LinearSegments, S.ConstantSegments},
      timeEvents={T.Always, T.AtDiscontinuities, T.NoTimeEvents, T.NoTimeEvents},
      extrapolation={E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.Periodic},
      each verboseRead=false) "The package's blocks on jumps";
    Modelica.Blocks.Sources.CombiTimeTable jumpsMSL[4](each table=jumpData, each columns={2, 3},
      smoothness={S.LinearSegments, S.LinearSegments, S.LinearSegments, S.ConstantSegments},
      timeEvents={T.Always, T.AtDiscontinuities, T.NoTimeEvents, T.NoTimeEvents},
      extrapolation={E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.Periodic})
      "The library's blocks on jumps";
    // Scaled, shifted and started late, with offsets: powers of two keep the table times of
    // both blocks the same reals, so that their events fall on the same instants.
    ZRFile.Tables.TimeTable scaledOurs[5](each fileName=uneven, each nHeaderLines=1,
      each columns={3, 2}, smoothness=everyKind,
      extrapolation={E.Periodic, E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.LastTwoPoints},
      each timeScale=0.5, each shiftTime=-1.25, each startTime=-0.5, each offset={1, -2},
      each verboseRead=false) "The package's blocks, scaled";
    Modelica.Blocks.Sources.CombiTimeTable scaledMSL[5](each table=data, each columns={3, 2},
      smoothness=everyKind,
      extrapolation={E.Periodic, E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.LastTwoPoints},
      each timeScale=0.5, each shiftTime=-1.25, each startTime=-0.5, each offset={1, -2})
      "The library's blocks, scaled";
    ZRFile.Tables.TimeTable stretchedOurs[2](each fileName=uneven, each nHeaderLines=1,
      each columns={2}, smoothness={S.LinearSegments, S.MonotoneContinuousDerivative2},
      each extrapolation=E.Periodic, each timeScale=2, each startTime=0.75, each offset={0.5},
      each verboseRead=false) "The package's blocks, stretched";
    Modelica.Blocks.Sources.CombiTimeTable stretchedMSL[2](each table=data, each columns={2},
      smoothness={S.LinearSegments, S.MonotoneContinuousDerivative2},
      each extrapolation=E.Periodic, each timeScale=2, each startTime=0.75, each offset={0.5})
      "The library's blocks, stretched";
    // One row: its value everywhere, for every extrapolation but none (beyond the row is beyond
    // the table); two rows: the cubic kinds are linear there.
    ZRFile.Tables.TimeTable oneOurs[3](each fileName=one, each columns={2, 3},
      smoothness={S.LinearSegments, S.ContinuousDerivative, S.ConstantSegments},
      extrapolation=everyWay[1:3], each verboseRead=false) "The package's blocks on one row";
    Modelica.Blocks.Sources.CombiTimeTable oneMSL[3](each table=[0.5, 3, 4], each columns={2, 3},
      smoothness={S.LinearSegments, S.ContinuousDerivative, S.ConstantSegments},
      extrapolation=everyWay[1:3]) "The library's blocks on one row";
    ZRFile.Tables.TimeTable twoOurs[5](each fileName=two, each columns={2, 3}, smoothness=everyKind,
      extrapolation={E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.LastTwoPoints, E.Periodic},
      each verboseRead=false) "The package's blocks on two rows";
    Modelica.Blocks.Sources.CombiTimeTable twoMSL[5](each table=[0.25, 1, -2; 1.5, 3, 0.5],
      each columns={2, 3}, smoothness=everyKind,
      extrapolation={E.LastTwoPoints, E.Periodic, E.HoldLastPoint, E.LastTwoPoints, E.Periodic})
      "The library's blocks on two rows";
    // The smallest tables: three rows for every kind.
    ZRFile.Tables.TimeTable smallOurs[5](each fileName=small, each columns={2, 3},
      smoothness=everyKind, each extrapolation=E.LastTwoPoints, each verboseRead=false)
      "The package's blocks on three rows";
    Modelica.Blocks.Sources.CombiTimeTable smallMSL[5](each table=smallData, each columns={2, 3},
      smoothness=everyKind, each extrapolation=E.LastTwoPoints) "The library's blocks on three rows";
    annotation (experiment(StartTime=-2, StopTime=12, Interval=0.005), Documentation(info="<html>
<p>The jump table spans about 0 to 4 s and the stretched one about 0.2 to 10 s.</p>
</html>"));
  end TimeTableOptions;

  model Derivatives "First and second derivatives of the blocks' outputs, as the tool takes them"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(uneven, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(uneven, size[1], size[2], ",", 1)
      "The time table, for the library's block";
    parameter Integer curveSize[2] = ZRFile.readTableSize(curve, ",", 1) "Rows and columns";
    parameter Real curveData[curveSize[1], curveSize[2]] = ZRFile.readTable(curve, curveSize[1],
      curveSize[2], ",", 1) "The 1-D table, for the library's block";
    parameter Integer mapSize[2] = ZRFile.readTableSize(map, ",", 1) "Rows and columns";
    parameter Real mapData[mapSize[1], mapSize[2]] = ZRFile.readTable(map, mapSize[1], mapSize[2],
      ",", 1) "The 2-D table, for the library's block";
    ZRFile.Tables.TimeTable timeOurs[4](each fileName=uneven, each nHeaderLines=1,
      each columns={2}, smoothness=smoothKinds, each timeEvents=T.NoTimeEvents,
      each verboseRead=false) "The package's time tables";
    Modelica.Blocks.Sources.CombiTimeTable timeMSL[4](each table=data, each columns={2},
      smoothness=smoothKinds, each timeEvents=T.NoTimeEvents) "The library's time tables";
    ZRFile.Tables.TimeTable scaledOurs[2](each fileName=uneven, each nHeaderLines=1,
      each columns={3}, smoothness={S.LinearSegments, S.MonotoneContinuousDerivative2},
      each timeScale=0.5, each shiftTime=0.25, each extrapolation=E.Periodic,
      each timeEvents=T.NoTimeEvents, each verboseRead=false) "The package's scaled time tables";
    Modelica.Blocks.Sources.CombiTimeTable scaledMSL[2](each table=data, each columns={3},
      smoothness={S.LinearSegments, S.MonotoneContinuousDerivative2}, each timeScale=0.5,
      each shiftTime=0.25, each extrapolation=E.Periodic, each timeEvents=T.NoTimeEvents)
      "The library's scaled time tables";
    ZRFile.Tables.Table1Ds curveOurs[4](each fileName=curve, each nHeaderLines=1, each columns={3},
      smoothness=smoothKinds, each verboseRead=false, each u=u) "The package's 1-D tables";
    Modelica.Blocks.Tables.CombiTable1Ds curveMSL[4](each table=curveData, each columns={3},
      smoothness=smoothKinds, each u=u) "The library's 1-D tables";
    ZRFile.Tables.Table2D mapOurs[2](each fileName=map, each nHeaderLines=1,
      smoothness={S.LinearSegments, S.ContinuousDerivative}, each verboseRead=false, each u1=u1,
      each u2=u2) "The package's 2-D tables";
    Modelica.Blocks.Tables.CombiTable2Ds mapMSL[2](each table=mapData,
      smoothness={S.LinearSegments, S.ContinuousDerivative}, each u1=u1, each u2=u2)
      "The library's 2-D tables";
    Real u = 2.5 + 3.5*sin(0.7*time) "Over and beyond the 1-D table";
    Real u1 = 1.5 + 2*sin(0.9*time) "Over and beyond the first axis";
    Real u2 = 0.5 + 2*cos(1.7*time) "Over and beyond the second axis";
    Real dTimeOurs[4] = der(timeOurs[:].y[1]) "First derivatives of the package's time tables";
    Real dTimeMSL[4] = der(timeMSL[:].y[1]) "First derivatives of the library's time tables";
    Real dCurveOurs[4] = der(curveOurs[:].y[1]) "First derivatives of the package's 1-D tables";
    Real dCurveMSL[4] = der(curveMSL[:].y[1]) "First derivatives of the library's 1-D tables";
    Real dMapOurs[2] = der(mapOurs[:].y) "First derivatives of the package's 2-D tables";
    Real dMapMSL[2] = der(mapMSL[:].y) "First derivatives of the library's 2-D tables";
    Real ddTimeOurs[3] = der(dTimeOurs[2:4]) "Second derivatives of the package's smooth time tables";
    Real ddTimeMSL[3] = der(dTimeMSL[2:4]) "Second derivatives of the library's smooth time tables";
    Real ddCurveOurs[3] = der(dCurveOurs[2:4]) "Second derivatives of the package's smooth 1-D tables";
    Real ddCurveMSL[3] = der(dCurveMSL[2:4]) "Second derivatives of the library's smooth 1-D tables";
    Real dScaledOurs[2] = der(scaledOurs[:].y[1]) "First derivatives of the package's scaled tables";
    Real dScaledMSL[2] = der(scaledMSL[:].y[1]) "First derivatives of the library's scaled tables";
    Real ddScaledOurs = der(dScaledOurs[2]) "Second derivative of the package's scaled Steffen curve";
    Real ddScaledMSL = der(dScaledMSL[2]) "Second derivative of the library's scaled Steffen curve";
    Real ddMapOurs = der(dMapOurs[2]) "Second derivative of the package's Akima surface";
    Real ddMapMSL = der(dMapMSL[2]) "Second derivative of the library's Akima surface";
    annotation (experiment(StartTime=-1, StopTime=7, Interval=0.005), Documentation(info="<html>
<p>Linear segments have a first derivative, the smooth kinds a second one too; constant segments
have none.</p>
</html>"));
  end Derivatives;

  model Tables1D "Table1Ds and CombiTable1Ds, each smoothness and extrapolation"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(curve, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(curve, size[1], size[2], ",", 1)
      "The table, for the library's block";
    ZRFile.Tables.Table1Ds ours[15](each fileName=curve, each nHeaderLines=1,
      each columns={2, 4, 3}, smoothness=kinds, extrapolation=ways, each verboseRead=false,
      each u=u) "The package's blocks";
    Modelica.Blocks.Tables.CombiTable1Ds msl[15](each table=data, each columns={2, 4, 3},
      smoothness=kinds, extrapolation=ways, each u=u) "The library's blocks";
    ZRFile.Tables.Table1Ds inRangeOurs[5](each fileName=curve, each nHeaderLines=1,
      each columns={2, 3}, smoothness=everyKind, each extrapolation=E.NoExtrapolation,
      each verboseRead=false, each u=uInRange) "The package's blocks without extrapolation";
    Modelica.Blocks.Tables.CombiTable1Ds inRangeMSL[5](each table=data, each columns={2, 3},
      smoothness=everyKind, each extrapolation=E.NoExtrapolation, each u=uInRange)
      "The library's blocks without extrapolation";
    ZRFile.Tables.Table1Ds oneOurs[3](each fileName=one, each columns={2, 3},
      smoothness={S.LinearSegments, S.MonotoneContinuousDerivative1, S.ConstantSegments},
      extrapolation=everyWay[1:3], each verboseRead=false, each u=u) "The package's blocks on one row";
    Modelica.Blocks.Tables.CombiTable1Ds oneMSL[3](each table=[0.5, 3, 4], each columns={2, 3},
      smoothness={S.LinearSegments, S.MonotoneContinuousDerivative1, S.ConstantSegments},
      extrapolation=everyWay[1:3], each u=u) "The library's blocks on one row";
    ZRFile.Tables.Table1Ds twoOurs[5](each fileName=two, each columns={3, 2}, smoothness=everyKind,
      extrapolation={E.Periodic, E.LastTwoPoints, E.HoldLastPoint, E.Periodic, E.LastTwoPoints},
      each verboseRead=false, each u=u) "The package's blocks on two rows";
    Modelica.Blocks.Tables.CombiTable1Ds twoMSL[5](each table=[0.25, 1, -2; 1.5, 3, 0.5],
      each columns={3, 2}, smoothness=everyKind,
      extrapolation={E.Periodic, E.LastTwoPoints, E.HoldLastPoint, E.Periodic, E.LastTwoPoints},
      each u=u) "The library's blocks on two rows";
    Real u = 2.5 + 4*sin(0.7*time) "Back and forth, over and beyond the table";
    Real uInRange = data[1, 1] + (data[size[1], 1] - data[1, 1])*(0.5 + 0.5*sin(1.1*time))
      "Back and forth, inside the table";
    annotation (experiment(StartTime=0, StopTime=10, Interval=0.005), Documentation(info="<html>
<p>The abscissa spans 0 to 5; the input swings from -1.5 to 6.5.</p>
</html>"));
  end Tables1D;

  model Tables2D "Table2D and CombiTable2Ds, each smoothness and extrapolation"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(map, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(map, size[1], size[2], ",", 1)
      "The matrix with its axes, for the library's block";
    ZRFile.Tables.Table2D ours[9](each fileName=map, each nHeaderLines=1, smoothness=gridKinds,
      extrapolation=ways[1:9], each verboseRead=false, each u1=u1, each u2=u2) "The package's blocks";
    Modelica.Blocks.Tables.CombiTable2Ds msl[9](each table=data, smoothness=gridKinds,
      extrapolation=ways[1:9], each u1=u1, each u2=u2) "The library's blocks";
    ZRFile.Tables.Table2D inRangeOurs[3](each fileName=map, each nHeaderLines=1,
      smoothness=everyGridKind, each extrapolation=E.NoExtrapolation, each verboseRead=false,
      each u1=u1InRange, each u2=u2InRange) "The package's blocks without extrapolation";
    Modelica.Blocks.Tables.CombiTable2Ds inRangeMSL[3](each table=data, smoothness=everyGridKind,
      each extrapolation=E.NoExtrapolation, each u1=u1InRange, each u2=u2InRange)
      "The library's blocks without extrapolation";
    // Grids of one row or one column of values: a 1-D table in the other input.
    ZRFile.Tables.Table2D stripOurs[3](each fileName=strip, smoothness=everyGridKind,
      extrapolation=everyWay[1:3], each verboseRead=false, each u1=u1, each u2=u2)
      "The package's blocks on one u1";
    Modelica.Blocks.Tables.CombiTable2Ds stripMSL[3](
      each table=[0, -1, 0.5, 1.25, 2, 3.5; 0.75, 1, 2, 0.5, -1, 4], smoothness=everyGridKind,
      extrapolation=everyWay[1:3], each u1=u1, each u2=u2) "The library's blocks on one u1";
    ZRFile.Tables.Table2D columnOurs[3](each fileName=column, smoothness=everyGridKind,
      extrapolation={E.Periodic, E.HoldLastPoint, E.LastTwoPoints}, each verboseRead=false,
      each u1=u1, each u2=u2) "The package's blocks on one u2";
    Modelica.Blocks.Tables.CombiTable2Ds columnMSL[3](each table=[0, 1; -0.5, 3; 1.5, -2; 2.5, 0.25],
      smoothness=everyGridKind, extrapolation={E.Periodic, E.HoldLastPoint, E.LastTwoPoints},
      each u1=u1, each u2=u2) "The library's blocks on one u2";
    Real u1 = 1.5 + 2.2*sin(0.9*time) "Over and beyond the first axis (0 to 3)";
    Real u2 = 0.5 + 2*cos(1.7*time) "Over and beyond the second axis (-1 to 2)";
    Real u1InRange = data[2, 1] + (data[size[1], 1] - data[2, 1])*(0.5 + 0.5*sin(0.9*time))
      "Inside the first axis";
    Real u2InRange = data[1, 2] + (data[1, size[2]] - data[1, 2])*(0.5 + 0.5*cos(1.7*time))
      "Inside the second axis";
    annotation (experiment(StartTime=0, StopTime=10, Interval=0.005), Documentation(info="<html>
<p>Both inputs swing beyond the grid and back.</p>
</html>"));
  end Tables2D;

  model ModifiedAkima "TimeTable and Table1Ds beside the library's blocks with the modified Akima curve"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(uneven, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(uneven, size[1], size[2], ",", 1)
      "The time table, for the library's block";
    parameter Integer curveSize[2] = ZRFile.readTableSize(curve, ",", 1) "Rows and columns";
    parameter Real curveData[curveSize[1], curveSize[2]] = ZRFile.readTable(curve, curveSize[1],
      curveSize[2], ",", 1) "The 1-D table, for the library's block";
    parameter Real smallData[3, 3] = ZRFile.readTable(small, 3, 3) "Three rows";
    // The level column has flat stretches: the modified weights keep them flat.
    ZRFile.Tables.TimeTable timeOurs[3](each fileName=uneven, each nHeaderLines=1,
      each columns={2, 3}, each smoothness=S.ModifiedContinuousDerivative,
      extrapolation=everyWay[1:3], each verboseRead=false) "The package's time tables";
    Modelica.Blocks.Sources.CombiTimeTable timeMSL[3](each table=data, each columns={2, 3},
      each smoothness=S.ModifiedContinuousDerivative, extrapolation=everyWay[1:3])
      "The library's time tables";
    ZRFile.Tables.TimeTable scaledOurs(fileName=uneven, nHeaderLines=1, columns={3, 2},
      smoothness=S.ModifiedContinuousDerivative, timeScale=0.5, shiftTime=-1.25, startTime=-0.5,
      offset={1, -2}, verboseRead=false) "The package's time table, scaled and shifted";
    Modelica.Blocks.Sources.CombiTimeTable scaledMSL(table=data, columns={3, 2},
      smoothness=S.ModifiedContinuousDerivative, timeScale=0.5, shiftTime=-1.25, startTime=-0.5,
      offset={1, -2}) "The library's time table, scaled and shifted";
    // Three rows, the fewest a cubic takes; two rows are linear.
    ZRFile.Tables.TimeTable smallOurs(fileName=small, columns={2, 3},
      smoothness=S.ModifiedContinuousDerivative, verboseRead=false) "The package's, on three rows";
    Modelica.Blocks.Sources.CombiTimeTable smallMSL(table=smallData, columns={2, 3},
      smoothness=S.ModifiedContinuousDerivative) "The library's, on three rows";
    ZRFile.Tables.TimeTable twoOurs(fileName=two, columns={2, 3},
      smoothness=S.ModifiedContinuousDerivative, verboseRead=false) "The package's, on two rows";
    Modelica.Blocks.Sources.CombiTimeTable twoMSL(table=[0.25, 1, -2; 1.5, 3, 0.5], columns={2, 3},
      smoothness=S.ModifiedContinuousDerivative) "The library's, on two rows";
    ZRFile.Tables.Table1Ds curveOurs[3](each fileName=curve, each nHeaderLines=1,
      each columns={2, 4, 3}, each smoothness=S.ModifiedContinuousDerivative,
      extrapolation=everyWay[1:3], each verboseRead=false, each u=u) "The package's 1-D tables";
    Modelica.Blocks.Tables.CombiTable1Ds curveMSL[3](each table=curveData, each columns={2, 4, 3},
      each smoothness=S.ModifiedContinuousDerivative, extrapolation=everyWay[1:3], each u=u)
      "The library's 1-D tables";
    Real u = 2.5 + 4*sin(0.7*time) "Back and forth, over and beyond the 1-D table";
    // Derivatives where no period starts (there the library's derivative is the deliberate
    // difference the time tables' check names).
    Real dOurs[4] = {der(timeOurs[1].y[1]), der(timeOurs[2].y[2]), der(curveOurs[2].y[1]),
      der(curveOurs[3].y[3])} "First derivatives of the package's curves";
    Real dMSL[4] = {der(timeMSL[1].y[1]), der(timeMSL[2].y[2]), der(curveMSL[2].y[1]),
      der(curveMSL[3].y[3])} "First derivatives of the library's curves";
    Real ddOurs[4] = der(dOurs) "Second derivatives of the package's curves";
    Real ddMSL[4] = der(dMSL) "Second derivatives of the library's curves";
    annotation (experiment(StartTime=-2, StopTime=8, Interval=0.005), Documentation(info="<html>
<p>The time table spans about 0.1 to 5.1 s, the 1-D one 0 to 5.</p>
</html>"));
  end ModifiedAkima;

  model VectorTables "Table1Dv and Table2Dv beside CombiTable1Dv and CombiTable2Dv"
    extends Modelica.Icons.Example;
    parameter Integer curveSize[2] = ZRFile.readTableSize(curve, ",", 1) "Rows and columns";
    parameter Real curveData[curveSize[1], curveSize[2]] = ZRFile.readTable(curve, curveSize[1],
      curveSize[2], ",", 1) "The 1-D table, for the library's block";
    parameter Integer mapSize[2] = ZRFile.readTableSize(map, ",", 1) "Rows and columns";
    parameter Real mapData[mapSize[1], mapSize[2]] = ZRFile.readTable(map, mapSize[1], mapSize[2],
      ",", 1) "The 2-D table, for the library's block";
    // Each output its own input and column. The derivatives are compared where the library's
    // are the derivatives of its values: not under HoldLastPoint on a grid (see Table blocks).
    ZRFile.Tables.Table1Dv curveOurs[6](each fileName=curve, each nHeaderLines=1,
      each columns={2, 4, 3}, smoothness=allKinds,
      extrapolation={E.HoldLastPoint, E.LastTwoPoints, E.Periodic, E.LastTwoPoints,
        E.HoldLastPoint, E.LastTwoPoints}, each verboseRead=false, each u={u, 5 - u, 0.5*u + 1})
      "The package's 1-D tables";
    Modelica.Blocks.Tables.CombiTable1Dv curveMSL[6](each table=curveData, each columns={2, 4, 3},
      smoothness=allKinds,
      extrapolation={E.HoldLastPoint, E.LastTwoPoints, E.Periodic, E.LastTwoPoints,
        E.HoldLastPoint, E.LastTwoPoints}, each u={u, 5 - u, 0.5*u + 1})
      "The library's 1-D tables";
    ZRFile.Tables.Table2Dv mapOurs[3](each n=2, each fileName=map, each nHeaderLines=1,
      smoothness=everyGridKind, extrapolation={E.Periodic, E.HoldLastPoint, E.LastTwoPoints},
      each verboseRead=false, each u1={u1, u2 + 1}, each u2={u2, u1 - 1}) "The package's 2-D tables";
    Modelica.Blocks.Tables.CombiTable2Dv mapMSL[3](each n=2, each table=mapData,
      smoothness=everyGridKind, extrapolation={E.Periodic, E.HoldLastPoint, E.LastTwoPoints},
      each u1={u1, u2 + 1}, each u2={u2, u1 - 1}) "The library's 2-D tables";
    Real u = 2.5 + 4*sin(0.7*time) "Over and beyond the 1-D table";
    Real u1 = 1.5 + 2.2*sin(0.9*time) "Over and beyond the first axis (0 to 3)";
    Real u2 = 0.5 + 2*cos(1.7*time) "Over and beyond the second axis (-1 to 2)";
    Real dOurs[6] = {der(curveOurs[1].y[2]), der(curveOurs[4].y[3]), der(curveOurs[6].y[1]),
      der(mapOurs[1].y[1]), der(mapOurs[3].y[1]), der(mapOurs[3].y[2])}
      "First derivatives of the package's tables";
    Real dMSL[6] = {der(curveMSL[1].y[2]), der(curveMSL[4].y[3]), der(curveMSL[6].y[1]),
      der(mapMSL[1].y[1]), der(mapMSL[3].y[1]), der(mapMSL[3].y[2])}
      "First derivatives of the library's tables";
    // Below the grid's first u2 with u1 inside it, the library's second derivative of Akima's
    // surface is not the derivative of its first (the package's is): the check leaves those
    // points of ddOurs[3] out.
    Real ddOurs[3] = der(dOurs[{2, 3, 5}]) "Second derivatives of the package's smooth tables";
    Real ddMSL[3] = der(dMSL[{2, 3, 5}]) "Second derivatives of the library's smooth tables";
    annotation (experiment(StartTime=0, StopTime=10, Interval=0.005), Documentation(info="<html>
<p>The inputs of one block swing apart, each beyond the table and back.</p>
</html>"));
  end VectorTables;

  model Bounds "The parameters a model names, as a model written for the library's blocks names them"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(uneven, ",", 1) "Rows and columns";
    parameter Real data[size[1], size[2]] = ZRFile.readTable(uneven, size[1], size[2], ",", 1)
      "The time table, for the library's block";
    parameter Real smallData[3, 3] = ZRFile.readTable(small, 3, 3) "Three rows";
    ZRFile.Tables.TimeTable timeOurs(tableOnFile=true, tableName="NoName", fileName=uneven,
      nHeaderLines=1, columns={3, 2}, timeScale=0.75, shiftTime=0.5, offset={1, 2},
      verboseRead=false) "The package's time table, scaled";
    Modelica.Blocks.Sources.CombiTimeTable timeMSL(table=data, columns={3, 2}, timeScale=0.75,
      shiftTime=0.5, offset={1, 2}) "The library's time table, scaled";
    // A CSV file with a table name (which the library's block does not read either).
    ZRFile.Tables.Table1Ds curveOurs(tableOnFile=true, tableName="values", fileName=small,
      columns={3, 2}, verboseRead=false, u=time) "The package's 1-D table";
    Modelica.Blocks.Tables.CombiTable1Ds curveMSL(table=smallData, columns={3, 2}, u=time)
      "The library's 1-D table";
    ZRFile.Tables.Table1Dv vectorOurs(fileName=small, columns={2, 3, 3}, verboseRead=false,
      u={time, time, time}) "The package's vector table";
    Modelica.Blocks.Tables.CombiTable1Dv vectorMSL(table=smallData, columns={2, 3, 3},
      u={time, time, time}) "The library's vector table";
    ZRFile.Tables.Table2D mapOurs(fileName=small, verboseRead=false, u1=time, u2=time)
      "The package's 2-D table";
    Modelica.Blocks.Tables.CombiTable2Ds mapMSL(table=smallData, u1=time, u2=time)
      "The library's 2-D table";
    ZRFile.Tables.Table2Dv mapVectorOurs(n=4, fileName=small, verboseRead=false, u1=fill(time, 4),
      u2=fill(time, 4)) "The package's 2-D vector table";
    Modelica.Blocks.Tables.CombiTable2Dv mapVectorMSL(n=4, table=smallData, u1=fill(time, 4),
      u2=fill(time, 4)) "The library's 2-D vector table";
    // Parameters, moved with time so that the result holds them at every point.
    Real boundsOurs[19] = {timeOurs.t_min, timeOurs.t_max, timeOurs.t_minScaled,
      timeOurs.t_maxScaled, timeOurs.nout, curveOurs.u_min, curveOurs.u_max, curveOurs.nout,
      vectorOurs.u_min, vectorOurs.u_max, vectorOurs.n, mapOurs.u_min[1], mapOurs.u_min[2],
      mapOurs.u_max[1], mapOurs.u_max[2], mapVectorOurs.u_min[1], mapVectorOurs.u_max[2],
      mapVectorOurs.n, timeOurs.timeScale} + fill(sin(time), 19) "The package's bounds";
    Real boundsMSL[19] = {timeMSL.t_min, timeMSL.t_max, timeMSL.t_minScaled,
      timeMSL.t_maxScaled, timeMSL.nout, curveMSL.u_min, curveMSL.u_max, curveMSL.nout,
      vectorMSL.u_min, vectorMSL.u_max, vectorMSL.n, mapMSL.u_min[1], mapMSL.u_min[2],
      mapMSL.u_max[1], mapMSL.u_max[2], mapVectorMSL.u_min[1], mapVectorMSL.u_max[2],
      mapVectorMSL.n, timeMSL.timeScale} + fill(sin(time), 19) "The library's bounds";
    ZRFile.Tables.TimeTable thirdsOurs(fileName=tenths, timeScale=3, verboseRead=false)
      "The package's time table, in thirds of a second";
    Modelica.Blocks.Sources.CombiTimeTable thirdsMSL(table=[0.1, 1; 0.2, 2; 0.7, 3], timeScale=3)
      "The library's time table, in thirds of a second";
    ZRFile.Tables.TimeTable tenthsOurs(fileName=tenths, timeScale=0.1, verboseRead=false)
      "The package's time table, in tenths of a second";
    // Each 0 exactly (times a factor that moves with time, so that the result holds them at every
    // point): the scaled times are the file's numbers and the library's, bit for bit.
    Real exact[8] = {thirdsOurs.t_minScaled - 0.1, thirdsOurs.t_maxScaled - 0.7,
      tenthsOurs.t_minScaled - 0.1, tenthsOurs.t_maxScaled - 0.7,
      thirdsOurs.t_minScaled - thirdsMSL.t_minScaled, thirdsOurs.t_maxScaled - thirdsMSL.t_maxScaled,
      thirdsOurs.t_min - thirdsMSL.t_min, thirdsOurs.t_max - thirdsMSL.t_max}*(2 + sin(time))
      "The differences that must be 0";
    annotation (experiment(StartTime=0, StopTime=3, Interval=0.005), Documentation(info="<html>
<p>Each bound and size of the package's blocks beside the library's.</p>
</html>"));
  end Bounds;

  model RelativeName "Tables under a relative file name, read from the folder the simulation runs in"
    ZRFile.Tables.TimeTable timeTable(fileName="relative/table.csv", verboseRead=false)
      "Column 2 over time";
    ZRFile.Tables.Table1Dv table1D(fileName="relative/table.csv", columns={2}, u={time},
      verboseRead=false) "Column 2 over u = time";
    annotation (experiment(StopTime=1, Interval=0.25), Documentation(info="<html>
<p>The check runs its program from other folders, with other files or none.</p>
</html>"));
  end RelativeName;
  model NamedColumns "TimeTable and Table1Ds picking their columns by name, beside a text column"
    ZRFile.Tables.TimeTable namedOurs[3](each fileName=named, each delimiter=";",
      each nHeaderLines=1, each columnNames={"grade", " v_ref "}, smoothness={S.LinearSegments,
      S.ConstantSegments, S.ContinuousDerivative}, each verboseRead=false)
      "The package's blocks, by the names of the header line";
    Modelica.Blocks.Sources.CombiTimeTable namedMSL[3](each table=namedData, each columns={3, 2},
      smoothness={S.LinearSegments, S.ConstantSegments, S.ContinuousDerivative})
      "The library's blocks on the numbers of the file";
    ZRFile.Tables.Table1Ds curveNamedOurs[2](each fileName=named, each delimiter=";",
      each nHeaderLines=1, each columnNames={"v_ref", "grade"},
      smoothness={S.LinearSegments, S.MonotoneContinuousDerivative1}, each u=time,
      each verboseRead=false) "The package's blocks, by name";
    Modelica.Blocks.Tables.CombiTable1Ds curveNamedMSL[2](each table=namedData, each columns={2, 3},
      smoothness={S.LinearSegments, S.MonotoneContinuousDerivative1}, each u=time)
      "The library's blocks on the numbers of the file";
    annotation (experiment(StartTime=-1, StopTime=6, Interval=0.005), Documentation(info="<html>
<p>named.csv holds a timestamp and a unit beside its numbers (one timestamp quoted, with the
delimiter inside); the blocks read only time, v_ref and grade.</p>
</html>"));
  end NamedColumns;

  model ExtrapolationWarnings "Each block warns when its input leaves the table, with verboseExtrapolation"
    extends Modelica.Icons.Example;
    ZRFile.Tables.TimeTable timeTable(fileName=small, verboseExtrapolation=true, verboseRead=false)
      "Time leaves the table at 2 s";
    ZRFile.Tables.Table1Ds table1D(fileName=small, verboseExtrapolation=true, verboseRead=false,
      u=time) "u leaves the table at 2";
    ZRFile.Tables.Table2D table2D(fileName=small, verboseExtrapolation=true, verboseRead=false,
      u1=time, u2=time) "Both inputs start outside the grid";
    ZRFile.Tables.Table1Dv vector1D(fileName=small, columns={2, 3}, verboseExtrapolation=true,
      verboseRead=false, u={0.5*time, time}) "u[2] leaves the table at 2";
    ZRFile.Tables.Table2Dv vector2D(n=2, fileName=small, verboseExtrapolation=true,
      verboseRead=false, u1={1, time}, u2={1.5, 1.5}) "u1[2] starts outside the grid";
    annotation (experiment(StopTime=3, Interval=0.5), Documentation(info="<html>
<p>The simulation goes on; the log holds a warning of each block.</p>
</html>"));
  end ExtrapolationWarnings;

  package Failures "Models that must stop with the package's message"
    extends Modelica.Icons.Package;

    model ModifiedAkimaGrid "A smoothness that a grid does not take"
      ZRFile.Tables.Table2Dv table(n=1, fileName=small, smoothness=S.ModifiedContinuousDerivative,
        u1={time}, u2={time}) "Not supported on a grid";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end ModifiedAkimaGrid;

    model MonotoneGrid "A smoothness that a grid does not take"
      ZRFile.Tables.Table2D table(fileName=small, smoothness=S.MonotoneContinuousDerivative1,
        u1=time, u2=time) "Not supported on a grid";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end MonotoneGrid;

    model NotOnFile "A block asked for a table not on a file"
      ZRFile.Tables.Table1Ds table(tableOnFile=false, fileName=small, u=time)
        "Reads only from files";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end NotOnFile;

    model TableInTheModel "A block given its table as a matrix"
      ZRFile.Tables.TimeTable table(table=[0, 1; 1, 2]) "Reads only from files";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end TableInTheModel;

    model InfiniteOffset "A time table's offset beyond the doubles"
      parameter Real big = 1e308 "Finite, but ten of it is not";
      ZRFile.Tables.TimeTable table(fileName=small, columns={2, 3}, offset={1, 10*big},
        verboseRead=false) "An offset that no output can add";
      annotation (Documentation(info="<html><p>Stops before it simulates.</p></html>"));
    end InfiniteOffset;

    model NoFile "A block given no file"
      ZRFile.Tables.Table2D table(u1=time, u2=time) "fileName left to its default";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end NoFile;

    model MatFile "A block given a MAT file"
      ZRFile.Tables.Table1Dv table(fileName="tables.MAT", tableName="tab1", u={time})
        "Reads only CSV files";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end MatFile;

    model TextFile "A block given a table of a text file in the library's format"
      ZRFile.Tables.TimeTable table(fileName="tables.txt", tableName="tab1")
        "Reads only CSV files";
      annotation (Documentation(info="<html><p>Stops at translation.</p></html>"));
    end TextFile;

    model DecreasingTime "A time table whose time decreases"
      ZRFile.Tables.TimeTable table(fileName="modelica://ZRFileTableTests/Resources/Data/decreasing.csv",
        nHeaderLines=1) "Time goes back in its third row";
      annotation (Documentation(info="<html><p>Stops when the simulation starts.</p></html>"));
    end DecreasingTime;

    model MissingColumn "A column beyond the table"
      ZRFile.Tables.Table1Ds table(fileName=small, columns={2, 4}, u=time) "The table has 3 columns";
      annotation (Documentation(info="<html><p>Stops when the simulation starts.</p></html>"));
    end MissingColumn;

    model BadField "A field that is not a number"
      ZRFile.Tables.TimeTable table(fileName="modelica://ZRFileTableTests/Resources/Data/badfield.csv",
        nHeaderLines=1) "abc in its second row";
      annotation (Documentation(info="<html><p>Stops when the simulation starts.</p></html>"));
    end BadField;

    model NaNAxis "An abscissa that is not a number"
      ZRFile.Tables.Table1Ds table(fileName="modelica://ZRFileTableTests/Resources/Data/nanaxis.csv",
        nHeaderLines=1, u=time) "nan in its third row";
      annotation (Documentation(info="<html><p>Stops when the simulation starts.</p></html>"));
    end NaNAxis;

    model EmptyFile "An empty file"
      ZRFile.Tables.Table2D table(fileName="modelica://ZRFileTableTests/Resources/Data/empty.csv",
        u1=time, u2=time) "No rows";
      annotation (Documentation(info="<html><p>Stops when the simulation starts.</p></html>"));
    end EmptyFile;

    model SemicolonsReadWithCommas "A file of semicolons read with the default delimiter"
      ZRFile.Tables.Table1Ds table(fileName="modelica://ZRFileTableTests/Resources/Data/semicolon.csv",
        u=time) "Each line is one field";
      annotation (Documentation(info="<html><p>Stops with a hint: the delimiter.</p></html>"));
    end SemicolonsReadWithCommas;

    model HeaderNotSkipped "A header line read as a row"
      ZRFile.Tables.TimeTable table(fileName="modelica://ZRFileTableTests/Resources/Data/header.csv")
        "nHeaderLines left at 0";
      annotation (Documentation(info="<html><p>Stops with a hint: the header line.</p></html>"));
    end HeaderNotSkipped;

    model DecimalComma "Numbers written with a decimal comma"
      ZRFile.Tables.TimeTable table(fileName="modelica://ZRFileTableTests/Resources/Data/decimalcomma.csv",
        delimiter=";", nHeaderLines=1) "1,5 in its first row";
      annotation (Documentation(info="<html><p>Stops with a hint: the decimal comma.</p></html>"));
    end DecimalComma;

    model UnknownName "A column name that the header line does not have"
      ZRFile.Tables.TimeTable table(fileName=named, delimiter=";", nHeaderLines=1,
        columnNames={"vref"}) "v_ref is meant";
      annotation (Documentation(info="<html><p>Stops naming the header's names.</p></html>"));
    end UnknownName;

    model BeyondTheTable "Time after the last row, without extrapolation"
      ZRFile.Tables.TimeTable table(fileName=small, columns={2},
        extrapolation=E.NoExtrapolation, verboseRead=false) "The table ends at 2 s";
      annotation (experiment(StopTime=3), Documentation(info="<html>
<p>Stops during the simulation, at the end of the table.</p></html>"));
    end BeyondTheTable;
    annotation (Documentation(info="<html>
<p>Each stops at translation or at simulation; the check compares the messages.</p>
</html>"));
  end Failures;

  annotation (uses(Modelica(version="4.0.0"), ZRFile(version="0.1.0")), Documentation(info="<html>
<p>Each model holds pairs of blocks, the package's reading a CSV file and the library's fed the
same matrix by <code>ZRFile.readTable</code>; the check compares their outputs at every output
point and event.</p>
</html>"));
end ZRFileTableTests;
