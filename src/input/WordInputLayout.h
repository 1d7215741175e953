#pragma once
// The word-input part of the play screen, built in code: the round tray with its letters, the
// drawn path, the spelled-word bubble, and the managers that connect them (gesture controller,
// evaluator). The play screen builds it inside its wheel area (858 design units high, at the
// bottom anchor) and raises the word-input hooks as it appears and disappears.

#include "engine/Prefabs.h"

namespace engine {
class Node;
}

namespace Quillet {

class GUILinePath;
class GestureController;
class LetterTray;
class PickupLetterTextController;
class PickupedLetterHandler;

struct WordInputViews {
  engine::Node* root = nullptr;
  LetterTray* tray = nullptr;
  GestureController* gesture = nullptr;
  GUILinePath* path = nullptr;
  PickupedLetterHandler* evaluator = nullptr;
  PickupLetterTextController* bubble = nullptr;
};

struct WordInputLayout {
  static constexpr float kTraySize = 650.0f;      // radius (650 - 176) / 2 = 237
  static constexpr float kBubbleHeight = 110.0f;
  static constexpr int kLineSegments = 12;        // the longest wheel has 12 letters
  static constexpr int kInitialLetters = 7;
  // The wheel area's height at scale 1, the letters' tray centred in it and the spelled-word
  // bubble kBubbleGap above the tray; their tops above the area's foot.
  static constexpr float kWheelAreaHeight = 858.0f;
  static constexpr float kBubbleGap = 20.0f;
  static constexpr float kTrayTop = (kWheelAreaHeight + kTraySize) * 0.5f;
  static constexpr float kBubbleTop = kTrayTop + kBubbleGap + kBubbleHeight;
  // On a canvas taller than 9:16 the wheel area grows with the extra height (above the banner),
  // reaching kTallWheelGrowth at 9:20: bigger letters for the thumb, still at the foot of the
  // screen. Wider it would crowd the shuffle and hint buttons beside it.
  static constexpr float kTallWheelGrowth = 1.1f;
  static constexpr float kTallWheelGrowthHeight = 480.0f;  // the extra height at which it stops
  static float TallWheelGrowth(float canvasHeight, float banner);

  // The wheel letter template: a 176-unit touch square with the selection circle and the letter.
  static void BuildWheelLetter(engine::Node& root);
  // Builds everything under `wheelArea`; its components wake when `wheelArea` is active.
  static WordInputViews Build(engine::Node& wheelArea);
};

}  // namespace Quillet
