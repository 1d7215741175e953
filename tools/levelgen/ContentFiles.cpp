/*
 * Turns one language's packaged assets into a LanguageContent. ReadLanguageContent loads the
 * level, bonus and special files through ReadCompressed, passes each text to its parser or
 * splitter, then reads the interface strings as plain JSON. A step that fails adds a line to the
 * caller's problem list and the next step still runs, so one bad file does not hide findings in
 * the others. Bonus and special words are tied to levels purely by line position, which makes the
 * line splitting at the base of both the part that must not shift.
 */
#include "levelgen/ContentFiles.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/LevelFileReader.h"
#include "content/SafetyUtils.h"
#include "engine/Resources.h"

namespace levelgen {
namespace {

// Empty lines are kept because a line's position is its level. An empty text gives one empty line,
// and a newline at the very end gives one more empty line after it: "a\nb\n" becomes "a", "b" and
// "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The part between the first and the second "-", or nullopt without a "-".
std::optional<std::string> SecondPiece(const std::string& line) {
  // "12-CAT;DOG-x" gives "CAT;DOG" and "12-CAT" gives "CAT". "12-" gives an empty string, which
  // callers can tell from the nullopt of a line with no "-".
  const size_t first = line.find('-');
  if (first == std::string::npos) return std::nullopt;
  const size_t second = line.find('-', first + 1);
  return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Either failure, reading or decompressing, is reported under the file's name and gives nullopt,
// so the caller skips that part and carries on.
std::optional<std::string> ReadCompressed(const std::string& root, const std::string& name,
                                          std::vector<std::string>& problems) {
  const auto bytes = engine::ReadFileBytes(root + "/" + name);
  if (!bytes) {
    problems.push_back("cannot read " + name);
    return std::nullopt;
  }
  const Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(*bytes);
  if (!result.ok) {
    problems.push_back(name + " is not a compressed text resource: " + result.error);
    return std::nullopt;
  }
  return result.text;
}

}  // namespace

const std::vector<std::string>& InterfaceTextKeys() {
  static const std::vector<std::string> keys = {
      "play", "level_x", "comming_soon", "daily_reward", "pick_your_gift", "congratulation", "collect",
      "brilliance", "settings", "music", "sound", "notifications", "privacy_policy", "contact_us", "support",
      "not_delete", "more", "video_coins", "watch", "first_word_1", "first_word_2", "next", "notification1",
      "notification2", "notification3", "chapter_complete", "collect_x", "bonus_words_title",
      "bonus_words_content", "wrong_word_length", "bonus_found_guide", "got_it", "bonus_word_already_found",
      "rate_content", "rate_us", "first_word", "second_word", "update_title", "update_content", "update_button",
      "submit", "dictionary_title", "level_words", "no_meanings", "no_video", "privacy_options"};
  return keys;
}

const std::vector<std::string>& FormatTextKeys() {
  // Each of these keys also stands in InterfaceTextKeys. The placeholder check walks that longer
  // list and looks here only to classify a key, so one added here alone would not be checked.
  static const std::vector<std::string> keys = {"level_x",       "first_word_1",  "first_word_2",     "collect_x",
                                                "video_coins",   "notification2", "notification3",    "wrong_word_length"};
  return keys;
}

std::vector<std::vector<std::string>> SplitBonusText(const std::string& text) {
  std::vector<std::vector<std::string>> levels;
  for (const std::string& line : SplitLines(text)) {
    std::vector<std::string> words;
    const auto piece = SecondPiece(line);
    // Without the emptiness test, "7-" would give a list holding one empty word instead of an
    // empty list.
    if (piece && !piece->empty()) {
      size_t start = 0;
      while (true) {
        const size_t end = piece->find(';', start);
        words.push_back(piece->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    // Added even when the line held no words, so that entry i stays with level i + 1.
    levels.push_back(std::move(words));
  }
  return levels;
}

std::map<int, std::string> SplitSpecialText(const std::string& text, size_t& lines) {
  std::map<int, std::string> special;
  const std::vector<std::string> all = SplitLines(text);
  // Counts every line, with or without a "-", so the validator can compare it with the number of
  // levels; the map's size could not serve for that.
  lines = all.size();
  for (size_t i = 0; i < all.size(); ++i) {
    // The key comes from the position, not from the text before the "-". A line such as "7-" is
    // stored with an empty word.
    if (const auto piece = SecondPiece(all[i])) special[static_cast<int>(i + 1)] = *piece;
  }
  return special;
}

LanguageContent ReadLanguageContent(const std::string& root, const std::string& code, std::vector<std::string>& problems) {
  LanguageContent content;
  content.code = code;
  if (const auto text = ReadCompressed(root, "Data/" + code + "l", problems)) {
    std::string error;
    if (!Quillet::LevelFileReader::Parse(*text, content.levels, error)) {
      problems.push_back("Data/" + code + "l does not parse: " + error);
    }
  }
  if (const auto text = ReadCompressed(root, "Data/" + code + "b", problems)) content.bonusWords = SplitBonusText(*text);
  if (const auto text = ReadCompressed(root, "Data/" + code + "s", problems)) {
    content.specialWords = SplitSpecialText(*text, content.specialLines);
  }
  std::string error;
  if (!ReadInterfaceTexts(root + "/Language/" + code + "t", content.texts, content.nonStringTexts, error)) {
    problems.push_back(error);
  }
  return content;
}

bool ReadInterfaceTexts(const std::string& path, std::map<std::string, std::string>& texts,
                        std::vector<std::string>& nonStrings, std::string& error) {
  const auto bytes = engine::ReadFileBytes(path);
  if (!bytes) {
    error = "cannot read " + path;
    return false;
  }
  // With exceptions switched off, malformed text gives a discarded value, which is not an object
  // either, so the test below catches both cases with one message.
  const nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
  if (!json.is_object()) {
    error = path + " is not a JSON object";
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      texts[key] = value.get<std::string>();
    } else {
      nonStrings.push_back(key);
    }
  }
  return true;
}

std::vector<std::string> ShippedLanguages(const std::string& root) {
  std::vector<std::string> codes;
  std::error_code ec;
  // The error code keeps a missing Data folder from throwing; the loop then has nothing to visit
  // and the list comes back empty.
  for (const auto& entry : std::filesystem::directory_iterator(root + "/Data", ec)) {
    const std::string name = entry.path().filename().string();
    // "usl" gives "us". The length test drops a file named just "l", which would give an empty
    // code.
    if (entry.is_regular_file() && name.size() >= 2 && name.back() == 'l') codes.push_back(name.substr(0, name.size() - 1));
  }
  // Directory order is unspecified, so sorting keeps the result the same from one machine to the
  // next.
  std::sort(codes.begin(), codes.end());
  return codes;
}

}  // namespace levelgen
