#pragma once
// The ad client of a build without ad networks: nothing ever loads, every show reports false and
// its listeners never raise, so the game runs as it does with no ads and grants no video rewards.

#include <string>
#include <vector>

#include "ads/IConfigUtilityClient.h"

namespace Quillet {

class DummyConfigUtilityClient final : public IConfigUtilityClient {
 public:
  static inline const std::vector<std::string> BannerADID{"dummyid"};
  static inline const std::vector<std::string> InterADID{"dummyid"};

  void initialize() override;
  void UpdateOrientation(int) override {}
  void ShowBanner(int, BannerPosition) override {}
  void SetBannerVisibility(bool) override {}
  void SetBannerVisibility(bool, bool) override {}
  void SetPreferedBannerSize(BannerSize) override {}
  void ForceUpdateBannerPosition(BannerPosition) override {}
  bool IsBannerLoaded() override { return false; }
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded(int) override { return false; }
  bool ShowInterstitial(int) override { return false; }
  void LoadRewardVideo() override {}
  bool IsRewardLoaded() override { return false; }
  bool ShowRewardAd() override { return false; }
  void CleanUp() override {}
};

}  // namespace Quillet
