/*
 * Maps a level's order to wheel and board sizes by fixed steps, without state, so the same order
 * gives the same answer to whoever asks.
 */
#include "levelgen/Curve.h"

namespace levelgen {

LevelShape TargetShape(int order) {
  if (order <= 5) return {{3, 3}, {2, 3}};
  if (order <= 10) return {{4, 4}, {3, 4}};
  if (order <= 15) return {{4, 4}, {3, 5}};
  if (order <= 20) return {{5, 5}, {3, 5}};
  if (order <= 50) return {{5, 5}, {4, 6}};
  if (order <= 150) return {{5, 6}, {4, 7}};
  if (order <= 300) return {{6, 6}, {5, 8}};
  if (order <= 600) return {{6, 7}, {5, 9}};
  return {{7, 8}, {6, 10}};
}

LevelShape AllowedShape(int order) {
  const LevelShape target = TargetShape(order);
  if (order <= 5) return target;  // the first chapter is exactly three letters, two or three words
  LevelShape allowed = target;
  // One letter below the target is allowed, but not under three: order 60 aims at 5 to 6 letters
  // and 4 to 7 words, and may have 4 to 6 and 2 to 7.
  allowed.letters.min = target.letters.min - 1 < 3 ? 3 : target.letters.min - 1;
  allowed.words.min = 2;
  return allowed;
}

ChapterBand BandOf(int order) {
  static const int kBounds[] = {5, 10, 20, 30, 40, 50, 100, 200, 500, 1000, 2000, 3000, 4000, 5000};
  int first = 1;
  for (const int last : kBounds) {
    if (order <= last) return {first, last};
    first = last + 1;
  }
  // Whole thousands past the table; taking one off first keeps 6000 in 5001 to 6000.
  const int base = ((order - 1) / 1000) * 1000;
  return {base + 1, base + 1000};
}

}  // namespace levelgen
