// The web build in headless Chromium, driven over the DevTools protocol on a pipe (no port is
// opened; the page is served on 127.0.0.1 by this script): a 412 x 915 phone with touch plays
// level 1 by dragging across the letters, the found words' cells show in a screenshot, a reload
// keeps the progress, and the Arabic level 1 is drawn as the browser itself would set the words.
//
// usage: node chromium_test.js SITE_DIR OUT_DIR
"use strict";

const fs = require("fs");
const path = require("path");
const { serve, Browser, openPhone, output, fail, patch, distance } = require("./devtools.js");

// From the loading screen to level 1's board: past the day's gift, then Play.
async function toLevel1(page) {
  await page.waitFor("Module.verbosaScript('expect-screen Home').indexOf('ok') === 0", 60, "the home screen");
  await page.waitFor("Module.verbosaScript('expect-active DailyRewardPanel true').indexOf('ok') === 0", 20, "the day's gift");
  await page.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
  await page.waitFor("Module.verbosaScript('expect-active DailyRewardPanel false').indexOf('ok') === 0", 20, "the gift to close");
  const home = await page.layout(["PlayButton"]);
  await page.tap(home.nodes.PlayButton);
  await page.waitFor("Module.verbosaScript('expect-screen GamePlay').indexOf('ok') === 0", 30, "the play screen");
  await page.frames(60);
}

// In the page: every Arabic text of the last frame, as the game drew it (joined forms in display
// order, drawn left to right), against the browser setting the logical text right to left.
function compareArabic() {
  const size = 48;
  const family = Module.verbosaRenderer.families("");
  function render(text, rtl) {
    const c = document.createElement("canvas");
    c.width = 1200;
    c.height = 100;
    const g = c.getContext("2d");
    g.fillStyle = "#fff";
    g.fillRect(0, 0, c.width, c.height);
    g.fillStyle = "#000";
    g.font = size + "px " + family;
    g.direction = rtl ? "rtl" : "ltr";
    g.textAlign = "left";
    g.fillText(rtl ? text : "\u202D" + text + "\u202C", 10, 70);
    return g.getImageData(0, 0, c.width, c.height).data;
  }
  // A letter with the marks drawn on it, as one piece.
  function clusters(text) {
    return text.match(/.[\u064B-\u065F\u0670]*/gsu) || [];
  }
  function ink(a) {
    // Columns with ink, so a shift of the whole word does not count.
    const cols = [];
    for (let x = 0; x < 1200; ++x) {
      let s = 0;
      for (let y = 0; y < 100; ++y) s += 255 - a[(y * 1200 + x) * 4];
      cols.push(s);
    }
    let first = cols.findIndex((v) => v > 0);
    if (first < 0) first = 0;
    return cols.slice(first);
  }
  function differ(a, b) {
    const n = Math.max(a.length, b.length);
    let total = 0, diff = 0;
    for (let i = 0; i < n; ++i) {
      const x = a[i] || 0, y = b[i] || 0;
      total += Math.max(x, y);
      diff += Math.abs(x - y);
    }
    return total ? diff / total : 0;
  }
  const arabicLetter = /[\u0621-\u064A\uFE70-\uFEFC]/;
  const texts = Array.from(new Set(Module.verbosaDrawnTexts || [])).filter((t) => arabicLetter.test(t) && !/[0-9A-Za-z]/.test(t));
  const wrong = [];
  let reversedDiffers = false;
  for (const shown of texts) {
    // The logical text: the presentation forms back to letters, the display order undone.
    const logical = clusters(shown).reverse().join("").normalize("NFKC");
    const game = ink(render(shown, false));
    const browser = ink(render(logical, true));
    const d = differ(game, browser);
    if (d > 0.08) wrong.push({ text: logical, difference: d });
    if (Array.from(logical).length > 1 && differ(ink(render(clusters(shown).reverse().join(""), false)), browser) > 0.2) reversedDiffers = true;
  }
  return { compared: texts.length, wrong: wrong, reversedDiffers: reversedDiffers, texts: texts.slice(0, 10) };
}

async function main() {
  const site = path.resolve(process.argv[2] || "build/web");
  output.dir = path.resolve(process.argv[3] || "build/web-test");
  const server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/index.html";
  const browser = new Browser();
  const results = {};
  try {
    // Level 1 by touch: the two words the guides ask for, the cells of each checked in a
    // screenshot before and after.
    const page = await openPhone(browser, base + "?lang=en&ads=none");
    results.firstFrameMs = Math.round(page.firstFrameMs);
    await toLevel1(page);
    const layout = await page.layout([]);
    const words = Object.keys(layout.cells);
    if (!layout.cells.CAT || !layout.cells.ACT) fail("level 1 has not CAT and ACT (it has " + words.join(", ") + ")");
    const same = (p, q) => Math.abs(p.x - q.x) < 2 && Math.abs(p.y - q.y) < 2;
    // ACT's cells that CAT does not cross: still empty while only CAT is found.
    const actOnly = layout.cells.ACT.filter((c) => !layout.cells.CAT.some((d) => same(c, d)));
    if (actOnly.length === 0) fail("every cell of ACT is one of CAT's");
    await page.screenshot("level1-start");

    await page.drag(layout, "CAT");
    await page.frames(90);
    const afterCat = await page.screenshot("level1-cat");
    // A found word's cells show its letters: they no longer look like an empty cell of the board.
    const empty = patch(afterCat, actOnly[0], actOnly[0].width * 0.3);
    for (const cell of layout.cells.CAT) {
      const d = distance(patch(afterCat, cell, cell.width * 0.3), empty);
      if (d < 30) fail("a cell of CAT looks like an empty cell after CAT was found (colour distance " + d.toFixed(1) + ")");
    }
    const stored = await page.script("expect-store matched_level_word absent");
    if (stored.indexOf("ok") === 0) fail("the found word is not in the store");
    await page.script("tap-if GotItButton");
    await page.frames(30);

    await page.drag(layout, "ACT");
    await page.frames(90);
    const afterAct = await page.screenshot("level1-act");
    for (const cell of actOnly) {
      const d = distance(patch(afterAct, cell, cell.width * 0.3), patch(afterCat, cell, cell.width * 0.3));
      if (d < 30) fail("a cell of ACT did not change when ACT was found (colour distance " + d.toFixed(1) + ")");
    }
    await page.waitFor("Module.verbosaScript('expect-store current_unlock_level 2').indexOf('ok') === 0", 30,
                       "level 1 to be complete in the store");
    results.level1 = ["CAT", "ACT"];

    // A reload keeps the progress: the next level is where the game goes on.
    await page.navigate(base + "?lang=en&ads=none");
    const kept = await page.script("expect-store current_unlock_level 2");
    if (kept.indexOf("ok") !== 0) fail("after a reload the store says: " + kept);
    await page.waitFor("Module.verbosaScript('expect-screen Home').indexOf('ok') === 0", 60, "the home screen after the reload");
    results.reloadKeepsProgress = true;
    await page.send("Target.closeTarget", { targetId: page.targetId });

    // Arabic, on a profile of its own: level 1's texts are drawn as the browser itself sets the
    // same words from their logical order (joined, right to left).
    const { browserContextId } = await browser.send("Target.createBrowserContext", {});
    const arabic = await openPhone(browser, base + "?lang=ar&ads=none", browserContextId);
    await toLevel1(arabic);
    await arabic.screenshot("level1-arabic");
    const check = await arabic.evaluate("(" + compareArabic.toString() + ")()");
    if (check.compared < 3) fail("level 1 in Arabic drew " + check.compared + " Arabic texts: " + JSON.stringify(check));
    if (check.wrong.length) fail("Arabic texts drawn unlike the browser's own setting: " + JSON.stringify(check.wrong));
    if (!check.reversedDiffers) fail("the Arabic check cannot tell a reversed word from a right one");
    results.arabicTextsChecked = check.compared;
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(path.join(output.dir, "results.json"), JSON.stringify(results, null, 2) + "\n");
  console.log("web test: passed " + JSON.stringify(results));
}

if (require.main === module) {
  main().catch(function (e) {
    console.error(e.stack || e);
    process.exitCode = 1;
  });
}
module.exports = { toLevel1 };
