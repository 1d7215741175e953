// Plays a headless script (tests/e2e/*.vs) on the live page the way a player plays: a swipe is
// a finger dragged over the wheel's letters, a tap is a finger on the button's centre, back is
// the Escape key, each sent through the browser's own input (DevTools Input.dispatch...), and
// `solve` spells the level's words in the order the headless `solve` does (print-words), each
// dragged by the finger and left to land on the board. Waits (advance) let the same game time
// pass in the page, so the run meets the native run's moments without real-time sleeping; every
// expectation and wait is the game's own script command, checked on the page.
"use strict";

const { fail, parseLayout } = require("./devtools.js");

// Judged with the desktop's software renderer only (the native runs check them).
const desktopOnly = /^(expect-legible|print-legibility)$/;

// An expression for the page: the word is found (no longer the next one) and has landed on the
// board, as the headless solve waits.
function wordLanded(word) {
  return "(function () { const w = Module.verbosaScript('print-words');" +
         " return w.indexOf('words next " + word + "\\n') < 0 && w.indexOf('words flying false') >= 0; })()";
}

class TouchPlayer {
  // hooks[n].beforeSolve(layout), hooks[n].afterWord(word, layout): called around the script's
  // n-th `solve`, when there are such hooks.
  constructor(page, hooks) {
    this.page = page;
    this.hooks = hooks || [];
    this.solves = 0;
    this.words = [];
  }

  async run(text) {
    // Lines that only check or let time pass go to the page together (one call), up to 3 s of
    // game time; a line of input first sends what waits.
    let batch = [];
    let batchSteps = 0;  // of 1/60 s
    const flush = async () => {
      if (batch.length) await this.quiet(batch);
      batch = [];
      batchSteps = 0;
    };
    const lines = text.split("\n");
    for (let i = 0; i < lines.length; ++i) {
      const line = lines[i].trim();
      if (!line || line.startsWith("#")) continue;
      const [command, ...args] = line.split(/\s+/);
      if (desktopOnly.test(command) || command === "quit") continue;  // a page is closed, not quit
      const where = "line " + (i + 1) + " (" + line + ")";
      if (command === "advance") {
        // In whole steps, as the runner counts them, at most 3 s to a call.
        let steps = Math.round(Number(args[0]) * 60);
        while (steps > 0) {
          if (batchSteps >= 180) await flush();
          const piece = Math.min(steps, 180 - batchSteps);
          batch.push({ line: "advance " + piece / 60, where: where });
          batchSteps += piece;
          steps -= piece;
        }
        continue;
      }
      if (command === "wait-word-tables" || command.startsWith("expect-")) {
        batch.push({ line: line, where: where });
        continue;
      }
      await flush();
      this.where = where;
      await this.play(command, args);
    }
    await flush();
  }

  // Checks and waits, played by the page's own script runner (advance steps the game there).
  async quiet(batch) {
    const page = this.page;
    const answer = await page.script(batch.map((b) => b.line).join("\n"));
    if (answer.indexOf("ok") !== 0) {
      const at = /script:(\d+):/.exec(answer);
      const where = at ? batch[Number(at[1]) - 1].where : batch.map((b) => b.where).join(", ");
      await page.screenshot("failed").catch(function () {});
      fail(where + ": " + answer.replace(/^failed\n/, "").trim() + " (screenshot failed.png)");
    }
    // The page draws what the time brought before anything else is sent.
    if (batch.some((b) => b.line.startsWith("advance"))) await page.nextFrame();
  }

  async play(command, args) {
    const page = this.page;
    if (command === "swipe") {
      await page.drag(await page.layout([]), args[0]);
    } else if (command === "solve") {
      await this.solve();
    } else if (command === "tap" || command === "tap-if") {
      const text = await page.script("expect-active " + args[0] + " true\nprint-layout " + args[0]);
      if (text.indexOf("ok") !== 0) {
        if (command === "tap-if" && !/not unique/.test(text)) return;
        fail(this.where + ": " + text.replace(/^failed\n/, "").trim());
      }
      await page.tap(parseLayout(text).nodes[args[0]]);
    } else if (command === "back") {
      await page.key("Escape", 27);
      await page.nextFrame();
    } else {
      fail(this.where + ": no way to play this by touch");
    }
  }

  async solve() {
    const page = this.page;
    const hooks = this.hooks[this.solves++];
    if (hooks) await hooks.beforeSolve(await page.layout([]));
    const level = [];
    for (;;) {
      const layout = await page.layout([], "print-words");
      const next = (/^words next (.*)$/m.exec(layout.printed) || [])[1];
      if (next === undefined) fail(this.where + ": print-words says " + layout.printed);
      if (next === "") break;
      if (level.length > 50) fail(this.where + ": the level never runs out of words (" + level.join(" ") + ")");
      await page.drag(layout, next);
      if (!(await page.inGame(10, wordLanded(next)))) {
        await page.screenshot("not-found").catch(function () {});
        fail(this.where + ": " + next + " was dragged on the wheel but not found (screenshot not-found.png)");
      }
      level.push(next);
      if (hooks) await hooks.afterWord(next, layout);
    }
    this.words.push(level);
  }
}

module.exports = { TouchPlayer, wordLanded };
