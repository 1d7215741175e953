/*
 * Turns platform readings into banner sizes: one method stores screen and banner figures in
 * class-wide fields, the other converts a pixel height to canvas units from its arguments alone.
 */
#include "ads/AdScreenMetrics.h"

#include <string>

#include "ads/AdText.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace Quillet {

void AdScreenMetrics::Measure(const engine::Platform& platform) {
  const engine::ScreenInfo screen = platform.Screen();
  dpi = screen.dpi;
  density = dpi / 160.0f;
  const engine::BannerSize banner = platform.AdaptiveBannerSize(screen.safeWidth);
  AdSizeWidth = banner.width;
  AdSizeHeight = banner.height;
  AdSizeHeightInPixel = banner.heightInPixels;
  engine::Log::Info("<Admob AdSize:safewidth:dpi:density:adsizewidth:adsizeheight:adheightinpixel>" +
                    DecimalText(screen.safeWidth) + "," + DecimalText(dpi) + "," + DecimalText(density) + "," +
                    DecimalText(AdSizeWidth) + "," + DecimalText(AdSizeHeight) + "," +
                    DecimalText(AdSizeHeightInPixel));
}

float AdScreenMetrics::BannerHeightInCanvasUnits(float bannerHeightPixels, int screenWidth, int screenHeight,
                                                 float canvasHeight) {
  if (screenHeight <= 0) return 0.0f;
  float height = bannerHeightPixels / static_cast<float>(screenHeight) * canvasHeight;
  // The 5 pixels let screens at or just under 2:1 count as tall. With 150 px on 1080 x 2400 and a
  // canvas of 1920, the share is 120 units and the result 138.
  if (screenHeight + 5 > 2 * screenWidth) height *= 1.15f;
  return height;
}

}  // namespace Quillet
