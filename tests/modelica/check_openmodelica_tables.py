#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Simulates the table blocks of ZRFile beside the Modelica Standard Library's in OpenModelica.

    check_openmodelica_tables.py [--omc OMC] (--package ZRFILE_DIR | --archive ZRFILE_ARCHIVE |
                                 --assemble SOURCE_PACKAGE INCLUDE_DIR LIBRARY...) [--keep DIR]

The package comes as for check_openmodelica.py. Each model of tests/modelica/ZRFileTableTests
holds pairs of blocks: ZRFile.Tables' reading a CSV file, and MSL 4.0.0's CombiTimeTable,
CombiTable1Ds, CombiTable1Dv, CombiTable2Ds or CombiTable2Dv fed the same matrix through
ZRFile.readTable, with every smoothness (the modified Akima curve included), and the bounds a
model reads (t_min, t_minScaled, u_min, nout, n, ...). The tables (up to 1,000 rows, uneven steps)
are written here from a fixed seed, with every digit of each real. One omc run simulates every
model, writes each result as CSV at every output point (0.005 s apart) and at every event, and the
outputs of each pair, their first derivatives and second ones must differ by at most 1e-9
anywhere, over the table and beyond it (but for the deliberate differences named at PERIOD_STARTS
and BELOW_FIRST_U2); the arrays of EXACT must be 0 bit for bit (t_minScaled and t_maxScaled are
the file's numbers, where a time scale of 3 or 0.1 and its division again are not).
ExtrapolationWarnings must finish with each block's warning, and the models of Failures must stop,
at translation or at simulation, with the package's message. RelativeName, translated and run where
omc runs, is run again from a folder with another file of its relative name (it must read that one)
and from one without (it must stop naming the name and the folder).
No omc warning may appear.
"""
import csv
import math
import pathlib
import random
import re
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_openmodelica import main_for, mos_string, run_script, sections, unescape  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
TESTS_PACKAGE = HERE / "ZRFileTableTests"
LARGEST_DIFFERENCE = 1e-9
# The one deliberate difference: at the instants where a periodic time table starts a period (an
# event of both blocks), the library takes the derivative of a cubic at the time not yet folded
# into the period, one period past the table's end, and gives values such as -3.4e7 for a slope of
# 16; the package takes the interval that starts there. The derivatives of the scaled, shifted,
# periodic tables of Derivatives are compared everywhere but within 1e-6 s of those instants,
# which are counted and shown.
PERIOD_STARTS = {("ZRFileTableTests.Derivatives", name) for name in ("dScaledOurs", "ddScaledOurs")}
SCALED = (0.5, 0.25)  # timeScale and shiftTime of those tables
# The other: Akima's surface under LastTwoPoints, below the grid's first u2 (-1 in map.csv) with u1
# inside the grid (0 to 3). There the library's second derivative is not the derivative of its
# first (which agrees with the package's); the package's is. The second derivative of VectorTables
# whose inputs are u1 and u2 is compared everywhere else, and those points are counted.
BELOW_FIRST_U2 = {("ZRFileTableTests.VectorTables", "ddOurs[3]")}


def below_first_u2(t):
    """Whether the inputs u1 and u2 of VectorTables are there at time t."""
    u1, u2 = 1.5 + 2.2 * math.sin(0.9 * t), 0.5 + 2 * math.cos(1.7 * t)
    return u2 < -1 and 0 <= u1 <= 3

# {model: [(prefix of the package's blocks or values, prefix of the library's)]}
PAIRS = {
    "ZRFileTableTests.TimeTables": [("ours", "msl")],
    "ZRFileTableTests.TimeTablesInRange": [("ours", "msl")],
    "ZRFileTableTests.TimeTableOptions": [("jumpsOurs", "jumpsMSL"), ("scaledOurs", "scaledMSL"),
                                          ("stretchedOurs", "stretchedMSL"), ("smallOurs", "smallMSL"),
                                          ("oneOurs", "oneMSL"), ("twoOurs", "twoMSL")],
    "ZRFileTableTests.Derivatives": [("timeOurs", "timeMSL"), ("curveOurs", "curveMSL"), ("mapOurs", "mapMSL"),
                                     ("dTimeOurs", "dTimeMSL"), ("dCurveOurs", "dCurveMSL"),
                                     ("dMapOurs", "dMapMSL"), ("ddTimeOurs", "ddTimeMSL"),
                                     ("ddCurveOurs", "ddCurveMSL"), ("ddMapOurs", "ddMapMSL"),
                                     ("scaledOurs", "scaledMSL"), ("dScaledOurs", "dScaledMSL"),
                                     ("ddScaledOurs", "ddScaledMSL")],
    "ZRFileTableTests.Tables1D": [("ours", "msl"), ("inRangeOurs", "inRangeMSL"), ("oneOurs", "oneMSL"),
                                  ("twoOurs", "twoMSL")],
    "ZRFileTableTests.NamedColumns": [("namedOurs", "namedMSL"), ("curveNamedOurs", "curveNamedMSL")],
    "ZRFileTableTests.Tables2D": [("ours", "msl"), ("inRangeOurs", "inRangeMSL"), ("stripOurs", "stripMSL"),
                                  ("columnOurs", "columnMSL")],
    "ZRFileTableTests.ModifiedAkima": [("timeOurs", "timeMSL"), ("scaledOurs", "scaledMSL"), ("smallOurs", "smallMSL"),
                                       ("twoOurs", "twoMSL"), ("curveOurs", "curveMSL"), ("dOurs", "dMSL"),
                                       ("ddOurs", "ddMSL")],
    "ZRFileTableTests.VectorTables": [("curveOurs", "curveMSL"), ("mapOurs", "mapMSL"), ("dOurs", "dMSL"),
                                      ("ddOurs", "ddMSL")],
    "ZRFileTableTests.Bounds": [("timeOurs", "timeMSL"), ("curveOurs", "curveMSL"), ("vectorOurs", "vectorMSL"),
                                ("mapOurs", "mapMSL"), ("mapVectorOurs", "mapVectorMSL"), ("boundsOurs", "boundsMSL"),
                                ("thirdsOurs", "thirdsMSL")],
}
# {model: arrays whose every element must be 0 exactly at every point (bit-for-bit equalities)}.
EXACT = {"ZRFileTableTests.Bounds": ["exact"]}
# Simulated by omc in the work folder, then run again by this check from other folders.
RELATIVE = "ZRFileTableTests.RelativeName"
RELATIVE_FILE = "relative/table.csv"
RELATIVE_OUTPUTS = "timeTable.y[1],table1D.y[1]"


def warnings_expected():
    """{model: texts its simulation log must hold}; the simulation must finish."""
    small = "modelica://ZRFileTableTests/Resources/Data/small.csv"  # as the model names it
    return {"ZRFileTableTests.ExtrapolationWarnings": [
        f'Extrapolation warning: time (=2.5) is after the last time of the table (=2, shifted) in "{small}"',
        f'Extrapolation warning: u (=2.5) is above the last abscissa (=2) of "{small}"',
        f'Extrapolation warning: u1 (=0) is outside the grid [0.7, 2] of "{small}"',
        f'Extrapolation warning: u2 (=0) is outside the grid [1, 2] of "{small}"',
        f'Extrapolation warning: u[2] (=2.5) is above the last abscissa (=2) of "{small}"',
        f'Extrapolation warning: u1[2] (=0) is outside the grid [0.7, 2] of "{small}"']}


GRID_KINDS = ("A grid (ZRFile.Tables.Table2D, Table2Dv) takes smoothness LinearSegments, ConstantSegments and "
              "ContinuousDerivative only, as the Modelica Standard Library's 2-D blocks")


def failures(data):
    """{model: (where it must stop, texts its message must hold)}."""
    small = data / "small.csv"
    return {
        "ZRFileTableTests.Failures.ModifiedAkimaGrid": ("translation", [GRID_KINDS]),
        "ZRFileTableTests.Failures.MonotoneGrid": ("translation", [GRID_KINDS]),
        "ZRFileTableTests.Failures.NotOnFile":
            ("translation", ["tableOnFile = false is not supported: the blocks of ZRFile.Tables read their table "
                             "from a CSV file. Write the table to a CSV file, give its name as fileName"]),
        "ZRFileTableTests.Failures.TableInTheModel":
            ("translation", ["The parameter table is not supported: the blocks of ZRFile.Tables read their table "
                             "from a CSV file. Write the matrix to a CSV file"]),
        "ZRFileTableTests.Failures.InfiniteOffset":
            ("simulation", ["ZRFile.Tables.TimeTable: offset[2] (=inf) must be a finite number"]),
        "ZRFileTableTests.Failures.NoFile":
            ("translation", ["No fileName given: give the CSV file of the table as fileName"]),
        "ZRFileTableTests.Failures.MatFile":
            ("translation", ["MAT files are not read by the blocks of ZRFile.Tables: save the matrix as a CSV file"]),
        "ZRFileTableTests.Failures.TextFile":
            ("translation", ["tableName names a table in a text file of the Modelica Standard Library's format, "
                             "which the blocks of ZRFile.Tables do not read: write that table to a CSV file"]),
        "ZRFileTableTests.Failures.DecreasingTime":
            ("simulation", [f'Error reading line 4 (row 3 of the table) from file "{data / "decreasing.csv"}": The abscissa in '
                            'field 1 (0.5) is less than the one before it (1).']),
        "ZRFileTableTests.Failures.MissingColumn":
            ("simulation", [f'from file "{small}": The column index 4 is out of range: the table has 3 columns.']),
        "ZRFileTableTests.Failures.BadField":
            ("simulation", [f'Error reading line 3 (row 2 of the table) from file "{data / "badfield.csv"}": Field 2 is not a number.']),
        "ZRFileTableTests.Failures.NaNAxis":
            ("simulation", [f'Error reading line 4 (row 3 of the table) from file "{data / "nanaxis.csv"}": Field 1 is an abscissa '
                            'and must not be NaN.']),
        "ZRFileTableTests.Failures.EmptyFile":
            ("simulation", [f'Error reading file "{data / "empty.csv"}": The file holds no table rows.']),
        "ZRFileTableTests.Failures.SemicolonsReadWithCommas":
            ("simulation", [f'Error reading line 1 (row 1 of the table) from file "{data / "semicolon.csv"}": The column index 2 is out '
                            'of range: the table has 1 columns.', 'Hint: line 1 splits by \';\' into 3 numbers: read '
                            'the file with delimiter = ";".']),
        "ZRFileTableTests.Failures.HeaderNotSkipped":
            ("simulation", [f'Error reading line 1 (row 1 of the table) from file "{data / "header.csv"}": Field 1 is not a number.',
                            'Hint: line 1 looks like a header line, since line 2 reads: skip it with '
                            'nHeaderLines = 1.']),
        "ZRFileTableTests.Failures.DecimalComma":
            ("simulation", [f'Error reading line 2 (row 1 of the table) from file "{data / "decimalcomma.csv"}": Field 2 is not a '
                            'number.', 'Hint: the numbers of line 2 have a decimal comma, which is not read: write '
                            'the file with \'.\' as the decimal separator.']),
        "ZRFileTableTests.Failures.UnknownName":
            ("simulation", [f'Error reading line 1 from file "{data / "named.csv"}": No column of the header line '
                            'is named "vref"; it has "v_ref", "time", "unit", "grade", "stamp".']),
        "ZRFileTableTests.Failures.BeyondTheTable":
            ("simulation", ["Extrapolation error: Time (=2", f'of the table of file "{small}"']),
    }


def write_rows(path, rows, delimiter=",", header=()):
    with open(path, "w", newline="") as stream:
        for line in header:
            stream.write(line + "\n")
        for row in rows:
            stream.write(delimiter.join(repr(float(value)) for value in row) + "\n")


def uneven_steps(generator, start, count, smallest, largest):
    values, value = [], start
    for _ in range(count):
        values.append(value)
        value += generator.uniform(smallest, largest)
    return values


def write_tables(data):
    """The large tables of the test package, the same at every run."""
    generator = random.Random(20270101)
    # Time 0.1 to about 5.1: a wavy column with noise (Akima's overshoot) and a rising one with
    # flat stretches (the monotone kinds' zero slopes).
    times = uneven_steps(generator, 0.1, 1000, 0.002, 0.008)
    level, rows = 0.0, []
    for t in times:
        level += 0.0 if generator.random() < 0.25 else generator.uniform(0.0, 0.02)
        rows.append((t, math.sin(1.3 * t) + 0.2 * generator.random(), level))
    write_rows(data / "uneven.csv", rows, header=["time,wave,level"])
    # Jumps: every tenth time repeated with another value.
    rows, t = [], 0.0
    for i in range(200):
        if i % 10 == 9:
            rows.append((rows[-1][0], generator.uniform(-1, 1), generator.uniform(0, 2)))
        else:
            t += generator.uniform(0.01, 0.03)
            rows.append((t, generator.uniform(-1, 1), generator.uniform(0, 2)))
    write_rows(data / "jumps.csv", rows, ";", ["jumps", "time;a;b"])
    # A 1-D curve on 0 to 5.
    xs = uneven_steps(generator, 0.0, 500, 0.5, 1.5)
    xs = [5.0 * x / xs[-1] for x in xs]
    rows, walk = [], 0.0
    for x in xs:
        walk += generator.uniform(-0.05, 0.05)
        rows.append((x, math.cos(2 * x) + 0.1 * generator.random(), x * x / 5 + 0.01 * generator.random(), walk))
    write_rows(data / "curve.csv", rows, header=["x,cosine,square,walk"])
    # A 2-D map: u1 on 0 to 3 down the first column, u2 on -1 to 2 along the first row.
    u1 = uneven_steps(generator, 0.0, 30, 0.5, 1.5)
    u1 = [3.0 * u / u1[-1] for u in u1]
    u2 = uneven_steps(generator, 0.0, 40, 0.5, 1.5)
    u2 = [3.0 * u / u2[-1] - 1.0 for u in u2]
    rows = [[0.0] + u2] + [[a] + [math.sin(2 * a) * math.cos(b) + 0.1 * generator.random() for b in u2] for a in u1]
    write_rows(data / "map.csv", rows, header=["efficiency map"])


def result_filter(pairs, exact=()):
    """omc's variableFilter for the outputs of the blocks, the derivative arrays and exact."""
    names = [name for pair in pairs for name in pair] + list(exact)
    return "|".join(rf"{name}(\[[0-9]+\])?(\.y(\[[0-9]+\])?)?" for name in names)


def write_script(path, msl, package, tests, failing, warning):
    lines = []
    if msl:
        lines += [f"loadFile({mos_string(msl / name)});" for name in
                  ("Complex.mo", "ModelicaServices/package.mo", "Modelica/package.mo")]
    else:
        lines.append('loadModel(Modelica, {"4.0.0"});')
    lines += ['getErrorString();',
              'print("@@version " + getVersion() + " Modelica " + getVersion(Modelica) + "\\n");',
              f"loadFile({mos_string(package / 'package.mo')});",
              f"loadFile({mos_string(tests / 'package.mo')});",
              'print("@@load\\n" + getErrorString() + "\\n");',
              'for c in getClassNames(ZRFileTableTests, recursive=true, qualified=true) loop '
              'print("@@class " + typeNameString(c) + " " + getClassRestriction(c) + "\\n"); end for;']
    for model, pairs in PAIRS.items():
        lines += [f'print("@@model {model}\\n");',
                  f'res := simulate({model}, outputFormat="csv", variableFilter={mos_string(result_filter(pairs, EXACT.get(model, ())))});',
                  'resultFile := res.resultFile; messages := res.messages;',
                  'print("@@result " + resultFile + "\\n" + messages + "\\n" + getErrorString() + "\\n");']
    lines += [f'print("@@model {RELATIVE}\\n");', f'res := simulate({RELATIVE});',
              'resultFile := res.resultFile; messages := res.messages;',
              'print("@@result " + resultFile + "\\n" + messages + "\\n" + getErrorString() + "\\n");']
    for model in list(warning) + list(failing):
        # (print() drops what getErrorString() holds after a translation stopped by an
        # assertion; shown as the statement's value, it is kept.)
        lines += [f'print("@@model {model}\\n");', f"simulate({model});", "getErrorString();"]
    lines.append('print("@@end\\n");')
    path.write_text("\n".join(lines) + "\n")


def period_starts(data, scale, shift, first, last):
    """Model times at which the periodic table of data, scaled and shifted, starts a period."""
    with open(data / "uneven.csv") as stream:
        times = [float(line.split(",")[0]) for line in stream.read().splitlines()[1:]]
    period = (times[-1] - times[0]) * scale
    start = shift + times[0] * scale
    k = math.floor((first - start) / period)
    instants = []
    while start + k * period <= last:
        instants.append(start + k * period)
        k += 1
    return instants


def compare_result(model, result, pairs, problems, data):
    with open(result, newline="") as stream:
        reader = csv.reader(stream)
        names = [name.strip('"') for name in next(reader)]
        rows = [[float(value) for value in row] for row in reader if row]
    columns = {name: position for position, name in enumerate(names)}
    worst, compared, excused, beside = (0.0, None, None), 0, [], 0
    times = [row[0] for row in rows]
    starts = period_starts(data, *SCALED, times[0], times[-1]) if any(
        (model, ours) in PERIOD_STARTS for ours, _ in pairs) else []
    for ours, theirs in pairs:
        matched = [(name, theirs + name[len(ours):]) for name in names
                   if name == ours or name.startswith(ours + "[") or name.startswith(ours + ".")]
        if not matched:
            problems.append(f"{model}: the result holds no values of {ours}")
            continue
        for name, other in matched:
            if other not in columns:
                problems.append(f"{model}: the result holds {name} but not {other}")
                continue
            a, b = columns[name], columns[other]
            compared += 1
            for row in rows:
                difference = abs(row[a] - row[b])
                if (model, name) in BELOW_FIRST_U2 and below_first_u2(row[0]):
                    beside += 1
                    continue
                if (model, ours) in PERIOD_STARTS and any(abs(row[0] - t) < 1e-6 for t in starts):
                    if difference > LARGEST_DIFFERENCE:
                        excused.append((difference, name, row[0], row[a], row[b]))
                    continue
                if not difference <= worst[0] and not (math.isnan(row[a]) and math.isnan(row[b])):
                    worst = (difference if not math.isnan(difference) else math.inf, name, row[0])
    steps = max((b - a for a, b in zip(times, times[1:])), default=math.inf)
    if steps > 0.005 + 1e-12:
        problems.append(f"{model}: the result has a step of {steps} s")
    if worst[0] > LARGEST_DIFFERENCE:
        problems.append(f"{model}: {worst[1]} differs from the library's by {worst[0]:.3g} at time {worst[2]}")
    else:
        print(f"ok {model}: {compared} values against the library's at {len(rows)} points from "
              f"{times[0]} to {times[-1]} s; largest difference {worst[0]:.3g}"
              + (f" ({worst[1]} at {worst[2]})" if worst[1] else ""))
        if excused:
            _, name, time, value, library = max(excused)
            print(f"note {model}: {len(excused)} values at the starts of periods excused, where the "
                  f"library takes the period before (as documented), e.g. {name} at {time:.6g}: "
                  f"{value:.4g}, the library {library:.4g}")
        if beside:
            print(f"note {model}: not compared at {beside} points below the grid's first u2, where the "
                  "library's second derivative of Akima's surface is not the derivative of its first")


def check_exact(model, result, problems):
    """Every element of the arrays EXACT names is 0 at every point, not merely within 1e-9."""
    with open(result, newline="") as stream:
        reader = csv.reader(stream)
        names = [name.strip('"') for name in next(reader)]
        rows = [row for row in reader if row]
    for array in EXACT.get(model, ()):
        columns = [i for i, name in enumerate(names) if name.startswith(array + "[")]
        wrong = [(names[i], row[0], row[i]) for row in rows for i in columns if float(row[i]) != 0.0]
        if not columns:
            problems.append(f"{model}: the result holds no values of {array}")
        elif wrong:
            problems.append(f"{model}: {len(wrong)} values of {array} are not 0, e.g. {wrong[0]}")
        else:
            print(f"ok {model}: {len(columns)} values of {array} 0 exactly at {len(rows)} points")


def check_warnings(found, warning, problems):
    for model, texts in warning.items():
        text = unescape(found.get(model, ""))
        missing = [t for t in texts if t not in text]
        if "The simulation finished successfully." not in text or missing:
            problems.append(f"{model}: did not finish with {missing or texts}:\n{text.strip()}")
        else:
            print(f"ok {model}: finishes, with its {len(texts)} warnings")


def check_failures(found, failing, problems):
    for model, (stage, texts) in failing.items():
        text = unescape(found.get(model, ""))
        translated = "Failed to build model" not in text and "Assertion triggered during translation" not in text
        if "The simulation finished successfully." in text:
            problems.append(f"{model}: simulated, expected to stop with {texts}")
        elif stage == "translation" and translated:
            problems.append(f"{model}: was translated, expected its translation to stop with {texts}:\n{text.strip()}")
        elif stage == "simulation" and not translated:
            problems.append(f"{model}: was not translated, expected its simulation to stop:\n{text.strip()}")
        elif not all(t in text for t in texts):
            problems.append(f"{model}: stopped without {texts}:\n{text.strip()}")
        else:
            message = next((line for line in text.splitlines() if texts[0] in line), texts[0])
            print(f"ok {model}: its {stage} stops with: {message.strip()}")


def write_relative_folders(work):
    """The file of RelativeName where omc runs it, another one elsewhere, and a folder without."""
    folders = {"here": (work, "0,1\n1,2\n"), "elsewhere": (work / "elsewhere", "0,10\n1,30\n")}
    for folder, content in folders.values():
        (folder / "relative").mkdir(parents=True)
        (folder / RELATIVE_FILE).write_text(content)
    (work / "nowhere").mkdir()
    return {"here": (work, 2.0), "elsewhere": (work / "elsewhere", 30.0)}, work / "nowhere"


def check_relative(found, work, folders, problems):
    """RelativeName, translated and run by omc in the work folder, reads the file of the folder
    its program runs in: run again from a folder with another file it gives that file's values,
    from a folder without one it stops naming the name and the folder."""
    text = unescape(found.get(RELATIVE, ""))
    if "The simulation finished successfully." not in text:
        problems.append(f"{RELATIVE}: did not simulate:\n{text.strip()[-3000:]}")
        return
    runs, nowhere = folders

    def run(folder):
        command = [str(work / RELATIVE), "-f", str(work / f"{RELATIVE}_init.xml"), "-r",
                   str(folder / "relative.mat"), f"-output={RELATIVE_OUTPUTS}"]
        completed = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=300,
                                   stdin=subprocess.DEVNULL)
        return completed.returncode, completed.stdout + completed.stderr

    for where, (folder, expected) in runs.items():
        status, output = run(folder)
        match = re.search(r"^time=1,timeTable\.y\[1\]=([^,]+),table1D\.y\[1\]=(\S+)$", output, re.M)
        values = [float(v) for v in match.groups()] if match else None
        if status != 0 or values != [expected, expected]:
            problems.append(f"{RELATIVE} run from {folder}: expected {expected} at 1 s from its file, got:\n{output}")
        else:
            print(f"ok {RELATIVE}: run from the folder {where}, it reads that folder's {RELATIVE_FILE} ({expected} at 1 s)")
    status, output = run(nowhere)
    message = (f'Not possible to open file "{RELATIVE_FILE}" (looked for in the folder "{nowhere}"): '
               "No such file or directory")
    if status == 0 or message not in output:
        problems.append(f"{RELATIVE} run from {nowhere}: expected to stop with {message!r}, got:\n{output}")
    else:
        print(f"ok {RELATIVE}: run from a folder without the file, it stops with: {message}")


def run_checks(omc, package, work):
    tests = work / "ZRFileTableTests"
    shutil.copytree(TESTS_PACKAGE, tests)
    data = tests / "Resources" / "Data"
    write_tables(data)
    failing, warning = failures(data), warnings_expected()
    relative = write_relative_folders(work)
    msl = omc.parent / "msl"
    script = work / "tables.mos"
    write_script(script, msl if (msl / "Modelica" / "package.mo").is_file() else None, package, tests, failing,
                 warning)
    output, problems, listed = run_script(omc, package, work, script)
    unchecked = sorted(listed - set(PAIRS) - set(failing) - set(warning) - {RELATIVE})
    if not listed or unchecked:
        problems.append("models without a check: " + (", ".join(unchecked) or "omc listed none"))
    warnings = sorted(set(line for line in output.splitlines() if "Warning:" in line))
    if warnings:
        problems.append("omc warned:\n" + "\n".join(warnings))

    found = sections(output)
    for model, pairs in PAIRS.items():
        text = unescape(found.get(model, ""))
        result = re.search(r"^@@result (.+)$", text, re.M)
        if "The simulation finished successfully." not in text or result is None or not result.group(1):
            problems.append(f"{model}: did not simulate:\n{text.strip()[-3000:]}")
            continue
        compare_result(model, pathlib.Path(result.group(1)), pairs, problems, data)
        check_exact(model, pathlib.Path(result.group(1)), problems)
    check_relative(found, work, relative, problems)
    check_warnings(found, warning, problems)
    check_failures(found, failing, problems)
    for problem in problems:
        print("FAILED: " + problem)
    if problems:
        return 1
    print(f"{len(PAIRS)} models: every table block as the library's within {LARGEST_DIFFERENCE:g}; "
          f"{len(warning)} warns; {len(failing)} stop with the package's message; a relative name is read "
          "from the folder the program runs in")
    return 0


if __name__ == "__main__":
    sys.exit(main_for(run_checks, "no table block was simulated", "zr-omc-tables-"))
