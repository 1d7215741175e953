#pragma once
// The difficulty curve: how many wheel letters and board words a level of a given order has.
// The generator aims at the target; the validator accepts the wider allowed range, which leaves
// room for languages whose common vocabulary is thinner at the long wheel sizes.

#include <cstddef>

namespace levelgen {

struct Range {
  int min = 0;
  int max = 0;
  bool Contains(int value) const { return value >= min && value <= max; }
};

struct LevelShape {
  Range letters;  // wheel letters
  Range words;    // board words
};

// What the generator aims at for level `order` (from 1). `letters.min`..`letters.max` is the
// band it draws the wheel size from.
LevelShape TargetShape(int order);
// What a shipped level may have.
LevelShape AllowedShape(int order);

// The board never has more columns than this, so cells stay large on a phone; nor more rows.
inline constexpr int kMaxBoardColumns = 10;
inline constexpr int kMaxBoardRows = 10;

// Chapter ranges for reports: the first chapters as they are, then wider bands.
struct ChapterBand {
  int first = 0;
  int last = 0;
};
ChapterBand BandOf(int order);

}  // namespace levelgen
