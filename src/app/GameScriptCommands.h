#pragma once
// The game's own script commands for the headless runner:
//   swipe WORD        spell WORD on the wheel with the finger (exit 2 when the wheel cannot)
//   stroke WORD       the same with the finger kept down on the last letter (`release` ends it)
//   solve             spell every word of the current level not yet found, letting each land
//   expect-screen S   the presenting screen is S (Home, GamePlay, GameComplete, LevelSelect,
//                     ChapterSelect)
//   dump-tree FILE    write every node (path, active, text) to FILE, for debugging
//   print-layout [NODE...]   print where the named nodes, the wheel letters and the board cells
//                     are in the output picture (pixels: centre x, y and width; a node's height
//                     too), one a line: "layout node NAME X Y W H", "layout letter L X Y W",
//                     "layout cell WORD I X Y W"
//   expect-legible    every text drawn now stands out from what is behind it (WCAG contrast)
//   print-legibility  list every text drawn now with its contrast
//   set-store KEY int|string VALUE   write one key of the store (a player's earlier progress)

namespace headless {
class HeadlessRunner;
}

namespace app {

void RegisterGameScriptCommands(headless::HeadlessRunner& runner);

}  // namespace app
