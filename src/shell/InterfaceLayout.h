#pragma once
// The global interface over every screen, built in code: the bar buttons that slide in and out
// with the screens (top: chapters on the home screen, back, settings, the coin counter; bottom
// area: shuffle, hint and bonus words beside the wheel), the rewarded-video button, and the
// interface controller that drives them.
//
// Bar entries: 0 HomeChapterButton, 1 SettingsButton, 2 BackButton, 3 CoinButton,
// 4 ShuffleButton, 5 HintButton, 6 BonusWordButton. Beside them: VideoIcon (shown by the ad
// manager), the tagged "CoinTarget" on the coin counter.

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace Quillet {

class UIViewController;

struct InterfaceLayout {
  static constexpr int kSortingOrder = 5;
  static constexpr double kEnterDuration = 0.3;
  static constexpr double kEvacuateDuration = 0.25;
  static constexpr float kBottomAreaHeight = 858.0f;

  static UIViewController& Build(engine::Node& parent);
};

}  // namespace Quillet
