/*
 * Turns a screen size into a shrink factor kept in a class-wide cache, where a negative value
 * means it must be computed on the next read.
 */
#include "uikit/ScaleControl.h"

#include <algorithm>

#include "engine/Platform.h"
#include "engine/Services.h"

namespace Quillet {

float ScaleControl::cachedRatio_ = -1.0f;
std::optional<ScaleControl::Size> ScaleControl::screen_;

float ScaleControl::RatioFor(float screenWidth, float screenHeight) {
  // Written as negated tests so that NaN also ends up here.
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
  const float design = defaultRatiio.width / defaultRatiio.height;
  // A 1536 x 2048 screen gives 0.5625 / 0.75 = 0.75; 1080 x 2400 would give 1.25 and is capped.
  return std::min(1.0f, design / (screenWidth / screenHeight));
}

float ScaleControl::currentRatio() {
  if (cachedRatio_ < 0.0f) {
    Size screen = defaultRatiio;
    if (screen_) {
      screen = *screen_;
    } else if (const engine::Platform* platform = engine::Services::Current().platform) {
      const engine::ScreenInfo info = platform->Screen();
      screen = Size{static_cast<float>(info.width), static_cast<float>(info.height)};
    }
    cachedRatio_ = RatioFor(screen.width, screen.height);
  }
  return cachedRatio_;
}

void ScaleControl::SetScreenSize(float width, float height) {
  screen_ = Size{width, height};
  cachedRatio_ = -1.0f;
}

void ScaleControl::Reset() {
  screen_.reset();
  cachedRatio_ = -1.0f;
}

}  // namespace Quillet
