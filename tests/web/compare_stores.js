// Two store dumps ("key\tkind\tvalue" lines) hold the same keys with the same kinds and values,
// but for values that read the clock or draw an install id (they differ between any two runs):
// those keys must still be there with the same kind.
// usage: node compare_stores.js NATIVE WEB
"use strict";
const fs = require("fs");
function read(file) {
  const map = new Map();
  for (const line of fs.readFileSync(file, "utf8").split("\n")) {
    if (!line) continue;
    const [key, kind, ...value] = line.split("\t");
    map.set(key, { kind: kind, value: value.join("\t") });
  }
  return map;
}
// Keys whose values read the wall clock (the first launch's date and time, the day of the last
// launch) or are an install's own random id; any other key that differs is a fault.
const clockKeys = /^(hajimemashite|another_day|CommonUtils_deviceId)$/;
const native = read(process.argv[2]);
const web = read(process.argv[3]);
const problems = [];
for (const [key, entry] of native) {
  const other = web.get(key);
  if (!other) problems.push("missing in the web store: " + key);
  else if (other.kind !== entry.kind) problems.push(key + ": kind " + other.kind + ", native " + entry.kind);
  else if (other.value !== entry.value && !clockKeys.test(key)) problems.push(key + ": " + other.value + ", native " + entry.value);
}
for (const key of web.keys()) if (!native.has(key)) problems.push("only in the web store: " + key);
if (problems.length) {
  console.error(problems.join("\n"));
  process.exit(1);
}
console.log("stores agree: " + native.size + " keys");
