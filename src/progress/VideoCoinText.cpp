/*
 * Writes the configured video reward into the node's label, from a routine that waits frame by
 * frame until the configuration exists and is ready.
 */
#include "progress/VideoCoinText.h"

#include "engine/Node.h"
#include "progress/LabelText.h"
#include "state/GameConfig.h"
#include "uikit/ValueShortCut.h"

namespace Quillet {

std::string VideoCoinText::Caption(float videoRewardCoins) {
  std::string caption = "+";
  caption += ValueShortCut::FloatText(videoRewardCoins);
  return caption;
}

void VideoCoinText::Start() { StartRoutine(ShowWhenConfigured()); }

engine::Routine VideoCoinText::ShowWhenConfigured() {
  while (GameConfig::Instance() == nullptr || !GameConfig::Instance()->Ready) co_await engine::NextFrame{};
  // A node that has no text yet gets one here.
  engine::Text& label = GetNode().GetText() != nullptr ? *GetNode().GetText() : GetNode().AddText();
  label.text = Caption(GameConfig::Instance()->VideoRewardCoins);
}

}  // namespace Quillet
