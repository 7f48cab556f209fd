// SPDX-License-Identifier: BSD-3-Clause
// polars (nodejs-polars) on a CSV file of bench/compare: node polars_read.js FILE THREADS STEP
// Its thread pool takes POLARS_MAX_THREADS, which bench/compare sets to THREADS.
// Prints the read's seconds, rows, columns and the peak memory before it, then rows 0, STEP, 2 STEP... one a line.
const pl = require("nodejs-polars");

const [path, , stepArgument] = process.argv.slice(2);
const step = Number(stepArgument);
const base = process.resourceUsage().maxRSS / 1024;
const start = process.hrtime.bigint();
const frame = pl.readCSV(path, { hasHeader: false });
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
const [rows, columns] = [frame.height, frame.width];
const lines = [`seconds=${seconds.toFixed(6)} rows=${rows} columns=${columns} base_mib=${base.toFixed(1)}`];
// A JavaScript number prints as the shortest text that reads back to the same double.
for (let row = 0; row < rows; row += step) lines.push(frame.row(row).map(String).join(","));
process.stdout.write(lines.join("\n") + "\n");
