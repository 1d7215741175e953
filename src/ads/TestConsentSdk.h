#pragma once
// The consent SDK's test implementation: the player's choice is kept in "ad_consent.json" in the
// data folder (as a consent SDK stores it on the phone), the geography is whatever the request's
// debug geography says (the game asks for the EEA, so a first launch needs consent), and the
// consent form is one the game draws itself (TestAdPresenter): accept, decline, or manage the
// choice of personalised ads. Answers come on the test networks' worker, after a short latency.
// Offline, the refresh fails and the stored choice stays in force.

#include <memory>
#include <mutex>
#include <string_view>

#include "ads/ConsentSdk.h"

namespace Quillet {

class TestAdRuntime;

class TestConsentSdk final : public IConsentSdk, public std::enable_shared_from_this<TestConsentSdk> {
 public:
  static constexpr std::string_view kFileName = "ad_consent.json";
  static constexpr double kLatencySeconds = 0.4;

  TestConsentSdk(std::shared_ptr<TestAdRuntime> runtime, bool offline);

  // The SDK whose form the presenter draws; set by the program that installs it.
  static std::shared_ptr<TestConsentSdk> Active();
  static void SetActive(std::shared_ptr<TestConsentSdk> sdk);

  void RequestConsentInfoUpdate(const ConsentRequestParameters& request, Done done) override;
  ConsentStatus Status() const override;
  void LoadAndShowConsentFormIfRequired(Done dismissed) override;
  void ShowPrivacyOptionsForm(Done dismissed) override;

  // Whether served ads may be personalised: consent obtained with personalised ads chosen.
  bool PersonalisedAllowed() const;

  // The form, for the presenter (main thread).
  struct FormView {
    bool showing = false;
    bool managing = false;        // the page with the personalised-ads choice
    bool personalised = false;    // the choice on that page
    bool privacyOptions = false;  // opened from the game's privacy options
  };
  FormView Form() const;
  void Accept();
  void Decline();
  void Manage();
  void SetPersonalisedChoice(bool personalised);
  void Save();

 private:
  void ReadStored();
  void WriteStored() const;
  void Decide(bool personalised);

  std::shared_ptr<TestAdRuntime> runtime_;
  const bool offline_;
  mutable std::mutex mutex_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool decided_ = false;
  bool personalised_ = false;
  bool updated_ = false;
  FormView form_;
  Done dismissed_;
};

}  // namespace Quillet
