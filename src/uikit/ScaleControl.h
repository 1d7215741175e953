#pragma once
// The screen's shape against the 1080 x 1920 design canvas. Adaptive layouts (bottom area, play
// screen, guides) shrink by this ratio on screens wider than 9:16.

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

  // The real screen, given once at start-up by the front end (the design size until then).
  // Setting it drops the cached ratio.
  static void SetScreenSize(float width, float height);

 private:
  static float cachedRatio_;
  static Size screen_;
};

}  // namespace Quillet
