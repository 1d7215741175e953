/*
 * Scans a brightness list for the first single-frame spike or dip and puts it into words.
 */
#include "platform/headless/FlashCheck.h"

#include <cstdio>

namespace headless {

std::optional<Flash> FindFlash(const std::vector<double>& brightness, double jump) {
  // Adding to i, not subtracting from size(), keeps an empty list from wrapping around.
  for (size_t i = 1; i + 1 < brightness.size(); ++i) {
    const double before = brightness[i - 1];
    const double at = brightness[i];
    const double after = brightness[i + 1];
    // With jump 12, 48, 131, 48 counts; 48, 131, 131 does not.
    const bool brighter = at - before > jump && at - after > jump;
    const bool darker = before - at > jump && after - at > jump;
    if (brighter || darker) return Flash{static_cast<int>(i), before, at, after};
  }
  return std::nullopt;
}

std::string DescribeFlash(const Flash& flash) {
  char text[160];
  // A found flash lies beyond both neighbours on the same side, so comparing one suffices.
  std::snprintf(text, sizeof text, "frame %d is %s than both neighbours: %.1f -> %.1f -> %.1f", flash.frame,
                flash.at > flash.before ? "brighter" : "darker", flash.before, flash.at, flash.after);
  return text;
}

}  // namespace headless
