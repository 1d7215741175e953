/*
 * Decides when a guide comes up, shows it on a canvas layer of its own and takes it down again.
 * Events from the GUI hub lead to handlers that check the level and a stored "seen" key, mark the
 * key, and present the guide, mostly through a timer tied to the screen it belongs to. Leaving a
 * screen cancels its timers and destroys the guides that are up. The two play guides are chained
 * by flags: the first must be answered and then end before the second may show, and a first one
 * cut short is owed to a later visit.
 */
#include "guides/GuideViewController.h"

#include <algorithm>
#include <utility>

#include "board/GameInfoHolder.h"
#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "board/MatchedWordHandler.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefabs.h"
#include "engine/Scene.h"
#include "engine/Utf.h"
#include "input/WordInputHooks.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUIView.h"

namespace Quillet {

namespace {

// Only the key's presence counts, not the value stored under it.
bool Seen(std::string_view key) { return GUITypedStore::HasKey(key); }
void MarkSeen(std::string_view key) { GUITypedStore::SetInt(key, 1); }

// Null when there is no holder or it has no level yet; callers must check.
const WordLevel* CurrentLevel() {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  return holder != nullptr && holder->HasCurrentLevel() ? &holder->currentLevel() : nullptr;
}

// The play guides ask for a word of level 1: only while level 1 is played and that word is
// still to be found (a player quicker than the guide has no use for it, and it would hold the
// wheel to a word that no longer counts).
bool PlayGuideStillNeeded(const std::string& word) {
  const WordLevel* level = CurrentLevel();
  const MatchedWordHandler* matched = MatchedWordHandler::Instance();
  if (level == nullptr || level->order != 1 || matched == nullptr) return false;
  // The match is exact, which is why the callers pass the word in upper case.
  return std::find(matched->unMatchedLevelWord.begin(), matched->unMatchedLevelWord.end(), word) !=
         matched->unMatchedLevelWord.end();
}

// True as soon as one cell of the laid-out words is a star cell; null cells are skipped. It is
// false before the board exists, so it has to be asked after the level is laid out.
bool BoardShowsAStar() {
  const LetterGridLayout* board = LetterGridLayout::Instance();
  if (board == nullptr) return false;
  for (const LetterGridLayout::WordCells& entry : board->LevelPuzzle_CellDictionary) {
    for (const GameLetterGridCell* cell : entry.cells) {
      if (cell != nullptr && cell->isStarWord) return true;
    }
  }
  return false;
}

}  // namespace

// The controller's own event goes first, so firstGuideUp_ is already up to date when the word
// input's listeners hear of the guide. Dismissal keeps the same order.
void GuideViewController::GuideViewPresent(const std::string& type) {
  onGuideViewPresent.Raise(type);
  WordInputHooks::onGuideViewPresent.Raise(type);
}

void GuideViewController::GuideViewDismiss(const std::string& type) {
  onGuideViewDismiss.Raise(type);
  WordInputHooks::onGuideViewDismiss.Raise(type);
}

// The controller sits on the canvas node itself, not on its "Guide" parent, so GuideCanvas can
// fall back to the controller's own node.
engine::Node& GuideViewController::Build(engine::Node& root) {
  engine::Node& guide = root.AddChild("Guide");
  guide.Transform().SetAnchors({0, 0}, {1, 1});
  guide.Transform().sizeDelta = {0, 0};
  engine::Node& canvas = guide.AddChild("GuideCanvas");
  canvas.Transform().SetAnchors({0, 0}, {1, 1});
  canvas.Transform().sizeDelta = {0, 0};
  engine::Canvas& layer = canvas.AddCanvas();
  layer.overrideSorting = true;
  layer.sortingOrder = kGuideSortingOrder;
  canvas.AddComponent<GuideViewController>();
  return canvas;
}

void GuideViewController::Awake() {
  // Paths that already have a template are skipped, so a second controller waking does no harm.
  RegisterGuideTemplates(engine::Prefabs::Shared());
}

void GuideViewController::Start() {
  if (GUIEventHandler* hub = GUIEventHandler::Instance()) {
    triggers_.Add(hub->onEnterPlayGameView.Scoped([this] { onEnterPlayGameView(); }));
    triggers_.Add(hub->onFinishSeriesAtChapterSelectPage.Scoped([this] { onFinishSeriesAtChapterSelectPage(); }));
    triggers_.Add(hub->onInterstitialCompleted.Scoped([this] { onInterstitialCompleted(); }));
  }
  // Tracks whether the first play guide is up; OnScreenLeft needs this to tell a guide cut short
  // from one never shown.
  triggers_.Add(onGuideViewPresent.Scoped([this](const std::string& type) {
    if (type == kFirstEnterGame1) firstGuideUp_ = true;
  }));
  triggers_.Add(onGuideViewDismiss.Scoped([this](const std::string& type) {
    if (type == kFirstEnterGame1) firstGuideUp_ = false;
  }));
}

// The first guide has gone off and every listener has heard it; the second comes up in the same
// frame, so no frame shows the play screen without the shade between the two.
void GuideViewController::FirstPlayGuideEnded() {
  // Going off is not enough: without an answer first, no second guide follows. The flag is cleared
  // at once, so one answer leads to at most one second guide.
  if (!firstGuideAnswered_) return;
  firstGuideAnswered_ = false;
  if (Seen(kSecondPlayGuideKey)) return;
  // Marked before the check below, so the second guide is used up even when its word has already
  // been found.
  MarkSeen(kSecondPlayGuideKey);
  if (PlayGuideStillNeeded(engine::ToUpper(GameData::language_second_word))) ShowPlayGuideView_2();
}

// --- presenting ----------------------------------------------------------------------------

engine::Node* GuideViewController::Present(std::string_view path) {
  // The one way in for all the Show methods, so every guide becomes a popover under the guide
  // canvas, where the dismissing and counting methods look for it.
  return GUIView::PresentPopoverViewFormPath(GetScene(), kGuideCanvasPath, path, {1, 1}, {0, 0},
                                             GUIView::presentType::directly, 0.5f, engine::Ease::Linear, true, false);
}

engine::Node* GuideViewController::ShowPlayGuideView_1() { return Present(PlayGuideView_1Path); }
engine::Node* GuideViewController::ShowPlayGuideView_2() { return Present(PlayGuideView_2Path); }
engine::Node* GuideViewController::ShowUseShuffleOrHintGuideView() { return Present(useShuffleOrHintGuideViewPath); }
engine::Node* GuideViewController::ShowFirstMeetStarWordView() { return Present(firstMeetStarWordViewPath); }
engine::Node* GuideViewController::ShowFirstFoundBonusWordView() { return Present(firstFoundBonusWordViewPath); }
engine::Node* GuideViewController::ShowFirstCompleteOneSeriesView() { return Present(FirstCompleteOneSeriesViewPath); }

engine::Node& GuideViewController::GuideCanvas() const {
  engine::Node* canvas = GetScene().Find(kGuideCanvasPath);
  return canvas != nullptr ? *canvas : GetNode();
}

// Takes the child at index 0, whereas DismissTopGuide starts from the last one.
void GuideViewController::DestroyGuideView() {
  engine::Node& canvas = GuideCanvas();
  if (canvas.ChildCount() > 0) canvas.Child(0).Destroy();
}

// Also uses up the series guide without showing it: onFinishSeriesAtChapterSelectPage returns
// early once this key exists.
void GuideViewController::SetFinishSeriesAtChapterSelectPageFlag() { MarkSeen(kFirstFinishSeriesKey); }

void GuideViewController::Schedule(SceneType screen, double delay, std::function<void()> show) {
  // Entries whose timer has already run are dropped here, so the list does not grow with each
  // visit.
  std::erase_if(waiting_, [this](const Waiting& waiting) { return !GetScene().GetScheduler().IsPending(waiting.timer); });
  waiting_.push_back({After(delay, std::move(show)), screen});
}

bool GuideViewController::DismissTopGuide() {
  engine::Node& canvas = GuideCanvas();
  // Counts down safely with an unsigned index: for three children the body sees 2, 1, 0, and an
  // empty canvas skips it. Guides already being destroyed are passed over, so a repeated call
  // reaches the next one below; false means there was nothing left to dismiss.
  for (size_t i = canvas.ChildCount(); i-- > 0;) {
    engine::Node& guide = canvas.Child(i);
    if (guide.IsDestroying()) continue;
    guide.Destroy();
    return true;
  }
  return false;
}

void GuideViewController::OnScreenLeft(SceneType screen) {
  // Only timers started for this screen are cancelled; those of another screen keep running.
  std::erase_if(waiting_, [this, screen](const Waiting& waiting) {
    if (waiting.screen != screen) return false;
    CancelTimer(waiting.timer);
    return true;
  });
  // This must run before the guides are destroyed below, because a dismissal clears firstGuideUp_
  // and the debt would be missed.
  if (screen == SceneType::GamePlay) {
    // Not seen to its end: the first play guide is owed to the next visit of level 1.
    if (firstGuidePending_ || (firstGuideUp_ && !firstGuideAnswered_)) firstGuideOwed_ = true;
    // The cancelled timer would have cleared this flag itself, so it is reset here.
    firstGuidePending_ = false;
    firstGuideAnswered_ = false;  // no second guide after a first one cut short
  }
  // Every guide up opened on the screen being left.
  engine::Node& canvas = GuideCanvas();
  for (size_t i = 0; i < canvas.ChildCount(); ++i) {
    if (!canvas.Child(i).IsDestroying()) canvas.Child(i).Destroy();
  }
}

// A guide being destroyed may still be a child of the canvas, but it no longer counts as on
// screen.
bool GuideViewController::GuideOnScreen() const {
  const engine::Node& canvas = GuideCanvas();
  for (size_t i = 0; i < canvas.ChildCount(); ++i) {
    if (!canvas.Child(i).IsDestroying()) return true;
  }
  return false;
}

// --- triggers ------------------------------------------------------------------------------

void GuideViewController::onEnterPlayGameView() {
  const WordLevel* level = CurrentLevel();
  // An owed guide overrides the seen key, which is marked below when the timer is set rather than
  // when the guide shows. This branch returns early, so the other level guides are not looked at
  // on such a visit.
  if (level != nullptr && level->order == 1 && (!Seen(kFirstPlayLevel1Key) || firstGuideOwed_)) {
    firstGuideOwed_ = false;
    firstGuidePending_ = true;
    Schedule(SceneType::GamePlay, kPlayGuideDelay, [this] {
      firstGuidePending_ = false;
      // Checked again after the delay, since the player may have found the word or changed level
      // meanwhile.
      if (PlayGuideStillNeeded(engine::ToUpper(GameData::language_first_word))) ShowPlayGuideView_1();
    });
    MarkSeen(kFirstPlayLevel1Key);
    return;
  }
  // The other level guides look once the screen has laid the level out.
  Schedule(SceneType::GamePlay, kPlayGuideDelay, [this] { CheckLevelGuides(); });
}

void GuideViewController::CheckLevelGuides() {
  const WordLevel* level = CurrentLevel();
  // With another guide up nothing is marked, so these guides get their chance on a later visit.
  if (level == nullptr || GuideOnScreen()) return;
  // At most one guide per check, the shuffle hint first; the star guide then stays unmarked and
  // waits for another visit. The length is counted in UTF-16 units.
  if (!Seen(kShuffleHintGuideKey) && engine::Utf16Length(level->words.view()) >= kShuffleGuideLetters) {
    MarkSeen(kShuffleHintGuideKey);
    ShowUseShuffleOrHintGuideView();
    return;
  }
  if (!Seen(kFirstStarWordKey) && BoardShowsAStar()) {
    MarkSeen(kFirstStarWordKey);
    ShowFirstMeetStarWordView();
  }
}

void GuideViewController::onBonusWordReveal() {
  if (Seen(kFirstBonusWordKey)) return;
  // Marked before showing, so further bonus words bring up nothing. This guide comes up at once,
  // without a timer.
  MarkSeen(kFirstBonusWordKey);
  ShowFirstFoundBonusWordView();
}

void GuideViewController::onFinishSeriesAtChapterSelectPage() {
  if (Seen(kFirstFinishSeriesKey)) return;
  // Without GameData the stored unlock level is read instead, taken as 1 if none was saved.
  const int unlocked = GameData::Instance() != nullptr ? GameData::Instance()->UnlockLevel()
                                                        : GUITypedStore::GetInt(GameData::currentUnlockLevelKey, 1);
  // Marked whatever the unlock level, so a player already past the last level for this guide is
  // not asked about again.
  SetFinishSeriesAtChapterSelectPageFlag();
  if (unlocked <= kSeriesGuideLastLevel) Schedule(SceneType::ChapterSelect, kSeriesGuideDelay, [this] { ShowFirstCompleteOneSeriesView(); });
}

}  // namespace Quillet
