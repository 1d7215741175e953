/*
 * Runs the rating popup from opening to submission. A tap on a star stores its zero-based index
 * and repaints the row; Submit then either shakes the stars or records, closes and logs the
 * rating. The view does not go through PopupLayout::Wire, so it replays the pop-in and joins and
 * leaves the stack of open views itself. The closing_ flag is shared by OnEnable, OnDisable and
 * CloseView and keeps one closing from running twice.
 */
#include "device/RateView.h"

#include "analytics/FlurryManager.h"
#include "device/InviteToGooglePlay.h"
#include "device/PopupLayout.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUIRotateSeqenceAnimation.h"
#include "uikit/LayoutKit.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

void SetSprite(engine::Node* node, const std::string& sprite) {
  engine::Image* image = node != nullptr ? node->GetImage() : nullptr;
  if (image != nullptr) image->sprite = sprite;
}

}  // namespace

// Each opening starts afresh: an earlier choice is dropped and the stars are painted empty.
void RateView::OnEnable() {
  closing_ = false;
  didSelectStar = false;
  rateStar = 0;
  for (engine::Node* image : starImages) SetSprite(image, noStar);
  SetTexts();
  if (appear_ != nullptr) {
    // The carrier may still be on from the last opening, and its animation plays on being enabled,
    // so it is switched off first to force a new start.
    appear_->SetActive(false);
    appear_->SetActive(true);
  }
  ShellLinks::links().pushViewToPresendingStack(GetNode());
}

// Also covers a popup switched off by something other than CloseView, which would otherwise stay
// on the stack.
void RateView::OnDisable() {
  closing_ = true;  // the stack's own close call below does nothing more
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
}

void RateView::SetTexts() {
  const auto set = [this](const char* name, const std::string& text) {
    engine::Node* node = GetNode().FindByName(name);
    engine::Text* label = node != nullptr ? node->GetText() : nullptr;
    if (label != nullptr) label->text = engine::ShapeRightToLeft(text);
  };
  set("Title", GameData::language_rate_us);
  set("RateContent", GameData::language_rate_content);
  set("RateSubmitText", GameData::language_submit);
}

// An index outside 0 to 4 is ignored and leaves the earlier choice as it was. Index 2 fills stars
// 0, 1 and 2, empties 3 and 4, and stores 2, which means three stars.
void RateView::SetStarNumber(int idx) {
  if (idx < 0 || idx >= static_cast<int>(kStarCount)) return;
  didSelectStar = true;
  for (int i = 0; i < static_cast<int>(kStarCount); ++i) {
    SetSprite(starImages[static_cast<size_t>(i)], i <= idx ? star : noStar);
  }
  rateStar = idx;
}

// The last star stands for all five, since Shake starts and stops them together.
bool RateView::Shaking() const {
  const GUIRotateSeqenceAnimation* last = starRotationController.back();
  return last != nullptr && last->sq.IsActive();
}

void RateView::Shake() {
  if (Shaking()) return;  // a second press during the shake does not restart it
  for (GUIRotateSeqenceAnimation* rotation : starRotationController) {
    if (rotation != nullptr) rotation->Play();
  }
  // The wiggle loops without an end of its own, so this timer stops it. A killed sequence can
  // leave a star tilted in mid-swing, hence the reset to 0.
  After(kShakeDuration, [this] {
    for (GUIRotateSeqenceAnimation* rotation : starRotationController) {
      if (rotation == nullptr) continue;
      rotation->sq.Kill(false);
      rotation->Target().Transform().localRotation = 0.0f;
    }
  });
}

void RateView::Submit() {
  if (!didSelectStar) {
    Shake();
    return;
  }
  if (GUIEventHandler* events = GUIEventHandler::Instance()) events->RateCompleted();
  // The index counts from zero, so 4 is the fifth star.
  if (rateStar == 4) ShowInvitationView();
  // Taken before closing, so the logged number does not depend on what closing does to the view.
  const int stars = rateStar + 1;
  CloseView();
  FlurryManager::FirebaseLogEvent("rate", "type", std::to_string(stars));
}

void RateView::ShowInvitationView() { InviteToGooglePlay::rtUs(); }

void RateView::CloseView() {
  if (closing_) return;
  // Raised before the pop, because the stack may call CloseView again while it removes this view.
  closing_ = true;
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
  GetNode().SetActive(false);
}

RateView& RateView::Build(engine::Node& parent) {
  const PopupFrame frame = PopupLayout::Build(parent, "RateView", 820.0f, "RateCloseButton");
  // The shared shade starts with alpha 0, and no controller is wired here to change it.
  if (engine::Image* shade = frame.root->GetImage()) shade->color.a = 0.7f;
  auto& view = frame.root->AddComponent<RateView>();
  view.appear_ = frame.appear;

  LayoutKit::AddLabel(*frame.window, "RateContent", "", {0, 150}, {760, 180}, 56,
                      engine::Color{0.20f, 0.12f, 0.38f, 1.0f});
  for (size_t i = 0; i < kStarCount; ++i) {
    // Centres the row on the panel: x runs from -300 for the first star to 300 for the fifth, 150
    // apart, which leaves 10 between buttons 140 wide.
    const float x = (static_cast<float>(i) - 2.0f) * 150.0f;
    const int index = static_cast<int>(i);
    engine::Button& button = LayoutKit::AddButton(*frame.window, "RateStar" + std::to_string(i), view.noStar,
                                                  {x, -20}, {140, 140}, [&view, index] { view.SetStarNumber(index); });
    auto& wiggle = button.GetNode().AddComponent<GUIRotateSeqenceAnimation>();
    wiggle.PlayOnStart = false;
    wiggle.isLoop = true;
    wiggle.startFromZero = true;
    // One loop lasts 0.24: 0.06 to 14, 0.12 to -14, which is twice the way at the same speed, and
    // 0.06 back to 0. The 0.5 shake therefore holds about two loops.
    GUIRotate left;
    left.rotateValue = {0, 0, 14};
    left.duration = 0.06f;
    GUIRotate right = left;
    right.rotateValue = {0, 0, -14};
    right.duration = 0.12f;
    GUIRotate back = left;
    back.rotateValue = {0, 0, 0};
    wiggle.allSequence = {left, right, back};
    view.starImages[i] = &button.GetNode();
    view.starRotationController[i] = &wiggle;
  }
  engine::Node& submit = PopupLayout::AddPillButton(*frame.window, "RateSubmitButton", "ui/btn_green", {0, -250}, {520, 150});
  // Renamed because SetTexts looks the label up by this name.
  if (engine::Node* caption = submit.FindByName("Caption")) caption->SetName("RateSubmitText");
  submit.GetComponent<engine::Button>()->onClick.Subscribe([&view] { view.Submit(); });
  frame.close->GetComponent<engine::Button>()->onClick.Subscribe([&view] { view.CloseView(); });
  return view;
}

}  // namespace Quillet
