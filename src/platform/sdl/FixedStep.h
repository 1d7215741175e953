#pragma once
// The window's game clock is the engine's fixed-step clock (engine/FixedStep.h).

#include "engine/FixedStep.h"

namespace sdl {
using engine::FixedStepClock;
}  // namespace sdl
