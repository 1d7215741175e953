#pragma once
// The chapter screen's content: one card per chapter of the catalogue (ChapterItem1, ChapterItem2,
// ...), in its colour with its background picture and its outlined number, the current chapter
// framed in gold and marked with a star, the chapters not reached yet muted and dimmed with a small
// lock; as many whole cards to a page of the paging scroll view as the screen holds (three or four
// across, centred), opened at the current chapter's page, with a dot a page below (or, for more
// pages than dots fit, "page / pages") between a previous and a next arrow (each hidden where
// there is no page that way; right to left they change sides, as the pages do); a short last row
// is centred under the others. A reached card opens the level screen with that chapter's levels;
// a locked one shakes and opens nothing. A page's cards are made when it comes next to the view.
// Rebuilt each time the screen is enabled; the pages, the indicator and the arrows keep clear of
// a banner at the foot of the screen.

#include <cstdint>

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace Quillet {

class UIScrollView;

class ChapterSelectList final : public engine::Component {
 public:
  static constexpr engine::Vec2 kCardSize{300.0f, 330.0f};
  static constexpr engine::Vec2 kCardSpacing{40.0f, 40.0f};
  static constexpr float kSideMargin = 50.0f;
  static constexpr int kMinColumns = 2, kMaxColumns = 4;
  static constexpr int kMinRows = 2, kMaxRows = 5;
  // A page before the screen has its size: the design canvas less the bar, title and dots.
  static constexpr float kPageWidth = 1080.0f;
  static constexpr float kPageHeight = 1480.0f;
  // More pages than this show their number instead of a row of dots.
  static constexpr int kMaxPageDots = 9;
  static constexpr float kDotStep = 56.0f;
  // The strip under the pages for the indicator and the arrows.
  static constexpr float kPageStripHeight = 150.0f;
  static constexpr engine::Vec2 kArrowSize{104.0f, 109.0f};
  static constexpr float kArrowGap = 36.0f;  // between the indicator's end and an arrow
  static constexpr double kShakeDuration = 0.3;
  static constexpr float kShakeOffset = 24.0f;
  static constexpr engine::Color kLockedPictureTint{0.42f, 0.42f, 0.48f, 1.0f};
  static constexpr engine::Color kLockedTextColour{0.84f, 0.84f, 0.90f, 1.0f};

  UIScrollView* pages = nullptr;
  engine::Node* pageDots = nullptr;  // the page indicator: one dot a page, the shown one bright
  engine::Node* previousArrow = nullptr;
  engine::Node* nextArrow = nullptr;

  // How many cards a page of `width` x `height` holds, in whole cards: no card is cut by the
  // page's edge, so none peeks in from the next page.
  struct PageGrid {
    int columns = 3;
    int rows = 4;
    int PerPage() const { return columns * rows; }
  };
  static PageGrid GridFor(engine::Vec2 pageSize);

  // Chapters from the first to the one of the reached level, as far as the catalogue goes.
  static int32_t ReachedChapterCount();
  // Chapters of the whole catalogue (the last one may be short).
  static int32_t TotalChapterCount();
  // Opens at the current chapter's page, or at page `openAt` when one is given.
  void Rebuild(int openAt = -1);
  // Makes the cards of `page` and its neighbours, brightens its dot (or shows its number) and
  // shows the arrows that lead somewhere from it.
  void ShowPage(int page);
  // The arrows: slides one page on from the page shown (or being slid to), as far as there are pages.
  void TurnPage(int step);
  int PageCount() const { return pageCount_; }
  int ShownPage() const { return shownPage_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override { Rebuild(); }

 private:
  enum class CardState { Reached, Current, Locked };
  void FillPage(int page);
  void AddCard(engine::Node& grid, int32_t chapter, CardState state);
  // The view, the indicator and the arrows above a banner of that height.
  void PlaceAboveBanner(float inset);
  void PlaceArrows();

  engine::Subscriptions paging_;
  engine::Subscription banner_;
  int pageCount_ = 1;
  int shownPage_ = 0;
  int32_t reached_ = 0;
  int32_t total_ = 0;
  engine::Vec2 pageSize_{kPageWidth, kPageHeight};
  PageGrid shape_;
  std::vector<bool> filled_;
};

}  // namespace Quillet
