#pragma once
// The view controller of each screen, by screen type. A screen's controller registers when it
// wakes and leaves when it is destroyed; the scene manager's screen states take theirs from here
// (the controllers live in libraries the shell links, and the states cannot name them).

#include <array>

#include "uikit/SceneType.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class ViewControllerRegistry {
 public:
  static void Register(SceneType type, IViewControllerDelegate* controller) { Slot(type) = controller; }
  // Only the registered controller can leave (a newer one stays).
  static void Unregister(SceneType type, const IViewControllerDelegate* controller) {
    if (Slot(type) == controller) Slot(type) = nullptr;
  }
  static IViewControllerDelegate* Find(SceneType type) { return Slot(type); }
  static void Clear() { slots().fill(nullptr); }

 private:
  static std::array<IViewControllerDelegate*, kSceneTypeSlots>& slots() {
    static std::array<IViewControllerDelegate*, kSceneTypeSlots> table{};
    return table;
  }
  static IViewControllerDelegate*& Slot(SceneType type) { return slots()[SceneSlot(type)]; }
};

}  // namespace Quillet
