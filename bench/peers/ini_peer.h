// SPDX-License-Identifier: BSD-3-Clause
/* What the C INI readers of bench/compare share: the clock, peak memory, the names and the
 * random picks of zr_measure (the same xorshift, so that every reader asks the same questions),
 * the batches the random queries are asked in, and the line of figures they print. Each reader
 * supplies load, query and free. */
#ifndef ZR_INI_PEER_H
#define ZR_INI_PEER_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static double peer_now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static double peer_peak_mib(void)
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_maxrss / 1024.0;
}

static uint64_t peer_state = 0x9E3779B97F4A7C15u;
static uint64_t peer_next(void)
{
    peer_state ^= peer_state << 13;
    peer_state ^= peer_state >> 7;
    peer_state ^= peer_state << 17;
    return peer_state;
}

static char **peer_names(const char *prefix, int count)
{
    char **names = malloc(sizeof *names * (size_t)count);
    for (int i = 0; i < count; ++i) {
        names[i] = malloc(32);
        snprintf(names[i], 32, "%s%d", prefix, i);
    }
    return names;
}

/* The random queries are timed in batches of PEER_BATCH. Before a batch is timed, the section and
 * key names of its queries are written out in query order into one small buffer, so that every
 * reader, on either file, reads its questions as a stream that the caches hold, as zr_measure
 * does. Names held once each and picked at random put a miss of the caller's own memory on every
 * query of the one-section file (300,000 key names, some 10 MB) and on almost none of the other
 * (30,000 section names stay in a core's second-level cache), which the lookups were blamed for. */
enum { PEER_BATCH = 1024, PEER_NAME_ROOM = 24 };
static char peer_batch_names[PEER_BATCH][2][PEER_NAME_ROOM];

static void peer_write_batch(const uint32_t *picks, long count, int keys)
{
    for (long q = 0; q < count; ++q) {
        snprintf(peer_batch_names[q][0], PEER_NAME_ROOM, "section%u", picks[q] / (uint32_t)keys);
        snprintf(peer_batch_names[q][1], PEER_NAME_ROOM, "key%u", picks[q] % (uint32_t)keys);
    }
}

void *peer_load(const char *path);
double peer_query(void *document, const char *section, const char *key);

/* FILE SECTIONS KEYS QUERIES SECONDS: random queries stop after QUERIES or, for readers whose
 * lookup grows with the document, at the end of the batch that passes SECONDS of timed queries
 * (the mean is over those asked). */
static int peer_main(int argc, char **argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: %s FILE SECTIONS KEYS QUERIES SECONDS\n", argv[0]);
        return 2;
    }
    const int sections = atoi(argv[2]), keys = atoi(argv[3]);
    const long queries = atol(argv[4]);
    const double budget = atof(argv[5]);
    char **sectionNames = peer_names("section", sections), **keyNames = peer_names("key", keys);
    uint32_t *order = malloc(sizeof *order * (size_t)queries);
    for (long q = 0; q < queries; ++q)
        order[q] = (uint32_t)(peer_next() % ((uint64_t)sections * (uint64_t)keys));

    const double base = peer_peak_mib();
    const double t0 = peer_now();
    void *document = peer_load(argv[1]);
    const double t1 = peer_now();
    if (document == NULL) {
        fprintf(stderr, "%s: cannot load %s\n", argv[0], argv[1]);
        return 1;
    }
    const double first = peer_query(document, sectionNames[sections / 2], keyNames[keys / 2]);
    const double t2 = peer_now();
    double sum = 0, random = 0;
    long asked = 0;
    while (asked < queries && random <= budget) {
        const long count = queries - asked < PEER_BATCH ? queries - asked : PEER_BATCH;
        peer_write_batch(order + asked, count, keys);
        const double start = peer_now();
        for (long q = 0; q < count; ++q)
            sum += peer_query(document, peer_batch_names[q][0], peer_batch_names[q][1]);
        random += peer_now() - start;
        asked += count;
    }
    const double t3 = peer_now();
    double repeated = 0;
    long again = 0;
    while (again < asked) {
        repeated += peer_query(document, sectionNames[7 % sections], keyNames[3 % keys]);
        ++again;
    }
    const double t4 = peer_now();
    const double peak = peer_peak_mib();
    double check = 0;
    for (long q = 0; q < queries && q < 1000; ++q) {
        check += peer_query(document, sectionNames[order[q] / (uint32_t)keys],
                            keyNames[order[q] % (uint32_t)keys]);
    }
    printf("load=%.6f first_query=%.9f random_query_ns=%.1f repeated_query_ns=%.1f peak_mib=%.1f "
           "base_mib=%.1f first=%.17g check=%.17g sums=%.17g queries=%ld\n",
           t1 - t0, t2 - t1, random * 1e9 / (double)asked, (t4 - t3) * 1e9 / (double)asked, peak,
           base, first, check, sum + repeated, asked);
    return 0;
}

#endif
