#pragma once
// One word of a level and where it stands on the board.

#include <cstdint>

#include "content/PuzzleDirection.h"
#include "content/SharedText.h"

namespace Quillet {

struct WordPuzzleItem {
  SharedText puzzle;  // the word in upper case, as spelled on the board
  int32_t row = 0;    // board row of the first letter, from 0 at the top
  int32_t column = 0; // board column of the first letter, from 0 at the left
  PuzzleDirection direction = PuzzleDirection::Horizontal;
};

}  // namespace Quillet
