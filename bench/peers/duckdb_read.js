// SPDX-License-Identifier: BSD-3-Clause
// DuckDB (@duckdb/node-api) on a CSV file of bench/compare: node duckdb_read.js FILE THREADS STEP
// The read is DuckDB's own: the file into a table of doubles in its memory, on THREADS threads.
// Prints the read's seconds, rows, columns and the peak memory before it, then rows 0, STEP, 2 STEP... one a line.
const { DuckDBInstance } = require("@duckdb/node-api");

async function main() {
    const [path, threads, stepArgument] = process.argv.slice(2);
    const step = Number(stepArgument);
    const instance = await DuckDBInstance.create(":memory:", { threads });
    const connection = await instance.connect();
    const file = path.replace(/'/g, "''");
    const base = process.resourceUsage().maxRSS / 1024;
const start = process.hrtime.bigint();
    await connection.run(`CREATE TABLE t AS SELECT * FROM read_csv('${file}', header = false, ` +
                         `auto_type_candidates = ['DOUBLE'])`);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    const size = await connection.runAndReadAll("SELECT count(*) FROM t");
    const rows = Number(size.getRows()[0][0]);
    // rowid follows the file's order: the table keeps the insertion order.
    const sample = await connection.runAndReadAll(`SELECT * FROM t WHERE rowid % ${step} = 0 ORDER BY rowid`);
    const lines = [`seconds=${seconds.toFixed(6)} rows=${rows} columns=${sample.columnCount} base_mib=${base.toFixed(1)}`];
    for (const row of sample.getRows()) lines.push(row.map(String).join(","));
    process.stdout.write(lines.join("\n") + "\n");
}

main();
