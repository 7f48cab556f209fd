#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""How the two ways of reading a table scale in OpenModelica, for the UsersGuide's advice.

    openmodelica_scaling.py PACKAGE_DIR [--omc OMC] [--arrays ROWS,...] [--handle ROWS,...]
                            [--repeat N] [--timeout SECONDS]

PACKAGE_DIR is the ZRFile folder of a Modelica layout (an unpacked release). For each size a table
of ROWS x 3 reals is written, then:
- arrays: a model holds it as a parameter matrix sized by readTableSize and filled by readTable,
  as the UsersGuide shows for small tables; omc's phases of translation and the simulation are
  timed (the simulate record's times); a size that takes longer than the timeout is reported so.
- handle: a model loads it as a CSVFile and reads the whole table in a function at initialization
  (the sum of each column), with no parameter array; the simulation's time is timed, and the same
  model on a table of one row gives the floor that is subtracted; the translations of both are
  timed too.
Each figure is the median of --repeat runs (default 3) with its range; for the arrays, the whole
simulate() call is timed too.
"""
import argparse
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile

SOURCE_DIR = pathlib.Path(__file__).resolve().parent.parent

MODELS = '''within;
package Scaling
  model Arrays
    parameter String fileName = "table.csv";
    parameter Integer size[2] = ZRFile.readTableSize(fileName, ",", 0);
    parameter Real table[size[1], size[2]] = ZRFile.readTable(fileName, size[1], size[2], ",", 0);
    Real total(start=0, fixed=true);
  equation
    der(total) = table[size[1], 3];
  end Arrays;

  function columnSums
    input ZRFile.CSVFile csv;
    input Integer rows;
    output Real sums[3];
  protected
    Real values[rows, 3];
  algorithm
    values := ZRFile.getTable(csv, rows, 3);
    sums := {sum(values[:, j]) for j in 1:3};
  end columnSums;

  model Handle
    parameter String fileName = "table.csv";
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile(fileName);
    parameter Integer rows = ZRFile.getTableSize(csv);
    parameter Real sums[3] = columnSums(csv, rows);
    Real total(start=0, fixed=true);
  equation
    der(total) = sums[3];
  end Handle;
  annotation(uses(ZRFile(version="0.1.0")));
end Scaling;
'''

PHASES = ("timeFrontend", "timeBackend", "timeSimCode", "timeTemplates", "timeCompile", "timeSimulation")
# The whole simulate() call, as the model's author waits for it.
TOTAL = "timeTotal"


def write_table(path, rows):
    with open(path, "w") as stream:
        for i in range(rows):
            stream.write(f"{i * 0.001:.3f},{(i % 977) * 0.25},{(i % 13) - 6.5}\n")


def simulate(omc, work, package, model, timeout):
    """The simulate record's times, or None when omc took longer than timeout or failed."""
    script = work / "run.mos"
    script.write_text(f'loadFile("{package}/package.mo"); loadFile("scaling.mo");\n'
                      f'res := simulate(Scaling.{model}, stopTime=0.001, numberOfIntervals=1); getErrorString();\n')
    try:
        output = subprocess.run([str(omc), script.name], cwd=work, capture_output=True, text=True,
                                timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        return None
    if "The simulation finished successfully." not in output:
        sys.exit(f"Scaling.{model} failed:\n{output}")
    return {phase: float(re.search(rf"{phase} = ([0-9.e+-]+)", output).group(1))
            for phase in PHASES + (TOTAL,)}


def median_and_range(values):
    return f"{statistics.median(values):.3f} s ({min(values):.3f} to {max(values):.3f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--omc", default=str(SOURCE_DIR.parent / "shared" / "tools" / "openmodelica" / "omc"))
    parser.add_argument("--arrays", default="1000,3000,10000,30000")
    parser.add_argument("--handle", default="1000000")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=600)
    arguments = parser.parse_args()
    package = pathlib.Path(arguments.package).resolve()
    with tempfile.TemporaryDirectory(prefix="zr-scaling-") as folder:
        work = pathlib.Path(folder)
        (work / "scaling.mo").write_text(MODELS)
        for rows in [int(r) for r in arguments.arrays.split(",") if r]:
            write_table(work / "table.csv", rows)
            runs = []
            for _ in range(arguments.repeat):
                times = simulate(arguments.omc, work, package, "Arrays", arguments.timeout)
                if times is None:
                    break
                runs.append(times)
            if not runs:
                print(f"arrays {rows} x 3: not translated within {arguments.timeout:.0f} s")
                continue
            translation = [sum(r[p] for p in PHASES[:4]) for r in runs]
            print(f"arrays {rows} x 3: translation {median_and_range(translation)}, of which code "
                  f"generation {median_and_range([r['timeSimCode'] + r['timeTemplates'] for r in runs])}; "
                  f"C compilation {median_and_range([r['timeCompile'] for r in runs])}; "
                  f"simulation {median_and_range([r['timeSimulation'] for r in runs])}; "
                  f"the whole simulate() {median_and_range([r[TOTAL] for r in runs])}")
        for rows in [int(r) for r in arguments.handle.split(",") if r]:
            samples, translations = [], {1: [], rows: []}
            for _ in range(arguments.repeat):  # interleaved: the floor and the table, run by run
                measured = {}
                for size in (1, rows):
                    write_table(work / "table.csv", size)
                    measured[size] = simulate(arguments.omc, work, package, "Handle", arguments.timeout)
                    translations[size].append(sum(measured[size][p] for p in PHASES[:4]))
                samples.append(measured[rows]["timeSimulation"] - measured[1]["timeSimulation"])
            print(f"handle {rows} x 3: loading and reading in the simulation {median_and_range(samples)} "
                  f"beyond a table of one row; translation {median_and_range(translations[rows])}, "
                  f"with a table of one row {median_and_range(translations[1])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
