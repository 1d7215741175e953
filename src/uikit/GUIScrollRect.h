#pragma once
// A scroll view inside the dictionary pages: its drags behave as any scroll view's; it knows the
// dictionary's outer scroll view (the object tagged "DictionaryScrollView"), found on first read.

#include "uikit/ScrollRect.h"

namespace Quillet {

class GUIScrollRect final : public ScrollRect {
 public:
  static constexpr const char* kParentTag = "DictionaryScrollView";

  ScrollRect* ParentScrollRect();

 private:
  ScrollRect* parent_ = nullptr;
};

}  // namespace Quillet
