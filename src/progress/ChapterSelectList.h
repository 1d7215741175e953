#pragma once
// The chapter screen's content: one card per chapter reached so far (ChapterItem1, ChapterItem2,
// ...), in its colour with its background picture, the current chapter marked with a star; twelve
// cards to a page of the paging scroll view, opened at the current chapter's page. A card opens
// the level screen with that chapter's levels. Rebuilt each time the screen is enabled.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace Quillet {

class UIScrollView;

class ChapterSelectList final : public engine::Component {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kPerPage = 12;
  static constexpr engine::Vec2 kCardSize{300.0f, 330.0f};
  static constexpr engine::Vec2 kCardSpacing{36.0f, 40.0f};
  static constexpr float kPageWidth = 1080.0f;
  static constexpr float kPageHeight = 1480.0f;

  UIScrollView* pages = nullptr;

  // Chapters from the first to the one of the reached level, as far as the catalogue goes.
  static int32_t ReachedChapterCount();
  void Rebuild();

 protected:
  void OnEnable() override { Rebuild(); }

 private:
  void AddCard(engine::Node& grid, int32_t chapter, bool current);
};

}  // namespace Quillet
