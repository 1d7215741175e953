#include "progress/LevelSelectList.h"

#include <algorithm>
#include <string>

#include "audio/AFXButton.h"
#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "progress/ChapterRange.h"
#include "progress/LevelReplay.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/LayoutKit.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

void LevelSelectList::ShowChapter(int32_t chapter) {
  selectedChapter = std::max(1, chapter);
  LevelSelectList* list = Instance();
  if (list != nullptr && list->IsActiveAndEnabled()) list->Rebuild();
}

void LevelSelectList::Choose(int32_t order) {
  LevelReplay* replay = LevelReplay::Instance();
  if (replay == nullptr || !replay->PlayLevel(order)) return;
  ShellLinks::links().switchToPlayGameScene();
}

void LevelSelectList::Rebuild() {
  if (grid == nullptr) return;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    engine::Node& child = grid->Child(i);
    child.SetName("");
    child.SetActive(false);
    child.Destroy();
  }
  const ChapterRange range = ChapterRange::OfChapter(selectedChapter);
  const LevelData* levels = LevelData::Instance();
  const int32_t count = levels != nullptr ? levels->LevelCount() : 0;
  const int32_t last = std::min(range.lastLevel(), count);
  const int32_t reached = LevelReplay::ReachedLevel();
  if (title != nullptr) {
    LayoutKit::TextOf(*title).text = std::to_string(range.firstLevel) + " - " + std::to_string(range.LastShownLevel(count));
  }
  const engine::Color colour = BackgroundControl::ColorByLevel(range.firstLevel);
  for (int32_t order = range.firstLevel; order <= last; ++order) {
    const bool locked = order > reached;
    engine::Button& item = LayoutKit::AddButton(*grid, "LevelItem" + std::to_string(order), "ui/panel", {}, kItemSize,
                                                [order] { Choose(order); });
    engine::Node& node = item.GetNode();
    AFXButton::Attach(node);
    LayoutKit::ImageOf(node).type = engine::ImageType::Sliced;
    LayoutKit::ImageOf(node).color = locked ? engine::Color{0.55f, 0.55f, 0.6f, 1.0f} : colour;
    item.interactable = !locked;
    if (order == reached) {
      LayoutKit::AddImage(node, "Current", "ui/glow", {0, 0}, {260, 260}, engine::Color{1.0f, 1.0f, 1.0f, 0.35f});
    }
    LayoutKit::Outline(LayoutKit::AddLabel(node, "Number", std::to_string(order), {0, 8}, {180, 120}, 84),
                       LayoutKit::InkOf(locked ? engine::Color{0.55f, 0.55f, 0.6f, 1.0f} : colour), 4);
    if (locked) {
      LayoutKit::AddImage(node, "Lock", "ui/lock", {0, -62}, {50, 60});
    } else if (order < reached) {
      LayoutKit::AddImage(node, "Done", "ui/star", {0, -66}, {64, 64});
    }
  }
  if (auto* layout = grid->GetComponent<GridLayoutGroup>()) layout->Layout();
}

}  // namespace Quillet
