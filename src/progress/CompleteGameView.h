#pragma once
// The level-complete screen's content and its flow. When the screen is shown it reveals its four
// parts one after another (title, brilliance, chapter progress, the button), adds the level's
// brilliance points and pays the bonus words for a new completion, offers the interstitial at the
// moment the configuration chooses, reports the level, and on the button's tap pays the chapter
// reward (a new completion of a chapter's last level) and goes on: to the next level, or back to
// the chapter screen after replaying a chapter's last level.
//
// A completion is new when the completed level was the newest unlocked one at that moment.

#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"

namespace Quillet {

class CompleteLevelViewController;
class Confetti;
class NextBtn;

class CompleteGameView final : public engine::Component {
 public:
  static constexpr double kBonusPayoutDelay = 0.8;
  static constexpr double kBonusButtonLeaveAfterPayout = 1.2;
  static constexpr double kBonusButtonLinger = 0.3;
  static constexpr double kChapterToNextSeconds = 0.55;  // after a long payout's last coin
  static constexpr int kLevelConfetti = 70;
  static constexpr int kChapterConfetti = 130;
  static constexpr engine::Color kGainColour{1.0f, 0.84f, 0.3f, 1.0f};

  // The praise for a new completion, 0 (good) to 3 (a perfect run): the level's points against
  // those of a run of `wordCount` words with no break in the combo (`table` per combo length).
  static int PraiseTier(int gained, int wordCount, const std::vector<int>& table);
  static const std::string& PraiseWord(int tier);

  // Where the parts go on a canvas of `canvas` units with a banner `bannerInset` units high (0
  // when none shows), in units from the canvas's centre, y up. The buttons sit in one row at the
  // height of the bottom area's buttons (the bonus words' button left, the dictionary right);
  // the panel fills the height between the bar and that row, and its parts grow and spread with
  // it, so a tall phone shows no empty lower quarter. `chapterBadge`: the chapter's picture and
  // ribbon take the progress bar's place.
  struct Layout {
    float panelTop = 0, panelBottom = 0;
    float raysY = 0;
    float titleY = 0, brillianceY = 0, progressY = 0;
    float partScale = 1;     // the title and brilliance areas
    float pictureScale = 1;  // the chapter's framed picture
    float frameY = 0;        // the frame's centre above the chapter ribbon's
    float rowY = 0;          // the button row's centre
    float rowFromBottom = 0;
    float trayTop = 0;       // the button tray's top edge
    float confettiY = 0;     // the two fountains' height
  };
  static Layout LayoutFor(engine::Vec2 canvas, float bannerInset, bool chapterBadge);
  // The extents the layout keeps apart (scale 1; the areas' own offsets from their centres).
  static constexpr float kRowFromBottom = 310.0f;
  static constexpr float kButtonHalfHeight = 90.0f;
  static constexpr float kRimWidth = 24.0f;  // the rim's width and height beyond the panel's

  engine::Node* background = nullptr;
  CompleteLevelViewController* controller = nullptr;
  std::array<engine::Node*, 4> objects{};  // revealed in order; the fourth holds the button
  engine::Node* nextBtnObject = nullptr;
  std::string lastSeriesName;                      // not used
  engine::Node* lastSeriesBackgroundObject = nullptr;  // not used
  NextBtn* nextBtn = nullptr;                      // looked up when the view first updates
  engine::Node* titleText = nullptr;               // "Level n"
  engine::Node* panelRim = nullptr;                // the panel's light edge
  engine::Node* rays = nullptr;
  engine::Node* praiseRibbon = nullptr;
  engine::Node* praiseText = nullptr;
  engine::Node* brillianceStar = nullptr;
  engine::Node* brillianceGain = nullptr;          // "+n", the level's own points
  engine::Node* chapterPicture = nullptr;          // on the chapter-complete badge
  engine::Node* chapterFrame = nullptr;            // the picture's frame
  engine::Node* progressBar = nullptr;
  engine::Node* buttonTray = nullptr;              // under the button row, and its rim
  engine::Node* buttonTrayRim = nullptr;
  engine::Node* dictionaryButton = nullptr;
  Confetti* confetti = nullptr;

  // The completion being shown.
  bool IsNewCompletion() const;
  int CompletedOrder() const;
  bool CompletedChapter() const;

  void prepareGameView();
  void ShowCompleteView();
  void CheckBonusWord();
  void determineBrilliancePointUpdate();
  void determineNextBtnAppearence();
  void Continue();
  void completeToNext();
  void RateCheck();

  // The screen's content under `screenRoot` ("CompleteView" with "NextButton" ...), and its view
  // controller on `screenRoot` itself.
  static CompleteLevelViewController& Build(engine::Node& screenRoot);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine NewCompletionSequence();
  engine::Routine EarlyCompletionSequence();
  void Reveal(size_t index);
  void DressForChapter();
  void ApplyLayout(const Layout& layout);
  void ShowPraise();
  void ShowGain();
  void Celebrate(bool chapter);
  engine::Routine PayBonusWhenUncovered();
  void PayBonus(bool paying);

  int gainedPoints_ = 0;
  float confettiY_ = -300.0f;
  bool bonusWaits_ = false;               // the payout waits for a page over the screen to close
  engine::TimerHandle bonusLeaves_ = 0;   // the bonus button's leaving

  engine::Subscriptions subscriptions_;
};

}  // namespace Quillet
