#pragma once
// The shipped content of one language as the game reads it: the level file through the game's
// own reader, the bonus-word and special-word files split by the game's line rules, and the
// interface-string file.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/WordLevel.h"

namespace levelgen {

// Every key of the interface-string file, in file order.
const std::vector<std::string>& InterfaceTextKeys();
// Keys whose text is a format with "{0}" (left-to-right languages; right-to-left ones join the
// value on instead, except for the video offer, which has its own placeholder).
const std::vector<std::string>& FormatTextKeys();
// The placeholder a right-to-left video offer text carries instead of "{0}".
inline constexpr const char* kRightToLeftVideoPlaceholder = "لعبلعبلعبلعب";

struct LanguageContent {
  std::string code;
  std::vector<Quillet::WordLevel> levels;
  std::vector<std::vector<std::string>> bonusWords;  // entry i: level i + 1 (one per text line)
  std::map<int, std::string> specialWords;           // level order -> stored special word
  size_t specialLines = 0;
  std::map<std::string, std::string> texts;          // interface texts (string members only)
  std::vector<std::string> nonStringTexts;           // keys whose value is not a string
};

// Reads the content of `code` from the assets folder `root`. A file that cannot be read or
// parsed adds a line to `problems` and leaves its part empty.
LanguageContent ReadLanguageContent(const std::string& root, const std::string& code, std::vector<std::string>& problems);

// Reads an interface-string file (a JSON object): string members into `texts`, the keys of
// other members into `nonStrings`. False with `error` when it cannot be read or is no object.
bool ReadInterfaceTexts(const std::string& path, std::map<std::string, std::string>& texts,
                        std::vector<std::string>& nonStrings, std::string& error);

// The language codes that have a level file under root/Data, sorted.
std::vector<std::string> ShippedLanguages(const std::string& root);

// Split of one bonus-file text into per-level word lists, by the game's rule: line i is level i,
// the part between the first and second "-" holds the words, separated by ";".
std::vector<std::vector<std::string>> SplitBonusText(const std::string& text);
// Split of one special-file text: level order -> special word, for lines with a "-".
std::map<int, std::string> SplitSpecialText(const std::string& text, size_t& lines);

}  // namespace levelgen
