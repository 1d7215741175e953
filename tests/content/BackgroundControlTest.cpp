/*
 * Checks how the device language selects content files and how a level number selects a chapter,
 * background and colour. The language path runs from system language and locale to a prefix such
 * as fr_, then to the level, bonus, special and text paths, falling back to English when the
 * language's level file is missing. Asking for the bonus path also compares the language with the
 * stored one and clears in-level progress on a change. The chapter tests work from level numbers,
 * or from the last played level in the store.
 */
#include "content/BackgroundControl.h"

#include <gtest/gtest.h>

#include <string>

#include "content/LevelTestFiles.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Services.h"

namespace Quillet {
namespace {

using testing::TempAssets;

// Assets with a level file for every language the game can pick, so no fallback happens.
void PackageEveryLanguage(const TempAssets& assets) {
  for (const char* code : {"af", "ar", "bg", "cs", "da", "nl", "fi", "fr", "de", "el", "hu", "id", "it", "lt",
                           "no", "pl", "pt", "ro", "ru", "sk", "sl", "es", "sv", "th", "tr", "us", "ms", "az",
                           "hr"}) {
    // The level file is the one whose absence triggers the English fallback, so it alone is
    // written; its content is irrelevant because the tests compare paths.
    assets.Write(std::string("Data/") + code + "l", "x");
  }
}

TEST(BackgroundControl, DeviceLanguagePicksTheContentPrefix) {
  TempAssets assets("language_table");
  PackageEveryLanguage(assets);
  struct Case {
    const char* systemLanguage;
    const char* locale;
    const char* prefix;
  };
  // The language name normally decides and the locale is only a second source: Indonesian has
  // locale "in" but prefix id_, and Norwegian has "nb" but no_. English still gives way to a
  // locale that names another packaged language, so English with MS becomes ms_, which also shows
  // that letter case is ignored. Japanese has no content and ends at us_.
  const Case cases[] = {
      {"Afrikaans", "af", "af_"},  {"Arabic", "ar", "ar_"},       {"Bulgarian", "bg", "bg_"},
      {"Czech", "cs", "cs_"},      {"Danish", "da", "da_"},       {"Dutch", "nl", "nl_"},
      {"Finnish", "fi", "fi_"},    {"French", "fr", "fr_"},       {"German", "de", "de_"},
      {"Greek", "el", "el_"},      {"Hungarian", "hu", "hu_"},    {"Indonesian", "in", "id_"},
      {"Italian", "it", "it_"},    {"Lithuanian", "lt", "lt_"},   {"Norwegian", "nb", "no_"},
      {"Polish", "pl", "pl_"},     {"Portuguese", "pt", "pt_"},   {"Romanian", "ro", "ro_"},
      {"Russian", "ru", "ru_"},    {"Slovak", "sk", "sk_"},       {"Slovenian", "sl", "sl_"},
      {"Spanish", "es", "es_"},    {"Swedish", "sv", "sv_"},      {"Thai", "th", "th_"},
      {"Turkish", "tr", "tr_"},    {"English", "en", "us_"},      {"Japanese", "ja", "us_"},
      // Languages the platform list does not name are told by the locale code.
      {"Unknown", "ms", "ms_"},    {"English", "MS", "ms_"},      {"Unknown", "az", "az_"},
      {"Unknown", "hr", "hr_"},    {"SerboCroatian", "hr", "hr_"}, {"Unknown", "", "us_"},
      {"English", "EN", "us_"},    {"French", "ms", "fr_"},       // the system language decides first
  };
  for (const Case& c : cases) {
    engine::FakePlatform platform;
    platform.systemLanguage = c.systemLanguage;
    platform.localeLanguageCode = c.locale;
    EXPECT_EQ(BackgroundControl::GetLanguagePrefix(platform), c.prefix) << c.systemLanguage << "/" << c.locale;
    // The flag is static and is refreshed by the prefix call above. Bulgarian follows Arabic in
    // the table, so a flag that was set but not reset would fail there.
    EXPECT_EQ(BackgroundControl::is_ar_language, std::string(c.prefix) == "ar_") << c.systemLanguage;
  }
}

TEST(BackgroundControl, ContentPathsFollowTheLanguage) {
  TempAssets assets("language_paths");
  PackageEveryLanguage(assets);
  engine::MemorySettingsStore store;
  struct Case {
    const char* systemLanguage;
    const char* locale;
    const char* levels;
    const char* bonus;
    const char* special;
    const char* texts;
  };
  // A path is a folder, the language code and a one-letter suffix: fr gives frl, frb and frs under
  // Data, and frt under Language.
  const Case cases[] = {
      {"French", "fr", "Data/frl", "Data/frb", "Data/frs", "Language/frt"},
      {"English", "en", "Data/usl", "Data/usb", "Data/uss", "Language/ust"},
      {"Unknown", "ms", "Data/msl", "Data/msb", "Data/mss", "Language/mst"},
  };
  for (const Case& c : cases) {
    engine::FakePlatform platform;
    platform.systemLanguage = c.systemLanguage;
    platform.localeLanguageCode = c.locale;
    EXPECT_EQ(BackgroundControl::GetLevelsFile(platform), c.levels);
    // The bonus path is the one form that takes a store, because it records the language and may
    // clear progress.
    EXPECT_EQ(BackgroundControl::GetBonusFile(platform, store), c.bonus);
    EXPECT_EQ(BackgroundControl::GetSpecialFile(platform), c.special);
    EXPECT_EQ(BackgroundControl::GetLanguageFile(platform), c.texts);
  }
  // The service forms read the installed platform and store.
  engine::FakePlatform german;
  german.systemLanguage = "German";
  engine::ScopedServices services({&store, &german, nullptr, nullptr});
  EXPECT_EQ(BackgroundControl::GetLevelsFile(), "Data/del");
  EXPECT_EQ(BackgroundControl::GetBonusFile(), "Data/deb");
  EXPECT_EQ(store.GetString(BackgroundControl::LAST_PLAY_LANGUAGE), "de");
  // The content language here is de, yet this value is EN, so it must not be used to build content
  // paths.
  EXPECT_EQ(BackgroundControl::GetLanguageCode(), "EN");
}

TEST(BackgroundControl, UnpackagedLanguageFallsBackToEnglishForAllFiles) {
  engine::Log::SetConsole(false);
  TempAssets assets("language_fallback");
  // English and German are packaged and Arabic is not. Only level files exist, yet the bonus,
  // special and text paths below are still expected, so the level file decides for all of them.
  assets.Write("Data/usl", "x");
  assets.Write("Data/del", "x");
  engine::MemorySettingsStore store;
  engine::FakePlatform arabic;
  arabic.systemLanguage = "Arabic";
  engine::LogCapture log;
  EXPECT_EQ(BackgroundControl::GetLanguagePrefix(arabic), "us_");
  EXPECT_FALSE(BackgroundControl::is_ar_language);  // English texts run left to right
  EXPECT_EQ(BackgroundControl::GetLevelsFile(arabic), "Data/usl");
  EXPECT_EQ(BackgroundControl::GetBonusFile(arabic, store), "Data/usb");
  EXPECT_EQ(BackgroundControl::GetSpecialFile(arabic), "Data/uss");
  EXPECT_EQ(BackgroundControl::GetLanguageFile(arabic), "Language/ust");
  // The language stored is the one actually used, not the one asked for; a later start in English
  // therefore sees no change and keeps the progress.
  EXPECT_EQ(store.GetString(BackgroundControl::LAST_PLAY_LANGUAGE), "us");
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_TRUE(log.Contains("no content is packaged for language ar (Data/arl is missing); using English"));

  // The log is emptied so that the check below sees only what the German lookup writes: a packaged
  // language gives no warning.
  log.Clear();
  engine::FakePlatform german;
  german.systemLanguage = "German";
  EXPECT_EQ(BackgroundControl::GetLevelsFile(german), "Data/del");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(BackgroundControl, LanguageChangeClearsInLevelProgressOnce) {
  TempAssets assets("language_change");
  PackageEveryLanguage(assets);
  engine::MemorySettingsStore store;
  // The first four keys belong to progress inside a level and are cleared on a language change;
  // the two level numbers are expected to survive it.
  const auto saveProgress = [&] {
    store.SetString("matched_level_word", "CAT,ACT");
    store.SetString("save_hint_word", "CAT");
    store.SetString("hint_word_index", "0,1");
    store.SetString("bonus_Dictionary_Word", "TAC");
    store.SetInt("last_playing_order", 42);
    store.SetInt("current_unlock_level", 42);
  };
  // True only while all four in-level keys exist. A false result would not show that all were
  // cleared, which is why the German switch checks the keys one by one.
  const auto progressKept = [&] {
    return store.HasKey("matched_level_word") && store.HasKey("save_hint_word") && store.HasKey("hint_word_index") &&
           store.HasKey("bonus_Dictionary_Word");
  };
  engine::FakePlatform platform;  // English

  saveProgress();
  // A missing stored language counts as a change, so progress saved beforehand is dropped and "us"
  // is recorded.
  BackgroundControl::GetBonusFile(platform, store);  // first launch: no language stored yet
  EXPECT_FALSE(store.HasKey("matched_level_word"));
  EXPECT_FALSE(store.HasKey("bonus_Dictionary_Word"));
  EXPECT_EQ(store.GetString(BackgroundControl::LAST_PLAY_LANGUAGE), "us");

  saveProgress();
  BackgroundControl::GetBonusFile(platform, store);  // same language: kept
  EXPECT_TRUE(progressKept());

  platform.systemLanguage = "German";
  BackgroundControl::GetBonusFile(platform, store);  // switched to German: cleared once
  EXPECT_FALSE(store.HasKey("matched_level_word"));
  EXPECT_FALSE(store.HasKey("save_hint_word"));
  EXPECT_FALSE(store.HasKey("hint_word_index"));
  EXPECT_FALSE(store.HasKey("bonus_Dictionary_Word"));
  EXPECT_EQ(store.GetInt("last_playing_order"), 42);  // the level reached stays
  EXPECT_EQ(store.GetInt("current_unlock_level"), 42);
  EXPECT_EQ(store.GetString(BackgroundControl::LAST_PLAY_LANGUAGE), "de");

  saveProgress();
  // The switch above already stored "de", so the second German call finds no change and leaves the
  // new progress alone.
  BackgroundControl::GetBonusFile(platform, store);
  EXPECT_TRUE(progressKept());
  // The other paths never touch the store.
  platform.systemLanguage = "French";
  BackgroundControl::GetLevelsFile(platform);
  BackgroundControl::GetSpecialFile(platform);
  BackgroundControl::GetLanguageFile(platform);
  EXPECT_TRUE(progressKept());
}

TEST(BackgroundControl, ChapterArithmeticAtItsBorders) {
  struct Case {
    int lvl, chapterLevels, position;
    bool last;
    int bg;
  };
  // Levels 1 to 10 form chapters of 5, levels 11 to 50 chapters of 10, and from 51 on chapters of
  // 20. Backgrounds count chapters from 0 and wrap after 70: level 1451 is in chapter 6 + (1451 -
  // 51) / 20 = 76, and 76 % 70 gives background 6, the same as level 51.
  const Case cases[] = {
      {1, 5, 1, false, 0},     {5, 5, 5, true, 0},      {6, 5, 1, false, 1},     {10, 5, 5, true, 1},
      {11, 10, 1, false, 2},   {20, 10, 10, true, 2},   {21, 10, 1, false, 3},   {30, 10, 10, true, 3},
      {31, 10, 1, false, 4},   {40, 10, 10, true, 4},   {41, 10, 1, false, 5},   {50, 10, 10, true, 5},
      {51, 20, 1, false, 6},   {69, 20, 19, false, 6},  {70, 20, 20, true, 6},   {71, 20, 1, false, 7},
      {90, 20, 20, true, 7},   {91, 20, 1, false, 8},   {1430, 20, 20, true, 74 % 70}, {1431, 20, 1, false, 75 % 70},
      {1451, 20, 1, false, 6}, {1470, 20, 20, true, 6}, {1471, 20, 1, false, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackgroundControl::ChapterLevels(c.lvl), c.chapterLevels) << c.lvl;
    EXPECT_EQ(BackgroundControl::ChapterLevelPosition(c.lvl), c.position) << c.lvl;
    EXPECT_EQ(BackgroundControl::IsChapterLastLevel(c.lvl), c.last) << c.lvl;
    EXPECT_EQ(BackgroundControl::bgIdxByLevel(c.lvl), c.bg) << c.lvl;
  }
  // Every chapter ends where the next one starts at position 1, with a new background.
  for (int lvl = 1; lvl < 3000; ++lvl) {
    if (BackgroundControl::IsChapterLastLevel(lvl)) {
      ASSERT_EQ(BackgroundControl::ChapterLevelPosition(lvl), BackgroundControl::ChapterLevels(lvl)) << lvl;
      ASSERT_EQ(BackgroundControl::ChapterLevelPosition(lvl + 1), 1) << lvl;
      ASSERT_EQ(BackgroundControl::bgIdxByLevel(lvl + 1), (BackgroundControl::bgIdxByLevel(lvl) + 1) % 70) << lvl;
    } else {
      ASSERT_EQ(BackgroundControl::bgIdxByLevel(lvl + 1), BackgroundControl::bgIdxByLevel(lvl)) << lvl;
    }
  }
}

TEST(BackgroundControl, LetterShadeAndColourFollowTheLastPlayedBackground) {
  engine::MemorySettingsStore store;
  EXPECT_TRUE(BackgroundControl::useBlackColor(store));  // level 1 by default, background 0
  struct Case {
    int lastPlayed;
    bool black;
  };
  // Levels 70 and 71 lie on either side of the border between backgrounds 6 and 7, and 90 and 91
  // between 7 and 8; of these, only background 7 takes light letters. Level 1451 wraps to
  // background 6 and is black again.
  const Case cases[] = {{70, true}, {71, false}, {90, false}, {91, true}, {1451, true}};
  for (const Case& c : cases) {
    store.SetInt("last_playing_order", c.lastPlayed);
    EXPECT_EQ(BackgroundControl::useBlackColor(store), c.black) << c.lastPlayed;
  }
  // Counting the light backgrounds over the whole index range catches a changed entry that the few
  // levels above do not reach.
  int light = 0;
  for (int index = 0; index < BackgroundControl::MAX_BG_NUM; ++index) {
    if (!BackgroundControl::UseBlackColorForIndex(index)) ++light;
  }
  EXPECT_EQ(light, 9);

  struct Colour {
    int lvl;
    uint32_t rgb;
  };
  // Colours follow the wrapped background index: levels 51 and 1451 both have index 6 and share
  // 0xba4ef3, while 1311 reaches index 69, the last before the wrap.
  const Colour colours[] = {{1, 0x06b22d}, {10, 0xd70029}, {50, 0xff8700}, {51, 0xba4ef3},
                            {71, 0x00af11}, {1451, 0xba4ef3}, {1311, 0x06cec2}, {1411, 0xe61b7b}};
  for (const Colour& c : colours) EXPECT_EQ(BackgroundControl::ColorHexByLevel(c.lvl), c.rgb) << c.lvl;
  EXPECT_EQ(BackgroundControl::BackgroundSprite(71), "bg/bgi7");
  EXPECT_EQ(BackgroundControl::BackgroundSprite(1451), "bg/bgi6");
}

}  // namespace
}  // namespace Quillet
