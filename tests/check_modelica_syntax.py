#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Parses every .mo file of the Modelica package with a real Modelica parser, modparc.

    check_modelica_syntax.py PACKAGE_DIR [MODPARC_DIR]

modparc is taken from PYTHONPATH, else from MODPARC_DIR (by default ../shared/tools/modparc beside
the source tree). Without it the check says that it skipped, with status 77. modparc is a test tool
of third parties (GPL-3.0) that is never shipped. Before the package, a text with a syntax error
must be refused, so that a parser that accepts anything cannot pass unnoticed.
"""
import os
import pathlib
import sys
import tempfile

SKIPPED = 77
BROKEN = 'within;\npackage Broken "A function without its end"\n  function f\n    input Real x;\nend Broken;\n'


def import_modparc(fallback_dir):
    try:
        import modparc  # noqa: F401  (from PYTHONPATH)
    except ImportError:
        if not (pathlib.Path(fallback_dir) / "modparc" / "__init__.py").is_file():
            return None
        sys.path.insert(0, str(fallback_dir))
    try:
        import modparc
    except ImportError as error:
        sys.exit(f"modparc cannot be imported by {sys.executable}: {error} "
                 "(Debian: python3-funcparserlib, which scripts/install-dependencies.sh installs)")
    return modparc


def parses(modparc, path):
    """None when path parses, else the parser's complaint."""
    try:
        modparc.parse_file(str(path))
    except Exception as error:  # modparc raises its parser's own error types
        return f"{type(error).__name__}: {error}".strip()
    return None


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    package_dir = pathlib.Path(sys.argv[1])
    source_dir = pathlib.Path(__file__).resolve().parent.parent
    fallback = sys.argv[2] if len(sys.argv) == 3 else source_dir.parent / "shared" / "tools" / "modparc"
    modparc = import_modparc(fallback)
    if modparc is None:
        print(f"SKIPPED: modparc is neither on PYTHONPATH nor in {fallback}; the package was not parsed;"
              " to run it, put modparc's folder on PYTHONPATH or in ../shared/tools/modparc")
        return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        broken = pathlib.Path(folder) / "Broken.mo"
        broken.write_text(BROKEN)
        if parses(modparc, broken) is None:
            print("self-test: modparc accepted a package with a syntax error")
            return 1
    files = sorted(package_dir.rglob("*.mo"))
    if not files:
        print(f"no .mo files in {package_dir}")
        return 1
    failures = 0
    for path in files:
        complaint = parses(modparc, path)
        if complaint is not None:
            print(f"{path}: {complaint}")
            failures += 1
    if failures:
        return 1
    print(f"{len(files)} Modelica files parse (modparc from {os.path.dirname(modparc.__file__)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
