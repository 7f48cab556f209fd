#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Says what a CTest run skipped, from the JUnit file that ctest --output-junit wrote.

    skipped_tests.py JUNIT_FILE

Prints each skipped or disabled test with the reason its output gave (a check's "SKIPPED: ..."
line, which says how to run it, or GoogleTest's message after "Skipped"), then one line of counts.
Exits 0; a missing file is said and is no error (ctest may have stopped before it wrote one).
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

def reason_of(output):
    """The reason a skipped test's output gives, or a plain word when it gives none."""
    for line in output.splitlines():
        if line.startswith("SKIPPED: "):
            return line[len("SKIPPED: "):].strip()
    # GoogleTest: "file:line: Skipped" and the message on the lines after it.
    match = re.search(r": Skipped\n(.+)", output)
    if match:
        return match.group(1).strip()
    return "its output gives no reason"


def skipped_cases(root):
    """(name, kind, reason) of each test that did not run."""
    cases = []
    for case in root.iter("testcase"):
        status = case.get("status")
        output = case.findtext("system-out") or ""
        if status == "disabled":
            cases.append((case.get("name"), "disabled", "disabled in the build"))
        elif case.find("skipped") is not None:
            cases.append((case.get("name"), "skipped", reason_of(output)))
    return cases


def main(arguments):
    if len(arguments) != 1:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    junit = pathlib.Path(arguments[0])
    if not junit.is_file():
        print(f"skipped tests: no {junit} to read (did ctest stop early?)")
        return 0
    root = ElementTree.parse(junit).getroot()
    cases = skipped_cases(root)
    total = sum(1 for _ in root.iter("testcase"))
    for name, kind, reason in cases:
        print(f"{kind}: {name}: {reason}")
    if cases:
        print(f"skipped tests: {len(cases)} of {total} did not run, each named above with why")
    else:
        print(f"skipped tests: none of {total}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
