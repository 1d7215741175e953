/*
 * Points the wrapped pool at this component's own node before each fill or hand-out, so New() does
 * not depend on Awake having run first.
 */
#include "uikit/ObjectPoolSimple.h"

#include <utility>

#include "engine/Node.h"

namespace Quillet {

ObjectPoolSimple::ObjectPoolSimple(engine::Prefabs::Builder objectTemplate, int initialCapacity) {
  pool_.objectTemplate = std::move(objectTemplate);
  pool_.initialCapacity = initialCapacity;
}

void ObjectPoolSimple::Initialize() {
  pool_.transformCache = &GetNode();
  pool_.Initialize();
}

engine::Node* ObjectPoolSimple::New() {
  pool_.transformCache = &GetNode();
  return pool_.New();
}

}  // namespace Quillet
