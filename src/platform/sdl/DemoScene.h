#pragma once
// A scene laid out like the play screen (background, board cells with letters, the letter tray
// with a drawn path, the button bar, counters), built from the packaged art. It shows the
// renderer at work before the game's own screens exist, and is what the renderer benchmark and
// the look-over screenshots draw.

#include <string>

#include "engine/Color.h"

namespace engine {
class Node;
}

namespace sdl {

struct DemoSceneOptions {
  std::string background = "bg/bgi3";
  engine::Color chapterColour = engine::Color::FromBytes(0x00, 0xa0, 0xe9);
  bool darkLetters = true;  // letters for a light background
};

// Builds the scene under `root` (the design canvas).
void BuildDemoPlayScene(engine::Node& root, const DemoSceneOptions& options = {});

}  // namespace sdl
