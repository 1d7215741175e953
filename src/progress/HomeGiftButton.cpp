/*
 * Shows whether today's gift is still to be had and answers the tap accordingly. Refresh sets the
 * look when the button is enabled and when a gift is taken, while Open asks GUIDateTime again, so
 * a look gone stale does not decide what the tap does.
 */
#include "progress/HomeGiftButton.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "progress/DailyRewardViewController.h"
#include "progress/LabelText.h"
#include "state/GUIDateTime.h"
#include "state/GameData.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

void HomeGiftButton::Awake() {
  if (auto* button = GetNode().GetComponent<engine::Button>()) tap_ = button->onClick.Scoped([this] { Open(); });
}

void HomeGiftButton::OnEnable() {
  taken_ = DailyRewardViewController::onGiftTaken.Scoped([this] { Refresh(); });
  if (notice != nullptr) notice->SetActive(false);
  Refresh();
}

// Refresh is heard only while enabled; a gift taken meanwhile is caught by the Refresh in
// OnEnable.
void HomeGiftButton::OnDisable() { taken_.Reset(); }

void HomeGiftButton::Refresh() {
  const bool waiting = !GUIDateTime::GiftTakenToday();
  if (badge != nullptr) badge->SetActive(waiting);
  if (picture != nullptr) {
    // Only the alpha changes, so the picture keeps its tint.
    if (engine::Image* image = picture->GetImage()) image->color.a = waiting ? 1.0f : kTakenAlpha;
  }
}

void HomeGiftButton::Open() {
  if (!GUIDateTime::GiftTakenToday()) {
    ShellLinks::links().showDailyReward();
    return;
  }
  if (notice == nullptr) return;
  SetLabel(noticeText, engine::ShapeRightToLeft(GameData::language_gift_tomorrow));
  notice->SetActive(true);
  After(kNoticeSeconds, [this] {
    if (notice != nullptr) notice->SetActive(false);
  });
}

}  // namespace Quillet
