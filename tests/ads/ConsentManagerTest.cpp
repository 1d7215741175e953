/*
 * Launches the consent manager in a small scene over a test consent SDK and checks what it logs,
 * whether ads may be requested and what choice ends up stored. ConsentWorld puts the SDK into a
 * global slot before Launch attaches the manager, and RunFor then steps the scene and pumps the
 * SDK's runtime on one clock. The tests act as the player by calling the SDK's form methods
 * directly, then run more frames so that the results can arrive. A last test leaves the slot empty
 * and builds a bare scene without this helper.
 */
#include "ads/ConsentManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ads/TestAdNetwork.h"
#include "ads/TestConsentSdk.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace Quillet {
namespace {

// The consent manager over the test consent SDK, with the SDK's stored choice in a data folder
// of its own.
class ConsentWorld {
 public:
  // A null stored means that no choice file is written, as on a first launch. Any other text goes
  // into the file as it is, so a test can also pass damaged JSON.
  explicit ConsentWorld(bool offline, const char* stored = nullptr)
      : scopedServices_({&store_, &platform_, nullptr, nullptr}) {
    platform_.dataPath = dataDir.path().string();
    // Both the data path and the file are in place before the SDK is constructed, so it finds the
    // earlier choice whenever it first reads it.
    if (stored != nullptr) std::ofstream(dataDir.path() / std::string(TestConsentSdk::kFileName)) << stored;
    runtime->SetAlwaysAwait(true);
    sdk = std::make_shared<TestConsentSdk>(runtime, offline);
    IConsentSdk::Installed() = sdk;
  }
  // The body runs before any member is destroyed: the slot is emptied first, then the runtime
  // finishes its work while the scene, the manager and the log still exist.
  ~ConsentWorld() {
    IConsentSdk::Installed() = nullptr;
    runtime->WaitIdle();
  }

  void Launch() {
    scene_.Build([this](engine::Scene& scene) {
      manager = &scene.Root().AddChild("ConsentManager").AddComponent<ConsentManager>();
    });
  }
  // Fractions of a frame are dropped: 0.5 seconds gives 30 frames. The runtime is pumped after
  // each step with the scene's new time, so SDK work that falls due is delivered between frames.
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      scene_.Step(1.0 / 60.0);
      runtime->Pump(scene_.Now());
    }
  }
  // Returns the first line of the choice file. If the file is missing, getline fails and the
  // result is an empty string.
  std::string Stored() const {
    std::ifstream in(dataDir.path() / std::string(TestConsentSdk::kFileName));
    std::string text;
    std::getline(in, text);
    return text;
  }

  engine::LogCapture log;
  testing_support::TempDir dataDir{"consent"};
  std::shared_ptr<TestAdRuntime> runtime = std::make_shared<TestAdRuntime>();
  std::shared_ptr<TestConsentSdk> sdk;
  ConsentManager* manager = nullptr;

 private:
  // Order matters here: scopedServices_ takes the addresses of store_ and platform_, so both come
  // before it. scene_ is last and therefore destroyed first, while the services its components may
  // use are still installed.
  engine::MemorySettingsStore store_;
  engine::FakePlatform platform_;
  engine::ScopedServices scopedServices_;
  engine::Scene scene_{"main"};
};

TEST(ConsentManagerTest, AFirstLaunchInTheEeaShowsTheFormAndStoresTheChoice) {
  ConsentWorld world(false);
  world.Launch();
  world.RunFor(1.0);
  EXPECT_TRUE(world.log.Contains("<Consent>GatherConsent"));
  EXPECT_TRUE(world.log.Contains("<Consent>Consent information updated."));
  EXPECT_TRUE(world.log.Contains("<Consent>LoadAndShowConsentFormIfRequired"));
  ASSERT_TRUE(world.sdk->Form().showing);
  EXPECT_FALSE(world.manager->CanRequestAds()) << "consent is required and not given yet";

  // Declining still counts as deciding: afterwards ads may be requested, but not personalised
  // ones.
  world.sdk->Decline();
  world.RunFor(0.5);
  EXPECT_FALSE(world.sdk->Form().showing);
  EXPECT_TRUE(world.log.Contains("<Consent>Load and show form success"));
  EXPECT_FALSE(world.log.Contains("<Consent><Complete>")) << "the form's end does not call onComplete";
  EXPECT_TRUE(world.manager->CanRequestAds());
  EXPECT_FALSE(world.sdk->PersonalisedAllowed());
  EXPECT_EQ(world.Stored(), R"({"decided":true,"personalised":false})");
}

// A returning player: the earlier choice holds; and without a network the refresh fails, is
// logged, and start-up goes on.
TEST(ConsentManagerTest, ReturningAndOfflineLaunches) {
  // logged is one line that the launch must produce, while the last two fields are the SDK's and
  // the manager's answers after one second.
  struct Case {
    const char* name;
    bool offline;
    const char* stored;
    const char* logged;
    bool canRequestAds;
    bool personalised;
  };
  const Case cases[] = {
      {"returning", false, R"({"decided":true,"personalised":true})", "<Consent><Complete>gathered or not required",
       true, true},
      {"offline, chosen before", true, R"({"decided":true,"personalised":false})",
       "<Consent><Error>Error making request: the network is unavailable.", true, false},
      {"offline, first launch", true, nullptr, "<Consent><Error>Error making request: the network is unavailable.",
       false, false},
      {"damaged file", false, "{\"decided\":", "<Consent>LoadAndShowConsentFormIfRequired", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentWorld world(c.offline, c.stored);
    world.Launch();
    world.RunFor(1.0);
    EXPECT_TRUE(world.log.Contains(c.logged));
    // The form is due when no choice is held and the network is there. Among these cases that is
    // the damaged file alone: it counts as no choice, whereas the offline first launch has none
    // either but cannot load a form.
    EXPECT_EQ(world.sdk->Form().showing, !c.canRequestAds && !c.offline);
    EXPECT_EQ(world.manager->CanRequestAds(), c.canRequestAds);
    EXPECT_EQ(world.sdk->PersonalisedAllowed(), c.personalised);
  }
}

TEST(ConsentManagerTest, PrivacyOptionsReopenTheFormWithTheChoiceMade) {
  ConsentWorld world(false, R"({"decided":true,"personalised":false})");
  world.Launch();
  world.RunFor(1.0);
  std::string message = "unset";
  // The callback writes to a local by reference, so "unset" surviving until the check below proves
  // that it was not called.
  world.manager->ShowPrivacyOptionsForm([&](const std::string& m) { message = m; });
  EXPECT_TRUE(world.log.Contains("Showing privacy options form."));
  ASSERT_TRUE(world.sdk->Form().showing);
  EXPECT_TRUE(world.sdk->Form().privacyOptions);
  world.sdk->Manage();
  // The choice is set between opening the details with Manage and committing with Save, and it
  // replaces the stored refusal.
  world.sdk->SetPersonalisedChoice(true);
  world.sdk->Save();
  world.RunFor(0.5);
  EXPECT_EQ(message, "unset") << "onComplete hears only of errors";
  EXPECT_TRUE(world.sdk->PersonalisedAllowed());

  // Offline before the information was ever refreshed: the form cannot open, and says why.
  ConsentWorld offline(true);
  offline.Launch();
  offline.RunFor(1.0);
  offline.manager->ShowPrivacyOptionsForm([&](const std::string& m) { message = m; });
  offline.RunFor(0.2);
  EXPECT_NE(message.find("not available"), std::string::npos);
  EXPECT_FALSE(offline.sdk->Form().showing);
}

TEST(ConsentManagerTest, WithoutAConsentServiceTheGameGoesOn) {
  engine::LogCapture log;
  // Empties the slot explicitly, so the test does not depend on what ran before it. One step is
  // then enough for the manager to start and log the error.
  IConsentSdk::Installed() = nullptr;
  engine::Scene scene("main");
  ConsentManager* manager = nullptr;
  scene.Build([&](engine::Scene& s) { manager = &s.Root().AddChild("Consent").AddComponent<ConsentManager>(); });
  scene.Step(1.0 / 60.0);
  EXPECT_TRUE(log.Contains("<Consent><Error>no consent service in this build"));
  EXPECT_FALSE(manager->CanRequestAds());
}

}  // namespace
}  // namespace Quillet
