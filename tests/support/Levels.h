#pragma once
// Level fixtures shared by the board, word-input and shell tests: a level made from its letters
// and its word placements, and a catalogue of one-word levels.

#include <string>
#include <utility>
#include <vector>

#include "content/SharedText.h"
#include "content/WordLevel.h"

namespace Quillet::testing {

struct Placement {
  const char* word;
  int row;
  int column;
  PuzzleDirection direction;
};

constexpr auto H = PuzzleDirection::Horizontal;
constexpr auto V = PuzzleDirection::Vertical;

inline WordLevel MakeLevel(int order, const char* letters, int rows, int columns,
                           const std::vector<Placement>& placements) {
  WordLevel level;
  level.order = order;
  level.words = SharedText(letters);
  level.rowLength = rows;
  level.columnLength = columns;
  for (const Placement& p : placements) {
    level.puzzleItems.push_back(WordPuzzleItem{SharedText(p.word), p.row, p.column, p.direction});
  }
  return level;
}

// Levels of one three-letter word each (CAT across); order n at index n - 1.
inline std::vector<WordLevel> SimpleLevels(int count) {
  std::vector<WordLevel> levels;
  levels.reserve(static_cast<size_t>(count));
  for (int order = 1; order <= count; ++order) levels.push_back(MakeLevel(order, "CAT", 1, 3, {{"CAT", 0, 0, H}}));
  return levels;
}

}  // namespace Quillet::testing
