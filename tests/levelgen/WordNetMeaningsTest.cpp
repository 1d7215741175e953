// Meanings from a WordNet database: base forms of inflected words, the definition without its
// examples, the order and number of senses, and the file's lines. A tiny database is written here
// in WordNet's own formats (synsets found by their byte offset in data.*).
#include "levelgen/WordNetMeanings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace levelgen {
namespace {

// Builds a small WordNet database in a temporary folder before each test and loads it, so that
// lookups run against real files with known contents. WritePart lays out the synsets first, noting
// the byte offset of each, then writes an index whose entries point at those offsets. SetUp writes
// the four parts of speech and two exception lists before calling Load. The tests then ask for
// senses by word, or for the finished text.
class WordNetFixture : public ::testing::Test {
 protected:
  // Writes data.<part> from glosses and index.<part> pointing at them; lemmas map to gloss indexes.
  void WritePart(const std::string& name, char pos, const std::vector<std::string>& glosses,
                 const std::map<std::string, std::pair<int, std::vector<int>>>& lemmas) {
    // The header's bytes count towards the offsets: it is 24 bytes long, so the first synset sits
    // at 00000024.
    std::string data = "  1 licence header line\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < glosses.size(); ++i) {
      // Taken before the line is appended, so it is where the synset's line starts, the same
      // number the line itself opens with.
      offsets.push_back(data.size());
      char offset[16];
      std::snprintf(offset, sizeof offset, "%08zu", data.size());
      data += std::string(offset) + " 05 " + pos + " 01 word 0 000 | " + glosses[i] + "  \n";
    }
    std::string index = "  1 licence header line\n";
    for (const auto& [lemma, entry] : lemmas) {
      // After the lemma and part come the synset count, one pointer symbol, the sense count and
      // the use count that ranks the parts. The noun "cat" gives "cat n 2 1 @ 2 2", then its two
      // offsets.
      index += lemma + " " + pos + " " + std::to_string(entry.second.size()) + " 1 @ " +
               std::to_string(entry.second.size()) + " " + std::to_string(entry.first);
      for (const int g : entry.second) {
        char offset[16];
        std::snprintf(offset, sizeof offset, "%08zu", offsets[static_cast<size_t>(g)]);
        index += std::string(" ") + offset;
      }
      index += "  \n";
    }
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before Load reads them.
    std::ofstream(dir.path() / ("data." + name)) << data;
    std::ofstream(dir.path() / ("index." + name)) << index;
  }
  void SetUp() override {
    // The use counts matter to the order tests: "cat" has 2 as a noun and 0 as a verb, while
    // "stone" has 0 as both.
    WritePart("noun", 'n',
              {"feline mammal usually having thick soft fur; \"cats purr\"", "an informal term for a youth or man",
               "a hard body of a fruit", "a mouse and its kin"},
              {{"cat", {2, {0, 1}}}, {"mouse", {1, {3}}}, {"stone", {0, {2}}}});
    WritePart("verb", 'v', {"move fast by using one's feet", "beat with a whip", "throw stones at"},
              {{"run", {9, {0}}}, {"cat", {0, {1}}}, {"stone", {0, {2}}}});
    WritePart("adj", 'a', {"above average in size"}, {{"big", {3, {0}}}});
    // With no lemmas, both files hold just the header line, so Load must also accept an empty
    // part.
    WritePart("adv", 'r', {}, {});
    std::ofstream(dir.path() / "noun.exc") << "mice mouse\n";
    std::ofstream(dir.path() / "verb.exc") << "ran run\n";
    std::string error;
    ASSERT_TRUE(wordnet.Load(dir.path().string(), error)) << error;
  }

  // Declared before the database so that it is destroyed after it, and the folder outlives its
  // reader.
  testing_support::TempDir dir{"wordnet"};
  WordNetMeanings wordnet;
};

TEST_F(WordNetFixture, InflectedWordsTakeTheirBaseFormsMeanings) {
  struct Case {
    const char* word;
    const char* pos;
    const char* first;
  };
  // Each base form must be in the index: "STONED" needs -ed replaced by -e to reach "stone", while
  // "BIGEST" only loses -est to reach "big".
  const Case cases[] = {
      {"CAT", "n", "feline mammal usually having thick soft fur"},
      {"CATS", "n", "feline mammal usually having thick soft fur"},  // rule: -s
      {"MICE", "n", "a mouse and its kin"},                          // exception list
      {"RAN", "v", "move fast by using one's feet"},                 // exception list
      {"RUNS", "v", "move fast by using one's feet"},
      {"STONED", "v", "throw stones at"},                            // -ed
      {"BIGEST", "adj", "above average in size"},                    // -est
  };
  for (const Case& c : cases) {
    const auto senses = wordnet.Senses(c.word, 3);
    ASSERT_FALSE(senses.empty()) << c.word;
    EXPECT_EQ(senses[0].partOfSpeech, c.pos) << c.word;
    EXPECT_EQ(senses[0].meaning, c.first) << c.word;
  }
  EXPECT_TRUE(wordnet.Senses("XYZZY", 3).empty());
}

TEST_F(WordNetFixture, MostUsedPartFirstAtMostTwoEachWhileAnotherHasSomeAndThreeInAll) {
  const auto cat = wordnet.Senses("cat", 3);
  ASSERT_EQ(cat.size(), 3u);
  EXPECT_EQ(cat[0].partOfSpeech, "n");
  EXPECT_EQ(cat[1].partOfSpeech, "n");
  EXPECT_EQ(cat[2].partOfSpeech, "v");
  EXPECT_EQ(cat[2].meaning, "beat with a whip");
  // Equal use: the parts keep WordNet's order (noun, verb, adjective, adverb).
  const auto stone = wordnet.Senses("stone", 3);
  // Three are asked for, but each part has one sense, so the result is shorter than the limit.
  ASSERT_EQ(stone.size(), 2u);
  EXPECT_EQ(stone[0].partOfSpeech, "n");
  EXPECT_EQ(wordnet.Senses("cat", 1).size(), 1u);
}

TEST(WordNetMeanings, DefinitionDropsExamplesAndSpaces) {
  EXPECT_EQ(WordNetMeanings::Definition("a domestic cat; \"the cat sat\"; \"two cats\""), "a domestic cat");
  EXPECT_EQ(WordNetMeanings::Definition(" beat with a whip  "), "beat with a whip");
  // A semicolon alone does not end the definition; only quoted examples are dropped.
  EXPECT_EQ(WordNetMeanings::Definition("one; two"), "one; two");
  EXPECT_EQ(WordNetMeanings::Definition("\"only an example\""), "");
}

TEST_F(WordNetFixture, TheFileHoldsOneSenseALineWordsSortedAndOnlyKnownWords) {
  // "cat" and "CAT" merge into one upper-case entry, and the unknown and empty words add no line.
  // The limit of 2 leaves out the verb sense of "CAT". "RAN" stays as given although its meaning
  // comes from "run".
  EXPECT_EQ(MeaningsText(wordnet, {"RAN", "cat", "QQQ", "CAT", ""}, 2),
            "CAT\tn\tfeline mammal usually having thick soft fur\n"
            "CAT\tn\tan informal term for a youth or man\n"
            "RAN\tv\tmove fast by using one's feet\n");
}

}  // namespace
}  // namespace levelgen
