#pragma once
// What a node shows, for assertions: its text, image or line. A missing node or part fails the
// test that asked (naming it) and answers an empty part, so the test goes on to its next check
// instead of dereferencing nothing.

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Line.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace testing_support {

inline const engine::Text& TextOf(const engine::Node* node) {
  static const engine::Text none;
  if (node == nullptr) {
    ADD_FAILURE() << "TextOf: no node";
    return none;
  }
  const engine::Text* text = node->GetText();
  if (text == nullptr) ADD_FAILURE() << "TextOf: node " << node->Name() << " has no text";
  return text != nullptr ? *text : none;
}

inline const engine::Image& ImageOf(const engine::Node* node) {
  static const engine::Image none{engine::Color::Clear(), "(none)"};
  if (node == nullptr) {
    ADD_FAILURE() << "ImageOf: no node";
    return none;
  }
  const engine::Image* image = node->GetImage();
  if (image == nullptr) ADD_FAILURE() << "ImageOf: node " << node->Name() << " has no image";
  return image != nullptr ? *image : none;
}

inline const engine::Line& LineOf(const engine::Node* node) {
  static const engine::Line none;
  if (node == nullptr) {
    ADD_FAILURE() << "LineOf: no node";
    return none;
  }
  const engine::Line* line = node->GetLine();
  if (line == nullptr) ADD_FAILURE() << "LineOf: node " << node->Name() << " has no line";
  return line != nullptr ? *line : none;
}

}  // namespace testing_support
