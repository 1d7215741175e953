#include "progress/ChapterSelectList.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "audio/AFXButton.h"
#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/Node.h"
#include "progress/ChapterRange.h"
#include "progress/LevelReplay.h"
#include "progress/LevelSelectList.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/LayoutKit.h"
#include "uikit/ShellLinks.h"
#include "uikit/UIScrollView.h"
#include "engine/Image.h"
#include "engine/NodeTweens.h"
#include "engine/PointerReceiver.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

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

// A chapter not reached yet says no to a tap with a short shake sideways; its button stays off,
// so nothing opens.
class LockedCard final : public engine::Component, public engine::PointerReceiver {
 public:
  void OnPointerClick(const engine::PointerEvent&) override {
    engine::Node& card = GetNode();
    engine::TweenManager& tweens = GetScene().GetTweens();
    if (tweens.IsTweening(&card)) return;  // a second tap during the shake does not restart it
    const engine::Vec2 rest = card.Transform().anchoredPosition;
    engine::Sequence shake = tweens.NewSequence(&card);
    constexpr float kSwings[] = {1.0f, -1.0f, 0.6f, -0.6f, 0.25f, 0.0f};
    const double swing = ChapterSelectList::kShakeDuration / static_cast<double>(std::size(kSwings));
    for (const float f : kSwings) {
      shake.Append(engine::TweenAnchoredPosition(card, rest + engine::Vec2{ChapterSelectList::kShakeOffset * f, 0}, swing));
    }
  }
};

}  // namespace

int32_t ChapterSelectList::ReachedChapterCount() {
  const LevelData* levels = LevelData::Instance();
  const int32_t count = levels != nullptr ? levels->LevelCount() : 0;
  if (count <= 0) return 0;
  const int32_t reached = std::clamp(LevelReplay::ReachedLevel(), 1, count);
  return ChapterRange::ChapterOfLevel(reached);
}

int32_t ChapterSelectList::TotalChapterCount() {
  const LevelData* levels = LevelData::Instance();
  const int32_t count = levels != nullptr ? levels->LevelCount() : 0;
  return count > 0 ? ChapterRange::ChapterOfLevel(count) : 0;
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

void ChapterSelectList::Start() {
  // A banner that comes while the screen shows: the same page again, above it.
  if (GUIEventHandler* events = GUIEventHandler::Instance()) {
    banner_ = events->onBannerADAboutToShow.Scoped([this] {
      if (IsActiveAndEnabled()) Rebuild(shownPage_);
    });
  }
}

void ChapterSelectList::PlaceAboveBanner(float inset) {
  if (pages != nullptr) pages->GetNode().Transform().SetOffsetMin({0.0f, kPageStripHeight + inset});
  const float y = kPageStripHeight * 0.5f + inset;
  for (engine::Node* node : {pageDots, previousArrow, nextArrow}) {
    if (node != nullptr) node->Transform().anchoredPosition.y = y;
  }
}

void ChapterSelectList::PlaceArrows() {
  // Just beyond the indicator's ends: the row of dots, or the page's number.
  const float half = pageCount_ <= kMaxPageDots
                         ? static_cast<float>(pageCount_ - 1) * kDotStep * 0.5f + kDotStep * 0.5f
                         : 140.0f;
  const float x = half + kArrowGap + kArrowSize.x * 0.5f;
  if (previousArrow != nullptr) previousArrow->Transform().anchoredPosition.x = -x;
  if (nextArrow != nullptr) {
    nextArrow->Transform().anchoredPosition.x = x;
    // The next arrow is the back arrow's picture turned around: it points the way the pages read.
    const engine::Node* strip = nextArrow->Parent();
    const bool rightToLeft = strip != nullptr && strip->LaysOutRightToLeft();
    nextArrow->SetLayoutDirection(rightToLeft ? engine::LayoutDirection::LeftToRight : engine::LayoutDirection::RightToLeft);
  }
}

void ChapterSelectList::TurnPage(int step) {
  if (pages == nullptr) return;
  const int page = std::clamp(shownPage_ + step, 0, std::max(0, pageCount_ - 1));
  if (page == shownPage_) return;
  pages->MoveToIndex(page);
  ShowPage(page);
}

void ChapterSelectList::Rebuild(int openAt) {
  if (pages == nullptr || pages->content == nullptr) return;
  PlaceAboveBanner(LevelSelectList::BannerInset());
  engine::Node& content = *pages->content;
  ClearChildren(content);
  // Pages as wide as the view, so a page shows whole and alone.
  const engine::Node& view = pages->GetNode();
  pageSize_ = {view.Width() > 0.0f ? view.Width() : kPageWidth, view.Height() > 0.0f ? view.Height() : kPageHeight};
  shape_ = GridFor(pageSize_);
  const int perPage = shape_.PerPage();
  reached_ = ReachedChapterCount();
  total_ = std::max(reached_, TotalChapterCount());
  const int pageCount = std::max(1, (total_ + perPage - 1) / perPage);
  filled_.assign(static_cast<size_t>(pageCount), false);
  // Empty pages for all; the cards of a page are made when it comes near the view (there can be
  // a thousand chapters).
  for (int page = 0; page < pageCount; ++page) {
    engine::Node& pageNode = content.AddChild("ChapterPage" + std::to_string(page + 1));
    pageNode.AddChild("Grid");
  }
  auto* pageLayout = content.GetComponent<GridLayoutGroup>();
  if (pageLayout == nullptr) pageLayout = &content.AddComponent<GridLayoutGroup>();
  pageLayout->cellSize = pageSize_;
  pageLayout->columns = pageCount;
  pageLayout->Layout();
  // Open at the page of the current chapter.
  const int currentPage =
      openAt >= 0 ? std::min(openAt, pageCount - 1) : reached_ > 0 ? std::min((reached_ - 1) / perPage, pageCount - 1) : 0;
  pages->moveTween.Kill();
  content.Transform().anchoredPosition = {-pageSize_.x * static_cast<float>(currentPage), 0.0f};

  pageCount_ = pageCount;
  if (pageDots != nullptr) {
    ClearChildren(*pageDots);
    pageDots->SetActive(pageCount > 1);
    if (pageCount <= kMaxPageDots) {
      for (int page = 0; page < pageCount; ++page) {
        const float x = (static_cast<float>(page) - static_cast<float>(pageCount - 1) * 0.5f) * kDotStep;
        LayoutKit::AddImage(*pageDots, "PageDot" + std::to_string(page + 1), "ui/page_dot", {x, 0}, {34, 34});
      }
    } else {
      // Too many pages for dots across the screen: the page's number of the count.
      LayoutKit::Outline(LayoutKit::AddLabel(*pageDots, "ChapterPageNumber", "", {0, 0}, {240, 60}, 48));
    }
  }
  PlaceArrows();
  ShowPage(currentPage);
}

void ChapterSelectList::FillPage(int page) {
  if (page < 0 || page >= pageCount_ || filled_[static_cast<size_t>(page)]) return;
  if (pages == nullptr || pages->content == nullptr) return;
  engine::Node* pageNode = pages->content->FindByName("ChapterPage" + std::to_string(page + 1));
  engine::Node* grid = pageNode != nullptr ? pageNode->FindByName("Grid") : nullptr;
  if (grid == nullptr) return;
  filled_[static_cast<size_t>(page)] = true;
  const int perPage = shape_.PerPage();
  const int32_t first = page * perPage + 1;
  const int32_t last = std::min(total_, first + perPage - 1);
  const int onPage = std::max(0, static_cast<int>(last - first + 1));
  // Centred across, from the page's top down (the chapter guide's panel sits in the middle).
  const int columns = std::min(shape_.columns, std::max(1, onPage));
  const int rows = (onPage + shape_.columns - 1) / shape_.columns;
  const float gridHeight = static_cast<float>(rows) * kCardSize.y + static_cast<float>(std::max(0, rows - 1)) * kCardSpacing.y;
  const float fullHeight =
      static_cast<float>(shape_.rows) * kCardSize.y + static_cast<float>(shape_.rows - 1) * kCardSpacing.y;
  grid->Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  grid->Transform().pivot = {0.5f, 1.0f};
  // A full page sits in the middle of its room; the rows of a fuller page start where its own would.
  grid->Transform().anchoredPosition = {0.0f, -std::max(0.0f, (pageSize_.y - std::max(gridHeight, fullHeight)) * 0.5f)};
  auto& layout = grid->AddComponent<GridLayoutGroup>();
  layout.cellSize = kCardSize;
  layout.spacing = kCardSpacing;
  layout.columns = columns;
  layout.centreLastRow = true;
  for (int32_t chapter = first; chapter <= last; ++chapter) {
    AddCard(*grid, chapter, chapter == reached_ ? CardState::Current : chapter < reached_ ? CardState::Reached : CardState::Locked);
  }
  layout.Layout();
}

void ChapterSelectList::ShowPage(int page) {
  shownPage_ = std::clamp(page, 0, std::max(0, pageCount_ - 1));
  for (int near = page - 1; near <= page + 1; ++near) FillPage(near);
  if (previousArrow != nullptr) previousArrow->SetActive(shownPage_ > 0);
  if (nextArrow != nullptr) nextArrow->SetActive(shownPage_ < pageCount_ - 1);
  if (pageDots == nullptr) return;
  if (engine::Node* number = pageDots->FindByName("ChapterPageNumber")) {
    LayoutKit::TextOf(*number).text = std::to_string(std::clamp(page + 1, 1, pageCount_)) + " / " + std::to_string(pageCount_);
    return;
  }
  for (int i = 0; i < pageCount_; ++i) {
    engine::Node* dot = pageDots->FindByName("PageDot" + std::to_string(i + 1));
    if (dot == nullptr) continue;
    const bool shown = i == page;
    LayoutKit::ImageOf(*dot).color = shown ? engine::Color{1.0f, 0.84f, 0.3f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 0.4f};
    dot->Transform().localScale = shown ? engine::Vec2{1.25f, 1.25f} : engine::Vec2{1.0f, 1.0f};
  }
}

void ChapterSelectList::AddCard(engine::Node& grid, int32_t chapter, CardState state) {
  const ChapterRange range = ChapterRange::OfChapter(chapter);
  const bool locked = state == CardState::Locked;
  const bool current = state == CardState::Current;
  std::function<void()> open;
  if (!locked) {
    open = [chapter] {
      LevelSelectList::ShowChapter(chapter);
      ShellLinks::links().switchToSelectLevelScene();
    };
  }
  engine::Button& card =
      LayoutKit::AddButton(grid, "ChapterItem" + std::to_string(chapter), "ui/panel", {}, kCardSize, std::move(open));
  engine::Node& node = card.GetNode();
  if (locked) {
    card.interactable = false;
    node.AddComponent<LockedCard>();
  } else {
    AFXButton::Attach(node);
  }
  const engine::Color chapterColour = BackgroundControl::ColorByLevel(range.firstLevel);
  // A locked chapter's colour muted towards a dusk grey, its picture dimmed: still its own, plainly not open.
  const engine::Color colour =
      locked ? engine::Color{chapterColour.r * 0.35f + 0.12f, chapterColour.g * 0.35f + 0.11f, chapterColour.b * 0.35f + 0.18f, 1.0f}
             : chapterColour;
  LayoutKit::ImageOf(node).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(node).color = colour;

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
    LayoutKit::ImageOf(face).color = colour;
    LayoutKit::ImageOf(face).raycastTarget = false;
  }

  engine::Node& picture = LayoutKit::AddImage(node, "Picture", BackgroundControl::BackgroundSprite(range.firstLevel), {}, {},
                                              locked ? kLockedPictureTint : engine::Color::White());
  LayoutKit::Stretch(picture);
  picture.Transform().SetOffsetMin({14.0f, 96.0f});
  picture.Transform().SetOffsetMax({-14.0f, -14.0f});
  LayoutKit::ImageOf(picture).raycastTarget = false;

  // Both labels are white (a locked card's a soft grey) over the chapter's picture and colour,
  // which can be pale: each gets an outline in the card's colour darkened.
  const engine::Color ink = LayoutKit::InkOf(colour);
  const engine::Color textColour = locked ? kLockedTextColour : engine::Color::White();
  LayoutKit::Outline(LayoutKit::AddLabel(picture, "Number", std::to_string(chapter), {0, 0}, {200, 160}, 110, textColour), ink, 6);
  const LevelData* levels = LevelData::Instance();
  const int32_t last = range.LastShownLevel(levels != nullptr ? levels->LevelCount() : 0);
  LayoutKit::Outline(LayoutKit::AddLabel(node, "Range", std::to_string(range.firstLevel) + " - " + std::to_string(last),
                                         {0, -118}, {260, 70}, 46, textColour),
                     ink, 3);
  if (current) LayoutKit::AddImage(node, "CurrentMark", "ui/star", {122, 138}, {104, 104});
  if (locked) LayoutKit::AddImage(node, "Lock", "ui/lock", {112, 128}, {50, 60});
}

}  // namespace Quillet
