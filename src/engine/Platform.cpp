/*
 * Sizes an anchored banner in dp and pixels from the screen's density and the safe width.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <cmath>

namespace engine {

BannerSize AnchoredAdaptiveBanner(const ScreenInfo& screen, float safeWidth) {
  if (safeWidth <= 0) return {};
  const float density = screen.dpi > 0 ? screen.dpi / 160.0f : 1.0f;
  const float widthDp = std::floor(safeWidth / density);
  const float screenHeightDp = static_cast<float>(screen.height) / density;
  // The outer max keeps the upper bound at 50 or more on short screens; std::clamp requires
  // ordered bounds.
  const float maxHeight = std::max(50.0f, std::min(90.0f, std::floor(screenHeightDp * 0.15f)));
  // 1080 px at 420 dpi is 411 dp wide, which gives 64 dp, or 168 px.
  const float heightDp = std::clamp(std::round(widthDp * 50.0f / 320.0f), 50.0f, maxHeight);
  return BannerSize{widthDp, heightDp, std::round(heightDp * density)};
}

}  // namespace engine
