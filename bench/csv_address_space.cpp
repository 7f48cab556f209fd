// SPDX-License-Identifier: BSD-3-Clause
// The address space that creating a CSV handle reserves, beside the file's size:
//   csv_address_space FILE    prints file_mb, reserved_mb (the growth of the process's peak
//                             address space, VmPeak, over its size before the create) and their
//                             ratio; ZR_CSV_THREADS sets the thread count
// Linux only (it reads /proc/self/status).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"

namespace {

// The figure of field ("VmPeak:", "VmSize:") in /proc/self/status, in KiB.
long statusKiB(const char *field)
{
    FILE *status = fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long value = -1;
    while (fgets(line, sizeof line, status) != nullptr) {
        if (strncmp(line, field, strlen(field)) == 0) value = atol(line + strlen(field));
    }
    fclose(status);
    return value;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: csv_address_space FILE\n");
        return 2;
    }
    FILE *file = fopen(argv[1], "rb");
    if (file == nullptr || fseek(file, 0, SEEK_END) != 0) {
        perror(argv[1]);
        return 1;
    }
    const double fileMiB = static_cast<double>(ftell(file)) / (1 << 20);
    fclose(file);
    const long before = statusKiB("VmSize:");
    void *handle = ZR_createCSV(argv[1], ",", "\"", 0, 0);
    const double reservedMiB = static_cast<double>(statusKiB("VmPeak:") - before) / 1024;
    ZR_destroyCSV(handle);
    printf("file_mib=%.1f reserved_mib=%.1f ratio=%.3f\n", fileMiB, reservedMiB,
           reservedMiB / fileMiB);
    return 0;
}
