/*
 * Gives the client its dummy listeners, so code that subscribes after initialize() finds objects
 * instead of empty pointers.
 */
#include "ads/DummyConfigUtilityClient.h"

#include <memory>

namespace Quillet {

void DummyConfigUtilityClient::initialize() {
  interadListener = std::make_shared<DummyInterstitialAdListener>();
  rewardListener = std::make_shared<DummyRewardVideoAdListener>();
  bannerListener = std::make_shared<DummyBannerAdListener>();
}

}  // namespace Quillet
