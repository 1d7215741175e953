#pragma once
// Gathers the player's advertising-privacy consent at start-up through the consent SDK: it
// refreshes the consent information and, when consent is needed and not yet given, has the SDK
// show its consent form. Every step goes to the log with the tag "<Consent>". Ads are requested
// whatever comes of it (the ad manager starts its client on its own); the ad SDKs apply the
// state the consent SDK stored. CanRequestAds tells whether consent allows ad requests.
//
// It lives from the loading scene on (its node is kept across scenes) and gathers once per
// launch, when it first updates. The SDK's answers are handled where they arrive: they only log.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ConsentSdk.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class ConsentManager final : public engine::SingleInstance<ConsentManager> {
 public:
  using Callback = std::function<void(const std::string&)>;

  // Hashed ids of the devices the consent SDK treats as test devices (settings of the build).
  static inline const std::vector<std::string> kTestDeviceHashedIds{
      "6F1B3C9A0D4E27F8B5C2A1D9E8F70432", "A93D0E6B7C15F4289D3E6A0B1C7F5E24", "3C8E1F0A9B2D47C6E5F1A3B8D0C9E276"};

  bool CanRequestAds() const;
  void GatherConsent(Callback onComplete, Callback onError);
  void ShowPrivacyOptionsForm(Callback onComplete);
  static void consentComplete(const std::string& message);
  static void consentError(const std::string& message);

  // The request the manager builds.
  static ConsentRequestParameters Request();

 protected:
  void Start() override;
};

}  // namespace Quillet
