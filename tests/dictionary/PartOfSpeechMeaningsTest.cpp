/*
 * Checks the text built from a word's meanings, grouped by part of speech. It is worked out on the
 * first call and then kept.
 */
#include "dictionary/PartOfSpeechMeanings.h"

#include <gtest/gtest.h>

namespace Quillet {
namespace {

TEST(PartOfSpeechMeanings, DescriptionNumbersEveryMeaningAcrossItems) {
  struct Case {
    const char* name;
    std::vector<PartOfSpeechMeaningItem> items;
    const char* text;
  };
  // The number runs on across items and does not restart: two nouns take 1 and 2, so the verb
  // takes 3. An item without meanings uses up no number.
  const Case cases[] = {
      {"two items", {{"n", {"A", "B"}}, {"v", {"C"}}}, "1.(n) A\n\n2.(n) B\n\n3.(v) C\n\n"},
      {"an empty item adds nothing", {{"n", {"A"}}, {"adj", {}}, {"v", {"C"}}}, "1.(n) A\n\n2.(v) C\n\n"},
      {"no items", {}, ""},
      {"empty part of speech", {{"", {"A"}}}, "1.() A\n\n"},
  };
  for (const Case& c : cases) {
    PartOfSpeechMeanings meanings;
    meanings.meaningItems = c.items;
    EXPECT_EQ(meanings.Description(), c.text) << c.name;
  }
}

TEST(PartOfSpeechMeanings, DescriptionIsWorkedOutOnce) {
  PartOfSpeechMeanings meanings;
  meanings.meaningItems = {{"n", {"first"}}};
  EXPECT_EQ(meanings.Description(), "1.(n) first\n\n");
  // Items added after the first call do not show, so they must be complete before Description is
  // asked for.
  meanings.meaningItems.push_back({"v", {"second"}});
  EXPECT_EQ(meanings.Description(), "1.(n) first\n\n");  // the kept text
}

}  // namespace
}  // namespace Quillet
