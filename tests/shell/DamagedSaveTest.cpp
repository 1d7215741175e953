// A save damaged on disk is mended when the game starts, and the game plays on: each case opens
// the main scene on a damaged store, checks what the progress keys read now, then plays the
// level the play button opens (a word found on its board).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "engine/Log.h"
#include "progress/BonusWordBtn.h"
#include "shell/MainSceneWorld.h"
#include "state/GameConfig.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

using engine::SettingType;

// Plants damaged values in a world's settings store, launches the main scene on it, and checks
// that the store, the log and the play that follows are sound. The rows of kCases drive the first
// test: Put writes the damaged entries, Open launches, and Rows reads back type and text to
// compare with the expected ones. The store has to be filled before Open, since the repair happens
// during the launch. The second test plants a bad list of found bonus words instead and follows
// its payout to the complete screen.
struct Stored {
  std::string_view key;
  SettingType type;
  std::string value;  // as `store dump` prints it ("nan", "inf" for floats)
};

// The setter fixes the stored type, so a Float entry under a key the game keeps as an Int is how a
// wrong type gets planted. Int text goes through std::stoi, which throws on text that is no number
// or lies outside int; 2000000000 still fits. strtof reads "nan", "inf" and "1e30" as they stand.
void Put(engine::SettingsStore& store, const Stored& v) {
  switch (v.type) {
    case SettingType::Int: store.SetInt(v.key, std::stoi(v.value)); break;
    case SettingType::Float: store.SetFloat(v.key, std::strtof(v.value.c_str(), nullptr)); break;
    case SettingType::String: store.SetString(v.key, v.value); break;
  }
}

// Keeps the type beside the text, so that an Int 26 and a Float 26 compare as different.
std::map<std::string, std::pair<SettingType, std::string>> Rows(const engine::SettingsStore& store) {
  std::map<std::string, std::pair<SettingType, std::string>> rows;
  for (const auto& entry : store.Entries()) rows[entry.key] = {entry.type, entry.value};
  return rows;
}

// A marker, resolved in the test because the level count is known only from LevelData at run time.
// It cannot clash with a real expectation, as the other rows expect level 1 or higher.
constexpr int kPastTheCatalogue = -1;  // the level the play button opens: the last playable one

struct Case {
  const char* name;
  std::vector<Stored> damaged;
  // Compared as exact text and type. It may be empty, and then only the checks that every row
  // shares apply.
  std::vector<Stored> repaired;  // what the keys read after the launch
  int level;                     // the level the play button opens
  // Counts log lines, not keys: the row past the catalogue damages two keys but expects one line.
  int repairs;                   // repair lines logged
};

// A row plants only the keys it names, so the coin and brilliance rows leave both level keys alone
// and expect level 1. Where one level key is usable it supplies the other: 7 with -3 gives 7 and 7
// for one repair, and 26.5 with 9 gives 9 and 9. Text or a float holding a whole number is
// converted rather than dropped, so "12" becomes Int 12. Coins fall back to 200 when they are no
// finite number, but -50 becomes 0.
const Case kCases[] = {
    {"levels at 0",
     {{GameData::currentUnlockLevelKey, SettingType::Int, "0"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "0"}},
     {{GameData::currentUnlockLevelKey, SettingType::Int, "1"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "1"}},
     1, 2},
    {"levels below 0, one of them only",
     {{GameData::currentUnlockLevelKey, SettingType::Int, "7"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "-3"}},
     {{GameData::currentUnlockLevelKey, SettingType::Int, "7"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "7"}},
     7, 1},
    {"levels stored as floats",
     {{GameData::currentUnlockLevelKey, SettingType::Float, "26"}, {GameData::lastPlayingLevelOrderKey, SettingType::Float, "26"}},
     {{GameData::currentUnlockLevelKey, SettingType::Int, "26"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "26"}},
     26, 2},
    {"a level stored as text",
     {{GameData::currentUnlockLevelKey, SettingType::String, "12"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "12"}},
     {{GameData::currentUnlockLevelKey, SettingType::Int, "12"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "12"}},
     12, 1},
    {"a level that is no whole number takes the other key's",
     {{GameData::currentUnlockLevelKey, SettingType::Float, "26.5"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "9"}},
     {{GameData::currentUnlockLevelKey, SettingType::Int, "9"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "9"}},
     9, 1},
    {"levels past the catalogue",
     {{GameData::currentUnlockLevelKey, SettingType::Int, "2000000000"},
      {GameData::lastPlayingLevelOrderKey, SettingType::Int, "2000000000"}},
     {},
     kPastTheCatalogue, 1},
    {"coins stored as an int",
     {{GameData::playerCointKey, SettingType::Int, "1000"}},
     {{GameData::playerCointKey, SettingType::Float, "1000"}},
     1, 1},
    {"coins NaN", {{GameData::playerCointKey, SettingType::Float, "nan"}}, {{GameData::playerCointKey, SettingType::Float, "200"}}, 1, 1},
    {"coins infinite", {{GameData::playerCointKey, SettingType::Float, "inf"}}, {{GameData::playerCointKey, SettingType::Float, "200"}}, 1, 1},
    {"coins below 0", {{GameData::playerCointKey, SettingType::Float, "-50"}}, {{GameData::playerCointKey, SettingType::Float, "0"}}, 1, 1},
    {"coins as text that is no number",
     {{GameData::playerCointKey, SettingType::String, "lots"}},
     {{GameData::playerCointKey, SettingType::Float, "200"}},
     1, 1},
    {"brilliance as a float, combo points below 0",
     {{GameData::brilliancePointKey, SettingType::Float, "12"}, {GameData::playingGameBrilliancePointKey, SettingType::Int, "-8"}},
     {{GameData::brilliancePointKey, SettingType::Int, "12"}, {GameData::playingGameBrilliancePointKey, SettingType::Int, "0"}},
     1, 2},
    {"a float too large to be a whole number exactly",
     {{GameData::brilliancePointKey, SettingType::Float, "1e30"}},
     {{GameData::brilliancePointKey, SettingType::Int, "0"}},
     1, 1},
    {"nothing damaged",
     {{GameData::currentUnlockLevelKey, SettingType::Int, "3"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "3"},
      {GameData::playerCointKey, SettingType::Float, "187.5"}},
     {{GameData::currentUnlockLevelKey, SettingType::Int, "3"}, {GameData::lastPlayingLevelOrderKey, SettingType::Int, "3"},
      {GameData::playerCointKey, SettingType::Float, "187.5"}},
     3, 0},
};

TEST(DamagedSaveTest, EveryDamagedProgressKeyIsRepairedAtLaunchAndTheGamePlaysOn) {
  for (const Case& c : kCases) {
    // Names the row in a failure message. A failed ASSERT leaves the whole test function, so the
    // rows after it do not run.
    SCOPED_TRACE(c.name);
    MainSceneWorld world;
    world.store.SetInt("play_before", 0);
    for (const Stored& v : c.damaged) Put(world.store, v);
    // Starts after the damage is planted and before the launch, so the count covers what the
    // launch logs.
    engine::LogCapture log;
    world.Open();
    // The two messages are added up because a row may cause either kind. The match is exact, so
    // the undamaged row also fails if a healthy value is reported as repaired.
    EXPECT_EQ(log.Count("GameData: repaired the stored") + log.Count("is past the"), static_cast<size_t>(c.repairs));

    // Taken before any play, because playing the level may change the same keys.
    const auto rows = Rows(world.store);
    for (const Stored& v : c.repaired) {
      const auto it = rows.find(std::string(v.key));
      ASSERT_NE(it, rows.end()) << v.key;
      EXPECT_EQ(it->second.first, v.type) << v.key;
      EXPECT_EQ(it->second.second, v.value) << v.key;
    }
    const int count = testing_support::Must(LevelData::Instance())->LevelCount();
    // The last playable level lies three below the count: a catalogue of 100 would give 97.
    const int level = c.level == kPastTheCatalogue ? count - 3 : c.level;
    // The fallback of 1 lets a row without stored level keys pass with level 1. Both keys are held
    // to the same level.
    EXPECT_EQ(world.store.GetInt(GameData::lastPlayingLevelOrderKey, 1), level);
    EXPECT_EQ(world.store.GetInt(GameData::currentUnlockLevelKey, 1), level);
    const float coins = testing_support::Must(GameData::Instance())->CoinBalance();
    // isfinite rejects NaN and both infinities. This holds for every row, including those that
    // damage only levels.
    EXPECT_TRUE(std::isfinite(coins) && coins >= 0.0f) << coins;

    // Playable: the play button opens the level and a word of it lands on the board.
    world.PlayFromHome();
    ASSERT_EQ(world.Screen(), "GamePlay");
    const WordLevel& playing = testing_support::Must(GameInfoHolder::Instance())->currentLevel();
    EXPECT_EQ(playing.order, level);
    // Calling front() on an empty list is undefined, so the test has to stop here if the level has
    // no words.
    ASSERT_FALSE(playing.puzzleItems.empty());
    const std::string word = playing.puzzleItems.front().puzzle.str();
    ASSERT_TRUE(world.Swipe(word)) << word;
    world.RunFor(1.0);
    // Looked for as a substring, so the check does not depend on how the list separates its words.
    EXPECT_NE(world.store.GetString(GameData::matchLevelWordKey, "").find(word), std::string::npos) << word;
    // The hint is priced against a real balance: it costs what the configuration says.
    EXPECT_GT(testing_support::Must(GameData::Instance())->HintPrice(), 0.0f);

    // The next launch has nothing left to repair.
    engine::LogCapture again;
    // The next launch is a reload of the main scene on the same engine and store, after a word has
    // been played. Zero lines are required even of rows that logged two the first time.
    ASSERT_TRUE(world.engine.LoadScene(kMainScene));
    world.RunFor(0.2);
    EXPECT_EQ(again.Count("GameData: repaired the stored") + again.Count("is past the"), 0u);
  }
}

TEST(DamagedSaveTest, AFoundBonusListCountsAndPaysOnlyTheLevelsOwnWordsOnce) {
  MainSceneWorld world;
  world.ReachLevel(6);
  world.Open();
  const WordDictionary& dictionary = *WordDictionary::Instance();
  const auto found = dictionary.AllLevelBonusWord().find(6);
  ASSERT_NE(found, dictionary.AllLevelBonusWord().end());
  ASSERT_FALSE(found->second.empty());
  const std::string bonus(found->second.front());
  // For a bonus word B the list reads ",B,B,ZZZ": an empty item, B twice and a word that is not
  // the level's. Opening the level must reduce it to "B", and the stored key, the button's number
  // and its label have to agree on one word.
  world.store.SetString(GameData::bonusDictionaryWordKey, "," + bonus + "," + bonus + ",ZZZ");

  world.PlayFromHome();
  ASSERT_EQ(world.Screen(), "GamePlay");
  EXPECT_EQ(world.store.GetString(GameData::bonusDictionaryWordKey, ""), bonus);
  EXPECT_EQ(testing_support::Must(BonusWordBtn::Instance())->BonusWordNumber, 1);
  EXPECT_EQ(world.TextOf("BonusWordNumber"), "1");

  // At the completion the level's payout is kept with the advance: one bonus word's coins.
  float pending = -1.0f;
  float balance = 0.0f;
  // The handler reads both amounts at the moment of completion, before the complete screen pays.
  // It writes to the two locals above, which are declared first and so outlive the subscription.
  // If the event never fires, pending stays -1 and the comparison with bonusCoins fails.
  engine::Subscription completed = testing_support::Must(GameEventController::Instance())->onLevelCompleted.Scoped([&] {
    pending = testing_support::Must(GameData::Instance())->PendingPayoutCoins();
    balance = testing_support::Must(GameData::Instance())->CoinBalance();
  });
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&] { world.Frame(); }, error)) << error;
  world.RunFor(4.0);
  ASSERT_EQ(world.Screen(), "GameComplete");
  const float bonusCoins = testing_support::Must(GameConfig::Instance())->BonusWordRewardCoins;
  // With a reward of 0 the balance check below would pass without any payment.
  ASSERT_GT(bonusCoins, 0.0f);
  EXPECT_EQ(pending, bonusCoins);
  // The complete screen paid it, once.
  EXPECT_EQ(testing_support::Must(GameData::Instance())->CoinBalance(), balance + bonusCoins);
  // Nothing may stay pending after the payment, or the same coins would still be waiting to be
  // paid.
  EXPECT_EQ(testing_support::Must(GameData::Instance())->PendingPayoutCoins(), 0.0f);
}

}  // namespace
}  // namespace Quillet::testing
