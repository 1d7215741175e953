/*
 * Fits the play screen to the current canvas and banner, then fills it with the current level. The
 * controller's appear event, subscribed to in the first Update, leads to prepareGameView, which
 * splits the screen, sizes and lays out the board and sets the caption; the banner events rerun
 * the split alone. The cell cap depends on the board's height, so the split has to be applied
 * before the cap is worked out. One flag, buttonCanResponse, serves guides, level completion and
 * timed locks alike, so the last writer wins.
 */
#include "shell/PlayGameView.h"

#include <algorithm>
#include <sstream>

#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "board/LetterGridLayout.h"
#include "content/BackgroundControl.h"
#include "dictionary/WordDictionary.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "guides/GuideViewController.h"
#include "progress/BonusWordBtn.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/PlayGameViewController.h"
#include "shell/UIViewController.h"
#include "state/GameData.h"
#include "uikit/ExpandView.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUITextTool.h"
#include "uikit/LayoutKit.h"
#include "uikit/ScaleControl.h"
#include "uikit/ServiceLinks.h"

namespace Quillet {
namespace {

// A stream prints up to six significant digits without trailing zeros: 0.75 stays 0.75, where
// std::to_string would give 0.750000.
std::string RatioText(float r) {
  std::ostringstream out;
  out << r;
  return out.str();
}

}  // namespace

PlayGameView::Split PlayGameView::SplitFor(float r, bool banner, float b, float canvasHeight) {
  Split split;
  const float inset = banner ? b : 0.0f;
  split.wheelPosition = {0.0f, inset};
  split.boardTop = kTopMargin + kBoardGap;
  if (r < 1.0f) {
    // The wheel takes a fixed share of the height left between the top margin and the banner: r =
    // 0.75 without a banner gives (1440 - 140) * 0.5494506, about 714 units. Dividing by the wheel
    // area's unscaled height turns that into a scale.
    const float h = (r * 1920.0f - kTopMargin - inset) * kBottomAreaFactor;
    split.wheelScale = h / kWheelAreaHeight * kWheelScale;
  } else {
    split.wheelScale = kWheelScale * WordInputLayout::TallWheelGrowth(canvasHeight, inset);
  }
  const float bubbleTop = WordInputLayout::kBubbleTop * split.wheelScale;
  // The wheel area is scaled about its bottom edge, which rests on the inset, so the bubble's
  // scaled top is measured up from there.
  split.boardBottom = inset + bubbleTop + kBoardGap;
  // Counted in full from 9:20 on, in part on 9:18: on 9:16 and wider screens a board with height
  // to spare stays a little above the middle, clear of where the first level's guide shows its
  // message.
  const float tallness =
      r < 1.0f ? 0.0f : std::clamp((canvasHeight - inset - 1920.0f) / WordInputLayout::kTallWheelGrowthHeight, 0.0f, 1.0f);
  // The distance from the board's foot to the tray's top; the inset is part of both and cancels
  // out. A canvas 2070 high with a 150-unit banner has a tallness of 0, so its board gets no extra
  // room.
  split.roomOverTray = (bubbleTop + kBoardGap - WordInputLayout::kTrayTop * split.wheelScale) * tallness;
  split.completeScale = banner ? r * kCompleteLayoutBannerFactor : r;
  return split;
}

float PlayGameView::MaxCellSizeFor(float canvasHeight, float boardHeight, float baseCap) {
  // A board height of 0, which prepareGameView passes when no board rect is linked, also keeps the
  // base cap.
  if (!(canvasHeight > 1920.0f) || !(boardHeight > kDesignBoardHeight)) return baseCap;
  // A board 10% higher than the design one raises a cap of 172 to about 189; from 30% on the cap
  // stays at about 224.
  return baseCap * std::min(boardHeight / kDesignBoardHeight, kTallCellGrowth);
}

std::string PlayGameView::Caption(int order, bool rightToLeft) {
  // The number is joined on after shaping, ahead of the text, so level 12 gives "12 " followed by
  // the shaped words.
  if (rightToLeft) return std::to_string(order) + " " + engine::ShapeRightToLeft(GameData::language_level_x);
  return GUITextTool::Format(GameData::language_level_x, std::to_string(order));
}

void PlayGameView::OnEnable() {
  if (GUIEventHandler* events = GUIEventHandler::Instance()) events->EnterPlayGameView();
  // Each enabling starts unlocked, which ends a lock left by a completed level or by a guide.
  buttonCanResponse = true;
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) manager->IsLevelCompletedSetToFalse();
}

void PlayGameView::OnDisable() {
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) manager->IsLevelCompletedSetToFalse();
}

void PlayGameView::Update() {
  if (updatedOnce_) return;
  updatedOnce_ = true;
  SubscribeOnFirstUpdate();
}

void PlayGameView::OnDestroy() { subscriptions_.Clear(); }

// Runs once, so a source with no instance at that moment is skipped and not looked for again. The
// handlers capture this, which is why the subscriptions are held in subscriptions_ and cleared in
// OnDestroy.
void PlayGameView::SubscribeOnFirstUpdate() {
  // The board hides itself on the controller's disappear event (wired through the board's links).
  if (PlayGameViewController* controller = PlayGameViewController::Instance()) {
    subscriptions_.Add(controller->onViewWillAppear.Scoped([this] { prepareGameView(); }));
  }
  if (GUIEventHandler* events = GUIEventHandler::Instance()) {
    subscriptions_.Add(events->onBannerADAboutToShow.Scoped([this] { handleBannerAdLayout(); }));
    subscriptions_.Add(events->testOnAdHeightChange.Scoped([this] { test_ADHeight_change(); }));
  }
  if (GuideViewController* guides = GuideViewController::Instance()) {
    subscriptions_.Add(guides->onGuideViewPresent.Scoped([this](const std::string& t) { onGuideViewPresent(t); }));
    subscriptions_.Add(guides->onGuideViewDismiss.Scoped([this](const std::string& t) { onGuideViewDismiss(t); }));
  }
  if (GameEventController* hub = GameEventController::Instance()) {
    subscriptions_.Add(hub->onWordCollectCompleted.Scoped([this] { disableButtonOnGameComplete(); }));
  }
}

void PlayGameView::prepareGameView() {
  // The words, the board and the wheel all follow the level current now.
  if (MatchedWordHandler* words = MatchedWordHandler::Instance()) words->FollowCurrentLevel();
  if (BackgroundControl* background = BackgroundControl::Instance()) background->SetBackgrounImage();
  handleBannerAdLayout();
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  if (letterView != nullptr && holder != nullptr) {
    // Read after handleBannerAdLayout has set the board's rect; an earlier read would size the
    // cells for the previous split. The cap must in turn be in place before SetSubviewLayout lays
    // out the level.
    const float boardHeight = gridLayoutRect != nullptr ? gridLayoutRect->Height() : 0.0f;
    letterView->MaxCellSize = MaxCellSizeFor(GetScene().Canvas().size.y, boardHeight, kBoardMaxCellSize);
    letterView->SetSubviewLayout(holder->currentLevel());
    letterView->ShowLetterGridWithAnimation();
  }
  if (LevelText != nullptr && holder != nullptr) {
    LayoutKit::TextOf(*LevelText).text = Caption(holder->currentLevel().order, BackgroundControl::is_ar_language);
  }
  const WordDictionary* dictionary = WordDictionary::Instance();
  // The button is asked for only when there are bonus words already found, while its text is
  // refreshed either way.
  if (dictionary != nullptr && !dictionary->playerDiscoveredBonusWord.empty()) {
    if (UIViewController* ui = UIViewController::Instance()) ui->ShowBonusWordBtn();
  }
  if (BonusWordBtn* bonus = BonusWordBtn::Instance()) bonus->UpdateText();
}

void PlayGameView::handleBannerAdLayout() {
  const float r = ScaleControl::currentRatio();
  const bool banner = ServiceLinks::links().ShouldShowBannerAD();
  const float b = banner ? ServiceLinks::links().UIBannerAdHeight() : 0.0f;
  const Split split = SplitFor(r, banner, b, GetScene().Canvas().size.y);
  if (letterTrayRect != nullptr) {
    letterTrayRect->Transform().anchoredPosition = split.wheelPosition;
    letterTrayRect->Transform().localScale = {split.wheelScale, split.wheelScale};
  }
  if (gridLayoutRect != nullptr) {
    ExpandView::SetRect(gridLayoutRect->Transform(), kBoardSideInset, split.boardTop, kBoardSideInset, split.boardBottom);
  }
  // Set along with the rects, so that the grid has the room for this split before prepareGameView
  // lays out the level.
  if (letterView != nullptr) letterView->roomBelow = split.roomOverTray;
  if (completeLayoutRect != nullptr) completeLayoutRect->Transform().localScale = {split.completeScale, split.completeScale};
  engine::Log::Info("<Admob ratio>" + RatioText(r));
}

void PlayGameView::SelectChapter() {
  // The lock guards the chapter button alone: GameCompleted and OpenDictionary do not look at it.
  if (!buttonCanResponse) return;
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) manager->SwitchToSelectChapterScene();
}

void PlayGameView::GameCompleted() {
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) manager->SwitchToCompleteGameScene();
}

void PlayGameView::DisableButtonFor(double delay) {
  buttonCanResponse = false;
  After(delay, [this] { EnableButton(); });
}

void PlayGameView::onGuideViewPresent(const std::string& /*type*/) { buttonCanResponse = false; }

void PlayGameView::onGuideViewDismiss(const std::string& type) {
  // Dismissing the kFirstEnterGame1 guide leaves the button locked; a later dismissal of another
  // type, EnableButton or the next OnEnable unlocks it.
  if (type != GuideViewController::kFirstEnterGame1) buttonCanResponse = true;
}

void PlayGameView::OpenDictionary() {
  if (UIViewController* ui = UIViewController::Instance()) ui->OpenDictionary();
}

}  // namespace Quillet
