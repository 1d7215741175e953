#pragma once
// The store page of a package: the store app's own address when the store app is installed, its
// web page otherwise. Only the phone build opens it; elsewhere it is logged and nothing opens.

#include <string>
#include <string_view>

namespace Quillet {

class InviteToGooglePlay {
 public:
  static constexpr std::string_view kStorePackage = "com.android.vending";
  static constexpr std::string_view kMarketPrefix = "market://details?id=";

  // This game's own store page (rating).
  static void rtUs();
  // The store page of `package` (the update prompt's configured package). False when nothing
  // was opened: not a phone, or a package name that is not one.
  static bool OpenStorePage(std::string_view package);
  // The address that would be opened for `package`; "" for a name that is not a package name
  // (letters, digits, "_" and "." only), as it comes from the downloaded configuration.
  static std::string StoreAddress(std::string_view package);
};

}  // namespace Quillet
