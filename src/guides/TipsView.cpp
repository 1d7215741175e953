/*
 * Sets up guide panels as they wake: a button click that destroys the view, two right-to-left
 * shaped texts, and a container height that depends on the banner or the screen ratio. A missing
 * node or component skips that step.
 */
#include "guides/TipsView.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "state/GameData.h"
#include "uikit/ScaleControl.h"
#include "uikit/ServiceLinks.h"

namespace Quillet {

void TipsView::Awake() {
  if (engine::Node* gotIt = GetNode().FindByName("GotItButton")) {
    if (auto* button = gotIt->GetComponent<engine::Button>()) button_ = button->onClick.Scoped([this] { GotIt(); });
  }
}

void TipsView::GotIt() { GetNode().Destroy(); }

void BonusWordGuide::Awake() {
  if (engine::Text* text = msgTxt != nullptr ? msgTxt->GetText() : nullptr) {
    text->text = engine::ShapeRightToLeft(GameData::language_bonus_found_guide);
  }
  if (engine::Text* text = gotitText != nullptr ? gotitText->GetText() : nullptr) {
    text->text = engine::ShapeRightToLeft(GameData::language_got_it);
  }
  if (container == nullptr) return;
  float y = kContainerY;
  if (ServiceLinks::links().ShouldShowBannerAD()) y += ServiceLinks::links().UIBannerAdHeight();
  container->Transform().anchoredPosition = {0, y};
}

float UseShuffleGuide::ContainerY(float ratio, float layoutY) {
  // A ratio below 1 ignores the laid-out y: 0.9 gives (1728 - 140) * 0.5494506, about 872.5. From
  // 1 up the laid-out y is scaled, so 800 at 1.25 becomes 1000.
  if (ratio < 1.0f) return (ratio * 1920.0f - 140.0f) * 0.5494506f;
  return layoutY * ratio;
}

void UseShuffleGuide::Awake() {
  if (container == nullptr) return;
  engine::Vec2& at = container->Transform().anchoredPosition;
  at = {0.0f, ContainerY(ScaleControl::currentRatio(), at.y)};
}

}  // namespace Quillet
