#pragma once
// The adaptive banner's size, measured once at start-up by the loading screen, and the banner
// height in interface units that the screen layouts leave free for it.
//
// The loading screen calls Measure() when it starts; the ad manager reads the pixel height, and
// the mediation adaptor the size in density-independent pixels for its adaptive banner.

namespace engine {
class Platform;
}  // namespace engine

namespace Quillet {

struct AdScreenMetrics {
  // Adaptive banner size in density-independent pixels.
  static inline float AdSizeWidth = 0.0f;
  static inline float AdSizeHeight = 0.0f;
  // Adaptive banner height in device pixels.
  static inline float AdSizeHeightInPixel = 0.0f;
  static inline float dpi = 0.0f;
  static inline float density = 0.0f;  // dpi / 160

  // Reads dpi and the adaptive banner for the safe-area width from the platform and logs
  // "<Admob AdSize:safewidth:dpi:density:adsizewidth:adsizeheight:adheightinpixel>" with them.
  static void Measure(const engine::Platform& platform);

  // The banner's height on a canvas of canvasHeight units: its pixel share of the screen's
  // height, 15 % more on tall screens (height + 5 > 2 x width). 0 for a screen without height.
  static float BannerHeightInCanvasUnits(float bannerHeightPixels, int screenWidth, int screenHeight,
                                         float canvasHeight);
};

}  // namespace Quillet
