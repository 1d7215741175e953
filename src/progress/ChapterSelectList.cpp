#include "progress/ChapterSelectList.h"

#include <algorithm>
#include <string>

#include "audio/AFXButton.h"
#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/Node.h"
#include "progress/ChapterRange.h"
#include "progress/LevelReplay.h"
#include "progress/LevelSelectList.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/LayoutKit.h"
#include "uikit/ShellLinks.h"
#include "uikit/UIScrollView.h"

namespace Quillet {
namespace {

// Old items lose their names at once (they go at the end of the frame), so names stay unique.
void ClearChildren(engine::Node& node) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    engine::Node& child = node.Child(i);
    child.SetName("");
    child.SetActive(false);
    child.Destroy();
  }
}

}  // namespace

int32_t ChapterSelectList::ReachedChapterCount() {
  const LevelData* levels = LevelData::Instance();
  const int32_t count = levels != nullptr ? levels->LevelCount() : 0;
  if (count <= 0) return 0;
  const int32_t reached = std::clamp(LevelReplay::ReachedLevel(), 1, count);
  return ChapterRange::ChapterOfLevel(reached);
}

void ChapterSelectList::Rebuild() {
  if (pages == nullptr || pages->content == nullptr) return;
  engine::Node& content = *pages->content;
  ClearChildren(content);
  const int32_t chapters = ReachedChapterCount();
  const int pageCount = std::max(1, (chapters + kPerPage - 1) / kPerPage);
  for (int page = 0; page < pageCount; ++page) {
    engine::Node& pageNode = content.AddChild("ChapterPage" + std::to_string(page + 1));
    engine::Node& grid = pageNode.AddChild("Grid");
    grid.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    grid.Transform().pivot = {0.5f, 1.0f};
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = kCardSize;
    layout.spacing = kCardSpacing;
    layout.columns = kColumns;
    const int32_t first = page * kPerPage + 1;
    const int32_t last = std::min(chapters, first + kPerPage - 1);
    for (int32_t chapter = first; chapter <= last; ++chapter) AddCard(grid, chapter, chapter == chapters);
    layout.Layout();
  }
  auto* pageLayout = content.GetComponent<GridLayoutGroup>();
  if (pageLayout == nullptr) pageLayout = &content.AddComponent<GridLayoutGroup>();
  pageLayout->cellSize = {kPageWidth, kPageHeight};
  pageLayout->columns = pageCount;
  pageLayout->Layout();
  // Open at the page of the current chapter.
  const int currentPage = chapters > 0 ? (chapters - 1) / kPerPage : 0;
  pages->moveTween.Kill();
  content.Transform().anchoredPosition = {-kPageWidth * static_cast<float>(currentPage), 0.0f};
}

void ChapterSelectList::AddCard(engine::Node& grid, int32_t chapter, bool current) {
  const ChapterRange range = ChapterRange::OfChapter(chapter);
  engine::Button& card = LayoutKit::AddButton(grid, "ChapterItem" + std::to_string(chapter), "ui/panel", {}, kCardSize,
                                              [chapter] {
                                                LevelSelectList::ShowChapter(chapter);
                                                ShellLinks::links().switchToSelectLevelScene();
                                              });
  engine::Node& node = card.GetNode();
  AFXButton::Attach(node);
  LayoutKit::ImageOf(node).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(node).color = BackgroundControl::ColorByLevel(range.firstLevel);

  engine::Node& picture = LayoutKit::AddImage(node, "Picture", BackgroundControl::BackgroundSprite(range.firstLevel), {}, {});
  LayoutKit::Stretch(picture);
  picture.Transform().SetOffsetMin({14.0f, 96.0f});
  picture.Transform().SetOffsetMax({-14.0f, -14.0f});

  // Both labels are white over the chapter's picture and colour, which can be pale: each gets an
  // outline in the chapter's colour darkened.
  const engine::Color ink = LayoutKit::InkOf(BackgroundControl::ColorByLevel(range.firstLevel));
  LayoutKit::Outline(LayoutKit::AddLabel(picture, "Number", std::to_string(chapter), {0, 0}, {200, 160}, 110), ink, 6);
  const LevelData* levels = LevelData::Instance();
  const int32_t last = range.LastShownLevel(levels != nullptr ? levels->LevelCount() : 0);
  LayoutKit::Outline(LayoutKit::AddLabel(node, "Range", std::to_string(range.firstLevel) + " - " + std::to_string(last),
                                         {0, -118}, {260, 70}, 46),
                     ink, 3);
  if (current) LayoutKit::AddImage(node, "CurrentMark", "ui/star", {118, 133}, {96, 96});
}

}  // namespace Quillet
