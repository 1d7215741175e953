// The web store's file (one "P\tkind\tkey\tvalue" line an entry) as `verbosa-tool store dump`
// prints a store: "key\tkind\tvalue", sorted by key.
// usage: node store_lines.js SETTINGS_LINES
"use strict";
const fs = require("fs");
const rows = [];
for (const line of fs.readFileSync(process.argv[2], "utf8").split("\n")) {
  const f = line.split("\t");
  if (f.length === 4 && f[0] === "P") rows.push([f[2], f[1], f[3]]);
}
rows.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
process.stdout.write(rows.map((r) => r.join("\t")).join("\n") + (rows.length ? "\n" : ""));
