#pragma once
// The screen's shape against the 1080 x 1920 design canvas. Adaptive layouts (bottom area, play
// screen, guides) shrink by this ratio on screens wider than 9:16.

#include <optional>

namespace Quillet {

class ScaleControl {
 public:
  struct Size {
    float width;
    float height;
  };
  static constexpr Size defaultRatiio{1080.0f, 1920.0f};

  // (1080 / 1920) / (screen width / screen height), capped at 1. Computed on the first read
  // and kept for the run.
  static float currentRatio();

  // The ratio for a given screen, without the cache. A degenerate size gives 1.
  static float RatioFor(float screenWidth, float screenHeight);

  // The screen is the platform's (the design size when there is none) unless a front end gives
  // another one here, a window that was resized, say. Setting it drops the cached ratio.
  static void SetScreenSize(float width, float height);
  // Back to the platform's screen, with the cache dropped.
  static void Reset();

 private:
  static float cachedRatio_;
  static std::optional<Size> screen_;
};

}  // namespace Quillet
