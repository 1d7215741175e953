/*
 * Colours follow the shown level, not simply the last played one: while a replay sets an order
 * above 0, that level's chapter decides, and each getter stores its result before returning it.
 */
#include "content/ColorConfig.h"

#include "content/BackgroundControl.h"
#include "content/LastPlayingOrder.h"
#include "engine/Services.h"

namespace Quillet {

engine::Color ColorConfig::currentSeriesColor(const engine::SettingsStore& store) {
  lastCurrentSeriesColor = BackgroundControl::ColorByLevel(ShownLevelOrder(store));
  return lastCurrentSeriesColor;
}

engine::Color ColorConfig::currentSeriesColor() { return currentSeriesColor(engine::Services::Store()); }

engine::Color ColorConfig::currentSeriesTextColor() {
  lastCurrentSeriesTextColor = engine::Color::White();
  return lastCurrentSeriesTextColor;
}

}  // namespace Quillet
