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
#include "engine/Image.h"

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

ChapterSelectList::PageGrid ChapterSelectList::GridFor(engine::Vec2 pageSize) {
  PageGrid grid;
  const float across = (pageSize.x - 2.0f * kSideMargin + kCardSpacing.x) / (kCardSize.x + kCardSpacing.x);
  const float down = (pageSize.y + kCardSpacing.y) / (kCardSize.y + kCardSpacing.y);
  grid.columns = std::clamp(static_cast<int>(across), kMinColumns, kMaxColumns);
  grid.rows = std::clamp(static_cast<int>(down), kMinRows, kMaxRows);
  return grid;
}

void ChapterSelectList::Awake() {
  if (pages != nullptr) {
    paging_.Add(pages->onScrollViewEndDragInPosition.Scoped([this](int page) { ShowPage(page); }));
    paging_.Add(pages->onScrollViewDragInPosition.Scoped([this](int page) { ShowPage(page); }));
  }
}

void ChapterSelectList::Rebuild() {
  if (pages == nullptr || pages->content == nullptr) return;
  engine::Node& content = *pages->content;
  ClearChildren(content);
  // Pages as wide as the view, so a page shows whole and alone.
  const engine::Node& view = pages->GetNode();
  const engine::Vec2 pageSize{view.Width() > 0.0f ? view.Width() : kPageWidth,
                              view.Height() > 0.0f ? view.Height() : kPageHeight};
  const PageGrid shape = GridFor(pageSize);
  const int perPage = shape.PerPage();
  const int32_t chapters = ReachedChapterCount();
  const int pageCount = std::max(1, (chapters + perPage - 1) / perPage);
  for (int page = 0; page < pageCount; ++page) {
    engine::Node& pageNode = content.AddChild("ChapterPage" + std::to_string(page + 1));
    engine::Node& grid = pageNode.AddChild("Grid");
    const int32_t first = page * perPage + 1;
    const int32_t last = std::min(chapters, first + perPage - 1);
    const int onPage = static_cast<int>(last - first + 1);
    // Centred across, from the page's top down (the chapter guide's panel sits in the middle).
    const int columns = std::min(shape.columns, std::max(1, onPage));
    const int rows = (onPage + shape.columns - 1) / shape.columns;
    const float gridHeight = static_cast<float>(rows) * kCardSize.y + static_cast<float>(rows - 1) * kCardSpacing.y;
    const float fullHeight = static_cast<float>(shape.rows) * kCardSize.y + static_cast<float>(shape.rows - 1) * kCardSpacing.y;
    grid.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    grid.Transform().pivot = {0.5f, 1.0f};
    // A full page sits in the middle of its room; the rows of a fuller page start where its own would.
    grid.Transform().anchoredPosition = {0.0f, -std::max(0.0f, (pageSize.y - std::max(gridHeight, fullHeight)) * 0.5f)};
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = kCardSize;
    layout.spacing = kCardSpacing;
    layout.columns = columns;
    for (int32_t chapter = first; chapter <= last; ++chapter) AddCard(grid, chapter, chapter == chapters);
    layout.Layout();
  }
  auto* pageLayout = content.GetComponent<GridLayoutGroup>();
  if (pageLayout == nullptr) pageLayout = &content.AddComponent<GridLayoutGroup>();
  pageLayout->cellSize = pageSize;
  pageLayout->columns = pageCount;
  pageLayout->Layout();
  // Open at the page of the current chapter.
  const int currentPage = chapters > 0 ? (chapters - 1) / perPage : 0;
  pages->moveTween.Kill();
  content.Transform().anchoredPosition = {-pageSize.x * static_cast<float>(currentPage), 0.0f};

  pageCount_ = pageCount;
  if (pageDots != nullptr) {
    ClearChildren(*pageDots);
    pageDots->SetActive(pageCount > 1);
    const float step = 56.0f;
    for (int page = 0; page < pageCount; ++page) {
      const float x = (static_cast<float>(page) - static_cast<float>(pageCount - 1) * 0.5f) * step;
      LayoutKit::AddImage(*pageDots, "PageDot" + std::to_string(page + 1), "ui/page_dot", {x, 0}, {34, 34});
    }
    ShowPage(currentPage);
  }
}

void ChapterSelectList::ShowPage(int page) {
  if (pageDots == nullptr) return;
  for (int i = 0; i < pageCount_; ++i) {
    engine::Node* dot = pageDots->FindByName("PageDot" + std::to_string(i + 1));
    if (dot == nullptr) continue;
    const bool shown = i == page;
    LayoutKit::ImageOf(*dot).color = shown ? engine::Color{1.0f, 0.84f, 0.3f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 0.4f};
    dot->Transform().localScale = shown ? engine::Vec2{1.25f, 1.25f} : engine::Vec2{1.0f, 1.0f};
  }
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

  if (current) {
    // The chapter being played: a gold frame around its card, behind it.
    engine::Node& frame = LayoutKit::AddImage(node, "CurrentFrame", "ui/panel", {}, {});
    LayoutKit::Stretch(frame);
    frame.Transform().SetOffsetMin({-14.0f, -14.0f});
    frame.Transform().SetOffsetMax({14.0f, 14.0f});
    LayoutKit::ImageOf(frame).type = engine::ImageType::Sliced;
    LayoutKit::ImageOf(frame).color = engine::Color{1.0f, 0.80f, 0.22f, 1.0f};
    LayoutKit::ImageOf(frame).raycastTarget = false;
    frame.SetSiblingIndex(0);
    engine::Node& face = LayoutKit::AddImage(node, "Face", "ui/panel", {}, {});
    LayoutKit::Stretch(face);
    LayoutKit::ImageOf(face).type = engine::ImageType::Sliced;
    LayoutKit::ImageOf(face).color = BackgroundControl::ColorByLevel(range.firstLevel);
    LayoutKit::ImageOf(face).raycastTarget = false;
  }

  engine::Node& picture = LayoutKit::AddImage(node, "Picture", BackgroundControl::BackgroundSprite(range.firstLevel), {}, {});
  LayoutKit::Stretch(picture);
  picture.Transform().SetOffsetMin({14.0f, 96.0f});
  picture.Transform().SetOffsetMax({-14.0f, -14.0f});
  LayoutKit::ImageOf(picture).raycastTarget = false;

  // Both labels are white over the chapter's picture and colour, which can be pale: each gets an
  // outline in the chapter's colour darkened.
  const engine::Color ink = LayoutKit::InkOf(BackgroundControl::ColorByLevel(range.firstLevel));
  LayoutKit::Outline(LayoutKit::AddLabel(picture, "Number", std::to_string(chapter), {0, 0}, {200, 160}, 110), ink, 6);
  const LevelData* levels = LevelData::Instance();
  const int32_t last = range.LastShownLevel(levels != nullptr ? levels->LevelCount() : 0);
  LayoutKit::Outline(LayoutKit::AddLabel(node, "Range", std::to_string(range.firstLevel) + " - " + std::to_string(last),
                                         {0, -118}, {260, 70}, 46),
                     ink, 3);
  if (current) LayoutKit::AddImage(node, "CurrentMark", "ui/star", {122, 138}, {104, 104});
}

}  // namespace Quillet
