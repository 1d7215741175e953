#pragma once
// The colours the views take from the current chapter: the chapter colour of the last played
// level (board cells, wheel selection, the drawn path, the spelled-word bubble) and white text on
// it. Each read recomputes from the store and remembers what it handed out.

#include "engine/Color.h"
#include "engine/SettingsStore.h"

namespace Quillet {

class ColorConfig {
 public:
  static inline engine::Color lastCurrentSeriesColor = engine::Color::White();
  static inline engine::Color lastCurrentSeriesTextColor = engine::Color::White();

  // BackgroundControl::ColorByLevel(last played level order).
  static engine::Color currentSeriesColor();
  static engine::Color currentSeriesColor(const engine::SettingsStore& store);
  // Opaque white.
  static engine::Color currentSeriesTextColor();
};

}  // namespace Quillet
