# SPDX-License-Identifier: BSD-3-Clause
# data.table::fread on a CSV file of bench/compare: Rscript fread.R FILE THREADS STEP
# Prints the read's seconds, rows, columns and the peak memory before it (VmHWM), then rows 0, STEP, 2 STEP... one a line.
arguments <- commandArgs(trailingOnly = TRUE)
suppressPackageStartupMessages(library(data.table))
threads <- as.integer(arguments[2])
step <- as.integer(arguments[3])
setDTthreads(threads)
status <- readLines("/proc/self/status")
base <- as.numeric(gsub("[^0-9]", "", grep("^VmHWM", status, value = TRUE))) / 1024
start <- Sys.time()
table <- fread(arguments[1], header = FALSE, nThread = threads, showProgress = FALSE)
seconds <- as.numeric(difftime(Sys.time(), start, units = "secs"))
cat(sprintf("seconds=%.6f rows=%d columns=%d base_mib=%.1f threads=%d\n", seconds, nrow(table), ncol(table), base,
            getDTthreads()))
sample <- table[seq(1L, nrow(table), by = step)]
writeLines(do.call(paste, c(lapply(sample, function(column) sprintf("%.17g", column)), sep = ",")))
