// Serves the web build's folder over plain HTTP: only the files in it, read-only.
// usage: node scripts/web-serve.js DIR [HOST] [PORT]
// HOST 127.0.0.1 (the default) keeps it to this machine; 0.0.0.0 lets a phone on the same network
// open http://<this machine's address>:PORT/ (anyone on that network can then load the page).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const root = path.resolve(process.argv[2] || "build/web");
const host = process.argv[3] || "127.0.0.1";
const port = Number(process.argv[4] || 8080);
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".ttf": "font/ttf", ".txt": "text/plain" };

http.createServer(function (req, res) {
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(405);
    res.end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch (e) {
    res.writeHead(400);
    res.end();
    return;
  }
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
  if (req.method === "HEAD") {
    res.end();
    return;
  }
  fs.createReadStream(file).pipe(res);
}).listen(port, host, function () {
  console.log("web-serve: http://" + host + ":" + port + "/ serves " + root + " (Ctrl-C stops)");
});
