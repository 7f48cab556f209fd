#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Exports the models of ZRFile.Examples and of FMUChecks as FMI 2.0 co-simulation FMUs with
OpenModelica and runs them in tests/fmi/fmi_host.c, from a fresh folder, after the package they
were built from is gone:

- each example alone, its values at the stop time against omc's own simulation of the model;
- a model that hands modelica:// URIs of its own package, as they are (in the call, built from a
  constant, in an evaluated parameter), to every function that takes a file name, each its own
  file: the FMU carries every file and reads them after that
  package is gone too;
- several FMUs in one host, in both orders of loading and freeing and all alive at once, two of
  them raising an INI lookup error in initialization: each error ends that FMU's initialization
  with an error status through its own runtime and the host goes on, and every call that the
  libraries' code makes to a host function or a ZR_ function binds inside the FMU that holds it
  (LD_DEBUG=bindings), never to another FMU or to a shared library they would share by name.

  check_fmus.py --build BUILD_DIR      the Modelica layout that BUILD_DIR installs (component modelica)
  check_fmus.py --package ZRFILE_DIR   an installed or released package (copied first)
  [--omc OMC]  default: $ZR_OMC, else ../shared/tools/openmodelica/omc beside the source tree

Without omc the check says that it skipped, with status 77. It prints the time each stage took.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

SKIPPED = 77
HERE = Path(__file__).resolve().parent
SOURCE_DIR = HERE.parent.parent

# The examples, and the times at which variables are compared with the simulation: between the
# rows of the table, and at the stop time. (omc's scripting finds no val() when its variable is
# named `current`.)
EXAMPLES = {
    "ZRFile.Examples.ParametersFromINI": [
        (1.0, ["speed", "drive.gain", "drive.inertia", "drive.torqueConstant", "drive.poles",
               "drive.controllerEnabled"])],
    "ZRFile.Examples.TableIntoCombiTimeTable": [
        (0.75, ["measured.y[1]", "measured.y[2]"]), (1.25, ["measured.y[1]", "measured.y[2]"]),
        (2.0, ["measured.y[1]", "measured.y[2]"])],
    "ZRFile.Examples.TableSizedFromFile": [(1.0, ["work"]), (2.0, ["work", "meanTorque", "rows"])],
}
# What the example file gives, whatever the simulation says (strings have no simulated value).
FILE_VALUES = {"ZRFile.Examples.ParametersFromINI": {"drive.gain": "1.75",
                                                     "drive.title": '"Test bench drive"'}}
CHECK_MODELS = ["FMUChecks.MissingKey", "FMUChecks.MissingSection"]
# The files of FMUChecks.URIsInCalls, one for each function (and one named by an evaluated
# parameter), and the values it reads from them.
URI_MODEL = "FMUChecks.URIsInCalls"
URI_FILES = {
    "real.ini": "[a]\ngain = 2.5\n",
    "integer.ini": "[a]\npoles = 4\n",
    "string.ini": "[a]\nname = hello\n",
    "boolean.ini": "[a]\nenabled = yes\n",
    "counted.csv": "1\n2\n3\n",
    "table.csv": "x,y\n1,2\n3,4.5\n",
    "handle.ini": "[b]\noffset = 7.25\n",
    "handle.csv": "h\n10,20\n30,40\n",
    "evaluated.ini": "[a]\nscale = 0.5\n",
}
URI_VALUES = {"gain": 2.5, "poles": 4, "nameLength": 5, "enabled": 1, "counted[1]": 3,
              "size[1]": 2, "table[2,2]": 4.5, "offset": 7.25, "corner[1,1]": 40,
              "scale": 0.5, "y": 2.5 + 4 + 5 + 1 + 3 + 4.5 + 7.25 + 40 + 0.5}
# The FMU's fixed-step solver against the simulation's variable-step one: relative to the larger
# of 1 and the value; a parameter read wrongly or a table row off by one is far outside.
TOLERANCE = 1e-4

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def identifier(model):
    return model.rsplit(".", 1)[1]


def omc_path(given):
    """omc as given, else $ZR_OMC, else beside the source tree in the project's shared tools."""
    return Path(given or os.environ.get("ZR_OMC") or
                SOURCE_DIR.parent / "shared" / "tools" / "openmodelica" / "omc")


def find_omc(given):
    candidate = omc_path(given)
    return candidate.resolve() if candidate.is_file() else None


def make_package(arguments, work):
    """The package in a folder of the check's own, which it deletes before the FMUs run."""
    prefix = work / "package"
    if arguments.build:
        subprocess.run(["cmake", "--install", arguments.build, "--component", "modelica",
                        "--prefix", str(prefix)], check=True, stdout=subprocess.DEVNULL)
    else:
        shutil.copytree(arguments.package, prefix / "ZRFile")
    return prefix / "ZRFile"


def make_checks_package(work):
    """FMUChecks as a package folder with its data files, which the check deletes too."""
    package = work / "checks" / "FMUChecks"
    (package / "Resources" / "Data").mkdir(parents=True)
    shutil.copy(HERE / "FMUChecks.mo", package / "package.mo")
    for name, content in URI_FILES.items():
        (package / "Resources" / "Data" / name).write_text(content)
    return package


def omc_script(package, checks, models):
    lines = ['loadModel(Modelica); getErrorString();',
             f'loadFile("{package}/package.mo"); getErrorString();',
             f'loadFile("{checks}/package.mo"); getErrorString();']
    for model, comparisons in EXAMPLES.items():
        values = ' + "\n" + '.join(
            f'String(val({variable}, {time}, resultFile), significantDigits=17)'
            for time, variables in comparisons for variable in variables)
        # (A record's field is not taken as an argument of val(), a variable is.)
        lines += [f'res := simulate({model}); getErrorString(); resultFile := res.resultFile;',
                  f'writeFile("{model}.values", {values} + "\n");']
    for model in models:
        lines.append(f'buildModelFMU({model}, version="2.0", fmuType="cs"); getErrorString();')
    return "\n".join(lines) + "\n"


def translate(omc, package, checks, build):
    models = list(EXAMPLES) + CHECK_MODELS + [URI_MODEL]
    (build / "fmus.mos").write_text(omc_script(package, checks, models))
    result = subprocess.run([str(omc), "fmus.mos"], cwd=build, capture_output=True, text=True,
                            timeout=1800)
    simulated = {}
    for model, comparisons in EXAMPLES.items():
        values_file = build / f"{model}.values"
        if not (build / f"{identifier(model)}.fmu").is_file() or not values_file.is_file():
            fail(f"omc did not simulate and export {model}")
            continue
        keys = [(time, variable) for time, variables in comparisons for variable in variables]
        simulated[model] = dict(zip(keys, values_file.read_text().split()))
    for model in CHECK_MODELS + [URI_MODEL]:
        if not (build / f"{identifier(model)}.fmu").is_file():
            fail(f"omc did not export {model}")
    if failures:
        print(result.stdout[-4000:])
    return simulated


def unpack(build, run_dir):
    folders = {}
    for model in list(EXAMPLES) + CHECK_MODELS + [URI_MODEL]:
        fmu = build / f"{identifier(model)}.fmu"
        if not fmu.is_file():
            continue
        folder = run_dir / identifier(model)
        with zipfile.ZipFile(fmu) as archive:
            archive.extractall(folder)
        for binary in (folder / "binaries" / "linux64").iterdir():
            binary.chmod(0o755)
        folders[model] = folder
    return folders


def check_contents(model, folder):
    """The FMU holds its own copy of the libraries: it needs none of ours and carries none."""
    binaries = sorted(p.name for p in (folder / "binaries" / "linux64").iterdir())
    if binaries != [identifier(model) + ".so"]:
        fail(f"{model}: binaries/linux64 holds {binaries}")
    dynamic = subprocess.run(["readelf", "-d", str(folder / "binaries" / "linux64" / binaries[0])],
                             capture_output=True, text=True, check=True).stdout
    needed = re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic)
    if any("ZR_" in name for name in needed):
        fail(f"{model}: the FMU needs {needed}")
    return needed


def run_host(host, run_dir, commands, bindings=False):
    environment = dict(os.environ)
    environment.pop("LD_LIBRARY_PATH", None)
    if bindings:
        environment["LD_DEBUG"] = "bindings"
    result = subprocess.run([str(host)] + commands, cwd=run_dir, capture_output=True, text=True,
                            env=environment, timeout=300)
    return result.stdout, result.stderr, result.returncode


def host_values(output, fmu_id):
    """{(time, name): value} of the values the host printed, each at the time of the last run."""
    values, time = {}, None
    for line in output.splitlines():
        ran = re.match(rf"{fmu_id} run to (\S+): ok$", line)
        got = re.match(rf"{fmu_id} get (\S+) = (.*) \(ok\)$", line)
        if ran:
            time = float(ran.group(1))
        elif got:
            values[(time, got.group(1))] = got.group(2)
    return values


def numbers_agree(fmu_text, simulated_text):
    fmu_value = {"true": 1.0, "false": 0.0}.get(fmu_text)
    fmu_value = float(fmu_text) if fmu_value is None else fmu_value
    simulated = float(simulated_text)
    return abs(fmu_value - simulated) <= TOLERANCE * max(1.0, abs(simulated))


def check_alone(host, run_dir, model, folder, simulated):
    comparisons = EXAMPLES[model]
    file_values = FILE_VALUES.get(model, {})
    commands = ["load", "X", str(folder), "init", "X"]
    for time, variables in comparisons:
        commands += ["until", "X", repr(time)]
        for variable in variables:
            commands += ["get", "X", variable]
    for variable in file_values:
        commands += ["get", "X", variable]
    commands += ["run", "X", "free", "X", "close", "X"]
    output, errors, status = run_host(host, run_dir, commands)
    stop = comparisons[-1][0]
    if status != 0 or f"X run to {stop:.17g}: ok" not in output:
        fail(f"{model} alone: status {status}\n{output}{errors}")
        return
    values = host_values(output, "X")
    expected = simulated.get(model, {})
    for key in ((t, v) for t, variables in comparisons for v in variables):
        if key not in values or key not in expected:
            fail(f"{model}: no value of {key[1]} at {key[0]}")
        elif not numbers_agree(values[key], expected[key]):
            fail(f"{model}: {key[1]} at {key[0]} is {values[key]} in the FMU, {expected[key]} in "
                 "the simulation")
    for variable, value in file_values.items():
        if values.get((stop, variable)) != value:
            fail(f"{model}: {variable} is {values.get((stop, variable))}, the file says {value}")
    shown = "; ".join(f"{v} at {t}: {values.get((t, v))} (simulated {expected.get((t, v))})"
                      for t, variables in comparisons for v in variables)
    print(f"{identifier(model)} alone: {shown}" +
          "".join(f"; {v} {values.get((stop, v))}" for v in file_values))


def check_carried_files(host, run_dir, folder):
    """Every file named by URI is in the FMU's resources and read from there."""
    carried = sorted(p.name for p in (folder / "resources").rglob("*") if p.name in URI_FILES)
    if carried != sorted(URI_FILES):
        fail(f"{URI_MODEL}: the FMU carries {carried}, not {sorted(URI_FILES)}")
    commands = ["load", "U", str(folder), "init", "U", "run", "U"]
    for variable in URI_VALUES:
        commands += ["get", "U", variable]
    commands += ["free", "U", "close", "U"]
    output, errors, status = run_host(host, run_dir, commands)
    values = host_values(output, "U")
    wrong = [f"{v} is {values.get((1.0, v))}, the file says {expected}"
             for v, expected in URI_VALUES.items()
             if (1.0, v) not in values or not numbers_agree(values[(1.0, v)], str(expected))]
    if status != 0 or wrong:
        fail(f"{URI_MODEL}: status {status}; {'; '.join(wrong)}\n"
             f"{chr(10).join(l for l in output.splitlines() if 'ASSERT' in l or 'error' in l)}"
             f"{errors[-2000:]}")
        return
    print(f"{identifier(URI_MODEL)} alone: {len(carried)} files carried, every value as its file says")


def check_bindings(scenario, trace, folders):
    """Every binding of a host function or a ZR_ function is made inside the FMU that asks."""
    fmu_files = {str(folder / "binaries" / "linux64" / (folder.name + ".so")) for folder in
                 folders}
    seen = 0
    for source, target, symbol in re.findall(
            r"binding file (\S+) \[\d+\] to (\S+) \[\d+\]: normal symbol `([^']+)'", trace):
        if not re.match(r"(Modelica|ZR_)", symbol):
            continue
        seen += 1
        if source != target or source not in fmu_files:
            fail(f"{scenario}: {symbol} of {source} bound to {target}")
    if seen == 0:
        fail(f"{scenario}: no binding of a host function seen")
    return seen


def check_scenario(host, run_dir, name, commands, folders, expected_lines, errors_expected):
    output, trace, status = run_host(host, run_dir, commands, bindings=True)
    if status != 0:
        ended = f"signal {-status}" if status < 0 else f"status {status}"
        fail(f"{name}: the host ended with {ended}\n{output}"
             f"{trace[-2000:] if 'getBestJumpBuffer' in trace else ''}")
        return
    for line in expected_lines:
        if not re.search(line, output, re.M):
            fail(f"{name}: no line like {line!r} in\n{output}")
    for fmu_id, text in errors_expected.items():
        # The library's loading notice and error, printed by the runtime of the FMU whose call
        # failed, between that FMU's initialization and its error status, for the file in that
        # FMU's own resources; and the failed call in that FMU's own logger.
        init = re.search(rf"^{fmu_id} log error \S+: fmi2ExitInitializationMode: .*$", output, re.M)
        if not init or "(from another instance)" in init.group(0):
            fail(f"{name}: {fmu_id}'s logger did not get its error")
        block = output[:output.find(f"{fmu_id} init: error")]
        block = block[block.rfind(f"{fmu_id} log ok logFmi2Call: fmi2ExitInitializationMode..."):]
        own_file = rf'"[^"]*/{folders[fmu_id].name}/resources/[^"]*parameters\.ini"'
        if not re.search(r"\.\.\. loading " + own_file, block) or \
                not re.search(re.escape(text) + r' from file ' + own_file, block):
            fail(f"{name}: {fmu_id} did not print its loading notice and {text!r} for the file "
                 f"in its own resources:\n{block}")
    if "(from another instance)" in output:
        fail(f"{name}: a logger got a message of another instance")
    bindings = check_bindings(name, trace, folders.values())
    print(f"{name}: status 0, {bindings} bindings of host and ZR_ functions, each inside its FMU")


def check_together(host, run_dir, folders):
    parameters = folders.get("ZRFile.Examples.ParametersFromINI")
    missing_key = folders.get("FMUChecks.MissingKey")
    missing_section = folders.get("FMUChecks.MissingSection")
    if not (parameters and missing_key and missing_section):
        fail("the FMUs for the runs together are missing")
        return
    key_error = 'Cannot read key "no_such_key" of section "controller"'
    section_error = 'Cannot read section "no_such_section"'
    runs_right = [r"^A run to 1: ok$", r"^A get speed = 9\.99999\d* \(ok\)$",
                  r"^A get drive\.gain = 1\.75 \(ok\)$"]
    a_runs = ["init", "A", "run", "A", "get", "A", "speed", "get", "A", "drive.gain"]
    check_scenario(host, run_dir, "parameters, then the missing key",
                   ["load", "A", str(parameters), "load", "B", str(missing_key)] + a_runs +
                   ["free", "A", "close", "A", "init", "B", "free", "B", "close", "B"],
                   {"A": parameters, "B": missing_key}, runs_right + [r"^B init: error$"],
                   {"B": key_error})
    check_scenario(host, run_dir, "the missing key, then parameters",
                   ["load", "B", str(missing_key), "load", "A", str(parameters), "init", "B",
                    "free", "B", "close", "B"] + a_runs + ["free", "A", "close", "A"],
                   {"A": parameters, "B": missing_key}, runs_right + [r"^B init: error$"],
                   {"B": key_error})
    check_scenario(host, run_dir, "all three alive, an error in two",
                   ["load", "A", str(parameters), "load", "B", str(missing_key), "load", "C",
                    str(missing_section), "init", "A", "init", "B", "init", "C"] + a_runs[2:] +
                   ["free", "C", "free", "A", "free", "B", "close", "B", "close", "C", "close", "A"],
                   {"A": parameters, "B": missing_key, "C": missing_section},
                   runs_right + [r"^B init: error$", r"^C init: error$"],
                   {"B": key_error, "C": section_error})


def parse_command_line():
    """The command line both FMU checks take: the arguments and omc, or no omc (then it says that
    the check skipped)."""
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__.split("\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--build")
    where.add_argument("--package")
    parser.add_argument("--omc")
    arguments = parser.parse_args()
    omc = find_omc(arguments.omc)
    if not omc:
        print(f"SKIPPED: no omc at {omc_path(arguments.omc)}; no FMU was exported; to run it, set"
              " ZR_OMC to omc's path (ZR_OMC=/path/to/omc make test)")
    return arguments, omc


def main():
    arguments, omc = parse_command_line()
    if not omc:
        return SKIPPED
    fmi_headers = omc.parent / "install" / "include" / "omc" / "c" / "fmi"

    work = Path(tempfile.mkdtemp(prefix="zr-fmus-"))
    try:
        start = time.monotonic()
        package = make_package(arguments, work)
        checks = make_checks_package(work)
        build, run_dir = work / "build", work / "run"
        build.mkdir()
        run_dir.mkdir()
        simulated = translate(omc, package, checks, build)
        translated = time.monotonic()
        print(f"omc: {len(simulated)} examples simulated, FMUs exported in "
              f"{translated - start:.1f} s")
        host = run_dir / "fmi_host"
        subprocess.run(["cc", "-std=c11", "-O2", "-Wall", "-Wextra", "-Werror",
                        f"-I{fmi_headers}", "-o", str(host), str(HERE / "fmi_host.c"), "-ldl"],
                       check=True)
        # Nothing of the package or of omc's build is left for an FMU to find but its own.
        shutil.rmtree(package.parent)
        shutil.rmtree(checks.parent)
        shutil.rmtree(build / "package", ignore_errors=True)
        folders = unpack(build, run_dir)
        shutil.rmtree(build)
        for model, folder in folders.items():
            check_contents(model, folder)
        for model in EXAMPLES:
            if model in folders:
                check_alone(host, run_dir, model, folders[model], simulated)
        if URI_MODEL in folders:
            check_carried_files(host, run_dir, folders[URI_MODEL])
        check_together(host, run_dir, folders)
        print(f"FMU runs: {time.monotonic() - translated:.1f} s")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("every FMU checks out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
