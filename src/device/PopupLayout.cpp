/*
 * Assembles the node tree that the device popups have in common: a full-screen root, the panel
 * under it, the ribbon, an optional close button and two carriers whose animations scale the
 * panel. Build returns plain pointers into that tree, and the caller then adds its own component
 * to the root. It passes the frame to Wire or takes the parts it needs itself. Labels are created
 * empty, since their texts are set by the callers.
 */
#include "device/PopupLayout.h"

#include "audio/AFXButton.h"
#include "device/AnimatedPopupController.h"
#include "engine/Node.h"
#include "uikit/GUIObjectScaleSequenceAnimation.h"
#include "uikit/GUIScaleSequenceAnimation.h"
#include "uikit/LayoutKit.h"

namespace Quillet::PopupLayout {
namespace {


// The animation sits on its own node and targets the window, so switching the carrier on is all it
// takes to play it. Appearing scales from zero to 1.06 in 0.2, then settles to 1 in 0.1; shrinking
// to 0.85 takes the same 0.3 in one step.
engine::Node& AddCarrier(engine::Node& root, const char* name, engine::Node& window, bool appear) {
  engine::Node& carrier = root.AddChild(name);
  carrier.Transform().sizeDelta = {0, 0};
  if (appear) {
    auto& pop = carrier.AddComponent<GUIObjectScaleSequenceAnimation>();
    pop.self = &window;
    pop.startFromZero = true;
    pop.PlayOnEnable = true;
    pop.allSequence = {{{1.06f, 1.06f, 1.0f}, 0.2f}, {{1.0f, 1.0f, 1.0f}, 0.1f}};
  } else {
    auto& shrink = carrier.AddComponent<GUIScaleSequenceAnimation>();
    shrink.self = &window;
    shrink.PlayOnEnable = true;
    shrink.allSequence = {{{0.85f, 0.85f, 1.0f}, 0.3f}};
  }
  carrier.SetActive(false);
  return carrier;
}

}  // namespace

PopupFrame Build(engine::Node& parent, const std::string& rootName, float panelHeight, const std::string& closeName) {
  PopupFrame frame;
  engine::Node& root = parent.AddChild(rootName);
  // Off before anything is added, so the popup is neither seen nor enabled while it is half built.
  root.SetActive(false);
  LayoutKit::Stretch(root);
  root.SetInterfaceElement(true);
  engine::Image& shade = root.AddImage();
  shade.color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
  shade.raycastTarget = true;  // the screen below takes no touches while the popup is up
  frame.root = &root;

  engine::Node& window = root.AddChild("Window");
  window.Transform().sizeDelta = {kPanelWidth, panelHeight};
  engine::Image& panel = window.AddImage();
  panel.sprite = "ui/popup";
  panel.type = engine::ImageType::Sliced;
  panel.raycastTarget = true;
  frame.window = &window;

  // Narrower than the panel by the close button's reach, so that the button sits clear of its tail.
  engine::Node& ribbon = LayoutKit::AddImage(window, "Ribbon", "ui/popup_header", {0, 0}, {kRibbonWidth, kRibbonHeight});
  // Pinned to the panel's top edge, so it stays there when the settings popup changes the panel's
  // height.
  LayoutKit::Anchor(ribbon, {0.5f, 1.0f}, {0, -10}, {kRibbonWidth, kRibbonHeight});
  engine::Node& title = LayoutKit::Outline(LayoutKit::AddLabel(ribbon, "Title", "", {0, 12}, {500, 100}, 64));
  frame.title = &title;

  // Without a name frame.close stays null, and the caller must allow for that.
  if (!closeName.empty()) {
    engine::Button& close = LayoutKit::AddButton(window, closeName, "ui/btn_close", {}, {}, nullptr);
    LayoutKit::Anchor(close.GetNode(), {1.0f, 1.0f}, {-20, -20}, {110, 110});
    close.GetNode().AddComponent<AFXButton>().UIAFXType = UIAFX::close_click;
    frame.close = &close.GetNode();
  }
  frame.appear = &AddCarrier(root, "Appear", window, true);
  frame.disappear = &AddCarrier(root, "Disappear", window, false);
  return frame;
}

// The title and close button are not passed on; the caller fills and subscribes those.
void Wire(const PopupFrame& frame, AnimatedPopupController& controller) {
  controller.BackgroundShadow = frame.root;
  controller.viewCanvas = frame.window;
  controller.settingViewAppearAnimationObject = frame.appear;
  controller.settingViewDisppearAnimationObject = frame.disappear;
}

engine::Node& AddPillButton(engine::Node& panel, const std::string& name, const char* sprite, engine::Vec2 position,
                            engine::Vec2 size) {
  // No action is given here: callers subscribe to the returned node's button.
  engine::Button& button = LayoutKit::AddButton(panel, name, sprite, position, size, nullptr);
  LayoutKit::ImageOf(button.GetNode()).type = engine::ImageType::Sliced;
  button.GetNode().AddComponent<AFXButton>();
  LayoutKit::Outline(LayoutKit::AddLabel(button.GetNode(), "Caption", "", {0, 6}, {size.x - 60, size.y - 40}, 56),
                     LayoutKit::InkForButton(sprite));
  return button.GetNode();
}

}  // namespace Quillet::PopupLayout
