#pragma once
// A seeded random player for the whole game: from one seed it plays frame after frame as a
// careless player would - taps anywhere and on the buttons the finger can reach, strokes across
// the wheel (random letter runs and the level's own words, so it gets through levels, chapter
// ends and guides), the back key, the app going to the background and back, the test ad networks
// filling, failing and being closed - and at random moments kills the game and opens it again on
// what the store had committed. All along it checks what must always hold:
//
//   - a lock is never held past its bound of engine time: the interface buttons (3 s, not counting
//     a guide on screen), the scene switch (1 s after the last switch), the back key (1.5 s after
//     the last switch, not counting the update prompt's own lock), a word in flight (4 s), a
//     completed level still on the play screen (6 s);
//   - the game is never stuck: "stuck" is 45 s of engine time in which at least 5 back presses
//     and at least 5 tries at tapping a reachable button (on every reachable button the dice
//     picked, or with none reachable) left unchanged the scene, the screen, the open popups, the
//     full-screen ad, the guide, the level and its found words;
//   - coins are a finite number, never negative, and never go down without a hint being taken
//     (counting what a completed level still owes, which a relaunch pays);
//   - the wheel is never dead: on a wheel nothing covers or holds (the play screen presenting
//     1.5 s, no popup, guide, ad or ad cover, the letters still for 0.5 s, no tap for 0.5 s), the
//     level's next word spelled three times in a row is not ignored all three times;
//   - the level reached and the brilliance earned never go back, within a run or across a
//     relaunch;
//   - a relaunch after a kill or a quit loads the store clean (no repaired key, no save-problem
//     notice) with the same coins and owed coins, and the found words of the level under way.
//
// A failure names the seed and the last inputs, so the run can be replayed (the same seed plays
// the same frames).

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace Quillet::monkey {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  double seconds = 60.0;   // engine time to play, loading screens included
  int inputsShown = 30;    // how many of the last inputs a failure lists
  bool verbose = false;    // every input to standard output as it is played
  // Runs before every frame: the checks' own tests break the game here on purpose.
  std::function<void(engine::Engine&)> beforeFrame;
};

struct MonkeyReport {
  bool ok = true;
  std::string failure;  // what broke, the seed and the last inputs
  int launches = 0;
  int inputs = 0;
  long long frames = 0;
  int levelsCompleted = 0;
  int highestLevel = 0;
  int kills = 0;
  std::string language;     // the phone's language, drawn from the seed
  std::string canvas;       // the design canvas of the phone's shape
  // What the run went through, to tell how much of the game it reached.
  int completeScreens = 0;  // level complete screens entered
  int chapterEnds = 0;      // of them, at a chapter's last level
  int guides = 0;           // guides that came on screen
  int fullScreenAds = 0;    // full-screen test ads that came up
  int popups = 0;           // popups opened
  int wheelMisses = 0;      // strokes of the level's word on a free wheel that did not count
};

MonkeyReport RunMonkey(const MonkeyOptions& options);

// One line for a summary: "seed 7: 3 launches, 1200 inputs, ...".
std::string Describe(const MonkeyOptions& options, const MonkeyReport& report);

}  // namespace Quillet::monkey
