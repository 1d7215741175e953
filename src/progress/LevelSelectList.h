#pragma once
// The level screen's content: the chosen chapter's name, range and progress over its picture
// veiled in its colour, and its levels (LevelItem<order>, numbered by level order), centred in
// the room below. Levels up to the reached one can be played (the reached one is marked as
// current, earlier ones with a star); later ones are locked, their number still readable and a
// small lock in the corner. Rebuilt each time the
// screen is enabled, or when another chapter is chosen while it shows.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/SingleInstance.h"

namespace engine {
class Node;
}

namespace Quillet {

class LevelSelectList final : public engine::SingleInstance<LevelSelectList> {
 public:
  static constexpr engine::Vec2 kItemSize{210.0f, 210.0f};  // the design size the item's parts are drawn for
  // The grid's room: below the header, above the foot of the screen (and the banner, when one shows).
  static constexpr float kGridTop = 480.0f;
  static constexpr float kGridBottom = 90.0f;
  static constexpr float kSideMargin = 50.0f;
  // Items grow to fill the room up to this size; the gap between them grows with them.
  static constexpr float kItemCap = 340.0f;
  static constexpr float kSpacingShare = 0.14f;
  static constexpr int kMinColumns = 3, kMaxColumns = 5;
  static constexpr float kShortRowWeight = 0.9f;
  static constexpr float kStrayRowWeight = 0.8f;

  // The grid for a chapter of `levels` levels in a room of that size: the biggest items that fit,
  // in three to five columns (fewer levels, fewer columns), full rows where they cost little in
  // size; a short last row is centred under the others.
  struct GridShape {
    int columns = 4;
    float item = kItemSize.x;
    float spacing = kItemSize.x * kSpacingShare;
    int Rows(int levels) const { return columns > 0 ? (levels + columns - 1) / columns : 0; }
  };
  static GridShape ShapeFor(int levels, engine::Vec2 room);
  // The room under the header of a screen of that size, with a banner of that height at its foot.
  static engine::Vec2 RoomFor(engine::Vec2 screen, float bannerInset);
  // The banner's height at the foot of the selection screens, 0 when none shows.
  static float BannerInset();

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
  void Start() override;
  void OnEnable() override { Rebuild(); }

 private:
  engine::Subscription banner_;
};

}  // namespace Quillet
