// SPDX-License-Identifier: BSD-3-Clause
/* Runs a program and writes its peak resident memory and CPU time to a file:
 *     peak_memory FIGURES PROGRAM ARGUMENT...   (FIGURES gets "peak_mib=... cpu_s=... status=...")
 * bench/compare starts every reader through it. A process started straight from the comparison
 * inherits the comparison's own peak as the floor of its ru_maxrss (Linux carries the peak of
 * the address space that exec replaces); a child forked from this small program starts from
 * this program's peak, a megabyte or two, which every reader carries alike. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: peak_memory FIGURES PROGRAM ARGUMENT...\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) < 0) {
        perror("wait4");
        return 1;
    }
    FILE *figures = fopen(argv[1], "w");
    if (figures == NULL) {
        perror(argv[1]);
        return 1;
    }
    fprintf(figures, "peak_mib=%.1f cpu_s=%.3f\n", (double)usage.ru_maxrss / 1024.0,
            (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
    fclose(figures);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
