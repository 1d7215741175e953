// A client for headless Chromium over the DevTools protocol on a pipe (no debugging port is
// opened), a static server for the site on 127.0.0.1, and the page helpers the web tests share:
// a phone's metrics and touch, the game's frames and script commands on the live page, taps and
// drags in canvas pixels, screenshots (decoded, for colour checks).
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

// The emulated phone (tests may change it). Its language has no region, as the native runs'
// C locale has none: the game keeps the region it finds (countryCode), so stores compare only
// between runs that find the same.
const PHONE = { width: 412, height: 915, ratio: 2, language: "en" };
// Where screenshots go (tests set it).
const output = { dir: path.resolve("build/web-test") };

function fail(message) {
  console.error("web test: FAILED: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

// --- a static server on loopback -----------------------------------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
                ".ttf": "font/ttf", ".png": "image/png", ".json": "application/json" };
function serve(site) {
  site = path.resolve(site);
  const server = http.createServer(function (req, res) {
    const url = new URL(req.url, "http://127.0.0.1");
    const file = path.join(site, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, ""));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(function (resolve) {
    server.listen(0, "127.0.0.1", function () {
      resolve(server);
    });
  });
}

// --- DevTools protocol over --remote-debugging-pipe --------------------------------------------
class Browser {
  constructor() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), "verbosa-chromium-"));
    const args = ["--headless=new", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
                  "--disable-gpu", "--disable-extensions", "--disable-background-networking", "--disable-sync",
                  "--disable-component-update", "--disable-default-apps", "--mute-audio", "--no-sandbox",
                  "--user-data-dir=" + this.profile, "about:blank"];
    this.process = spawn(process.env.CHROMIUM || "chromium", args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.process.stderr.on("data", function () {});
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }
  send(method, params, sessionId) {
    const id = this.next++;
    const message = { id: id, method: method, params: params || {} };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve: resolve, reject: reject });
    });
  }
  // Ends the browser and removes its profile; its helper processes may still write there for a
  // moment after the main one exits, so the removal is tried again a few times (a profile that
  // stays behind in the temporary folder fails nothing).
  close() {
    return new Promise((resolve) => {
      const profile = this.profile;
      this.process.once("exit", function () {
        let tries = 0;
        const remove = function () {
          try {
            fs.rmSync(profile, { recursive: true, force: true });
            resolve();
          } catch (e) {
            if (++tries >= 20) resolve();
            else setTimeout(remove, 100);
          }
        };
        remove();
      });
      this.process.kill();
    });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.session = sessionId;
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        this.console.push(m.params.args.map((a) => a.value).join(" "));
      } else if (m.method === "Runtime.exceptionThrown") {
        this.console.push("exception: " + JSON.stringify(m.params.exceptionDetails.exception || m.params.exceptionDetails.text));
      }
    });
  }
  send(method, params) {
    return this.browser.send(method, params, this.session);
  }
  // The expression's value (a promise's, once it settles); `now` for an expression that gives no
  // promise, which answers in about half the time on a busy page.
  async evaluate(expression, now) {
    const r = await this.send("Runtime.evaluate", { expression: expression, awaitPromise: !now, returnByValue: true });
    if (r.exceptionDetails) throw new Error("page: " + JSON.stringify(r.exceptionDetails));
    return r.result.value;
  }
  async waitFor(expression, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > deadline) {
        // A hidden page draws nothing, and a screenshot of it never comes: given up after 5 s.
        await Promise.race([this.screenshot("timed-out").catch(function () {}), sleep(5000)]);
        fail("timed out waiting for " + what + " (screenshot timed-out.png)\n" + this.console.slice(-20).join("\n"));
      }
      await sleep(50);
    }
  }
  // Game frames, counted by the page (the game steps at 1/60 s of real time).
  async frames(count) {
    const start = await this.evaluate("Module.verbosaFrames || 0");
    await this.waitFor("(Module.verbosaFrames || 0) >= " + (start + count), 60, count + " frames");
  }
  async script(lines) {
    return this.evaluate("Module.verbosaScript(" + JSON.stringify(lines) + ")", true);
  }
  // Where the named nodes, the wheel's letters and the board's cells are, in canvas pixels; with
  // `before`, script lines whose answer comes first (layout.printed).
  async layout(names, before) {
    const text = await this.script((before ? before + "\n" : "") + "print-layout " + names.join(" "));
    if (text.indexOf("ok") !== 0) fail("print-layout " + names.join(" ") + ": " + text);
    return parseLayout(text);
  }
  async touch(type, point) {
    const touchPoints = point ? [{ x: point.x / PHONE.ratio, y: point.y / PHONE.ratio, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [];
    await this.send("Input.dispatchTouchEvent", { type: type, touchPoints: touchPoints });
  }
  // A finger down on the point for a drawn frame, then up.
  async tap(point) {
    const down = this.touch("touchStart", point);
    await this.pointerSeen(point);
    const up = this.touch("touchEnd", null);
    await this.pointerSeen(null);
    await Promise.all([down, up]);
  }
  async key(key, keyCode) {
    await this.send("Input.dispatchKeyEvent", { type: "keyDown", key: key, code: key, windowsVirtualKeyCode: keyCode });
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", key: key, code: key, windowsVirtualKeyCode: keyCode });
  }
  // Drags a finger over the word's letters on the wheel (`layout` from print-layout), as a player
  // does: from letter to letter through points between them, by way of the wheel's centre
  // unless the two are neighbours (a straight line between others can graze a third). The finger rests a drawn frame on
  // each letter and on the centre, so the game sees it there whatever the machine's frame rate;
  // `pointer` is "touch" or "mouse".
  async drag(layout, word, pointer) {
    const used = new Set();
    const points = [];
    for (const ch of Array.from(word)) {
      const at = layout.letters.findIndex((l, i) => !used.has(i) && l.letter.toLowerCase() === ch.toLowerCase());
      if (at < 0) fail("no letter " + ch + " for " + word + " on the wheel");
      used.add(at);
      points.push(layout.letters[at]);
    }
    // The letters stand evenly round the wheel: their mean is its centre.
    const centre = { x: 0, y: 0 };
    for (const l of layout.letters) {
      centre.x += l.x / layout.letters.length;
      centre.y += l.y / layout.letters.length;
    }
    // Neighbours round the wheel are joined straight (nothing lies between them), others by way
    // of the centre.
    const round = layout.letters.map((l) => Math.atan2(l.y - centre.y, l.x - centre.x)).map((a, i) => [a, i])
                                .sort((p, q) => p[0] - q[0]).map((p) => p[1]);
    const place = (point) => round.indexOf(layout.letters.indexOf(point));
    const neighbours = (p, q) => {
      const d = Math.abs(place(p) - place(q));
      return d === 1 || d === round.length - 1;
    };
    // Each point waits until a frame has seen the one before (not for the browser's answer to
    // each event, which comes a frame later still); the answers are checked at the end.
    const mouse = pointer === "mouse";
    const sent = [];
    const move = (type, point) => sent.push(mouse ? this.mouse(type, point) : this.touch(type, point));
    move(mouse ? "mousePressed" : "touchStart", points[0]);
    await this.pointerSeen(points[0]);
    for (let i = 1; i < points.length; ++i) {
      const stretches = neighbours(points[i - 1], points[i]) ? [[points[i - 1], points[i]]]
                                                             : [[points[i - 1], centre], [centre, points[i]]];
      for (const [from, to] of stretches) {
        // A point half way, then the letter or the centre, which a frame must see. (The browser
        // hands a page one move a frame, so each point between costs a frame.)
        move(mouse ? "mouseMoved" : "touchMove", { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 });
        move(mouse ? "mouseMoved" : "touchMove", to);
        await this.pointerSeen(to);
      }
    }
    const last = points[points.length - 1];
    move(mouse ? "mouseReleased" : "touchEnd", mouse ? last : null);
    await this.pointerSeen(null);
    await Promise.all(sent);
  }
  async mouse(type, point) {
    await this.send("Input.dispatchMouseEvent", { type: type, x: point.x / PHONE.ratio, y: point.y / PHONE.ratio,
                                                  button: type === "mouseMoved" ? "none" : "left",
                                                  buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1 });
  }
  // Waits until the game has drawn a frame that began after everything sent so far was handled
  // (the page runs one thing at a time: an event handled before this asks is seen by that frame).
  async nextFrame() {
    await this.evaluate("new Promise(function (resolve, reject) {" +
                        "  const seen = Module.verbosaFrames || 0, until = performance.now() + 60000;" +
                        "  (function wait() {" +
                        "    if ((Module.verbosaFrames || 0) > seen) resolve(true);" +
                        "    else if (performance.now() > until) reject(new Error('no frame drawn in 60 s'));" +
                        "    else requestAnimationFrame(wait);" +
                        "  })();" +
                        "})");
  }
  // Waits until the game has been handed the pointer at `point` (canvas pixels; null: lifted)
  // and a frame has stepped with it (the page's record of the last pointer event it handled).
  async pointerSeen(point) {
    const want = point ? "p.held && Math.abs(p.x - " + point.x + ") < 2 && Math.abs(p.y - " + point.y + ") < 2" : "!p.held";
    const seen = await this.evaluate("new Promise(function (resolve) {" +
                        "  const until = performance.now() + 30000;" +
                        "  (function wait() {" +
                        "    const p = Module.verbosaPointer;" +
                        "    if (p && " + want + " && (Module.verbosaFrames || 0) > p.frame) resolve(true);" +
                        "    else if (performance.now() > until) resolve(false);" +
                        "    else requestAnimationFrame(wait);" +
                        "  })();" +
                        "})");
    if (!seen) {
      fail("the page never saw the pointer " + (point ? "at " + Math.round(point.x) + ", " + Math.round(point.y) : "lifted") +
           " (it last had " + JSON.stringify(await this.evaluate("Module.verbosaPointer", true)) + ")");
    }
  }
  // Lets `seconds` of game time pass: the page steps the game itself (the script runner's
  // advance), up to `chunk` seconds at a time with a drawn frame between, so the page still
  // draws, runs its background work and handles events at a frame's pace. With `until` (an
  // expression in the page) it stops as soon as that is true, and answers whether it was.
  // Game time, not the machine's: a loaded machine comes to the same moment of the game.
  async inGame(seconds, until, chunk) {
    let left = Math.round(seconds * 60);  // in the game's 1/60 s steps
    const most = Math.max(1, Math.round((chunk || 1) * 60));
    for (;;) {
      const slice = Math.min(left, most);
      const met = await this.evaluate("(function () {" +
        "  for (let done = 0; ; done += 3) {" +
        (until ? "    if (" + until + ") return true;" : "") +
        "    if (done >= " + slice + ") return false;" +
        "    Module.verbosaScript('advance ' + Math.min(3, " + slice + " - done) / 60);" +
        "  }" +
        "})()", true);
      if (met) return true;
      left -= slice;
      if (left <= 0) return until ? await this.evaluate(until, true) : true;
      await this.nextFrame();
    }
  }
  // A script command on the page that must answer "ok" (an expectation or a wait).
  async expect(line) {
    const answer = await this.script(line);
    if (answer.indexOf("ok") !== 0) {
      await this.screenshot("failed").catch(function () {});
      fail("on the page: " + line + ": " + answer.replace(/^failed\n/, "").trim() + " (screenshot failed.png)");
    }
    return answer;
  }
  async screenshot(name) {
    const r = await this.send("Page.captureScreenshot", { format: "png" });
    const bytes = Buffer.from(r.data, "base64");
    fs.mkdirSync(output.dir, { recursive: true });
    fs.writeFileSync(path.join(output.dir, name + ".png"), bytes);
    return decodePng(bytes);
  }
}

// print-layout's lines: named nodes (centre and width), the wheel's letters, each word's cells.
function parseLayout(text) {
  const layout = { nodes: {}, letters: [], cells: {}, printed: text };
  for (const line of text.split("\n")) {
    const f = line.split(" ");
    if (f[1] === "node") layout.nodes[f[2]] = { x: +f[3], y: +f[4], width: +f[5], height: +f[6] };
    if (f[1] === "letter") layout.letters.push({ letter: f[2], x: +f[3], y: +f[4] });
    if (f[1] === "cell") (layout.cells[f[2]] = layout.cells[f[2]] || []).push({ x: +f[4], y: +f[5], width: +f[6] });
  }
  return layout;
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// --- PNG (8-bit RGB or RGBA, not interlaced: what Chromium writes) ------------------------------
function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) fail("unexpected PNG format");
      channels = body[9] === 6 ? 4 : body[9] === 2 ? 3 : fail("unexpected PNG colour type");
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width: width, height: height, pixels: pixels };
}

// The average colour of a square around a point (output pixels).
function patch(image, point, half) {
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = Math.round(point.y - half); y <= Math.round(point.y + half); ++y) {
    for (let x = Math.round(point.x - half); x <= Math.round(point.x + half); ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      for (let k = 0; k < 3; ++k) sum[k] += image.pixels[(y * image.width + x) * 4 + k];
      ++n;
    }
  }
  return sum.map((v) => v / Math.max(1, n));
}
function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// --- a phone ---------------------------------------------------------------------------------
async function openPhone(browser, url, browserContextId) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId: browserContextId });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId: targetId, flatten: true });
  const page = new Page(browser, sessionId);
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { width: PHONE.width, height: PHONE.height,
                                                            deviceScaleFactor: PHONE.ratio, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  const { userAgent } = await browser.send("Browser.getVersion");
  await page.send("Emulation.setUserAgentOverride", { userAgent: userAgent, acceptLanguage: PHONE.language });
  page.targetId = targetId;
  await page.navigate(url);
  return page;
}
Page.prototype.navigate = async function (url) {
  const started = Date.now();
  await this.send("Page.navigate", { url: url });
  await this.waitFor("typeof Module !== 'undefined' && Module.verbosaFirstFrameMs !== undefined", 90, "the first frame");
  this.firstFrameMs = await this.evaluate("Module.verbosaFirstFrameMs");
  this.loadMs = Date.now() - started;
};

module.exports = { serve, Browser, Page, openPhone, PHONE, output, fail, sleep, parseLayout, decodePng, patch, distance };
