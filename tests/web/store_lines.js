// The web store's entries (one "P\tkind\tkey\tvalue" line each, as the settings file and the
// page's IndexedDB keep them) as `verbosa-tool store dump` prints a store: "key\tkind\tvalue",
// sorted by key.
// usage: node store_lines.js SETTINGS_LINES
"use strict";
const fs = require("fs");
function storeDump(lines) {
  const rows = [];
  for (const line of lines) {
    const f = line.split("\t");
    if (f.length === 4 && f[0] === "P") rows.push([f[2], f[1], f[3]]);
  }
  rows.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  return rows.map((r) => r.join("\t")).join("\n") + (rows.length ? "\n" : "");
}
if (require.main === module) process.stdout.write(storeDump(fs.readFileSync(process.argv[2], "utf8").split("\n")));
module.exports = { storeDump };
