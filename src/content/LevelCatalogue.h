#pragma once
// The ordered list of every level of the current language, built from the level document: the
// file's levels, then (for a player near the end of them) the repeat levels drawn from the file
// with the fixed-seed draws. The level with order n is at index n - 1.
//
// Plain data and functions, so the build can run without a scene; LevelData is the scene
// component that holds the game's one catalogue.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/WordLevel.h"

namespace Quillet {

class LevelCatalogue {
 public:
  std::vector<WordLevel> levels;
  int32_t sourceCount = 0;  // levels read from the file, before repeats
  bool expanded = false;    // the repeat step ran (even if it appended nothing)
  std::string error;        // why the document could not be read; empty when it could

  // Parses `json` (the decompressed level file) and appends repeats when fewer than ten file
  // levels remain after `lastPlayingOrder`. Logs "<Admob src levels>N" and, when repeats ran,
  // "<Admob levels>M". A document that cannot be read gives a logged error and an empty
  // catalogue, never repeats.
  static LevelCatalogue Build(std::string_view json, int32_t lastPlayingOrder);

  // Appends one copy of a file level per kept draw: new WordLevel and WordPuzzleItem objects
  // sharing the words of their source, numbered on from sourceCount + 1. `levels` must hold
  // exactly the sourceCount file levels.
  static void AppendRepeatLevels(std::vector<WordLevel>& levels, int32_t sourceCount);

  // Heap and inline bytes held by `levels` (shared texts counted once).
  static size_t MemoryBytes(const std::vector<WordLevel>& levels);
};

}  // namespace Quillet
