#pragma once
// The headless demo (`verbosa --headless --demo`): a bot plays the game from a fresh start, the
// way the scripts do (the same word-spelling and solving functions), and says what it does:
//
//   demo: home after 7.4 s, coins 200
//   daily gift: box 2 opened (+30), coins 230
//   level 1: CAT ... found
//   level 2: OWN ... bonus word
//   level 5 complete, coins 249, chapter finished
//
// It plays on a data folder of its own (made and removed by the demo) unless --data-dir names
// one, so a player's own progress is never touched; background work finishes where it starts and
// the dice have a fixed seed (unless --seed), so every run tells the same story.

#include <functional>
#include <iosfwd>

namespace headless {
class HeadlessRunner;
}

namespace app {

struct ProgramOptions;

// How many levels the bot plays: the first chapter, whose last level pays the chapter reward.
inline constexpr int kDemoLevels = 5;

// Runs the demo with `boot` registering and loading the game's scenes; writes its story to `out`.
// Returns 0 when every level was played, 1 when the game stopped answering as expected (the
// line says where), 2 when the runner could not be set up.
int RunDemo(const ProgramOptions& options, const std::function<void(headless::HeadlessRunner&)>& boot, std::ostream& out);

}  // namespace app
