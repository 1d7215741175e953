/*
 * Decides on a return to the foreground whether to offer the resume interstitial, from a one-shot
 * flag and a counter that is raised only after it was tested.
 */
#include "ads/PauseAdGate.h"

#include <string>

#include "ads/AdController.h"
#include "engine/Log.h"

namespace Quillet {

void PauseAdGate::OnReturnToForeground() {
  AdController* policy = AdController::Instance();
  if (applicationPauseByAd) {
    engine::Log::Info("PauseAd:true");
    applicationPauseByAd = false;
  } else {
    engine::Log::Info("PauseAd:false");
    engine::Log::Info("PauseAd:" + std::to_string(pauseCnt));
    if (pauseCnt > 0 && policy != nullptr) policy->TryShowPauseAD();
  }
  ++pauseCnt;
  if (policy != nullptr) policy->ResetBannerPosition();
}

}  // namespace Quillet
