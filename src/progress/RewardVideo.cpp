#include "progress/RewardVideo.h"

#include "uikit/ServiceLinks.h"

namespace Quillet {

bool RewardVideo::Ready() {
  const ServiceLinks& links = ServiceLinks::links();
  if (!links.showRewardAd) return false;
  return !links.isRewardADReady || links.isRewardADReady();
}

bool RewardVideo::Request() {
  if (!Ready()) return false;
  ServiceLinks::Call(&ServiceLinks::showRewardAd);
  return true;
}

}  // namespace Quillet
