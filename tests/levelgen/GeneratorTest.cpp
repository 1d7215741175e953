// Levels made from a small English fixture: they keep every rule the validator checks, the same
// seed gives the same bytes, bonus lists follow their rule, and level 1 holds the tutorial words.
#include <gtest/gtest.h>

#include <functional>

#include "content/LevelFileReader.h"
#include "content/SafetyUtils.h"
#include "content/WheelWords.h"
#include "engine/Resources.h"
#include "engine/Utf.h"
#include "levelgen/ContentValidator.h"
#include "levelgen/LevelGenerator.h"

namespace levelgen {
namespace {

// Raw list entries in lower case, three to six letters long. They include many anagram groups, so
// one wheel can spell several crossing words. "tea" stands here twice, so Build also gets a
// duplicate.
const char* const kFixtureWords[] = {
    "act",  "cat",  "art",  "rat",  "tar",  "ate",  "eat",  "tea",  "opt",  "pot",  "top",  "now",  "own",
    "won",  "are",  "ear",  "era",  "dog",  "god",  "ant",  "tan",  "apt",  "pat",  "tap",  "arm",  "ram",
    "ten",  "net",  "arts", "rats", "star", "tars", "sat",  "tale", "teal", "late", "let",  "stop", "pots",
    "spot", "tops", "post", "meat", "team", "mate", "tame", "mat",  "earn", "near", "ran",  "pear", "reap",
    "pare", "rap",  "par",  "stare", "rates", "tears", "aster", "tare", "tear", "rate", "seat", "east",
    "eats", "set",  "sea",  "heart", "earth", "hater", "hear", "heat", "hate", "her",  "hat",  "the",
    "stone", "notes", "onset", "tones", "one",  "not",  "ton",  "note", "tone", "nest", "sent", "tens",
    "nets", "toe",  "ones", "nose", "stem", "meta", "steam", "mates", "teams", "tames", "seam", "same",
    "mast", "mats", "tea",  "lemon", "melon", "mole", "lone", "omen", "lemons", "solemn", "mon",
};

Lexicon FixtureLexicon() {
  const LanguageRules& us = *FindLanguage("us");
  std::vector<std::u16string> words;
  for (const char* raw : kFixtureWords) {
    // A word NormalizeWord refuses is dropped without a failure, so a new fixture entry that
    // breaks its rules simply never reaches the lexicon.
    if (auto word = NormalizeWord(raw, us)) words.push_back(*word);
  }
  Lexicon lexicon;
  // The second list holds words that can turn up as bonus words. TAC matters most: the tutorial
  // wheel C, A, T spells it, and the list-rules test below relies on that.
  lexicon.Build(words, {u"TAC", u"SCAT", u"ERAS"});
  return lexicon;
}

// CAT and ACT share letters, so they can cross on level 1. ReadBack puts the same pair into
// first_word and second_word, and the two places must change together or the validator reports the
// tutorial word.
GeneratorOptions FixtureOptions(int count, int32_t seed) {
  GeneratorOptions options;
  options.count = count;
  options.seed = seed;
  options.firstTutorialWord = u"CAT";
  options.secondTutorialWord = u"ACT";
  return options;
}

struct Files {
  std::string levels, bonus, special;
};

// Makes a new generator for each call, so nothing carries over from one run to the next and equal
// options can be compared fairly. A failed run is recorded but does not stop the test, and the
// texts are still built from whatever levels came back.
Files Generate(const Lexicon& lexicon, const GeneratorOptions& options) {
  std::vector<GeneratedLevel> levels;
  std::string error;
  LevelGenerator generator(lexicon, *FindLanguage("us"));
  EXPECT_TRUE(generator.Generate(options, levels, error)) << error;
  return {LevelsJson(levels), BonusText(levels), SpecialText(levels)};
}

// Reads the files back the way the game does, after packing them as shipped.
LanguageContent ReadBack(const Files& files) {
  // Each text goes through Compress and DecompressBytes before it is parsed, so a character that
  // packing would damage shows up here as well as in the parsers.
  LanguageContent content;
  content.code = "us";
  auto unpack = [](const std::string& text) {
    const auto result = Quillet::SafetyUtils::DecompressBytes(Quillet::SafetyUtils::Compress(text));
    EXPECT_TRUE(result.ok);
    return result.text;
  };
  std::string error;
  EXPECT_TRUE(Quillet::LevelFileReader::Parse(unpack(files.levels), content.levels, error)) << error;
  content.bonusWords = SplitBonusText(unpack(files.bonus));
  content.specialWords = SplitSpecialText(unpack(files.special), content.specialLines);
  // Every required key gets a filler text, and the format keys also get the {0} the validator
  // looks for. The tutorial words are set after both loops so that no filler overwrites them.
  for (const std::string& key : InterfaceTextKeys()) content.texts[key] = key;
  for (const std::string& key : FormatTextKeys()) content.texts[key] = key + " {0}";
  content.texts["first_word"] = "CAT";
  content.texts["second_word"] = "ACT";
  return content;
}

// Runs with default options, which name no blocklist, themes or extra lexicons. Tests that need
// those lists call ValidateLanguage themselves.
std::vector<std::string> Validate(const LanguageContent& content) {
  std::vector<std::string> problems;
  ValidateLanguage(content, *FindLanguage("us"), ValidationOptions{}, problems);
  return problems;
}

TEST(LevelGenerator, GeneratedLevelsKeepEveryRule) {
  const Lexicon lexicon = FixtureLexicon();
  const LanguageContent content = ReadBack(Generate(lexicon, FixtureOptions(30, 5)));
  ASSERT_EQ(content.levels.size(), 30u);
  const auto problems = Validate(content);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Levels 1 to 5 have three-letter wheels, and by level 30 the wheel has grown to at least five
  // letters.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(content.levels[static_cast<size_t>(i)].words.size(), 3u);
  EXPECT_GE(content.levels.back().words.size(), 5u);
}

TEST(LevelGenerator, LevelOneIsTheTutorialPair) {
  const LanguageContent content = ReadBack(Generate(FixtureLexicon(), FixtureOptions(3, 1)));
  ASSERT_FALSE(content.levels.empty());
  // The order counts: the first tutorial word must be the first board item.
  const auto& items = content.levels[0].puzzleItems;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].puzzle, "CAT");
  EXPECT_EQ(items[1].puzzle, "ACT");
  EXPECT_NE(content.levels[0].words, "CAT");  // the wheel is scrambled
  EXPECT_NE(content.levels[0].words, "ACT");
}

TEST(LevelGenerator, SameSeedSameBytesOtherSeedOtherLevels) {
  const Lexicon lexicon = FixtureLexicon();
  const Files a = Generate(lexicon, FixtureOptions(25, 42));
  const Files b = Generate(lexicon, FixtureOptions(25, 42));
  const Files c = Generate(lexicon, FixtureOptions(25, 43));
  // Comparing the packed form also requires Compress to give the same output for the same input.
  EXPECT_EQ(Quillet::SafetyUtils::Compress(a.levels), Quillet::SafetyUtils::Compress(b.levels));
  EXPECT_EQ(a.bonus, b.bonus);
  EXPECT_EQ(a.special, b.special);
  // Only the levels are compared for the other seed, since different levels may still share bonus
  // or star texts.
  EXPECT_NE(a.levels, c.levels);
}

TEST(LevelGenerator, TutorialWordsThatCannotCrossAreRefused) {
  GeneratorOptions options = FixtureOptions(2, 1);
  // CAT and DOG have no letter in common, so no crossing exists and Generate must return false
  // with a reason.
  options.secondTutorialWord = u"DOG";
  std::vector<GeneratedLevel> levels;
  std::string error;
  // The temporary lexicon and generator both live until the end of this full expression, so they
  // outlast the Generate call.
  EXPECT_FALSE(LevelGenerator(FixtureLexicon(), *FindLanguage("us")).Generate(options, levels, error));
  EXPECT_NE(error.find("share no letter"), std::string::npos);
}

TEST(BonusWords, EveryOtherSpelledWordOfABoardLength) {
  Lexicon lexicon;
  lexicon.Build({u"CATS", u"ACT", u"ACTS"}, {u"CAT", u"TAC", u"SAC", u"CAST", u"SCAT", u"TACT", u"CASTS"});
  // Both board words have four letters, so three-letter CAT, TAC, SAC and ACT do not count. TACT
  // needs a second T and CASTS a second S, which the wheel S, T, A, C lacks. That leaves CAST and
  // SCAT.
  const std::vector<Placement> fourOnly = {{u"CATS", 0, 0, false}, {u"ACTS", 0, 1, true}};
  EXPECT_EQ(BonusWordsFor(lexicon, u"STAC", fourOnly), (std::vector<std::u16string>{u"CAST", u"SCAT"}));
  // With ACT on the board, three-letter words count too. ACTS is no longer on the board and
  // becomes a bonus word, while ACT itself stays out. The result is sorted by length, then by
  // alphabet.
  const std::vector<Placement> withThree = {{u"CATS", 0, 0, false}, {u"ACT", 0, 1, true}};
  EXPECT_EQ(BonusWordsFor(lexicon, u"STAC", withThree),
            (std::vector<std::u16string>{u"CAT", u"SAC", u"TAC", u"ACTS", u"CAST", u"SCAT"}));
}

// One way to spoil good content: breakIt changes a copy in place, and problem is a piece of text
// that at least one reported problem must contain.
struct BreakCase {
  const char* name;
  std::function<void(LanguageContent&)> breakIt;
  const char* problem;
};

TEST(ContentValidator, ReportsEachBrokenContentRule) {
  const LanguageContent good = ReadBack(Generate(FixtureLexicon(), FixtureOptions(30, 5)));
  // The starting content must pass first, otherwise a problem found later might not come from the
  // planted change.
  ASSERT_TRUE(Validate(good).empty());
  // Indexes count from zero, so levels[1] is level 2. The cases lean on the fixture: level 1 holds
  // CAT and ACT but not TAR, and removing one bonus line leaves 29 for 30 levels. The DOG case
  // needs a seed that does not put DOG on the board concerned, so check it when changing the seed.
  const BreakCase cases[] = {
      {"neighbouring wheels", [](LanguageContent& c) { c.levels[2].words = c.levels[1].words; }, "same wheel letters"},
      {"unspellable bonus word", [](LanguageContent& c) { c.bonusWords[3].push_back("ZZZ"); }, "cannot be spelled"},
      {"bonus word on the board", [](LanguageContent& c) { c.bonusWords[0].push_back("CAT"); }, "is a board word"},
      {"star word off the board", [](LanguageContent& c) { c.specialWords[4] = "DOG"; }, "not a board word"},
      {"star word mixed case", [](LanguageContent& c) { c.specialWords[1] = "Cat"; }, "neither all upper"},
      {"missing interface text", [](LanguageContent& c) { c.texts.erase("got_it"); }, "\"got_it\" is missing"},
      {"format without placeholder", [](LanguageContent& c) { c.texts["level_x"] = "Level"; }, "lacks"},
      {"tutorial word not on level 1", [](LanguageContent& c) { c.texts["first_word"] = "TAR"; }, "tutorial word"},
      {"lower-case board word",
       [](LanguageContent& c) { c.levels[0].puzzleItems[0].puzzle = Quillet::SharedText("cat"); }, "upper-case"},
      {"missing bonus line", [](LanguageContent& c) { c.bonusWords.pop_back(); }, "bonus-word file has"},
      {"wheel too long for the first chapter",
       [](LanguageContent& c) { c.levels[1].words = Quillet::SharedText("ABCD"); }, "wheel letters, the curve"},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new copy, so changes do not add up.
    LanguageContent broken = good;
    c.breakIt(broken);
    const auto problems = Validate(broken);
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // One change can break several rules. A wheel of ABCD, for example, spells none of the fixture
    // words, so every problem is searched and not just the first.
    for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << problems.front();
  }
}

TEST(ContentValidator, ListRulesOffensiveIncompleteBonusUncommonWords) {
  LanguageContent content = ReadBack(Generate(FixtureLexicon(), FixtureOptions(10, 5)));
  Blocklist blocklist;
  // Blocks a word taken from level 5 itself, so the check holds whatever words the seed chose.
  blocklist.Add(engine::Utf8ToUtf16(content.levels[4].puzzleItems[0].puzzle.view()));
  Lexicon bigger;
  bigger.Build({}, {u"TAC"});
  Lexicon common;  // knows only the first level's words
  common.Build({u"CAT", u"ACT"}, {});
  ValidationOptions options;
  // The options hold pointers, so the lists must stay alive until ValidateLanguage returns.
  options.blocklist = &blocklist;
  options.bonusLexicon = &bigger;
  options.commonLexicon = &common;
  // Emptying the line removes TAC, which bonusLexicon still knows, and so the validator has a
  // missing bonus word to report.
  content.bonusWords[0].clear();  // level 1 (CAT, ACT) also spells TAC
  std::vector<std::string> problems;
  ValidateLanguage(content, *FindLanguage("us"), options, problems);
  // Joins the problems into one text, as the expected messages may come in any order among others.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_NE(all.find("offensive"), std::string::npos) << all;
  EXPECT_NE(all.find("\"TAC\" is spelled by the wheel but not listed"), std::string::npos) << all;
  EXPECT_NE(all.find("level 2: board word"), std::string::npos) << all;
  EXPECT_NE(all.find("is not common vocabulary"), std::string::npos) << all;
}

// The examples players met, each caught by the lists the project ships (the ones `make test`
// validates with): a French wheel reading PUTE backwards across the join, English and French
// fillers that are no words of French, German abbreviations, and themes a family game keeps off
// its boards and star words.
TEST(ContentValidator, TheShippedListsCatchTheExamplesPlayersMet) {
  struct Example {
    const char* name;
    const char* code;
    std::function<void(LanguageContent&)> plant;
    const char* problem;
  };
  // Takes a level number counted from 1, so boardWord(8, "AND") changes levels[7]. The lambda
  // captures by value because it runs after boardWord has returned; the word pointer stays valid
  // as it points to a string literal.
  const auto boardWord = [](int level, const char* word) {
    return [level, word](LanguageContent& c) {
      c.levels[static_cast<size_t>(level - 1)].puzzleItems[0].puzzle = Quillet::SharedText(word);
    };
  };
  // TUPE backwards is EPUT, and reading round the join from P gives PUTE.
  const Example examples[] = {
      {"a French wheel reading PUTE backwards", "fr",
       [](LanguageContent& c) { c.levels[6].words = Quillet::SharedText("TUPE"); }, "wheel \"TUPE\" reads"},
      {"a French level with AND", "fr", boardWord(8, "AND"), "\"AND\" is on the list of entries that are no words"},
      {"a French level with the brand AXA", "fr", boardWord(8, "AXA"), "\"AXA\" is on the list of entries"},
      {"a German level with NEW", "de", boardWord(8, "NEW"), "\"NEW\" is on the list of entries"},
      {"a German level with USW", "de", boardWord(8, "USW"), "\"USW\" is on the list of entries"},
      {"an English level with RPM", "us", boardWord(8, "RPM"), "\"RPM\" is on the list of entries"},
      {"an English board word on the themes list", "us", boardWord(8, "SUICIDE"), "\"SUICIDE\" is on the family themes"},
      {"an English star word on the themes list", "us",
       [](LanguageContent& c) {
         // The word goes on a board as well as among the star words. The expected text starts with
         // "star word", so a report about the board word alone does not satisfy this case.
         c.levels[8].puzzleItems[0].puzzle = Quillet::SharedText("DRUG");
         c.specialWords[9] = "DRUG";
       },
       "star word \"DRUG\" is on the family themes"},
  };
  const std::string data = VERBOSA_SOURCE_DIR "/tools/levelgen/data/";
  // Twelve levels are enough for every index the examples touch.
  const LanguageContent good = ReadBack(Generate(FixtureLexicon(), FixtureOptions(12, 5)));
  for (const Example& example : examples) {
    SCOPED_TRACE(example.name);
    const LanguageRules& rules = *FindLanguage(example.code);
    Blocklist themes, notWords;
    // A list that fails to load stops the test here, rather than later as a puzzling missing
    // message.
    ASSERT_TRUE(themes.AddFile(data + "themes/" + example.code + ".txt", rules));
    ASSERT_TRUE(notWords.AddFile(data + "notwords/" + example.code + ".txt", rules));
    // The file name is the language code followed by "o", so French reads assets/Data/fro.
    const auto wheelFile = Quillet::SafetyUtils::DecompressBytes(
        engine::ReadFileBytes(VERBOSA_SOURCE_DIR "/assets/Data/" + std::string(example.code) + "o").value_or(""));
    ASSERT_TRUE(wheelFile.ok);
    const Quillet::WheelWords wheelWords = Quillet::WheelWords::FromText(wheelFile.text);
    ValidationOptions options;
    options.themes = &themes;
    options.notWords = &notWords;
    options.wheelWords = &wheelWords;
    LanguageContent planted = good;
    // The board words stay English even under French or German rules, so unrelated problems may be
    // reported too. Only the example's own message is looked for.
    planted.code = example.code;
    example.plant(planted);
    std::vector<std::string> problems;
    ValidateLanguage(planted, rules, options, problems);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(example.problem), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace levelgen
