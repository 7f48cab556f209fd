#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""ZRFile.Tables.TimeTable against the standard library's CombiTimeTable reading the same CSV file,
in OpenModelica.

    openmodelica_tables.py PACKAGE_DIR [--omc OMC] [--peak-memory PROGRAM] [--rows N] [--runs N]
                           [--translation-rows SMALL,LARGE] [--translations N]

PACKAGE_DIR is the ZRFile folder of a Modelica layout (an unpacked release, or what
`cmake --install BUILD --component modelica` lays out). Two figures:

- Translation does not read the file: a model with a TimeTable on a table of SMALL rows and the
  same model on one of LARGE rows (default 10 and 10,000,000, x 3) are translated and compiled
  --translations times each, interleaved; omc's phases are timed (the simulate record's times,
  the simulation left out) and the generated C code of the two is compared (but for its GUID).
- Speed and memory: on a table of --rows rows x 3 (default 1,000,000: time 0 to 10 and two smooth
  columns), a model holding only the block (columns {2, 3}, no time events, 1,000 output
  intervals, no notice) is built once with ZRFile.Tables.TimeTable (MSL 4.0.0) and once with
  Modelica.Blocks.Sources.CombiTimeTable(tableOnFile=true) of MSL 4.1.0 (MSL_VERSION=4.1.0), by the
  same omc; the two executables then run --runs times (default 7), interleaved, each through
  bench/peak_memory (its peak resident memory) and timed by the wall clock. Each figure is the
  median with its range; the ratios are of the medians.
The machine's load (uptime) is printed before and after.
"""
import argparse
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE_DIR = pathlib.Path(__file__).resolve().parent.parent
PHASES = ("timeFrontend", "timeBackend", "timeSimCode", "timeTemplates", "timeCompile")

OURS = '''within;
model OursTable
  ZRFile.Tables.TimeTable table(fileName="table.csv", columns={2, 3},
    timeEvents=Modelica.Blocks.Types.TimeEvents.NoTimeEvents, verboseRead=false);
  annotation(experiment(StartTime=0, StopTime=10, Interval=0.01));
end OursTable;
'''

LIBRARYS = '''within;
model LibraryTable
  Modelica.Blocks.Sources.CombiTimeTable table(tableOnFile=true, fileName="table.csv",
    columns={2, 3}, timeEvents=Modelica.Blocks.Types.TimeEvents.NoTimeEvents, verboseRead=false);
  annotation(experiment(StartTime=0, StopTime=10, Interval=0.01));
end LibraryTable;
'''


def write_table(path, rows):
    """time 0 to 10 and two smooth columns, in pieces so that the script stays small."""
    step = 10.0 / max(rows - 1, 1)
    with open(path, "w") as stream:
        chunk = 100000
        for first in range(0, rows, chunk):
            lines = []
            for i in range(first, min(first + chunk, rows)):
                t = i * step
                lines.append(f"{t:.7f},{(t * 0.3) ** 2:.6f},{10 - t * 0.5 + (t % 1) ** 2 * 0.1:.6f}\n")
            stream.write("".join(lines))


def omc_run(omc, work, lines, environment=None):
    script = work / "run.mos"
    script.write_text("\n".join(lines) + "\n")
    return subprocess.run([str(omc), script.name], cwd=work, capture_output=True, text=True,
                          env=environment).stdout


def build(omc, work, model, loads, environment=None):
    """Builds model's executable in work; returns the phase times."""
    output = omc_run(omc, work, loads + [f'res := buildModel({model}); getErrorString();',
                                         'print("@@times " + String(res) + "\\n");'], environment)
    if not (work / model).is_file():
        sys.exit(f"{model} was not built:\n{output}")
    return output


def translation_times(omc, work, package):
    """omc's times to translate and compile OursTable, from the simulate record."""
    output = omc_run(omc, work, [f'loadModel(Modelica, {{"4.0.0"}}); loadFile("{package}/package.mo");',
                                 'loadFile("ours.mo");',
                                 'res := simulate(OursTable, stopTime=0.001, numberOfIntervals=1); getErrorString();'])
    if "The simulation finished successfully." not in output:
        sys.exit(f"OursTable did not simulate:\n{output}")
    times = {}
    for phase in PHASES:
        found = re.search(rf"{phase} = ([0-9.e+-]+)", output)
        if not found:
            sys.exit(f"no {phase} in omc's output:\n{output}")
        times[phase] = float(found.group(1))
    return times


def figure(values, unit, digits=3):
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f})")


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def check_translation(omc, work, package, sizes, repeat):
    small, large = sizes
    times = {small: [], large: []}
    code = {}
    for size in sizes:  # the tables, written once; the translations interleaved below
        write_table(work / f"table-{size}.csv", size)
    for _ in range(repeat):
        for size in sizes:
            shutil.copy(work / f"table-{size}.csv", work / "table.csv")
            times[size].append(translation_times(omc, work, package))
            # Each translation draws a new GUID; the rest must not depend on the file.
            code[size] = {path.name: re.sub(rb'modelGUID = "[^"]*"', b"", path.read_bytes())
                          for path in sorted(work.glob("OursTable*.[ch]"))}
    for size in sizes:
        front = [sum(t[p] for p in PHASES[:4]) for t in times[size]]
        print(f"translation, table of {size:,} x 3 ({(work / f'table-{size}.csv').stat().st_size:,} "
              f"bytes): {figure(front, 's')}; C compilation {figure([t['timeCompile'] for t in times[size]], 's')}")
    differing = sorted(name for name in set(code[small]) | set(code[large])
                       if code[small].get(name) != code[large].get(name))
    print(f"generated code: {len(code[large])} files, "
          + ("the same for both tables" if not differing else "differing in " + ", ".join(differing)))
    for size in sizes:
        (work / f"table-{size}.csv").unlink()


def run_once(program, peak_memory, work, figures_name):
    figures = work / figures_name
    start = time.perf_counter()
    run = subprocess.run([str(peak_memory), str(figures), f"./{program.name}"], cwd=program.parent,
                         capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit(f"{program.name} ended with status {run.returncode}:\n{run.stdout}{run.stderr}")
    return elapsed, float(re.search(r"peak_mib=([0-9.]+)", figures.read_text()).group(1))


def check_speed(omc, work, package, peak_memory, rows, runs):
    ours_dir, library_dir = work / "ours", work / "library"
    ours_dir.mkdir()
    library_dir.mkdir()
    write_table(ours_dir / "table.csv", rows)
    os.link(ours_dir / "table.csv", library_dir / "table.csv")
    (ours_dir / "ours.mo").write_text(OURS)
    (library_dir / "library.mo").write_text(LIBRARYS)
    build(omc, ours_dir, "OursTable",
          [f'loadModel(Modelica, {{"4.0.0"}}); loadFile("{package}/package.mo"); loadFile("ours.mo");'])
    environment = dict(os.environ, MSL_VERSION="4.1.0")
    build(omc, library_dir, "LibraryTable",
          ['loadModel(Modelica, {"4.1.0"}); loadFile("library.mo");'], environment)
    measured = {"ours": ([], []), "library": ([], [])}
    for _ in range(runs):
        for name, program in (("ours", ours_dir / "OursTable"), ("library", library_dir / "LibraryTable")):
            elapsed, peak = run_once(program, peak_memory, work, f"{name}.figures")
            measured[name][0].append(elapsed)
            measured[name][1].append(peak)
    for name, label in (("ours", "ZRFile.Tables.TimeTable (MSL 4.0.0)"),
                        ("library", "MSL 4.1.0 CombiTimeTable(tableOnFile=true)")):
        seconds, peaks = measured[name]
        print(f"{label}: {figure(seconds, 's')}, peak {figure(peaks, 'MiB', 1)}")
    time_ratio = statistics.median(measured["ours"][0]) / statistics.median(measured["library"][0])
    memory_ratio = statistics.median(measured["ours"][1]) / statistics.median(measured["library"][1])
    print(f"ours / library: time {time_ratio:.2f}, peak memory {memory_ratio:.2f} "
          f"({runs} interleaved runs of each, table of {rows:,} x 3)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--omc", default=str(SOURCE_DIR.parent / "shared" / "tools" / "openmodelica" / "omc"))
    parser.add_argument("--peak-memory", default=str(SOURCE_DIR / "build" / "default" / "bench" / "peak_memory"))
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--translation-rows", default="10,10000000")
    parser.add_argument("--translations", type=int, default=3)
    arguments = parser.parse_args()
    package = pathlib.Path(arguments.package).resolve()
    print(f"load before: {uptime()}")
    with tempfile.TemporaryDirectory(prefix="zr-tables-bench-") as folder:
        work = pathlib.Path(folder)
        sizes = [int(size) for size in arguments.translation_rows.split(",") if size]
        if len(sizes) == 2:
            (work / "ours.mo").write_text(OURS)
            check_translation(arguments.omc, work, package, sizes, arguments.translations)
        check_speed(arguments.omc, work, package, arguments.peak_memory, arguments.rows, arguments.runs)
    print(f"load after: {uptime()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
