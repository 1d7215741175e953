// The web build in headless Chromium, driven over the DevTools protocol on a pipe (no port is
// opened; the page is served on 127.0.0.1 by this script): a 412 x 915 phone with touch plays
// levels 1 to 12 as tests/e2e/rewards_levels_1_to_12.vs does, by dragging a finger over the
// wheel's letters and tapping the buttons (touch_player.js), and must leave the native run's
// store in IndexedDB; level 1's found words show in screenshots; Escape and the browser's back
// close a popup, and a mouse drag finds a word; a reload keeps the progress;
// the Arabic level 1 is drawn as the browser itself would set the words.
//
// usage: node chromium_test.js SITE_DIR OUT_DIR [NATIVE_STORE_DUMP]
"use strict";

const fs = require("fs");
const path = require("path");
const { serve, Browser, openPhone, output, fail, patch, distance } = require("./devtools.js");
const { TouchPlayer, wordLanded } = require("./touch_player.js");
const { compareStores } = require("./compare_stores.js");
const { storeDump } = require("./store_lines.js");

// An expression for the page: the script command answers "ok".
function ok(line) {
  return "Module.verbosaScript(" + JSON.stringify(line) + ").indexOf('ok') === 0";
}
// Lets game time pass until the script command answers "ok", at most `seconds` of it.
async function reach(page, line, seconds) {
  if (!(await page.inGame(seconds, ok(line)))) {
    await page.screenshot("timed-out").catch(function () {});
    fail("no " + line + " within " + seconds + " s of game time (screenshot timed-out.png): " + (await page.script(line)).trim());
  }
}

// From the loading screen to level 1's board: past the day's gift (closed with Escape), then a
// tap on Play.
async function toLevel1(page) {
  await reach(page, "expect-screen Home", 20);
  await reach(page, "expect-active DailyRewardPanel true", 5);
  await page.key("Escape", 27);
  await reach(page, "expect-active DailyRewardPanel false", 2);
  const home = await page.layout(["PlayButton"]);
  await page.tap(home.nodes.PlayButton);
  await reach(page, "expect-screen GamePlay", 5);
  await page.inGame(1);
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

// Level 1's board in screenshots, around the first `solve` of the levels run: the cells of each
// found word show their letters (they no longer look like an empty cell), and the store keeps the
// found word.
function level1Cells(page) {
  const same = (p, q) => Math.abs(p.x - q.x) < 2 && Math.abs(p.y - q.y) < 2;
  let actOnly = [], afterCat = null;
  const shot = async function (name) {
    await page.nextFrame();
    return page.screenshot(name);
  };
  return {
    async beforeSolve(layout) {
      const words = Object.keys(layout.cells);
      if (!layout.cells.CAT || !layout.cells.ACT) fail("level 1 has not CAT and ACT (it has " + words.join(", ") + ")");
      // ACT's cells that CAT does not cross: still empty while only CAT is found.
      actOnly = layout.cells.ACT.filter((c) => !layout.cells.CAT.some((d) => same(c, d)));
      if (actOnly.length === 0) fail("every cell of ACT is one of CAT's");
      await shot("level1-start");
    },
    async afterWord(word, layout) {
      if (word === "CAT") {
        afterCat = await shot("level1-cat");
        const empty = patch(afterCat, actOnly[0], actOnly[0].width * 0.3);
        for (const cell of layout.cells.CAT) {
          const d = distance(patch(afterCat, cell, cell.width * 0.3), empty);
          if (d < 30) fail("a cell of CAT looks like an empty cell after CAT was found (colour distance " + d.toFixed(1) + ")");
        }
        const stored = await page.script("expect-store matched_level_word absent");
        if (stored.indexOf("ok") === 0) fail("the found word is not in the store");
      } else if (word === "ACT") {
        if (!afterCat) fail("ACT was asked for before CAT");
        const afterAct = await shot("level1-act");
        for (const cell of actOnly) {
          const d = distance(patch(afterAct, cell, cell.width * 0.3), patch(afterCat, cell, cell.width * 0.3));
          if (d < 30) fail("a cell of ACT did not change when ACT was found (colour distance " + d.toFixed(1) + ")");
        }
      }
    },
  };
}

// On level 13 (after the levels run): the back key closes a popup, as Escape and as the browser's
// own back (its history entry is made again each time, so a second back stays on the page too);
// then a word dragged with the mouse is found.
async function backAndMouse(page, results) {
  await page.tap((await page.layout(["NextButton"])).nodes.NextButton);
  await reach(page, "expect-text LevelText Level 13", 5);
  await page.inGame(1.5);
  const url = await page.evaluate("location.href", true);
  for (const how of ["Escape", "history", "history"]) {
    await page.tap((await page.layout(["SettingsButton"])).nodes.SettingsButton);
    await reach(page, "expect-active SettingsPanel true", 2);
    if (how === "Escape") {
      await page.key("Escape", 27);
    } else {
      const history = await page.send("Page.getNavigationHistory");
      if (history.currentIndex < 1) fail("the page has no history entry of its own to go back from");
      await page.send("Page.navigateToHistoryEntry", { entryId: history.entries[history.currentIndex - 1].id });
    }
    try {
      await reach(page, "expect-active SettingsPanel false", 2);
    } catch (e) {
      const now = await page.evaluate("typeof Module === 'undefined' ? location.href : ''", true);
      if (now) fail("the back key (" + how + ") left the game's page for " + now);
      throw e;
    }
    await page.expect("expect-screen GamePlay");
    if ((await page.evaluate("location.href", true)) !== url) fail("the back key (" + how + ") left the page");
  }
  results.backClosesPopup = ["Escape", "history back", "history back again"];

  const layout = await page.layout([], "print-words");
  const word = (/^words next (.*)$/m.exec(layout.printed) || [])[1];
  if (!word) fail("level 13 has no word to find: " + layout.printed);
  await page.drag(layout, word, "mouse");
  if (!(await page.inGame(10, wordLanded(word)))) fail(word + " dragged with the mouse was not found");
  await page.expect("expect-store matched_level_word " + word);
  results.mouseFoundWord = word;
}

// The page's IndexedDB store as `verbosa-tool store dump` prints a store.
async function indexedDbDump(page) {
  const lines = await page.evaluate("new Promise(function (resolve, reject) {" +
    "  const open = indexedDB.open('verbosa');" +
    "  open.onerror = function () { reject(new Error('the page database cannot be opened')); };" +
    "  open.onsuccess = function () {" +
    "    const all = open.result.transaction('settings', 'readonly').objectStore('settings').getAll();" +
    "    all.onsuccess = function () { open.result.close(); resolve(all.result); };" +
    "    all.onerror = function () { reject(new Error('the settings cannot be read')); };" +
    "  };" +
    "})");
  return storeDump(lines);
}

async function main() {
  const site = path.resolve(process.argv[2] || "build/web");
  output.dir = path.resolve(process.argv[3] || "build/web-test");
  // The store the native game leaves after the same script (`verbosa-tool store dump`).
  const nativeStore = path.resolve(process.argv[4] || path.join(output.dir, "..", "native-store.txt"));
  const levelsScript = path.join(__dirname, "..", "e2e", "rewards_levels_1_to_12.vs");
  const server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/index.html";
  const browser = new Browser();
  const results = {};
  try {
    // Levels 1 to 12 by touch, as the native script plays them, then the store it leaves in
    // IndexedDB against the native run's.
    const page = await openPhone(browser, base + "?lang=en&ads=none");
    results.firstFrameMs = Math.round(page.firstFrameMs);
    const started = Date.now();
    const player = new TouchPlayer(page, [level1Cells(page)]);
    await player.run(fs.readFileSync(levelsScript, "utf8"));
    if (player.words.length !== 12) fail("the script solved " + player.words.length + " levels, not 12");
    results.levelsWords = player.words.map((w) => w.join(" "));
    results.levelsSeconds = Math.round((Date.now() - started) / 100) / 10;
    const stored = await indexedDbDump(page);
    fs.writeFileSync(path.join(output.dir, "chromium-store.txt"), stored);
    const { problems, keys } = compareStores(fs.readFileSync(nativeStore, "utf8"), stored);
    if (problems.length) fail("the store in IndexedDB differs from the native run's:\n" + problems.join("\n"));
    results.storeKeysAgree = keys;
    await backAndMouse(page, results);

    // A reload keeps the progress: the game goes on from level 13.
    await page.navigate(base + "?lang=en&ads=none");
    await page.expect("expect-store current_unlock_level 13");
    await reach(page, "expect-screen Home", 20);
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
