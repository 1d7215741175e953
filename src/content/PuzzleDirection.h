#pragma once
// Which way a word runs on the board, and its numeric form in level files.

#include <cstdint>

namespace Quillet {

enum class PuzzleDirection : int32_t {
  Horizontal = 0,  // letters run to increasing columns
  Vertical = 1,    // letters run to increasing rows
};

class PuzzleDirectionTool {
 public:
  static constexpr int32_t enumToInt(PuzzleDirection direction) { return static_cast<int32_t>(direction); }
  // Level files only ever mark vertical words; anything else is read as horizontal.
  static constexpr PuzzleDirection intToEnum(int32_t directionInt) {
    return directionInt == 1 ? PuzzleDirection::Vertical : PuzzleDirection::Horizontal;
  }
};

}  // namespace Quillet
