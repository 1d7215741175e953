// The page side of the web platform, included in the module script (it sees the module's FS,
// heaps and exports). It keeps what the C++ side cannot do itself: the settings store on
// IndexedDB (or a file under Node), fetch, Web Audio, the Canvas 2D renderer, the fonts and
// pictures, touch and mouse input, and the frame callback's canvas size.
//
// Everything is loaded before main runs (run dependencies): the stored settings, the fonts
// (FontFace) and the pictures (decoded from the packaged files).

/* global Module, FS, HEAPU8, HEAPF32, _malloc, lengthBytesUTF8, stringToUTF8, addRunDependency,
   removeRunDependency, _verbosa_pointer, _verbosa_back, _verbosa_pause, _verbosa_script,
   _free, UTF8ToString, pako */

// Under Node (the script runner) rather than in a page.
const verbosaOnNode = typeof process === "object" && typeof process.versions === "object" &&
                      typeof process.versions.node === "string" && typeof window === "undefined";

function stringToNewUTF8Compat(text) {
  const size = lengthBytesUTF8(text) + 1;
  const ptr = _malloc(size);
  stringToUTF8(text, ptr, size);
  return ptr;
}

// --- gzip: pako, pinned in the build (web/package-lock.json) ---------------------------------
const verbosaPako = verbosaOnNode ? require(require("path").join(__dirname, "pako.min.js")) : pako;
Module.verbosaInflate = function (bytes) {
  // Every member, one after another, as gzip -d reads them; bytes after a member that do not
  // start another are padding.
  const parts = [];
  let total = 0;
  let rest = bytes;
  while (rest.length >= 2 && rest[0] === 0x1f && rest[1] === 0x8b) {
    const inflater = new verbosaPako.Inflate();
    inflater.push(rest, true);
    if (inflater.err) throw new Error(inflater.msg || "inflate failed");
    if (!inflater.ended) throw new Error("truncated gzip stream");
    parts.push(inflater.result);
    total += inflater.result.length;
    const used = rest.length - inflater.strm.avail_in;
    if (used <= 0) break;
    rest = rest.subarray(used);
  }
  if (parts.length === 0) throw new Error("not a gzip stream");
  if (parts.length === 1) return parts[0];
  const out = new Uint8Array(total);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
};
Module.verbosaDeflate = function (bytes) {
  return verbosaPako.gzip(bytes, { level: 9, header: { os: 255, time: 0 } });
};

// --- the settings store -----------------------------------------------------------------------
// Entries are kept as the C++ side writes them, one line each ("P\tkind\tkey\tvalue"), under the
// escaped key. A commit is a list of changes applied at once: one IndexedDB transaction, or one
// file replaced by rename under Node.
//
// A browser may refuse the database (private modes, a sandboxed frame, another tab holding it)
// or a write (a full quota): the game then plays on from memory and the store says why progress
// is not saved. A commit the database refused leaves the stored copy behind the game's, so the
// next one writes the whole store in its transaction: what is stored is always the store as it
// was at one commit, never a later commit's writes on top of a lost one's.
Module.verbosaStore = (function () {
  const entries = new Map();
  let problem = "";
  let db = null;
  let file = null;
  let behind = false;  // a commit did not reach the database
  let refusals = 0;

  function apply(lines) {
    const changes = [];
    for (const line of lines.split("\n")) {
      if (!line) continue;
      const fields = line.split("\t");
      if (fields[0] === "C") {
        entries.clear();
        changes.push({ clear: true });
      } else if (fields[0] === "D" && fields.length === 2) {
        entries.delete(fields[1]);
        changes.push({ remove: fields[1] });
      } else if (fields[0] === "P" && fields.length === 4) {
        entries.set(fields[2], line);
        changes.push({ put: fields[2], line: line });
      }
    }
    return changes;
  }

  function loadFile(path) {
    const fs = require("fs");
    file = path;
    try {
      apply(fs.readFileSync(path, "utf8"));
    } catch (e) {
      if (e.code !== "ENOENT") problem = "the stored settings could not be read: " + e.message;
    }
  }

  function refused(why) {
    problem = why;
    behind = true;
    ++refusals;
  }

  function lost(connection, why) {
    if (db !== connection) return;
    db = null;
    problem = why;
  }

  // Resolves once the stored entries are in `entries`, or once it is clear they cannot be read
  // (then nothing is read, and nothing is ever written: a store the game could not read must
  // not be overwritten by a fresh start's values).
  function loadIndexedDb() {
    return new Promise(function (resolve) {
      let settled = false;
      const done = function (why) {
        if (settled) return;
        settled = true;
        if (why) {
          problem = why;
          entries.clear();
        }
        resolve();
      };
      let open;
      try {
        if (typeof indexedDB === "undefined" || !indexedDB) {
          done("this browser keeps no data for the page; progress is not saved");
          return;
        }
        open = indexedDB.open("verbosa", 1);
      } catch (e) {
        // A sandboxed or opaque page: the database is denied outright.
        done("the browser's storage is not available to the page (" + (e && e.name) + "); progress is not saved");
        return;
      }
      open.onupgradeneeded = function () {
        open.result.createObjectStore("settings");
      };
      open.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        done("the browser's storage cannot be opened (" + (open.error && open.error.name) + "); progress is not saved");
      };
      // Another tab of the game holds an older version of the database open.
      open.onblocked = function () {
        done("the browser's storage is held by another page of the game; progress is not saved");
      };
      open.onsuccess = function () {
        const connection = open.result;
        if (settled) {
          connection.close();  // came after the game started without it
          return;
        }
        connection.onversionchange = function () {
          connection.close();
          lost(connection, "another page of the game took over the browser's storage; progress is not saved");
        };
        connection.onclose = function () {
          lost(connection, "the browser closed the page's storage; progress is not saved");
        };
        try {
          // Keys and values in one transaction: the same state of the database, read whole.
          const tx = connection.transaction("settings", "readonly");
          const store = tx.objectStore("settings");
          const keys = store.getAllKeys();
          const values = store.getAll();
          tx.oncomplete = function () {
            for (let i = 0; i < keys.result.length; ++i) {
              if (typeof keys.result[i] === "string" && typeof values.result[i] === "string") {
                entries.set(keys.result[i], values.result[i]);
              }
            }
            db = connection;
            done("");
          };
          tx.onabort = function () {
            connection.close();
            done("the stored settings could not be read (" + (tx.error && tx.error.name) + "); progress is not saved");
          };
        } catch (e) {
          connection.close();
          done("the stored settings could not be read (" + (e && e.name) + "); progress is not saved");
        }
      };
    });
  }

  function write(changes) {
    if (!db) return;
    const whole = behind;
    if (!whole && changes.length === 0) return;
    const refusalsBefore = refusals;
    let tx = null;
    try {
      tx = db.transaction("settings", "readwrite");
      const store = tx.objectStore("settings");
      if (whole) {
        store.clear();
        for (const [key, line] of entries) store.put(line, key);
      } else {
        for (const c of changes) {
          if (c.clear) store.clear();
          else if (c.remove !== undefined) store.delete(c.remove);
          else store.put(c.line, c.put);
        }
      }
      // Committed now rather than once the page has seen the writes' answers: a page hidden right
      // after may be frozen before it sees them, and its writes must land all the same.
      if (typeof tx.commit === "function") tx.commit();
    } catch (e) {
      if (tx) {
        try {
          tx.abort();
        } catch (ignored) {}
      }
      refused("the browser's storage refused a write (" + (e && e.name) + "); progress is kept in memory and written again");
      return;
    }
    tx.oncomplete = function () {
      // The whole store is stored: nothing is behind unless a commit was refused meanwhile.
      if (whole && refusals === refusalsBefore) {
        behind = false;
        problem = "";
      }
    };
    tx.onabort = function () {
      refused("the browser's storage refused a write (" + (tx.error && tx.error.name) +
              "); progress is kept in memory and written again");
    };
  }


  return {
    load: function () {
      if (verbosaOnNode) {
        const args = process.argv;
        const at = args.indexOf("--data-dir");
        const dir = at >= 0 && at + 1 < args.length ? args[at + 1] : ".";
        require("fs").mkdirSync(dir, { recursive: true });
        loadFile(require("path").join(dir, "settings.lines"));
        return Promise.resolve();
      }
      return loadIndexedDb();
    },
    loadedLines: function () {
      return Array.from(entries.values()).join("\n");
    },
    problem: function () {
      return problem;
    },
    // A page going out of sight may not come back: what is behind is tried once more.
    flush: function () {
      if (behind) write([]);
    },
    commit: function (lines) {
      const changes = apply(lines);
      if (file) {
        const fs = require("fs");
        const text = Array.from(entries.values()).join("\n") + "\n";
        try {
          fs.writeFileSync(file + ".tmp", text);
          fs.renameSync(file + ".tmp", file);
          problem = "";
        } catch (e) {
          problem = "the settings cannot be written: " + e.message;
        }
        return;
      }
      write(changes);
    },
  };
})();

// --- the data folder --------------------------------------------------------------------------
// The files the game keeps in its data folder beside the store (the downloaded configuration,
// the consent choice, the reminders) are in the page's memory file system; in a browser they are
// kept in a database of their own ("verbosa-files", an entry per file), put back into the folder
// before main runs and written again when they change (looked at every two seconds and when the
// page is hidden; each look's changes in one transaction). Half-written files (*.tmp) and the
// analytics stand-in's event log (*.jsonl, which only grows and is read by nobody here) are not
// kept. Without the database the files live as long as the page, as they always did.
Module.verbosaFiles = (function () {
  const dir = "/data";
  const saved = new Map();  // name -> "mtime/size" as last written
  let db = null;
  let writing = false;

  function kept(name) {
    return name !== "." && name !== ".." && !/\.(tmp|jsonl)$/.test(name);
  }
  function stamp(st) {
    return st.mtime.getTime() + "/" + st.size;
  }
  function load() {
    return new Promise(function (resolve) {
      try {
        FS.mkdirTree(dir);
      } catch (e) {}
      let open;
      try {
        open = indexedDB.open("verbosa-files", 1);
      } catch (e) {
        resolve();
        return;
      }
      open.onupgradeneeded = function () {
        open.result.createObjectStore("files");
      };
      open.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        resolve();
      };
      open.onblocked = function () {
        resolve();
      };
      open.onsuccess = function () {
        const connection = open.result;
        try {
          const tx = connection.transaction("files", "readonly");
          const keys = tx.objectStore("files").getAllKeys();
          const values = tx.objectStore("files").getAll();
          tx.oncomplete = function () {
            for (let i = 0; i < keys.result.length; ++i) {
              const name = keys.result[i];
              if (typeof name !== "string" || !kept(name) || name.indexOf("/") >= 0) continue;
              const path = dir + "/" + name;
              FS.writeFile(path, values.result[i]);
              saved.set(name, stamp(FS.stat(path)));
            }
            db = connection;
            resolve();
          };
          tx.onabort = function () {
            connection.close();
            resolve();
          };
        } catch (e) {
          connection.close();
          resolve();
        }
      };
    });
  }
  function store() {
    if (!db || writing) return;
    const puts = [];
    const present = new Set();
    let names = [];
    try {
      names = FS.readdir(dir);
    } catch (e) {}
    for (const name of names) {
      if (!kept(name)) continue;
      const path = dir + "/" + name;
      const st = FS.stat(path);
      if (!FS.isFile(st.mode)) continue;
      present.add(name);
      if (saved.get(name) !== stamp(st)) puts.push({ name: name, stamp: stamp(st), bytes: FS.readFile(path) });
    }
    const removed = Array.from(saved.keys()).filter(function (name) {
      return !present.has(name);
    });
    if (puts.length === 0 && removed.length === 0) return;
    writing = true;
    try {
      const tx = db.transaction("files", "readwrite");
      const files = tx.objectStore("files");
      for (const p of puts) files.put(p.bytes, p.name);
      for (const name of removed) files.delete(name);
      if (typeof tx.commit === "function") tx.commit();  // as the store's: lands if the page freezes
      tx.oncomplete = function () {
        for (const p of puts) saved.set(p.name, p.stamp);
        for (const name of removed) saved.delete(name);
        writing = false;
      };
      tx.onabort = function () {
        writing = false;  // looked at again next time
      };
    } catch (e) {
      writing = false;
    }
  }
  if (!verbosaOnNode && typeof document !== "undefined") setInterval(store, 2000);
  return { load: load, store: store };
})();

// --- HTTP on fetch ----------------------------------------------------------------------------
// The desktop client's address rules: http and https only, plain http only to this machine, a
// redirect only to the same host and never from https down to http; an answer larger than the
// limit fails without being read whole.
Module.verbosaHttp = (function () {
  const requests = new Map();
  let next = 1;

  function loopback(host) {
    return host === "127.0.0.1" || host === "localhost" || host === "[::1]";
  }
  // Why an address may not be fetched, or "".
  function refusal(address) {
    let url;
    try {
      url = new URL(address);
    } catch (e) {
      return "not an address";
    }
    if (url.protocol !== "https:" && url.protocol !== "http:") return "not a web address";
    if (url.protocol === "http:" && !loopback(url.hostname)) return "plain http is only for this machine";
    if (url.username || url.password) return "an address with a user name";
    return "";
  }
  function redirectRefusal(from, to) {
    const a = new URL(from), b = new URL(to);
    if (a.hostname !== b.hostname) return "redirected to another host";
    if (a.protocol === "https:" && b.protocol !== "https:") return "redirected from https to http";
    return refusal(to);
  }
  // The body, at most maxBytes of it, streamed where the runtime can.
  function readBody(response, maxBytes, controller) {
    const tooLarge = new Error("the answer is larger than the limit");
    if (!response.body || typeof response.body.getReader !== "function") {
      return response.arrayBuffer().then(function (buffer) {
        if (buffer.byteLength > maxBytes) throw tooLarge;
        return new Uint8Array(buffer);
      });
    }
    const reader = response.body.getReader();
    const parts = [];
    let total = 0;
    const pump = function () {
      return reader.read().then(function (step) {
        if (step.done) {
          const body = new Uint8Array(total);
          let at = 0;
          for (const p of parts) {
            body.set(p, at);
            at += p.length;
          }
          return body;
        }
        total += step.value.length;
        if (total > maxBytes) {
          if (controller) controller.abort();
          throw tooLarge;
        }
        parts.push(step.value);
        return pump();
      });
    };
    return pump();
  }

  return {
    get: function (url, timeoutSeconds, maxBytes) {
      const id = next++;
      const r = { done: false, error: "", status: 0, statusLine: "", body: new Uint8Array(0), abort: null };
      requests.set(id, r);
      const finish = function (error) {
        if (r.done) return;
        r.done = true;
        r.error = error;
        if (error) {
          r.status = 0;
          r.statusLine = "";
          r.body = new Uint8Array(0);
        }
      };
      if (typeof fetch !== "function") {
        finish("this runtime has no network");
        return id;
      }
      const why = refusal(url);
      if (why) {
        finish("address refused (" + why + ")");
        return id;
      }
      const controller = typeof AbortController !== "undefined" ? new AbortController() : null;
      r.abort = controller;
      let timer = null;
      if (timeoutSeconds > 0 && controller) {
        timer = setTimeout(function () {
          controller.abort();
          finish("timed out");
        }, timeoutSeconds * 1000);
      }
      // No cookies or other credentials: the game's requests carry what their address says.
      fetch(url, { signal: controller ? controller.signal : undefined, credentials: "omit", cache: "no-store" })
        .then(function (response) {
          return response;
        }, function () {
          // The browser tells a page no more than that: a server that cannot be reached and one
          // on another origin whose answers the page may not read look the same from here (the
          // browser's own console says which).
          throw new Error("no answer the page may read: the server cannot be reached, or it is on another origin " +
                          "and its answers do not allow this page (Access-Control-Allow-Origin)");
        })
        .then(function (response) {
          if (r.done) return;
          // The browser has followed the redirect already: a page cannot see where one leads
          // before it is sent (redirect: "manual" gives an opaque answer without its Location),
          // so the answer of one to another host is refused here instead.
          if (response.redirected) {
            const moved = redirectRefusal(url, response.url);
            if (moved) throw new Error(moved);
          }
          const length = Number(response.headers.get("content-length") || 0);
          if (length > maxBytes) throw new Error("the answer is larger than the limit");
          return readBody(response, maxBytes, controller).then(function (body) {
            if (r.done) return;
            r.status = response.status;
            r.statusLine = "HTTP/1.1 " + response.status + (response.statusText ? " " + response.statusText : "");
            r.body = body;
            finish("");
          });
        })
        .catch(function (e) {
          finish(e && e.message ? e.message : "the request failed");
        })
        .finally(function () {
          if (timer) clearTimeout(timer);
        });
      return id;
    },
    done: function (id) {
      const r = requests.get(id);
      return !r || r.done;
    },
    result: function (id) {
      return requests.get(id) || { error: "unknown request", status: 0, statusLine: "", body: new Uint8Array(0) };
    },
    forget: function (id) {
      const r = requests.get(id);
      if (r && !r.done && r.abort) r.abort.abort();
      requests.delete(id);
    },
  };
})();

// --- Web Audio --------------------------------------------------------------------------------
// Browsers let a page make sound only after a touch or a key: the context is made and resumed on
// the first one, and the clips known by then are decoded; a clip the game loads later is decoded
// when it loads, which is mostly when it is first played. A sound asked for while its clip
// decodes plays when the clip is ready if that is soon (a click a moment late is still its
// click), and a looping one (the music) whenever that is, even after a wait for the first touch;
// a short sound asked for before the first touch is dropped.
Module.verbosaAudio = (function () {
  let context = null;
  let master = null;
  let muted = false;
  const clips = [null];
  const channels = new Map();
  let nextChannel = 1;
  const kLateMs = 250;  // how late a short sound may still start

  function start() {
    if (context || typeof AudioContext === "undefined") return;
    context = new AudioContext();
    master = context.createGain();
    master.gain.value = muted ? 0 : 1;
    master.connect(context.destination);
    for (const clip of clips) if (clip) decode(clip);
  }
  function decode(clip) {
    if (!context || clip.buffer || clip.decoding) return;
    clip.decoding = true;
    const bytes = FS.readFile(clip.path);
    context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)).then(
      function (buffer) {
        clip.buffer = buffer;
        startWaiting();
      },
      function () {
        console.error("audio: cannot decode " + clip.path);
      }
    );
  }
  function begin(channel, clip, loop, volume) {
    const source = context.createBufferSource();
    source.buffer = clip.buffer;
    source.loop = loop;
    const gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(master);
    source.onended = function () {
      if (channel.source === source) channel.playing = false;
    };
    channel.source = source;
    channel.gain = gain;
    channel.playing = true;
    channel.waiting = null;
    source.start();
  }
  // Sounds asked for before their clip was ready.
  function startWaiting() {
    if (!context) return;
    for (const channel of channels.values()) {
      const w = channel.waiting;
      if (!w || !clips[w.clip] || !clips[w.clip].buffer) continue;
      if (w.loop || performance.now() - w.asked <= kLateMs) begin(channel, clips[w.clip], w.loop, channel.volume);
      else channel.waiting = null;
    }
  }
  // A finger's touch lets the page start sound when it lifts, not when it lands (pointerdown
  // counts only for a mouse): the context is made on the first of these and resumed on each
  // until it runs.
  if (typeof window !== "undefined") {
    const unlock = function () {
      start();
      if (context && context.state === "suspended") context.resume().catch(function () {});
    };
    for (const name of ["pointerdown", "pointerup", "touchend", "keydown", "click"]) {
      window.addEventListener(name, unlock, true);
    }
  }
  return {
    load: function (path) {
      if (typeof AudioContext === "undefined") return 0;
      const clip = { path: path, buffer: null, decoding: false };
      clips.push(clip);
      decode(clip);
      return clips.length - 1;
    },
    open: function () {
      const id = nextChannel++;
      channels.set(id, { source: null, gain: null, volume: 1, playing: false, waiting: null });
      return id;
    },
    close: function (id) {
      this.stop(id);
      channels.delete(id);
    },
    play: function (id, clipId, loop, volume) {
      const channel = channels.get(id);
      const clip = clips[clipId];
      if (!channel || !clip) return;
      this.stop(id);
      channel.volume = volume;
      if (!context || !clip.buffer) {
        if (loop || context) channel.waiting = { clip: clipId, loop: loop, asked: performance.now() };
        return;
      }
      begin(channel, clip, loop, volume);
    },
    stop: function (id) {
      const channel = channels.get(id);
      if (!channel) return;
      channel.waiting = null;
      if (!channel.source) return;
      try {
        channel.source.stop();
      } catch (e) {}
      channel.source = null;
      channel.playing = false;
    },
    volume: function (id, volume) {
      const channel = channels.get(id);
      if (!channel) return;
      channel.volume = volume;
      if (channel.gain) channel.gain.gain.value = volume;
    },
    // A sound waiting for its clip counts as playing: it will be heard.
    playing: function (id) {
      const channel = channels.get(id);
      if (!channel) return false;
      const w = channel.waiting;
      if (w && !w.loop && performance.now() - w.asked > kLateMs) channel.waiting = null;
      return channel.playing || !!channel.waiting;
    },
    mute: function (value) {
      muted = value;
      if (master) master.gain.value = muted ? 0 : 1;
    },
  };
})();

// --- pictures and fonts -----------------------------------------------------------------------
const verbosaPictures = new Map();  // packaged name ("ui/coin") -> ImageBitmap
Module.verbosaPictures = verbosaPictures;
let verbosaSlices = {};
const verbosaFontFamilies = new Map();  // "fonts/NotoSans-Bold" -> CSS family

function verbosaPreloadPage() {
  const waits = [];
  const walk = function (dir) {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = dir + "/" + name;
      if (FS.isDir(FS.stat(path).mode)) {
        walk(path);
      } else if (/\.(png|jpg)$/.test(name)) {
        const bytes = FS.readFile(path);
        const blob = new Blob([bytes], { type: name.endsWith(".png") ? "image/png" : "image/jpeg" });
        const key = path.substring("/assets/".length).replace(/\.(png|jpg)$/, "");
        waits.push(
          createImageBitmap(blob).then(
            function (bitmap) {
              verbosaPictures.set(key, bitmap);
            },
            function () {
              console.error("no picture " + key);
            }
          )
        );
      }
    }
  };
  walk("/assets");
  try {
    verbosaSlices = JSON.parse(new TextDecoder().decode(FS.readFile("/assets/ui/slices.json")));
  } catch (e) {
    verbosaSlices = {};
  }
  // The fonts are served beside the page (they are not in the package).
  for (const name of ["NotoSans-Regular", "NotoSans-Bold", "NotoSansArabic-Regular", "NotoSansArabic-Bold",
                      "NotoSansThai-Regular", "NotoSansThai-Bold"]) {
    const face = new FontFace("Verbosa-" + name, "url(assets/fonts/" + name + ".ttf)");
    verbosaFontFamilies.set("fonts/" + name, "Verbosa-" + name);
    waits.push(
      face.load().then(
        function (loaded) {
          document.fonts.add(loaded);
        },
        function () {
          console.error("font " + name + " did not load");
        }
      )
    );
  }
  return Promise.all(waits);
}

// --- the Canvas 2D renderer -------------------------------------------------------------------
Module.verbosaRenderer = (function () {
  let canvas = null;
  let ctx = null;
  const tinted = new Map();
  const layouts = new Map();
  let frame = 0;
  let drawn = [];  // the texts of the frame being drawn (tests look at the last frame's)

  function picture(name) {
    return verbosaPictures.get(name) || null;
  }
  function css(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }
  // A picture multiplied by a colour, kept while it is drawn.
  function tint(name, bitmap, r, g, b) {
    if (r >= 0.999 && g >= 0.999 && b >= 0.999) return bitmap;
    const key = name + "|" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255);
    let entry = tinted.get(key);
    if (!entry) {
      const c = document.createElement("canvas");
      c.width = bitmap.width;
      c.height = bitmap.height;
      const t = c.getContext("2d");
      t.drawImage(bitmap, 0, 0);
      t.globalCompositeOperation = "multiply";
      t.fillStyle = css(r, g, b, 1);
      t.fillRect(0, 0, c.width, c.height);
      t.globalCompositeOperation = "destination-in";
      t.drawImage(bitmap, 0, 0);
      entry = { canvas: c, used: frame };
      tinted.set(key, entry);
    }
    entry.used = frame;
    return entry.canvas;
  }
  // Local rect coordinates (y up) -> a frame whose origin is the rect's top left, y down.
  function place(f, at, rect) {
    ctx.setTransform(f[at], f[at + 1], f[at + 2], f[at + 3], f[at + 4], f[at + 5]);
    ctx.transform(1, 0, 0, -1, rect[0], rect[1] + rect[3]);
  }
  function roundedRect(w, h, radius) {
    const r = Math.min(radius, w / 2, h / 2);
    ctx.beginPath();
    ctx.moveTo(r, 0);
    ctx.arcTo(w, 0, w, h, r);
    ctx.arcTo(w, h, 0, h, r);
    ctx.arcTo(0, h, 0, 0, r);
    ctx.arcTo(0, 0, w, 0, r);
    ctx.closePath();
  }
  function drawSliced(src, b, pw, ph, w, h) {
    const l = b.left || 0, bo = b.bottom || 0, r = b.right || 0, t = b.top || 0;
    const kx = Math.min(1, w / Math.max(1, l + r));
    const ky = Math.min(1, h / Math.max(1, bo + t));
    const xs = [0, l * kx, w - r * kx, w];
    const ys = [0, t * ky, h - bo * ky, h];
    const us = [0, l, pw - r, pw];
    const vs = [0, t, ph - bo, ph];
    if (us[2] - us[1] < 1) {
      us[1] = Math.max(0, Math.floor(pw / 2));
      us[2] = us[1] + 1;
    }
    if (vs[2] - vs[1] < 1) {
      vs[1] = Math.floor(ph / 2);
      vs[2] = vs[1] + 1;
    }
    for (let j = 0; j < 3; ++j) {
      for (let i = 0; i < 3; ++i) {
        const dw = xs[i + 1] - xs[i], dh = ys[j + 1] - ys[j];
        const sw = us[i + 1] - us[i], sh = vs[j + 1] - vs[j];
        if (dw > 0 && dh > 0 && sw > 0 && sh > 0) ctx.drawImage(src, us[i], vs[j], sw, sh, xs[i], ys[j], dw, dh);
      }
    }
  }

  // Greedy wrapping at spaces, colour runs kept; lines of runs {text, color, width}.
  function layOut(segments, family, px, boxW, boxH) {
    ctx.font = px + "px " + family;
    const lineSkip = Math.round(px * 1.362);
    const words = [];
    for (const seg of segments) {
      const pieces = seg.text.replace(/\r/g, "").split(/(\n| +)/);
      for (const p of pieces) {
        if (p === "") continue;
        words.push({ text: p, color: seg.color, space: p[0] === " ", br: p === "\n" });
      }
    }
    const lines = [];
    let line = [];
    let width = 0;
    const endLine = function () {
      while (line.length && line[line.length - 1].space) {
        width -= line[line.length - 1].width;
        line.pop();
      }
      lines.push({ runs: line, width: width });
      line = [];
      width = 0;
    };
    for (const w of words) {
      if (w.br) {
        endLine();
        continue;
      }
      if (w.space && line.length === 0) continue;
      const ww = ctx.measureText(w.text).width;
      if (!w.space && line.length && width + ww > boxW) endLine();
      line.push({ text: w.text, color: w.color, width: ww, space: w.space });
      width += ww;
    }
    endLine();
    let widest = 0;
    for (const l of lines) widest = Math.max(widest, l.width);
    return { lines: lines, lineSkip: lineSkip, px: px, fits: widest <= boxW + 0.5 && lines.length * lineSkip <= boxH };
  }
  function layout(key, segments, family, px, boxW, boxH, bestFit) {
    let entry = layouts.get(key);
    if (!entry) {
      let laid = layOut(segments, family, px, boxW, boxH);
      if (!laid.fits && bestFit) {
        let lo = Math.max(4, Math.floor(px / 4)), hi = px - 1, best = lo;
        while (lo <= hi) {
          const mid = (lo + hi) >> 1;
          if (layOut(segments, family, mid, boxW, boxH).fits) {
            best = mid;
            lo = mid + 1;
          } else {
            hi = mid - 1;
          }
        }
        laid = layOut(segments, family, best, boxW, boxH);
      }
      entry = { laid: laid, used: frame };
      layouts.set(key, entry);
    }
    entry.used = frame;
    return entry.laid;
  }

  return {
    attach: function (element) {
      canvas = element;
      ctx = canvas.getContext("2d", { alpha: false });
    },
    // The family list a label of `font` is drawn with (tests draw with it too).
    families: function (font) {
      const primary = font || "fonts/NotoSans-Bold";
      const regular = primary.indexOf("Regular") >= 0;
      return [primary, regular ? "fonts/NotoSansArabic-Regular" : "fonts/NotoSansArabic-Bold",
              regular ? "fonts/NotoSansThai-Regular" : "fonts/NotoSansThai-Bold"]
        .map(function (n) { return '"' + (verbosaFontFamilies.get(n) || n) + '"'; })
        .join(",") + ",sans-serif";
    },
    begin: function (f) {
      if (!ctx) return;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = "rgb(12,12,20)";
      ctx.fillRect(0, 0, f[0], f[1]);
      ctx.save();
      ctx.beginPath();
      ctx.rect(Math.round(f[2]), Math.round(f[3]), Math.round(f[4]), Math.round(f[5]));
      ctx.clip();
      ctx.imageSmoothingQuality = "high";
    },
    image: function (name, f) {
      if (!ctx) return;
      const type = f[0], method = f[1], amount = f[2], preserve = f[3] > 0, radius = f[4];
      const r = f[5], g = f[6], b = f[7], a = f[8];
      const rect = [f[15], f[16], f[17], f[18]];
      // A horizontal fill grows from the right edge; a radial one runs counter-clockwise.
      const fromRight = f[19] > 0;
      const w = rect[2], h = rect[3];
      if (a <= 0 || w === 0 || h === 0) return;
      const bitmap = name ? picture(name) : null;
      if (name && !bitmap) return;
      place(f, 9, rect);
      ctx.globalAlpha = Math.min(1, a);
      const src = bitmap ? tint(name, bitmap, r, g, b) : null;
      const pw = bitmap ? bitmap.width : 1, ph = bitmap ? bitmap.height : 1;
      if (type === 3 && amount < 1) {  // filled
        const k = Math.max(0, amount);
        if (k <= 0) return;
        if (method === 0) {
          const u = fromRight ? pw * (1 - k) : 0, x = fromRight ? w * (1 - k) : 0;
          if (src) ctx.drawImage(src, u, 0, pw * k, ph, x, 0, w * k, h);
          else {
            ctx.fillStyle = css(r, g, b, 1);
            ctx.fillRect(x, 0, w * k, h);
          }
        } else if (method === 1) {
          if (src) ctx.drawImage(src, 0, ph * (1 - k), pw, ph * k, 0, h * (1 - k), w, h * k);
          else {
            ctx.fillStyle = css(r, g, b, 1);
            ctx.fillRect(0, h * (1 - k), w, h * k);
          }
        } else {
          // From the top, clockwise (counter-clockwise right to left).
          const sweep = Math.min(1, k) * 2 * Math.PI;
          const turn = fromRight ? -1 : 1;
          ctx.save();
          ctx.beginPath();
          ctx.moveTo(w / 2, h / 2);
          const steps = Math.max(2, Math.ceil(sweep / 0.1));
          for (let i = 0; i <= steps; ++i) {
            const angle = (sweep * i) / steps;
            const dx = turn * Math.sin(angle), dy = Math.cos(angle);
            const t = 0.5 / Math.max(Math.abs(dx), Math.abs(dy));
            ctx.lineTo((0.5 + dx * t) * w, (0.5 - dy * t) * h);
          }
          ctx.closePath();
          ctx.clip();
          if (src) ctx.drawImage(src, 0, 0, w, h);
          else {
            ctx.fillStyle = css(r, g, b, 1);
            ctx.fillRect(0, 0, w, h);
          }
          ctx.restore();
        }
        return;
      }
      if (!src) {
        ctx.fillStyle = css(r, g, b, 1);
        if (radius > 0) {
          roundedRect(w, h, radius);
          ctx.fill();
        } else {
          ctx.fillRect(0, 0, w, h);
        }
        return;
      }
      const slices = verbosaSlices[name];
      if (type === 1 && slices) {
        drawSliced(src, slices, pw, ph, w, h);
        return;
      }
      let x = 0, y = 0, dw = w, dh = h;
      if (preserve && pw > 0 && ph > 0 && w > 0 && h > 0) {
        const aspect = pw / ph;
        if (w / h > aspect) {
          dw = h * aspect;
          x = (w - dw) / 2;
        } else {
          dh = w / aspect;
          y = (h - dh) / 2;
        }
      }
      ctx.drawImage(src, x, y, dw, dh);
    },
    text: function (joined, font, f) {
      if (!ctx) return;
      const size = f[0], alignment = f[1], bestFit = f[2] > 0;
      const own = css(f[3], f[4], f[5], 1), alpha = f[6];
      const rect = [f[14], f[15], f[16], f[17]];
      const sx = Math.hypot(f[8], f[9]), sy = Math.hypot(f[10], f[11]);
      const px = Math.round(size * sy);
      if (px < 1 || sx <= 0 || sy <= 0) return;
      const boxW = Math.round(rect[2] * sx), boxH = Math.round(rect[3] * sy);
      const family = this.families(font);
      const segments = [];
      for (const part of joined.split("\x01")) {
        if (!part) continue;
        const cut = part.indexOf("\x02");
        const color = part.substring(0, cut);
        segments.push({ text: part.substring(cut + 1), color: color || null });
      }
      const key = joined + "|" + family + "|" + px + "|" + boxW + "|" + boxH + "|" + (bestFit ? 1 : 0);
      const laid = layout(key, segments, family, px, boxW, boxH, bestFit);
      place(f, 8, rect);
      ctx.scale(1 / sx, 1 / sy);
      ctx.globalAlpha = Math.min(1, alpha);
      ctx.font = laid.px + "px " + family;
      ctx.textBaseline = "alphabetic";
      // Labels come shaped and in display order: drawn left to right as they are, never reordered.
      ctx.direction = "ltr";
      const column = alignment % 3, row = Math.floor(alignment / 3);
      const block = laid.lines.length * laid.lineSkip;
      let y = row === 0 ? 0 : row === 1 ? Math.floor((boxH - block) / 2) : boxH - block;
      const ascent = Math.round(laid.px * 1.069);
      const placed = [];
      for (const line of laid.lines) {
        let x = column === 0 ? 0 : column === 1 ? Math.floor((boxW - line.width) / 2) : boxW - line.width;
        for (const run of line.runs) {
          if (!run.space) placed.push({ run: run, x: x, y: y + ascent });
          x += run.width;
        }
        y += laid.lineSkip;
      }
      // The outline as the desktop draws it: a ring of the given width (output pixels) around every
      // run, all rings first so no run's ring covers its neighbour's letters.
      const outline = f[7];
      if (outline > 0 && f[21] > 0) {
        ctx.globalAlpha = Math.min(1, f[21]);
        ctx.strokeStyle = css(f[18], f[19], f[20], 1);
        ctx.lineWidth = 2 * outline;
        ctx.lineJoin = "round";
        for (const p of placed) ctx.strokeText("\u202D" + p.run.text + "\u202C", p.x, p.y);
        ctx.globalAlpha = Math.min(1, alpha);
      }
      for (const p of placed) {
        let color = own;
        if (p.run.color) {
          const hex = p.run.color;
          color = "rgba(" + parseInt(hex.substr(1, 2), 16) + "," + parseInt(hex.substr(3, 2), 16) + "," +
                  parseInt(hex.substr(5, 2), 16) + "," + parseInt(hex.substr(7, 2), 16) / 255 + ")";
        }
        ctx.fillStyle = color;
        ctx.fillText("\u202D" + p.run.text + "\u202C", p.x, p.y);
        drawn.push(p.run.text);
      }
    },
    line: function (points, f) {
      if (!ctx) return;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = Math.min(1, f[4]);
      ctx.strokeStyle = css(f[1], f[2], f[3], 1);
      ctx.fillStyle = ctx.strokeStyle;
      ctx.lineWidth = f[0];
      ctx.lineCap = "round";
      ctx.lineJoin = "round";
      if (points.length === 2) {
        ctx.beginPath();
        ctx.arc(points[0], points[1], f[0] / 2, 0, 2 * Math.PI);
        ctx.fill();
        return;
      }
      ctx.beginPath();
      ctx.moveTo(points[0], points[1]);
      for (let i = 2; i < points.length; i += 2) ctx.lineTo(points[i], points[i + 1]);
      ctx.stroke();
    },
    end: function () {
      if (!ctx) return;
      ctx.restore();
      Module.verbosaDrawnTexts = drawn;
      drawn = [];
      ++frame;
      if (Module.verbosaFirstFrameMs === undefined) {
        Module.verbosaFirstFrameMs = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
      }
      Module.verbosaFrames = frame;
      if (frame % 120 === 0) {
        for (const [key, entry] of tinted) if (entry.used + 600 < frame) tinted.delete(key);
        for (const [key, entry] of layouts) if (entry.used + 600 < frame) layouts.delete(key);
      }
    },
  };
})();

// --- the page: canvas size, input, back key, visibility ----------------------------------------
Module.verbosaCanvasSize = function () {
  const canvas = Module.canvas;
  if (!canvas) {
    // Under Node there is no page: the run's --window size stands in.
    return [1080, 1920];
  }
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  return [w, h];
};

// The last few hundred frames' callback times in milliseconds, with the steps each ran.
Module.verbosaFrameTimes = [];
Module.verbosaFrameSpent = function (ms, steps) {
  const times = Module.verbosaFrameTimes;
  times.push({ ms: ms, steps: steps, at: performance.now() });
  if (times.length > 600) times.shift();
};

Module.verbosaGameEnded = function () {
  if (Module.onGameEnded) Module.onGameEnded();
};

function verbosaAttachPage(canvas) {
  Module.verbosaRenderer.attach(canvas);
  let primary = null;
  const send = function (held, event) {
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / Math.max(1, box.width);
    const x = (event.clientX - box.left) * ratio, y = (event.clientY - box.top) * ratio;
    _verbosa_pointer(held ? 1 : 0, x, y);
    // What the game was last handed (canvas pixels, and the frames drawn by then): a test
    // driving the page waits on it until a frame has seen a point it sent.
    Module.verbosaPointer = { held: held, x: x, y: y, frame: Module.verbosaFrames || 0 };
  };
  canvas.addEventListener("pointerdown", function (e) {
    if (primary !== null) return;
    primary = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    send(true, e);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", function (e) {
    if (e.pointerId !== primary) return;
    send(true, e);
    e.preventDefault();
  });
  const up = function (e) {
    if (e.pointerId !== primary) return;
    primary = null;
    send(false, e);
    e.preventDefault();
  };
  canvas.addEventListener("pointerup", up);
  canvas.addEventListener("pointercancel", up);
  window.addEventListener("keydown", function (e) {
    if (e.key === "Escape" || e.key === "Backspace" || e.key === "BrowserBack") {
      _verbosa_back();
      e.preventDefault();
    }
  });
  // The browser's back button or gesture: one page of history of our own to go back from.
  history.pushState({ verbosa: true }, "");
  window.addEventListener("popstate", function () {
    _verbosa_back();
    history.pushState({ verbosa: true }, "");
  });
  // Hidden: the game pauses first (it schedules its reminders then), and what it leaves is
  // written at once, the data folder's files and any commit the database refused: a hidden page
  // may be frozen or closed before a timer fires again.
  document.addEventListener("visibilitychange", function () {
    _verbosa_pause(document.hidden ? 1 : 0);
    if (document.hidden) {
      Module.verbosaFiles.store();
      Module.verbosaStore.flush();
    }
  });
}

// Before main: the stored settings (a run dependency), then, in a page, the pictures (decoded
// from the package's files, which are all in place once the runtime is up) and the fonts; main
// runs when they are ready.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency("verbosa-store");
  Module.verbosaStore.load().then(function () {
    removeRunDependency("verbosa-store");
  });
  if (!verbosaOnNode) {
    addRunDependency("verbosa-files");
    Module.verbosaFiles.load().then(function () {
      removeRunDependency("verbosa-files");
    });
  }
});
if (!verbosaOnNode) {
  Module.noInitialRun = true;
  Module.onRuntimeInitialized = function () {
    verbosaPreloadPage().then(function () {
      verbosaAttachPage(Module.canvas);
      Module.callMain(Module.verbosaArguments || []);
    });
  };
}

// The runner's script commands on the live page (tests drive the page with them).
Module.verbosaScript = function (lines) {
  const text = stringToNewUTF8Compat(lines);
  try {
    return UTF8ToString(_verbosa_script(text));
  } finally {
    _free(text);
  }
};
