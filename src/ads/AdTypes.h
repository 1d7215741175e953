#pragma once
// Small value types shared by the ad client, the ad manager and the policy. The enumeration
// values are not consecutive: they are the numbers stored and compared.

#include <string>

namespace Quillet {

enum class BannerSize {
  Banner_Smart = 1,            // the network's standard fixed banner
  Banner_Height_50 = 2,        // full width, standard height
  Banner_Height_90 = 3,        // full width, large height
  Banner_Height_Adaptive = 6,  // the adaptive banner measured at start-up
};

enum class BannerPosition {
  Top = 1,
  Bottom = 2,
};

// What a client may say about a served ad. The clients of this game raise their events with an
// empty record.
struct AdLoadedEventArgs {
  std::string Source;  // the network that served the ad
  std::string Id;      // the ad unit

  static const AdLoadedEventArgs& Empty() {
    static const AdLoadedEventArgs empty;
    return empty;
  }
};

}  // namespace Quillet
