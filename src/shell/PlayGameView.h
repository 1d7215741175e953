#pragma once
// Prepares the play screen each time it is shown: the chapter background, the split of the screen
// between the board (above) and the wheel (below, 858 units high at the bottom) for this screen's
// shape and the banner, the board of the current level, the level caption; and keeps the chapter
// button's lock.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "input/WordInputLayout.h"

namespace engine {
class Node;
}

namespace Quillet {

class LetterGridLayout;

class PlayGameView final : public engine::Component {
 public:
  static constexpr float kTopMargin = 140.0f;
  static constexpr float kWheelAreaHeight = WordInputLayout::kWheelAreaHeight;
  static constexpr float kBottomAreaFactor = 0.5494506f;
  static constexpr float kWheelScale = 0.975f;
  static constexpr float kCompleteLayoutBannerFactor = 0.9f;
  // The board keeps clear of the screen's sides, and kBoardGap clear of the bar above it and of
  // the spelled-word bubble over the wheel below it.
  static constexpr float kBoardSideInset = 40.0f;
  static constexpr float kBoardGap = 20.0f;
  // The gap the board's cells keep to the bar's buttons and the level caption.
  static constexpr float kBarButtonGap = 44.0f;

  // The split for a screen ratio r (at most 1), a banner of height b (0 when none shows) and the
  // canvas's height: on a canvas taller than 9:16 the wheel area grows a little with the extra
  // height (WordInputLayout::TallWheelGrowth) and the board area ends above it.
  struct Split {
    engine::Vec2 wheelPosition;
    float wheelScale = 1.0f;
    float boardTop = 0.0f;
    float boardBottom = 0.0f;
    float completeScale = 1.0f;
    // From the board area's foot down to the top of the letters' tray: the spelled-word bubble's
    // room, bare while no word is spelled. On a tall phone the board is centred as if it were free.
    float roomOverTray = 0.0f;
  };
  static Split SplitFor(float r, bool banner, float b, float canvasHeight = 1920.0f);
  // The largest cell side for a design canvas `canvasHeight` units tall whose board area is
  // `boardHeight` high: the board's own cap on a 9:16 canvas and wider; on taller phones the
  // board has more room between the bar and the wheel, and its cells grow with that room (against
  // a 9:16 board's), up to kTallCellGrowth.
  static float MaxCellSizeFor(float canvasHeight, float boardHeight, float baseCap);
  // A 9:16 board's height with no banner.
  static constexpr float kDesignBoardHeight =
      1920.0f - (kTopMargin + kBoardGap) - (WordInputLayout::kBubbleTop * kWheelScale + kBoardGap);
  static constexpr float kTallCellGrowth = 1.3f;
  static constexpr float kBoardMaxCellSize = 172.0f;  // the board's cap on a 9:16 canvas

  LetterGridLayout* letterView = nullptr;
  engine::Node* LevelText = nullptr;
  bool buttonCanResponse = true;
  engine::Node* letterTrayRect = nullptr;
  engine::Node* gridLayoutRect = nullptr;
  engine::Node* completeLayoutRect = nullptr;

  void prepareGameView();
  void handleBannerAdLayout();
  void test_ADHeight_change() { handleBannerAdLayout(); }
  void SelectChapter();
  void GameCompleted();
  void disableButtonOnGameComplete() { buttonCanResponse = false; }
  void DisableButtonFor(double delay);
  void EnableButton() { buttonCanResponse = true; }
  void onGuideViewPresent(const std::string& type);
  void onGuideViewDismiss(const std::string& type);
  void OpenDictionary();

  // The caption of a level order.
  static std::string Caption(int order, bool rightToLeft);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SubscribeOnFirstUpdate();

  engine::Subscriptions subscriptions_;
  bool updatedOnce_ = false;
};

}  // namespace Quillet
