#pragma once
// The look the device popups share (settings, update, rating): a dimming shade over the screen, a
// white panel with the ribbon title, a close button, and the pop-in / shrink-out animation
// carriers that the popup frame switches on.

#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace Quillet {

class AnimatedPopupController;

struct PopupFrame {
  engine::Node* root = nullptr;    // full screen, the shade's image; inactive until opened
  engine::Node* window = nullptr;  // the panel, its group and the animations' target
  engine::Node* title = nullptr;   // the label on the ribbon
  engine::Node* close = nullptr;   // the close button (none when not asked for)
  engine::Node* appear = nullptr;
  engine::Node* disappear = nullptr;
};

namespace PopupLayout {

constexpr float kPanelWidth = 900.0f;
constexpr float kRibbonHeight = 170.0f;
constexpr float kRibbonWidth = 700.0f;

// `closeName` empty: no close button.
PopupFrame Build(engine::Node& parent, const std::string& rootName, float panelHeight, const std::string& closeName);
// Hands the frame's parts to the popup's controller.
void Wire(const PopupFrame& frame, AnimatedPopupController& controller);
// A pill button with a caption label ("Caption") on the panel.
engine::Node& AddPillButton(engine::Node& panel, const std::string& name, const char* sprite, engine::Vec2 position,
                            engine::Vec2 size);

}  // namespace PopupLayout
}  // namespace Quillet
