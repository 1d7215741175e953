/*
 * Checks the player's saved progress: coins, levels, brilliance points, counters, device id and
 * interface texts. Tests act through GameData and often read the in-memory store directly
 * afterwards, so they fix the stored keys and formats as well as the returned values. Static
 * functions such as the counters and the device id work on the store without a node, while the
 * rest need Launch first. Destroying the node, stepping a frame and launching again plays the next
 * start of the game on the same saved data.
 */
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <regex>
#include <set>

#include "StateTestSupport.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "uikit/GUICountDown.h"

namespace Quillet {
namespace {

// Reaches GameData through the levelCount link, which makes 10 the highest level the setters
// accept and 11 the first one refused.
constexpr int kLevelCount = 10;

// Each test gets its own world and store. The links are filled in the constructor, before any
// component exists, so GameData finds them from the moment it wakes.
class GameDataTest : public ::testing::Test {
 protected:
  GameDataTest() {
    GameData::links().levelCount = [] { return kLevelCount; };
    // Returns the member's content at the time of the call, so a test can change the table without
    // setting the link again.
    GameData::links().brillianceNumbers = [this] { return brillianceTable; };
  }

  // GameData wakes as its node is built; its first update comes with the next frame.
  GameData* Launch() {
    // The node owns the component, so the returned pointer is valid only until that node has been
    // destroyed.
    GameData* data = &world.NewNode("GameData").AddComponent<GameData>();
    world.RunFor(1.0 / 60.0);
    return data;
  }

  testing::StateWorld world;
  // Bound to a part of world, so it has to stay declared after it.
  engine::FakePlatform& platform = world.platform;
  // Points for a combo of 1, 2 and 3.
  std::vector<int> brillianceTable{10, 20, 30};
};

// The defaults are worked out while reading and never stored, so a missing key goes on meaning
// that the player has not set that value yet.
TEST_F(GameDataTest, FreshInstallDefaults) {
  GameData* data = Launch();
  EXPECT_EQ(GameData::Instance(), data);
  EXPECT_FLOAT_EQ(data->CoinBalance(), 200.0f);
  EXPECT_EQ(GameData::TryGetCoinBalance(), 200);
  EXPECT_EQ(data->UnlockLevel(), 1);
  EXPECT_EQ(data->LastPlayingLevelOrder(), 1);
  EXPECT_TRUE(data->NeverPlayBefore());
  EXPECT_EQ(data->BrilliancePoint(), 0);
  EXPECT_EQ(data->PlayingGameCombos(), 0);
  EXPECT_FALSE(data->isRated());
  EXPECT_EQ(data->HintTimes(), 0);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 1.0f);
  EXPECT_EQ(data->CountryCode(), "");
  EXPECT_EQ(GameData::GetGameOpenCount(), 0);
  EXPECT_TRUE(world.store.Entries().empty()) << "reading must not write";
  data->GetNode().Destroy();
  // The destruction is complete once a frame has run, and only then is Instance checked for null.
  world.RunFor(1.0 / 60.0);
  EXPECT_EQ(GameData::Instance(), nullptr);
}

// Both setters do the same in every row: they move the unlocked and the last played level together
// and raise onUnlockLevelChange. A level may also go down, as from 10 to 1. A refused value
// changes neither level and raises nothing.
TEST_F(GameDataTest, LevelSettersAcceptOnlyLevelsOfTheCatalogue) {
  GameData* data = Launch();
  int raised = 0;
  data->onUnlockLevelChange.Subscribe([&] { ++raised; });
  struct Case {
    int value;
    bool accepted;
  };
  const Case cases[] = {{0, false}, {-3, false}, {kLevelCount + 1, false}, {kLevelCount, true}, {1, true}, {4, true}};
  int expectedRaised = 0;
  int expectedLevel = 1;
  for (const bool unlockSetter : {true, false}) {
    for (const Case& c : cases) {
      if (unlockSetter) {
        data->SetUnlockLevel(c.value);
      } else {
        data->SetLastPlayingLevelOrder(c.value);
      }
      if (c.accepted) {
        ++expectedRaised;
        expectedLevel = c.value;
      }
      EXPECT_EQ(raised, expectedRaised) << c.value;
      EXPECT_EQ(data->UnlockLevel(), expectedLevel) << c.value;
      EXPECT_EQ(data->LastPlayingLevelOrder(), expectedLevel) << c.value;
      EXPECT_EQ(GameData::TryGetLastPlayingLevelOrder(), expectedLevel);
    }
  }
}

// The answer is worked out on each read from the stored flag and the last played level. Going back
// to level 1 therefore makes it true again for as long as the flag has not been cleared.
TEST_F(GameDataTest, NeverPlayBeforeNeedsTheFlagAndTheFirstLevel) {
  GameData* data = Launch();
  data->SetLastPlayingLevelOrder(2);
  EXPECT_FALSE(data->NeverPlayBefore());
  data->SetLastPlayingLevelOrder(1);
  EXPECT_TRUE(data->NeverPlayBefore());
  data->SetNeverPlayBefore(false);
  EXPECT_FALSE(data->NeverPlayBefore());
  // The -1 stands for a missing key, so this passes only if a 0 was really written.
  EXPECT_EQ(world.store.GetInt("play_before", -1), 0);
}

TEST_F(GameDataTest, CoinWritesRaiseTheEventThenAskForASync) {
  GameData* data = Launch();
  std::vector<std::string> calls;
  // The handler reads the balance itself, which shows that the new amount is already in place when
  // the event is raised: 200 + 25.5 = 225.5, then 225.5 - 300 = -74.5.
  data->onCoinBalanceChange.Subscribe([&] { calls.push_back("event " + std::to_string(data->CoinBalance())); });
  GameData::links().synchronizeData = [&] { calls.push_back("sync"); };
  data->GetCoin(25.5f);
  data->SpendCoin(300.0f);  // no floor: callers check first
  EXPECT_FLOAT_EQ(data->CoinBalance(), -74.5f);
  const std::vector<std::string> expected{"event 225.500000", "sync", "event -74.500000", "sync"};
  EXPECT_EQ(calls, expected);
  // The class-wide reader truncates toward zero.
  EXPECT_EQ(GameData::TryGetCoinBalance(), -74);
  world.store.SetFloat(GameData::playerCointKey, 12.9f);
  EXPECT_EQ(GameData::TryGetCoinBalance(), 12);
  // 1e30 does not fit into an int and a plain conversion would be undefined, so the reader has to
  // limit it. The check accepts any result close to the largest int.
  world.store.SetFloat(GameData::playerCointKey, 1e30f);
  EXPECT_GT(GameData::TryGetCoinBalance(), 2'000'000'000);
}

// Follows 52 coins through a shutdown: 2 are credited on the complete screen, which leaves 50
// waiting in the store. The next launch pays those, 202 + 50 = 252, and the launch after that
// finds nothing more to pay.
TEST_F(GameDataTest, ALevelsPayoutIsKeptUntilPaidAndPaidOnce) {
  GameData* data = Launch();
  data->SetPlayingGameBrilliancePoint(6);
  // The completion: bonus-word and chapter coins, and the level's brilliance, kept aside.
  data->RecordLevelPayout(52.0f);
  EXPECT_EQ(data->PendingPayoutCoins(), 52.0f);
  EXPECT_EQ(data->PendingPayoutBrilliance(), 6);
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 0);
  // The complete screen pays the bonus words, then the game closes before the chapter reward.
  data->CreditLevelPayout(2.0f);
  // One call moves the coins from the waiting amount to the balance, so the two together stay at
  // 252.
  EXPECT_EQ(data->CoinBalance(), 202.0f);
  EXPECT_EQ(data->PendingPayoutCoins(), 50.0f);
  // Adds the 6 waiting points to the total and deletes their key, which is why the next launch
  // leaves the total at 6.
  data->UpdateBrilliancePointAfterPlayingANewLevel();
  EXPECT_EQ(data->BrilliancePoint(), 6);
  EXPECT_FALSE(world.store.HasKey(GameData::pendingPayoutBrillianceKey));
  data->GetNode().Destroy();
  world.RunFor(1.0 / 60.0);

  // The next launch pays the rest, once.
  engine::LogCapture log;
  data = Launch();
  EXPECT_EQ(data->CoinBalance(), 252.0f);
  EXPECT_EQ(data->BrilliancePoint(), 6);
  EXPECT_FALSE(world.store.HasKey(GameData::pendingPayoutCoinsKey));
  EXPECT_EQ(log.Count("paid what the last completed level had earned"), 1u);
  data->GetNode().Destroy();
  world.RunFor(1.0 / 60.0);
  // The capture has been open since before the second launch, so a count that stays at 1 shows
  // that this third launch paid nothing.
  data = Launch();
  EXPECT_EQ(data->CoinBalance(), 252.0f);
  EXPECT_EQ(log.Count("paid what the last completed level had earned"), 1u);
}

// Words are joined without any escaping, so a word that contains a comma would read back as two.
// Empty words survive next to others, since "CAT," splits into CAT and an empty word, while an
// empty text always means no words.
TEST_F(GameDataTest, ListTextsJoinWithCommasOnly) {
  struct Case {
    std::vector<std::string> words;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{"CAT"}, "CAT"},
      {{"CAT", "ACT"}, "CAT,ACT"},
      {{"CAT", ""}, "CAT,"},
      {{"", ""}, ","},
      {{"ÉTÉ", "ШАР", "كتب"}, "ÉTÉ,ШАР,كتب"},
      {{"A B", " ", ";-\"'"}, "A B, ,;-\"'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::arrayToString(c.words), c.text);
    EXPECT_EQ(GameData::stringToList(c.text), c.words) << c.text;
  }
  // The one list that does not survive: a single empty word reads back as no words.
  EXPECT_EQ(GameData::arrayToString(std::vector<std::string>{""}), "");
}

TEST_F(GameDataTest, ComboPointsUseTheTableAndItsLastEntryBeyond) {
  GameData* data = Launch();
  // Running totals with the table 10, 20, 30: combos 4 and 5 lie past its end and each earn the
  // last entry again, which gives 60 + 30 = 90 and 90 + 30 = 120.
  const int expectedTotals[] = {10, 30, 60, 90, 120};
  for (int v = 1; v <= 5; ++v) {
    data->SetPlayingGameCombos(v);
    EXPECT_EQ(data->PlayingGameCombos(), v);
    EXPECT_EQ(data->PlayingGameBrilliancePoint(), expectedTotals[v - 1]) << v;
  }
  data->SetPlayingGameCombos(0);  // a miss earns nothing
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 120);
  EXPECT_EQ(data->PlayingGameCombos(), 0);

  int raised = 0;
  data->onBrilliancePointChange.Subscribe([&] { ++raised; });
  data->SetBrilliancePoint(5);
  data->SetPlayingGameCombos(2);
  data->UpdateBrilliancePointAfterPlayingANewLevel();
  // The level has collected 120 + 20 = 140 points, which join the 5 set above. The event came
  // twice, for SetBrilliancePoint and for this transfer, but not for the combo itself.
  EXPECT_EQ(data->BrilliancePoint(), 5 + 140);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(world.store.GetInt(GameData::playingGameCombotKey, -1), 0);
  EXPECT_EQ(world.store.GetInt(GameData::playingGameBrilliancePointKey, -1), 0);
}

// With no table there is no last entry to fall back on, so the combo is still counted but earns no
// points.
TEST_F(GameDataTest, ComboWithoutATableEarnsNothing) {
  brillianceTable.clear();
  GameData* data = Launch();
  data->SetPlayingGameCombos(3);
  EXPECT_EQ(data->PlayingGameCombos(), 3);
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 0);
}

// ResetMatchedWord removes the matched words together with both hint keys, which belong to the
// same progress. The unmatched words and the bonus words stay, and the bonus words have a static
// reset of their own.
TEST_F(GameDataTest, ResetsDeleteOnlyTheLevelUnderWay) {
  GameData* data = Launch();
  data->SetMatchLevelWordString("CAT,ACT");
  data->SetUnMatchLevelWordString("TAC");
  data->SetBonusDictionaryWordString("AT");
  world.store.SetString(GameData::HintWordSaveKey, "x");
  world.store.SetString(GameData::HintWordIndexSaveKey, "y");
  data->ResetMatchedWord();
  EXPECT_FALSE(world.store.HasKey(GameData::matchLevelWordKey));
  EXPECT_FALSE(world.store.HasKey(GameData::HintWordSaveKey));
  EXPECT_FALSE(world.store.HasKey(GameData::HintWordIndexSaveKey));
  EXPECT_EQ(data->UnMatchLevelWordString(), "TAC");
  EXPECT_EQ(data->BonusDictionaryWordString(), "AT");
  GameData::TryResetDictionaryBonus();
  EXPECT_EQ(data->BonusDictionaryWordString(), "");
}

// The ad counters add the amount they are given, so 1 and 3 make 4, while the open and hint
// counters go up by one per call.
TEST_F(GameDataTest, CountersRatingAndHints) {
  GameData* data = Launch();
  GameData::AddGameOpenCount();
  GameData::AddGameOpenCount();
  GameData::AddFulladCnt(2);
  GameData::AddVideoadCnt(1);
  GameData::AddVideoadCnt(3);
  EXPECT_EQ(GameData::GetGameOpenCount(), 2);
  EXPECT_EQ(GameData::GetFulladCnt(), 2);
  EXPECT_EQ(GameData::GetVideoadCnt(), 4);
  data->OnHintSuccess();
  data->OnHintSuccess();
  EXPECT_EQ(world.store.GetInt("player_Hint_time", 0), 2);
  data->RateCompleted();
  EXPECT_EQ(world.store.GetInt(GameData::rateFlagKey, 0), 1);
  EXPECT_TRUE(data->isRated());
}

// A counter stored at the edge of the int range (a damaged or hand-edited store) stays there
// instead of wrapping to the other end.
TEST_F(GameDataTest, CountersAtTheEdgeOfTheIntRangeSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  GameData* data = Launch();
  // Each row stores an extreme value under its key and then takes one step further in the same
  // direction. The value must be unchanged afterwards.
  const struct {
    std::string_view key;
    int stored;
    std::function<void()> step;
  } cases[] = {
      {GameData::brilliancePointKey, kMax, [&] { data->UpdateBrilliancePoint(5); }},
      {GameData::brilliancePointKey, kMin, [&] { data->UpdateBrilliancePoint(-5); }},
      {GameData::playingGameBrilliancePointKey, kMax, [&] { data->SetPlayingGameCombos(3); }},
      {GameData::GAME_OPEN_COUNT, kMax, [] { GameData::AddGameOpenCount(); }},
      {GameData::REPORT_FULLAD_CNT_KEY, kMax, [] { GameData::AddFulladCnt(1); }},
      {GameData::REPORT_VIDEOAD_CNT_KEY, kMax, [] { GameData::AddVideoadCnt(1); }},
      {"player_Hint_time", kMax, [&] { data->OnHintSuccess(); }},
      {GameData::DAYS_CNT, kMax, [] { GameData::GetUserDays(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    world.store.SetInt(c.key, c.stored);
    c.step();
    EXPECT_EQ(world.store.GetInt(c.key, 0), c.stored);
  }
  // The level's points join the total without wrapping it.
  world.store.SetInt(GameData::brilliancePointKey, kMax - 1);
  // Adding kMax - 1 and kMax gives nearly twice what an int can hold, so the sum has to be limited
  // when the level's points join the total.
  world.store.SetInt(GameData::playingGameBrilliancePointKey, kMax);
  data->UpdateBrilliancePointAfterPlayingANewLevel();
  EXPECT_EQ(data->BrilliancePoint(), kMax);
}

TEST_F(GameDataTest, RatingEventOfTheInterfaceHubMarksTheGameRated) {
  engine::Event<> rateCompleted;
  // Filled before Launch, so that GameData finds the event when it starts and can subscribe to it.
  GameData::links().rateCompletedEvent = [&] { return &rateCompleted; };
  GameData* data = Launch();
  rateCompleted.Raise();
  EXPECT_TRUE(data->isRated());
  data->GetNode().Destroy();
  world.RunFor(1.0 / 60.0);
  // The component is gone by now, so a handler left behind would be called on a destroyed object.
  rateCompleted.Raise();  // no handler left behind
  EXPECT_EQ(rateCompleted.SubscriberCount(), 0u);
}

TEST_F(GameDataTest, DaysOfUseCountCalendarDaysWithAnUpload) {
  struct Step {
    engine::LocalDateTime at;
    int days;
  };
  // A day counts as new when its number within the year differs from the stored one, whether
  // earlier or later. 5 November 2024 is day 310 in a leap year, the next day 311, and 4 November
  // 309. 5 November 2025 is also day 309, so the count stays at 3.
  const Step steps[] = {
      {{2024, 11, 5, 10, 0, 0}, 1},   {{2024, 11, 5, 23, 59, 0}, 1}, {{2024, 11, 6, 0, 1, 0}, 2},
      {{2024, 11, 6, 8, 0, 0}, 2},    {{2024, 11, 4, 8, 0, 0}, 3},   // clock set back: another day
      {{2025, 11, 5, 8, 0, 0}, 3},    // a year later on the same day of the year (309): not new
      {{2025, 12, 31, 8, 0, 0}, 4},
  };
  for (const Step& step : steps) {
    world.clock.SetLocal(step.at);
    EXPECT_EQ(GameData::GetUserDays(), step.days) << step.at.year << "-" << step.at.month << "-" << step.at.day;
  }
  EXPECT_EQ(world.store.GetInt(GameData::LAST_DAY, 0), 365);
}

// The same build fields and serial give the same id each time. The first half, ending in
// 5c6d-d395, is equal in both ids because it depends on the build fields, and only the second half
// follows the serial.
TEST_F(GameDataTest, DeviceIdFromBuildFieldsAndSerial) {
  // Field lengths 5, 5, 6, 6, 5, 5, 7 give the digit text 355566557.
  platform.buildFields["SERIAL"] = "SERIAL0123456789";
  EXPECT_EQ(GameData::GetDeviceId(), "Guest_00000000-5c6d-d395-0000-00003d4d56f9");
  EXPECT_EQ(world.store.GetString(GameData::KEY_DEVICE_ID), "Guest_00000000-5c6d-d395-0000-00003d4d56f9");

  // A negative hash is sign-extended into its half.
  world.store.DeleteKey(GameData::KEY_DEVICE_ID);
  platform.buildFields["SERIAL"] = "serialnumber42";
  // The hash bb7dfd7b has its top bit set, so it is negative as a 32-bit number and the upper half
  // fills with f. The earlier 3d4d56f9 is positive and fills with zeros.
  EXPECT_EQ(GameData::GetDeviceId(), "Guest_00000000-5c6d-d395-ffff-ffffbb7dfd7b");
}

TEST_F(GameDataTest, DeviceIdIsRandomWithoutAUsableSerial) {
  // The layout of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
  // b. An id built from a serial, as in the test above, does not match it.
  const std::regex randomForm("Guest_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  engine::Random::Global().Seed(7);
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  // The rows run in order on the same platform. The failing serial comes last because that flag
  // stays set once it has been switched on.
  const Case cases[] = {
      {"serial of 9 characters", [&] { platform.buildFields["SERIAL"] = "123456789"; }},
      {"empty serial", [&] { platform.buildFields["SERIAL"] = ""; }},
      {"serial that cannot be read", [&] { platform.serialFails = true; }},
  };
  std::set<std::string> ids;
  for (const Case& c : cases) {
    world.store.DeleteKey(GameData::KEY_DEVICE_ID);
    c.arrange();
    const std::string id = GameData::GetDeviceId();
    EXPECT_TRUE(std::regex_match(id, randomForm)) << c.name << ": " << id;
    // The second call has to return the stored id, since a newly drawn one would differ.
    EXPECT_EQ(GameData::GetDeviceId(), id) << c.name << ": kept once stored";
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u);
}

// Two installs without a usable serial get different ids whatever the game's seed, and the game's
// random draws are the same with or without an id being made (the seed governs only those).
TEST_F(GameDataTest, FreshInstallsGetDifferentIdsWhateverTheSeed) {
  platform.serialFails = true;
  std::set<std::string> ids;
  std::set<uint32_t> draws;
  for (int install = 0; install < 2; ++install) {
    // Emptying the store stands for a new install, and the same seed follows it each time. The ids
    // must differ all the same, while the next number drawn from the game's generator must not.
    world.store.DeleteAll();
    engine::Random::Global().Seed(0);
    ids.insert(GameData::GetDeviceId());
    draws.insert(engine::Random::Global().NextUInt());
  }
  EXPECT_EQ(ids.size(), 2u);
  // A third draw from the same seed, this time without making an id, serves as the reference for
  // the other two.
  engine::Random::Global().Seed(0);
  draws.insert(engine::Random::Global().NextUInt());
  EXPECT_EQ(draws.size(), 1u) << "making an id must not draw from the game's generator";
}

// Tests the limit from both sides: ten characters are replaced by an id made from the serial,
// eleven are returned as stored.
TEST_F(GameDataTest, StoredDeviceIdIsKeptOnlyWhenLongerThanTenCharacters) {
  platform.buildFields["SERIAL"] = "SERIAL0123456789";
  world.store.SetString(GameData::KEY_DEVICE_ID, "0123456789");
  EXPECT_EQ(GameData::GetDeviceId(), "Guest_00000000-5c6d-d395-0000-00003d4d56f9");
  world.store.SetString(GameData::KEY_DEVICE_ID, "01234567890");
  EXPECT_EQ(GameData::GetDeviceId(), "01234567890");
}

// The two readers have separate sources: GetISOCountryCode asks the platform and stores nothing,
// so TryGetCountryCode, which reads the store, is still empty afterwards.
TEST_F(GameDataTest, CountryCodeComesFromTheNetworkAndTheStore) {
  platform.networkCountryCode = "fr";
  EXPECT_EQ(GameData::GetISOCountryCode(), "fr");
  EXPECT_EQ(GameData::TryGetCountryCode(), "");
  world.store.SetString("countryCode", "de");
  EXPECT_EQ(GameData::TryGetCountryCode(), "de");
}

TEST_F(GameDataTest, InterfaceTextTableCoversEveryKeyOnce) {
  const auto texts = GameData::InterfaceTexts();
  // An exact count, so adding or removing an interface text means changing this number as well.
  EXPECT_EQ(texts.size(), 53u);
  std::set<std::string_view> keys;
  // Holds addresses, not texts: two keys that point to the same field would overwrite each other's
  // text.
  std::set<const std::string*> fields;
  for (const auto& text : texts) {
    keys.insert(text.key);
    fields.insert(text.field);
  }
  EXPECT_EQ(keys.size(), texts.size());
  EXPECT_EQ(fields.size(), texts.size());
  EXPECT_EQ(texts.front().field, &GameData::language_play);
  // The file's documented keys come first, in their order; the game's own keys follow them.
  ASSERT_GE(texts.size(), 40u);
  // Index 39 is the last of the forty documented keys; the game's own thirteen follow at 40 to 52.
  EXPECT_EQ(texts[39].key, "update_button");
  EXPECT_EQ(texts[39].field, &GameData::language_update_button);
  EXPECT_EQ(texts.back().key, "gift_tomorrow");
  EXPECT_EQ(texts.back().field, &GameData::language_gift_tomorrow);
}

}  // namespace
}  // namespace Quillet
