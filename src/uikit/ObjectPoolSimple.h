#pragma once
// The object pool as a scene component: its own node holds the idle copies, and it fills itself
// to initialCapacity when it wakes. Used by the board for its cells and by the wheel for its
// letters. Behaviour as SimpleObjectPool.

#include "engine/Component.h"
#include "uikit/SimpleObjectPool.h"

namespace Quillet {

class ObjectPoolSimple : public engine::Component {
 public:
  ObjectPoolSimple() = default;
  ObjectPoolSimple(engine::Prefabs::Builder objectTemplate, int initialCapacity);

  void SetTemplate(engine::Prefabs::Builder objectTemplate) { pool_.objectTemplate = std::move(objectTemplate); }
  void SetInitialCapacity(int capacity) { pool_.initialCapacity = capacity; }

  void Initialize();
  engine::Node* New();
  void Return(engine::Node* gobj) { pool_.Return(gobj); }
  void Clear() { pool_.Clear(); }

  const std::vector<engine::Node*>& avaiable() const { return pool_.avaiable; }
  const std::vector<engine::Node*>& used() const { return pool_.used; }

 protected:
  void Awake() override { Initialize(); }

 private:
  SimpleObjectPool pool_;
};

}  // namespace Quillet
