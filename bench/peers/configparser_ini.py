# SPDX-License-Identifier: BSD-3-Clause
"""configparser on an INI file of bench/compare, with the questions and figures of ini_peer.h:
    python3 configparser_ini.py FILE SECTIONS KEYS QUERIES SECONDS"""
import configparser
import resource
import sys
import time

path, sections, keys, queries, budget = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
section_names = [f"section{s}" for s in range(sections)]
key_names = [f"key{k}" for k in range(keys)]
state, mask, order = 0x9E3779B97F4A7C15, (1 << 64) - 1, []
for _ in range(queries):
    state ^= (state << 13) & mask
    state ^= state >> 7
    state ^= (state << 17) & mask
    order.append(state % (sections * keys))

base = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
start = time.perf_counter()
parser = configparser.ConfigParser(interpolation=None)
parser.read(path)
loaded = time.perf_counter()
first = parser.getfloat(section_names[sections // 2], key_names[keys // 2])
first_done = time.perf_counter()
# Timed in batches whose names are written out first, in query order, as ini_peer.h does.
total, asked, random_seconds = 0.0, 0, 0.0
while asked < queries and random_seconds <= budget:
    batch = [(f"section{pick // keys}", f"key{pick % keys}") for pick in order[asked:asked + 1024]]
    batch_start = time.perf_counter()
    for section, key in batch:
        total += parser.getfloat(section, key)
    random_seconds += time.perf_counter() - batch_start
    asked += len(batch)
random_done = time.perf_counter()
repeated = 0.0
for _ in range(asked):
    repeated += parser.getfloat(section_names[7 % sections], key_names[3 % keys])
repeated_done = time.perf_counter()
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
check = 0.0
for pick in order[:1000]:
    check += parser.getfloat(section_names[pick // keys], key_names[pick % keys])
print(f"load={loaded - start:.6f} first_query={first_done - loaded:.9f} "
      f"random_query_ns={random_seconds * 1e9 / asked:.1f} "
      f"repeated_query_ns={(repeated_done - random_done) * 1e9 / asked:.1f} peak_mib={peak:.1f} base_mib={base:.1f} "
      f"first={first!r} check={check!r} sums={total + repeated!r} queries={asked}")
