// Two store dumps ("key\tkind\tvalue" lines) hold the same keys with the same kinds and values,
// but for values that read the clock or draw an install id (they differ between any two runs):
// those keys must still be there with the same kind.
// usage: node compare_stores.js NATIVE WEB
"use strict";
const fs = require("fs");
function parse(text) {
  const map = new Map();
  for (const line of text.split("\n")) {
    if (!line) continue;
    const [key, kind, ...value] = line.split("\t");
    map.set(key, { kind: kind, value: value.join("\t") });
  }
  return map;
}
// Keys whose values read the wall clock (the first launch's date and time, the day of the last
// launch) or are an install's own random id; any other key that differs is a fault.
const clockKeys = /^(hajimemashite|another_day|CommonUtils_deviceId)$/;
// What differs between the two dumps' texts, one line a problem (none: they agree).
function compareStores(nativeText, webText) {
  const native = parse(nativeText);
  const web = parse(webText);
  const problems = [];
  for (const [key, entry] of native) {
    const other = web.get(key);
    if (!other) problems.push("missing in the web store: " + key);
    else if (other.kind !== entry.kind) problems.push(key + ": kind " + other.kind + ", native " + entry.kind);
    else if (other.value !== entry.value && !clockKeys.test(key)) problems.push(key + ": " + other.value + ", native " + entry.value);
  }
  for (const key of web.keys()) if (!native.has(key)) problems.push("only in the web store: " + key);
  return { problems: problems, keys: native.size };
}
if (require.main === module) {
  const { problems, keys } = compareStores(fs.readFileSync(process.argv[2], "utf8"), fs.readFileSync(process.argv[3], "utf8"));
  if (problems.length) {
    console.error(problems.join("\n"));
    process.exit(1);
  }
  console.log("stores agree: " + keys + " keys");
}
module.exports = { compareStores };
