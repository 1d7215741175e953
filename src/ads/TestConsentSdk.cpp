/*
 * Keeps the player's ad-consent choice in memory and in a small file, and runs the state of the
 * form that asks for it. An update reads the stored choice and settles the status; a form request
 * then opens the form and holds on to its callback; Decide closes the form, stores the choice and
 * schedules that callback. Instance state is guarded by mutex_, and callbacks go out through the
 * runtime's Schedule instead of being called directly. The active instance sits in a separate
 * shared slot with its own lock.
 */
#include "ads/TestConsentSdk.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ads/TestAdNetwork.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"

namespace Quillet {

namespace {

// ActiveSlot hands out a reference, so callers hold this lock for as long as they read or replace
// the slot.
std::mutex activeMutex;
std::shared_ptr<TestConsentSdk>& ActiveSlot() {
  static std::shared_ptr<TestConsentSdk> active;
  return active;
}

std::filesystem::path StoredPath() {
  if (engine::Services::Current().platform == nullptr) return {};
  const std::string folder = engine::Services::Device().PersistentDataPath();
  if (folder.empty()) return {};
  return std::filesystem::path(folder) / std::string(TestConsentSdk::kFileName);
}

}  // namespace

TestConsentSdk::TestConsentSdk(std::shared_ptr<TestAdRuntime> runtime, bool offline)
    : runtime_(std::move(runtime)), offline_(offline) {}

std::shared_ptr<TestConsentSdk> TestConsentSdk::Active() {
  std::lock_guard lock(activeMutex);
  return ActiveSlot();
}

void TestConsentSdk::SetActive(std::shared_ptr<TestConsentSdk> sdk) {
  std::lock_guard lock(activeMutex);
  ActiveSlot() = std::move(sdk);
}

// The caller holds mutex_. When there is no file to open the fields keep their values, so a choice
// made earlier in this run is not forgotten.
void TestConsentSdk::ReadStored() {
  const std::filesystem::path path = StoredPath();
  if (path.empty()) return;
  std::ifstream in(path);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  // Our own small file; anything else (a damaged file) counts as no choice made yet.
  decided_ = content.find("\"decided\":true") != std::string::npos;
  // Both searches match the exact text WriteStored produces, without spaces. A file with decided
  // false and personalised true gives false for both.
  personalised_ = decided_ && content.find("\"personalised\":true") != std::string::npos;
}

void TestConsentSdk::WriteStored() const {
  const std::filesystem::path path = StoredPath();
  if (path.empty()) return;
  // The text goes to a sibling file, whose stream the block closes before the rename puts it in
  // place of the old one.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << "{\"decided\":" << (decided_ ? "true" : "false") << ",\"personalised\":" << (personalised_ ? "true" : "false")
        << "}\n";
    if (!out) {
      engine::Log::Warning("<Consent>the consent choice could not be stored");
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) engine::Log::Warning("<Consent>the consent choice could not be stored: " + error.message());
}

void TestConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& request, Done done) {
  std::optional<ConsentError> error;
  {
    std::lock_guard lock(mutex_);
    ReadStored();
    // Offline and undecided, the status keeps its earlier value, Unknown on a first run, so no
    // form is required. updated_ stays false too, which keeps the privacy options form
    // unavailable.
    if (offline_) {
      // The stored choice still holds; nothing new is learnt.
      if (decided_) status_ = ConsentStatus::Obtained;
      error = ConsentError{2, "Error making request: the network is unavailable."};
    } else {
      updated_ = true;
      if (decided_) {
        status_ = ConsentStatus::Obtained;
      } else {
        status_ = request.debugGeography == ConsentDebugGeography::EEA ? ConsentStatus::Required
                                                                       : ConsentStatus::NotRequired;
      }
    }
  }
  runtime_->Schedule(kLatencySeconds, [done = std::move(done), error] {
    if (done) done(error);
  });
}

ConsentStatus TestConsentSdk::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool TestConsentSdk::PersonalisedAllowed() const {
  std::lock_guard lock(mutex_);
  return status_ == ConsentStatus::Obtained && personalised_;
}

void TestConsentSdk::LoadAndShowConsentFormIfRequired(Done dismissed) {
  std::lock_guard lock(mutex_);
  // Not needing a form is answered without an error. The check on showing also protects
  // dismissed_, which still belongs to the form that is open.
  if (status_ != ConsentStatus::Required || form_.showing) {
    runtime_->Schedule(kLatencySeconds, [dismissed = std::move(dismissed)] {
      if (dismissed) dismissed(std::nullopt);
    });
    return;
  }
  form_ = FormView{true, false, false, false};
  dismissed_ = std::move(dismissed);
}

void TestConsentSdk::ShowPrivacyOptionsForm(Done dismissed) {
  std::lock_guard lock(mutex_);
  if (!updated_ || form_.showing) {
    const ConsentError error{3, updated_ ? "A consent form is already showing."
                                         : "The privacy options form is not available: the consent information was not updated."};
    runtime_->Schedule(0.0, [dismissed = std::move(dismissed), error] {
      if (dismissed) dismissed(error);
    });
    return;
  }
  // Unlike the required form, which starts with personalised ads off, this one starts from the
  // choice in force.
  form_ = FormView{true, false, personalised_, true};
  dismissed_ = std::move(dismissed);
}

TestConsentSdk::FormView TestConsentSdk::Form() const {
  std::lock_guard lock(mutex_);
  return form_;
}

void TestConsentSdk::Accept() { Decide(true); }
void TestConsentSdk::Decline() { Decide(false); }

void TestConsentSdk::Manage() {
  std::lock_guard lock(mutex_);
  if (form_.showing) form_.managing = true;
}

void TestConsentSdk::SetPersonalisedChoice(bool personalised) {
  std::lock_guard lock(mutex_);
  if (form_.showing) form_.personalised = personalised;
}

void TestConsentSdk::Save() {
  bool personalised = false;
  {
    // The lock ends before Decide is called, because Decide takes the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    personalised = form_.personalised;
  }
  Decide(personalised);
}

void TestConsentSdk::Decide(bool personalised) {
  Done dismissed;
  {
    std::lock_guard lock(mutex_);
    // A second tap finds the form closed and stops here, so one form gives one stored choice and
    // one callback.
    if (!form_.showing) return;
    decided_ = true;
    personalised_ = personalised;
    status_ = ConsentStatus::Obtained;
    form_ = FormView{};
    dismissed = std::move(dismissed_);
    dismissed_ = nullptr;
    WriteStored();
  }
  engine::Log::Info(std::string("<Consent>choice stored: ") + (personalised ? "personalised ads" : "non-personalised ads"));
  runtime_->Schedule(0.0, [dismissed = std::move(dismissed)] {
    if (dismissed) dismissed(std::nullopt);
  });
}

}  // namespace Quillet
