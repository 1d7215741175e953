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

  // The wheel letter template: a 176-unit touch square with the selection circle and the letter.
  static void BuildWheelLetter(engine::Node& root);
  // Builds everything under `wheelArea`; its components wake when `wheelArea` is active.
  static WordInputViews Build(engine::Node& wheelArea);
};

}  // namespace Quillet
