#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Checks that every place that states the release's version states CMake's project version.

    check_versions.py VERSION PACKAGE_DIR HEADER...

VERSION is CMake's PROJECT_VERSION (the .deb and the release archive take it from there); each
header's ZRFILE_VERSION_MAJOR, _MINOR, _PATCH and _STRING, the Modelica package's version
annotation, the ZRFile-<version> folder names its UsersGuide shows, and the first entry of the
Debian changelog and the manual page of packaging/ must all be that version.
"""
import pathlib
import re
import sys


def header_version(text):
    """The version the header's macros give, or a problem."""
    parts = [re.search(rf"#define ZRFILE_VERSION_{part} (\d+)\b", text) for part in ("MAJOR", "MINOR", "PATCH")]
    string = re.search(r'#define ZRFILE_VERSION_STRING "([^"]*)"', text)
    if None in parts or string is None:
        return None, "has no ZRFILE_VERSION_MAJOR, _MINOR, _PATCH and _STRING"
    numbers = ".".join(match.group(1) for match in parts)
    if numbers != string.group(1):
        return None, f"gives {numbers} in its numbers but \"{string.group(1)}\" as its string"
    return numbers, None


def main(arguments):
    if len(arguments) < 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    version, package = arguments[0], pathlib.Path(arguments[1])
    problems = []
    for header in map(pathlib.Path, arguments[2:]):
        found, problem = header_version(header.read_text())
        if problem:
            problems.append(f"{header.name} {problem}")
        elif found != version:
            problems.append(f"{header.name} says {found}")
    annotation = re.search(r'\bversion\s*=\s*"([^"]*)"', (package / "package.mo").read_text())
    if annotation is None or annotation.group(1) != version:
        problems.append(f"package.mo says {annotation.group(1) if annotation else 'no version'}")
    for mo in sorted(package.glob("*.mo")):
        for named in sorted(set(re.findall(r"ZRFile-(\d+\.\d+\.\d+)", mo.read_text()))):
            if named != version:
                problems.append(f"{mo.name} names ZRFile-{named}")
    packaging = pathlib.Path(__file__).resolve().parent.parent / "packaging"
    entry = re.match(r"zrfile \(([^)]*)\)", (packaging / "changelog").read_text())
    if entry is None or entry.group(1) != version:
        problems.append(f"packaging/changelog's first entry is {entry.group(1) if entry else 'missing'}")
    page = re.search(r'"zrfile ([^"]*)"', (packaging / "zrfile.1").read_text())
    if page is None or page.group(1) != version:
        problems.append(f"packaging/zrfile.1 says {page.group(1) if page else 'no version'}")
    for problem in problems:
        print(f"versions: {problem}, not {version} as CMakeLists.txt", file=sys.stderr)
    if not problems:
        print(f"versions: {version} everywhere")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
