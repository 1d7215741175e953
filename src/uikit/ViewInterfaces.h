#pragma once
// The view side of the screens: each screen's view controller animates it in and out for the
// scene manager; popups that stack on the interface controller can be closed by it.

namespace Quillet {

class IViewControllerDelegate {
 public:
  virtual ~IViewControllerDelegate() = default;
  virtual void ViewWillAppear() = 0;
  virtual void ViewWillDisappear() = 0;
};

// A popup on the interface controller's stack.
class IPopupView {
 public:
  virtual ~IPopupView() = default;
  virtual void CloseView() = 0;
};

// A close handler a popup frame can be given.
class ICloseView {
 public:
  virtual ~ICloseView() = default;
  virtual void CloseView() = 0;
};

}  // namespace Quillet
