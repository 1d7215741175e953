#pragma once
// Kinds of button click sound.

#include <cstdint>

namespace Quillet {

enum class UIAFX : std::int32_t {
  buy_click = 0,
  close_click = 1,
  ui_click = 2,
  play_click = 3,
  next_click = 4,
};

}  // namespace Quillet
