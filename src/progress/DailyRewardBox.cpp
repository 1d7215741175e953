/*
 * Builds a gift box node by node and runs its short life from tap to disappearance. Select tells
 * the listeners first, then starts the flash, the bounce and the slide together; the end of the
 * slide shows the rays, calls PopTheLid and raises onOpenGiftBox. From there the owner decides
 * what follows: FadeOut for the opened box, Abandon for one passed over. Both end in
 * FadeAndDestroy, so a pointer to the box must not be used once its fade is over.
 */
#include "progress/DailyRewardBox.h"

#include "audio/AFXButton.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "uikit/GUIRotateSeqenceAnimation.h"
#include "uikit/GUIScaleSequenceAnimation.h"

namespace Quillet {

engine::Node& DailyRewardBox::Build(engine::Node& parent, int index, float x) {
  engine::Node& box = parent.AddChild("GiftBox" + std::to_string(index));
  box.Transform().sizeDelta = {240, 240};
  box.Transform().anchoredPosition = {x, -20};

  // Rays behind the box, turning once it is open.
  engine::Node& rays = box.AddChild("Rays");
  // Inside the popup's edge at the outer boxes; gold, since white rays vanish on the white panel.
  rays.Transform().sizeDelta = {380, 380};
  engine::Image& raysImage = rays.AddImage();
  raysImage.sprite = "ui/rays";
  raysImage.color = engine::Color{1.0f, 0.78f, 0.3f, 0.8f};
  raysImage.raycastTarget = false;
  // One full turn in 6 s at constant speed, looped, so each turn runs into the next without a
  // change of pace. The component is disabled and its node hidden, and Select has to switch on
  // both.
  auto& rotation = rays.AddComponent<GUIRotateSeqenceAnimation>();
  rotation.allSequence.push_back(GUIRotate{Vector3{0, 0, -360}, 6.0f, RotateMode::FastBeyond360, {}, engine::Ease::Linear, true});
  rotation.isLoop = true;
  rotation.SetEnabled(false);
  rays.SetActive(false);  // shown, turning, once the box opens

  engine::Node& picture = box.AddChild("Box");
  picture.Transform().SetAnchors({0, 0}, {1, 1});
  picture.Transform().sizeDelta = {0, 0};
  engine::Image& image = picture.AddImage();
  // Three designs repeat, so index 4 gets giftbox1. The lid and openSprite below take the same
  // remainder, which keeps the closed box, its lid and the open box matching.
  image.sprite = "ui/giftbox" + std::to_string(index % 3);
  image.raycastTarget = false;

  // The lid alone, over the closed picture's own lid: it flies off when the box opens.
  engine::Node& lid = box.AddChild("Lid");
  lid.Transform().SetAnchors({0, 0}, {1, 1});
  lid.Transform().sizeDelta = {0, 0};
  engine::Image& lidImage = lid.AddImage();
  lidImage.sprite = "ui/giftlid" + std::to_string(index % 3);
  lidImage.raycastTarget = false;
  lid.SetActive(false);

  engine::Node& mask = box.AddChild("Mask");
  mask.Transform().SetAnchors({0, 0}, {1, 1});
  mask.Transform().sizeDelta = {0, 0};
  engine::Image& maskImage = mask.AddImage();
  maskImage.sprite = "ui/giftbox_mask";
  maskImage.color.a = 0.0f;
  maskImage.raycastTarget = false;

  // The box's own image takes the touch.
  box.AddImage().color = engine::Color{1, 1, 1, 0};
  auto& breathing = box.AddComponent<GUIScaleSequenceAnimation>();
  breathing.allSequence = {GUIKeyFrame{Vector3{1.06f, 1.06f, 1}, 0.6f}, GUIKeyFrame{Vector3{1, 1, 1}, 0.6f}};
  breathing.isLoop = true;
  // Box 0 starts breathing at once, box 1 after 0.15 s and box 2 after 0.3 s, so they do not swell
  // in step.
  breathing.delay = 0.15f * static_cast<float>(index);
  box.AddComponent<engine::Button>();
  AFXButton::Attach(box);
  // Awake looks for a Button on this node when btn is unset, so the Button has to be there before
  // this component wakes; without one the tap is never connected.
  auto& component = box.AddComponent<DailyRewardBox>();
  component.giftBoxMask = &mask;
  component.boxPicture = &picture;
  component.lid = &lid;
  component.openSprite = "ui/giftopen" + std::to_string(index % 3);
  component.rotateAnimation = &rotation;
  component.scaleAnimation = &breathing;
  return box;
}

void DailyRewardBox::Awake() {
  if (btn == nullptr) btn = GetNode().GetComponent<engine::Button>();
  if (btn != nullptr) tap_ = btn->onClick.Scoped([this] { Select(); });
}

void DailyRewardBox::Start() {
  canvasGroup = &GetNode();
  selfRect = &GetNode();
}

void DailyRewardBox::Select() {
  // Raised before anything moves. The listener may answer by calling Abandon on this very box,
  // whose 0.35 s fade is shorter than the 0.65 s the slide below needs to complete.
  onSelectSelfAsDailyReward.Raise(this);
  if (btn != nullptr) btn->interactable = false;
  engine::Node& self = GetNode();
  engine::TweenManager& tweens = GetScene().GetTweens();
  if (giftBoxMask != nullptr) {
    engine::Sequence flash = tweens.NewSequence(giftBoxMask);
    flash.Append(engine::TweenImageAlpha(*giftBoxMask, kMaskFlashAlpha, 0.05));
    flash.AppendInterval(0.15);
    flash.Append(engine::TweenImageAlpha(*giftBoxMask, 0.0f, 0.1));
  }
  if (scaleAnimation != nullptr) {
    // The looping breath drives the same scale as the bounce below, so it is stopped first;
    // otherwise the two would pull against each other.
    scaleAnimation->sq.Kill();
    scaleAnimation->Destroy();
    scaleAnimation = nullptr;
  }
  // The bounce lasts 0.15 + 0.15 + 0.3 = 0.6 s and the slide ends at 0.15 + 0.5 = 0.65 s, so the
  // box has reached scale 1.2 when it opens. Only x moves; y stays where Build put it.
  engine::Sequence bounce = tweens.NewSequence(&self);
  bounce.Append(engine::TweenScale(self, 1.0f, 0.15));
  bounce.Append(engine::TweenScale(self, 0.9f, 0.15));
  bounce.Append(engine::TweenScale(self, 1.2f, 0.3));
  engine::TweenAnchoredPositionX(self, 0.0f, 0.5).SetDelay(0.15).OnComplete([this] {
    if (rotateAnimation != nullptr) {
      rotateAnimation->GetNode().SetActive(true);
      rotateAnimation->SetEnabled(true);
    }
    // Goes before the event, so listeners find Opened() true and the lid already in flight.
    PopTheLid();
    onOpenGiftBox.Raise();
  });
}

void DailyRewardBox::PopTheLid() {
  if (opened_) return;
  opened_ = true;
  // The closed picture gives way to the open box, and its lid flies up and away, turning.
  if (boxPicture != nullptr && !openSprite.empty()) {
    if (engine::Image* image = boxPicture->GetImage()) image->sprite = openSprite;
  }
  if (lid != nullptr) {
    lid->SetActive(true);
    engine::TweenAnchoredPosition(*lid, {kLidFlightX, kLidFlightY}, kLidSeconds).SetEase(engine::Ease::OutQuad);
    engine::TweenRotation(*lid, kLidTurnDegrees, kLidSeconds);
    // The lid stays opaque for the first 0.225 s of its 0.45 s flight and fades out over the
    // second half.
    engine::TweenImageAlpha(*lid, 0.0f, kLidSeconds * 0.5).SetDelay(kLidSeconds * 0.5);
  }
  // The rays burst out from the box before they settle into their slow turn.
  if (rotateAnimation != nullptr) {
    engine::Node& rays = rotateAnimation->GetNode();
    rays.Transform().localScale = {0.3f, 0.3f};
    engine::TweenScale(rays, 1.0f, 0.3).SetEase(engine::Ease::OutBack);
  }
}

void DailyRewardBox::Abandon() {
  if (btn != nullptr) btn->interactable = false;
  FadeAndDestroy(kAbandonSeconds);
}

void DailyRewardBox::FadeOut() { FadeAndDestroy(kFadeOutSeconds); }

void DailyRewardBox::FadeAndDestroy(double seconds) {
  engine::Node& self = GetNode();
  engine::TweenAlpha(self, 0.0f, seconds).OnComplete([&self] { self.Destroy(); });
}

}  // namespace Quillet
