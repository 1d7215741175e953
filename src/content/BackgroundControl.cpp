/*
 * Picks content files by the device's language, and pictures and colours by level number. The
 * language side runs through GetLanguagePrefix, which maps the device to a prefix, falls back to
 * English when no level file is packaged, and updates is_ar_language; each file name is that
 * prefix's code plus one letter. The level side runs through bgIdxByLevel, whose index selects
 * both the picture and its colour. GetBonusFile also writes to the store, dropping in-level
 * progress when the language has changed.
 */
#include "content/BackgroundControl.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "content/LastPlayingOrder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "state/GameData.h"
#include "uikit/ColorUtils.h"

namespace Quillet {
namespace {

// System language (as the platform names it) -> content prefix.
constexpr std::pair<std::string_view, std::string_view> kSystemLanguages[] = {
    {"Afrikaans", "af_"},  {"Arabic", "ar_"},     {"Bulgarian", "bg_"}, {"Czech", "cs_"},
    {"Danish", "da_"},     {"Dutch", "nl_"},      {"Finnish", "fi_"},   {"French", "fr_"},
    {"German", "de_"},     {"Greek", "el_"},      {"Hungarian", "hu_"}, {"Indonesian", "id_"},
    {"Italian", "it_"},    {"Lithuanian", "lt_"}, {"Norwegian", "no_"}, {"Polish", "pl_"},
    {"Portuguese", "pt_"}, {"Romanian", "ro_"},   {"Russian", "ru_"},   {"Slovak", "sk_"},
    {"Slovenian", "sl_"},  {"Spanish", "es_"},    {"Swedish", "sv_"},   {"Thai", "th_"},
    {"Turkish", "tr_"},
};

// Languages the platform's list does not name, told apart by the locale code.
constexpr std::pair<std::string_view, std::string_view> kLocaleCodes[] = {
    {"MS", "ms_"}, {"AZ", "az_"}, {"HR", "hr_"},
};

constexpr std::string_view kArabicPrefix = "ar_";

// Saved in-level progress that belongs to one language's levels (the progress store's keys:
// found words and hint letters, then found bonus words).
constexpr std::string_view kLanguageBoundKeys[] = {
    GameData::matchLevelWordKey, GameData::HintWordSaveKey, GameData::HintWordIndexSaveKey,
    GameData::bonusDictionaryWordKey,
};

// One colour with all the background indices that share it, so a repeated colour is written once.
// BuildColourByIndex turns these groups into a table that can be read directly by index.
struct ChapterColour {
  uint32_t rgb;
  std::initializer_list<int> indices;
};

constexpr ChapterColour kChapterColours[] = {
    {0x06b22d, {0}},         {0xd70029, {1, 40}},     {0xfe5a15, {2, 56}},         {0x00a0e9, {3, 22, 29}},
    {0xe61b7b, {4, 52, 58}}, {0xff8700, {5, 30, 39, 67}}, {0xba4ef3, {6, 33}},     {0x00af11, {7, 19}},
    {0xfb661d, {8}},         {0x007eff, {9, 35, 37}}, {0x39adb6, {10, 41}},        {0xe80000, {11}},
    {0x09b00d, {12, 23, 65}}, {0xf36772, {13}},       {0xff9300, {14, 26, 50}},    {0xe81ad2, {15}},
    {0x1ae8ac, {16}},        {0xda0053, {17, 46}},    {0xf86639, {18}},            {0x10eea7, {20}},
    {0xd50014, {21}},        {0x5e2edf, {24}},        {0xd91291, {25}},            {0xd8003e, {27, 61}},
    {0xcc0aa7, {28}},        {0xbf0000, {31}},        {0x720fdc, {32}},            {0xfe9627, {34, 42, 47}},
    {0xf56655, {36}},        {0x00bb8d, {38}},        {0x1e65f6, {43}},            {0xcf50ff, {44, 68}},
    {0x04b54d, {45}},        {0xf913eb, {48}},        {0x1decf4, {49}},            {0xd40000, {51, 63}},
    {0x00cf25, {53}},        {0x45b5be, {54}},        {0xfd5286, {55}},            {0x7c00db, {57}},
    {0x0073ff, {59}},        {0x1fdcda, {60}},        {0xf88811, {62}},            {0x0d8ef2, {64}},
    {0xd20e9c, {66}},        {0x06cec2, {69}},
};

// One colour per background index; a missing or doubled index fails the build.
constexpr std::array<uint32_t, BackgroundControl::MAX_BG_NUM> BuildColourByIndex() {
  std::array<uint32_t, BackgroundControl::MAX_BG_NUM> byIndex{};
  std::array<int, BackgroundControl::MAX_BG_NUM> seen{};
  for (const ChapterColour& colour : kChapterColours) {
    for (const int index : colour.indices) {
      // An index outside 0 to 69 would be an out-of-range access, which constant evaluation
      // rejects, so that mistake stops the build too.
      byIndex[static_cast<size_t>(index)] = colour.rgb;
      ++seen[static_cast<size_t>(index)];
    }
  }
  for (const int count : seen) {
    // A throw reached during constant evaluation is a compile error, not a run-time exception.
    // Leaving out index 69 gives it a count of 0, and listing 12 twice gives 2; either ends up
    // here.
    if (count != 1) throw "every background index needs exactly one chapter colour";
  }
  return byIndex;
}
// Declaring the table constexpr forces the function to run at compile time; the check above
// depends on that.
constexpr std::array<uint32_t, BackgroundControl::MAX_BG_NUM> kColourByIndex = BuildColourByIndex();

// Turns "fr_" into "fr"; text without a trailing underscore comes back unchanged.
std::string CodeOf(std::string_view prefix) {
  std::string code(prefix);
  if (!code.empty() && code.back() == '_') code.pop_back();
  return code;
}

// For "us_" this gives "Data/usl". The same name serves as the level file and as the test of
// whether a language is packaged.
std::string LevelsFileFor(std::string_view prefix) { return "Data/" + CodeOf(prefix) + "l"; }

}  // namespace

// The system language is tried first, and the locale code counts only when that table has no
// match. "German" gives "de_" whatever the locale, while "English" with "HR" gives "hr_". Both
// comparisons are case-sensitive, so the code must already be in upper case.
std::string BackgroundControl::PrefixForDevice(std::string_view systemLanguage, std::string_view localeCodeUpper) {
  for (const auto& [language, prefix] : kSystemLanguages) {
    if (language == systemLanguage) return std::string(prefix);
  }
  for (const auto& [code, prefix] : kLocaleCodes) {
    if (code == localeCodeUpper) return std::string(prefix);
  }
  return std::string(kEnglishPrefix);
}

std::string BackgroundControl::GetLanguageCode(const engine::Platform& platform) {
  std::string code = platform.LocaleLanguageCode();
  for (char& c : code) {
    // Only ASCII letters are changed, which keeps the result independent of the C locale: "ms"
    // becomes "MS", the form used in kLocaleCodes.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

std::string BackgroundControl::GetLanguagePrefix(const engine::Platform& platform) {
  is_ar_language = false;
  std::string prefix = PrefixForDevice(platform.SystemLanguage(), GetLanguageCode(platform));
  // English is not looked up because there is nothing further to fall back to. Only the level file
  // is tested; the names of the other files are built without a lookup.
  if (prefix != kEnglishPrefix && !engine::Resources::Exists(LevelsFileFor(prefix))) {
    engine::Log::Warning("BackgroundControl: no content is packaged for language " + CodeOf(prefix) + " (" +
                         LevelsFileFor(prefix) + " is missing); using English");
    prefix = std::string(kEnglishPrefix);
  }
  // Set after the fallback, so an Arabic device that ends up with English content gets false.
  is_ar_language = prefix == kArabicPrefix;
  return prefix;
}

std::string BackgroundControl::GetLevelsFile(const engine::Platform& platform) {
  return LevelsFileFor(GetLanguagePrefix(platform));
}

std::string BackgroundControl::GetBonusFile(const engine::Platform& platform, engine::SettingsStore& store) {
  // This is the code after the fallback: a device whose language is not packaged is recorded as
  // "us".
  const std::string code = CodeOf(GetLanguagePrefix(platform));
  // Must be read before the next line overwrites it, or the comparison would never see a change.
  const std::string last = store.GetString(LAST_PLAY_LANGUAGE, "");
  store.SetString(LAST_PLAY_LANGUAGE, code);
  // With "fr" stored and "de" in use, the four keys are deleted; the next call finds "de" and
  // leaves them alone. Only the store changes: lists already in memory, such as those of
  // MatchedWordHandler, keep their words until they are rebuilt.
  if (last != code) {
    // Found words and hints of another language's level mean nothing in this one.
    for (const std::string_view key : kLanguageBoundKeys) store.DeleteKey(key);
  }
  return "Data/" + code + "b";
}

std::string BackgroundControl::GetSpecialFile(const engine::Platform& platform) {
  return "Data/" + CodeOf(GetLanguagePrefix(platform)) + "s";
}

std::string BackgroundControl::GetLanguageFile(const engine::Platform& platform) {
  return "Language/" + CodeOf(GetLanguagePrefix(platform)) + "t";
}

std::string BackgroundControl::GetWheelWordsFile(const engine::Platform& platform) {
  return "Data/" + CodeOf(GetLanguagePrefix(platform)) + "o";
}

std::string BackgroundControl::GetLanguageCode() { return GetLanguageCode(engine::Services::Device()); }
// Nothing is cached: each call asks the device again and, for a language other than English,
// repeats the resource lookup.
std::string BackgroundControl::GetLanguagePrefix() { return GetLanguagePrefix(engine::Services::Device()); }
std::string BackgroundControl::GetLevelsFile() { return GetLevelsFile(engine::Services::Device()); }
std::string BackgroundControl::GetBonusFile() {
  return GetBonusFile(engine::Services::Device(), engine::Services::Store());
}
std::string BackgroundControl::GetSpecialFile() { return GetSpecialFile(engine::Services::Device()); }
std::string BackgroundControl::GetLanguageFile() { return GetLanguageFile(engine::Services::Device()); }
std::string BackgroundControl::GetWheelWordsFile() { return GetWheelWordsFile(engine::Services::Device()); }

bool BackgroundControl::useBlackColor(const engine::SettingsStore& store) {
  // Level 71 gives index (71 - 51) / 20 + 6 = 7, one of the dark pictures, so the result is false.
  return UseBlackColorForIndex(bgIdxByLevel(ShownLevelOrder(store)));
}
bool BackgroundControl::useBlackColor() { return useBlackColor(engine::Services::Store()); }

uint32_t BackgroundControl::ColorHexByLevel(int32_t lvl) {
  // Levels below 1 fall into index 0, so the index cannot be negative. Level 1331 gives 64 + 6 =
  // 70, which wraps to 0, the same colour as level 1.
  return kColourByIndex[static_cast<size_t>(bgIdxByLevel(lvl))];  // always 0..69
}

engine::Color BackgroundControl::ColorByLevel(int32_t lvl) { return ColorUtils::ConvertInt(ColorHexByLevel(lvl)); }

// Level 51 opens the first chapter of 20 levels and gives "bg/bgi6".
std::string BackgroundControl::BackgroundSprite(int32_t lvl) { return "bg/bgi" + std::to_string(bgIdxByLevel(lvl)); }

void BackgroundControl::ShowBackground(engine::Node& node, int32_t lvl) {
  // An existing image part is reused, so repeated calls do not add another. Its colour is set each
  // time so that an earlier tint does not carry over to the new picture.
  engine::Image& image = node.GetImage() ? *node.GetImage() : node.AddImage();
  image.color = engine::Color::White();
  image.sprite = BackgroundSprite(lvl);
}

void BackgroundControl::SetBackgrounImage(const engine::SettingsStore& store) {
  // The level comes from ShownLevelOrder, as in useBlackColor, so the picture and the letter
  // colour agree when both read the same store.
  if (bgImage != nullptr) ShowBackground(*bgImage, ShownLevelOrder(store));
}

void BackgroundControl::SetBackgrounImage() { SetBackgrounImage(engine::Services::Store()); }

}  // namespace Quillet
