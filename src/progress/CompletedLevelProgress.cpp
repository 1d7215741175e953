/*
 * Shows how far the completed level brings its chapter, choosing the view each time the component
 * is enabled. A new completion starts one level back and animates forward, and a chapter's last
 * level then swaps the bar for the badge. A replay shows the final count at once. Disabling stops
 * the fill and hides both views, so the next enable starts from a hidden state.
 */
#include "progress/CompletedLevelProgress.h"

#include "board/GameInfoHolder.h"
#include "content/BackgroundControl.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "progress/LabelText.h"
#include "state/GameData.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {

void CompletedLevelProgress::OnEnable() {
  const GameData* data = GameData::Instance();
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  if (data == nullptr || holder == nullptr) return;
  // The completed level's chapter colour (also for a replay, which leaves the stored level alone).
  const engine::Color colour = BackgroundControl::ColorByLevel(holder->completedLevel.order);
  // A missing node, or one without an image, is skipped.
  for (engine::Node* node : {progressFillImage, seriesCompletedObject, seriesCompletedRibbon}) {
    if (engine::Image* image = node != nullptr ? node->GetImage() : nullptr) image->color = colour;
  }
  // The completed level equals the newest unlocked one only on a first completion; a replayed
  // level has a different order.
  const int order = holder->completedLevel.order;
  if (order == holder->lastUnlockLevel) SetViewForNewCompletedLevel(order);
  else SetViewForEarlyComletedLevel(order);
}

void CompletedLevelProgress::OnDisable() {
  fill_.Kill();
  SafeSetActive(progressObject, false);
  SafeSetActive(seriesCompletedObject, false);
}

void CompletedLevelProgress::ShowCount(int position, int size) {
  std::string text = std::to_string(position);
  text += '/';
  text += std::to_string(size);
  SetLabel(seriesNameProgressText, std::move(text));
}

void CompletedLevelProgress::SetFill(float amount) {
  if (engine::Image* image = progressFillImage != nullptr ? progressFillImage->GetImage() : nullptr) {
    image->fillAmount = amount;
  }
}

void CompletedLevelProgress::SetViewForNewCompletedLevel(int order) {
  const int position = BackgroundControl::ChapterLevelPosition(order);
  const int size = BackgroundControl::ChapterLevels(order);
  // Position counts from 1, so the third of ten levels starts at 2/10 and fills to 3/10. The casts
  // matter: integer division would give 0 here.
  SetFill(static_cast<float>(position - 1) / static_cast<float>(size));
  ShowCount(position - 1, size);
  SafeSetActive(progressObject, true);
  SafeSetActive(seriesCompletedObject, false);
  if (progressFillImage == nullptr) return;
  fill_.Kill();
  fill_ = engine::TweenFillAmount(*progressFillImage, static_cast<float>(position) / static_cast<float>(size), kFillSeconds)
              .SetDelay(kFillDelay)
              .OnComplete([this, position, size] {
                // The count changes only once the bar has arrived, so number and fill agree. At 10
                // of 10 the badge follows after a further delay.
                ShowCount(position, size);
                if (position == size) After(kBadgeDelay, [this] { ShowSeriesCompletedObject(); });
              });
}

// No tween runs here, so replaying a chapter's last level shows a full bar and never the badge.
void CompletedLevelProgress::SetViewForEarlyComletedLevel(int order) {
  const int position = BackgroundControl::ChapterLevelPosition(order);
  const int size = BackgroundControl::ChapterLevels(order);
  SetFill(static_cast<float>(position) / static_cast<float>(size));
  ShowCount(position, size);
  SafeSetActive(progressObject, true);
  SafeSetActive(seriesCompletedObject, false);
}

void CompletedLevelProgress::ShowSeriesCompletedObject() {
  SafeSetActive(progressObject, false);
  SafeSetActive(seriesCompletedObject, true);
  if (seriesCompletedObject == nullptr) return;
  // The badge lands with a bounce: the chapter's end is the bigger moment.
  seriesCompletedObject->Transform().localScale = {0.4f, 0.4f};
  // Grows from 0.4 to full size, with OutBack passing 1 briefly before settling.
  engine::TweenScale(*seriesCompletedObject, 1.0f, 0.4).SetEase(engine::Ease::OutBack);
}

}  // namespace Quillet
