#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Translates and simulates every model of ZRFile.Examples and of ZRFileTests in OpenModelica.

    check_openmodelica.py [--omc OMC] (--package ZRFILE_DIR | --archive ZRFILE_ARCHIVE |
                          --assemble SOURCE_PACKAGE INCLUDE_DIR LIBRARY...)

The package comes from a release archive (.tar.gz or .zip, unpacked here), from a Modelica layout
(the ZRFile folder of an unpacked release or of `cmake --install --component modelica`), or is
assembled here as that layout from the package's sources, the public headers and the built
libraries (for the build tree's tests). omc is --omc, else $ZR_OMC, else
../shared/tools/openmodelica/omc beside the source tree; without it the check says that it
skipped, and how to run it, with status 77.

One omc run loads the Modelica Standard Library 4.0.0, ZRFile and the test package, simulates each
model once (which translates it), reads values from each result with val() and compares them with
what the data files hold, read here by a reader of their own. The models of ZRFileTests.Failures
must stop, at translation or at simulation, with the library's message. No omc warning may appear.
Two models are then linked again with the static archives (-l:libZR_INIFile.a) from the code omc
generated, and run with no library path: one must give its values, the other stop with its message.
The simulation program of a table sized when it was translated is run again after its file was
edited: it must stop with the message to translate again, and run as before on the file restored.
"""
import argparse
import csv
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
HERE = pathlib.Path(__file__).resolve().parent
SOURCE_DIR = HERE.parent.parent
# omc where the project's shared tools are, beside the source tree; ZR_OMC names another.
DEFAULT_OMC = SOURCE_DIR.parent / "shared" / "tools" / "openmodelica" / "omc"
TESTS_PACKAGE = HERE / "ZRFileTests"
TOLERANCE = 1e-6


def read_ini(path):
    """{(section, key): value} of a small INI file: comments, sections, key = value ; comment."""
    values, section = {}, ""
    for line in pathlib.Path(path).read_text().splitlines():
        line = line.strip()
        if not line or line[0] in ";#!$":
            continue
        if line.startswith("["):
            section = line[1:line.index("]")]
            continue
        key, _, value = line.partition("=")
        values[(section, key.strip())] = re.split(r"\s;", value, maxsplit=1)[0].strip()
    return values


def read_csv(path, delimiter, header_lines):
    """The rows of a small CSV file as lists of floats, after its header lines."""
    with open(path, newline="", encoding="utf-8-sig") as stream:  # a byte order mark is no field
        rows = list(csv.reader(stream, delimiter=delimiter, quotechar='"'))[header_lines:]
    return [[float(field) for field in row] for row in rows]


def interpolate(table, column, t):
    """A CombiTimeTable's value with linear segments, the last point held."""
    times = [row[0] for row in table]
    if t >= times[-1]:
        return table[-1][column]
    for (t0, v0), (t1, v1) in zip(((r[0], r[column]) for r in table), ((r[0], r[column]) for r in table[1:])):
        if t0 <= t <= t1:
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return table[0][column]


def matrix_values(name, table, rows=None, columns=None, first_row=1, first_column=1):
    """(name[i,j], 0, value) for a block of a table, counted from 1."""
    rows = rows or len(table)
    columns = columns or len(table[0])
    return [(f"{name}[{i},{j}]", 0.0, table[first_row + i - 2][first_column + j - 2])
            for i in range(1, rows + 1) for j in range(1, columns + 1)]


def expectations(package, tests):
    """{model: [(variable, time, expected value)]} from the data files of both packages."""
    data, test_data = package / "Resources" / "Data", tests / "Resources" / "Data"
    drive = read_ini(data / "parameters.ini")
    grid = read_ini(test_data / "grid.ini")
    measurements = read_csv(data / "measurements.csv", ",", 1)
    cycle = read_csv(data / "drive_cycle.csv", ",", 1)
    header = read_csv(test_data / "header.csv", ",", 1)
    semicolon = read_csv(test_data / "semicolon.csv", ";", 1)
    sized = read_csv(test_data / "sized.csv", ",", 1)
    utf8 = read_csv(test_data / "utf8.csv", ",", 0)
    number = lambda values, section, key: float(values[(section, key)])
    truth = lambda values, section, key: 1.0 if values[(section, key)] in ("true", "1", "yes", "on") else 0.0

    rate = (number(drive, "motor", "torque_constant") * number(drive, "controller", "gain")
            / number(drive, "motor", "inertia"))
    mean_torque = sum(row[2] for row in measurements) / len(measurements)
    cells, spacing = int(number(grid, "grid", "cells")), number(grid, "grid", "spacing")
    gain, offset = number(grid, "source", "gain"), number(grid, "source", "offset")
    return {
        "ZRFile.Examples.ParametersFromINI": [
            ("drive.inertia", 0, number(drive, "motor", "inertia")),
            ("drive.resistance", 0, number(drive, "motor", "resistance")),
            ("drive.torqueConstant", 0, number(drive, "motor", "torque_constant")),
            ("drive.poles", 0, number(drive, "motor", "poles")),
            ("drive.gain", 0, number(drive, "controller", "gain")),
            ("drive.timeConstant", 0, number(drive, "controller", "time_constant")),
            ("drive.controllerEnabled", 0, truth(drive, "controller", "enabled")),
            ("speed", 0.05, 10 * (1 - math.exp(-rate * 0.05))),
        ],
        "ZRFile.Examples.TableIntoCombiTimeTable": [
            ("dimensions[1]", 0, len(measurements)), ("dimensions[2]", 0, len(measurements[0])),
            *matrix_values("table", measurements),
            *[(f"measured.y[{k}]", t, interpolate(measurements, k, t)) for k in (1, 2)
              for t in (0.25, 0.75, 1.6, 2.0)],
        ],
        "ZRFile.Examples.TableSizedFromFile": [
            ("rows", 0, len(measurements)),
            *[(f"times[{i},1]", 0, row[0]) for i, row in enumerate(measurements, 1)],
            *[(f"torques[{i},1]", 0, row[2]) for i, row in enumerate(measurements, 1)],
            ("meanTorque", 0, mean_torque), ("work", 2.0, 2.0 * mean_torque),
        ],
        "ZRFile.Examples.DriveCycleFromFile": [
            *[("cycle.y[1]", t, interpolate(cycle, 1, t)) for t in (0.5, 6.25, 20.7, 44.1, 60.0)],
            ("distance", 60.0, sum((b[0] - a[0]) * (a[1] + b[1]) / 2 for a, b in zip(cycle, cycle[1:]))),
        ],
        "ZRFile.Examples.CurvesFromFile": [
            *[(f"curves.y[{k}]", t, interpolate(measurements, k, u)) for t in (0.0, 0.35, 1.0, 1.7, 2.0)
              for k, u in ((1, t), (2, 2 - t))],
        ],
        "ZRFileTests.ArrayFromTable": [
            ("size[1]", 0, len(header)), ("size[2]", 0, len(header[0])), *matrix_values("table", header),
            ("sumOfForces", 1.0, sum(row[-1] for row in header)),
        ],
        "ZRFileTests.TableSizedAtTranslation": [
            ("size[1]", 0, len(sized)), ("size[2]", 0, len(sized[0])), *matrix_values("table", sized),
            *matrix_values("firstRows", sized, 2, 1), ("y", 1.0, sized[-1][1]),
        ],
        "ZRFileTests.UTF8Table": [
            ("size[1]", 0, len(utf8)), ("size[2]", 0, len(utf8[0])), *matrix_values("table", utf8),
            ("first[1,1]", 0, utf8[0][0]),
        ],
        "ZRFileTests.CombiTimeTableFromTable": [
            ("size[1]", 0, len(semicolon)), ("size[2]", 0, len(semicolon[0])),
            *[(f"measured.y[{k}]", t, interpolate(semicolon, k, t)) for k in (1, 2)
              for t in (0.0, 1.0, 2.0, 3.5, 5.0, 6.0)],
        ],
        "ZRFileTests.StructureFromINI": [
            ("cells", 0, cells), ("damped", 0, truth(grid, "grid", "damped")), ("spacing", 0, spacing),
            ("nameLength", 0, len(grid[("grid", "name")])),
            *[(f"x[{i}]", 1.0, math.exp(-i * spacing)) for i in range(1, cells + 1)],
        ],
        "ZRFileTests.RecordFromINI": [
            ("source.gain", 0, gain), ("source.offset", 0, offset), ("source.cells", 0, cells),
            ("y", 1.0, offset + gain * cells),
        ],
        "ZRFileTests.HandleObjects": [
            ("gain", 0, gain), ("cells", 0, cells), ("damped", 0, truth(grid, "grid", "damped")),
            ("titleLength", 0, len(grid[("", "title")])), ("rows", 0, len(header)),
            *matrix_values("corner", header, 2, 2, 2, 2), ("y", 1.0, offset),
        ],
        "ZRFileTests.MissingValues": [
            ("silentValue", 0, 0), ("messageValue", 0, 0), ("warningValue", 0, 0), ("found", 0, spacing),
            ("silentExists", 0, 0), ("foundExists", 0, 1), ("y", 1.0, spacing),
        ],
        "ZRFileTests.URIs": [
            ("size[1]", 0, len(header)), ("size[2]", 0, len(header[0])), *matrix_values("table", header),
            ("gain", 0, gain), ("offset", 0, offset), ("lastForce[1,1]", 0, header[-1][-1]),
        ],
        "ZRFileTests.RelativeNames": [
            ("cells", 0, cells), ("firstPosition[1,1]", 0, header[0][1]),
            *[(f"x[{i}]", 1.0, 1.0) for i in range(1, cells + 1)],
        ],
    }


def log_expectations(tests):
    """{model: ([texts the simulation log must hold], [texts it must not])}."""
    grid = tests / "Resources" / "Data" / "grid.ini"
    return {
        "ZRFileTests.MissingValues": (
            [f'| info    | Cannot read key "absent_message" of section "grid" from file "{grid}"',
             f'| warning | Cannot read section "nowhere" from file "{grid}"'],
            ["absent_silent"]),
    }


def failures(tests):
    """{model: (where it must stop, the library's message)}."""
    data = tests / "Resources" / "Data"
    grid, header = data / "grid.ini", data / "header.csv"
    return {
        "ZRFileTests.Failures.MissingTable":
            ("translation", f'Not possible to open file "{data / "absent.csv"}": No such file or directory'),
        "ZRFileTests.Failures.MissingSettings":
            ("translation", f'Error in line -1: Cannot read from file "{data / "absent.ini"}"'),
        "ZRFileTests.Failures.MissingSettingsAtSimulation":
            ("simulation", f'Error in line -1: Cannot read from file "{data / "absent.ini"}"'),
        "ZRFileTests.Failures.MissingKey":
            ("translation", f'Cannot read key "rows" of section "grid" from file "{grid}"'),
        "ZRFileTests.Failures.MissingKeyAtSimulation":
            ("simulation", f'Cannot read key "gain" of section "grid" from file "{grid}"'),
        "ZRFileTests.Failures.BadNumber":
            ("simulation", f'Cannot read double value "12abc" of section "grid" from file "{grid}"'),
        "ZRFileTests.Failures.BadBoolean":
            ("simulation", f'The value "maybe" of key "bad_boolean" of section "grid" from file "{grid}" is not '
                           'a Boolean: write true or false, 1 or 0, yes or no, on or off'),
        "ZRFileTests.Failures.BadBooleanOfHandle":
            ("simulation", f'The value "maybe" of key "bad_boolean" of section "grid" from file "{grid}" is not '
                           'a Boolean'),
        "ZRFileTests.Failures.MissingKeyOfValue":
            ("simulation", f'Cannot read key "gain" of section "grid" from file "{grid}"'),
        "ZRFileTests.Failures.BlockBeyondTable":
            ("simulation", f'Error in line 5: Cannot read line from file "{header}"'),
        "ZRFileTests.Failures.BlockBeyondTableOfHandle":
            ("simulation", f'Error in line 1: Cannot read double value at column 4 from file "{header}"'),
    }


# Linked again with the static archives: a model of each library, and a failure through them.
STATIC_MODELS = {
    "ZRFileTests.HandleObjects": ("values", ["y", "gain", "rows", "corner[2,1]"]),
    "ZRFileTests.Failures.MissingKeyAtSimulation": ("failure", []),
}


def mos_string(text):
    return '"' + str(text).replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_script(path, msl, package, tests, models, failing):
    lines = []
    if msl:  # each library by its file: omc's "NAME 4.0.0" links may be missing or plain files
        lines += [f"loadFile({mos_string(msl / name)});" for name in
                  ("Complex.mo", "ModelicaServices/package.mo", "Modelica/package.mo")]
    else:
        lines.append('loadModel(Modelica, {"4.0.0"});')
    lines += ['getErrorString();',  # what loading the library said; its version is checked below
              'print("@@version " + getVersion() + " Modelica " + getVersion(Modelica) + "\\n");',
              f"loadFile({mos_string(package / 'package.mo')});",
              f"loadFile({mos_string(tests / 'package.mo')});",
              'print("@@load\\n" + getErrorString() + "\\n");']
    for package_name, recursive in (("ZRFile.Examples", "false"), ("ZRFileTests", "true")):
        lines.append(f"for c in getClassNames({package_name}, recursive={recursive}, qualified=true) loop "
                     'print("@@class " + typeNameString(c) + " " + getClassRestriction(c) + "\\n"); end for;')
    for model, values in models.items():
        lines += [f'print("@@model {model}\\n");', f"simulate({model});", 'print(getErrorString() + "\\n");']
        for variable, time, _ in values:
            lines.append(f'print("@@val {variable} {time} " + String(val({variable}, {time}), '
                         f'significantDigits=17) + "\\n");')
    for model in failing:
        lines += [f'print("@@model {model}\\n");', f"simulate({model});", 'print(getErrorString() + "\\n");']
    lines.append('print("@@end\\n");')
    path.write_text("\n".join(lines) + "\n")


def sections(output):
    """{model: text} of the output between the @@model markers, and the text before the first."""
    parts = re.split(r"^@@model (\S+)\n", output, flags=re.M)
    found = {"": parts[0]}
    for name, text in zip(parts[1::2], parts[2::2]):
        found[name] = text
    return found


def unescape(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


def close(actual, expected):
    return math.isclose(actual, expected, rel_tol=TOLERANCE, abs_tol=TOLERANCE)


def check_models(output, expected, logs, failing, problems):
    found = sections(output)
    for model, values in expected.items():
        text = unescape(found.get(model, ""))
        if "The simulation finished successfully." not in text:
            problems.append(f"{model}: did not simulate:\n{text.strip()}")
            continue
        got = dict(((m.group(1), float(m.group(2))), m.group(3))
                   for m in re.finditer(r"^@@val (\S+) (\S+) (\S+)$", text, re.M))
        wrong = []
        for variable, time, value in values:
            actual = got.get((variable, float(time)))
            try:
                ok = actual is not None and close(float(actual), value)
            except ValueError:
                ok = False
            if not ok:
                wrong.append(f"{variable} at {time} is {actual}, the file says {value}")
        must, must_not = logs.get(model, ([], []))
        wrong += [f"the log lacks {text_!r}" for text_ in must if text_ not in text]
        wrong += [f"the log holds {text_!r}" for text_ in must_not if text_ in text]
        if wrong:
            problems.append(f"{model}: " + "; ".join(wrong))
        else:
            print(f"ok {model}: {len(values)} values as in its files")
    for model, (stage, message) in failing.items():
        text = unescape(found.get(model, ""))
        translated = "Failed to build model" not in text
        if "The simulation finished successfully." in text:
            problems.append(f"{model}: simulated, expected to stop with {message!r}")
        elif stage == "translation" and translated:
            problems.append(f"{model}: was translated, expected its translation to stop with {message!r}")
        elif stage == "simulation" and not translated:
            problems.append(f"{model}: was not translated, expected its simulation to stop:\n{text.strip()}")
        elif message not in text:
            problems.append(f"{model}: stopped without {message!r}:\n{text.strip()}")
        else:
            print(f"ok {model}: its {stage} stops with {message!r}")


def link_statically(work, model, kind, variables, failing, expected, problems):
    """Links the code omc generated for model with the static archives and runs it."""
    makefile = work / f"{model}.makefile"
    text = makefile.read_text()
    static_text = re.sub(r"-lZR_(INIFile|CSVFile)\b", r"-l:libZR_\1.a", text)
    static_text = static_text.replace(f"-o {model}$(EXEEXT)", f"-o {model}.static$(EXEEXT)")
    if static_text.count("-l:libZR_") == 0 or f"{model}.static" not in static_text:
        problems.append(f"{model}: the makefile omc wrote links no ZR_ library, or names no program")
        return
    (work / f"{model}.static.makefile").write_text(static_text)
    build = subprocess.run(["make", "-s", "-f", f"{model}.static.makefile", "omc_main_target"], cwd=work,
                           capture_output=True, text=True)
    program = work / f"{model}.static"
    if build.returncode != 0:
        problems.append(f"{model}: linking with the static archives failed:\n{build.stderr}")
        return
    needed = subprocess.run(["readelf", "-d", str(program)], capture_output=True, text=True).stdout
    if "libZR_" in needed:
        problems.append(f"{model}: linked with the archives, the program still needs a shared ZR_ library")
        return
    environment = {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}
    run = subprocess.run([str(program), "-output=" + ",".join(variables or ["time"])], cwd=work,
                         capture_output=True, text=True, env=environment)
    if kind == "failure":
        message = failing[model][1]
        if run.returncode == 0 or message not in run.stdout + run.stderr:
            problems.append(f"{model}: linked statically, expected it to stop with {message!r}:\n{run.stdout}")
        else:
            print(f"ok {model}: linked with the static archives, stops with the library's message")
        return
    line = next((l for l in run.stdout.splitlines() if l.startswith("time=")), "")
    got = dict(re.findall(r"([A-Za-z_][\w.]*(?:\[[\d,]+\])?)=([^,]+)", line))
    wanted = {(v, 1.0 if v == "y" else 0.0): None for v in variables}
    wrong = []
    for variable, time, value in expected[model]:
        if (variable, float(time)) in wanted and not close(float(got.get(variable, "nan")), value):
            wrong.append(f"{variable} is {got.get(variable)}, the file says {value}")
    if run.returncode != 0 or wrong or not line:
        problems.append(f"{model}: linked statically: {'; '.join(wrong) or run.stdout}")
    else:
        print(f"ok {model}: linked with the static archives, runs with no library path: {line}")


# The file of ZRFileTests.TableSizedAtTranslation edited after its translation, and what running
# its simulation program again must say. It was translated for 3 rows and 2 columns.
EDITED_TABLES = [
    ("a row added", "time,position\n0,1.5\n1,2.5\n2,4\n3,4.5\n", 4, 2),
    ("a row removed", "time,position\n0,1.5\n1,2.5\n", 2, 2),
    ("a column added", "time,position,force\n0,1.5,1\n1,2.5,2\n2,4,3\n", 3, 3),
]


def run_again_after_edits(work, tests, problems):
    """Runs the program omc built for TableSizedAtTranslation on its file edited, then restored."""
    model = "ZRFileTests.TableSizedAtTranslation"
    program = work / model
    table = tests / "Resources" / "Data" / "sized.csv"
    if not program.is_file():
        problems.append(f"{model}: omc built no simulation program to run again")
        return
    original = table.read_text()
    environment = {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}

    def run():
        result = subprocess.run([str(program), "-output=y,firstRows[2,1]"], cwd=work, capture_output=True,
                                text=True, env=environment)
        return result.returncode, result.stdout + result.stderr

    try:
        for what, content, rows, columns in EDITED_TABLES:
            table.write_text(content)
            status, output = run()
            message = (f'The table of file "{table}" has {rows} rows and {columns} columns, not the 3 rows '
                       'and 2 columns that the model was translated for: translate the model again')
            if status == 0 or message not in output:
                problems.append(f"{model} run again with {what}: expected it to stop with {message!r}:\n{output}")
            else:
                print(f"ok {model}: run again with {what}, stops with the message to translate again")
    finally:
        table.write_text(original)
    status, output = run()
    if status != 0 or "time=1,y=4,firstRows[2,1]=1" not in output:
        problems.append(f"{model} run again on its file restored:\n{output}")
    else:
        print(f"ok {model}: run again on its file restored, gives its values")


def assemble(work, source_package, include_dir, libraries):
    """The Modelica layout of the package, as the install rules lay it out for this platform."""
    package = work / "layout" / "ZRFile"
    shutil.copytree(source_package, package)
    (package / "Resources" / "Include").mkdir()
    for header in pathlib.Path(include_dir).glob("ZR_*.h"):
        shutil.copy(header, package / "Resources" / "Include")
    target = package / "Resources" / "Library" / "linux64"
    target.mkdir(parents=True)
    for library in libraries:
        shutil.copy(library, target)
    return package


def unpack(work, archive):
    shutil.unpack_archive(str(archive), str(work / "release"))
    found = list((work / "release").glob("ZRFile-*/ZRFile/package.mo"))
    if len(found) != 1:
        sys.exit(f"{archive} holds no ZRFile-<version>/ZRFile/package.mo")
    return found[0].parent


def main_for(checks, nothing_done, work_prefix):
    """Parses the command line shared by the omc checks, finds or lays out the package and runs
    checks(omc, package, work); SKIPPED, saying what was not done, when there is no omc."""
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__.strip().splitlines()[0])
    parser.add_argument("--omc", help=f"omc; by default $ZR_OMC, else {DEFAULT_OMC}")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--package", help="the ZRFile folder of a Modelica layout")
    group.add_argument("--archive", help="a release archive, ZRFile-<version>.tar.gz or .zip")
    group.add_argument("--assemble", nargs="+", metavar="PATH",
                       help="the package's sources, the include folder and the built libraries")
    parser.add_argument("--keep", help="work in this folder and keep it")
    arguments = parser.parse_args()
    omc = pathlib.Path(arguments.omc or os.environ.get("ZR_OMC") or DEFAULT_OMC)
    if not os.access(omc, os.X_OK):
        print(f"SKIPPED: no omc at {omc}; {nothing_done}; to run it, set ZR_OMC to omc's path"
              " (ZR_OMC=/path/to/omc make test)")
        return SKIPPED

    work = pathlib.Path(arguments.keep or tempfile.mkdtemp(prefix=work_prefix)).resolve()
    work.mkdir(parents=True, exist_ok=True)
    try:
        if arguments.package:
            package = pathlib.Path(arguments.package).resolve()
        elif arguments.archive:
            package = unpack(work, pathlib.Path(arguments.archive).resolve())
        else:
            if len(arguments.assemble) < 3:
                parser.error("--assemble takes the package's sources, the include folder and the libraries")
            package = assemble(work, *arguments.assemble[:2], arguments.assemble[2:])
        return checks(omc, package, work)
    finally:
        if not arguments.keep:
            shutil.rmtree(work, ignore_errors=True)


def run_script(omc, package, work, script):
    """Runs an omc script written by a check, keeps its output beside it (.log) and returns the
    output, the problems every such run can have (an early stop, the standard library or the
    packages not loaded) and the models omc listed."""
    # The models are tiny: optimising their code would cost a third of the run and test nothing of ours.
    environment = dict(os.environ)
    environment.setdefault("OMC_CFLAGS_OPTIMIZATION", "-O0")
    completed = subprocess.run([str(omc), script.name], cwd=work, capture_output=True, text=True,
                               stdin=subprocess.DEVNULL, env=environment)
    output = completed.stdout + completed.stderr
    script.with_suffix(".log").write_text(output)
    problems = []
    if "@@end" not in output:
        problems.append(f"omc stopped before the end of the script (status {completed.returncode}):\n{output[-4000:]}")
    version = re.search(r"^@@version (.*)$", output, re.M)
    print(f"omc {version.group(1) if version else '(version unknown)'}; package {package}")
    if version is None or not version.group(1).endswith(" Modelica 4.0.0"):
        problems.append("the Modelica Standard Library 4.0.0 did not load:\n" + output[:2000])
    loaded = re.search(r"^@@load\n(.*?)^@@class ", output, re.M | re.S)
    if loaded is None or "Error" in loaded.group(1):
        problems.append("loading the packages: " + (loaded.group(1).strip() if loaded else output[-2000:]))
    listed = set(re.findall(r"^@@class (\S+) model$", output, re.M))
    return output, problems, listed


def run_checks(omc, package, work):
    # A copy of the test package beside the work, so that the messages name paths of this run.
    tests = work / "ZRFileTests"
    shutil.copytree(TESTS_PACKAGE, tests)
    (work / "relative").mkdir()
    for name in ("grid.ini", "header.csv"):
        shutil.copy(tests / "Resources" / "Data" / name, work / "relative" / name)
    expected = expectations(package, tests)
    failing = failures(tests)
    msl = omc.parent / "msl"
    script = work / "check.mos"
    write_script(script, msl if (msl / "Modelica" / "package.mo").is_file() else None, package, tests,
                 expected, failing)

    output, problems, listed = run_script(omc, package, work, script)
    if not listed:
        problems.append("omc listed no models")
    unchecked = sorted(listed - set(expected) - set(failing))
    if unchecked:
        problems.append("models without expected values: " + ", ".join(unchecked))
    warnings = sorted(set(line for line in output.splitlines() if "Warning:" in line))
    if warnings:
        problems.append("omc warned:\n" + "\n".join(warnings))

    check_models(output, expected, log_expectations(tests), failing, problems)
    run_again_after_edits(work, tests, problems)
    for model, (kind, variables) in STATIC_MODELS.items():
        if (work / f"{model}.makefile").is_file():
            link_statically(work, model, kind, variables, failing, expected, problems)
        else:
            problems.append(f"{model}: omc wrote no makefile to link again")

    for problem in problems:
        print("FAILED: " + problem)
    if problems:
        return 1
    print(f"{len(expected)} models simulate with the values of their files, {len(failing)} stop with "
          f"the library's message, {len(STATIC_MODELS)} linked with the static archives")
    return 0


if __name__ == "__main__":
    sys.exit(main_for(run_checks, "no model was translated", "zr-omc-"))
