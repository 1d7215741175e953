/*
 * Fills the level screen from the selected chapter and the reached level. Rebuild does the whole
 * job each time: it drops the old tiles, refreshes the header and progress bar, asks ShapeFor for
 * the tile size that suits the room, and then creates and lays out the tiles. A tap goes through
 * Choose to LevelReplay, and the play scene opens only if that accepts the level. The selected
 * chapter is static, so it can be set before the screen exists.
 */
#include "progress/LevelSelectList.h"

#include <algorithm>
#include <string>

#include "audio/AFXButton.h"
#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "progress/ChapterRange.h"
#include "progress/HomeProgressView.h"
#include "progress/LevelReplay.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/LayoutKit.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

// A level not reached yet: a dark tile whose number still reads, a small lock in its corner.
constexpr engine::Color kLockedColour{0.16f, 0.15f, 0.26f, 0.85f};
constexpr engine::Color kLockedNumberColour{0.80f, 0.80f, 0.88f, 1.0f};

}  // namespace

void LevelSelectList::ShowChapter(int32_t chapter) {
  // Stored even when no list is showing; the next OnEnable then builds from it. Orders below 1
  // become chapter 1.
  selectedChapter = std::max(1, chapter);
  LevelSelectList* list = Instance();
  if (list != nullptr && list->IsActiveAndEnabled()) list->Rebuild();
}

void LevelSelectList::Start() {
  // A banner that comes while the screen shows: the grid again, above it.
  if (GUIEventHandler* events = GUIEventHandler::Instance()) {
    banner_ = events->onBannerADAboutToShow.Scoped([this] {
      if (IsActiveAndEnabled()) Rebuild();
    });
  }
}

void LevelSelectList::Choose(int32_t order) {
  LevelReplay* replay = LevelReplay::Instance();
  if (replay == nullptr || !replay->PlayLevel(order)) return;
  ShellLinks::links().switchToPlayGameScene();
}

LevelSelectList::GridShape LevelSelectList::ShapeFor(int levels, engine::Vec2 room) {
  GridShape best;
  if (levels <= 0) return best;
  best.item = 0.0f;
  float bestScore = 0.0f;
  // Length of a row or column in item sizes, gaps included: span(3, 1) is 3 + 2 * 0.14 = 3.28.
  // Dividing the room by it gives the biggest item that fits.
  const auto span = [](int cells, float item) {
    return static_cast<float>(cells) * item + static_cast<float>(std::max(0, cells - 1)) * item * kSpacingShare;
  };
  // For 10 levels in a 980 x 1350 room, 3 columns give items of 298.8 with one in the last row,
  // score 239.0; 4 columns give 221.7, score 199.5; 5 columns give 176.3 in full rows, score
  // 176.3. Three columns win.
  for (int columns = std::min(levels, kMinColumns); columns <= std::min(levels, kMaxColumns); ++columns) {
    const int rows = (levels + columns - 1) / columns;
    const int lastRow = levels - (rows - 1) * columns;
    const float item = std::min({kItemCap, room.x / span(columns, 1.0f), room.y / span(rows, 1.0f)});
    // Full rows look tidier: a short last row needs clearly bigger items to win, a row less than
    // half full still bigger ones. On a tie the fewer columns win (the grid stands taller).
    const float weight = lastRow == columns ? 1.0f : 2 * lastRow >= columns ? kShortRowWeight : kStrayRowWeight;
    const float score = item * weight;
    if (score > bestScore + 0.5f) {
      best = {columns, item, item * kSpacingShare};
      bestScore = score;
    }
  }
  // A room with no width or height leaves the item at 0, so the design size is used rather than
  // invisible tiles.
  if (best.item <= 0.0f) best = {std::min(levels, kMaxColumns), kItemSize.x, kItemSize.x * kSpacingShare};
  return best;
}

engine::Vec2 LevelSelectList::RoomFor(engine::Vec2 screen, float bannerInset) {
  return {std::max(0.0f, screen.x - 2.0f * kSideMargin),
          std::max(0.0f, screen.y - kGridTop - kGridBottom - std::max(0.0f, bannerInset))};
}

float LevelSelectList::BannerInset() {
  const ServiceLinks& services = ServiceLinks::links();
  // Both links are optional and are checked with IsSet before the call; either one missing means
  // no inset.
  const bool banner = services.ShouldShowBannerAD.IsSet() && services.ShouldShowBannerAD();
  return banner && services.UIBannerAdHeight.IsSet() ? std::max(0.0f, services.UIBannerAdHeight()) : 0.0f;
}

void LevelSelectList::Rebuild() {
  if (grid == nullptr) return;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    engine::Node& child = grid->Child(i);
    // The blank name keeps a search for "LevelItem<order>" from finding an outgoing tile instead
    // of its replacement. The rising index relies on Destroy leaving the child in the list during
    // this loop.
    child.SetName("");
    child.SetActive(false);
    child.Destroy();
  }
  const ChapterRange range = ChapterRange::OfChapter(selectedChapter);
  const LevelData* levels = LevelData::Instance();
  const int32_t count = levels != nullptr ? levels->LevelCount() : 0;
  const int32_t last = std::min(range.lastLevel(), count);
  const int32_t reached = LevelReplay::ReachedLevel();
  const int32_t shownLast = range.LastShownLevel(count);
  if (title != nullptr) {
    LayoutKit::TextOf(*title).text = std::to_string(range.firstLevel) + " - " + std::to_string(shownLast);
  }
  if (chapterTitle != nullptr) {
    LayoutKit::TextOf(*chapterTitle).text = HomeProgressView::ChapterTitle(range.chapter, BackgroundControl::is_ar_language);
  }
  const engine::Color colour = BackgroundControl::ColorByLevel(range.firstLevel);
  if (shade != nullptr) {
    LayoutKit::ImageOf(*shade).color = engine::Color{colour.r * 0.35f, colour.g * 0.35f, colour.b * 0.35f, 0.55f};
  }
  const int32_t total = std::max(0, shownLast - range.firstLevel + 1);
  // The reached level itself is not counted as done: with first level 11, last shown 20 and
  // reached level 13 this is 2 of 10. The clamp gives 0 for a chapter ahead and the full total for
  // one already passed.
  const int32_t done = std::clamp(reached - range.firstLevel, 0, total);
  if (progressCount != nullptr) LayoutKit::TextOf(*progressCount).text = std::to_string(done) + "/" + std::to_string(total);
  if (progressFill != nullptr) {
    const float share = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
    progressFill->SetActive(share > 0.0f);
    // From the track's start; right to left the layout mirrors it to the right end.
    progressFill->Transform().SetAnchors({0.0f, 0.0f}, {share, 1.0f});
    // With no size of its own the fill takes its width from the anchors alone, so a share of 0.2
    // covers a fifth of the track.
    progressFill->Transform().sizeDelta = {0.0f, 0.0f};
    progressFill->Transform().anchoredPosition = {0.0f, 0.0f};
  }

  const int items = std::max(0, last - range.firstLevel + 1);
  const engine::Node* screen = grid->Parent();
  // A parent without a size yet falls back to 1080 x 1920, which keeps ShapeFor from working with
  // an empty room.
  const engine::Vec2 screenSize{screen != nullptr && screen->Width() > 0.0f ? screen->Width() : 1080.0f,
                                screen != nullptr && screen->Height() > 0.0f ? screen->Height() : 1920.0f};
  const engine::Vec2 room = RoomFor(screenSize, BannerInset());
  const GridShape shape = ShapeFor(items, room);
  const engine::Vec2 itemSize{shape.item, shape.item};
  for (int32_t order = range.firstLevel; order <= last; ++order) {
    const bool locked = order > reached;
    // The order is captured by value because the loop variable moves on; Choose is static, so the
    // handler does not depend on this list.
    engine::Button& item = LayoutKit::AddButton(*grid, "LevelItem" + std::to_string(order), "ui/panel", {}, itemSize,
                                                [order] { Choose(order); });
    engine::Node& node = item.GetNode();
    AFXButton::Attach(node);
    LayoutKit::ImageOf(node).type = engine::ImageType::Sliced;
    LayoutKit::ImageOf(node).color = locked ? kLockedColour : colour;
    item.interactable = !locked;
    // The offsets and font sizes below are drawn for a 210 tile and scale with it: an item of
    // 298.8 gives a unit of about 1.42 and a number size of 119.
    const float unit = shape.item / kItemSize.x;
    if (order == reached) {
      LayoutKit::AddImage(node, "Current", "ui/glow", {0, 0}, {shape.item * 1.3f, shape.item * 1.3f},
                          engine::Color{1.0f, 1.0f, 1.0f, 0.45f});
    }
    LayoutKit::Outline(LayoutKit::AddLabel(node, "Number", std::to_string(order), {0, 10 * unit}, {180 * unit, 120 * unit},
                                           static_cast<int>(84 * unit), locked ? kLockedNumberColour : engine::Color::White()),
                       LayoutKit::InkOf(locked ? kLockedColour : colour), 4 * unit);
    if (locked) {
      // At the design size the lock's centre is at (71, 67), which leaves 14 between its edges and
      // the tile's top and right sides.
      LayoutKit::AddImage(node, "Lock", "ui/lock", {shape.item * 0.5f - 34 * unit, shape.item * 0.5f - 38 * unit},
                          {40 * unit, 48 * unit});
    } else if (order < reached) {
      LayoutKit::AddImage(node, "Done", "ui/star", {0, -66 * unit}, {64 * unit, 64 * unit});
    }
  }
  if (auto* layout = grid->GetComponent<GridLayoutGroup>()) {
    layout->cellSize = itemSize;
    layout->spacing = {shape.spacing, shape.spacing};
    layout->columns = shape.columns;
    layout->centreLastRow = true;
    layout->Layout();
    // Down the middle of the room below the header, so a short chapter leaves no empty half.
    const int rows = shape.Rows(items);
    const float gridHeight = static_cast<float>(rows) * shape.item + static_cast<float>(std::max(0, rows - 1)) * shape.spacing;
    // Anything left over is split above and below: four rows of 298.8 with gaps of 41.8 take
    // 1320.6 of 1350, so the grid starts 14.7 below kGridTop.
    grid->Transform().anchoredPosition = {0.0f, -(kGridTop + std::max(0.0f, (room.y - gridHeight) * 0.5f))};
  }
}

}  // namespace Quillet
