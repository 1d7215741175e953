#pragma once
// The one progress value the content layer reads: the order of the level the player is on
// ("last_playing_order", default 1), read straight from a given settings store so the content
// functions work on any store (the progress store reads the same key the same way).

#include <cstdint>

#include "engine/SettingsStore.h"
#include "state/GameData.h"

namespace Quillet {

inline int32_t ReadLastPlayingOrder(const engine::SettingsStore& store) {
  return store.GetInt(GameData::lastPlayingLevelOrderKey, 1);
}

}  // namespace Quillet
