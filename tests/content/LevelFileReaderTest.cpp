/*
 * Feeds JSON texts to LevelFileReader and checks the levels or the error that come back. The first
 * tests fix the meaning of well-formed documents: member names, defaults, escapes, duplicates and
 * directions. The later ones hold Parse, which has a shortcut for the compact layout, against
 * ParseGeneral, which serves as the reference. BothReadersAgree does that comparison for the
 * shipped files and for thousands of damaged texts, where the two must match in verdict, error
 * text and levels.
 */
#include "content/LevelFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/SafetyUtils.h"
#include "engine/Resources.h"

namespace Quillet {
namespace {

// A failed parse is recorded with its error and the text, but the function still returns, since
// ASSERT macros cannot be used in a function that returns a value. Callers therefore assert the
// size before they index the result.
std::vector<WordLevel> ParseOk(const std::string& json) {
  std::vector<WordLevel> levels;
  std::string error;
  EXPECT_TRUE(LevelFileReader::Parse(json, levels, error)) << error << " in " << json;
  return levels;
}

// The second level lists its members in another order and carries unknown ones, "extra" and
// "note". These must be skipped whole, nested arrays and objects included, without disturbing the
// members after them.
TEST(LevelFileReader, ReadsLevelsAndPlacementsInFileOrder) {
  const auto levels = ParseOk(R"({"LevelItems": [
      {"o": 1, "c": 5, "r": 4, "words": "TAC", "p": [
          {"p": "CAT", "r": 0, "c": 1, "d": 0}, {"p": "ACT", "r": 2, "c": 3, "d": 1}]},
      {"words": "ODG", "r": 3, "c": 3, "o": 2, "extra": {"nested": [1, 2.5, true, null, "x"]},
       "p": [{"d": 1, "c": 0, "r": 0, "p": "DOG", "note": "skip me"}]}
  ]})");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].words, "TAC");
  // "r" and "c" depend on where they stand: in a level they are the board's row and column
  // lengths, in a placement the row and column of the word.
  EXPECT_EQ(levels[0].rowLength, 4);
  EXPECT_EQ(levels[0].columnLength, 5);
  EXPECT_EQ(levels[0].order, 1);
  ASSERT_EQ(levels[0].puzzleItems.size(), 2u);
  EXPECT_EQ(levels[0].puzzleItems[0].puzzle, "CAT");
  EXPECT_EQ(levels[0].puzzleItems[0].row, 0);
  EXPECT_EQ(levels[0].puzzleItems[0].column, 1);
  EXPECT_EQ(levels[0].puzzleItems[0].direction, PuzzleDirection::Horizontal);
  EXPECT_EQ(levels[0].puzzleItems[1].puzzle, "ACT");
  EXPECT_EQ(levels[0].puzzleItems[1].row, 2);
  EXPECT_EQ(levels[0].puzzleItems[1].column, 3);
  EXPECT_EQ(levels[0].puzzleItems[1].direction, PuzzleDirection::Vertical);
  EXPECT_EQ(levels[1].words, "ODG");
  EXPECT_EQ(levels[1].order, 2);
  ASSERT_EQ(levels[1].puzzleItems.size(), 1u);
  EXPECT_EQ(levels[1].puzzleItems[0].puzzle, "DOG");
  EXPECT_EQ(levels[1].puzzleItems[0].direction, PuzzleDirection::Vertical);
}

// The compact layout the pipeline writes takes a faster road through the reader than any other
// layout; both must give the same levels.
TEST(LevelFileReader, CompactSpacedAndReorderedLayoutsReadTheSame) {
  // Members stand in the compact order o, c, r, words, p. The values still include harder ones: a
  // negative row, the largest 32-bit integer, escaped strings, a direction of 2 and an unknown
  // member "x" after the placements.
  const std::string compact =
      R"({"LevelItems":[{"o":1,"c":5,"r":4,"words":"TAC","p":[{"p":"CAT","r":0,"c":1,"d":0},)"
      R"({"p":"ACT","r":-2,"c":123456789,"d":1}]},{"o":2,"c":3,"r":3,"words":"\u00c9TE","p":[{"p":"\"Q\"","r":2147483647,"c":0,"d":2}],"x":1}]})";
  // This text leaves out "x", which must make no difference because unknown members are ignored.
  const std::string spaced = R"({ "LevelItems" : [
      { "o" : 1 , "c" : 5 , "r" : 4 , "words" : "TAC" , "p" : [
          { "p" : "CAT" , "r" : 0 , "c" : 1 , "d" : 0 } ,
          { "p" : "ACT" , "r" : -2 , "c" : 123456789 , "d" : 1 } ] } ,
      { "o" : 2 , "c" : 3 , "r" : 3 , "words" : "\u00c9TE" , "p" : [ { "p" : "\"Q\"" , "r" : 2147483647 , "c" : 0 , "d" : 2 } ] } ] })";
  const std::string reordered =
      R"({"LevelItems":[{"words":"TAC","p":[{"d":0,"c":1,"r":0,"p":"CAT"},{"c":123456789,"p":"ACT","d":1,"r":-2}],"r":4,"c":5,"o":1},)"
      R"({"p":[{"r":2147483647,"c":0,"d":2,"p":"\"Q\""}],"r":3,"c":3,"o":2,"words":"\u00c9TE"}]})";
  // The compact result is the yardstick; the loop compares the other two with it field by field.
  const auto a = ParseOk(compact), b = ParseOk(spaced), c = ParseOk(reordered);
  ASSERT_EQ(a.size(), 2u);
  for (const auto* other : {&b, &c}) {
    ASSERT_EQ(other->size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ((*other)[i].words, a[i].words);
      EXPECT_EQ((*other)[i].order, a[i].order);
      EXPECT_EQ((*other)[i].rowLength, a[i].rowLength);
      EXPECT_EQ((*other)[i].columnLength, a[i].columnLength);
      ASSERT_EQ((*other)[i].puzzleItems.size(), a[i].puzzleItems.size());
      for (size_t m = 0; m < a[i].puzzleItems.size(); ++m) {
        EXPECT_EQ((*other)[i].puzzleItems[m].puzzle, a[i].puzzleItems[m].puzzle);
        EXPECT_EQ((*other)[i].puzzleItems[m].row, a[i].puzzleItems[m].row);
        EXPECT_EQ((*other)[i].puzzleItems[m].column, a[i].puzzleItems[m].column);
        EXPECT_EQ((*other)[i].puzzleItems[m].direction, a[i].puzzleItems[m].direction);
      }
    }
  }
  EXPECT_EQ(a[0].puzzleItems[1].row, -2);
  EXPECT_EQ(a[0].puzzleItems[1].column, 123456789);
  EXPECT_EQ(a[1].words, "\xC3\x89TE");
  EXPECT_EQ(a[1].puzzleItems[0].puzzle, "\"Q\"");
  EXPECT_EQ(a[1].puzzleItems[0].row, 2147483647);
  EXPECT_EQ(a[1].puzzleItems[0].direction, PuzzleDirection::Horizontal);
}

TEST(LevelFileReader, OnlyDirectionOneIsVertical) {
  struct Case {
    const char* d;
    PuzzleDirection direction;
  };
  // The values are JSON source text, not ints, so that spelling counts: 1.0 is accepted as the
  // integer 1 and gives Vertical, while null counts as absent and gives Horizontal.
  const Case cases[] = {{"0", PuzzleDirection::Horizontal}, {"1", PuzzleDirection::Vertical},
                        {"2", PuzzleDirection::Horizontal}, {"-1", PuzzleDirection::Horizontal},
                        {"1.0", PuzzleDirection::Vertical}, {"null", PuzzleDirection::Horizontal}};
  for (const Case& c : cases) {
    const auto levels = ParseOk(std::string(R"({"LevelItems":[{"p":[{"p":"AB","d":)") + c.d + "}]}]}");
    ASSERT_EQ(levels.size(), 1u);
    // at(0) throws if the placement was dropped, where operator[] on an empty vector would be
    // undefined behaviour.
    EXPECT_EQ(levels[0].puzzleItems.at(0).direction, c.direction) << "d = " << c.d;
  }
  EXPECT_EQ(PuzzleDirectionTool::enumToInt(PuzzleDirection::Vertical), 1);
  EXPECT_EQ(PuzzleDirectionTool::intToEnum(1), PuzzleDirection::Vertical);
  // An int that matches no direction maps to Horizontal instead of failing, the same rule the
  // parsed "d" values follow.
  EXPECT_EQ(PuzzleDirectionTool::intToEnum(7), PuzzleDirection::Horizontal);
}

TEST(LevelFileReader, AbsentMembersReadAsZeroOrEmpty) {
  // Three shapes of absence: an object with no members, members that are null, and a placement
  // with no members. The last still counts as one placement, with an empty word.
  const auto levels = ParseOk(R"({"LevelItems":[{}, {"words": null, "p": null, "o": null}, {"p": [{}]}]})");
  ASSERT_EQ(levels.size(), 3u);
  for (const auto& level : levels) {
    EXPECT_TRUE(level.words.empty());
    EXPECT_EQ(level.order, 0);
    EXPECT_EQ(level.rowLength, 0);
    EXPECT_EQ(level.columnLength, 0);
  }
  EXPECT_TRUE(levels[0].puzzleItems.empty());
  ASSERT_EQ(levels[2].puzzleItems.size(), 1u);
  EXPECT_TRUE(levels[2].puzzleItems[0].puzzle.empty());
  // An empty array is a valid document with no levels, unlike an absent or null "LevelItems",
  // which is refused.
  EXPECT_EQ(ParseOk(R"({"LevelItems":[]})").size(), 0u);
}

TEST(LevelFileReader, DecodesEscapesAndKeepsUtf8) {
  const auto levels = ParseOk("\xEF\xBB\xBF" R"({"Level\u0049tems":[{"words":"\u00c9T\u00C9\ud83d\ude00\"\\\/","p":[{"p":"\u0627\u0628"}]}]})");
  ASSERT_EQ(levels.size(), 1u);
  // The surrogate pair d83d de00 joins into one code point: 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600, written as the four bytes F0 9F 98 80. Encoding each half separately would give
  // invalid UTF-8.
  EXPECT_EQ(levels[0].words, "\xC3\x89T\xC3\x89\xF0\x9F\x98\x80\"\\/");
  EXPECT_EQ(levels[0].puzzleItems.at(0).puzzle, "\xD8\xA7\xD8\xA8");
}

// A repeated member replaces the earlier one and is not merged with it. The second "LevelItems"
// leaves one level, not two; order 8 overrides 7; and the later empty "p" removes the placement
// already read.
TEST(LevelFileReader, LaterDuplicateMembersWin) {
  const auto levels = ParseOk(R"({"LevelItems":[{"o":1}], "LevelItems":[{"o":7,"o":8,"p":[{"p":"A"}],"p":[]}]})");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].order, 8);
  EXPECT_TRUE(levels[0].puzzleItems.empty());
}

TEST(LevelFileReader, RefusesDamagedOrMisshapenDocuments) {
  struct Case {
    const char* name;
    std::string json;
    const char* reason;
  };
  // Some reasons follow from how far the reader gets. In 01 the 0 is a complete number, so the 1
  // after it is reported as a missing separator. After a trailing comma another level is due, so
  // the bracket is "not an object". 2147483648 is one above the 32-bit maximum. The 1000 nested
  // arrays sit in an unknown member, which shows that the depth limit covers skipped values too.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"blank", " \n\t ", "empty"},
      {"not json", "<html>", "expected an object"},
      {"no LevelItems", R"({"Levels":[]})", "no \"LevelItems\""},
      {"LevelItems not an array", R"({"LevelItems":{}})", "not an array"},
      {"LevelItems null", R"({"LevelItems":null})", "not an array"},
      {"level not an object", R"({"LevelItems":[1]})", "not an object"},
      {"placement not an object", R"({"LevelItems":[{"p":["CAT"]}]})", "not an object"},
      {"truncated", R"({"LevelItems":[{"o":1,"words":"AB)", "unterminated string"},
      {"truncated after value", R"({"LevelItems":[{"o":1})", "expected ',' or ']'"},
      {"trailing comma", R"({"LevelItems":[{"o":1},]})", "not an object"},
      {"trailing text", R"({"LevelItems":[]} x)", "after the document"},
      {"string for integer", R"({"LevelItems":[{"o":"1"}]})", "expected a number"},
      {"integer for string", R"({"LevelItems":[{"words":5}]})", "expected a string"},
      {"fraction for integer", R"({"LevelItems":[{"r":2.5}]})", "32-bit integer"},
      {"integer too large", R"({"LevelItems":[{"c":2147483648}]})", "out of range"},
      {"leading zero", R"({"LevelItems":[{"c":01}]})", "expected ',' or '}'"},
      {"leading zero, compact", R"({"LevelItems":[{"o":1,"c":05,"r":4,"words":"A","p":[]}]})", "expected ',' or '}'"},
      {"compact, cut in a placement", R"({"LevelItems":[{"o":1,"c":5,"r":4,"words":"A","p":[{"p":"AB","r":0,"c")",
       "expected ':'"},
      {"compact, no closing brace", R"({"LevelItems":[{"o":1,"c":5,"r":4,"words":"A","p":[]]})", "expected ',' or '}'"},
      {"bad literal", R"({"LevelItems":[{"x":nul}]})", "invalid literal"},
      {"bad escape", R"({"LevelItems":[{"words":"\q"}]})", "invalid escape"},
      {"raw newline in string", "{\"LevelItems\":[{\"words\":\"A\nB\"}]}", "control character"},
      {"too deep", std::string(R"({"LevelItems":[],"x":)") + std::string(1000, '[') + std::string(1000, ']') + "}",
       "nested too deeply"},
  };
  for (const Case& c : cases) {
    // Starts with three levels so that the check for an empty vector proves that a failed parse
    // clears what the caller passed in.
    std::vector<WordLevel> levels(3);
    std::string error;
    EXPECT_FALSE(LevelFileReader::Parse(c.json, levels, error)) << c.name;
    EXPECT_TRUE(levels.empty()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find("at byte"), std::string::npos) << c.name << ": " << error;
    std::string generalError;
    EXPECT_FALSE(LevelFileReader::ParseGeneral(c.json, levels, generalError)) << c.name;
    // The whole text is compared, byte position included, so the shortcut may not report an error
    // at a different place from the general reader.
    EXPECT_EQ(generalError, error) << c.name;
  }
}

// Both roads through the reader on one text: the same verdict, the same error, the same levels.
::testing::AssertionResult BothReadersAgree(std::string_view json) {
  // Each reader gets its own vector and error string, so nothing left by the first can hide a
  // difference in the second.
  std::vector<WordLevel> fast, general;
  std::string fastError, generalError;
  const bool fastOk = LevelFileReader::Parse(json, fast, fastError);
  const bool generalOk = LevelFileReader::ParseGeneral(json, general, generalError);
  // Verdict and error are compared before the levels. Two failures with equal errors count as
  // agreement, which the damaged texts rely on.
  if (fastOk != generalOk || fastError != generalError) {
    return ::testing::AssertionFailure() << "fast: " << (fastOk ? "ok" : fastError)
                                         << ", general: " << (generalOk ? "ok" : generalError);
  }
  if (fast.size() != general.size()) {
    return ::testing::AssertionFailure() << fast.size() << " levels against " << general.size();
  }
  for (size_t i = 0; i < fast.size(); ++i) {
    const WordLevel& a = fast[i];
    const WordLevel& b = general[i];
    // The placement counts are part of this first comparison, and the loop below runs only while
    // same holds, so b.puzzleItems[m] is never read past its end.
    bool same = a.words == b.words && a.order == b.order && a.rowLength == b.rowLength &&
                a.columnLength == b.columnLength && a.puzzleItems.size() == b.puzzleItems.size();
    for (size_t m = 0; same && m < a.puzzleItems.size(); ++m) {
      const WordPuzzleItem& x = a.puzzleItems[m];
      const WordPuzzleItem& y = b.puzzleItems[m];
      same = x.puzzle == y.puzzle && x.row == y.row && x.column == y.column && x.direction == y.direction;
    }
    if (!same) return ::testing::AssertionFailure() << "level " << i << " differs";
  }
  return ::testing::AssertionSuccess() << fast.size() << " levels";
}

TEST(LevelFileReader, FastAndGeneralReadersAgreeOnEveryShippedLevelFile) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VERBOSA_SOURCE_DIR "/assets/Data")) {
    const std::string name = entry.path().filename().string();
    // Takes the three-character names that end in "l", such as "usl"; a name like "usb" is passed
    // over.
    if (name.size() != 3 || name[2] != 'l') continue;
    const auto bytes = engine::ReadFileBytes(entry.path().string());
    ASSERT_TRUE(bytes.has_value()) << name;
    const DecompressResult text = SafetyUtils::DecompressBytes(*bytes);
    ASSERT_TRUE(text.ok) << name << ": " << text.error;
    EXPECT_TRUE(BothReadersAgree(text.text)) << name;
    ++files;
  }
  // Without a minimum the test would pass on a folder in which no name matched.
  EXPECT_GE(files, 12);
}

// The compact layout cut short at every byte, and every byte replaced by one that ends or breaks
// a token there: the shortcut must give up exactly where the general reader would differ.
TEST(LevelFileReader, FastAndGeneralReadersAgreeOnDamagedCompactFiles) {
  // The text varies what a shortcut might assume: orders of one to four digits, a negative and a
  // nine-digit number, two-byte letters, empty words, an empty placement list, and a line break
  // between two levels.
  const std::string compact =
      R"({"LevelItems":[)"
      R"({"o":1,"c":3,"r":3,"words":"TAC","p":[{"p":"CAT","r":1,"c":0,"d":0},{"p":"ACT","r":0,"c":0,"d":1}]},)"
      "\n"
      R"({"o":22,"c":10,"r":12,"words":"ÉTÉ","p":[{"p":"ÉTÉ","r":-1,"c":123456789,"d":2}]},)"
      R"({"o":333,"c":5,"r":4,"words":"","p":[]},)"
      R"({"o":4444,"c":5,"r":4,"words":"ODG","p":[{"p":"DOG","r":0,"c":0,"d":0},{"p":"GOD","r":2,"c":0,"d":1}]},)"
      R"({"o":5,"c":5,"r":4,"words":"ODG","p":[{"p":"DOG","r":0,"c":0,"d":0}]}]})";
  // The undamaged text is checked first, as the cuts below stop one byte short of the full length.
  ASSERT_TRUE(BothReadersAgree(compact));
  // A cut of 0 gives the empty text, and later ones end inside names, strings, numbers and between
  // tokens.
  for (size_t cut = 0; cut < compact.size(); ++cut) {
    ASSERT_TRUE(BothReadersAgree(std::string_view(compact).substr(0, cut))) << "cut at " << cut;
  }
  // The set covers quotes and escapes, structural characters, parts of numbers, a space, a plain
  // letter, a control character, and the first byte of a two-byte UTF-8 letter. Where a
  // replacement equals the byte already there, the text is unchanged and the readers must still
  // agree.
  const char replacements[] = {'"', '\\', ',', ':', '}', ']', '{', '0', '7', '-', '.', 'e', ' ', 'x', '\x01', '\xC3'};
  for (size_t at = 0; at < compact.size(); ++at) {
    for (const char c : replacements) {
      // Each trial starts from a fresh copy, so exactly one position is touched and the failure
      // message names the culprit.
      std::string damaged = compact;
      damaged[at] = c;
      ASSERT_TRUE(BothReadersAgree(damaged)) << "byte " << at << " as '" << c << "'";
    }
  }
}

}  // namespace
}  // namespace Quillet
