#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Checks the Modelica package's external functions against the C prototypes of the public headers.

    check_modelica_package.py PACKAGE_DIR INCLUDE_DIR

No Modelica tool runs here, so this checks what a tool would otherwise find out at translation time
or, worse, at run time: every external "C" call names a function of include/, passes its arguments
in the prototype's order with the C types of the Modelica external interface, and carries Library
and Include annotations that point at the installed layout. Every exported function must be
reachable from the package, every function must say whether it is pure or impure, and every class
must carry its Documentation. Functions
written in Modelica (the ones that open, read and close in one call) need no external call. A self-test then breaks the package in typical ways and expects each
break to be found, so that a check that finds nothing cannot pass unnoticed.
"""
import pathlib
import re
import sys

INCLUDE_DIRECTORY = "modelica://ZRFile/Resources/Include"
LIBRARY_DIRECTORY = "modelica://ZRFile/Resources/Library"
HOST_LIBRARY = "ModelicaExternalC"
# Kept for C callers: the package calls the creates' forms that also take columns by name and the
# given name, the time table's first and last time as the file gives them (MSL's t_minScaled), and
# asks a time table for its outputs one by one (with its offsets added to one call for all
# outputs, omc's co-simulation FMUs gave the outputs that no equation uses a step late).
C_CALLERS_ONLY = {"ZR_createTimeTable", "ZR_createTable1D", "ZR_getTimeTableTmin",
                  "ZR_getTimeTableTmax", "ZR_getTimeTableValues", "ZR_getTimeTableDerValues",
                  "ZR_getTimeTableDer2Values"}

# The Modelica external C interface: scalars by value as inputs, by pointer as outputs; arrays as
# pointers (an input array may be const); size(a, k) as size_t; external objects as void*. An
# Integer input that is the k-th dimension of the array output may stand for size(a, k): the
# Include annotation puts the header's prototype in scope, which converts it.
SCALAR_TYPES = {"Real": "double", "Integer": "int", "Boolean": "int", "String": "const char*"}
# The Modelica Standard Library's enumerations that the table blocks take, passed as int too.
LIBRARY_ENUMERATIONS = {"Modelica.Blocks.Types.Smoothness", "Modelica.Blocks.Types.Extrapolation",
                        "Modelica.Blocks.Types.TimeEvents"}


def strip_comments(text):
    """Removes // and /* */ comments, leaving string literals alone."""
    pattern = re.compile(r'"(?:\\.|[^"\\])*"|//[^\n]*|/\*.*?\*/', re.S)
    return pattern.sub(lambda m: m.group(0) if m.group(0).startswith('"') else " ", text)


def blank_documentation(text):
    """Blanks the HTML strings of Documentation annotations, keeping their length and lines, so
    that the code a page shows (a function in a <pre>) is not taken for the package's own."""
    pattern = re.compile(r'"<html>(?:\\.|[^"\\])*"')
    return pattern.sub(lambda m: '"' + re.sub(r"[^\n]", " ", m.group(0)[1:-1]) + '"', text)


def normalise_c_type(text):
    text = re.sub(r"\s+", " ", text).strip()
    text = re.sub(r"\s*\*\s*", "*", text)
    return text


def parse_prototypes(include_dir):
    """Maps each ZR_ function of the headers to (header, return type, [parameter types], [names])."""
    prototypes = {}
    for header in sorted(pathlib.Path(include_dir).glob("*.h")):
        text = strip_comments(header.read_text())
        for match in re.finditer(r"\bZR_\w+_API\s+([^;{}()]*?)\b(ZR_\w+)\s*\(([^)]*)\)\s*;", text):
            result, name, parameters = match.groups()
            types, names = [], []
            for parameter in parameters.split(","):
                parameter = parameter.strip()
                if parameter in ("", "void"):
                    continue
                pointer = parameter.endswith("]")
                parameter = re.sub(r"\[[^\]]*\]$", "", parameter).strip()
                names.append(re.search(r"\w+$", parameter).group(0))
                parameter = parameter[:-len(names[-1])]
                types.append(normalise_c_type(parameter + ("*" if pointer else "")))
            prototypes[name] = (header.name, normalise_c_type(result), types, names)
    return prototypes


def split_top_level(text, separator=","):
    """Splits text at separators outside parentheses, braces and string literals."""
    parts, depth, current, in_string, escaped = [], 0, "", False, False
    for character in text:
        if in_string:
            current += character
            if escaped:
                escaped = False
            elif character == "\\":
                escaped = True
            elif character == '"':
                in_string = False
            continue
        if character == '"':
            in_string = True
        elif character in "({[":
            depth += 1
        elif character in ")}]":
            depth -= 1
        elif character == separator and depth == 0:
            parts.append(current.strip())
            current = ""
            continue
        current += character
    if current.strip():
        parts.append(current.strip())
    return parts


def balanced(text, start):
    """The text inside the parentheses that open at text[start]."""
    depth, in_string, escaped = 0, False, False
    for position in range(start, len(text)):
        character = text[position]
        if in_string:
            if escaped:
                escaped = False
            elif character == "\\":
                escaped = True
            elif character == '"':
                in_string = False
        elif character == '"':
            in_string = True
        elif character == "(":
            depth += 1
        elif character == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:position]
    raise ValueError("unbalanced parentheses")


def parse_annotation(text):
    """Maps the annotation's names to their values as Python strings or lists of strings."""
    values = {}
    for item in split_top_level(text):
        name, _, value = item.partition("=")
        value = value.strip()
        strings = [s.encode().decode("unicode_escape") for s in re.findall(r'"((?:\\.|[^"\\])*)"', value)]
        values[name.strip()] = strings if value.startswith("{") else (strings[0] if strings else value)
    return values


def parse_package(text):
    """Yields (function name, class name or None, components, external call, purity, output
    dimensions) for each function; purity is "pure", "impure" or None; output dimensions maps each
    array output to the names of its dimensions."""
    text = blank_documentation(strip_comments(text))
    external_objects = set(re.findall(r"\bclass\s+(\w+)\b[^;]*?\bextends\s+ExternalObject\s*;", text))
    functions = []
    for match in re.finditer(r"(?:\b(pure|impure)\s+)?\bfunction\s+(\w+)\b(.*?)\bend\s+\2\s*;", text, re.S):
        purity, name, body = match.groups()
        enclosing = None
        before = text[:match.start()]
        for candidate in sorted(external_objects):
            # Whole names only: class INIFiles does not open class INIFile.
            openings = [m.start() for m in re.finditer(rf"\bclass\s+{candidate}\b", before)]
            closings = [m.start() for m in re.finditer(rf"\bend\s+{candidate}\s*;", before)]
            if openings and openings[-1] > max(closings, default=-1):
                enclosing = candidate
        components, output_dimensions = {}, {}
        for component in re.finditer(r"\b(input|output)\s+([\w.]+)\s+(\w+)\s*(\[[^\]]*\])?", body):
            direction, type_name, component_name, dimensions = component.groups()
            components[component_name] = (direction, type_name, dimensions is not None)
            if direction == "output" and dimensions is not None:
                output_dimensions[component_name] = [d.strip() for d in dimensions[1:-1].split(",")]
        external = re.search(r'\bexternal\s+"C"\s+(?:(\w+)\s*=\s*)?(\w+)\s*\(', body)
        call = None
        if external:
            arguments = split_top_level(balanced(body, external.end() - 1))
            rest = body[external.end() - 1:]
            rest = rest[len(balanced(rest, 0)) + 2:]
            annotation = re.match(r"\s*annotation\s*\(", rest)
            annotations = parse_annotation(balanced(rest, annotation.end() - 1)) if annotation else {}
            call = (external.group(1), external.group(2), arguments, annotations)
        functions.append((name, enclosing, components, call, purity, output_dimensions))
    return external_objects, functions


def enumeration_types(text):
    """The names of the package's enumeration types, which the external interface passes as int."""
    return set(re.findall(r"\btype\s+(\w+)\s*=\s*enumeration\s*\(", strip_comments(text)))


def undocumented_classes(text):
    """The names of the classes without a Documentation annotation of their own."""
    text = blank_documentation(strip_comments(text))
    missing = []
    for match in re.finditer(r"\b(package|class|model|record|block|connector|function|type)\s+(\w+)\b\s*(=?)", text):
        kind, name, short = match.groups()
        if short:  # a short class definition: its annotation ends at the next ';' outside ( ) and strings
            depth, in_string, escaped, end = 0, False, False, len(text)
            for position in range(match.end(), len(text)):
                character = text[position]
                if in_string:
                    escaped = not escaped and character == "\\"
                    if character == '"' and not escaped:
                        in_string = False
                elif character == '"':
                    in_string = True
                elif character == "(":
                    depth += 1
                elif character == ")":
                    depth -= 1
                elif character == ";" and depth == 0:
                    end = position
                    break
            own = text[match.end():end]
        else:  # a long one: its own annotation follows the last nested class's end
            closing = re.compile(rf"\bend\s+{name}\s*;").search(text, match.end())
            if closing is None:
                continue
            body = text[match.end():closing.start()]
            nested_ends = list(re.finditer(r"\bend\s+\w+\s*;", body))
            own = body[nested_ends[-1].end():] if nested_ends else body
        if not re.search(r"\bDocumentation\s*\(", own):
            missing.append(name)
    return missing


def c_type(component, external_objects, enumerations=frozenset(), as_result=False):
    """The C types a component may have in a call (or as the call's result), or an empty set."""
    direction, type_name, is_array = component
    if type_name in external_objects:
        return {"void*"} if direction == "input" or as_result else set()
    scalar = "int" if type_name in enumerations else SCALAR_TYPES.get(type_name)
    if scalar is None:
        return set()
    if as_result:
        return {scalar} if direction == "output" and not is_array else set()
    if is_array:
        return {scalar + "*", "const " + scalar + "*"} if direction == "input" else {scalar + "*"}
    if direction == "input":
        return {scalar}
    return {scalar + "*"} if type_name != "String" else set()


def check(package_text, prototypes):
    """Returns the list of problems found in the package."""
    problems = []
    external_objects, functions = parse_package(package_text)
    enumerations = enumeration_types(package_text) | LIBRARY_ENUMERATIONS
    if not external_objects:
        problems.append("the package declares no ExternalObject class")
    called = set()
    for name, enclosing, components, call, purity, output_dimensions in functions:
        where = (enclosing + "." if enclosing else "") + name
        if purity is None:
            problems.append(f"{where}: says neither pure nor impure")
        if call is None:
            if enclosing is not None:
                problems.append(f"{where}: no external \"C\" call")
            continue
        result, c_name, arguments, annotations = call
        called.add(c_name)
        if c_name not in prototypes:
            problems.append(f"{where}: {c_name} is not declared in the public headers")
            continue
        header, c_result, c_parameters, c_names = prototypes[c_name]

        if enclosing is not None and name in ("constructor", "destructor"):
            expected = "ZR_create" if name == "constructor" else "ZR_destroy"
            if not c_name.startswith(expected):
                problems.append(f"{where}: calls {c_name}, not a {expected} function")
            if name == "constructor" and components.get(result, (None, None))[1] != enclosing:
                problems.append(f"{where}: does not return a {enclosing}")

        if result is None:
            if c_result != "void":
                problems.append(f"{where}: drops the {c_result} result of {c_name}")
        elif result not in components or c_result not in c_type(components[result], external_objects,
                                                                 enumerations, True):
            problems.append(f"{where}: result {result} does not match {c_result} of {c_name}")

        if len(arguments) != len(c_parameters):
            problems.append(f"{where}: passes {len(arguments)} arguments, {c_name} takes {len(c_parameters)}")
        sizes_seen = 0
        for position, (argument, c_parameter) in enumerate(zip(arguments, c_parameters), 1):
            size = re.fullmatch(r"size\s*\(\s*(\w+)\s*,\s*\d+\s*\)", argument)
            sizes_seen += c_parameter == "size_t"
            if size:
                allowed = {"size_t"} if size.group(1) in components and components[size.group(1)][2] else set()
            elif c_parameter == "size_t":
                # The k-th size_t of the call is the k-th dimension of the array output.
                dimensions = [d[sizes_seen - 1] for d in output_dimensions.values() if len(d) >= sizes_seen]
                is_input_integer = components.get(argument, (None, None, True))[:3] == ("input", "Integer", False)
                allowed = {"size_t"} if is_input_integer and dimensions == [argument] else set()
            elif argument in components:
                allowed = c_type(components[argument], external_objects, enumerations)
            else:
                allowed = set()
            if c_parameter not in allowed:
                problems.append(f"{where}: argument {position} ({argument}) does not match {c_parameter} of {c_name}")
            # Arguments of one type can only be told apart by name: one that is named like a
            # parameter of the prototype must stand in that parameter's place.
            if argument in c_names and c_names.index(argument) != position - 1:
                problems.append(f"{where}: argument {position} ({argument}) is parameter {c_names.index(argument) + 1} of {c_name}")

        library = header[:-2]
        if set(annotations.get("Library", [])) != {library, HOST_LIBRARY}:
            problems.append(f"{where}: Library annotation should be {{\"{library}\", \"{HOST_LIBRARY}\"}}")
        if annotations.get("Include") != f'#include "{header}"':
            problems.append(f"{where}: Include annotation should include {header}")
        if annotations.get("IncludeDirectory") != INCLUDE_DIRECTORY:
            problems.append(f"{where}: IncludeDirectory should be {INCLUDE_DIRECTORY}")
        if annotations.get("LibraryDirectory") != LIBRARY_DIRECTORY:
            problems.append(f"{where}: LibraryDirectory should be {LIBRARY_DIRECTORY}")
    for c_name in sorted(set(prototypes) - called - C_CALLERS_ONLY):
        problems.append(f"{c_name} is not called by the package")
    for name in undocumented_classes(package_text):
        problems.append(f"{name}: no Documentation")
    return problems


# Typical mistakes, each of which the check must find: (what, text to replace, replacement).
MUTATIONS = [
    ("swapped arguments", "ZR_getDoubleFromINI(ini, key, section,", "ZR_getDoubleFromINI(ini, section, key,"),
    ("a Real where C takes an int", "input Severity severity", "input Real severity"),
    ("an Integer where C takes a size_t", "start,\n    values, rows, columns)", "start,\n    values, headerLines, columns)"),
    ("a dimension passed for the other", "ZR_getDoubleArray2DFromCSV(csv, start, values, rows, columns)",
     "ZR_getDoubleArray2DFromCSV(csv, start, values, columns, rows)"),
    ("a missing argument", "ZR_getStringFromINI(ini, key, section, exist)", "ZR_getStringFromINI(ini, key, exist)"),
    ("an output passed where C takes a value", "output Boolean exist", "input Boolean exist"),
    ("a misspelt function", "ZR_destroyCSV(csv)", "ZR_destroyCsv(csv)"),
    ("a missing host library", '{"ZR_CSVFile", "ModelicaExternalC"}', '{"ZR_CSVFile"}'),
    ("a wrong include directory", "modelica://ZRFile/Resources/Include", "modelica://ZRFile/Resources"),
    ("a function without pure or impure", "pure function getTableSize", "function getTableSize"),
    ("a class without Documentation", 'annotation (Documentation(info="<html>\n<p>Reads <code>rows</code> by',
     'annotation (Dialog(info="<html>\n<p>Reads <code>rows</code> by'),
    ("swapped inputs of a table lookup", "ZR_getTable2DValue(table, u1, u2)", "ZR_getTable2DValue(table, u2, u1)"),
    ("a Real where C takes a library enumeration's int",
     "input Modelica.Blocks.Types.TimeEvents timeEvents", "input Real timeEvents"),
    ("an external object's function without an external call",
     "external \"C\" ZR_destroyINI(ini)", "algorithm"),
]


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    package_dir, include_dir = sys.argv[1:]
    package_text = "\n".join(p.read_text() for p in sorted(pathlib.Path(package_dir).rglob("*.mo")))
    prototypes = parse_prototypes(include_dir)
    if not prototypes:
        print(f"no ZR_ prototypes found in {include_dir}", file=sys.stderr)
        return 1
    problems = check(package_text, prototypes)
    for problem in problems:
        print(problem)
    for what, old, new in MUTATIONS:
        if package_text.count(old) == 0:
            problems.append(f"self-test: the package no longer holds {old!r} to break for {what}")
        elif not check(package_text.replace(old, new), prototypes):
            problems.append(f"self-test: {what} went unnoticed")
            print(problems[-1])
    if problems:
        return 1
    print(f"{len(prototypes)} external functions match their prototypes; {len(MUTATIONS)} breaks found")
    return 0


if __name__ == "__main__":
    sys.exit(main())
