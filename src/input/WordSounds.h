#pragma once
// Word input's sounds go through the game's sound manager; without one (a silent test scene)
// nothing plays.

#include <string>
#include <string_view>

namespace Quillet {

void PlayWordSound(std::string_view name);

}  // namespace Quillet
