#include "content/LevelData.h"

#include <gtest/gtest.h>

#include <string>

#include "content/LevelRepeatDraws.h"
#include "content/LevelTestFiles.h"
#include "content/SafetyUtils.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

using testing::TempAssets;

class LevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsole(false); }

  // Wakes a LevelData in a fresh scene, as the main scene does at start-up.
  LevelData& Wake() {
    LevelData* data = nullptr;
    scene_.Build([&](engine::Scene& scene) { data = &scene.Root().AddChild("LevelData").AddComponent<LevelData>(); });
    return *data;
  }

  engine::MemorySettingsStore store_;
  engine::FakePlatform platform_;
  engine::ScopedServices services_{{&store_, &platform_, nullptr, nullptr}};
  engine::LogCapture log_;
  engine::Scene scene_;
};

TEST_F(LevelDataTest, WakingBuildsTheCatalogueOfTheDeviceLanguage) {
  TempAssets assets("leveldata_wake");
  assets.Write("Data/usl", SafetyUtils::Compress(testing::SyntheticLevels(1000)));
  store_.SetInt("last_playing_order", 995);
  LevelData& data = Wake();
  EXPECT_EQ(LevelData::Instance(), &data);
  EXPECT_EQ(LevelData::srclvlcnt, 1000);
  EXPECT_TRUE(LevelData::expandflag);
  ASSERT_EQ(data.LevelCount(), 1000 + LevelRepeatDraws::CountKept(1000));
  EXPECT_EQ(data.LevelByOrder(1001)->words, "L421");
  EXPECT_EQ(data.LevelByOrder(1)->order, 1);
  EXPECT_EQ(data.LevelByOrder(0), nullptr);
  EXPECT_EQ(data.LevelByOrder(data.LevelCount() + 1), nullptr);
  EXPECT_TRUE(log_.Contains("<Admob src levels>1000"));
}

TEST_F(LevelDataTest, DeviceLanguageWithoutContentPlaysTheEnglishLevels) {
  TempAssets assets("leveldata_fallback");
  assets.Write("Data/usl", SafetyUtils::Compress(testing::SyntheticLevels(30)));
  platform_.systemLanguage = "Polish";
  LevelData& data = Wake();
  EXPECT_EQ(data.LevelCount(), 30);
  EXPECT_TRUE(log_.Contains("no content is packaged for language pl"));
}

TEST_F(LevelDataTest, BadLevelFilesGiveAnEmptyCatalogueAndNoRepeats) {
  const std::string good = SafetyUtils::Compress(testing::SyntheticLevels(200));
  struct Case {
    const char* name;
    bool write;
    std::string bytes;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", false, "", "Data/usl is missing"},
      {"empty", true, "", "shorter than its 8-byte header"},
      {"truncated gzip", true, good.substr(0, good.size() / 2), "truncated gzip stream"},
      {"not gzip", true, "12345678{\"LevelItems\":[]}", "not a gzip stream"},
      {"not json", true, SafetyUtils::Compress("LEVELS: CAT ACT"), "expected an object"},
      {"json without LevelItems", true, SafetyUtils::Compress(R"({"Levels":[{"o":1}]})"), "no \"LevelItems\" array"},
  };
  for (const Case& c : cases) {
    TempAssets assets("leveldata_bad");
    if (c.write) assets.Write("Data/usl", c.bytes);
    store_.SetInt("last_playing_order", 1);
    log_.Clear();
    LevelData::expandflag = true;  // whatever an earlier build left
    LevelData::srclvlcnt = 7;
    engine::Scene scene;
    LevelData* data = nullptr;
    scene.Build([&](engine::Scene& s) { data = &s.Root().AddChild("LevelData").AddComponent<LevelData>(); });
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->allLevelsData.empty()) << c.name;
    EXPECT_EQ(LevelData::srclvlcnt, 0) << c.name;
    EXPECT_FALSE(LevelData::expandflag) << c.name;
    EXPECT_TRUE(log_.Contains(c.logged)) << c.name;
    EXPECT_TRUE(log_.Contains("the catalogue is empty")) << c.name;
    EXPECT_FALSE(log_.Contains("<Admob levels>")) << c.name;
  }
}

TEST_F(LevelDataTest, PackagedContentBuildsFullCatalogues) {
  engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  for (const char* language : {"English", "French", "German", "Spanish"}) {
    platform_.systemLanguage = language;
    log_.Clear();
    engine::Scene scene;
    LevelData* data = nullptr;
    scene.Build([&](engine::Scene& s) { data = &s.Root().AddChild("LevelData").AddComponent<LevelData>(); });
    EXPECT_GE(LevelData::srclvlcnt, 1000) << language;
    EXPECT_FALSE(log_.Contains("cannot be read")) << language;
    EXPECT_FALSE(log_.Contains("no content is packaged")) << language;
    for (int32_t order = 1; order <= data->LevelCount(); order += 97) {
      const WordLevel& level = *data->LevelByOrder(order);
      ASSERT_FALSE(level.words.empty()) << language << " " << order;
      ASSERT_FALSE(level.puzzleItems.empty()) << language << " " << order;
      ASSERT_EQ(level.order, order) << language;
    }
  }
  engine::Resources::SetRoot("assets");
}

}  // namespace
}  // namespace Quillet
