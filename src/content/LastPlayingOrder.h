#pragma once
// The one progress value the content layer reads: the order of the level the player is on
// ("last_playing_order", default 1). The progress store owns the key and writes it; content
// only reads it, straight from the settings store, so it works before any game object exists.

#include <cstdint>
#include <string_view>

#include "engine/SettingsStore.h"

namespace Quillet {

inline constexpr std::string_view kLastPlayingOrderKey = "last_playing_order";

inline int32_t ReadLastPlayingOrder(const engine::SettingsStore& store) {
  return store.GetInt(kLastPlayingOrderKey, 1);
}

}  // namespace Quillet
