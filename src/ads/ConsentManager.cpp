/*
 * Obtains the user's consent through the installed consent SDK and answers whether ads may be
 * requested. GatherConsent first updates the consent information, then either reports completion
 * or goes on to the consent form. The SDK is looked up again on each call and may be null. The
 * callbacks given to it capture no manager, so they do not depend on the manager's lifetime.
 */
#include "ads/ConsentManager.h"

#include <memory>
#include <utility>

#include "engine/Log.h"

namespace Quillet {

namespace {

using engine::Log;

constexpr std::string_view kNoSdk = "no consent service in this build";

// Any other status counts as no permission, so ads stay blocked while consent is unknown or still
// required.
bool Allows(ConsentStatus status) { return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired; }

}  // namespace

ConsentRequestParameters ConsentManager::Request() {
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugGeography = ConsentDebugGeography::EEA;
  request.testDeviceHashedIds = kTestDeviceHashedIds;
  return request;
}

void ConsentManager::Start() { GatherConsent(consentComplete, consentError); }

bool ConsentManager::CanRequestAds() const {
  const std::shared_ptr<IConsentSdk> sdk = IConsentSdk::Installed();
  return sdk != nullptr && Allows(sdk->Status());
}

void ConsentManager::GatherConsent(Callback onComplete, Callback onError) {
  Log::Error("<Consent>GatherConsent");
  const std::shared_ptr<IConsentSdk> sdk = IConsentSdk::Installed();
  if (sdk == nullptr) {
    // Runs before GatherConsent returns, unlike errors delivered through the SDK's callback.
    if (onError) onError(std::string(kNoSdk));
    return;
  }
  // A strong pointer in the callback would keep the SDK alive for as long as the callback is held.
  std::weak_ptr<IConsentSdk> weak = sdk;
  sdk->RequestConsentInfoUpdate(Request(), [weak, onComplete, onError](std::optional<ConsentError> error) {
    if (error) {
      if (onError) onError(error->message);
      return;
    }
    Log::Error("<Consent>Consent information updated.");
    const std::shared_ptr<IConsentSdk> updated = weak.lock();
    if (updated == nullptr) return;
    // The status is read only after an update without error; a permitting one skips the form.
    if (Allows(updated->Status())) {
      if (onComplete) onComplete("gathered or not required");
      Log::Error("<Consent>has already been gathered or not required.");
      return;
    }
    Log::Error("<Consent>LoadAndShowConsentFormIfRequired");
    updated->LoadAndShowConsentFormIfRequired([onError](std::optional<ConsentError> formError) {
      // No error means only that the form step ended normally, not that consent was given;
      // CanRequestAds checks the status itself.
      if (formError) {
        if (onError) onError(formError->message);
        Log::Error("<Consent>error:" + formError->message);
        return;
      }
      Log::Error("<Consent>Load and show form success");
    });
  });
}

void ConsentManager::ShowPrivacyOptionsForm(Callback onComplete) {
  Log::Info("Showing privacy options form.");
  const std::shared_ptr<IConsentSdk> sdk = IConsentSdk::Installed();
  if (sdk == nullptr) {
    // A missing SDK is reported through the same callback as a form error, told apart only by its
    // text.
    if (onComplete) onComplete(std::string(kNoSdk));
    return;
  }
  sdk->ShowPrivacyOptionsForm([onComplete](std::optional<ConsentError> error) {
    if (error && onComplete) onComplete(error->message);
  });
}

void ConsentManager::consentComplete(const std::string& message) { Log::Error("<Consent><Complete>" + message); }

void ConsentManager::consentError(const std::string& message) { Log::Error("<Consent><Error>" + message); }

}  // namespace Quillet
