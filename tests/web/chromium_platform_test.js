// The web platform's services in headless Chromium, against what a phone's browser does to them:
// - HTTP on fetch: the game's own requests reach a game server this script runs on 127.0.0.1
//   (method, headers, the progress the sync carries), the configuration it answers is taken up,
//   and a server that fails (500, refused, never answering) leaves the game playing with
//   nothing lost, the configuration of the last good answer included;
// - the store on IndexedDB when the browser refuses it (no database, an open that fails or is
//   blocked, a read that fails, writes refused): the game starts, the player is told progress
//   is not saved, and what was stored stays whole;
// - Web Audio: no context before the first touch, a running one after it, the music asked for
//   before it starting then, and clips played through the channel and master gains.
//
// usage: node chromium_platform_test.js SITE_DIR OUT_DIR [http,store,hidden,audio]
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { Browser, Page, PHONE, output, fail, sleep } = require("./devtools.js");

const site = path.resolve(process.argv[2] || "build/web");
output.dir = path.resolve(process.argv[3] || "build/web-test/platform");
const parts = (process.argv[4] || "http,store,hidden,audio").split(",");  // a few of them, when looking into one
fs.mkdirSync(output.dir, { recursive: true });
const packagedConfig = JSON.parse(fs.readFileSync(path.join(__dirname, "../../assets/Data/quillet"), "utf8"));

// --- the site, with its settings file (site.js) naming the game server of the moment ----------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
                ".ttf": "font/ttf" };
function listen(handler) {
  const server = http.createServer(handler);
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}
function serveSite(settings) {
  return listen(function (req, res) {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    if (name === "/blank.html") {  // a page of the site's origin without the game
      res.writeHead(200, { "Content-Type": "text/html" });
      res.end("<!doctype html><title>blank</title>");
      return;
    }
    if (name === "/site.js") {
      res.writeHead(200, { "Content-Type": "text/javascript", "Cache-Control": "no-store" });
      res.end("var verbosaSite = " + JSON.stringify({ server: settings.server }) + ";\n");
      return;
    }
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
}

// --- the game server: the configuration and the progress sync, or a failure of the moment ------
// mode: "answer" (200s), "error" (500 to everything), "hang" (reads the request, never answers),
// "no-cors" (answers as "answer" does, but without Access-Control-Allow-Origin: a server on
// another origin than the page's that does not let the page read its answers).
function serveGame(game) {
  return listen(function (req, res) {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", function () {
      const url = new URL(req.url, "http://127.0.0.1");
      const seen = { method: req.method, path: url.pathname, info: url.searchParams.get("info"), headers: req.headers,
                     body: Buffer.concat(chunks).length, answered: false, dropped: false, mode: game.mode };
      game.requests.push(seen);
      // A request redirected from another origin comes from no origin ("null"): allowed by "*",
      // so the client's own redirect rule is what stops it.
      const allowed = req.headers.origin === "null" ? "*" : game.origin;
      const answer = function (status, type, text) {
        seen.answered = true;
        const headers = { "Content-Type": type, "Cache-Control": "no-store" };
        if (game.mode !== "no-cors") headers["Access-Control-Allow-Origin"] = allowed;
        res.writeHead(status, headers);
        res.end(text);
      };
      if (game.mode === "hang") {
        res.on("close", () => (seen.dropped = !seen.answered));
      } else if (game.mode === "error") {
        answer(500, "text/plain", "down for maintenance");
      } else if (url.pathname === "/quillet.json") {
        // Without leave for the page to read it, a configuration of its own that must not apply.
        const config = game.mode === "no-cors" ? Object.assign({}, game.config, { hint_coins: 99 }) : game.config;
        answer(200, "application/json", JSON.stringify(config, null, 2));
      } else if (url.pathname === "/cgi-bin/cgi_quillet") {
        answer(200, "text/plain", "ok");
      } else if (url.pathname === "/big" || url.pathname === "/big-sized") {
        // 4 KB, in pieces without a length, or with one.
        seen.answered = true;
        const headers = { "Content-Type": "text/plain", "Access-Control-Allow-Origin": game.origin };
        if (url.pathname === "/big-sized") headers["Content-Length"] = 4096;
        res.writeHead(200, headers);
        for (let i = 0; i < 4; ++i) res.write("x".repeat(1024));
        res.end();
      } else if (url.pathname === "/moved" || url.pathname === "/moved-away") {
        const host = url.pathname === "/moved" ? "127.0.0.1" : "localhost";
        seen.answered = true;
        res.writeHead(302, { Location: "http://" + host + ":" + game.port + "/quillet.json", "Access-Control-Allow-Origin": game.origin });
        res.end();
      } else {
        answer(404, "text/plain", "no such thing");
      }
    });
  });
}

// In the page: one GET on the platform's fetch client (what the game's requests go through),
// polled as the game polls it; its error, status and body size.
function fetchOnce(url, maxBytes) {
  const http = Module.verbosaHttp;
  const id = http.get(url, 0, maxBytes);
  return new Promise(function (resolve) {
    (function poll() {
      if (!http.done(id)) {
        setTimeout(poll, 10);
        return;
      }
      const r = http.result(id);
      resolve({ error: r.error, status: r.status, size: r.body.length });
      http.forget(id);
    })();
  });
}

// The sync's query, undone: percent-encoding (done by URLSearchParams), the Base64 text reversed
// before its padding, Base64.
function decryptInfo(text) {
  const pad = text.indexOf("=");
  const head = pad < 0 ? text : text.substring(0, pad);
  const b64 = Array.from(head).reverse().join("") + (pad < 0 ? "" : text.substring(pad));
  return JSON.parse(Buffer.from(b64, "base64").toString("utf8"));
}

// --- pages ----------------------------------------------------------------------------------
// A phone page on its own profile (browser context); `init` runs in every document before the
// page's own scripts.
async function openPhone(browser, init) {
  const { browserContextId } = await browser.send("Target.createBrowserContext", {});
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId: browserContextId });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId: targetId, flatten: true });
  const page = new Page(browser, sessionId);
  page.targetId = targetId;
  page.contextId = browserContextId;
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { width: PHONE.width, height: PHONE.height,
                                                            deviceScaleFactor: PHONE.ratio, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  if (init) await page.send("Page.addScriptToEvaluateOnNewDocument", { source: init });
  return page;
}
async function closePhone(browser, page) {
  await browser.send("Target.closeTarget", { targetId: page.targetId });
  await browser.send("Target.disposeBrowserContext", { browserContextId: page.contextId });
}

function ok(command) {
  return "Module.verbosaScript(" + JSON.stringify(command) + ").indexOf('ok') === 0";
}
// Loads the page and waits for the home screen, past the day's gift if it shows (unless asked
// to leave it).
async function start(page, url, leaveGift) {
  page.console = [];
  await page.send("Page.navigate", { url: url });
  await page.waitFor("typeof Module !== 'undefined' && Module.verbosaFirstFrameMs !== undefined", 90, "the first frame");
  // The loading screen's few seconds, stepped quicker than real time in short steps: answers
  // from the network still come in between them.
  await page.waitFor(ok("advance 0.5\nexpect-screen Home"), 60, "the home screen");
  // The day's first start opens the gift a moment after home shows (game time, stepped here).
  await page.script("advance 2.5");
  if (!leaveGift) await closeGift(page);
}
async function closeGift(page) {
  if ((await page.script("expect-active DailyRewardPanel true")).indexOf("ok") === 0) {
    await page.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await page.waitFor(ok("expect-active DailyRewardPanel false"), 20, "the day's gift to close");
  }
}
// From the home screen to the play screen by a tap on Play: the game is playing.
async function play(page) {
  const home = await page.layout(["PlayButton"]);
  await page.tap(home.nodes.PlayButton);
  await page.waitFor(ok("advance 0.25\nexpect-screen GamePlay"), 30, "the play screen");
  await page.frames(5);
}

// The database as stored (read in the page, beside the game's own connection): key -> line.
function storedEntries() {
  return new Promise(function (resolve, reject) {
    const open = indexedDB.open("verbosa");
    open.onerror = () => reject(new Error("cannot open the database"));
    open.onsuccess = function () {
      const db = open.result;
      if (!db.objectStoreNames.contains("settings")) {
        db.close();
        resolve({});
        return;
      }
      const tx = db.transaction("settings", "readonly");
      const keys = tx.objectStore("settings").getAllKeys();
      const values = tx.objectStore("settings").getAll();
      tx.oncomplete = function () {
        const out = {};
        keys.result.forEach((k, i) => (out[k] = values.result[i]));
        db.close();
        resolve(out);
      };
    };
  });
}
// The data folder's files the page keeps: name -> text.
function keptFileTexts() {
  return new Promise(function (resolve) {
    const open = indexedDB.open("verbosa-files");
    open.onerror = () => resolve({});
    open.onsuccess = function () {
      const db = open.result;
      if (!db.objectStoreNames.contains("files")) {
        db.close();
        resolve({});
        return;
      }
      const tx = db.transaction("files", "readonly");
      const keys = tx.objectStore("files").getAllKeys();
      const values = tx.objectStore("files").getAll();
      tx.oncomplete = function () {
        const out = {};
        keys.result.forEach((k, i) => (out[k] = new TextDecoder().decode(values.result[i])));
        db.close();
        resolve(out);
      };
    };
  });
}
const stored = (page) => page.evaluate("(" + storedEntries.toString() + ")()");
// The game's store as it has it in memory: key -> line.
async function inMemory(page) {
  const lines = await page.evaluate("Module.verbosaStore.loadedLines()");
  const out = {};
  for (const line of lines.split("\n")) if (line) out[line.split("\t")[2]] = line;
  return out;
}
// Waits until every commit has landed (the database holds the game's store); the differences
// left when it does not within the time.
async function landed(page, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const left = differences(await inMemory(page), await stored(page));
    if (left.length === 0 || Date.now() > deadline) return left;
    await sleep(50);
  }
}
function value(entries, key) {
  const line = entries[key];
  return line === undefined ? undefined : line.split("\t")[3];
}
// Keys whose values differ between two stores (the clock's readings, which every frame may
// move, aside).
function differences(a, b, ignore) {
  const out = [];
  for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
    if (ignore && ignore.test(key)) continue;
    if (a[key] !== b[key]) out.push(key + ": " + a[key] + " / " + b[key]);
  }
  return out;
}

// --- HTTP ---------------------------------------------------------------------------------------
async function httpChecks(browser, url, results, settings, pageOrigin) {
  const game = { mode: "answer", requests: [], origin: pageOrigin,
                 config: Object.assign({}, packagedConfig, { hint_coins: 77 }) };
  const server = await serveGame(game);
  game.port = server.address().port;
  const gameBase = "http://127.0.0.1:" + game.port;
  const refused = await listen(() => {});
  const refusedBase = "http://127.0.0.1:" + refused.address().port;
  await new Promise((resolve) => refused.close(resolve));  // nothing listens there now
  const page = await openPhone(browser);
  try {
    // A good server: the configuration is fetched and taken up, the pull carries the progress.
    settings.server = gameBase;
    await start(page, url);
    await page.waitFor(ok('expect-log "hint_coins": 77'), 20, "the downloaded configuration to apply");
    const config = game.requests.find((r) => r.path === "/quillet.json");
    const pull = game.requests.find((r) => r.path === "/cgi-bin/cgi_quillet" && r.info && decryptInfo(r.info).type === "pull");
    if (!config || !pull) fail("the game did not fetch its configuration and pull: " + JSON.stringify(game.requests.map((r) => r.path)));
    const memory = await inMemory(page);
    for (const r of [config, pull]) {
      if (r.method !== "GET" || r.body !== 0) fail(r.path + ": " + r.method + " with " + r.body + " body bytes");
      if (r.headers.origin !== pageOrigin) fail(r.path + ": Origin " + r.headers.origin + ", not the page's " + pageOrigin);
      if (r.headers.cookie !== undefined || r.headers.authorization !== undefined) fail(r.path + " carried credentials");
    }
    const snapshot = decryptInfo(pull.info);
    const deviceId = value(memory, "CommonUtils_deviceId");
    if (!deviceId || snapshot.id !== deviceId) fail("the pull's id " + snapshot.id + " is not the stored device id " + deviceId);
    if (typeof snapshot.coins !== "number" || typeof snapshot.level !== "number" || snapshot.model !== "Web browser") {
      fail("the pull's snapshot lacks the progress: " + JSON.stringify(snapshot));
    }
    // The play screen sends an update with the coins the store holds.
    await page.script("set-store player_own_coins float 345");
    await play(page);
    await page.waitFor(ok("expect-text Price 77"), 10, "the hint price of the downloaded configuration");
    const deadline = Date.now() + 10000;
    let update = null;
    while (!update && Date.now() < deadline) {
      update = game.requests.find((r) => r.info && decryptInfo(r.info).type === "update");
      if (!update) await sleep(50);
    }
    if (!update) fail("entering the play screen sent no update");
    const coins = Number(value(await inMemory(page), "player_own_coins"));
    if (coins !== 345 || decryptInfo(update.info).coins !== coins) fail("the update says " + decryptInfo(update.info).coins + " coins, the store " + coins);
    results.httpGood = { requests: game.requests.length, hintPrice: 77 };

    // The client's own rules (those of the desktop's): an answer past the limit fails without
    // being read whole, a redirect only to the same host, web addresses only.
    const rules = [
      { path: "/quillet.json", max: 1 << 20, status: 200 },
      { path: "/big", max: 1000, error: "larger than the limit" },
      { path: "/big-sized", max: 1000, error: "larger than the limit" },
      { path: "/big", max: 4096, status: 200, size: 4096 },
      { path: "/moved", max: 1 << 20, status: 200 },
      { path: "/moved-away", max: 1 << 20, error: "another host" },
      { url: "ftp://127.0.0.1:" + game.port + "/quillet.json", max: 1 << 20, error: "not a web address", sent: false },
      { url: "http://player:secret@127.0.0.1:" + game.port + "/quillet.json", max: 1 << 20, error: "user name", sent: false },
    ];
    for (const rule of rules) {
      const target = rule.url || gameBase + rule.path;
      const from = game.requests.length;
      const got = await page.evaluate("(" + fetchOnce.toString() + ")(" + JSON.stringify(target) + ", " + rule.max + ")");
      const wrong = rule.error ? got.error.indexOf(rule.error) < 0 || got.status !== 0
                               : got.error !== "" || got.status !== rule.status || (rule.size && got.size !== rule.size);
      if (wrong) fail(target + " (limit " + rule.max + "): " + JSON.stringify(got));
      if (rule.sent === false && game.requests.length !== from) fail(target + " was sent");
    }
    results.httpRules = rules.length;
    // The downloaded configuration reaches the page's lasting files.
    await page.waitFor("(" + keptFileTexts.toString() + ")().then((files) => files['config_online.json'] !== undefined)", 15,
                       "the configuration to be kept");
    const before = await stored(page);

    // Failing servers: the game starts, plays, and keeps what it had (the last good
    // configuration too).
    const failures = [
      { name: "500", base: gameBase, mode: "error" },
      { name: "refused", base: refusedBase, mode: "answer" },
      { name: "no answer", base: gameBase, mode: "hang" },
      // Answered, but the browser keeps the answers from the page; the log says what to look at.
      { name: "no CORS", base: gameBase, mode: "no-cors", log: "Access-Control-Allow-Origin" },
    ];
    results.httpFailures = [];
    for (const f of failures) {
      settings.server = f.base;
      game.mode = f.mode;
      const from = game.requests.length;
      await start(page, url);
      await page.waitFor(ok('expect-log "hint_coins": 77'), 20, "the cached configuration after a failure (" + f.name + ")");
      await play(page);
      if ((await page.script("expect-text Price 77")).indexOf("ok") !== 0) fail(f.name + ": the hint price is not the cached one");
      const after = await stored(page);
      for (const key of ["CommonUtils_deviceId", "player_own_coins", "current_unlock_level"]) {
        if (value(after, key) !== value(before, key)) fail(f.name + ": " + key + " was " + value(before, key) + ", is " + value(after, key));
      }
      if (f.log && (await page.script("expect-log " + f.log)).indexOf("ok") !== 0) {
        fail(f.name + ": the log does not say why the game server's answers were not read (no \"" + f.log + "\")");
      }
      const tried = game.requests.slice(from);
      if (f.base === gameBase && tried.length === 0) fail(f.name + ": the game sent nothing");
      if (f.mode === "hang") {
        // The game gives up on each request after a while, and the page drops it.
        const deadline = Date.now() + 15000;
        while (tried.some((r) => !r.dropped) && Date.now() < deadline) await sleep(100);
        const open = tried.filter((r) => !r.dropped);
        if (open.length) fail("requests left open after the game gave up: " + open.map((r) => r.path).join(", "));
      }
      results.httpFailures.push({ failure: f.name, requests: tried.length });
    }
  } finally {
    await closePhone(browser, page).catch(() => {});
    server.closeAllConnections();
    server.close();
  }
}

// --- the store on IndexedDB ---------------------------------------------------------------------
// What the browser does to the database, installed before the page's scripts run.
const refusals = {
  // A sandboxed or opaque page: the database is denied outright.
  denied: `Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("denied", "SecurityError"); } });`,
  openThrows: `IDBFactory.prototype.open = function () { throw new DOMException("no", "InvalidStateError"); };`,
  // An open request that another tab blocks, after a moment.
  openBlocked: `IDBFactory.prototype.open = function () {
    const request = {};
    setTimeout(() => request.onblocked && request.onblocked({}), 20);
    return request; };`,
  // Reads of the game's database fail (the page's first transaction is the read).
  readFails: `{ const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode) {
      const tx = transaction.apply(this, arguments);
      if (this.name === "verbosa" && (mode || "readonly") === "readonly" && !window.verbosaTestReads) {
        window.verbosaTestReads = true;
        queueMicrotask(() => tx.abort());
      }
      return tx;
    }; }`,
  // Writes refused while the flag is set: a full quota, say.
  writesRefusable: `{ const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      const request = put.apply(this, arguments);
      if (window.verbosaTestRefuseWrites && this.transaction.db.name === "verbosa") this.transaction.abort();
      return request;
    }; }`,
};

const told = (page) => page.waitFor(ok("advance 0.1\nexpect-log Store: progress cannot be saved"), 15, "the player to be told");
const tell = "SaveProblemNotice";

async function storeChecks(browser, url, results) {
  results.storeRefused = [];
  // The database cannot be had at all: the game starts, plays, and says progress is not saved
  // (the cases side by side, each on a profile of its own).
  // "newer": a later build of the game left the database at a version this one cannot open, so
  // the browser's own open fails (VersionError).
  const newer = "new Promise((resolve) => { const o = indexedDB.open('verbosa', 2);" +
                "  o.onupgradeneeded = () => o.result.createObjectStore('settings');" +
                "  o.onsuccess = () => { o.result.close(); resolve(true); }; })";
  await Promise.all(["denied", "openThrows", "openBlocked", "newer"].map(async function (name) {
    const page = await openPhone(browser, refusals[name]);
    try {
      if (name === "newer") {
        await page.send("Page.navigate", { url: new URL("/blank.html", url).href });
        await page.waitFor("document.readyState === 'complete'", 30, "the blank page");
        await page.evaluate(newer);
      }
      await start(page, url);
      await told(page);
      await play(page);
      results.storeRefused.push(name);
    } finally {
      await closePhone(browser, page);
    }
  }));

  // A database the game could not read is not written over by a fresh start's values.
  {
    const page = await openPhone(browser);
    try {
      await start(page, url);
      await page.script("set-store player_own_coins float 4321");
      if ((await landed(page, 10)).length) fail("the game's writes do not reach the database");
      const before = await stored(page);
      if (value(before, "player_own_coins") !== "4321") fail("a write did not reach the database");
      await page.send("Page.addScriptToEvaluateOnNewDocument", { source: refusals.readFails });
      await start(page, url);
      await told(page);
      await play(page);
      const after = await stored(page);
      const changed = differences(before, after);
      if (changed.length) fail("a start that could not read the store wrote over it: " + changed.join("; "));
      results.storeUnreadableKept = Object.keys(after).length;
    } finally {
      await closePhone(browser, page);
    }
  }

  // Writes refused for a while: the refused commit is absent (never half there), the player is
  // told, and the next commit that goes through stores the game's whole store.
  {
    const page = await openPhone(browser, refusals.writesRefusable);
    try {
      await start(page, url);
      if ((await landed(page, 10)).length) fail("the game's writes do not reach the database");
      const before = await stored(page);
      await page.evaluate("window.verbosaTestRefuseWrites = true");
      await play(page);  // the level's start is committed
      await page.script("set-store verbosa_test_probe string refused");
      await told(page);
      await page.frames(10);
      const during = await stored(page);
      if (differences(before, during).length) fail("a refused commit changed the database: " + differences(before, during).join("; "));
      await page.evaluate("window.verbosaTestRefuseWrites = false");
      await page.script("set-store verbosa_test_probe string stored");
      const missing = await landed(page, 10);
      if (missing.length) fail("after writes came back, the database is not the game's store: " + missing.join("; "));
      results.storeRefusedWritesCaughtUp = Object.keys(await stored(page)).length;
    } finally {
      await closePhone(browser, page);
    }
  }
}

// --- a hidden page ------------------------------------------------------------------------------
// A phone's browser hides a page that goes to the background and may freeze it right after (no
// script runs, no timer fires) and later discard it. What the page does when hidden must be done
// by the time the hiding has been handled: the store's refused commit written again, the data
// folder's files kept (the reminders the game schedules on pausing among them). The page is
// hidden and frozen at once (Page.setWebLifecycleState hides it first, as a phone does) and read
// from another page of the same site; then shown again (its window restored), the game goes on
// from where it paused, nothing made up for the time away, and cancels the reminders.
async function hiddenChecks(browser, url, results) {
  const page = await openPhone(browser, refusals.writesRefusable);
  let reader = null;
  try {
    await start(page, url);
    await play(page);
    if ((await landed(page, 10)).length) fail("the game's writes do not reach the database");
    const reminders = (files) => {
      const text = files["notifications.json"];
      return text === undefined ? -1 : JSON.parse(text).notifications.length;
    };
    const remindersBefore = reminders(await page.evaluate("(" + keptFileTexts.toString() + ")()"));
    // A commit refused, then writes allowed again and nothing more committed: only the hidden
    // page's own retry can bring the database up to the game's store.
    await page.evaluate("window.verbosaTestRefuseWrites = true");
    await page.script("set-store verbosa_test_probe string refused-then-hidden");
    await told(page);
    await page.frames(5);
    await page.evaluate("window.verbosaTestRefuseWrites = false;" +
                        "window.verbosaTestCommits = 0;" +
                        "{ const commit = Module.verbosaStore.commit;" +
                        "  Module.verbosaStore.commit = function () { ++window.verbosaTestCommits; return commit.apply(this, arguments); }; }");
    const memory = await inMemory(page);
    if (value(await stored(page), "verbosa_test_probe") === "refused-then-hidden") fail("the refused commit reached the database");
    await page.send("Page.setWebLifecycleState", { state: "frozen" });
    // The frozen page runs nothing: a page of the same site reads what it left.
    reader = await openSameSite(browser, page, url);
    const deadline = Date.now() + 10000;
    let left, files;
    // A read the frozen page's unfinished writes hold up answers null after 2 s.
    const read = (f) => reader.evaluate("Promise.race([(" + f.toString() + ")(), new Promise((r) => setTimeout(() => r(null), 2000))])");
    for (;;) {
      const entries = await read(storedEntries);
      files = (await read(keptFileTexts)) || {};
      left = entries ? differences(memory, entries) : ["the database is held up by the frozen page's unfinished writes"];
      if ((left.length === 0 && reminders(files) > 0) || Date.now() > deadline) break;
      await sleep(100);
    }
    if (left.length) fail("the hidden page did not write the refused commit again: " + left.join("; "));
    if (reminders(files) <= 0) {
      fail("the reminders the game scheduled on pausing were not kept when the page was hidden (" +
           reminders(files) + " kept, " + remindersBefore + " before)");
    }
    // Shown again: the game was paused (the reminders are cancelled on its return) and steps
    // on from there, its first frame back one step, not the time away made up.
    await browser.send("Target.closeTarget", { targetId: reader.targetId });
    reader = null;
    await page.send("Page.setWebLifecycleState", { state: "active" });
    // Still hidden, no frame runs: when it went away, and whether anything but the retry wrote.
    const [away, commitsAway] = await page.evaluate("[performance.now(), window.verbosaTestCommits]");
    if (commitsAway !== 0) fail("the game committed " + commitsAway + " times before the page was frozen: the retry went untested");
    const { windowId } = await browser.send("Browser.getWindowForTarget", { targetId: page.targetId });
    await browser.send("Browser.setWindowBounds", { windowId: windowId, bounds: { windowState: "minimized" } });
    await browser.send("Browser.setWindowBounds", { windowId: windowId, bounds: { windowState: "normal" } });
    await page.waitFor("document.visibilityState === 'visible'", 10, "the page to show again");
    await page.frames(3);
    const firstBack = await page.evaluate("Module.verbosaFrameTimes.find((f) => f.at > " + away + ")");
    if (!firstBack || firstBack.steps !== 1) fail("the first frame back made up the time away: " + JSON.stringify(firstBack));
    await page.expect("expect-screen GamePlay");
    await page.waitFor("(" + keptFileTexts.toString() + ")().then((files) => files['notifications.json'] !== undefined &&" +
                       " JSON.parse(files['notifications.json']).notifications.length === 0)", 10,
                       "the reminders to be cancelled once the game is back");
    results.hidden = { remindersKept: reminders(files), remindersBefore: remindersBefore, firstFrameBackSteps: firstBack.steps };
  } finally {
    if (reader) await browser.send("Target.closeTarget", { targetId: reader.targetId }).catch(() => {});
    await closePhone(browser, page);
  }
}
// Another page of the site (its blank page) in the same profile as `page`, in a window of its own.
async function openSameSite(browser, page, url) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId: page.contextId,
                                                                   newWindow: true });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId: targetId, flatten: true });
  const other = new Page(browser, sessionId);
  other.targetId = targetId;
  await other.send("Runtime.enable");
  await other.send("Page.enable");
  await other.send("Page.navigate", { url: new URL("/blank.html", url).href });
  await other.waitFor("document.readyState === 'complete'", 30, "the blank page");
  return other;
}

// --- Web Audio ----------------------------------------------------------------------------------
// Every AudioContext the page makes, and every buffer source started with where it leads.
const audioWatch = `{
  window.verbosaTestAudio = { contexts: [], started: [] };
  const Context = window.AudioContext;
  window.AudioContext = function (options) {
    const c = new Context(options);
    window.verbosaTestAudio.contexts.push(c);
    return c;
  };
  window.AudioContext.prototype = Context.prototype;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (to) {
    (this.verbosaTestOut = this.verbosaTestOut || []).push(to);
    return connect.apply(this, arguments);
  };
  const startSource = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    window.verbosaTestAudio.started.push(this);
    return startSource.apply(this, arguments);
  };
}`;
// In the page: each started source's way to the speakers, with the gains on it.
function audioPaths() {
  const watch = window.verbosaTestAudio;
  const context = watch.contexts[0];
  return watch.started.map(function (source) {
    const gains = [];
    let node = source;
    for (let hops = 0; hops < 5 && node; ++hops) {
      const next = (node.verbosaTestOut || [])[0];
      if (!next) return { loop: source.loop, reaches: false, gains: gains };
      if (next === context.destination) return { loop: source.loop, reaches: true, gains: gains };
      if (next instanceof GainNode) gains.push(next.gain.value);
      node = next;
    }
    return { loop: source.loop, reaches: false, gains: gains };
  });
}

async function audioChecks(browser, url, results) {
  const page = await openPhone(browser, audioWatch);
  try {
    await start(page, url, true);
    await page.frames(30);
    const before = await page.evaluate("window.verbosaTestAudio.contexts.length");
    if (before !== 0) fail("an audio context was made before any touch");
    // The first touch (on the day's gift, or the home screen) makes and starts the context; the
    // music asked for on the home screen before it starts once its clip is decoded, and the
    // play screen's sounds play.
    await page.tap({ x: PHONE.width * PHONE.ratio * 0.5, y: PHONE.height * PHONE.ratio * 0.08 });
    await page.waitFor("window.verbosaTestAudio.contexts.length > 0 && window.verbosaTestAudio.contexts[0].state === 'running'",
                       10, "the audio context to run after the first touch");
    const state = await page.evaluate("window.verbosaTestAudio.contexts.map((c) => c.state)");
    if (state.length !== 1) fail("the page made " + state.length + " audio contexts");
    await closeGift(page);
    await play(page);
    await page.waitFor("window.verbosaTestAudio.started.some((s) => s.loop)", 15, "the music to start");
    const layout = await page.layout([]);
    const startedBefore = await page.evaluate("window.verbosaTestAudio.started.length");
    await page.drag(layout, "CAT");
    await page.waitFor("window.verbosaTestAudio.started.length > " + startedBefore, 10, "a sound of the found word");
    const paths = await page.evaluate("(" + audioPaths.toString() + ")()");
    const silent = paths.filter((p) => !p.reaches || p.gains.length !== 2 || !p.gains.every((g) => g > 0));
    if (silent.length) fail("sources that do not reach the speakers through their channel and master gains: " + JSON.stringify(silent));
    results.audio = { contextAfterTouch: state[0], sourcesStarted: paths.length, music: paths.filter((p) => p.loop).length };
  } finally {
    await closePhone(browser, page);
  }
}

async function main() {
  const settings = { server: "" };
  const siteServer = await serveSite(settings);
  const origin = "http://127.0.0.1:" + siteServer.address().port;
  const url = origin + "/index.html?lang=en&ads=none";
  const browser = new Browser();
  const results = {};
  try {
    results.seconds = {};
    for (const [name, checks] of [["http", httpChecks], ["store", storeChecks], ["hidden", hiddenChecks], ["audio", audioChecks]]) {
      if (!parts.includes(name)) continue;
      const started = Date.now();
      settings.server = "";
      await checks(browser, url, results, settings, origin);
      results.seconds[name] = (Date.now() - started) / 1000;
    }
  } finally {
    await browser.close();
    siteServer.closeAllConnections();
    siteServer.close();
  }
  fs.writeFileSync(path.join(output.dir, "results.json"), JSON.stringify(results, null, 2) + "\n");
  console.log("web platform test: passed " + JSON.stringify(results));
}

main().catch(function (e) {
  console.error(e.stack || e);
  process.exitCode = 1;
});
