// Right to left on the page against the desktop: the Arabic home screen (level 7 reached: one
// level of chapter 2 done) drawn in headless Chromium and by the native headless game's software renderer
// at the same size, compared where the layout's direction shows: the chapter plate's title
// (right-aligned), its bar and count (the bar filled from the right, the count at its right
// end), and the coin tag (a picture that mirrors, its coin at the right end). For each, the
// brightness of the box from left to right must follow the native picture's, and follow it
// clearly better than the native picture's mirror image. Outlined labels (the white "1/5" count on
// its pale fill, the play button's caption) must show their dark ring on the page about as the
// desktop draws it.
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
// The boxes compared: a node and its height over its width.
const boxes = { HomeChapterTitle: 80 / 440, HomeChapterTrack: 44 / 440, CoinButton: 88 / 220 };
// Outlined labels: a node and its height over its width.
const outlined = { HomeChapterCount: 44 / 440, PlayButtonText: 110 / 560 };
const progress = ["set-store current_unlock_level int 7", "set-store last_playing_order int 7", "set-store play_before int 0"];

// Mean brightness of each of `bins` columns of the box around a node (centre and width).
function profile(image, node, aspect, bins) {
  const w = node.width, h = Math.max(2, Math.round(node.width * aspect));
  const x0 = Math.round(node.x - w / 2), y0 = Math.round(node.y - h / 2);
  const sums = new Array(bins).fill(0), counts = new Array(bins).fill(0);
  for (let y = y0; y < y0 + h; ++y) {
    for (let x = x0; x < x0 + w; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const at = (y * image.width + x) * 4;
      const bin = Math.min(bins - 1, Math.floor(((x - x0) * bins) / w));
      sums[bin] += 0.299 * image.pixels[at] + 0.587 * image.pixels[at + 1] + 0.114 * image.pixels[at + 2];
      ++counts[bin];
    }
  }
  return sums.map((s, i) => s / Math.max(1, counts[i]));
}
// How many dark pixels of the box around a node lie within a few pixels of white ones: the ring
// around white letters (neither the fills under them nor the letters' own soft edges are this dark).
function ringPixels(image, node, aspect) {
  const w = node.width, h = Math.max(2, Math.round(node.width * aspect));
  const x0 = Math.round(node.x - w / 2), y0 = Math.round(node.y - h / 2);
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

// The native game's picture of the same moment, with where its nodes are.
function nativeHome() {
  const dir = path.join(output.dir, "native");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const script = path.join(dir, "home_ar.vs");
  fs.writeFileSync(script, progress.concat(["advance 9", "expect-screen Home", "expect-active DailyRewardPanel true", "back", "advance 1",
                                            "print-layout " + Object.keys(boxes).concat(Object.keys(outlined)).join(" ")]).join("\n") + "\n");
  const shot = path.join(output.dir, "home-ar-native.png");
  const printed = execFileSync(verbosa, ["--headless", "--lang", "ar", "--window", width + "x" + height, "--data-dir",
                                         path.join(dir, "data"), "--assets", path.join(__dirname, "../../assets"),
                                         "--script", script, "--screenshot", shot], { encoding: "utf8" });
  return { layout: parseLayout(printed), image: decodePng(fs.readFileSync(shot)) };
}

async function webHome(browser, base) {
  const url = base + "?lang=ar&ads=none";
  const page = await openPhone(browser, url);
  const ok = (line) => "Module.verbosaScript(" + JSON.stringify(line) + ").indexOf('ok') === 0";
  const reach = async function (line, seconds) {
    if (!(await page.inGame(seconds, ok(line)))) fail("no " + line + " within " + seconds + " s of game time");
  };
  await reach("expect-screen Home", 20);
  if ((await page.script(progress.join("\n"))).indexOf("ok") !== 0) fail("the page refused " + progress.join("; "));
  // The store's commits reach IndexedDB in the page's own time: reloaded once they are there.
  await page.waitFor("Module.verbosaStore.loadedLines !== undefined", 5, "the store");
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.navigate(url);
  await reach("expect-screen Home", 20);
  await page.expect("expect-store current_unlock_level 7");
  // The day's gift, when the second visit of the day offers it again, closed as the native run closes it.
  if (await page.inGame(3, ok("expect-active DailyRewardPanel true"))) {
    await page.key("Escape", 27);
    await reach("expect-active DailyRewardPanel false", 2);
  }
  await page.inGame(1);
  const layout = await page.layout(Object.keys(boxes).concat(Object.keys(outlined)));
  return { layout: layout, image: await page.screenshot("home-ar-web") };
}

async function main() {
  fs.mkdirSync(output.dir, { recursive: true });
  const native = nativeHome();
  const server = await serve(site);
  const browser = new Browser();
  const results = {};
  try {
    const web = await webHome(browser, "http://127.0.0.1:" + server.address().port + "/index.html");
    for (const [name, aspect] of Object.entries(boxes)) {
      const n = native.layout.nodes[name], w = web.layout.nodes[name];
      if (!n || !w) fail(name + " is not on both home screens");
      if (Math.abs(n.x - w.x) > 3 || Math.abs(n.width - w.width) > 3) fail(name + " sits elsewhere on the page: " + JSON.stringify({ native: n, web: w }));
      const pn = profile(native.image, n, aspect, 16), pw = profile(web.image, w, aspect, 16);
      const same = correlation(pw, pn), mirrored = correlation(pw, pn.slice().reverse());
      results[name] = { same: +same.toFixed(2), mirrored: +mirrored.toFixed(2) };
      if (same < 0.6 || same < mirrored + 0.3) {
        fail(name + " is not drawn as the desktop draws it right to left (left to right brightness: web " +
             pw.map(Math.round).join(",") + ", native " + pn.map(Math.round).join(",") + ")");
      }
    }
    for (const [name, aspect] of Object.entries(outlined)) {
      const n = native.layout.nodes[name], w = web.layout.nodes[name];
      if (!n || !w) fail(name + " is not on both home screens");
      const rn = ringPixels(native.image, n, aspect), rw = ringPixels(web.image, w, aspect);
      results[name] = { ringNative: rn, ringWeb: rw };
      if (rn < 50) fail(name + " has no outline on the desktop's picture to compare with (" + rn + " ring pixels)");
      if (rw < rn * 0.5) fail(name + "'s outline is missing on the page: " + rw + " ring pixels, the desktop's " + rn);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log("web test: right to left passed " + JSON.stringify(results));
}

main().catch(function (e) {
  console.error(e.stack || e);
  process.exitCode = 1;
});
