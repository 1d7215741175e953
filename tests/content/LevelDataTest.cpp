/*
 * Wakes LevelData components in throwaway scenes and checks the catalogue each one ends up with. A
 * test first sets up its inputs, namely the packed level file under the resource root, the stored
 * progress and the device language, because the catalogue is built while the scene is being built.
 * It then reads the result from the component, from LevelData's statics, from the settings store
 * and from the captured log. The statics and the resource root outlive a single scene, so tests
 * that build several scenes set the inputs again for each one.
 */
#include "content/LevelData.h"

#include <gtest/gtest.h>

#include <string>

#include "content/LevelCatalogue.h"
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

// Member order matters: services_ holds the addresses of store_ and platform_, so both are
// declared before it. Members are destroyed in reverse order, so scene_ and its components go
// first, while the services and the log capture still exist.
class LevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsole(false); }

  // Wakes a LevelData in a fresh scene, as the main scene does at start-up.
  LevelData& Wake() {
    // The scene owns the component; the pointer only carries its address out of the build
    // callback, so the returned reference must not be used after scene_ is gone.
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
  // 995 of 1000 leaves five file levels, which is inside the ten-level limit, so this launch adds
  // repeats.
  store_.SetInt("last_playing_order", 995);
  LevelData& data = Wake();
  EXPECT_EQ(LevelData::Instance(), &data);
  EXPECT_EQ(LevelData::srclvlcnt, 1000);
  EXPECT_TRUE(LevelData::expandflag);
  ASSERT_EQ(data.LevelCount(), 1000 + LevelRepeatDraws::CountKept(1000));
  // Synthetic level i carries the letters "L<i>", so the letters reveal the source: the first
  // repeat, order 1001, is a copy of file level 421.
  EXPECT_EQ(data.LevelByOrder(1001)->words, "L421");
  EXPECT_EQ(data.LevelByOrder(1)->order, 1);
  // Orders count from 1, so 0 and one past the last are the nearest values outside the range; both
  // give null.
  EXPECT_EQ(data.LevelByOrder(0), nullptr);
  EXPECT_EQ(data.LevelByOrder(data.LevelCount() + 1), nullptr);
  EXPECT_TRUE(log_.Contains("<Admob src levels>1000"));
}

// The repeats are decided at launch from the last played level; a player who comes within ten
// levels of the file's end during the run gets them then, the same ones a relaunch would give.
TEST_F(LevelDataTest, ComingNearTheFileEndDuringARunAddsTheRepeatsARelaunchWouldGive) {
  TempAssets assets("leveldata_grow");
  const std::string json = testing::SyntheticLevels(1000);
  assets.Write("Data/usl", SafetyUtils::Compress(json));
  // 990 is the last value that adds nothing, since 1000 - 990 = 10 levels remain. The step to 991
  // below leaves nine and crosses the limit.
  store_.SetInt("last_playing_order", 990);
  store_.SetInt("current_unlock_level", 990);
  GameData* progress = nullptr;
  LevelData* data = nullptr;
  scene_.Build([&](engine::Scene& scene) {
    progress = &scene.Root().AddChild("GameData").AddComponent<GameData>();
    data = &scene.Root().AddChild("LevelData").AddComponent<LevelData>();
  });
  ASSERT_EQ(data->LevelCount(), 1000);  // ten file levels left: no repeats yet
  EXPECT_FALSE(LevelData::expandflag);
  // Wired as the game wires them.
  GameData::links().levelStored = [data](int order) { data->NoteReachedLevel(order); };
  GameData::links().levelCount = [data] { return data->LevelCount(); };
  GameData::links().rateCompletedEvent = [] { return nullptr; };
  int raised = 0;
  // The subscription's callback captures raised by reference, so raised is declared first and
  // outlives it.
  engine::Subscription heard = LevelData::onRepeatLevelsAdded.Scoped([&] { ++raised; });

  // Storing the order calls the levelStored link, which passes 991 to NoteReachedLevel. The count
  // is read only after the scene has stepped.
  progress->SetLastPlayingLevelOrder(991);
  scene_.Step(1.0 / 60.0);  // the catalogue grows at its next update
  // A catalogue built from the same text with 991 as the last played level stands in for the
  // relaunch. Comparing orders and words one by one also catches repeats that are right in number
  // but differ in choice or sequence.
  const LevelCatalogue relaunch = LevelCatalogue::Build(json, 991);
  ASSERT_EQ(data->LevelCount(), static_cast<int32_t>(relaunch.levels.size()));
  EXPECT_GT(data->LevelCount(), 1000);
  EXPECT_TRUE(LevelData::expandflag);
  for (size_t i = 0; i < relaunch.levels.size(); ++i) {
    ASSERT_EQ(data->allLevelsData[i].order, relaunch.levels[i].order) << i;
    ASSERT_EQ(data->allLevelsData[i].words, relaunch.levels[i].words) << i;
  }
  // 992 is inside the limit too, but the repeats are already there: the count must not grow again
  // and the event must not be raised a second time.
  progress->SetLastPlayingLevelOrder(992);
  scene_.Step(1.0 / 60.0);
  EXPECT_EQ(data->LevelCount(), static_cast<int32_t>(relaunch.levels.size()));
  EXPECT_EQ(raised, 1);
}

// A reached level past the catalogue (another language's longer one, or a damaged save) is
// brought back to the last level the home screen still opens.
TEST_F(LevelDataTest, AReachedLevelPastTheCatalogueIsFittedToIt) {
  struct Case {
    int fileLevels;
    int stored;
    bool fitted;
  };
  // The last two cases are the controls: order 50 in a 50-level file is still in the catalogue,
  // and so is 12, so both stored values must stay as they are.
  for (const Case c : {Case{50, 400, true}, Case{1000, 2000000, true}, Case{50, 50, false}, Case{50, 12, false}}) {
    SCOPED_TRACE(c.stored);
    TempAssets assets("leveldata_fit");
    assets.Write("Data/usl", SafetyUtils::Compress(testing::SyntheticLevels(c.fileLevels)));
    // Both keys start from the same value and both are checked, so fitting just one of them would
    // fail. The store is shared by all the cases, hence the rewrite on each pass.
    store_.SetInt("last_playing_order", c.stored);
    store_.SetInt("current_unlock_level", c.stored);
    engine::Scene scene;
    LevelData* data = nullptr;
    scene.Build([&](engine::Scene& s) { data = &s.Root().AddChild("LevelData").AddComponent<LevelData>(); });
    // The expected value comes from the built catalogue, so it holds with or without repeats: a
    // count of 50, for example, would give 47.
    const int expected = c.fitted ? data->LevelCount() - 3 : c.stored;
    EXPECT_EQ(store_.GetInt("last_playing_order"), expected);
    EXPECT_EQ(store_.GetInt("current_unlock_level"), expected);
  }
}

TEST_F(LevelDataTest, DeviceLanguageWithoutContentPlaysTheEnglishLevels) {
  TempAssets assets("leveldata_fallback");
  assets.Write("Data/usl", SafetyUtils::Compress(testing::SyntheticLevels(30)));
  platform_.systemLanguage = "Polish";
  LevelData& data = Wake();
  // Exactly 30 means the levels came from Data/usl and that no repeats were added, as no last
  // played level is stored.
  EXPECT_EQ(data.LevelCount(), 30);
  EXPECT_TRUE(log_.Contains("no content is packaged for language pl"));
}

TEST_F(LevelDataTest, BadLevelFilesGiveAnEmptyCatalogueAndNoRepeats) {
  // 200 levels pack into enough bytes for the half used below to reach past the headers and end
  // inside the compressed data.
  const std::string good = SafetyUtils::Compress(testing::SyntheticLevels(200));
  struct Case {
    const char* name;
    bool write;
    std::string bytes;
    const char* logged;
  };
  // The cases fail at successive stages: finding the file, reading its 8-byte header, unpacking
  // it, and parsing the text. In "not gzip" the digits 1 to 8 fill the header, so the failure
  // comes from the bytes after it.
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
    // Statics keep their values between scenes. Setting them to wrong values first proves that a
    // failed build resets them, rather than their being zero and false already.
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
    // A language without content falls back to the English levels, which would satisfy the count
    // check above. The log is what shows that each language loaded its own file.
    EXPECT_FALSE(log_.Contains("cannot be read")) << language;
    EXPECT_FALSE(log_.Contains("no content is packaged")) << language;
    // Samples orders 1, 98, 195 and so on up to the last one, so LevelByOrder cannot return null
    // here.
    for (int32_t order = 1; order <= data->LevelCount(); order += 97) {
      const WordLevel& level = *data->LevelByOrder(order);
      ASSERT_FALSE(level.words.empty()) << language << " " << order;
      ASSERT_FALSE(level.puzzleItems.empty()) << language << " " << order;
      ASSERT_EQ(level.order, order) << language;
    }
  }
  // The root is global, so it is set back to the relative folder for the tests that run
  // afterwards.
  engine::Resources::SetRoot("assets");
}

}  // namespace
}  // namespace Quillet
