#pragma once
// The fixed-seed draws that pick the repeat levels appended after the file's levels. The level
// catalogue copies levels with them, and the word dictionary replays the very same draws to give
// each repeat level the bonus and special words of the level it copies.

#include <cstdint>

#include "content/SubtractiveRandom.h"

namespace Quillet {

class LevelRepeatDraws {
 public:
  static constexpr int32_t kSeed = 4814472;
  static constexpr int kDrawCount = 12000;
  // Draws that land on one of the first levels (the introductory ones) are skipped.
  static constexpr int32_t kFirstRepeatableIndex = 100;
  // Repeats are appended only when fewer than this many file levels remain after the last played one.
  static constexpr int32_t kLevelsLeftBeforeRepeat = 10;

  // Whether a catalogue of `sourceCount` file levels gets repeats for a player whose last played
  // level is `lastPlayingOrder`. Never for an empty file: there is nothing to draw from.
  static constexpr bool ShouldRepeat(int32_t sourceCount, int32_t lastPlayingOrder) {
    return sourceCount > 0 &&
           static_cast<int64_t>(sourceCount) < static_cast<int64_t>(lastPlayingOrder) + kLevelsLeftBeforeRepeat;
  }

  // Calls fn(sourceIndex) for each kept draw, in draw order; sourceIndex is a 0-based index of
  // the file's levels (always >= kFirstRepeatableIndex). The modulus is the file's level count,
  // never a grown list. Does nothing for sourceCount <= 0.
  template <typename Fn>
  static void ForEachSource(int32_t sourceCount, Fn&& fn) {
    if (sourceCount <= 0) return;
    SubtractiveRandom random(kSeed);
    for (int draw = 0; draw < kDrawCount; ++draw) {
      const int32_t index = random.Next() % sourceCount;
      if (index >= kFirstRepeatableIndex) fn(index);
    }
  }

  // Number of kept draws for `sourceCount` file levels.
  static int CountKept(int32_t sourceCount);
};

}  // namespace Quillet
