#pragma once
// The one progress value the content layer reads: the order of the level the player is on
// ("last_playing_order", default 1), read straight from a given settings store so the content
// functions work on any store (the progress store reads the same key the same way), and the
// level a replay shows instead.

#include <cstdint>

#include "engine/SettingsStore.h"
#include "state/GameData.h"

namespace Quillet {

inline int32_t ReadLastPlayingOrder(const engine::SettingsStore& store) {
  return store.GetInt(GameData::lastPlayingLevelOrderKey, 1);
}

// The level being replayed (0 when none). A replay leaves the stored level where the player
// reached it, yet its screens show the replayed level's chapter: set by the replay while it runs.
inline int32_t& ReplayedLevelOrder() {
  static int32_t order = 0;
  return order;
}

// The level whose chapter the play screens show (picture, colours): the replayed one during a
// replay, else the last played one.
inline int32_t ShownLevelOrder(const engine::SettingsStore& store) {
  const int32_t replayed = ReplayedLevelOrder();
  return replayed > 0 ? replayed : ReadLastPlayingOrder(store);
}

}  // namespace Quillet
