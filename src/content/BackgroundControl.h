#pragma once
// Language, content paths, chapters, backgrounds and chapter colours.
//
// The language follows the device: the platform's system language picks a file prefix ("fr_"),
// and the four content files are named after it ("Data/frl" levels, "Data/frb" bonus words,
// "Data/frs" special words, "Language/frt" interface texts). When the device's language has no
// packaged level file, all four fall back to English ("us_"), so such a device still gets a
// whole game instead of an empty one.
//
// The level sequence is cut into chapters of 5, 5, 10, 10, 10, 10 and then 20 levels; each
// chapter has its own background picture ("bg/bgi<index>", 70 of them, then they repeat) and
// colour.
//
// The class-wide functions come in two forms: one taking the platform / store explicitly, and
// one reaching them through engine::Services as the running game does. The one instance (a
// scene component) holds the play screen's background image.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class BackgroundControl final : public engine::SingleInstance<BackgroundControl> {
 public:
  // True after the prefix was last computed for Arabic (right-to-left texts).
  static inline bool is_ar_language = false;
  static constexpr int32_t MAX_BG_NUM = 70;
  static constexpr std::string_view LAST_PLAY_LANGUAGE = "last_play_language";
  static constexpr std::string_view kEnglishPrefix = "us_";

  // The prefix the device's language maps to, before checking what is packaged: the system
  // language's table entry, or for an English/unknown system language the locale code's ("MS",
  // "AZ", "HR"); "us_" otherwise. Sets nothing.
  static std::string PrefixForDevice(std::string_view systemLanguage, std::string_view localeCodeUpper);

  // The device locale's language code in upper case ("FR"); empty when the platform has none.
  static std::string GetLanguageCode(const engine::Platform& platform);
  static std::string GetLanguageCode();

  // The prefix of the content in use ("fr_"), falling back to English (with a log line) when the
  // device language's level file is not packaged. Sets is_ar_language.
  static std::string GetLanguagePrefix(const engine::Platform& platform);
  static std::string GetLanguagePrefix();

  static std::string GetLevelsFile(const engine::Platform& platform);
  // Also records the language in use under "last_play_language"; when it differs from the stored
  // one (a first launch included), clears the saved found words, hint letters and found bonus
  // words of the level under way. The level reached is kept.
  static std::string GetBonusFile(const engine::Platform& platform, engine::SettingsStore& store);
  static std::string GetSpecialFile(const engine::Platform& platform);
  static std::string GetLanguageFile(const engine::Platform& platform);
  // The words no wheel of the language may read round its circle (WheelWords).
  static std::string GetWheelWordsFile(const engine::Platform& platform);
  static std::string GetLevelsFile();
  static std::string GetBonusFile();
  static std::string GetSpecialFile();
  static std::string GetLanguageFile();
  static std::string GetWheelWordsFile();

  // Chapters.
  static constexpr int32_t ChapterLevels(int32_t lvl) { return lvl <= 10 ? 5 : (lvl <= 50 ? 10 : 20); }
  static constexpr int32_t ChapterLevelPosition(int32_t lvl) {
    if (lvl < 6) return lvl;
    if (lvl <= 10) return lvl - 5;
    if (lvl <= 20) return lvl - 10;
    if (lvl <= 30) return lvl - 20;
    if (lvl <= 40) return lvl - 30;
    if (lvl <= 50) return lvl - 40;
    const int32_t position = (lvl - 50) % 20;
    return position == 0 ? 20 : position;
  }
  static constexpr bool IsChapterLastLevel(int32_t lvl) {
    if (lvl == 5 || lvl == 10 || lvl == 20 || lvl == 30 || lvl == 40 || lvl == 50) return true;
    return lvl > 50 && lvl % 20 == 10;
  }
  static constexpr int32_t bgIdxByLevel(int32_t lvl) {
    const int64_t a = static_cast<int64_t>(lvl) - 1;
    int64_t index = 0;
    if (a < 5) index = 0;
    else if (a < 10) index = 1;
    else if (a < 20) index = 2;
    else if (a < 30) index = 3;
    else if (a < 40) index = 4;
    else if (a < 50) index = 5;
    else index = (static_cast<int64_t>(lvl) - 51) / 20 + 6;
    return static_cast<int32_t>(index % MAX_BG_NUM);
  }

  // Dark letters on light pictures; the dark pictures (7, 13, 16, 29, 31, 49, 54, 67, 69) take
  // light letters.
  static constexpr bool UseBlackColorForIndex(int32_t bgIndex) {
    switch (bgIndex) {
      case 7: case 13: case 16: case 29: case 31: case 49: case 54: case 67: case 69: return false;
      default: return true;
    }
  }
  // For the background of the last played level.
  static bool useBlackColor(const engine::SettingsStore& store);
  static bool useBlackColor();

  // The chapter colour of a level as 0xRRGGBB, and as an opaque colour.
  static uint32_t ColorHexByLevel(int32_t lvl);
  static engine::Color ColorByLevel(int32_t lvl);

  // The packaged picture of a level's background: "bg/bgi<bgIdxByLevel(lvl)>".
  static std::string BackgroundSprite(int32_t lvl);
  // Shows the background of level `lvl` on a node's image: the picture, tinted opaque white.
  static void ShowBackground(engine::Node& node, int32_t lvl);

  // The play screen's background image (a node with an image part); set by the screen's builder.
  engine::Node* bgImage = nullptr;
  // Shows the background of the last played level on bgImage (nothing when it is not set).
  void SetBackgrounImage();
  void SetBackgrounImage(const engine::SettingsStore& store);
};

}  // namespace Quillet
