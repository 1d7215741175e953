#include "uikit/ScaleControl.h"

#include <algorithm>

namespace Quillet {

float ScaleControl::cachedRatio_ = -1.0f;
ScaleControl::Size ScaleControl::screen_ = ScaleControl::defaultRatiio;

float ScaleControl::RatioFor(float screenWidth, float screenHeight) {
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
  const float design = defaultRatiio.width / defaultRatiio.height;
  return std::min(1.0f, design / (screenWidth / screenHeight));
}

float ScaleControl::currentRatio() {
  if (cachedRatio_ < 0.0f) cachedRatio_ = RatioFor(screen_.width, screen_.height);
  return cachedRatio_;
}

void ScaleControl::SetScreenSize(float width, float height) {
  screen_ = Size{width, height};
  cachedRatio_ = -1.0f;
}

}  // namespace Quillet
