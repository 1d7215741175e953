#pragma once
// The level screen's content: the levels of the chosen chapter (LevelItem<order>, numbered by
// level order), four to a row. Levels up to the reached one can be played (the reached one is
// marked as current, earlier ones with a star); later ones are locked. Rebuilt each time the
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

  // The chapter the level screen lists; chosen on the chapter screen before it opens.
  static inline int32_t selectedChapter = 1;
  static void ShowChapter(int32_t chapter);

  engine::Node* grid = nullptr;   // holds the items (with a GridLayoutGroup)
  engine::Node* title = nullptr;  // the level range of the chapter

  void Rebuild();
  // A tap on a level: plays it when it is reached.
  static void Choose(int32_t order);

 protected:
  void OnEnable() override { Rebuild(); }
};

}  // namespace Quillet
