# SPDX-License-Identifier: BSD-3-Clause
"""pandas.read_csv or numpy.loadtxt on a CSV file of bench/compare (both read on one thread):
    python3 python_read.py pandas|pandas-round-trip|numpy FILE STEP
Prints the read's seconds, rows, columns and the peak memory before it, then rows 0, STEP, 2 STEP... one a line."""
import resource
import sys
import time

reader, path, step = sys.argv[1], sys.argv[2], int(sys.argv[3])
if reader == "numpy":
    import numpy
    base = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    start = time.perf_counter()
    table = numpy.loadtxt(path, delimiter=",", ndmin=2)
    seconds = time.perf_counter() - start
else:
    import pandas
    options = {"float_precision": "round_trip"} if reader == "pandas-round-trip" else {}
    base = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    start = time.perf_counter()
    frame = pandas.read_csv(path, header=None, **options)
    seconds = time.perf_counter() - start
    table = frame.to_numpy()
lines = [f"seconds={seconds:.6f} rows={table.shape[0]} columns={table.shape[1]} base_mib={base:.1f}"]
# repr of a float is the shortest text that reads back to the same double.
lines += (",".join(repr(float(value)) for value in row) for row in table[::step])
print("\n".join(lines))
