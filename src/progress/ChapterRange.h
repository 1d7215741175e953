#pragma once
// Chapters by number: chapter 1 holds levels 1-5, chapter 2 levels 6-10, chapters 3 to 6 ten
// levels each (11-50), and every chapter from 7 on twenty levels (51-70, 71-90, ...), the same
// cut as the backgrounds and colours.

#include <cstdint>

namespace Quillet {

struct ChapterRange {
  int32_t chapter = 1;     // from 1
  int32_t firstLevel = 1;  // order of its first level
  int32_t levelCount = 5;

  constexpr int32_t lastLevel() const { return firstLevel + levelCount - 1; }
  constexpr bool Contains(int32_t order) const { return order >= firstLevel && order <= lastLevel(); }

  static constexpr int32_t ChapterOfLevel(int32_t order) {
    if (order <= 5) return 1;
    if (order <= 10) return 2;
    if (order <= 50) return 3 + (order - 11) / 10;
    return 7 + (order - 51) / 20;
  }
  static constexpr ChapterRange OfChapter(int32_t chapter) {
    if (chapter <= 1) return {1, 1, 5};
    if (chapter == 2) return {2, 6, 5};
    if (chapter <= 6) return {chapter, 11 + (chapter - 3) * 10, 10};
    return {chapter, 51 + (chapter - 7) * 20, 20};
  }
  static constexpr ChapterRange OfLevel(int32_t order) { return OfChapter(ChapterOfLevel(order)); }

  // The last level the screens show for the chapter: its own last level, or the catalogue's
  // when the catalogue (of that many levels; 0: unknown) ends inside the chapter.
  constexpr int32_t LastShownLevel(int32_t catalogueSize) const {
    return catalogueSize > 0 && catalogueSize < lastLevel() ? catalogueSize : lastLevel();
  }
};

}  // namespace Quillet
