#pragma once
// The text part of a node: a UTF-8 string drawn inside the node's rect. The string may carry
// simple colour markup (`<color=#ff0000>red</color>`, see RichText.h).

#include <string>

#include "engine/Color.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct Text {
  std::string text;
  int fontSize = 40;             // canvas units
  Color color = Color::Black();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool richText = true;          // interpret <color=...> tags
  bool bestFit = false;          // shrink to fit the rect
  bool raycastTarget = false;    // labels do not take touches unless asked to
  std::string font;              // packaged font name; empty for the default font
  std::string language;          // ISO 639 code ("ja") for language-aware line breaks; empty: neutral rules
  // A ring of outlineColor around the letters, outlineWidth canvas units wide (0: none): what
  // keeps a light label readable wherever the picture behind it can be light too.
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;
};

}  // namespace engine
