/*
 * Builds the whole interface node tree in one pass and returns the controller that is handed its
 * buttons. Each bar button is described by a BarSpec, created at its hidden position and given two
 * child carriers, one to slide it in and one to slide it out. Taps go through Route to the current
 * controller, which is added to the root last, once the buttons it lists exist.
 */
#include "shell/InterfaceLayout.h"

#include <functional>
#include <string>
#include <utility>

#include "audio/AFXButton.h"
#include "board/HintPriceObject.h"
#include "engine/Node.h"
#include "progress/BonusWordBtn.h"
#include "progress/PlayerCoinText.h"
#include "progress/VideoCoinText.h"
#include "shell/UIViewAnimatableButton.h"
#include "shell/UIViewController.h"
#include "uikit/GUIAnchorMoveSequenceAnimation.h"
#include "uikit/LayoutKit.h"

namespace Quillet {
namespace {

using Action = void (UIViewController::*)();

// The controller is looked up at tap time, not captured, because the buttons are built before it
// exists; a tap with no controller does nothing. A null action gives an empty function.
std::function<void()> Route(Action action) {
  if (action == nullptr) return {};
  return [action] {
    if (UIViewController* ui = UIViewController::Instance()) (ui->*action)();
  };
}

// A carrier whose only part is the slide of `button` to `to`; it plays each time it is enabled.
void AddCarrier(engine::Node& button, const char* name, engine::Vec2 to, double duration, engine::Ease ease,
                std::vector<engine::Node*>& into) {
  engine::Node& carrier = button.AddChild(name);
  carrier.Transform().sizeDelta = {0, 0};
  auto& slide = carrier.AddComponent<GUIAnchorMoveSequenceAnimation>();
  // The carrier is a child of the button yet moves its parent, so switching the carrier on starts
  // a slide without touching the button's own active state.
  slide.self = &button;
  slide.PlayOnEnable = true;
  GUIAnchorMove move;
  move.endValue = to;
  move.duration = static_cast<float>(duration);
  move.useEase = true;
  move.ease = ease;
  slide.allSequence = {move};
  // Must end up inactive, because PlayOnEnable needs a later switch to active to play the slide.
  carrier.SetActive(false);
  into.push_back(&carrier);
}

// Positions are offsets from the anchor corner with y pointing up, so top buttons hide along y and
// bottom ones along x. The chapters button goes from 220 above the top edge to 80 below it, a
// slide of 300 units.
struct BarSpec {
  const char* name;
  const char* sprite;
  engine::Vec2 anchor;
  engine::Vec2 shown;
  engine::Vec2 hidden;  // out of sight; every button starts here
  engine::Vec2 size;
  Action action;
};

UIViewAnimatableButton& AddBarButton(engine::Node& parent, const BarSpec& spec) {
  engine::Button& button = LayoutKit::AddButton(parent, spec.name, spec.sprite, {}, {}, Route(spec.action));
  engine::Node& node = button.GetNode();
  LayoutKit::Anchor(node, spec.anchor, spec.hidden, spec.size);
  node.AddComponent<AFXButton>();
  auto& animatable = node.AddComponent<UIViewAnimatableButton>();
  // The node still sits at its hidden position after Build, so code that needs its place in view,
  // as MainScene does for the letter board, must read restPosition.
  animatable.restPosition = spec.shown;
  AddCarrier(node, "Enter", spec.shown, InterfaceLayout::kEnterDuration, engine::Ease::OutBack,
             animatable.EnterAnimationControlObject);
  AddCarrier(node, "Evacuate", spec.hidden, InterfaceLayout::kEvacuateDuration, engine::Ease::InQuad,
             animatable.EvacuateAnimationControlObject);
  return animatable;
}

constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};
constexpr engine::Vec2 kRoundButton{150.0f, 157.0f};

}  // namespace

UIViewController& InterfaceLayout::Build(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "Interface", kSortingOrder, 1.0f);

  // Top bar.
  const BarSpec chapters{"HomeChapterButton", "ui/btn_blue", kTopLeft, {95, -80}, {95, 220}, {150, 112},
                         &UIViewController::OpenChapterSelection};
  const BarSpec settings{"SettingsButton", "ui/btn_settings", kTopRight, {-85, -80}, {-85, 220}, {140, 147},
                         &UIViewController::OpenSettingPage};
  // Shares the top-left corner with the chapters button, only 10 units apart in x, so the two
  // overlap if both are slid in.
  const BarSpec back{"BackButton", "ui/btn_back", kTopLeft, {85, -80}, {85, 220}, {140, 147}, &UIViewController::GoBack};
  // Its coin stays clear of the level caption's pill (x 398 to 682 of the 1080-wide canvas).
  const BarSpec coins{"CoinButton", "ui/price_tag", kTopRight, {-272, -78}, {-272, 220}, {220, 88},
                      &UIViewController::OpenFreeCoins};

  UIViewAnimatableButton& chapterButton = AddBarButton(root, chapters);
  LayoutKit::ImageOf(chapterButton.GetNode()).type = engine::ImageType::Sliced;
  LayoutKit::AddImage(chapterButton.GetNode(), "HomeChapterIcon", "ui/star", {0, 4}, {70, 70});
  UIViewAnimatableButton& settingsButton = AddBarButton(root, settings);
  UIViewAnimatableButton& backButton = AddBarButton(root, back);
  UIViewAnimatableButton& coinButton = AddBarButton(root, coins);
  // The back arrow points the way back, and the tag's coin end sits where the icon goes.
  LayoutKit::ImageOf(backButton.GetNode()).mirrorsWithLayout = true;
  LayoutKit::ImageOf(coinButton.GetNode()).mirrorsWithLayout = true;
  engine::Node& coinIcon = LayoutKit::AddImage(coinButton.GetNode(), "CoinIcon", "ui/coin", {-78, 0}, {74, 74});
  coinIcon.SetTag("CoinTarget");
  LayoutKit::AddLabel(coinButton.GetNode(), "CoinText", "", {28, 0}, {140, 70}, 44).AddComponent<PlayerCoinText>();

  // Bottom area beside the wheel; moved above the banner when one shows.
  engine::Node& bottom = root.AddChild("BottomArea");
  // Spans the parent's full width, since a sizeDelta of 0 in x adds nothing to the anchors' span;
  // the bottom pivot makes the height grow upward from the lower edge.
  bottom.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  bottom.Transform().pivot = {0.5f, 0.0f};
  bottom.Transform().sizeDelta = {0.0f, kBottomAreaHeight};
  const BarSpec shuffle{"ShuffleButton", "ui/btn_shuffle", kBottomLeft, {100, 120}, {-220, 120}, kRoundButton,
                        &UIViewController::ShuffleWord};
  const BarSpec hint{"HintButton", "ui/btn_hint", kBottomRight, {-100, 120}, {220, 120}, kRoundButton,
                     &UIViewController::TakeTheHint};
  const BarSpec bonus{"BonusWordButton", "ui/btn_bonus", kBottomLeft, {100, 310}, {-220, 310}, kRoundButton,
                      &UIViewController::CheckBonusWord};
  UIViewAnimatableButton& shuffleButton = AddBarButton(bottom, shuffle);
  UIViewAnimatableButton& hintButton = AddBarButton(bottom, hint);
  // The hint's price on its tag over the foot of the button, right of the tag's coin.
  engine::Node& priceTag = LayoutKit::AddImage(hintButton.GetNode(), "PriceTag", "ui/price_tag", {0, -70}, {140, 56});
  LayoutKit::ImageOf(priceTag).raycastTarget = false;
  LayoutKit::ImageOf(priceTag).mirrorsWithLayout = true;
  LayoutKit::AddLabel(hintButton.GetNode(), "Price", "", {22, -70}, {84, 46}, 36);
  hintButton.GetNode().AddComponent<HintPriceObject>();
  UIViewAnimatableButton& bonusButton = AddBarButton(bottom, bonus);
  // Needs the coin icon made for the top bar, so the coin button has to be built before this call.
  BonusWordBtn::Attach(bonusButton.GetNode(), &coinIcon);

  // Not a bar button: it has no carriers and is not in the controller's list, so it is placed
  // straight at its visible spot, level with the bonus button at y 310.
  engine::Button& video = LayoutKit::AddButton(bottom, "VideoIcon", "ui/btn_video", {}, {}, Route(&UIViewController::PlayRewardVideo));
  LayoutKit::Anchor(video.GetNode(), kBottomRight, {-100, 310}, kRoundButton);
  video.GetNode().AddComponent<AFXButton>();
  // Under the icon, over the sky: outlined so it reads over a pale one.
  LayoutKit::Outline(LayoutKit::AddLabel(video.GetNode(), "VideoCoins", "", {0, -62}, {140, 50}, 36), LayoutKit::kOutlineInk, 3)
      .AddComponent<VideoCoinText>();
  video.GetNode().SetActive(false);

  auto& controller = root.AddComponent<UIViewController>();
  // The order matters: MainScene takes the entries before kShuffleButton as the top bar, so the
  // first four must stay the top buttons.
  controller.ButtonAnimationController = {&chapterButton, &settingsButton, &backButton, &coinButton,
                                          &shuffleButton, &hintButton,     &bonusButton};
  controller.BottomViewRect = &bottom;
  return controller;
}

}  // namespace Quillet
