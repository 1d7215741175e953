#pragma once
// The canvas part of a node. A canvas at the top of the tree, or one that overrides sorting,
// starts its own drawing group ordered by `sortingOrder`; a nested canvas without the override
// draws with its parent's group. `raycasterEnabled` false makes the whole subtree ignore touches.

namespace engine {

struct Canvas {
  bool overrideSorting = false;
  int sortingOrder = 0;
  bool raycasterEnabled = true;
};

}  // namespace engine
