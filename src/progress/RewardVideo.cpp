#include "progress/RewardVideo.h"

#include "uikit/ServiceLinks.h"

namespace Quillet {

bool RewardVideo::Ready() { return static_cast<bool>(ServiceLinks::links().showRewardAd); }

bool RewardVideo::Request() {
  if (!Ready()) return false;
  ServiceLinks::Call(&ServiceLinks::showRewardAd);
  return true;
}

}  // namespace Quillet
