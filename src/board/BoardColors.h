#pragma once
// The chapter colours as the board's views use them: the fill colour of found letters and the
// attention frame follow the last played level's chapter; letters on light backgrounds are dark.

#include <cstdint>

#include "content/BackgroundControl.h"
#include "engine/Color.h"
#include "state/GameData.h"

namespace Quillet {

struct BoardColors {
  static constexpr engine::Color FromHex(uint32_t rgb) {
    return engine::Color::FromBytes(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                                    static_cast<int>(rgb & 0xff));
  }
  static engine::Color ColorByLevel(int32_t lvl) { return FromHex(BackgroundControl::ColorHexByLevel(lvl)); }
  // The colour of the last played level.
  static engine::Color currentSeriesColor() { return ColorByLevel(GameData::TryGetLastPlayingLevelOrder()); }
  static bool useBlackColor() { return BackgroundControl::useBlackColor(); }
};

}  // namespace Quillet
