#pragma once
// The tutorial guides' controller. Each guide view announces itself through the two events with
// its type string ("FirstEnterGame1", "ShuffleHint", ...) when it appears and goes, so that the
// interface, the play screen, the board and the word input can lock or raise their parts while
// it is up.

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/SingleInstance.h"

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

  // Guide type strings other parts test.
  static constexpr std::string_view kFirstEnterGame1 = "FirstEnterGame1";
  static constexpr std::string_view kFirstEnterGame2 = "FirstEnterGame2";
  static constexpr std::string_view kShuffleHint = "ShuffleHint";
  static constexpr std::string_view kFirstMeetStarWord = "FirstMeetStarWord";

  engine::Event<std::string> onGuideViewPresent;
  engine::Event<std::string> onGuideViewDismiss;

  void GuideViewPresent(const std::string& type);
  void GuideViewDismiss(const std::string& type);
};

}  // namespace Quillet
