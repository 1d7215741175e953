// Word lists become wheel words: upper case by the language's rules, accents folded where the
// language folds them, one UTF-16 unit per letter; everything else is left out.
#include <gtest/gtest.h>

#include "engine/Utf.h"
#include "levelgen/LanguageRules.h"
#include "levelgen/Lexicon.h"

namespace levelgen {
namespace {

struct NormalizeCase {
  const char* lang;
  const char* raw;
  const char* expected;  // nullptr: left out
  WordSource source = WordSource::List;
};

TEST(NormalizeWord, UpperCasesFoldsAndLeavesOutWhatAWheelCannotSpell) {
  const NormalizeCase cases[] = {
      {"us", "cat", "CAT"},
      {"us", "Paris", nullptr},          // a name
      {"us", "don't", nullptr},
      {"us", "ox", nullptr},             // too short
      {"us", "abandoned", nullptr},      // longer than any wheel
      {"de", "straße", nullptr},         // ß upper-cases to SS: the length changes
      {"de", "Haus", "HAUS"},            // German nouns are capitalised
      {"de", "Bär", "BÄR"},
      {"de", "ABC", nullptr},            // abbreviation
      {"fr", "café", "CAFE"},
      {"fr", "cœur", "COEUR"},
      {"fr", "garçon", "GARCON"},
      {"es", "niño", "NIÑO"},            // Ñ is a letter of its own
      {"es", "canción", "CANCION"},
      {"sv", "kött", "KÖTT"},
      {"sv", "idé", nullptr},            // no folding in Swedish
      {"pl", "łódź", "ŁÓDŹ"},
      {"nl", "één", nullptr},
      {"ar", "كِتَاب", "كتاب"},            // vowel signs are not wheel letters
      {"ar", "أسد", "اسد"},              // hamza on alef is typed as plain alef
      {"us", "The", "THE", WordSource::Corpus},  // running text: a capital may start a sentence
      {"ru", "ёлка", "ЕЛКА"},            // Ё is written Е
      {"ru", "объём", "ОБЪЕМ"},
      {"ru", "taxi", nullptr},           // Latin letters are no Russian letters
      {"ru", "Москва", nullptr},         // a name
      {"tr", "iğne", "İĞNE"},            // dotted i upper-cases to İ
      {"tr", "ırmak", "IRMAK"},          // dotless ı to I
      {"tr", "kâr", "KAR"},              // the circumflex is not typed
      {"tr", "İzmir", nullptr},
      {"cs", "čtvrť", "ČTVRŤ"},
      {"cs", "kůň", "KŮŇ"},
      {"el", "λόγος", "ΛΟΓΟΣ"},          // capitals carry no accents; ς is Σ
      {"el", "ρολόι", "ΡΟΛΟΙ"},
      {"el", "Αθήνα", nullptr},
      {"el", "alpha", nullptr},
      {"ro", "fată", "FATA"},            // played without diacritics
      {"ro", "școală", "SCOALA"},
      {"ro", "ţară", "TARA"},            // the older cedilla form folds the same way
      {"bg", "път", "ПЪТ"},
      {"bg", "ёлка", nullptr},           // Ё is no Bulgarian letter
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.raw);
    const LanguageRules* rules = FindLanguage(c.lang);
    ASSERT_NE(rules, nullptr);
    const auto word = NormalizeWord(c.raw, *rules, c.source);
    if (c.expected == nullptr) {
      EXPECT_FALSE(word.has_value()) << engine::Utf16ToUtf8(*word);
    } else {
      ASSERT_TRUE(word.has_value());
      EXPECT_EQ(engine::Utf16ToUtf8(*word), c.expected);
    }
  }
}

TEST(NormalizeWord, LowerFormRoundTripsOrIsRefused) {
  const LanguageRules& de = *FindLanguage("de");
  EXPECT_EQ(LowerFormOf(u"BÄR", de), std::optional<std::string>("bär"));
  // A star word stored in lower case must give the board word back in the game's case rules.
  const LanguageRules& tr = *FindLanguage("tr");
  EXPECT_EQ(LowerFormOf(u"İĞNE", tr), std::optional<std::string>("iğne"));
  EXPECT_EQ(LowerFormOf(u"IRMAK", tr), std::optional<std::string>("ırmak"));
  EXPECT_EQ(LowerFormOf(u"ΛΟΓΟΣ", *FindLanguage("el")), std::optional<std::string>("λογος"));
  // Arabic has no case: a star word can only be stored as it is.
  EXPECT_FALSE(LowerFormOf(u"كتاب", *FindLanguage("ar")).has_value());
}

TEST(Blocklist, BlocksEntriesAndTheirShortEndings) {
  Blocklist list;
  list.Add(u"DAMN");
  list.Add(u"ASS");
  EXPECT_TRUE(list.Blocks(u"DAMN"));
  EXPECT_TRUE(list.Blocks(u"DAMNED"));
  EXPECT_FALSE(list.Blocks(u"DAMNATION"));  // a long ending makes another word
  EXPECT_TRUE(list.Blocks(u"ASS"));
  EXPECT_FALSE(list.Blocks(u"ASSET"));      // short stems block only themselves
  EXPECT_FALSE(list.Blocks(u"DAM"));
}

TEST(SubMultisets, VisitsEachDistinctSubMultisetOnce) {
  std::vector<std::u16string> seen;
  ForEachSubMultiset(u"AAB", 1, 3, [&](std::u16string_view s) { seen.emplace_back(s); });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"A", u"AA", u"AAB", u"AB", u"B"}));
}

}  // namespace
}  // namespace levelgen
