#pragma once
// A pool of copies of one object template. Idle copies wait, inactive, under `transformCache`;
// `New()` hands one out (making a copy when none is idle) and `Return()` takes it back. Idle copies
// are reused last in, first out. Copies are named "id0", "id1", ... in the order they were made.
//
// The template is a prefab builder: it is run on the root of each new copy. Copies are built
// inactive, so their components wake when the copy is first handed out.

#include <string>
#include <vector>

#include "engine/Prefabs.h"
#include "uikit/Vector3.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class SimpleObjectPool {
 public:
  engine::Prefabs::Builder objectTemplate;
  int initialCapacity = 0;
  engine::Node* transformCache = nullptr;  // parent of the idle copies
  std::vector<engine::Node*> avaiable;     // idle, the next one last
  std::vector<engine::Node*> used;         // handed out, in the order handed out
  Vector3 localPos;                        // where New(parent) puts a copy

  // Makes idle copies until idle + used reaches initialCapacity.
  void Initialize();
  // An active copy; nullptr only when there is neither an idle copy nor a template.
  engine::Node* New();
  // New(), then moved under `parent` at `localPos`.
  engine::Node* New(engine::Node& parent);
  // The copy New() would hand out next, without taking it (made if none is idle).
  engine::Node* Peek();
  // Deactivates the copy and puts it back under the pool (keeping its world position). A node
  // the pool did not hand out is left alone.
  void Return(engine::Node* gobj);
  // Destroys every idle and handed-out copy.
  void Clear();

  size_t Count() const { return avaiable.size() + used.size(); }

 private:
  bool AddCopy();
};

}  // namespace Quillet
