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

const PHONE = { width: 412, height: 915, ratio: 2 };  // the emulated phone (tests may change it)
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
  async evaluate(expression) {
    const r = await this.send("Runtime.evaluate", { expression: expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error("page: " + JSON.stringify(r.exceptionDetails));
    return r.result.value;
  }
  async waitFor(expression, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > deadline) {
        await this.screenshot("timed-out").catch(function () {});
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
    return this.evaluate("Module.verbosaScript(" + JSON.stringify(lines) + ")");
  }
  async layout(names) {
    const text = await this.script("print-layout " + names.join(" "));
    const layout = { nodes: {}, letters: [], cells: {} };
    for (const line of text.split("\n")) {
      const f = line.split(" ");
      if (f[1] === "node") layout.nodes[f[2]] = { x: +f[3], y: +f[4], width: +f[5] };
      if (f[1] === "letter") layout.letters.push({ letter: f[2], x: +f[3], y: +f[4] });
      if (f[1] === "cell") (layout.cells[f[2]] = layout.cells[f[2]] || []).push({ x: +f[4], y: +f[5], width: +f[6] });
    }
    return layout;
  }
  async touch(type, point) {
    const touchPoints = point ? [{ x: point.x / PHONE.ratio, y: point.y / PHONE.ratio, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [];
    await this.send("Input.dispatchTouchEvent", { type: type, touchPoints: touchPoints });
  }
  async tap(point) {
    await this.touch("touchStart", point);
    await this.frames(3);
    await this.touch("touchEnd", null);
    await this.frames(3);
  }
  // Drags a finger over the word's letters, through points between them, as a player does.
  async drag(layout, word) {
    const used = new Set();
    const points = [];
    for (const ch of Array.from(word)) {
      const at = layout.letters.findIndex((l, i) => !used.has(i) && l.letter.toLowerCase() === ch.toLowerCase());
      if (at < 0) fail("no letter " + ch + " for " + word + " on the tray");
      used.add(at);
      points.push(layout.letters[at]);
    }
    await this.touch("touchStart", points[0]);
    await this.frames(2);
    for (let i = 1; i < points.length; ++i) {
      for (let k = 1; k <= 6; ++k) {
        const t = k / 6;
        await this.touch("touchMove", { x: points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                                        y: points[i - 1].y + (points[i].y - points[i - 1].y) * t });
        await this.frames(1);
      }
    }
    await this.frames(2);
    await this.touch("touchEnd", null);
    await this.frames(30);
  }
  async screenshot(name) {
    const r = await this.send("Page.captureScreenshot", { format: "png" });
    const bytes = Buffer.from(r.data, "base64");
    fs.mkdirSync(output.dir, { recursive: true });
    fs.writeFileSync(path.join(output.dir, name + ".png"), bytes);
    return decodePng(bytes);
  }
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

module.exports = { serve, Browser, Page, openPhone, PHONE, output, fail, sleep, decodePng, patch, distance };
