#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Single-point faults in the table layer (tables/), each applied in turn to a build of its own,
the test binaries built and the suite run without the OpenModelica checks; the file is restored
after every fault, whatever happened. Prints one line a fault (caught, survived, or not built)
and the count.

    python3 scripts/table-mutations.py [--build DIR] [--jobs N] [--only SUBSTRING]
"""
import argparse
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# (area, file, text, replacement[, occurrence]): the text must occur in the file, and the
# occurrence-th (from 0) is replaced.
MUTATIONS = [
    # The interval search.
    ("interval", "tables/table_interval.cpp", "base = axis.at(base + half) <= x ? base + half : base;",
     "base = axis.at(base + half) < x ? base + half : base;"),
    ("interval", "tables/table_interval.cpp", "if (!(x >= axis.at(0))) return 0;",
     "if (!(x > axis.at(0))) return 0;"),
    ("interval", "tables/table_interval.cpp", "x < axis.at(last + 1)) return last;",
     "x <= axis.at(last + 1)) return last;"),
    ("interval", "tables/table_interval.cpp", "x < axis.at(last + 2)) return last + 1;",
     "x <= axis.at(last + 2)) return last + 1;"),
    ("interval", "tables/table_interval.cpp", "return bisect(axis, last + 1, axis.count - 1, x);",
     "return bisect(axis, last + 1, axis.count - 2, x);"),
    ("interval", "tables/table_interval.cpp", "if (last > 0 && x >= axis.at(last - 1)) return last - 1;",
     "if (last > 0 && x > axis.at(last - 1)) return last - 1;"),
    # The formulas: segments, cubics, slopes, surfaces.
    ("formula", "tables/table_curve_pieces.h", "return {value, rise / run, 0.0};",
     "return {value, rise / (run + 1), 0.0};"),
    ("formula", "tables/table_curve_pieces.h", "TableCubic c{(s0 + s1 - 2 * secant) / square,",
     "TableCubic c{(s0 + s1 - 3 * secant) / square,"),
    ("formula", "tables/table_akima.cpp", "slopes[i] = (1 - a) * m[1] + a * m[2];",
     "slopes[i] = a * m[1] + (1 - a) * m[2];"),
    ("formula", "tables/table_akima.cpp",
     "if (k == -2) return 3 * tableSecant(axis, values, 0) - 2 * tableSecant(axis, values, 1);",
     "if (k == -2) return 2 * tableSecant(axis, values, 0) - tableSecant(axis, values, 1);"),
    ("formula", "tables/table_akima.cpp", "slopes[i] = 0.5 * m[1] + 0.5 * m[2];",
     "slopes[i] = m[1];"),
    ("formula", "tables/table_monotone_slopes.cpp", "if (before == 0 || after == 0 ||",
     "if (after == 0 ||"),
    ("formula", "tables/table_monotone_slopes.cpp",
     "((h0 + 2 * h1) / before + (h1 + 2 * h0) / after)",
     "((h0 + 2 * h1) / after + (h1 + 2 * h0) / before)"),
    ("formula", "tables/table_monotone_slopes.cpp", "if (half > absBefore || half > absAfter) {",
     "if (half > absBefore && half > absAfter) {"),
    ("formula", "tables/table_monotone_slopes.cpp", "(before * h1 + after * h0) / (h0 + h1)",
     "(before * h0 + after * h1) / (h0 + h1)"),
    ("formula", "tables/table_monotone_slopes.cpp",
     "slopes[last] = tableSecant(axis, values, last - 1);",
     "slopes[last] = tableSecant(axis, values, last - 2);"),
    ("formula", "tables/table_surface.h", "u10 * (y10 - y11) + u1 * twist) / scale;",
     "u10 * (y10 - y11) + u2 * twist) / scale;"),
    ("formula", "tables/table_surface.h", "(c[kBilinearSlope2] + u1 * c[kBilinearTwist])",
     "(c[kBilinearSlope2] + u2 * c[kBilinearTwist])"),
    ("formula", "tables/table_surface.cpp", "c[kBilinearSlope1] = u21 * (y10 - y00) + u20 * (y01 - y11);",
     "c[kBilinearSlope1] = u21 * (y10 - y00) + u21 * (y01 - y11);"),
    ("formula", "tables/table_akima_surface.cpp", "powers[2] = 3 * (v1 - v0) - 2 * g0 - g1;",
     "powers[2] = 3 * (v1 - v0) - g0 - g1;"),
    ("formula", "tables/table_akima_surface.cpp", "if (wx2 == 0. && wx3 == 0.) wx2 = wx3 = 1.;",
     "if (wx2 == 0. && wx3 == 0.) wx2 = wx3 = 0.5;"),
    ("formula", "tables/table_akima_surface.cpp", "*inner = c * (2 * f / b - e / a) + y3;",
     "*inner = c * (2 * f / b - e / a) + y4;"),
    # The derivatives.
    ("derivative", "tables/table_curve_pieces.h", "(3 * c.c3 * v + 2 * c.c2) * v + c.c1, 6 * c.c3",
     "(3 * c.c3 * v + c.c2) * v + c.c1, 6 * c.c3"),
    ("derivative", "tables/table_curve_pieces.h", "6 * c.c3 * v + 2 * c.c2};",
     "6 * c.c3 * v + c.c2};"),
    ("derivative", "tables/table_curve.h", "return outer + jet.second * derU * derU;",
     "return outer + jet.second * derU;"),
    ("derivative", "tables/table_curve.h", "{ return jet.first * derU; }",
     "{ return jet.first; }"),
    ("derivative", "tables/table_queries.cpp",
     "return zr::tableChainFirst(jet, scaled(*live, derTime));",
     "return zr::tableChainFirst(jet, derTime);"),
    ("derivative", "tables/table_queries.cpp", "scaled(*live, der2Time));", "der2Time);"),
    ("derivative", "tables/table_surface.h", "tableSurfaceTerm(2 * jet.d12, derU1)",
     "tableSurfaceTerm(jet.d12, derU1)"),
    ("derivative", "tables/table_surface.cpp",
     "jet.d11 = a.inside ? d[2][0] + term(d[2][1], b.beyond) : 0;",
     "jet.d11 = d[2][0] + term(d[2][1], b.beyond);"),
    ("derivative", "tables/table_akima_surface.cpp", "6 * s2 - 6 * s, 12 * s - 6}",
     "6 * s2 - 6 * s, 12 * s - 5}"),
    ("derivative", "tables/table_akima_surface.h", "jet.d[2][0] = 6 * r3 * dx + 2 * r2;",
     "jet.d[2][0] = 6 * r3 * dx + r2;"),
    ("derivative", "tables/table_akima_surface.h", "jet.d[1][1] = (3 * q3 * dx + 2 * q2) * dx + q1;",
     "jet.d[1][1] = (3 * q3 * dx + q2) * dx + q1;"),
    # The kept cell: the points it holds, the sequence that tells a torn read.
    ("kept cell", "tables/table_kept_cell.h", "u1 < kept.x1Limit.load", "u1 <= kept.x1Limit.load"),
    ("kept cell", "tables/table_surface.cpp", "return interval + 2 == axis.count ? tableNextDouble(end) : end;",
     "return end;"),
    ("derivative", "tables/table_curve.cpp",
     "return {tableLineAt(x, curve.axis.at(0), curve.y(0), slope), slope, 0.0};",
     "return {tableLineAt(x, curve.axis.at(0), curve.y(0), slope), 0.0, 0.0};"),
    # The extrapolations.
    ("extrapolation", "tables/table_curve.cpp", "} else if (u < low || u > high) {",
     "} else if (u < low || u >= high) {"),
    ("extrapolation", "tables/table_curve.cpp",
     "if (extrapolation != TableExtrapolation::lastTwoPoints) {",
     "if (extrapolation == TableExtrapolation::periodic) {"),
    ("extrapolation", "tables/table_curve.cpp",
     "return constantJet(side == TableSide::below ? curve.y(0) : curve.y(last));",
     "return constantJet(side == TableSide::above ? curve.y(0) : curve.y(last));"),
    ("extrapolation", "tables/table_extrapolation.cpp",
     "x > high && step < 2 * kStepwisePeriods; ++step) x -= period;",
     "x >= high && step < 2 * kStepwisePeriods; ++step) x -= period;"),
    ("extrapolation", "tables/table_extrapolation.cpp",
     "x -= tableFloor((x - low) / period) * period;",
     "x -= tableFloor((x - high) / period) * period;"),
    ("extrapolation", "tables/table_extrapolation.cpp",
     "return truncated > x ? truncated - 1 : truncated;", "return truncated;"),
    ("extrapolation", "tables/table_extrapolation.cpp", "constexpr int kStepwisePeriods = 1024;",
     "constexpr int kStepwisePeriods = 16;"),
    ("extrapolation", "tables/table_surface.cpp", "} else if (u > high) {",
     "} else if (u >= high) {"),
    ("extrapolation", "tables/table_surface.cpp",
     "return {TableSide::below, 0, u, extrapolation == TableExtrapolation::holdLastPoint, 0};",
     "return {TableSide::below, 0, u, false, 0};"),
    # The time events.
    ("events", "tables/table_time_events.cpp",
     "return tableJumpRowsAt(jumps, row) != (events == TableTimeEvents::always);",
     "return events == TableTimeEvents::always || tableJumpRowsAt(jumps, row);"),
    ("events", "tables/table_time_events.cpp",
     "if (t == state->previousCallTime) return state->previousEvent;",
     "if (false) return state->previousEvent;"),
    ("events", "tables/table_time_events.cpp",
     "if (t < state->previousCallTime) *state = tableEventStateStart();",
     "if (t < state->previousCallTime - 1) *state = tableEventStateStart();"),
    ("events", "tables/table_time_events.cpp",
     "if (t0 > t) {", "if (t0 >= t) {"),
    ("events", "tables/table_time_events.cpp",
     "start = tableIntervalFind(axis, &hint, t + 1e-10 * period);",
     "start = tableIntervalFind(axis, &hint, t);", 1),
    ("events", "tables/table_time_events.cpp", "} while (next <= t && next < DBL_MAX);",
     "} while (next < t && next < DBL_MAX);"),
    ("events", "tables/table_curve_pieces.h", "constexpr double kJumpRelativeTolerance = 1e-10;",
     "constexpr double kJumpRelativeTolerance = 1e-6;"),
    ("events", "tables/table_curve_pieces.h", "constexpr double kJumpLeastScale = 1e-10;",
     "constexpr double kJumpLeastScale = 1e-12;"),
    ("events", "tables/table_time.cpp", "if (t < table.startTime) return found(zero);",
     "if (t <= table.startTime) return found(zero);"),
    ("events", "tables/table_lifecycle.cpp",
     "if (smoothness == zr::TableSmoothness::constantSegments) return zr::TableTimeEvents::always;",
     "if (smoothness == zr::TableSmoothness::constantSegments) return zr::TableTimeEvents::none;"),
    ("events", "tables/table_time_events.cpp",
     "if (t1 > lastEvent && !tableKnotsCoincide(t1, tMax)) {", "if (t1 > lastEvent) {"),
    ("events", "tables/table_queries.cpp",
     "return event >= 1e60 ? DBL_MAX : scaled(table, event);",
     "return event >= 1e60 ? DBL_MAX : event;"),
    ("events", "tables/table_time.cpp",
     "return curve.smoothness == TableSmoothness::constantSegments ? before.first : before.last;",
     "return curve.smoothness == TableSmoothness::constantSegments ? before.last : before.first;"),
    # The argument checks.
    ("arguments", "tables/table_lifecycle.cpp", "if (timeEvents < 1 || timeEvents > 3) {",
     "if (timeEvents < 1 || timeEvents > 4) {"),
    ("arguments", "tables/table_lifecycle.cpp", "if (smoothness < 1 || smoothness > 6) {",
     "if (smoothness < 0 || smoothness > 6) {"),
    ("arguments", "tables/table_lifecycle.cpp", "if (surface && smoothness > 3) {",
     "if (surface && smoothness > 4) {"),
    ("arguments", "tables/table_lifecycle.cpp", "if (!(timeScale > 0) || !std::isfinite(timeScale)) {",
     "if (timeScale < 0 || !std::isfinite(timeScale)) {"),
    ("arguments", "tables/table_lifecycle.cpp",
     "if (nColumns < 0 || (nColumns > 0 && columns == nullptr)) {", "if (nColumns < 0) {"),
    ("arguments", "tables/table_lifecycle.cpp", "if (rows < 2 || columns < 2) {",
     "if (rows < 2 && columns < 2) {"),
    ("arguments", "tables/table_lifecycle.cpp", "if (fields >= 2) return;",
     "if (fields >= 1) return;"),
    ("arguments", "tables/table_objects.cpp", "if (tableSmoothnessIsCubic(smoothness) && rows < 3)",
     "if (tableSmoothnessIsCubic(smoothness) && rows < 4)"),
    ("arguments", "tables/table_objects.cpp",
     "if (smoothness == TableSmoothness::akima && n1 <= 2 && n2 <= 2) {",
     "if (smoothness == TableSmoothness::akima && (n1 <= 2 || n2 <= 2)) {"),
    ("arguments", "tables/table_lifecycle.cpp", "!(tMax > tMin)) {", "tMax < tMin) {"),
    # The reading.
    ("reading", "tables/table_rows.cpp", "if (i > 1 && !tableAxisInOrder(",
     "if (i > 2 && !tableAxisInOrder("),
    ("reading", "tables/table_rows.h", "return strict ? after > before : after >= before;",
     "return strict ? after >= before : after >= before;"),
    ("reading", "tables/table_pieces.cpp", "if (length > shared->lineLength) {",
     "if (length > shared->lineLength + 1) {"),
    ("reading", "tables/table_pieces.cpp",
     "if (block->filled > lineLength) return {TableReadStatus::tooLong, nextLine};",
     "if (block->filled > lineLength + 1) return {TableReadStatus::tooLong, nextLine};"),
    ("reading", "tables/table_reading.cpp",
     "if (first && length >= 3 && memcmp(text, \"\\xEF\\xBB\\xBF\", 3) == 0) {",
     "if (false && memcmp(text, \"\\xEF\\xBB\\xBF\", 3) == 0) {"),
    ("reading", "tables/table_reading.cpp", "if (number <= headerCount) continue;",
     "if (number < headerCount) continue;"),
    ("reading", "tables/table_lifecycle.cpp", "result.line - headerCount : 0",
     "result.line - headerCount + 1 : 0"),
    ("reading", "tables/table_rows.cpp",
     "return text[0] == '\\0' || (csvLineStoreIsTrailingBlank(text[0]) && text[1] == '\\0');",
     "return text[0] == '\\0';"),
    ("reading", "tables/table_rows.cpp",
     "if (index != count) return failed(TableReadStatus::fieldCount, count, index);",
     "if (index > count) return failed(TableReadStatus::fieldCount, count, index);"),
    ("reading", "tables/table_pieces.cpp",
     "if (!tableAxisInOrder(before, after, rules.plan->strict)) {", "if (false) {"),
    ("reading", "tables/table_reading.cpp",
     "if (column < 1 || static_cast<size_t>(column) > fields) {",
     "if (column < 1 || static_cast<size_t>(column) > fields + 1) {"),
]


def run(command, cwd, timeout):
    try:
        return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        return -1


def apply(path, text, replacement, occurrence):
    original = path.read_text()
    at = -1
    for _ in range(occurrence + 1):
        at = original.find(text, at + 1)
        if at < 0:
            return None
    path.write_text(original[:at] + replacement + original[at + len(text):])
    return original


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "mutation"))
    parser.add_argument("--jobs", default="6")
    parser.add_argument("--only", default="")
    arguments = parser.parse_args()
    build = pathlib.Path(arguments.build)
    configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DZR_TEST_OPENMODELICA=OFF", "-DZR_BUILD_BENCHMARKS=OFF"]
    compile_all = ["cmake", "--build", str(build), "-j", arguments.jobs]
    suite = ["ctest", "--test-dir", str(build), "-j", arguments.jobs, "--timeout", "120",
             "--stop-on-failure", "-E", "openmodelica|fmus"]
    if run(configure, ROOT, 600) != 0 or run(compile_all, ROOT, 1800) != 0:
        sys.exit("the build without faults fails")
    if run(suite, ROOT, 900) != 0:
        sys.exit("the suite fails without faults")
    counts = {"caught": 0, "survived": 0, "not built": 0}
    survivors = []
    for number, mutation in enumerate(MUTATIONS, 1):
        area, name, text, replacement = mutation[:4]
        occurrence = mutation[4] if len(mutation) > 4 else 0
        if arguments.only and arguments.only not in name + text:
            continue
        path = ROOT / name
        original = apply(path, text, replacement, occurrence)
        if original is None:
            print(f"{number:3} {area:13} {name}: the text is not there: {text}", flush=True)
            counts["not built"] += 1
            continue
        try:
            if run(compile_all, ROOT, 1800) != 0:
                outcome = "not built"
            else:
                outcome = "caught" if run(suite, ROOT, 900) != 0 else "survived"
        finally:
            path.write_text(original)
        counts[outcome] += 1
        if outcome == "survived":
            survivors.append(f"{name}: {text} -> {replacement}")
        print(f"{number:3} {area:13} {outcome:9} {name}: {text} -> {replacement}", flush=True)
    run(compile_all, ROOT, 1800)  # the build left as the sources are
    total = sum(counts.values())
    print(f"{total} faults: {counts['caught']} caught, {counts['survived']} survived, "
          f"{counts['not built']} not built")
    for survivor in survivors:
        print("survived:", survivor)


if __name__ == "__main__":
    main()
