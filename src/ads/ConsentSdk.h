#pragma once
// The user-consent SDK as the consent manager sees it: it refreshes the consent information for
// a request, keeps the consent status (it stores the player's choice itself, across launches),
// and loads and shows its consent form when one is required. Its answers may come on another
// thread and never from inside the call.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillet {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

enum class ConsentDebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugGeography debugGeography = ConsentDebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentError {
  int code = 0;
  std::string message;
};

class IConsentSdk {
 public:
  using Done = std::function<void(std::optional<ConsentError>)>;

  virtual ~IConsentSdk() = default;
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& request, Done done) = 0;
  virtual ConsentStatus Status() const = 0;
  // The form is shown only while consent is required; `dismissed` runs when it closes (or at
  // once, without a form, when none is required).
  virtual void LoadAndShowConsentFormIfRequired(Done dismissed) = 0;
  // The form through which a player changes an earlier choice.
  virtual void ShowPrivacyOptionsForm(Done dismissed) = 0;

  // The SDK installed for this run; none in a build without ad networks.
  static std::shared_ptr<IConsentSdk>& Installed() {
    static std::shared_ptr<IConsentSdk> sdk;
    return sdk;
  }
};

}  // namespace Quillet
