/*
 * Checks a loaded LanguageContent against the rules the generator works by and describes each
 * breach as a line of text, without stopping at the first. LevelChecks walks the levels in order,
 * testing wheel, board, bonus words and star word of each, then compares file lengths and finally
 * checks the interface texts. Word lists and dictionaries in the options are optional, and a null
 * one switches its check off. The board's placements are collected first, because the crossword,
 * bonus and star checks all work on them. The content itself is not changed; findings are appended
 * to the caller's list.
 */
#include "levelgen/ContentValidator.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/Utf.h"
#include "levelgen/Crossword.h"
#include "levelgen/Curve.h"
#include "levelgen/LevelGenerator.h"

namespace levelgen {
namespace {

std::string Quote(std::string_view text) {
  std::string out(1, '"');
  out.append(text).push_back('"');
  return out;
}
std::string Quote(std::u16string_view text) { return Quote(engine::Utf16ToUtf8(text)); }

// Whether the multiset `letters` holds every letter of `word` as often as it needs.
bool Spells(std::u16string_view sortedLetters, std::u16string_view word) {
  // std::includes needs both ranges sorted, so the first argument must be a SignatureOf result, as
  // the word's letters are here. Repeats count: the wheel letters "AAB" spell "AA" and "AB" but
  // not "BB".
  const std::u16string need = SignatureOf(word);
  return std::includes(sortedLetters.begin(), sortedLetters.end(), need.begin(), need.end());
}

// Problems of one word as it stands in a file (board, bonus or star word).
std::vector<std::string> WordProblems(std::u16string_view word, const LanguageRules& rules) {
  std::vector<std::string> problems;
  if (word.size() < kMinWordLetters) problems.push_back("word " + Quote(word) + " is shorter than 3 letters");
  for (const char16_t c : word) {
    // "-" and ";" would cut the word apart when the bonus or special file is split. Returning here
    // keeps the same character from being reported again as a foreign letter.
    if (c == u',' || c == u'-' || c == u';') {
      problems.push_back("word " + Quote(word) + " holds a separator (\",\", \"-\" or \";\")");
      return problems;
    }
  }
  for (const char16_t c : word) {
    // One report per word is enough, so a lower-case word does not give a line for each of its
    // letters.
    if (!IsWheelLetter(c, rules)) {
      problems.push_back("word " + Quote(word) + " is not in upper-case letters of the language");
      break;
    }
  }
  return problems;
}

// Serves a single pass over one language. lastSeen_ carries state from level to level, so the
// levels must be visited in rising order.
class LevelChecks {
 public:
  LevelChecks(const LanguageContent& content, const LanguageRules& rules, const ValidationOptions& options,
              std::vector<std::string>& problems)
      : content_(content), rules_(rules), options_(options), problems_(problems) {}

  void Run() {
    // Returning here also protects the share below from a division by zero. Neither the line
    // counts nor the interface texts are checked in this case.
    if (content_.levels.empty()) {
      Add(0, "the level file has no level");
      return;
    }
    for (size_t i = 0; i < content_.levels.size(); ++i) Level(content_.levels[i], static_cast<int>(i + 1));
    // Words are matched to levels by line, so a missing or extra line can shift words onto the
    // wrong level. A newline at the end of the file counts as one more line: 100 levels then meet
    // 101 lines.
    if (content_.bonusWords.size() != content_.levels.size()) {
      Add(0, "the bonus-word file has " + std::to_string(content_.bonusWords.size()) + " lines for " +
                 std::to_string(content_.levels.size()) + " levels");
    }
    // Uses the line count rather than the map's size, because a level may rightly have no star
    // word.
    if (content_.specialLines != content_.levels.size()) {
      Add(0, "the special-word file has " + std::to_string(content_.specialLines) + " lines for " +
                 std::to_string(content_.levels.size()) + " levels");
    }
    const double share = static_cast<double>(content_.specialWords.size()) / static_cast<double>(content_.levels.size());
    // Short level lists are exempt, as a few levels say little about a share. With a minimum of
    // 0.5, 9 star words in 20 levels give 0.45 and are reported, while 10 pass.
    if (content_.levels.size() >= 20 && share < options_.minSpecialShare) {
      Add(0, "only " + std::to_string(content_.specialWords.size()) + " levels have a star word");
    }
    Texts();
  }

 private:
  void Add(int order, const std::string& text) {
    // Order 0 marks a finding about the language as a whole, which gets no level prefix.
    problems_.push_back(order > 0 ? "level " + std::to_string(order) + ": " + text : text);
  }

  // Runs every check of one level. `order` is its place in the file, and the later checks go by
  // that even when the stored order differs.
  void Level(const Quillet::WordLevel& level, int order) {
    if (level.order != order) Add(order, "order is " + std::to_string(level.order) + " at place " + std::to_string(order));
    const std::u16string wheel = engine::Utf8ToUtf16(level.words.view());
    // The same letters in another arrangement give the same signature, so it serves to spot
    // repeated wheels as well as to test spelling.
    const std::u16string letters = SignatureOf(wheel);
    for (const char16_t c : wheel) {
      if (!IsWheelLetter(c, rules_)) {
        Add(order, "wheel " + Quote(wheel) + " holds a letter that is not an upper-case letter of the language");
        break;
      }
    }
    const auto last = lastSeen_.find(letters);
    // Neighbouring levels with equal letters are reported whatever the window, since the limit is
    // at least 2. With a window of 5, a wheel from level 10 is reported again at level 14
    // (distance 4) but not at 15.
    if (last != lastSeen_.end() && order - last->second < std::max(2, options_.repeatWindow)) {
      Add(order, "same wheel letters as level " + std::to_string(last->second));
    }
    // Stored after the comparison, or each level would match itself. Overwriting is enough because
    // the nearest earlier use is the one that matters.
    lastSeen_[letters] = order;
    if (options_.wheelWords != nullptr) {
      // Takes the wheel in its stored arrangement, not the sorted letters, since what can be read
      // round the circle depends on which letters are neighbours.
      const std::u16string unfit = options_.wheelWords->WordOnCircle(wheel);
      if (!unfit.empty()) Add(order, "wheel " + Quote(wheel) + " reads " + Quote(unfit) + " round the circle");
    }

    const LevelShape shape = AllowedShape(order);
    // Measured on the UTF-16 text; the byte length of the stored UTF-8 would be too large for
    // letters outside ASCII.
    if (!shape.letters.Contains(static_cast<int>(wheel.size()))) {
      Add(order, std::to_string(wheel.size()) + " wheel letters, the curve allows " + std::to_string(shape.letters.min) +
                     " to " + std::to_string(shape.letters.max));
    }
    const int wordCount = static_cast<int>(level.puzzleItems.size());
    if (!shape.words.Contains(wordCount)) {
      Add(order, std::to_string(wordCount) + " board words, the curve allows " + std::to_string(shape.words.min) +
                     " to " + std::to_string(shape.words.max));
    }
    if (level.columnLength > kMaxBoardColumns || level.rowLength > kMaxBoardRows) {
      Add(order, "board of " + std::to_string(level.rowLength) + " x " + std::to_string(level.columnLength) +
                     " is larger than " + std::to_string(kMaxBoardRows) + " x " + std::to_string(kMaxBoardColumns));
    }

    std::vector<Placement> placements;
    std::set<std::u16string> seen;
    bool usesAll = false;
    for (const Quillet::WordPuzzleItem& item : level.puzzleItems) {
      const std::u16string word = engine::Utf8ToUtf16(item.puzzle.view());
      for (const std::string& p : WordProblems(word, rules_)) Add(order, p);
      // A repeated word is still placed below, so the crossword check sees the board as the file
      // has it.
      if (!seen.insert(word).second) Add(order, "word " + Quote(word) + " is on the board twice");
      if (!Spells(letters, word)) Add(order, "word " + Quote(word) + " cannot be spelled from the wheel " + Quote(wheel));
      // Equal signatures mean the word uses each wheel letter exactly once. One such word is
      // enough for the level.
      if (SignatureOf(word) == letters) usesAll = true;
      Blocked(order, word, "board word");
      Theme(order, word, "board word");
      NotWord(order, word, "board word");
      // Level 1 holds the tutorial words, chosen by hand (some dictionaries lack a few).
      if (order > 1) Unaccepted(order, word, "board word");
      if (options_.commonLexicon != nullptr && order > 1) {
        const int64_t id = options_.commonLexicon->Find(word);
        // A negative id means the word is unknown, and it must be tested first, as the cast would
        // turn it into a huge index. A word that is known but not marked for the board is reported
        // too.
        if (id < 0 || !options_.commonLexicon->word(static_cast<uint32_t>(id)).board) {
          Add(order, "board word " + Quote(word) + " is not common vocabulary");
        }
      }
      placements.push_back(Placement{word, item.row, item.column, item.direction == Quillet::PuzzleDirection::Vertical});
    }
    if (!usesAll) Add(order, "no board word uses all wheel letters " + Quote(wheel));
    // Geometry is checked on the whole board at once, so it has to wait until each word is placed.
    for (const std::string& p : CheckCrossword(placements, level.rowLength, level.columnLength)) Add(order, p);

    Bonus(order, letters, placements);
    Special(order, placements);
  }

  // Works in both directions: each listed word must be allowed, and with a lexicon given, each
  // word the wheel allows must be listed.
  void Bonus(int order, const std::u16string& letters, const std::vector<Placement>& placements) {
    const size_t index = static_cast<size_t>(order - 1);
    // A level without a line is skipped quietly, because Run reports the difference in line count
    // once for the whole file.
    if (index >= content_.bonusWords.size()) return;
    std::set<size_t> lengths;
    // With board words of 3 and 5 letters, a bonus word of 4 is reported below.
    for (const Placement& p : placements) lengths.insert(p.word.size());
    std::set<std::u16string> listed;
    for (const std::string& raw : content_.bonusWords[index]) {
      const std::u16string word = engine::Utf8ToUtf16(raw);
      for (const std::string& p : WordProblems(word, rules_)) Add(order, "bonus " + p);
      if (!listed.insert(word).second) Add(order, "bonus word " + Quote(word) + " is listed twice");
      if (!Spells(letters, word)) Add(order, "bonus word " + Quote(word) + " cannot be spelled from the wheel");
      if (lengths.count(word.size()) == 0) Add(order, "bonus word " + Quote(word) + " has a length no board word has");
      if (std::any_of(placements.begin(), placements.end(), [&](const Placement& p) { return p.word == word; })) {
        Add(order, "bonus word " + Quote(word) + " is a board word");
      }
      Blocked(order, word, "bonus word");
      // The second dictionary judges bonus words only when this option asks for it, while board
      // words after level 1 are held to it whenever it is given.
      if (options_.acceptedBonus) Unaccepted(order, word, "bonus word");
      NotWord(order, word, "bonus word");
      Theme(order, word, "bonus word");
    }
    if (options_.bonusLexicon != nullptr) {
      // The reverse check. It uses the generator's own BonusWordsFor, so both sides share one idea
      // of which words belong in the list.
      for (const std::u16string& word : BonusWordsFor(*options_.bonusLexicon, letters, placements)) {
        // Words kept off on purpose (offensive, family themes, no words of the language) are not missing.
        const auto keptOff = [&](const auto* list) { return list != nullptr && list->Blocks(word); };
        if (listed.count(word) == 0 && !keptOff(options_.blocklist) && !keptOff(options_.themes) &&
            !keptOff(options_.notWords)) {
          Add(order, "bonus word " + Quote(word) + " is spelled by the wheel but not listed");
        }
      }
    }
  }

  // A level without a star word is fine by itself; Run judges only how many levels have one.
  void Special(int order, const std::vector<Placement>& placements) {
    const auto found = content_.specialWords.find(order);
    if (found == content_.specialWords.end()) return;
    const std::string& stored = found->second;
    // The file may store the word in either case while the board holds upper case, so it is raised
    // before comparing. The locale matters because casing differs between languages, as with the
    // Turkish dotted i.
    const std::u16string upper = engine::Utf8ToUtf16(engine::ToUpper(stored, rules_.locale));
    const auto onBoard = std::find_if(placements.begin(), placements.end(), [&](const Placement& p) { return p.word == upper; });
    if (onBoard == placements.end()) {
      Add(order, "star word " + Quote(stored) + " is not a board word");
      // The remaining checks assume a word that is on the board, so a stray star word gets this
      // one finding.
      return;
    }
    Theme(order, upper, "star word");
    const std::string word = engine::Utf16ToUtf8(upper);
    // "CAT" and "cat" both pass, while "Cat" is reported.
    if (stored != word && stored != engine::ToLower(word, rules_.locale)) {
      Add(order, "star word " + Quote(stored) + " is neither all upper case nor all lower case");
    }
  }

  void Blocked(int order, std::u16string_view word, const char* what) {
    if (options_.blocklist != nullptr && options_.blocklist->Blocks(word)) {
      Add(order, std::string(what) + " " + Quote(word) + " is on the offensive-word list");
    }
  }

  void Theme(int order, std::u16string_view word, const char* what) {
    if (options_.themes != nullptr && options_.themes->Blocks(word)) {
      Add(order, std::string(what) + " " + Quote(word) + " is on the family themes list");
    }
  }

  void NotWord(int order, std::u16string_view word, const char* what) {
    if (options_.notWords != nullptr && options_.notWords->Blocks(word)) {
      Add(order, std::string(what) + " " + Quote(word) + " is on the list of entries that are no words of the language");
    }
  }

  // The reverse of the list checks above: here a word is reported for being absent. The set is
  // keyed by owning strings, hence the copy made for the lookup.
  void Unaccepted(int order, std::u16string_view word, const char* what) {
    if (options_.accepted != nullptr && options_.accepted->count(std::u16string(word)) == 0) {
      Add(order, std::string(what) + " " + Quote(word) + " is not in the second dictionary");
    }
  }

  void Texts() {
    const auto& texts = content_.texts;
    // These keys were never put into `texts`, so one that is also a required key is reported a
    // second time below as missing.
    for (const std::string& key : content_.nonStringTexts) Add(0, "interface text \"" + key + "\" is not a string");
    for (const std::string& key : InterfaceTextKeys()) {
      const auto found = texts.find(key);
      // An empty text counts as missing, and the placeholder checks are skipped for it.
      if (found == texts.end() || found->second.empty()) {
        Add(0, "interface text \"" + key + "\" is missing");
        continue;
      }
      const bool isFormat =
          std::find(FormatTextKeys().begin(), FormatTextKeys().end(), key) != FormatTextKeys().end();
      // In a left-to-right language "level_x" must hold "{0}" and "play" must not. In a
      // right-to-left one "level_x" must not hold it either, because the number is joined on
      // outside the text.
      const bool hasPlaceholder = found->second.find("{0}") != std::string::npos;
      // Right-to-left texts put the number before the shaped text, except these two: the
      // wrong-length notice is formatted before it is shaped (the number keeps its place).
      const bool wantsPlaceholder =
          isFormat && !(rules_.rightToLeft && key != "video_coins" && key != "wrong_word_length");
      // Tested before the general rule, which would otherwise demand "{0}" from this text as well.
      if (rules_.rightToLeft && key == "video_coins") {
        if (found->second.find(kRightToLeftVideoPlaceholder) == std::string::npos) {
          Add(0, "interface text \"video_coins\" lacks the right-to-left placeholder");
        }
      } else if (wantsPlaceholder && !hasPlaceholder) {
        Add(0, "interface text \"" + key + "\" lacks the \"{0}\" placeholder");
      } else if (!wantsPlaceholder && hasPlaceholder) {
        Add(0, "interface text \"" + key + "\" has a \"{0}\" placeholder that is never filled");
      }
    }
    // Keeps the front() call below valid by itself, although Run already returns early when there
    // are no levels.
    if (content_.levels.empty()) return;
    for (const char* key : {"first_word", "second_word"}) {
      const auto found = texts.find(key);
      // The loop above has reported a missing tutorial word, so it is not reported again.
      if (found == texts.end() || found->second.empty()) continue;
      // Compared exactly as stored, with no change of case, so a lower-case tutorial word does not
      // match its upper-case board word.
      const std::u16string word = engine::Utf8ToUtf16(found->second);
      const auto& items = content_.levels.front().puzzleItems;
      const bool onLevel1 = std::any_of(items.begin(), items.end(), [&](const Quillet::WordPuzzleItem& item) {
        return engine::Utf8ToUtf16(item.puzzle.view()) == word;
      });
      if (!onLevel1) Add(1, std::string("tutorial word ") + Quote(word) + " (\"" + key + "\") is not on the board");
    }
  }

  // The references are not owned, so the content, rules, options and problem list must outlive the
  // checker.
  const LanguageContent& content_;
  const LanguageRules& rules_;
  const ValidationOptions& options_;
  std::vector<std::string>& problems_;
  std::unordered_map<std::u16string, int> lastSeen_;  // wheel letters -> last level with them
};

}  // namespace

void ValidateLanguage(const LanguageContent& content, const LanguageRules& rules, const ValidationOptions& options,
                      std::vector<std::string>& problems) {
  // The checker lives for this one statement, so each call starts with no wheels remembered.
  // Findings go after whatever the caller's list already holds, which lets reading and validating
  // share one list.
  LevelChecks(content, rules, options, problems).Run();
}

}  // namespace levelgen
