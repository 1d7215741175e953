#pragma once
// The tutorial guides' controller. Each guide view announces itself through the two events with
// its type string ("FirstEnterGame1", "ShuffleHint", ...) when it appears and goes, so that the
// interface, the play screen, the board and the word input can lock or raise their parts while
// it is up.
//
// It decides when a guide shows and presents it under "Guide/GuideCanvas". Each
// guide shows at most once per installation: its key is written when it is scheduled or shown.
//   - the first play guide, 0.6 s after the play screen opens on level 1;
//   - the second play guide, as soon as the first one was answered with the right word;
//   - the shuffle-and-hint guide, 0.6 s after the play screen opens on the first level with 5 or
//     more wheel letters;
//   - the first-star-word guide, 0.6 s after the play screen opens on the first level that shows
//     a star;
//   - the first-bonus-word guide, when the first bonus word is found;
//   - the first-series guide, 0.5 s after the chapter screen first shows a finished series, if
//     the unlocked level is still in the second chapter (10 or less).
// A guide that would open while another is up waits for the next chance (its key is not written).
//
// A guide belongs to the screen it opened on: a screen switch removes it (and any guide still
// waiting for its delay), and the back key closes it before anything else. The first play guide,
// removed by a switch before the player answered it, comes back the next time level 1 opens; it
// then lifts the cells of the board laid out for that visit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "uikit/SceneType.h"

namespace engine {
class Node;
class Prefabs;
}  // namespace engine

namespace Quillet {

class GuideViewController final : public engine::SingleInstance<GuideViewController> {
 public:
  // Guide view templates (packaged prefab paths).
  static constexpr std::string_view useShuffleOrHintGuideViewPath = "GuideView/Prefabs/UseShuffleOrHintGuide";
  static constexpr std::string_view firstMeetStarWordViewPath = "GuideView/Prefabs/ChallengeWordFirstFoundGuide";
  static constexpr std::string_view firstFoundBonusWordViewPath = "GuideView/Prefabs/BonusWordFirstFoundGuide";
  static constexpr std::string_view PlayGuideView_1Path = "GuideView/Prefabs/FirstEnterGame";
  static constexpr std::string_view PlayGuideView_2Path = "GuideView/Prefabs/FirstEnterGame_2";
  static constexpr std::string_view FirstCompleteOneSeriesViewPath = "GuideView/Prefabs/FirstCompleteOneSeries";
  // Where the guides are presented.
  static constexpr std::string_view kGuideCanvasPath = "Guide/GuideCanvas";
  static constexpr int kGuideSortingOrder = 10;

  // Guide type strings other parts test.
  static constexpr std::string_view kFirstEnterGame1 = "FirstEnterGame1";
  static constexpr std::string_view kFirstEnterGame2 = "FirstEnterGame2";
  static constexpr std::string_view kShuffleHint = "ShuffleHint";
  static constexpr std::string_view kFirstMeetStarWord = "FirstMeetStarWord";
  static constexpr std::string_view kFirstFoundBonusWord = "FirstFoundBonusWord";
  static constexpr std::string_view kFirstCompleteOneSeries = "FirstCompleteOneSeries";

  // Once-only keys (integers, written as 1; only their presence counts).
  static constexpr std::string_view kFirstPlayLevel1Key = "First_Play_Level_1";
  static constexpr std::string_view kFirstBonusWordKey = "First_onBonusWordReveal";
  static constexpr std::string_view kFirstFinishSeriesKey = "first_FinishSeries_AtChapterSelectPage";
  static constexpr std::string_view kSecondPlayGuideKey = "Second_Play_Level_1";
  static constexpr std::string_view kShuffleHintGuideKey = "First_UseShuffleOrHint";
  static constexpr std::string_view kFirstStarWordKey = "First_MeetStarWord";

  static constexpr double kPlayGuideDelay = 0.6;
  static constexpr double kSeriesGuideDelay = 0.5;
  static constexpr int kShuffleGuideLetters = 5;
  // The series guide is for a player who has just finished the first series: the level reached
  // is still in the second chapter (6 to 10). A player further on (a server restore) gets none.
  static constexpr int kSeriesGuideLastLevel = 10;

  engine::Event<std::string> onGuideViewPresent;
  engine::Event<std::string> onGuideViewDismiss;

  // Raise the two events (and hand them to word input and the board).
  void GuideViewPresent(const std::string& type);
  void GuideViewDismiss(const std::string& type);

  engine::Node* ShowPlayGuideView_1();
  engine::Node* ShowPlayGuideView_2();
  engine::Node* ShowUseShuffleOrHintGuideView();
  engine::Node* ShowFirstMeetStarWordView();
  engine::Node* ShowFirstFoundBonusWordView();
  engine::Node* ShowFirstCompleteOneSeriesView();
  void DestroyGuideView();
  void SetFinishSeriesAtChapterSelectPageFlag();

  // Triggers.
  void onEnterPlayGameView();
  void onInterstitialCompleted() {}
  void onBonusWordReveal();
  void onFinishSeriesAtChapterSelectPage();
  // The first play guide was answered: the second follows once the first has gone.
  void FirstPlayGuideAnswered() { firstGuideAnswered_ = true; }
  // The answered first guide is off: shows the second one if it is still owed.
  void FirstPlayGuideEnded();

  // The back key: closes the top guide; false when none is up.
  bool DismissTopGuide();
  // A screen switch left `screen`: the guides up go (they opened on it), and so do the ones
  // waiting to open on it.
  void OnScreenLeft(SceneType screen);

  // A guide is on screen now.
  bool GuideOnScreen() const;
  // Where the guides are: "Guide/GuideCanvas" of the scene (this object when there is none).
  engine::Node& GuideCanvas() const;

  // Every guide template, registered unless its path has a builder already.
  static void RegisterGuideTemplates(engine::Prefabs& prefabs);
  // "Guide/GuideCanvas" under the scene root, drawn above the screens, with this controller.
  static engine::Node& Build(engine::Node& root);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Node* Present(std::string_view path);
  void CheckLevelGuides();

  // Schedules a guide's appearance on `screen`; leaving that screen cancels it.
  void Schedule(SceneType screen, double delay, std::function<void()> show);

  engine::Subscriptions triggers_;
  struct Waiting {
    engine::TimerHandle timer;
    SceneType screen;
  };
  std::vector<Waiting> waiting_;
  bool firstGuideAnswered_ = false;
  bool firstGuideOwed_ = false;    // the first play guide was cut short by a switch
  bool firstGuidePending_ = false;  // the first play guide waits for its delay
  bool firstGuideUp_ = false;
};

}  // namespace Quillet
