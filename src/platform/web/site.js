// The site's own settings, read by the page before the game starts. Edit this file where the
// site is served: `server` is the game server's base address ("https://host[:port]"), which the
// game fetches its configuration from and reports progress to; empty plays without one. A
// server on another origin than the page must allow it (Access-Control-Allow-Origin).
var verbosaSite = { server: "" };
