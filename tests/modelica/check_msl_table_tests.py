#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Runs the standard library's own tests of its table blocks on the package's blocks in OpenModelica.

    check_msl_table_tests.py [--omc OMC] [--tests MODELICATEST_DIR] [--jobs N]
                             (--package ZRFILE_DIR | --archive ZRFILE_ARCHIVE |
                              --assemble SOURCE_PACKAGE INCLUDE_DIR LIBRARY...) [--keep DIR]

The package comes as for check_openmodelica.py. The tests are ModelicaTest.Tables of the Modelica
Standard Library 4.1.0 (../shared/tools/openmodelica/modelicatest-4.1.0 beside the source tree
unless given; without it, or without omc, the check says that it skipped, with status 77).

Each test is flattened and simulated as it is, on MSL 4.1.0. Every table block it holds
(CombiTimeTable, CombiTable1Ds, CombiTable1Dv, CombiTable2Ds, CombiTable2Dv) has its matrix taken:
inline from the flattened model, from MSL's text, MAT (v4, v6, v7) or CSV files by readers of this
script's own. The test's text is then rewritten to the package's blocks (ZRFile.Tables.TimeTable,
Table1Ds, Table1Dv, Table2D, Table2Dv) reading each matrix from a CSV file written here with every
digit of each real, and simulated again. At every output point of both results, events included,
each compared signal must agree within 1e-9, absolute or relative. The compared signals are those
of the test's comparisonSignals.txt in ModelicaTest/Resources/Reference where that is there, else
every variable of the result but the table blocks' own internals (their outputs compared).

A test that cannot be rewritten (a block the package lacks, MSL's built-in usertab tables, MSL's
table functions called directly), whose original does not run, or that differs, is listed with its
reason; EXPECTED names those that MSL's own behaviour or a deliberate difference explains. The
check fails for any other. The simulations run in batches, one omc process a batch, as many at once
as there are cores (or --jobs).
"""
import argparse
import csv
import math
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from concurrent.futures import ThreadPoolExecutor

SKIPPED = 77
HERE = pathlib.Path(__file__).resolve().parent
SOURCE_DIR = HERE.parent.parent
TOOLS = SOURCE_DIR.parent / "shared" / "tools" / "openmodelica"
LARGEST_DIFFERENCE = 1e-9
BATCH = 12  # tests a batch: each omc process loads the libraries once

# MSL's blocks and the package's, by the class name a test declares.
BLOCKS = {
    "Modelica.Blocks.Sources.CombiTimeTable": "ZRFile.Tables.TimeTable",
    "Modelica.Blocks.Tables.CombiTable1Ds": "ZRFile.Tables.Table1Ds",
    "Modelica.Blocks.Tables.CombiTable1Dv": "ZRFile.Tables.Table1Dv",
    "Modelica.Blocks.Tables.CombiTable2Ds": "ZRFile.Tables.Table2D",
    "Modelica.Blocks.Tables.CombiTable2Dv": "ZRFile.Tables.Table2Dv",
}
# The arguments of a block's modifier that say where its table comes from: the rewritten block
# reads its CSV file instead.
# The columns are given again from the flattened model: MSL's default, all columns of the table,
# depends on the table, the package's ({2}) does not.
TABLE_ARGUMENTS = {"table", "tableOnFile", "tableName", "fileName", "delimiter", "nHeaderLines", "columns"}

# Tests that may be listed, with the reason MSL's behaviour or a deliberate difference gives. A
# listed test outside these fails the check; one of these that agrees is reported, to be removed.
# {test: (reason, the signals it lets differ)}
HOLD_LAST_POINT_2D = ("the deliberate 2-D HoldLastPoint derivative (the value's slope; MSL's is 0 off the grid)",
                      r"^(der\()?d2?_")
EXPECTED = {
    "ModelicaTest.Tables.CombiTable2Ds.Test33": HOLD_LAST_POINT_2D,
    "ModelicaTest.Tables.CombiTable2Dv.Test33": HOLD_LAST_POINT_2D,
}
EXPECTED_KINDS = ("MSL's built-in usertab table", "MSL's table functions called directly",
                  "a MultiBody surface", "inside another of MSL's blocks",
                  "the original does not run on MSL 4.1.0", "not yet there")


def mos_string(text):
    return '"' + str(text).replace("\\", "\\\\").replace('"', '\\"') + '"'


# ---------------------------------------------------------------------------------------------
# Modelica text: parentheses, arguments, classes


def closing(text, start):
    """The index of the bracket that closes text[start] ('(', '{' or '['), past strings."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    raise ValueError("unbalanced brackets")


def split_arguments(text):
    """The top-level comma-separated arguments of text (the inside of a modifier)."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
        i += 1
    if text[start:].strip():
        parts.append(text[start:])
    return parts


def argument_name(argument):
    found = re.match(r"\s*(?:(?:final|each|redeclare)\s+)*([A-Za-z_]\w*)\s*([=(]|$)", argument)
    return (found.group(1), found.group(2)) if found else (None, None)


def without_comments(text):
    """text with its comments blanked (strings kept), so that offsets stay."""
    out, i = list(text), 0
    while i < len(text):
        if text[i] == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            out[i:end] = " " * (end - i)
            i = end
        elif text.startswith("/*", i):
            end = text.index("*/", i) + 2
            out[i:end] = [c if c == "\n" else " " for c in text[i:end]]
            i = end
        i += 1
    return "".join(out)


class ModelText:
    """One class of a test package's file: its text span, the table blocks it declares and the
    classes it extends."""

    def __init__(self, name, start, end, text):
        self.name, self.start, self.end = name, start, end
        self.tables = {}  # instance: MSL class
        for match in re.finditer(r"\b(" + "|".join(re.escape(b) for b in BLOCKS) + r")\s+(\w+)", text[start:end]):
            self.tables[match.group(2)] = match.group(1)
        self.extends = re.findall(r"\bextends\s+([\w.]+)", text[start:end])


def classes_of(text):
    """{short name: ModelText} of the classes (models, functions, ...) in a package file."""
    found = {}
    for match in re.finditer(r"^\s*(?:partial\s+)?(?:model|block|function|record)\s+(\w+)", text, re.M):
        name = match.group(1)
        end = re.compile(r"^\s*end\s+" + name + r"\s*;", re.M).search(text, match.end())
        if end:
            found.setdefault(name, ModelText(name, match.start(), end.end(), text))
    return found


def provided(classes, name, package):
    """{instance: MSL class} of the table blocks class name declares or inherits."""
    short = name.split(".")[-1] if name.startswith(package + ".") or "." not in name else None
    if short not in classes:
        return {}
    model = classes[short]
    tables = dict(model.tables)
    for base in model.extends:
        for instance, block in provided(classes, base, package).items():
            tables.setdefault(instance, block)
    return tables


# ---------------------------------------------------------------------------------------------
# The rewriting of a package file


def strip_modifier(inner):
    """A modifier's inside without the arguments that say where the table comes from."""
    kept = [a for a in split_arguments(inner) if argument_name(a)[0] not in TABLE_ARGUMENTS]
    return ",".join(kept)


class Edits:
    """Replacements of spans of one text, applied at once."""

    def __init__(self):
        self.spans = []

    def replace(self, start, end, text):
        self.spans.append((start, end, text))

    def apply(self, text):
        for start, end, new in sorted(self.spans, reverse=True):
            text = text[:start] + new + text[end:]
        return text


def instance_modifiers(text, start, end, instances):
    """(instance, open, close) of each modifier `instance(...)` of a table block in text[start:end]:
    in declarations and in the modifiers of extends clauses."""
    found = []
    for match in re.finditer(r"\b(\w+)\s*\(", text[start:end]):
        name = match.group(1)
        open_at = start + match.end() - 1
        if name in instances:
            preceding = text[max(start, start + match.start() - 200):start + match.start()]
            # A component modifier: after a block class name, or an argument of a modifier.
            if re.search(r"(" + "|".join(re.escape(b) for b in BLOCKS) + r")\s*$", preceding) or \
                    re.search(r"[(,]\s*$", preceding):
                found.append((name, open_at, closing(text, open_at)))
    return found


def rewrite_file(text, package, tests, arguments_of, blocks_there):
    """The text of a package file rewritten: block classes replaced, table arguments dropped, each
    test's blocks given their CSV files and columns (arguments_of[(test, instance)])."""
    plain = without_comments(text)
    classes = classes_of(plain)
    instances = set()
    for model in classes.values():
        instances.update(model.tables)
    edits = Edits()
    for model in classes.values():
        for instance, open_at, close_at in instance_modifiers(plain, model.start, model.end, instances):
            edits.replace(open_at + 1, close_at, strip_modifier(text[open_at + 1:close_at]))
    for test in tests:
        model = classes[test.split(".")[-1]]
        for instance in provided(classes, model.name, package):
            argument = arguments_of.get((test, instance))
            if argument is None:
                continue
            add_file_name(plain, edits, model, classes, package, instance, argument)
    rewritten = edits.apply(text)
    for msl, ours in BLOCKS.items():
        if ours in blocks_there:
            rewritten = re.sub(r"\b" + re.escape(msl) + r"\b", ours, rewritten)
    return rewritten


def add_file_name(plain, edits, model, classes, package, instance, argument):
    """Gives the instance its file name in model: in its declaration there, else in the modifier of
    the extends clause that brings it."""
    body = plain[model.start:model.end]
    if instance in model.tables:
        declaration = re.search(r"\b(" + "|".join(re.escape(b) for b in BLOCKS) + r")\s+" + instance + r"\b\s*",
                                body)
        at = model.start + declaration.end()
        if plain[at] == "(":
            close_at = closing(plain, at)
            edits.replace(close_at, close_at, _joined(strip_modifier(plain[at + 1:close_at]), argument))
        else:
            edits.replace(at, at, f"({argument}) ")
        return
    for match in re.finditer(r"\bextends\s+([\w.]+)\s*", body):
        if instance not in provided(classes, match.group(1), package):
            continue
        at = model.start + match.end()
        if plain[at] != "(":
            edits.replace(at, at, f"({instance}({argument}))")
            return
        close_at = closing(plain, at)
        for name, open_at, inner_close in instance_modifiers(plain, at, close_at + 1, {instance}):
            if plain.count("(", at + 1, open_at) - plain.count(")", at + 1, open_at) == 0:
                inside = strip_modifier(plain[open_at + 1:inner_close])
                edits.replace(inner_close, inner_close, _joined(inside, argument))
                return
        edits.replace(close_at, close_at, _joined(plain[at + 1:close_at], f"{instance}({argument})"))
        return


def _joined(inside, argument):
    """The text to put before a modifier's closing bracket to add argument to inside."""
    return (", " if inside.strip() else "") + argument


# ---------------------------------------------------------------------------------------------
# Readers of MSL's table files


def read_text_table(path, name):
    """The matrix `name` of an MSL text file: "#1", then "double name(rows,columns)" and its rows."""
    lines = pathlib.Path(path).read_text(encoding="utf-8", errors="replace").splitlines()
    for index, line in enumerate(lines):
        found = re.match(r"\s*(?:double|float)\s+([^\s(]+)\s*\(\s*(\d+)\s*,\s*(\d+)\s*\)", line)
        if not found or found.group(1) != name:
            continue
        rows, columns = int(found.group(2)), int(found.group(3))
        numbers = []
        for text in lines[index + 1:]:
            if len(numbers) >= rows * columns:
                break
            text = text.split("#")[0]
            numbers += [float(n) for n in re.split(r"[\s,;]+", text.strip()) if n]
        return [numbers[r * columns:(r + 1) * columns] for r in range(rows)]
    raise LookupError(f"no table {name} in {path}")


def read_csv_table(path, delimiter, header_lines):
    with open(path, newline="", encoding="utf-8") as stream:
        rows = list(csv.reader(stream, delimiter=delimiter))[header_lines:]
    return [[float(field) for field in row] for row in rows if row]


MAT_TYPES = {1: "b", 2: "B", 3: "h", 4: "H", 5: "i", 6: "I", 7: "f", 9: "d", 12: "q", 13: "Q"}


def _mat5_elements(data, byte_order):
    """(type, bytes) of the data elements of a MAT v5 stream."""
    at = 0
    while at + 8 <= len(data):
        kind, size = struct.unpack(byte_order + "II", data[at:at + 8])
        if kind >> 16:  # the small element form: size and type in one word
            size, kind = kind >> 16, kind & 0xFFFF
            yield kind, data[at + 4:at + 4 + size]
            at += 8
            continue
        yield kind, data[at + 8:at + 8 + size]
        at += 8 + size + (0 if kind == 15 else -size % 8)  # compressed elements are not padded


def _mat5_array(data, byte_order):
    """(name, value) of an miMATRIX element: a matrix as rows, or a struct as {field: value}."""
    parts = list(_mat5_elements(data, byte_order))
    flags = struct.unpack(byte_order + "I", parts[0][1][:4])[0]
    class_kind = flags & 0xFF
    dims_kind, dims_bytes = parts[1]
    dims = struct.unpack(byte_order + MAT_TYPES[dims_kind] * (len(dims_bytes) // 4), dims_bytes)
    name = parts[2][1].decode("ascii", "replace")
    if class_kind == 2:  # a struct: field name length, names, then one miMATRIX a field
        length = struct.unpack(byte_order + "i", parts[3][1][:4])[0]
        names_bytes = parts[4][1]
        names = [names_bytes[i:i + length].split(b"\0")[0].decode() for i in range(0, len(names_bytes), length)]
        fields = {}
        for field, (kind, element) in zip(names, parts[5:]):
            fields[field] = _mat5_array(element, byte_order)[1]
        return name, fields
    kind, real = parts[3]
    values = struct.unpack(byte_order + MAT_TYPES[kind] * (len(real) // struct.calcsize(MAT_TYPES[kind])), real)
    rows, columns = dims[0], dims[1]
    return name, [[float(values[c * rows + r]) for c in range(columns)] for r in range(rows)]


def read_mat_table(path, name):
    """The matrix `name` (a.b.c: fields of structs) of a MAT file of version 4, 6 or 7."""
    data = pathlib.Path(path).read_bytes()
    if data[:4] != b"\0\0\0\0" and b"MATLAB 7.3" in data[:128]:
        raise LookupError("MAT v7.3 (HDF5), which the script does not read")
    if b"MATLAB" in data[:116] and data[124:126] in (b"\x00\x01", b"\x01\x00"):
        byte_order = "<" if data[126:128] == b"IM" else ">"
        variables = {}
        for kind, element in _mat5_elements(data[128:], byte_order):
            if kind == 15:  # miCOMPRESSED
                kind, element = next(_mat5_elements(zlib.decompress(element), byte_order))
            if kind == 14:
                key, value = _mat5_array(element, byte_order)
                variables[key] = value
        value = variables
        for part in name.split("."):
            value = value[part]
        return value
    return _read_mat4(data, name)


def _read_mat4(data, name):
    at = 0
    while at + 20 <= len(data):
        kind, rows, columns, imaginary, length = struct.unpack("<iiiii", data[at:at + 20])
        key = data[at + 20:at + 20 + length - 1].decode("ascii")
        precision = (kind // 10) % 10
        code = "dfiihB"[precision]
        size = struct.calcsize(code)
        start = at + 20 + length
        count = rows * columns * (2 if imaginary else 1)
        if key == name:
            values = struct.unpack("<" + code * rows * columns, data[start:start + rows * columns * size])
            return [[float(values[c * rows + r]) for c in range(columns)] for r in range(rows)]
        at = start + count * size
    raise LookupError(f"no table {name}")


# ---------------------------------------------------------------------------------------------
# Flattened models: where each table block's matrix comes from


def flat_tables(flat):
    """{instance: {"class": ..., "table": rows, "tableOnFile": bool, "fileName": ..., ...}} of the
    table blocks of a flattened model (top-level instances, their tableID objects)."""
    reals = dict(re.findall(r"^\s*(?:(?:protected|final)\s+)*parameter Real ([\w.\[\],]+)(?:\([^)]*\))? = ([^ ;]+)",
                            flat, re.M))

    def value_of(text, depth=0):
        """A bound real: a number, or a parameter bound to one."""
        try:
            return float(text)
        except ValueError:
            if text in reals and depth < 10:
                return value_of(reals[text], depth + 1)
            raise LookupError(f"a table cell bound to {text}, which the script does not evaluate")

    blocks = {}
    for match in re.finditer(r"Modelica\.Blocks\.Types\.ExternalCombi(\w+) ([\w.]+)\.tableID\b", flat):
        blocks[match.group(2)] = {"kind": match.group(1), "cells": {}, "value_of": value_of}
    for instance, block in blocks.items():
        prefix = re.escape(instance)
        for match in re.finditer(r"parameter Real " + prefix + r"\.table\[(\d+),(\d+)\](?:\([^)]*\))? = ([^ ;]+)", flat):
            block["cells"][(int(match.group(1)), int(match.group(2)))] = match.group(3)
        for key, pattern in (("tableOnFile", r"Boolean " + prefix + r"\.tableOnFile = (\w+)"),
                             ("tableName", r"String " + prefix + r'\.tableName = "((?:[^"\\]|\\.)*)"'),
                             ("fileName", r"String " + prefix + r'\.fileName = "((?:[^"\\]|\\.)*)"'),
                             ("delimiter", r"String " + prefix + r'\.delimiter = "((?:[^"\\]|\\.)*)"'),
                             ("nHeaderLines", r"Integer " + prefix + r"\.nHeaderLines = (\d+)")):
            found = re.search(pattern, flat)
            block[key] = found.group(1) if found else None
        block["columns"] = [int(c) for _, c in sorted(
            (int(k), c) for k, c in re.findall(r"Integer " + prefix + r"\.columns\[(\d+)\] = (\d+)\b", flat))]
    return blocks


def table_of(block):
    """The matrix of a flattened table block, or raises LookupError with the reason."""
    if block["tableOnFile"] != "true":
        cells = block["cells"]
        if not cells:
            raise LookupError("an empty inline table")
        rows = max(r for r, _ in cells)
        columns = max(c for _, c in cells)
        return [[block["value_of"](cells[(r, c)]) for c in range(1, columns + 1)] for r in range(1, rows + 1)]
    file_name = (block["fileName"] or "NoName").replace('\\"', '"').replace("\\\\", "\\")
    if file_name in ("NoName", ""):
        raise LookupError("MSL's built-in usertab table")
    if file_name.lower().endswith(".csv"):
        delimiter = (block["delimiter"] or ",").replace("\\t", "\t")
        return read_csv_table(file_name, delimiter, int(block["nHeaderLines"] or 0))
    if file_name.lower().endswith(".mat"):
        return read_mat_table(file_name, block["tableName"])
    return read_text_table(file_name, block["tableName"])


def write_csv(path, rows):
    path.write_text("".join(",".join(repr(float(v)) for v in row) + "\n" for row in rows))


# ---------------------------------------------------------------------------------------------
# omc runs


def load_lines(package_mo, extra):
    lines = ['loadModel(Modelica, {"4.1.0"});', 'print("@@version " + getVersion(Modelica) + "\\n");',
             f"loadFile({mos_string(package_mo)});"]
    lines += [f"loadFile({mos_string(p)});" for p in extra]
    lines.append('print("@@load\\n" + getErrorString() + "\\n");')
    return lines


def run_batches(omc, work, name, batches, environment, jobs):
    """Runs each batch's script (a list of lines) in its own omc process, jobs of them at once;
    returns the outputs in order."""
    def run(index):
        script = work / f"{name}{index}.mos"
        script.write_text("\n".join(batches[index] + ['print("@@end\\n");']) + "\n")
        completed = subprocess.run([str(omc), script.name], cwd=work, capture_output=True, text=True,
                                   stdin=subprocess.DEVNULL, env=environment)
        output = completed.stdout + completed.stderr
        script.with_suffix(".log").write_text(output)
        return output
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(run, range(len(batches))))


def sections(output):
    parts = re.split(r"^@@model (\S+)\n", output, flags=re.M)
    return dict(zip(parts[1::2], parts[2::2]))


def read_result(path):
    """(names, rows) of an omc CSV result."""
    with open(path, newline="") as stream:
        reader = csv.reader(stream)
        names = next(reader)
        rows = [[float(v) for v in row] for row in reader if row]
    return names, rows


# ---------------------------------------------------------------------------------------------
# Comparison


def compared_signals(tests_dir, test, names, instances):
    reference = (tests_dir / "ModelicaTest" / "Resources" / "Reference" / pathlib.Path(*test.split("."))
                 / "comparisonSignals.txt")
    if reference.is_file():
        signals = [line.strip() for line in reference.read_text().splitlines()[1:] if line.strip()]
        return [s for s in signals if s != "time"]
    chosen = []
    for name in names:
        inner = name[4:-1] if name.startswith("der(") else name
        owner = next((i for i in instances if inner.startswith(i + ".")), None)
        if owner is None or re.match(re.escape(owner) + r"\.y(\[\d+\])?$", inner):
            chosen.append(name)
    return [n for n in chosen if n != "time"]


def agree(a, b):
    if a == b:
        return True
    if math.isnan(a) or math.isnan(b):
        return False
    difference = abs(a - b)
    return difference <= LARGEST_DIFFERENCE or difference <= LARGEST_DIFFERENCE * max(abs(a), abs(b))


def compare(original, rewritten, signals, counts):
    """The first difference of two results, or None; counts[0] and [1] grow by the values and
    signals compared."""
    names_a, rows_a = original
    names_b, rows_b = rewritten
    if len(rows_a) != len(rows_b):
        return f"{len(rows_b)} output points, the original {len(rows_a)} (events differ)"
    time_a, time_b = names_a.index("time"), names_b.index("time")
    for row_a, row_b in zip(rows_a, rows_b):
        if not agree(row_a[time_a], row_b[time_b]):
            return f"output point at time {row_b[time_b]!r}, the original's at {row_a[time_a]!r}"
    for signal in signals:
        if signal not in names_b:
            return f"no signal {signal}"
        if signal not in names_a:
            continue
        ia, ib = names_a.index(signal), names_b.index(signal)
        counts[0] += len(rows_a)
        counts[1] += 1
        for row_a, row_b in zip(rows_a, rows_b):
            if not agree(row_a[ia], row_b[ib]):
                return (f"{signal} at time {row_a[time_a]!r}: {row_b[ib]!r}, the original {row_a[ia]!r}")
    return None


# ---------------------------------------------------------------------------------------------
# The check


def simulate_lines(test, prefix, marked=True):
    return [f'print("@@model {test}\\n");'] * marked + [
            f'simulate({test}, outputFormat="csv", fileNamePrefix="{prefix}");',
            # The error string as a statement's value: printed inside print(), omc drops it at times.
            'print("@@error\\n");', 'getErrorString();']


def in_batches(items, jobs):
    size = max(1, min(BATCH, math.ceil(len(items) / jobs)))
    return [items[i:i + size] for i in range(0, len(items), size)]


def list_tests(run):
    """The test models of ModelicaTest.Tables, as omc lists them (not partial)."""
    lines = load_lines(run.tests_mo, [])
    lines.append("for c in getClassNames(ModelicaTest.Tables, recursive=true, qualified=true) loop "
                 'if getClassRestriction(c) == "model" and not isPartial(c) then '
                 'print("@@test " + typeNameString(c) + "\\n"); end if; end for;')
    output = run.batches("list", [lines], 1)[0]
    version = re.search(r"^@@version (.*)$", output, re.M)
    if not version or version.group(1).strip() != "4.1.0":
        sys.exit("MSL 4.1.0 did not load:\n" + output[-3000:])
    return re.findall(r"^@@test (\S+)$", output, re.M)


def blocks_available(run):
    """The package's blocks that are there, of those BLOCKS names."""
    lines = load_lines(run.package / "package.mo", [])
    lines += [f'print("@@block {ours} " + String(isModel({ours}) or isBlock({ours})) + "\\n");' for ours in BLOCKS.values()]
    output = run.batches("blocks", [lines], 1)[0]
    return {name for name, there in re.findall(r"^@@block (\S+) (\w+)$", output, re.M) if there == "true"}


class Run:
    """What the phases of a check share: the tools, the folders, the tests and what is known of each."""

    def __init__(self, omc, package, work, tests_dir, jobs):
        self.omc, self.package, self.work, self.tests_dir, self.jobs = omc, package, work, tests_dir, jobs
        self.environment = dict(os.environ, MSL_VERSION="4.1.0")
        # The models are small: optimising their code would cost time and test nothing of ours.
        self.environment.setdefault("OMC_CFLAGS_OPTIMIZATION", "-O0")
        self.tests_mo = tests_dir / "ModelicaTest" / "package.mo"
        self.originals = work / "original"
        self.listed = {}  # test: the reason it is listed
        self.arguments_of = {}  # (test, instance): the rewritten block's file name and columns
        self.instances_of = {}  # test: its table blocks, as flat_tables gives them

    def batches(self, name, batches, jobs=None):
        return run_batches(self.omc, self.work, name, batches, self.environment, jobs or self.jobs)


def run_originals(run, tests):
    """Flattens and simulates each test as it is; {test: its omc output}."""
    run.originals.mkdir()
    (run.work / "flat").mkdir()
    batches = []
    for batch in in_batches(tests, run.jobs):
        lines = load_lines(run.tests_mo, [])
        for test in batch:
            lines += [f'print("@@model {test}\\n");',
                      f'writeFile("flat/{test}.mo", instantiateModel({test}));', "getErrorString();"]
            lines += simulate_lines(test, "original/" + test, marked=False)
        batches.append(lines)
    outputs = {}
    for output in run.batches("original", batches):
        outputs.update(sections(output))
    # After omc's front end overflows its stack on a model, it may fail the next statement too:
    # the models that ran but were not flattened are flattened again, in a batch of their own.
    again = [t for t in tests if (run.originals / f"{t}_res.csv").is_file()
             and not (run.work / "flat" / f"{t}.mo").is_file()]
    if again:
        lines = load_lines(run.tests_mo, [])
        lines += [f'writeFile("flat/{t}.mo", instantiateModel({t})); getErrorString();' for t in again]
        run.batches("flatten", [lines], 1)
    return outputs


def model_sources(tests_dir):
    """{qualified name: text} of every class of the test package's files."""
    sources = {}
    for path in (tests_dir / "ModelicaTest" / "Tables").glob("*.mo"):
        text = without_comments(path.read_text(encoding="utf-8"))
        for name, model in classes_of(text).items():
            sources[f"ModelicaTest.Tables.{path.stem}.{name}"] = text[model.start:model.end]
    return sources


def why_not_rewritten(source, flat, blocks):
    """The reason a test's blocks cannot be rewritten, or None."""
    if "Modelica.Mechanics.MultiBody" in source:
        return "not rewritten: a MultiBody surface drawn by MSL's table functions"
    nested = sorted(i for i in blocks if "." in i)
    if nested:
        return f"not rewritten: {', '.join(nested)} inside another of MSL's blocks"
    # A table object of the model's own (no block's), which MSL's functions are called on.
    if not blocks or re.search(r"^\s*(?:protected\s+)?parameter Modelica\.Blocks\.Types\.ExternalCombi\w+ \w+ =",
                               flat, re.M):
        return "not rewritten: MSL's table functions called directly"
    return None


def take_tables(run, tests, outputs):
    """Writes each table block's matrix to a CSV file; lists the tests that do not run or whose
    tables cannot be taken."""
    data = run.work / "tables"
    data.mkdir()
    sources = model_sources(run.tests_dir)
    for test in tests:
        if not (run.originals / f"{test}_res.csv").is_file():
            error = outputs.get(test, "").split("@@error")[-1].strip()
            run.listed[test] = "the original does not run on MSL 4.1.0: " + (error.splitlines() or ["?"])[0][:200]
            continue
        flat_file = run.work / "flat" / f"{test}.mo"
        flat = flat_file.read_text() if flat_file.is_file() else ""
        blocks = flat_tables(flat)
        run.instances_of[test] = blocks
        reason = why_not_rewritten(sources.get(test, ""), flat, blocks)
        if reason:
            run.listed[test] = reason
            continue
        reasons = []
        for instance, block in blocks.items():
            try:
                rows = table_of(block)
            except (LookupError, OSError, ValueError, KeyError) as why:
                reasons.append(f"{instance}: {why}")
                continue
            path = data / f"{test}.{instance}.csv"
            write_csv(path, rows)
            arguments = f"fileName={mos_string(path)}"
            if block["kind"] in ("TimeTable", "Table1D"):
                arguments += ", columns={" + ",".join(map(str, block["columns"])) + "}"
            run.arguments_of[(test, instance)] = arguments
        if reasons:
            usertab = any("usertab" in r for r in reasons)
            run.listed[test] = ("not rewritten: MSL's built-in usertab table" if usertab else
                                "not rewritten: " + "; ".join(reasons))


def rewrite_package(run, tests, there):
    """The test package copied with its tests rewritten to the package's blocks (those there);
    lists the tests that need a block not there. Returns its package.mo."""
    source = run.tests_dir / "ModelicaTest"
    root = run.work / "rewritten" / "ModelicaTest"
    shutil.copytree(source, root, ignore=shutil.ignore_patterns("Resources"))
    for path in sorted((root / "Tables").glob("*.mo")):
        if path.name == "package.mo":
            continue
        text = path.read_text(encoding="utf-8")
        prefix = "ModelicaTest.Tables." + path.stem
        classes = classes_of(without_comments(text))
        ready = []
        for test in (t for t in tests if t.startswith(prefix + ".") and t not in run.listed):
            needed = provided(classes, test.split(".")[-1], prefix)
            lacking = sorted({BLOCKS[b] for b in needed.values() if BLOCKS[b] not in there})
            if lacking:
                run.listed[test] = f"not rewritten: block not yet there ({', '.join(lacking)})"
            else:
                ready.append(test)
        path.write_text(rewrite_file(text, prefix, ready, run.arguments_of, there))
    # The rewritten package keeps its name: its resources are the original's.
    (root / "Resources").symlink_to(source / "Resources")
    return root / "package.mo"


def run_rewritten(run, tests, rewritten_mo):
    """Simulates the rewritten tests; {test: its omc output}."""
    (run.work / "rewritten_results").mkdir()
    batches = []
    for batch in in_batches(tests, run.jobs):
        lines = load_lines(run.package / "package.mo", [rewritten_mo])
        for test in batch:
            lines += simulate_lines(test, "rewritten_results/" + test)
        batches.append(lines)
    outputs = {}
    for output in run.batches("rewritten", batches):
        load = re.search(r"^@@load\n(.*?)^@@", output, re.M | re.S)
        if load and "Error" in load.group(1):
            sys.exit("loading the rewritten tests failed:\n" + load.group(1)[:4000])
        outputs.update(sections(output))
    return outputs


def judge(run, tests, outputs, counts):
    """Compares each rewritten test that ran with its original; lists the others and those that
    differ. Returns the tests that agree."""
    passed = []
    for test in tests:
        result = run.work / "rewritten_results" / f"{test}_res.csv"
        if not result.is_file():
            error = " ".join(outputs.get(test, "").split("@@error")[-1].split())
            if "does not support smoothness ModifiedContinuousDerivative" in error:
                run.listed[test] = "ModifiedContinuousDerivative not yet there: the package refuses it"
            else:
                run.listed[test] = "the rewritten test does not run: " + error[:400]
            continue
        original = read_result(run.originals / f"{test}_res.csv")
        ours = read_result(result)
        signals = compared_signals(run.tests_dir, test, original[0], run.instances_of[test])
        difference = compare(original, ours, signals, counts)
        if difference is None:
            passed.append(test)
            continue
        run.listed[test] = "differs: " + difference
        if test in EXPECTED:
            # Only the signals the deliberate difference names may differ.
            others = [s for s in signals if not re.search(EXPECTED[test][1], s)]
            rest = compare(original, ours, others, [0, 0])
            if rest:
                run.listed[test] = "differs beyond the deliberate difference: " + rest
    return passed


def report(run, tests, passed):
    """Prints each listed test with its reason and the summary; the tests listed unexpectedly."""
    unexpected = []
    for test in tests:
        if test not in run.listed:
            continue
        reason = run.listed[test]
        if test in EXPECTED:
            expected = not reason.startswith("differs beyond")
            reason += f" (expected: {EXPECTED[test][0]})"
        else:
            expected = any(kind in reason for kind in EXPECTED_KINDS)
        if not expected:
            unexpected.append(test)
        print(f"{'listed' if expected else 'FAILED'} {test}: {reason}")
    for test in sorted(set(EXPECTED) & set(passed)):
        print(f"note: {test} agrees now; its entry in EXPECTED can go")
    return unexpected


def run_checks(omc, package, work, tests_dir, jobs):
    started = time.monotonic()
    run = Run(omc, package, work, tests_dir, jobs)
    tests = list_tests(run)
    there = blocks_available(run)
    print(f"{len(tests)} tests of ModelicaTest.Tables; the package's blocks there: {', '.join(sorted(there))}")
    outputs = run_originals(run, tests)
    take_tables(run, tests, outputs)
    rewritten_mo = rewrite_package(run, tests, there)
    runnable = [t for t in tests if t not in run.listed]
    counts = [0, 0]
    passed = judge(run, runnable, run_rewritten(run, runnable, rewritten_mo), counts)
    unexpected = report(run, tests, passed)
    print(f"{counts[0]} values of {counts[1]} signals compared; "
          f"{time.monotonic() - started:.0f} s on {jobs} omc processes at once")
    print(f"{len(passed)} passed, {len(unexpected)} failed, {len(run.listed) - len(unexpected)} skipped")
    return 1 if unexpected else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--omc", default=os.environ.get("ZR_OMC") or str(TOOLS / "omc"),
                        help=f"omc; by default $ZR_OMC, else {TOOLS / 'omc'}")
    parser.add_argument("--tests", default=str(TOOLS / "modelicatest-4.1.0"))
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--package", help="the ZRFile folder of a Modelica layout")
    group.add_argument("--archive", help="a release archive, ZRFile-<version>.tar.gz or .zip")
    group.add_argument("--assemble", nargs="+", metavar="PATH",
                       help="the package's sources, the include folder and the built libraries")
    parser.add_argument("--keep", help="work in this folder and keep it")
    arguments = parser.parse_args()
    omc = pathlib.Path(arguments.omc)
    tests_dir = pathlib.Path(arguments.tests).resolve()
    if not os.access(omc, os.X_OK) or not (tests_dir / "ModelicaTest" / "package.mo").is_file():
        print(f"SKIPPED: no omc at {omc} or no ModelicaTest at {tests_dir}; no test of MSL was run;"
              " to run it, set ZR_OMC to omc's path (ZR_OMC=/path/to/omc make test), with ModelicaTest"
              " where --tests names it")
        return SKIPPED
    sys.path.insert(0, str(HERE))
    from check_openmodelica import assemble, unpack  # noqa: E402

    work = pathlib.Path(arguments.keep or tempfile.mkdtemp(prefix="zr-msl-tests-")).resolve()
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
        return run_checks(omc, package, work, tests_dir, max(1, arguments.jobs))
    finally:
        if not arguments.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
