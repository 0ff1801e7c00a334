// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints an .mdb file as JSON, read with mdb-reader: the writer tests compare it with what they wrote.
// Usage: node dump-mdb.mjs FILE.mdb
// Output: {"password": string|null, "tables": [{"name", "columns": [{"name", "type"}], "rows": [[...]]}]}
// Numbers that JSON cannot hold exactly (-0, non-finite) are written as strings: "-0", "Infinity", "NaN".
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

function cell(value) {
    if (typeof value === "number" && (Object.is(value, -0) || !Number.isFinite(value))) {
        return Object.is(value, -0) ? "-0" : String(value);
    }
    return value;
}

const file = process.argv[2];
if (!file) {
    process.stderr.write("usage: node dump-mdb.mjs FILE.mdb\n");
    process.exit(2);
}
try {
    const reader = new MDBReader(readFileSync(file));
    const tables = reader.getTableNames().map((name) => {
        const table = reader.getTable(name);
        const columns = table.getColumns();
        const rows = table.getData().map((row) => columns.map((c) => cell(row[c.name])));
        return { name, columns: columns.map((c) => ({ name: c.name, type: c.type })), rows };
    });
    process.stdout.write(JSON.stringify({ password: reader.getPassword(), tables }));
} catch (error) {
    process.stderr.write(`mdb-reader: ${error.message}\n`);
    process.exit(1);
}
