#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""What zrfile prints of names and values that hold arbitrary bytes: check_output_bytes.py ZRFILE

Generated INI files whose section names, keys and values mix control bytes, well-formed UTF-8 and
every kind of ill-formed UTF-8 are listed twice:
  - with --json, the output must be strict JSON in strict UTF-8 (no NaN, no repeated member, no
    lone surrogate), and every name and value must be the file's bytes decoded as Python decodes
    them with errors="replace" (one U+FFFD for each maximal ill-formed subsequence);
  - as text, the output must hold no control character but its line ends, and every name and
    value must read back to the file's bytes exactly when its escapes are undone.
A CSV file whose own name holds such bytes is read with --json too.
"""
import json
import os
import random
import re
import subprocess
import sys
import tempfile

FILES = 120
SEED = 20240611

# Bytes the INI dialect reads literally inside a name or value: no white space (trimmed at the
# ends), no separator, comment or bracket, no NUL (an error), no line end.
SYNTAX = set(b" \t\n\v\f\r=:;[]#!$\0")
LITERAL = [b for b in range(256) if b not in SYNTAX]

# Pieces that reach every branch of a UTF-8 check: well-formed sequences of each length and at
# each range limit, control characters (C0, DEL, C1 in UTF-8), and ill-formed ones: truncated,
# overlong, surrogates, above U+10FFFF, stray continuation bytes, bytes that never occur.
PIECES = [
    b"a", b"Z", b"0", b'"', b"\\", b"/", b"\\x41", b"\x1b", b"\x07", b"\x01", b"\x1f", b"\x7f",
    b"\xc2\x80", b"\xc2\x9b", b"\xc2\x9f", b"\xc2\xa0", b"\xc3\xa9", b"\xdf\xbf",
    b"\xe0\xa0\x80", b"\xe2\x82\xac", b"\xed\x9f\xbf", b"\xee\x80\x80", b"\xef\xbb\xbf",
    b"\xef\xbf\xbd", b"\xf0\x90\x80\x80", b"\xf0\x9f\x98\x80", b"\xf4\x8f\xbf\xbf",
    b"\xc2", b"\xe2\x82", b"\xf0\x9f\x98", b"\xf4\x8f\xbf", b"\x80", b"\xbf", b"\x9b",
    b"\xc0\x80", b"\xc1\xbf", b"\xe0\x80\x80", b"\xe0\x9f\xbf", b"\xed\xa0\x80", b"\xed\xbf\xbf",
    b"\xf0\x80\x80\x80", b"\xf0\x8f\xbf\xbf", b"\xf4\x90\x80\x80", b"\xf5\x80\x80\x80", b"\xf8",
    b"\xfe", b"\xff",
]


def random_text(rng, longest):
    parts = []
    while sum(map(len, parts)) < rng.randint(1, longest):
        parts.append(rng.choice(PIECES) if rng.random() < 0.7 else bytes([rng.choice(LITERAL)]))
    return b"".join(parts)


def generated_file(rng):
    """The file's bytes and its sections as (name, [(line, key, value)]), in file order."""
    lines = [b"; generated"]
    sections = []
    for index in range(rng.randint(1, 4)):
        name = b"" if index == 0 else random_text(rng, 12) + b"_s%d" % index
        if index > 0:
            lines.append(b"[" + name + b"]")
        pairs = []
        for number in range(rng.randint(1, 5)):
            key = random_text(rng, 12) + b"_k%d" % number
            value = random_text(rng, 30)
            lines.append(key + b" = " + value)
            pairs.append((len(lines), key, value))
        sections.append((name, pairs))
    return b"\n".join(lines) + b"\n", sections


def strict_json(raw):
    def no_constant(name):
        raise ValueError("not JSON: " + name)

    def no_repeated_member(pairs):
        names = [name for name, _ in pairs]
        if len(names) != len(set(names)):
            raise ValueError("a member is repeated: %r" % names)
        return dict(pairs)

    document = json.loads(raw.decode("utf-8", errors="strict"), parse_constant=no_constant,
                          object_pairs_hook=no_repeated_member)

    def check_strings(node):
        if isinstance(node, str):
            node.encode("utf-8", errors="strict")  # a lone surrogate escape fails here
        elif isinstance(node, list):
            for item in node:
                check_strings(item)
        elif isinstance(node, dict):
            for name, item in node.items():
                check_strings(name)
                check_strings(item)

    check_strings(document)
    return document


def decoded(data):
    return data.decode("utf-8", errors="replace")


ESCAPE = re.compile(rb'\\(x[0-9A-F]{2}|t|r|\\|")')


def unescaped(shown):
    def byte(match):
        code = match.group(1)
        return {b"t": b"\t", b"r": b"\r", b"\\": b"\\", b'"': b'"'}.get(code) or bytes(
            [int(code[1:], 16)])

    return ESCAPE.sub(byte, shown)


def run(zrfile, *arguments, cwd):
    result = subprocess.run([zrfile, *arguments], cwd=cwd, capture_output=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError("zrfile %r exits with %d: %r" % (arguments, result.returncode,
                                                              result.stderr))
    return result.stdout


def check_json_listing(zrfile, folder, path, sections):
    document = strict_json(run(zrfile, "ini", path, "--json", cwd=folder))
    expected = [{"name": decoded(name),
                 "pairs": [(line, decoded(key), decoded(value)) for line, key, value in pairs]}
                for name, pairs in sections]
    actual = [{"name": section["name"],
               "pairs": [(pair["line"], pair["key"], pair["value"]) for pair in section["pairs"]]}
              for section in document["sections"]]
    if actual != expected:
        raise AssertionError("JSON listing of %s:\n  expected %r\n  actual   %r" %
                             (path, expected, actual))


# A listing line: the section "[NAME]", or the line number, the key and the quoted value.
SECTION_LINE = re.compile(rb"^\[(.*)\]$")
PAIR_LINE = re.compile(rb'^ *(\d+)  (.*?) = "(.*)"$')


def check_text_listing(zrfile, folder, path, sections):
    output = run(zrfile, "ini", path, cwd=folder)
    text = output.decode("utf-8", errors="strict")
    controls = [c for c in text if c != "\n" and (ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0)]
    if controls:
        raise AssertionError("the listing of %s shows control characters %r" % (path, controls))
    actual = []
    for line in output.splitlines():
        if line == b"[]  (default section)":
            actual.append((b"", []))
        elif SECTION_LINE.match(line):
            actual.append((unescaped(SECTION_LINE.match(line).group(1)), []))
        else:
            match = PAIR_LINE.match(line)
            if match is None:
                raise AssertionError("a listing line of %s reads %r" % (path, line))
            actual[-1][1].append((int(match.group(1)), unescaped(match.group(2)),
                                  unescaped(match.group(3))))
    if actual != sections:
        raise AssertionError("text listing of %s:\n  expected %r\n  actual   %r" %
                             (path, sections, actual))


def check_csv_file_name(zrfile, folder):
    name = b"\xff\x1b[31m\xc3\xa9\xe2\x82.csv"
    with open(os.path.join(os.fsencode(folder), name), "wb") as table:
        table.write(b"1,2\n")
    document = strict_json(run(zrfile, "csv", name, "--json", cwd=folder))
    if document["file"] != decoded(name) or document["values"] != [[1, 2]]:
        raise AssertionError("CSV JSON for a file name of odd bytes: %r" % document)


def main():
    zrfile = os.path.abspath(sys.argv[1])
    rng = random.Random(SEED)
    with tempfile.TemporaryDirectory() as folder:
        for index in range(FILES):
            data, sections = generated_file(rng)
            path = "generated_%d.ini" % index
            with open(os.path.join(folder, path), "wb") as file:
                file.write(data)
            check_json_listing(zrfile, folder, path, sections)
            check_text_listing(zrfile, folder, path, sections)
        check_csv_file_name(zrfile, folder)
    print("%d generated files listed as strict JSON and as text that reads back" % FILES)


if __name__ == "__main__":
    main()
