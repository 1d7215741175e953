/*
 * Builds a store address from a package name and hands it to the platform to open. StoreAddress
 * checks the name first and gives an empty text for a bad one, which OpenStorePage takes as a
 * refusal. The pause is marked only once an opening will really be tried.
 */
#include "device/InviteToGooglePlay.h"

#include <algorithm>
#include <cctype>

#include "device/LeaveGame.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "state/GameConfig.h"

namespace Quillet {
namespace {

bool IsPackageName(std::string_view package) {
  return !package.empty() && std::all_of(package.begin(), package.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
  });
}

}  // namespace

std::string InviteToGooglePlay::StoreAddress(std::string_view package) {
  if (!IsPackageName(package)) return {};
  const engine::Platform& device = engine::Services::Device();
  const std::string name(package);
  if (device.IsPackageInstalled(std::string(kStorePackage))) return std::string(kMarketPrefix) + name;
  return GameConfig::store_web_details_url + name;
}

bool InviteToGooglePlay::OpenStorePage(std::string_view package) {
  const std::string address = StoreAddress(package);
  if (address.empty()) {
    engine::Log::Error("Store page: refused a package name that is not one: " + std::string(package));
    return false;
  }
  engine::Platform& device = engine::Services::Device();
  if (!device.IsAndroid()) {
    engine::Log::Info("Store page: only the phone opens it; it would open " + address);
    return false;
  }
  // Marked before OpenUrl, since leaving for the store may pause the game.
  MarkPauseByGame();
  return device.OpenUrl(address);
}

void InviteToGooglePlay::rtUs() { OpenStorePage(GameConfig::application_id); }

}  // namespace Quillet
