#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Whole simulations driven by a table in OpenModelica: the table blocks beside MSL 4.1.0's, and the
same model with an analytic input in place of the table (the floor).

    openmodelica_runs.py PACKAGE_DIR [--omc OMC] [--runs N] [--rows N] [--only NAME,...]
                         [--before PACKAGE_DIR] [--cpus LIST] [--perf-record FILE] [--keep FOLDER]

PACKAGE_DIR is the ZRFile folder of a Modelica layout (an unpacked release, or what
`cmake --install BUILD --component modelica` lays out). The models:

- cycle: a vehicle (mass, rolling and air drag, grade) with a PI driver following a drive cycle
  of --rows rows (default 1,000,000) at 1-s steps x 4 columns (speed, grade, a load, a factor),
  over the whole cycle, once with timeEvents Always and once with NoTimeEvents;
- weather: a building of three thermal masses driven by a year of hourly weather, 8,760 rows x
  15 columns, all 15 used, LinearSegments and ContinuousDerivative (a year, hourly output);
- map: a 2-D map of 50 x 50 (a fuel map), swept by two inputs over 200,000 s, LinearSegments and
  ContinuousDerivative.

Each is built with ZRFile.Tables (MSL 4.0.0 loaded) and with Modelica.Blocks.Sources.CombiTimeTable /
Modelica.Blocks.Tables.CombiTable2Ds(tableOnFile=true) of MSL 4.1.0 (MSL_VERSION=4.1.0) by the same
omc, and once with the analytic input; the executables then run --runs times (default 5),
interleaved (ours, MSL's, the floor, ours, ...), each timed by the wall clock (reading the file
included). Printed: each median with its range, the solver's steps, ours / MSL's, and each table's
own cost (median run minus the floor's median) with ours / MSL's of it. --before PACKAGE_DIR adds
another build of the package (an earlier commit's) as a peer in the same interleaving, printed as
"before" with ours / before. --cpus LIST runs each simulation under `taskset -c LIST` (one core,
say, so that the runs of all peers share one). The floor's input is smooth,
so its solver takes far fewer steps: a table's own cost holds the steps its rows make the solver
take, the same for both blocks (their step counts are printed). --perf-record FILE records
one more run of ours of the first model chosen with `perf record -g` into FILE. --keep FOLDER builds
and keeps the models there (FOLDER/NAME/ours, .../msl, .../floor) instead of in a scratch folder.
"""
import argparse
import concurrent.futures
import math
import os
import pathlib
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE_DIR = pathlib.Path(__file__).resolve().parent.parent

VEHICLE = '''within;
model {name}
  {source}
  parameter Real m = 1500, cr = 0.012, cw = 0.35, Kp = 2000, Ki = 200;
  Real v(start = 0, fixed = true) "speed";
  Real e(start = 0, fixed = true) "integral of the speed error";
  Real energy(start = 0, fixed = true);
  Real F;
equation
  der(e) = {speed} - v;
  F = Kp*({speed} - v) + Ki*e + m*9.81*{grade}*0.01;
  m*der(v) = F - m*9.81*cr*tanh(10*v) - 0.5*1.2*cw*2.2*v*abs(v) - {load};
  der(energy) = F*v*{factor};
  annotation(experiment(StartTime = 0, StopTime = {stop}, Interval = 10));
end {name};
'''

BUILDING = '''within;
model {name}
  {source}
  parameter Real C[3] = {{2e7, 5e6, 1e8}}, G[3] = {{300, 150, 80}};
  Real T[3](each start = 293.15, each fixed = true);
  Real gains;
equation
  gains = {sum};
  C[1]*der(T[1]) = G[1]*({w}[1] + 273.15 - T[1]) + G[2]*(T[2] - T[1]) + 20*{w}[2] + gains;
  C[2]*der(T[2]) = G[2]*(T[1] - T[2]) + G[3]*(T[3] - T[2]) + 5*{w}[3];
  C[3]*der(T[3]) = G[3]*(T[2] - T[3]) + 2*{w}[4];
  annotation(experiment(StartTime = 0, StopTime = 31536000, Interval = 3600));
end {name};
'''

MAP = '''within;
model {name}
  Real speed = 3000 + 2500*sin(time/3);
  Real torque = 150 + 140*sin(time/0.97 + 1);
  {source}
  Real fuel(start = 0, fixed = true);
equation
  der(fuel) = {value};
  annotation(experiment(StartTime = 0, StopTime = 200000, Interval = 10));
end {name};
'''

EVENTS = {"always": "Always", "none": "NoTimeEvents"}


def cycle_models(events):
    choice = f"timeEvents=Modelica.Blocks.Types.TimeEvents.{EVENTS[events]}"
    def source(block):
        return (f'{block} cycle({"tableOnFile=true, " if "Modelica" in block else ""}'
                f'fileName="cycle.csv", columns={{2, 3, 4, 5}}, {choice}, verboseRead=false);')
    def body(name, block):
        return VEHICLE.format(name=name, source=source(block), speed="cycle.y[1]", grade="cycle.y[2]",
                              load="cycle.y[3]", factor="cycle.y[4]", stop="{stop}")
    return {"ours": body("Ours", "ZRFile.Tables.TimeTable"),
            "msl": body("Library", "Modelica.Blocks.Sources.CombiTimeTable"),
            "floor": VEHICLE.format(name="Floor", source="", speed="(15 + 10*sin(time/60))",
                                    grade="(2*sin(time/500))", load="(100 + 50*sin(time/37))",
                                    factor="(1 + 0.1*sin(time/11))", stop="{stop}")}


def weather_models(smoothness):
    kind = f"smoothness=Modelica.Blocks.Types.Smoothness.{smoothness}"
    def source(block):
        return (f'{block} weather({"tableOnFile=true, " if "Modelica" in block else ""}'
                f'fileName="weather.csv", columns=2:16, {kind}, verboseRead=false);')
    gains = " + ".join(f"w[{i}]" for i in range(5, 16))
    def body(name, block):
        return BUILDING.format(name=name, source=source(block), w="weather.y",
                               sum=gains.replace("w[", "weather.y["))
    analytic = ("Real w[15] = {10 + 10*sin(2*3.14159*time/31536000 + k) + 5*sin(2*3.14159*time/86400 + k)"
                " for k in 1:15};")
    return {"ours": body("Ours", "ZRFile.Tables.TimeTable"),
            "msl": body("Library", "Modelica.Blocks.Sources.CombiTimeTable"),
            "floor": BUILDING.format(name="Floor", source=analytic, w="w", sum=gains)}


def map_models(smoothness):
    kind = f"smoothness=Modelica.Blocks.Types.Smoothness.{smoothness}"
    def source(block):
        return (f'{block} map({"tableOnFile=true, " if "Modelica" in block else ""}'
                f'fileName="map.csv", {kind}, verboseRead=false, u1=speed, u2=torque);')
    def body(name, block):
        return MAP.format(name=name, source=source(block), value="map.y")
    return {"ours": body("Ours", "ZRFile.Tables.Table2D"),
            "msl": body("Library", "Modelica.Blocks.Tables.CombiTable2Ds"),
            "floor": MAP.format(name="Floor", source="",
                                value="(1e-4*speed*torque*(1 + 0.2*sin(speed/700)*cos(torque/40)))")}


def write_cycle(path, rows):
    generator = random.Random(7)
    speed = 0.0
    with open(path, "w") as stream:
        chunk = []
        for i in range(rows):
            speed = min(35.0, max(0.0, speed + generator.uniform(-0.8, 0.8)))
            grade = 3 * math.sin(i / 900.0)
            chunk.append(f"{i},{speed:.3f},{grade:.3f},{100 + 50 * math.sin(i / 37.0):.2f},"
                         f"{1 + 0.1 * math.sin(i / 11.0):.4f}\n")
            if len(chunk) == 100000:
                stream.write("".join(chunk))
                chunk = []
        stream.write("".join(chunk))


def write_weather(path):
    generator = random.Random(11)
    with open(path, "w") as stream:
        for hour in range(8760):
            t = hour * 3600
            day = math.sin(2 * math.pi * hour / 24)
            season = math.sin(2 * math.pi * hour / 8760)
            fields = [f"{10 + 12 * season + 5 * day + generator.uniform(-1, 1):.2f}"]
            fields += [f"{max(0.0, 800 * day * (1 + season) / 2 + generator.uniform(0, 30)):.1f}"
                       for _ in range(3)]
            fields += [f"{generator.uniform(0, 100):.1f}" for _ in range(11)]
            stream.write(f"{t}," + ",".join(fields) + "\n")


def write_map(path):
    speeds = [500 + 110 * i for i in range(50)]
    torques = [6 * j for j in range(50)]
    with open(path, "w") as stream:
        stream.write("0," + ",".join(str(t) for t in torques) + "\n")
        for s in speeds:
            stream.write(f"{s}," + ",".join(
                f"{1e-4 * s * t * (1 + 0.2 * math.sin(s / 700) * math.cos(t / 40 + 0.1)):.5f}"
                for t in torques) + "\n")


def build(omc, folder, model, text, loads, environment=None):
    (folder / f"{model}.mo").write_text(text)
    script = folder / "build.mos"
    script.write_text("\n".join(loads + [f'loadFile("{model}.mo");',
                                         f'buildModel({model}); getErrorString();']) + "\n")
    output = subprocess.run([str(omc), script.name], cwd=folder, capture_output=True, text=True,
                            env=environment).stdout
    if not (folder / model).is_file():
        sys.exit(f"{model} was not built in {folder}:\n{output}")
    return folder / model


def run(program, cpus=""):
    pinning = ["taskset", "-c", cpus] if cpus else []
    start = time.perf_counter()
    done = subprocess.run(pinning + [f"./{program.name}", "-lv=LOG_STATS"], cwd=program.parent,
                          capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{program} ended with status {done.returncode}:\n{done.stdout[-3000:]}{done.stderr}")
    steps = re.search(r"(\d+) steps taken", done.stdout)
    return elapsed, int(steps.group(1)) if steps else -1


def figure(values, digits=2):
    return f"{statistics.median(values):.{digits}f} s ({min(values):.{digits}f} to {max(values):.{digits}f})"


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--omc", default=str(SOURCE_DIR.parent / "shared" / "tools" / "openmodelica" / "omc"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--only", default="")
    parser.add_argument("--perf-record", default="")
    parser.add_argument("--keep", default="")
    parser.add_argument("--before", default="")
    parser.add_argument("--cpus", default="")
    arguments = parser.parse_args()
    package = pathlib.Path(arguments.package).resolve()
    cases = {"cycle-always": (cycle_models("always"), "cycle"),
             "cycle-none": (cycle_models("none"), "cycle"),
             "weather-linear": (weather_models("LinearSegments"), "weather"),
             "weather-akima": (weather_models("ContinuousDerivative"), "weather"),
             "map-linear": (map_models("LinearSegments"), "map"),
             "map-akima": (map_models("ContinuousDerivative"), "map")}
    chosen = [name for name in cases if not arguments.only or name in arguments.only.split(",")]
    print(f"load before: {uptime()}")
    with tempfile.TemporaryDirectory(prefix="zr-runs-bench-") as scratch:
        work = pathlib.Path(arguments.keep or scratch)
        work.mkdir(parents=True, exist_ok=True)
        data = {"cycle": ("cycle.csv", lambda p: write_cycle(p, arguments.rows)),
                "weather": ("weather.csv", write_weather), "map": ("map.csv", write_map)}
        written = {}
        for name in chosen:
            kind = cases[name][1]
            if kind not in written:
                written[kind] = work / data[kind][0]
                data[kind][1](written[kind])
        ours_loads = [f'loadModel(Modelica, {{"4.0.0"}}); loadFile("{package}/package.mo");']
        before = pathlib.Path(arguments.before).resolve() if arguments.before else None
        before_loads = [f'loadModel(Modelica, {{"4.0.0"}}); loadFile("{before}/package.mo");']
        msl_loads = ['loadModel(Modelica, {"4.1.0"});']
        msl_environment = dict(os.environ, MSL_VERSION="4.1.0")
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            for name in chosen:
                models, kind = cases[name]
                if before:
                    models = dict(models, before=models["ours"])
                for peer, text in models.items():
                    folder = work / name / peer
                    folder.mkdir(parents=True, exist_ok=True)
                    (folder / data[kind][0]).unlink(missing_ok=True)
                    os.link(written[kind], folder / data[kind][0])
                    text = text.replace("{stop}", str(arguments.rows - 1))
                    model = re.search(r"model (\w+)", text).group(1)
                    loads, environment = {"msl": (msl_loads, msl_environment),
                                          "before": (before_loads, None)}.get(peer, (ours_loads, None))
                    jobs[(name, peer)] = pool.submit(build, arguments.omc, folder, model, text,
                                                     loads, environment)
        programs = {key: job.result() for key, job in jobs.items()}
        print(f"built {len(programs)} models; {arguments.runs} interleaved runs each")
        for name in chosen:
            peers = ("ours", "before", "msl", "floor") if before else ("ours", "msl", "floor")
            times = {peer: [] for peer in peers}
            steps = {}
            for _ in range(arguments.runs):
                for peer in times:
                    elapsed, steps[peer] = run(programs[(name, peer)], arguments.cpus)
                    times[peer].append(elapsed)
            medians = {peer: statistics.median(values) for peer, values in times.items()}
            own = {peer: medians[peer] - medians["floor"] for peer in peers if peer != "floor"}
            print(f"{name}: ours {figure(times['ours'])}, MSL 4.1.0 {figure(times['msl'])}, "
                  f"floor {figure(times['floor'])}; steps {steps['ours']:,} / {steps['msl']:,} / "
                  f"{steps['floor']:,}; ours / MSL {medians['ours'] / medians['msl']:.2f}; "
                  f"table's own cost {own['ours']:.2f} s / {own['msl']:.2f} s = "
                  f"{own['ours'] / own['msl'] if own['msl'] > 0 else float('nan'):.2f}", flush=True)
            if before:
                print(f"{name}: before {figure(times['before'])}, steps {steps['before']:,}; "
                      f"before / MSL {medians['before'] / medians['msl']:.2f}; ours / before "
                      f"{medians['ours'] / medians['before']:.2f}; its own cost {own['before']:.2f} s, "
                      f"before / MSL {own['before'] / own['msl'] if own['msl'] > 0 else float('nan'):.2f}",
                      flush=True)
        if arguments.perf_record:
            program = programs[(chosen[0], "ours")]
            subprocess.run(["perf", "record", "-g", "-o", str(pathlib.Path(arguments.perf_record).resolve()),
                            f"./{program.name}"], cwd=program.parent, capture_output=True)
            print(f"perf record of {chosen[0]} (ours): {arguments.perf_record}")
    print(f"load after: {uptime()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
