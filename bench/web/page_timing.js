// The page's timings in headless Chromium (make web first): start to first frame on a 412 x 915
// phone, and the play screen's frame time at 1080 x 1920 (the frame callback: the fixed steps and
// the drawing, as measured inside the page). Prints one JSON line; docs/WEB.md keeps the figures.
//
// usage: node bench/web/page_timing.js [SITE_DIR] [OUT_DIR]
"use strict";
const path = require("path");
const t = require("../../tests/web/devtools.js");
const { toLevel1 } = require("../../tests/web/chromium_test.js");

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = values.reduce((a, b) => a + b, 0) / Math.max(1, values.length);
  return { frames: values.length, mean: +mean.toFixed(2), p50: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2),
           max: +sorted[sorted.length - 1].toFixed(2) };
}

async function main() {
  t.output.dir = path.resolve(process.argv[3] || "build/web-test");
  const server = await t.serve(process.argv[2] || "build/web");
  const base = "http://127.0.0.1:" + server.address().port + "/index.html?lang=en&ads=none";
  const browser = new t.Browser();
  const result = {};
  try {
    const starts = [];
    for (let i = 0; i < 3; ++i) {
      const { browserContextId } = await browser.send("Target.createBrowserContext", {});
      const phone = await t.openPhone(browser, base, browserContextId);
      starts.push(Math.round(phone.firstFrameMs));
      await browser.send("Target.disposeBrowserContext", { browserContextId: browserContextId });
    }
    result.firstFrameMs = starts;

    Object.assign(t.PHONE, { width: 1080, height: 1920, ratio: 1 });
    const { browserContextId } = await browser.send("Target.createBrowserContext", {});
    const page = await t.openPhone(browser, base, browserContextId);
    await toLevel1(page);
    await page.frames(60);
    await page.evaluate("Module.verbosaFrameTimes.length = 0");
    await page.frames(300);
    const frames = await page.evaluate("Module.verbosaFrameTimes.slice()");
    // The callback (steps and draw calls; Chromium rasterises the canvas after it), and the time
    // between two frames the page was given.
    result.playScreenCallbackMs = stats(frames.map((f) => f.ms));
    result.playScreenCallbackPerStepMs = stats(frames.map((f) => f.ms / f.steps));
    result.playScreenFrameIntervalMs = stats(frames.slice(1).map((f, i) => f.at - frames[i].at));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(JSON.stringify(result));
}

main().catch(function (e) {
  console.error(e.stack || e);
  process.exitCode = 1;
});
