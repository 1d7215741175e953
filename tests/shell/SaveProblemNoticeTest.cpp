#include "shell/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace Quillet {
namespace {

// A store whose writes stop reaching the disk when the test says so.
class FailingStore final : public engine::SettingsStore {
 public:
  std::string problem;

  int GetInt(std::string_view key, int value) const override { return memory_.GetInt(key, value); }
  float GetFloat(std::string_view key, float value) const override { return memory_.GetFloat(key, value); }
  std::string GetString(std::string_view key, std::string_view value) const override {
    return memory_.GetString(key, value);
  }
  void SetInt(std::string_view key, int value) override { memory_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { memory_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { memory_.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return memory_.HasKey(key); }
  void DeleteKey(std::string_view key) override { memory_.DeleteKey(key); }
  void DeleteAll() override { memory_.DeleteAll(); }
  void Save() override {}
  std::string SaveProblem() const override { return problem; }
  std::vector<engine::SettingEntry> Entries() const override { return memory_.Entries(); }

 private:
  engine::MemorySettingsStore memory_;
};

void RunFor(engine::Scene& scene, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.Step(1.0 / 60.0);
}

// The disk fills mid-session: the banner comes once, goes after a few seconds, and a second
// problem later in the run does not bring it back.
TEST(SaveProblemNoticeTest, PlayerIsToldOnceWhenWritesStartFailing) {
  SaveProblemNotice::ResetForTests();
  FailingStore store;
  engine::ScopedServices services({&store, nullptr, nullptr, nullptr});
  engine::Scene scene;
  engine::Node& layer = SaveProblemNotice::Build(scene.Root());
  engine::Node* banner = layer.FindByName("SaveProblemNotice");
  ASSERT_NE(banner, nullptr);
  RunFor(scene, 2.0);
  EXPECT_FALSE(banner->ActiveSelf());

  engine::LogCapture log;
  store.problem = "writes to settings.db are failing: database or disk is full";
  RunFor(scene, SaveProblemNotice::kCheckSeconds + 0.1);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_TRUE(SaveProblemNotice::Told());
  EXPECT_EQ(log.Count("Store: progress cannot be saved: writes to settings.db are failing"), 1u);
  RunFor(scene, SaveProblemNotice::kShowSeconds);
  EXPECT_FALSE(banner->ActiveSelf());

  // A scene of its own later in the run (the main scene after the loading one): told already.
  engine::Scene next;
  engine::Node& again = SaveProblemNotice::Build(next.Root());
  RunFor(next, 2.0);
  EXPECT_FALSE(again.FindByName("SaveProblemNotice")->ActiveSelf());
  EXPECT_EQ(log.Count("Store: progress cannot be saved"), 1u);
  SaveProblemNotice::ResetForTests();
}

}  // namespace
}  // namespace Quillet
