#pragma once
// Writing and reading the text part of a label node; a missing node or text part is skipped.

#include <string>

#include "engine/Node.h"

namespace Quillet {

inline void SetLabel(engine::Node* node, std::string value) {
  engine::Text* text = node != nullptr ? node->GetText() : nullptr;
  if (text != nullptr) text->text = std::move(value);
}

inline std::string LabelOf(const engine::Node* node) {
  const engine::Text* text = node != nullptr ? node->GetText() : nullptr;
  return text != nullptr ? text->text : std::string();
}

}  // namespace Quillet
