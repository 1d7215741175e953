/*
 * Runs a WordDictionary in a temporary world and checks its bonus and special word tables, the
 * player's found words and the interface texts. The component starts its build as soon as it is
 * added, so cases that read the tables wait for them first. Links stand in for the current level
 * and the repeat decision; without them the dictionary uses the store and the level catalogue.
 * Found words live in the store and are fetched again when the play screen's component is enabled.
 * The last case reads the real English files, if present.
 */
#include "dictionary/WordDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelCatalogue.h"
#include "content/LevelData.h"
#include "content/LevelRepeatDraws.h"
#include "content/SafetyUtils.h"
#include "dictionary/AccessWordDictionary.h"
#include "dictionary/DictionaryTestFiles.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

using testing::DictionaryWorld;
using Words = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

TEST(WordDictionary, MatchAsksTheCurrentLevelsBonusWordsExactly) {
  DictionaryWorld world("match");
  // Level 3 has a line but no words. It still gets an entry, so asking about it is a plain no and
  // not the error that a level without a line gives.
  world.WriteFiles("1-CAT;ACT\n2-DOG\n3-", "", "{}");
  int32_t order = 1;
  // The link reads the local variable on each call, so the cases below change level just by
  // setting it.
  WordDictionary::links().currentLevelOrder = [&order] { return order; };
  WordDictionary& dictionary = world.AddDictionary();
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));

  struct Case {
    int32_t order;
    const char* word;
    bool match;
  };
  // Matching is exact in case and bound to the current level: DOG belongs to level 2 and is
  // refused on level 1.
  const Case cases[] = {
      {1, "CAT", true}, {1, "ACT", true}, {1, "cat", false}, {1, "DOG", false},
      {2, "DOG", true}, {2, "CAT", false}, {3, "CAT", false}, {3, "", false},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    order = c.order;
    EXPECT_EQ(dictionary.Match(c.word), c.match) << c.order << " " << c.word;
  }
  // None of the refusals above may log, which keeps a wrong guess apart from a missing level.
  EXPECT_EQ(log.Count("WordDictionary.Match"), 0u);

  // A level without an entry is an error, never a bonus word.
  order = 9;
  EXPECT_FALSE(dictionary.Match("CAT"));
  EXPECT_TRUE(log.Contains("WordDictionary.Match: The given key '9' was not present in the dictionary."));
}

TEST(WordDictionary, CurrentLevelDefaultsToTheLastPlayedLevel) {
  DictionaryWorld world("default_level");
  world.WriteFiles("1-CAT\n2-DOG", "", "{}");
  // No link is set here, so the level must come from the store: level 2 has DOG and not CAT.
  world.store.SetInt(GameData::lastPlayingLevelOrderKey, 2);
  WordDictionary& dictionary = world.AddDictionary();
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));
  EXPECT_TRUE(dictionary.Match("DOG"));
  EXPECT_FALSE(dictionary.Match("CAT"));
}

TEST(WordDictionary, AddWordRecordsSavesThenRaisesTheRevealEvent) {
  DictionaryWorld world("add_word");
  world.WriteFiles("1-CAT;ACT", "", "{}");
  WordDictionary& dictionary = world.AddDictionary();

  // Holds what the store contained at the moment of each event. If the event were raised before
  // saving, the first entry would be "<absent>" and the others one word behind.
  std::vector<std::string> savedAtRaise;
  const engine::Subscription subscription = dictionary.onBonusWordReveal.Scoped(
      [&] { savedAtRaise.push_back(world.store.GetString(GameData::bonusDictionaryWordKey, "<absent>")); });

  EXPECT_TRUE(dictionary.isNewMatchWord("CAT"));
  dictionary.AddWord("CAT");
  EXPECT_FALSE(dictionary.isNewMatchWord("CAT"));
  EXPECT_TRUE(dictionary.isNewMatchWord("ACT"));
  // Found words are compared with their case, like the bonus words themselves.
  EXPECT_TRUE(dictionary.isNewMatchWord("cat"));
  dictionary.AddWord("ACT");
  // Callers ask isNewMatchWord first; AddWord itself appends a repeat again.
  dictionary.AddWord("CAT");

  // The list keeps the order of finding and the repeat, so the caller's check is the only guard
  // against duplicates.
  EXPECT_EQ(dictionary.playerDiscoveredBonusWord, (Words{"CAT", "ACT", "CAT"}));
  EXPECT_EQ(savedAtRaise, (Words{"CAT", "CAT,ACT", "CAT,ACT,CAT"}));

  // An empty list is not stored as an empty text: the key goes.
  dictionary.playerDiscoveredBonusWord.clear();
  dictionary.SaveLastResourdBonusWord();
  EXPECT_FALSE(world.store.HasKey(GameData::bonusDictionaryWordKey));
}

TEST(WordDictionary, FoundBonusWordsSurviveAReloadAndFollowTheStore) {
  DictionaryWorld world("reload");
  world.WriteFiles("1-CAT;ACT", "", "{}");
  {
    engine::Node& node = world.scene.Root().AddChild("first");
    WordDictionary& first = node.AddComponent<WordDictionary>();
    first.AddWord("CAT");
    first.AddWord("ACT");
    // The first dictionary must be gone before the second is added, since Instance refers to one
    // at a time. The scene is stepped once after Destroy, and the null check confirms it.
    node.Destroy();
    world.scene.Step(kFrame);
    ASSERT_EQ(WordDictionary::Instance(), nullptr);
  }

  // The next launch: a new dictionary, then the play screen's AccessWordDictionary is enabled.
  WordDictionary& second = world.AddDictionary();
  // Waking does not load the found words. They arrive only when AccessWordDictionary is enabled, a
  // few lines below.
  EXPECT_TRUE(second.playerDiscoveredBonusWord.empty());
  engine::Node& playScreen = world.scene.Root().AddChild("play");
  playScreen.AddComponent<AccessWordDictionary>();
  EXPECT_EQ(second.playerDiscoveredBonusWord, (Words{"CAT", "ACT"}));
  EXPECT_FALSE(second.isNewMatchWord("ACT"));

  // The play session clears the key between levels; the next enable follows it.
  playScreen.SetActive(false);
  GameData::TryResetDictionaryBonus();
  playScreen.SetActive(true);
  EXPECT_TRUE(second.playerDiscoveredBonusWord.empty());

  // A damaged list keeps only the level's bonus words, each once, and is stored back so.
  ASSERT_TRUE(DictionaryWorld::WaitForTables(second));
  // Empty pieces, repeats and words foreign to the level are dropped, and the rest keep the order
  // of their first appearance: "DOG,CAT,ACT,CAT" becomes CAT, ACT. The check needs the level's
  // bonus words, hence the wait for the tables just before.
  const struct {
    const char* stored;
    Words kept;
  } damaged[] = {
      {"CAT,", {"CAT"}},
      {",ACT,ACT,ZZZ", {"ACT"}},
      {"DOG,CAT,ACT,CAT", {"CAT", "ACT"}},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.stored);
    world.store.SetString(GameData::bonusDictionaryWordKey, c.stored);
    // Switching the screen off and on enables its component again, which makes the dictionary
    // fetch the stored list.
    playScreen.SetActive(false);
    playScreen.SetActive(true);
    EXPECT_EQ(second.playerDiscoveredBonusWord, c.kept);
    // The cleaned list must be written back too, or the damage would be met again at the next
    // fetch.
    EXPECT_EQ(world.store.GetString(GameData::bonusDictionaryWordKey, ""), GameData::arrayToString(c.kept));
  }
}

TEST(WordDictionary, ALanguageChangeForgetsTheFoundBonusWords) {
  DictionaryWorld world("language_change");
  world.WriteFiles("1-CAT", "", "{}");
  // The last session was in French and this one is in English, so the stored word belongs to
  // another word list.
  world.store.SetString("last_play_language", "fr");
  world.store.SetString(GameData::bonusDictionaryWordKey, "CHAT");
  WordDictionary& dictionary = world.AddDictionary();
  dictionary.FetchLastRecordBonusWord();
  EXPECT_TRUE(dictionary.playerDiscoveredBonusWord.empty());
  // The new language is recorded in the same call, so the next fetch sees no change and keeps the
  // words found from then on.
  EXPECT_EQ(world.store.GetString("last_play_language", ""), "us");
}

TEST(WordDictionary, SpecialWordsKeepTheirCase) {
  DictionaryWorld world("special");
  world.WriteFiles("1-A\n2-B\n3-C", "1-STAR\n2-star\n3\n4-Mixed;Case", "{}");
  WordDictionary& dictionary = world.AddDictionary();
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));
  EXPECT_EQ(dictionary.SpecialWordOf(1), "STAR");
  EXPECT_EQ(dictionary.SpecialWordOf(2), "star");
  EXPECT_EQ(dictionary.SpecialWordOf(3), std::nullopt);
  EXPECT_EQ(dictionary.SpecialWordOf(4), "Mixed;Case");
  EXPECT_EQ(dictionary.AllLevelSpecialWord().size(), 3u);
  EXPECT_EQ(dictionary.AllLevelBonusWord().size(), 3u);
}

TEST(WordDictionary, RepeatLevelsUseTheCataloguesDecision) {
  constexpr int32_t kLevels = 1000;
  DictionaryWorld world("repeats");
  // Two bonus words and one special word per level, each naming its level, so a match tells which
  // level was copied.
  world.WriteFiles(testing::NumberedBonusFile(kLevels, 2), testing::NumberedSpecialFile(kLevels, 1), "{}");
  int32_t order = kLevels + 1;
  WordDictionary::links().currentLevelOrder = [&order] { return order; };
  // States the repeat decision directly: 1000 levels in the file, and repeats wanted.
  WordDictionary::links().repeatSource = [] { return LevelRepeatSource{kLevels, true}; };
  WordDictionary& dictionary = world.AddDictionary();
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));

  // Orders 1001 and 1002 copy 421 and 789.
  EXPECT_TRUE(dictionary.Match(testing::BonusWordOf(421, 2)));
  // Order 1001 copies level 421 alone; the words of 789 belong to the next order. These follow
  // from the first draws, 420 and 788, which count from zero.
  EXPECT_FALSE(dictionary.Match(testing::BonusWordOf(789, 1)));
  order = kLevels + 2;
  EXPECT_TRUE(dictionary.Match(testing::BonusWordOf(789, 1)));
  EXPECT_EQ(dictionary.SpecialWordOf(kLevels + 2), testing::SpecialWordOf(789));
  // One entry per file level plus one per kept draw.
  EXPECT_EQ(dictionary.AllLevelBonusWord().size(), static_cast<size_t>(kLevels + LevelRepeatDraws::CountKept(kLevels)));
}

// The start-up order of the main scene: the catalogue wakes, then the dictionary, which takes the
// catalogue's repeat decision without any wiring.
TEST(WordDictionary, RepeatsFollowTheLevelCatalogueComponent) {
  constexpr int32_t kLevels = 120;
  DictionaryWorld world("catalogue");
  world.WriteFiles(testing::NumberedBonusFile(kLevels, 2), testing::NumberedSpecialFile(kLevels, 1), "{}");
  world.WriteLevels(kLevels);
  world.store.SetString("last_play_language", "us");
  // After level 115 of 120 only five are left, fewer than ten, so the catalogue decides to append
  // repeats.
  world.store.SetInt(GameData::lastPlayingLevelOrderKey, 115);
  // Must be added before the dictionary: the repeat decision has to be made by the time the
  // dictionary starts its build.
  const LevelData& levels = world.scene.Root().AddChild("levels").AddComponent<LevelData>();
  ASSERT_TRUE(LevelData::expandflag);
  WordDictionary& dictionary = world.AddDictionary();
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));

  // Equal sizes show that both sides made the same draws and kept the same number of them.
  EXPECT_EQ(dictionary.AllLevelBonusWord().size(), levels.allLevelsData.size());
  // The list counts from zero, so index 120 is the first level after the file's own.
  const WordLevel& firstRepeat = levels.allLevelsData[kLevels];
  // Skipping the letter leaves the source level's number at the front, and stoi stops at the first
  // character that is no digit.
  const int32_t source = std::stoi(std::string(firstRepeat.words.view().substr(1)));  // "L<order>"
  EXPECT_EQ(dictionary.SpecialWordOf(firstRepeat.order), testing::SpecialWordOf(source));
  // These are static and outlive the scene, so they are set back or a later dictionary could pick
  // up this case's repeats.
  LevelData::srclvlcnt = 0;
  LevelData::expandflag = false;
}

TEST(WordDictionary, TheBuildTakesTheWordTextsAndRunsOnce) {
  DictionaryWorld world("texts");
  const std::string json = R"({"play":"PLAY"})";
  world.WriteFiles("1-CAT", "1-STAR", json);
  WordDictionary& dictionary = world.AddDictionary();
  EXPECT_EQ(dictionary.getLanguageString(), json);
  // The build has taken both word texts by now, even if it is still running, so they are not held
  // twice. The interface text is not part of it and stays readable.
  EXPECT_TRUE(dictionary.getBonusWordEncrypyString().empty());
  EXPECT_TRUE(dictionary.getSpecialWordEncrypyString().empty());
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));

  engine::LogCapture log;
  // A second call only logs. The table still holds its single level afterwards.
  dictionary.initBonusWordThread();
  EXPECT_TRUE(log.Contains("built once per launch"));
  EXPECT_EQ(dictionary.AllLevelBonusWord().size(), 1u);
}

TEST(WordDictionary, MissingFilesGiveEmptyTablesAndTexts) {
  DictionaryWorld world("missing");  // nothing written
  engine::LogCapture log;
  // A leftover value shows that a missing file empties the text and does not leave the old one in
  // place.
  GameData::language_play = "stale";
  WordDictionary& dictionary = world.AddDictionary();
  // The tables become ready even without files, so nothing that waits for them hangs.
  ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));
  EXPECT_TRUE(log.Contains("Data/usb"));
  EXPECT_TRUE(log.Contains("Language/ust"));
  EXPECT_FALSE(dictionary.Match("CAT"));
  EXPECT_EQ(dictionary.SpecialWordOf(1), std::nullopt);
  EXPECT_EQ(GameData::language_play, "");
}

// --- interface texts -------------------------------------------------------------------------

TEST(WordDictionaryTexts, EveryKeyLandsInItsGameDataField) {
  DictionaryWorld world("interface_texts");
  std::string json = "{";
  // The JSON is made from the same table that the loader's result is checked against, so a new key
  // is covered without a change here.
  for (const GameData::InterfaceText& entry : GameData::InterfaceTexts()) {
    if (json.size() > 1) json += ",";
    json += "\"" + std::string(entry.key) + "\":\"text of " + std::string(entry.key) + "\"";
  }
  json += "}";
  world.WriteFiles("", "", json);
  world.AddDictionary();
  // The fixed count catches an entry lost from the table, which both loops would pass over without
  // notice.
  ASSERT_EQ(GameData::InterfaceTexts().size(), 53u);
  for (const GameData::InterfaceText& entry : GameData::InterfaceTexts()) {
    EXPECT_EQ(*entry.field, "text of " + std::string(entry.key));
  }
  // Named fields are checked as well, because the loops go through the table's own pointers and
  // would not notice a key tied to the wrong field.
  EXPECT_EQ(GameData::language_level_x, "text of level_x");
  EXPECT_EQ(GameData::language_update_button, "text of update_button");
  EXPECT_EQ(GameData::language_no_video, "text of no_video");
}

TEST(WordDictionaryTexts, TextsAreStoredAsReadAndAbsentOnesAreEmpty) {
  struct Case {
    const char* json;
    const char* play;
    const char* levelX;
    bool error;
  };
  // Spaces and line feeds are kept, Unicode escapes become UTF-8, and a leading byte order mark is
  // skipped. A value that is not a text gives an empty field without an error. An array, broken
  // JSON or an empty file is an error, and the fields are emptied then too.
  const Case cases[] = {
      {R"({"play":"Jouer","level_x":"Niveau {0}"})", "Jouer", "Niveau {0}", false},
      {R"({"play":"  spaced\nline  "})", "  spaced\nline  ", "", false},
      {R"({"play":"\u0627\u0644\u0639\u0628"})", "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8", "", false},
      {"\xEF\xBB\xBF{\"play\":\"bom\"}", "bom", "", false},
      {R"({"play":12,"level_x":null})", "", "", false},
      {R"({"other":"x"})", "", "", false},
      {R"(["play"])", "", "", true},
      {R"({"play":"broken)", "", "", true},
      {"", "", "", true},
  };
  for (const Case& c : cases) {
    // Set again for each case, so an empty result proves that the field was cleared and not merely
    // left alone.
    GameData::language_play = "stale";
    GameData::language_level_x = "stale";
    engine::LogCapture log;
    WordDictionary::LoadInterfaceTexts(c.json);
    EXPECT_EQ(GameData::language_play, c.play) << c.json;
    EXPECT_EQ(GameData::language_level_x, c.levelX) << c.json;
    EXPECT_EQ(log.Contains("interface-string file is not a JSON object"), c.error) << c.json;
  }
}

// --- the shipped English files ----------------------------------------------------------------

TEST(WordDictionaryShipped, EnglishFilesGiveEveryCatalogueLevelAnEntry) {
  const std::string assets = std::string(VERBOSA_SOURCE_DIR) + "/assets";
  // The resource root is shared by the whole process. It is put back on the skip path as well as
  // at the end, so that other tests still find their own files.
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets);
  if (!engine::Resources::Exists("Data/usb") || !engine::Resources::Exists("Data/usl")) {
    engine::Resources::SetRoot(previousRoot);
    GTEST_SKIP() << "no English content under " << assets;
  }
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  const engine::ScopedServices services({&store, &platform, nullptr, nullptr});

  // A player near the end of the file's levels, so the catalogue appends its repeats.
  const LevelCatalogue catalogue = LevelCatalogue::Build(SafetyUtils::Decompress("Data/usl"), 1 << 30);
  ASSERT_TRUE(catalogue.expanded);
  // Holds the catalogue by reference, so the catalogue must outlive the dictionary that asks for
  // it.
  WordDictionary::links().repeatSource = [&catalogue] {
    return LevelRepeatSource{catalogue.sourceCount, catalogue.expanded};
  };
  {
    // The inner block ends the scene, and the dictionary with it, while the services and the
    // catalogue still exist.
    engine::Scene scene;
    WordDictionary& dictionary = scene.Root().AddChild("dictionary").AddComponent<WordDictionary>();
    ASSERT_TRUE(DictionaryWorld::WaitForTables(dictionary));
    // One bonus line per file level, then one entry per repeat: every level the player can reach.
    EXPECT_EQ(dictionary.AllLevelBonusWord().size(), catalogue.levels.size());
    for (const auto& [order, words] : dictionary.AllLevelBonusWord()) {
      for (const std::string_view word : words) {
        // A separator or line end inside a word means that its line was split wrongly. A stray
        // carriage return, for example, would stay on a level's last word and keep it from ever
        // matching.
        ASSERT_EQ(word.find_first_of("\r\n -;,"), std::string_view::npos) << "level " << order << ": '" << word << "'";
      }
    }
    EXPECT_FALSE(GameData::language_play.empty());
    // The level title needs its placeholder, as that is where the level number is put in.
    EXPECT_NE(GameData::language_level_x.find("{0}"), std::string::npos);
  }
  engine::Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace Quillet
