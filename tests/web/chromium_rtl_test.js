// Right to left on the page against the desktop: the Arabic game drawn in headless Chromium and
// by the native headless game's software renderer at the same size, the same steps on both, in
// one browser session: the day's gift, the home screen (level 7 reached: one level of chapter 2
// done), the chapter and level selection screens, the play screen (the bar, the board, the wheel
// and the side buttons), the bonus words popup, the settings popup, the dictionary page, the
// free coins popup and the level's end. Each is compared where the layout's direction shows:
// texts aligned to one side, pictures that mirror (the coin tag, the back arrow), bars filled
// from the right. For each box the colour from left to right must follow the native
// picture's, and, where the native box is one-sided (not its own mirror image), follow it
// clearly better than the native picture's mirror image. Outlined labels (the white "1/5" count
// on its pale fill, the play button's caption) must show their dark ring on the page about as the
// desktop draws it. Last, level 6's play screen with one of its four bonus words found: the bonus
// badge's ring, a quarter full, runs from the top counter-clockwise on both.
//
// usage: node chromium_rtl_test.js SITE_DIR OUT_DIR NATIVE_VERBOSA
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { serve, Browser, openPhone, PHONE, output, fail, parseLayout, decodePng } = require("./devtools.js");

const site = path.resolve(process.argv[2] || "build/web");
output.dir = path.resolve(process.argv[3] || "build/web-test/rtl");
const verbosa = path.resolve(process.argv[4] || "build/release/verbosa");
const width = PHONE.width * PHONE.ratio, height = PHONE.height * PHONE.ratio;
const progress = ["set-store current_unlock_level int 7", "set-store last_playing_order int 7", "set-store play_before int 0"];
// The screens in the order they are reached: the script lines from the screen before (the same
// on the page and in the native run; the gift's and the home screen's are each side's own: the
// page shows the gift on its first visit, before the progress is set), the boxes compared (nodes,
// each box the node's rect, or a band across it for a few whose node is taller than what they
// show, see boxRect) and the outlined labels.
const screens = [
  // The day's gift, offered on the game's start: its three boxes in a row (a band across the
  // panel), purple at the left.
  { name: "daily-gift", lines: [], boxes: { "Popups/DailyRewardPanel/Panel": 0.3, CoinButton: 0 } },
  { name: "home", lines: [], nativeLines: ["back", "advance 1"], boxes: { HomeChapterTitle: 80 / 440, HomeChapterTrack: 44 / 440, CoinButton: 88 / 220 },
    outlined: { HomeChapterCount: 44 / 440, PlayButtonText: 110 / 560 } },
  // The first page of chapters: the cards run from the right, and the only page arrow, beside the
  // page dots, points on to the left.
  { name: "chapters", lines: ["tap HomeChapterButton", "advance 1", "tap-if GotItButton", "advance 1"],
    boxes: { ChapterPageDots: 0, ChapterItem1: 0, ChapterItem2: 0, ChapterItem3: 0, CoinButton: 0 } },
  // Chapter 2's levels: 6 (done) at the right of the first row, the last row of two centred.
  { name: "levels", lines: ["tap ChapterItem2", "advance 1", "expect-screen LevelSelect"],
    boxes: { LevelGrid: 0, LevelProgressTrack: 0, LevelItem9: 0, LevelItem10: 0, CoinButton: 0 } },
  { name: "play", lines: ["back", "advance 1", "back", "advance 1", "tap PlayButton", "advance 1.5", "tap-if GotItButton",
                          "wait-word-tables", "advance 0.5"],
    boxes: { CoinButton: 0, LevelTextPlate: 0, BackButton: 0, ChapterButton: 0, SettingsButton: 0, DictionaryButton: 0,
             HintButton: 0, Price: 0, BonusWordButton: 0, ShuffleButton: 0, BoardArea: 0, WheelArea: 0 } },
  // The bonus words popup: its top row, the close button on the left of the title.
  { name: "bonus-words", lines: ["tap BonusWordButton", "advance 1"],
    boxes: { "Popups/BonusDictionaryView/Panel": [0.16, -0.34], "Popups/BonusDictionaryView/Panel/Title": 0, CoinButton: 0 } },
  { name: "settings", lines: ["back", "advance 1", "tap SettingsButton", "advance 1"],
    boxes: { "Popups/SettingsPanel/Window/Ribbon": 0, SoundRow: 0, MusicRow: 0, NotificationRow: 0, PrivacyButton: 0, SettingsCloseButton: 0 } },
  { name: "dictionary", lines: ["tap SettingsCloseButton", "advance 1", "tap DictionaryButton", "advance 1"],
    boxes: { "Popups/DictionaryPage/Window/Ribbon": 0, DictionaryNote: 0, LevelWordsHeading: 0, DictionaryEntry0: 0, DictionaryCloseButton: 0 } },
  // Free coins, offered when a hint costs more than the player has: the close button on the left,
  // the coin on the watch button's right.
  { name: "free-coins", lines: ["tap DictionaryCloseButton", "advance 1", "set-store player_own_coins float 0", "tap HintButton",
                                "advance 1", "expect-active FreeCoinsPanel true"],
    boxes: { "Popups/FreeCoinsPanel/Panel": 0, "Popups/FreeCoinsPanel/Panel/WatchButton": 0, CoinButton: 0 } },
  { name: "level-end", lines: ["back", "advance 1", "set-store player_own_coins float 200", "solve", "advance 2.5", "expect-screen GameComplete"],
    boxes: { PraiseRibbon: 0, "CompleteScreen/CompleteView/TitleArea/LevelTitle": 0, BrillianceArea: 0, ProgressBar: 0, NextButton: 0,
             CompleteDictionaryButton: 0, CoinButton: 0 } },
  // عمق is one of level 6's four bonus words.
  { name: "bonus-ring", lines: ["tap NextButton", "advance 2", "tap BackButton", "advance 1.5", "set-store current_unlock_level int 6",
                                "set-store last_playing_order int 6", "tap PlayButton", "advance 2", "tap-if GotItButton",
                                "swipe \u0639\u0645\u0642", "advance 2.3", "tap-if GotItButton", "advance 1", "expect-screen GamePlay"],
    boxes: { BonusWordButton: 0 }, rings: ["BonusBadge"] },
];
const named = (screen) => Object.keys(screen.boxes).concat(Object.keys(screen.outlined || {}), screen.rings || []);

// The box around a node: the node's rect, or a band across it as wide as the node, `shape` (the
// band's height as a share of the node's width) high, or, for `[share, shift]`, that band moved
// down by `shift` of the node's height from the node's centre (a popup's top row).
function boxRect(node, shape) {
  const [aspect, shift] = Array.isArray(shape) ? shape : [shape, 0];
  const w = node.width, h = Math.max(2, aspect ? Math.round(node.width * aspect) : node.height);
  return { x0: Math.round(node.x - w / 2), y0: Math.round(node.y + shift * node.height - h / 2), w: w, h: h };
}
// The mean red, green and blue of each of `bins` columns of the box around a node, one
// channel's columns after another: colour tells apart what brightness alone may not (a green
// switch beside dark letters).
function profile(image, node, shape, bins) {
  const { x0, y0, w, h } = boxRect(node, shape);
  const sums = new Array(3 * bins).fill(0), counts = new Array(bins).fill(0);
  for (let y = y0; y < y0 + h; ++y) {
    for (let x = x0; x < x0 + w; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const at = (y * image.width + x) * 4;
      const bin = Math.min(bins - 1, Math.floor(((x - x0) * bins) / w));
      for (let k = 0; k < 3; ++k) sums[k * bins + bin] += image.pixels[at + k];
      ++counts[bin];
    }
  }
  const means = sums.map((s, i) => s / Math.max(1, counts[i % bins]));
  // Each channel about its own mean: how a box's colour runs across it, not how red it is overall.
  return means.map((v, i) => {
    const channel = means.slice(Math.floor(i / bins) * bins, Math.floor(i / bins) * bins + bins);
    return v - channel.reduce((a, b) => a + b, 0) / bins;
  });
}
// The profile of the box's mirror image: each channel's columns reversed.
function mirror(p) {
  const bins = p.length / 3;
  return p.map((v, i) => p[Math.floor(i / bins) * bins + bins - 1 - (i % bins)]);
}
// How many dark pixels of the box around a node lie within a few pixels of white ones: the ring
// around white letters (neither the fills under them nor the letters' own soft edges are this dark).
function ringPixels(image, node, shape) {
  const { x0, y0, w, h } = boxRect(node, shape);
  const luma = (x, y) => {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return -1;
    const at = (y * image.width + x) * 4;
    return 0.299 * image.pixels[at] + 0.587 * image.pixels[at + 1] + 0.114 * image.pixels[at + 2];
  };
  const reach = 4;
  let count = 0;
  for (let y = y0; y < y0 + h; ++y) {
    for (let x = x0; x < x0 + w; ++x) {
      const l = luma(x, y);
      if (l < 0 || l >= 100) continue;
      let nearWhite = false;
      for (let dy = -reach; dy <= reach && !nearWhite; ++dy) {
        for (let dx = -reach; dx <= reach && !nearWhite; ++dx) nearWhite = luma(x + dx, y + dy) > 235;
      }
      if (nearWhite) ++count;
    }
  }
  return count;
}
function correlation(a, b) {
  const mean = (v) => v.reduce((s, x) => s + x, 0) / v.length;
  const ma = mean(a), mb = mean(b);
  let ab = 0, aa = 0, bb = 0;
  for (let i = 0; i < a.length; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) ** 2;
    bb += (b[i] - mb) ** 2;
  }
  return aa > 0 && bb > 0 ? ab / Math.sqrt(aa * bb) : 0;
}

// How many gold pixels (red and green well above blue) the upper left and upper right quarters
// of the box around a node hold: a ring run counter-clockwise from the top fills the left first.
// (A ring's colour from left to right, over its whole height, is about its own mirror image.)
function upperGold(image, node) {
  const half = Math.round(node.width / 2);
  const x0 = Math.round(node.x - half), y0 = Math.round(node.y - half);
  const sides = { left: 0, right: 0 };
  for (let y = y0; y < y0 + half; ++y) {
    for (let x = x0; x < x0 + 2 * half; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const at = (y * image.width + x) * 4, p = image.pixels;
      if ((p[at] + p[at + 1]) / 2 - p[at + 2] > 90) ++sides[x < x0 + half ? "left" : "right"];
    }
  }
  return sides;
}

// The native game's pictures of the same moments, with where their nodes are.
function nativeScreens() {
  const dir = path.join(output.dir, "native");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const lines = progress.concat(["advance 9", "expect-screen Home", "expect-active DailyRewardPanel true"]);
  for (const screen of screens) {
    lines.push(...(screen.nativeLines || screen.lines), "print-layout " + named(screen).join(" "), "screenshot " + screen.name + "-ar-native.png");
  }
  const script = path.join(dir, "screens_ar.vs");
  fs.writeFileSync(script, lines.join("\n") + "\n");
  // Screenshots land beside the --screenshot picture, the last one written there too.
  const printed = execFileSync(verbosa, ["--headless", "--lang", "ar", "--window", width + "x" + height, "--data-dir",
                                         path.join(dir, "data"), "--assets", path.join(__dirname, "../../assets"),
                                         "--script", script, "--screenshot", path.join(output.dir, "last-ar-native.png")],
                               { encoding: "utf8", cwd: output.dir });
  // Each print-layout's lines: its screen's nodes in order, then the letters and cells.
  const chunks = [];
  let nodes = 0;
  for (const line of printed.split("\n")) {
    if (line.split(" ")[1] === "node" && (chunks.length === 0 || nodes === named(screens[chunks.length - 1]).length)) {
      chunks.push("");
      nodes = 0;
    }
    if (line.split(" ")[1] === "node") ++nodes;
    if (chunks.length) chunks[chunks.length - 1] += line + "\n";
  }
  if (chunks.length !== screens.length) fail("the native run printed " + chunks.length + " of " + screens.length + " layouts");
  return screens.map((screen, i) => ({ layout: parseLayout(chunks[i]),
                                       image: decodePng(fs.readFileSync(path.join(output.dir, screen.name + "-ar-native.png"))) }));
}

// The store's commits reach IndexedDB in the page's own time: true once the database holds `key`
// with `value`.
function storedValue(key, value) {
  return new Promise(function (resolve) {
    const open = indexedDB.open("verbosa");
    open.onerror = () => resolve(false);
    open.onsuccess = function () {
      const db = open.result;
      if (!db.objectStoreNames.contains("settings")) {
        db.close();
        resolve(false);
        return;
      }
      const tx = db.transaction("settings", "readonly");
      const all = tx.objectStore("settings").getAll();
      tx.oncomplete = function () {
        db.close();
        resolve(all.result.some((line) => line.split("\t")[2] === key && line.split("\t")[3] === value));
      };
    };
  });
}

async function webScreens(browser, base) {
  const url = base + "?lang=ar&ads=none";
  const page = await openPhone(browser, url);
  const ok = (line) => "Module.verbosaScript(" + JSON.stringify(line) + ").indexOf('ok') === 0";
  const reach = async function (line, seconds) {
    if (!(await page.inGame(seconds, ok(line)))) fail("no " + line + " within " + seconds + " s of game time");
  };
  await reach("expect-screen Home", 20);
  // The day's gift, offered on the first visit (level 1 behind it: the gift does not depend on it).
  await reach("expect-active DailyRewardPanel true", 9);
  await page.inGame(1);
  await page.nextFrame();
  const shots = [{ layout: await page.layout(named(screens[0])), image: await page.screenshot(screens[0].name + "-ar-web") }];
  if ((await page.script(progress.join("\n"))).indexOf("ok") !== 0) fail("the page refused " + progress.join("; "));
  await page.waitFor("(" + storedValue.toString() + ")('current_unlock_level', '7')", 10, "the progress to be stored");
  await page.navigate(url);
  await reach("expect-screen Home", 20);
  await page.expect("expect-store current_unlock_level 7");
  // The day's gift, when the second visit of the day offers it again, closed as the native run closes it.
  if (await page.inGame(3, ok("expect-active DailyRewardPanel true"))) {
    await page.key("Escape", 27);
    await reach("expect-active DailyRewardPanel false", 2);
  }
  await page.inGame(1);
  for (const screen of screens.slice(1)) {
    if (screen.lines.length) await page.expect(screen.lines.join("\n"));
    await page.nextFrame();
    const layout = await page.layout(named(screen));
    shots.push({ layout: layout, image: await page.screenshot(screen.name + "-ar-web") });
  }
  return shots;
}

// A box's colour from left to right on the page against the native picture's and its mirror
// image's; null when they agree as they must.
function compareBox(screen, name, shape, native, web, results) {
  const n = native.layout.nodes[name], w = web.layout.nodes[name];
  if (!n || !w) fail(name + " is not on both " + screen.name + " screens");
  if (Math.abs(n.x - w.x) > 3 || Math.abs(n.width - w.width) > 3) fail(screen.name + ": " + name + " sits elsewhere on the page: " + JSON.stringify({ native: n, web: w }));
  const pn = profile(native.image, n, shape, 16), pw = profile(web.image, w, shape, 16);
  const reversed = mirror(pn);
  const same = correlation(pw, pn), mirrored = correlation(pw, reversed);
  // A box that looks about the same mirrored says nothing of the direction it is drawn in.
  const oneSided = correlation(pn, reversed) < 0.5;
  results[screen.name + "/" + name] = oneSided ? { same: +same.toFixed(2), mirrored: +mirrored.toFixed(2) } : { same: +same.toFixed(2) };
  if (same < 0.6 || (oneSided && same < mirrored + 0.3)) {
    return screen.name + ": " + name + " is not drawn as the desktop draws it right to left (left to right red, green, blue: web " +
           pw.map(Math.round).join(",") + ", native " + pn.map(Math.round).join(",") + ", each about its mean)";
  }
  return oneSided ? "" : null;
}

async function main() {
  fs.mkdirSync(output.dir, { recursive: true });
  const native = nativeScreens();
  const server = await serve(site);
  const browser = new Browser();
  const results = {};
  const wrong = [];
  try {
    const web = await webScreens(browser, "http://127.0.0.1:" + server.address().port + "/index.html");
    screens.forEach(function (screen, i) {
      let oneSided = 0;
      for (const [name, shape] of Object.entries(screen.boxes)) {
        const problem = compareBox(screen, name, shape, native[i], web[i], results);
        if (problem) wrong.push(problem);
        if (problem === "") ++oneSided;
      }
      for (const name of screen.rings || []) {
        const n = native[i].layout.nodes[name], w = web[i].layout.nodes[name];
        if (!n || !w) fail(name + " is not on both " + screen.name + " screens");
        const gn = upperGold(native[i].image, n), gw = upperGold(web[i].image, w);
        results[screen.name + "/" + name] = { native: gn, web: gw };
        if (gn.left < 30 || gn.left < 3 * gn.right) wrong.push(screen.name + ": the desktop's " + name + " does not run counter-clockwise: " + JSON.stringify(gn));
        else if (gw.left < gn.left * 0.5 || gw.left < 3 * gw.right) wrong.push(screen.name + ": " + name + " does not run counter-clockwise on the page as on the desktop: " + JSON.stringify({ native: gn, web: gw }));
        else ++oneSided;
      }
      // Every screen has boxes that show the direction it is drawn in.
      if (oneSided === 0) wrong.push(screen.name + ": no box on the desktop's picture is one-sided");
      for (const [name, shape] of Object.entries(screen.outlined || {})) {
        const n = native[i].layout.nodes[name], w = web[i].layout.nodes[name];
        if (!n || !w) fail(name + " is not on both " + screen.name + " screens");
        const rn = ringPixels(native[i].image, n, shape), rw = ringPixels(web[i].image, w, shape);
        results[screen.name + "/" + name] = { ringNative: rn, ringWeb: rw };
        if (rn < 50) wrong.push(name + " has no outline on the desktop's picture to compare with (" + rn + " ring pixels)");
        else if (rw < rn * 0.5) wrong.push(name + "'s outline is missing on the page: " + rw + " ring pixels, the desktop's " + rn);
      }
    });
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(path.join(output.dir, "results.json"), JSON.stringify(results, null, 2) + "\n");
  if (wrong.length) fail(wrong.join("\n"));
  console.log("web test: right to left passed (" + Object.keys(results).length + " boxes on " + screens.length +
              " screens, " + path.join(output.dir, "results.json") + ")");
}

main().catch(function (e) {
  console.error(e.stack || e);
  process.exitCode = 1;
});
