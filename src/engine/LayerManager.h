#pragma once
// Drawing layers of nodes. A node on the Invisible layer is neither drawn nor touched, and
// neither is anything below it; every other layer draws.

namespace engine {

struct LayerManager {
  static constexpr int UI = 5;
  static constexpr int Invisible = 8;
};

}  // namespace engine
