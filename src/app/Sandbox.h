#pragma once
// The engine's own test scene: a button that counts taps into the store and shows the count.
// Used by the runner's end-to-end scripts to check input, time and the store without the game.

#include "engine/Scene.h"

namespace app {

inline constexpr const char* kSandboxScene = "sandbox";
inline constexpr const char* kSandboxTapsKey = "sandbox_taps";

void BuildSandboxScene(engine::Scene& scene);

}  // namespace app
