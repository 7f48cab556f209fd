#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Exports the models of tests/fmi/TableFMUChecks, whose table blocks read the library's own files
by modelica:// URIs, as FMI 2.0 co-simulation FMUs with OpenModelica, and runs them in
tests/fmi/fmi_host.c after the package and that library are deleted:

- the drive cycle alone (a TimeTable, a Table1Ds and a Table2D), its values at several times
  against omc's own simulation of the model, its three files in its own resources;
- the drive cycle and a model that asks for a column its file lacks, both alive at once, in both
  orders: the second ends its initialization with an error whose message names the file in its
  own resources, the first runs on with the right values, and every call to a host function or a
  ZR_ function binds inside the FMU that makes it.
- the drive cycle's FMU with its cycle.csv deleted from its resources: its initialization ends
  with an error that names the file as the model gave it (its modelica:// URI) and where it was
  looked for (in the FMU's resources);
- a model whose tables name their file by a relative name: the FMU carries no file, reads the one
  of the folder its host runs in (not the one beside omc when it was exported), and run from a
  folder without one ends its initialization with an error that names the name and that folder.

  check_table_fmus.py --build BUILD_DIR | --package ZRFILE_DIR  [--omc OMC]

Without omc the check says that it skipped, with status 77.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import check_fmus  # noqa: E402
from check_fmus import SKIPPED, fail, host_values, make_package, numbers_agree, parse_command_line, run_host  # noqa: E402

LIBRARY = HERE / "TableFMUChecks"
DRIVE = "TableFMUChecks.DriveCycle"
MISSING = "TableFMUChecks.MissingColumn"
TIMES = (0.05, 0.33, 0.62, 1.0)
# The lookups; the energy integrates them with the FMU's fixed-step solver, not comparable to 1e-4.
VARIABLES = ("cycle.y[1]", "cycle.y[2]", "power.y[1]", "efficiency.y")
FILES = ("cycle.csv", "curve.csv", "map.csv")
MISSING_TEXT = "The column index 7 is out of range: the table has 3 columns."
CYCLE_URI = "modelica://TableFMUChecks/Resources/Data/cycle.csv"
RELATIVE = "TableFMUChecks.RelativeName"
RELATIVE_FILE = "relative/cycle.csv"
# Beside omc at the export, and where the host runs: the FMU must read the second.
RELATIVE_EXPORTED = "time,speed,slope\n0,100,100\n1,100,100\n"
RELATIVE_RUN = "time,speed,slope\n0,1,-1\n0.5,2,-3\n1,4,-2\n"
# cycle.y at 0.25 s (linear), curve.y at u = {0.25, 0.5}: the second a row; the first on the
# modified Akima curve of speed, whose secants 2 and 4 (0 and -2 before them, 6 and 8 after) give
# the slopes 0.75 and 2.6 at its first two rows, and the Hermite cubic between them 1.384375.
RELATIVE_VALUES = {"cycle.y[1]": 1.5, "cycle.y[2]": -2.0, "curve.y[1]": 1.384375, "curve.y[2]": -3.0}


def translate(omc, package, library, build):
    # 16 digits: this omc loops on a message when String() gets 17 for some negative values.
    values = ' + "\n" + '.join(f'String(val({v}, {t}, resultFile), significantDigits=16)'
                               for t in TIMES for v in VARIABLES)
    lines = ['loadModel(Modelica, {"4.0.0"}); getErrorString();',
             f'loadFile("{package}/package.mo"); getErrorString();',
             f'loadFile("{library}/package.mo"); getErrorString();',
             f'res := simulate({DRIVE}); getErrorString(); resultFile := res.resultFile;',
             f'writeFile("drive.values", {values} + "\n");',
             f'buildModelFMU({DRIVE}, version="2.0", fmuType="cs"); getErrorString();',
             f'buildModelFMU({MISSING}, version="2.0", fmuType="cs"); getErrorString();',
             f'buildModelFMU({RELATIVE}, version="2.0", fmuType="cs"); getErrorString();']
    (build / "relative").mkdir()
    (build / RELATIVE_FILE).write_text(RELATIVE_EXPORTED)
    (build / "fmus.mos").write_text("\n".join(lines) + "\n")
    result = subprocess.run([str(omc), "fmus.mos"], cwd=build, capture_output=True, text=True,
                            timeout=1800)
    simulated = {}
    if (build / "drive.values").is_file():
        keys = [(t, v) for t in TIMES for v in VARIABLES]
        simulated = dict(zip(keys, (build / "drive.values").read_text().split()))
    for model in (DRIVE, MISSING, RELATIVE):
        if not (build / f"{model.rsplit('.', 1)[1]}.fmu").is_file():
            fail(f"omc did not export {model}:\n{result.stdout[-4000:]}")
    if not simulated:
        fail(f"omc did not simulate {DRIVE}:\n{result.stdout[-4000:]}")
    return simulated


def unpack(build, run_dir):
    folders = {}
    for model in (DRIVE, MISSING, RELATIVE):
        name = model.rsplit(".", 1)[1]
        fmu = build / f"{name}.fmu"
        if not fmu.is_file():
            continue
        with zipfile.ZipFile(fmu) as archive:
            archive.extractall(run_dir / name)
            resources = [Path(n).name for n in archive.namelist() if n.startswith("resources/")]
        for binary in (run_dir / name / "binaries" / "linux64").iterdir():
            binary.chmod(0o755)
        folders[model] = run_dir / name
        wanted = {DRIVE: FILES, MISSING: FILES[:1], RELATIVE: ()}[model]
        missing = [f for f in wanted if f not in resources]
        if missing:
            fail(f"{model}: the FMU carries no {missing} in resources/ ({resources})")
        if model == RELATIVE and any(n.endswith(".csv") for n in resources):
            fail(f"{model}: the FMU carries {resources}, though its file is named relative to where it runs")
        check_fmus.check_contents(model, folders[model])
    return folders


def drive_commands(fmu_id):
    commands = ["init", fmu_id]
    for t in TIMES:
        commands += ["until", fmu_id, repr(t)] + [a for v in VARIABLES for a in ("get", fmu_id, v)]
    return commands


def check_drive_values(scenario, output, fmu_id, simulated):
    values = host_values(output, fmu_id)
    wrong = []
    for t in TIMES:
        for v in VARIABLES:
            got, expected = values.get((t, v)), simulated.get((t, v))
            if got is None or expected is None or not numbers_agree(got, expected):
                wrong.append(f"{v} at {t}: {got} in the FMU, {expected} in the simulation")
    if wrong:
        fail(f"{scenario}: " + "; ".join(wrong))
    return len(TIMES) * len(VARIABLES) - len(wrong)


def check_missing_column(scenario, output, fmu_id, folder):
    """The error, printed by that FMU's runtime between its initialization and its error status,
    names the file in its own resources."""
    end = output.find(f"{fmu_id} init: error")
    if end < 0:
        fail(f"{scenario}: {fmu_id}'s initialization did not end with an error:\n{output}")
        return None
    block = output[:end]
    block = block[block.rfind(f"{fmu_id} log ok logFmi2Call: fmi2ExitInitializationMode..."):]
    own_file = re.escape(str(folder.resolve())) + r"/resources/[^\"]*cycle\.csv"
    message = next((line for line in block.splitlines() if MISSING_TEXT in line), None)
    if message is None or not re.search(own_file, message):
        fail(f"{scenario}: {fmu_id} printed no {MISSING_TEXT!r} for the file in its own resources:\n{block}")
    if not re.search(rf"^{fmu_id} log error \S+: fmi2ExitInitializationMode: ", output, re.M):
        fail(f"{scenario}: {fmu_id}'s logger did not get its error status")
    return message and message.split("|")[-1].strip()


def check_deleted_resource(host, run_dir, folder):
    """A copy of the drive cycle's FMU without its cycle.csv stops, naming the URI the model gave
    and the file in the copy's own resources that it looked for."""
    copy = run_dir / "DriveCycleWithoutCycle"
    shutil.copytree(folder, copy)
    deleted = [p for p in (copy / "resources").rglob("cycle.csv")]
    for path in deleted:
        path.unlink()
    output, errors, status = run_host(host, run_dir, ["load", "D", str(copy), "init", "D"])
    looked_for = re.escape(str(copy.resolve())) + r"/resources/[^\"]*cycle\.csv"
    pattern = (rf'Not possible to open file "{re.escape(CYCLE_URI)}" \(looked for at "{looked_for}"\): '
               "No such file or directory")
    found = re.search(pattern, output)
    if not deleted or not found or "D init: error" not in output:
        fail(f"{DRIVE} without its cycle.csv: expected its initialization to stop with {pattern!r}:\n{output}{errors}")
    else:
        print(f"DriveCycle without its cycle.csv: it stops with: {found.group(0)}")


def check_relative(host, run_dir, folder):
    """The FMU reads relative/cycle.csv of the folder its host runs in; without one it stops and
    names the name it was given and that folder."""
    here = run_dir / "with-file"
    (here / "relative").mkdir(parents=True)
    (here / RELATIVE_FILE).write_text(RELATIVE_RUN)
    commands = ["load", "R", str(folder), "init", "R", "until", "R", "0.25"]
    commands += [a for v in RELATIVE_VALUES for a in ("get", "R", v)] + ["free", "R", "close", "R"]
    output, errors, status = run_host(host, here, commands)
    values = host_values(output, "R")
    wrong = [f"{v}: {values.get((0.25, v))} for {expected}" for v, expected in RELATIVE_VALUES.items()
             if values.get((0.25, v)) is None or abs(float(values[(0.25, v)]) - expected) > 1e-12]
    if status != 0 or wrong:
        fail(f"{RELATIVE} run in {here}: status {status}; " + "; ".join(wrong) + f"\n{output}{errors}")
    else:
        print("RelativeName: run in a folder with its file, it reads that file: "
              + ", ".join(f"{v} {values[(0.25, v)]}" for v in RELATIVE_VALUES) + " at 0.25 s")
    nowhere = run_dir / "without-file"
    nowhere.mkdir()
    output, errors, status = run_host(host, nowhere, ["load", "R", str(folder), "init", "R"])
    message = (f'Not possible to open file "{RELATIVE_FILE}" (looked for in the folder "{nowhere.resolve()}"): '
               "No such file or directory")
    if message not in output or "R init: error" not in output:
        fail(f"{RELATIVE} run in {nowhere}: expected its initialization to stop with {message!r}:\n{output}{errors}")
    else:
        print(f"RelativeName: run in a folder without its file, it stops with: {message}")


def main():
    arguments, omc = parse_command_line()
    if not omc:
        return SKIPPED
    fmi_headers = omc.parent / "install" / "include" / "omc" / "c" / "fmi"
    work = Path(tempfile.mkdtemp(prefix="zr-table-fmus-"))
    try:
        start = time.monotonic()
        package = make_package(arguments, work)
        library = work / "library" / "TableFMUChecks"
        shutil.copytree(LIBRARY, library)
        build, run_dir = work / "build", work / "run"
        build.mkdir()
        run_dir.mkdir()
        simulated = translate(omc, package, library, build)
        print(f"omc: {DRIVE} simulated, FMUs exported in {time.monotonic() - start:.1f} s")
        host = run_dir / "fmi_host"
        subprocess.run(["cc", "-std=c11", "-O2", "-Wall", "-Wextra", "-Werror", f"-I{fmi_headers}",
                        "-o", str(host), str(HERE / "fmi_host.c"), "-ldl"], check=True)
        # Nothing of the package, of the model's library or of omc's build is left but the FMUs.
        shutil.rmtree(package.parent)
        shutil.rmtree(library.parent)
        folders = unpack(build, run_dir)
        shutil.rmtree(build)
        drive, missing = folders.get(DRIVE), folders.get(MISSING)
        if drive:
            commands = ["load", "A", str(drive)] + drive_commands("A") + ["free", "A", "close", "A"]
            output, errors, status = run_host(host, run_dir, commands)
            if status != 0:
                fail(f"{DRIVE} alone: status {status}\n{output}{errors}")
            else:
                good = check_drive_values(f"{DRIVE} alone", output, "A", simulated)
                shown = ", ".join(f"{v} {host_values(output, 'A').get((1.0, v))}" for v in VARIABLES)
                print(f"DriveCycle alone: {good} values as simulated; at 1 s: {shown}")
        if drive and missing:
            orders = {
                "the drive cycle, then the missing column":
                    ["load", "A", str(drive), "load", "B", str(missing)] + drive_commands("A")
                    + ["init", "B", "free", "B", "close", "B", "free", "A", "close", "A"],
                "the missing column, then the drive cycle":
                    ["load", "B", str(missing), "load", "A", str(drive), "init", "B"]
                    + drive_commands("A") + ["free", "A", "free", "B", "close", "B", "close", "A"],
            }
            for scenario, commands in orders.items():
                output, trace, status = run_host(host, run_dir, commands, bindings=True)
                if status != 0:
                    fail(f"{scenario}: the host ended with status {status}\n{output}")
                    continue
                good = check_drive_values(scenario, output, "A", simulated)
                message = check_missing_column(scenario, output, "B", missing)
                bindings = check_fmus.check_bindings(scenario, trace, [drive, missing])
                print(f"{scenario}: A gives {good} values as simulated, B stops with: {message}; "
                      f"{bindings} bindings of host and ZR_ functions, each inside its FMU")
        if drive:
            check_deleted_resource(host, run_dir, drive)
        if folders.get(RELATIVE):
            check_relative(host, run_dir, folders[RELATIVE])
        print(f"all: {time.monotonic() - start:.1f} s")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if check_fmus.failures:
        print(f"{len(check_fmus.failures)} failures")
        return 1
    print("every table FMU checks out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
