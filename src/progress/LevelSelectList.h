#pragma once
// The level screen's content: the chosen chapter's name, range and progress over its picture
// veiled in its colour, and its levels (LevelItem<order>, numbered by level order), centred in
// the room below. Levels up to the reached one can be played (the reached one is marked as
// current, earlier ones with a star); later ones are locked, their number still readable and a
// small lock in the corner. Rebuilt each time the
// screen is enabled, or when another chapter is chosen while it shows.

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/SingleInstance.h"

namespace engine {
class Node;
}

namespace Quillet {

class LevelSelectList final : public engine::SingleInstance<LevelSelectList> {
 public:
  static constexpr int kColumns = 4;
  static constexpr engine::Vec2 kItemSize{210.0f, 210.0f};
  static constexpr engine::Vec2 kItemSpacing{30.0f, 30.0f};
  // The grid's room: below the header, above the foot of the screen.
  static constexpr float kGridTop = 480.0f;
  static constexpr float kGridBottom = 90.0f;

  // The grid for a chapter of `levels` levels: few levels get bigger items, so a short chapter
  // fills the screen as well as a long one.
  struct GridShape {
    int columns = kColumns;
    float item = kItemSize.x;
    float spacing = kItemSpacing.x;
  };
  static GridShape ShapeFor(int levels);

  // The chapter the level screen lists; chosen on the chapter screen before it opens.
  static inline int32_t selectedChapter = 1;
  static void ShowChapter(int32_t chapter);

  engine::Node* grid = nullptr;   // holds the items (with a GridLayoutGroup)
  engine::Node* title = nullptr;  // the level range of the chapter
  engine::Node* chapterTitle = nullptr;   // "Chapter 4"
  engine::Node* shade = nullptr;          // the veil over the backdrop, in the chapter's colour
  engine::Node* progressFill = nullptr;   // the share of the chapter's levels done
  engine::Node* progressCount = nullptr;  // "2/10"

  void Rebuild();
  // A tap on a level: plays it when it is reached.
  static void Choose(int32_t order);

 protected:
  void OnEnable() override { Rebuild(); }
};

}  // namespace Quillet
