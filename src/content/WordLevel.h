#pragma once
// One level: the wheel letters, the board size and the placed words.

#include <cstdint>
#include <vector>

#include "content/SharedText.h"
#include "content/WordPuzzleItem.h"

namespace Quillet {

struct WordLevel {
  SharedText words;          // the wheel letters, in wheel order
  int32_t rowLength = 0;     // board rows
  int32_t columnLength = 0;  // board columns
  int32_t order = 0;         // level number, from 1
  std::vector<WordPuzzleItem> puzzleItems;
};

}  // namespace Quillet
