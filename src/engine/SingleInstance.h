#pragma once
// Base of the game's managers: a component that stores itself as its class's one instance when it
// wakes. A later instance of the same class replaces the earlier one. When the stored instance is
// destroyed the slot is cleared, so nobody reaches a destroyed manager; destroying a replaced
// instance leaves the newer one in place.
//
//   class SoundManager : public engine::SingleInstance<SoundManager> { ... };
//   SoundManager* sound = SoundManager::Instance();   // nullptr until one has woken

#include "engine/Component.h"

namespace engine {

template <typename T>
class SingleInstance : public Component {
 public:
  static T* Instance() { return instance_; }

 private:
  void BeforeAwake() final { instance_ = static_cast<T*>(this); }
  void AfterDestroy() final {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

  static inline T* instance_ = nullptr;
};

}  // namespace engine
