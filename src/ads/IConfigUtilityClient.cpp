/*
 * Builds the frame-delayed variants of the client's queries and shows. Each method wraps the
 * matching virtual call in a small function and hands it, with the callback, to one shared
 * routine, so a derived client gets these variants from its plain operations alone.
 */
#include "ads/IConfigUtilityClient.h"

#include <utility>

namespace Quillet {

namespace {
// Waits a frame, asks, and reports (a routine keeps its own copy of the callback).
engine::Routine AfterOneFrame(std::function<bool()> operation, IConfigUtilityClient::ResultCallback callback) {
  co_await engine::NextFrame{};
  const bool result = operation();
  if (callback) callback(result);
}
}  // namespace

engine::Routine IConfigUtilityClient::IsBannerLoadedCo(ResultCallback callback) {
  // The function holds a bare `this`, so the client must live until the routine has run.
  return AfterOneFrame([this] { return IsBannerLoaded(); }, std::move(callback));
}

engine::Routine IConfigUtilityClient::IsInterstitialLoadedCo(int placeid, ResultCallback callback) {
  return AfterOneFrame([this, placeid] { return IsInterstitialLoaded(placeid); }, std::move(callback));
}

engine::Routine IConfigUtilityClient::ShowInterstitialCo(int plaiceid, ResultCallback callback) {
  return AfterOneFrame([this, plaiceid] { return ShowInterstitial(plaiceid); }, std::move(callback));
}

engine::Routine IConfigUtilityClient::IsRewardLoadedCo(ResultCallback callback) {
  return AfterOneFrame([this] { return IsRewardLoaded(); }, std::move(callback));
}

engine::Routine IConfigUtilityClient::ShowRewardAdCo(ResultCallback callback) {
  return AfterOneFrame([this] { return ShowRewardAd(); }, std::move(callback));
}

}  // namespace Quillet
