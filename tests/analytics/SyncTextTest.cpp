#include "analytics/SyncText.h"

#include <gtest/gtest.h>

namespace Quillet {
namespace {

TEST(SyncTextTest, EncryptMatchesKnownQueries) {
  struct Case {
    const char* text;
    const char* query;
  };
  // "abc" -> YWJj (no padding, reversed whole); "ab" -> YWI= (padding kept after the reversal);
  // "a" -> YQ==; ">>?" -> Pj4/ and "é>>?" -> w6k+Pj8= show "/", "+" and "=" escaped.
  const Case cases[] = {
      {"abc", "jJWY"},
      {"ab", "IWY%3D"},
      {"a", "QY%3D%3D"},
      {"", ""},
      {">>?", "%2F4jP"},
      {"\xc3\xa9>>?", "8jP%2Bk6w%3D"},
      {"\xc3\xbf\xc3\xbe", "gvD%2F7w%3D%3D"},  // "ÿþ": Base64 w7/Dvg==
  };
  for (const auto& c : cases) EXPECT_EQ(SyncText::Encrypt(c.text), c.query) << c.text;
}

TEST(SyncTextTest, DecryptUndoesEncrypt) {
  const std::string texts[] = {
      "abc", "", "a", "ab", R"({"id":"Guest_1","level":12,"coins":199,"language":"ar"})",
      "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9",  // Arabic
      "\xf0\x9f\x98\x80 emoji", std::string(1000, 'z')};
  for (const auto& text : texts) {
    const auto back = SyncText::Decrypt(SyncText::Encrypt(text));
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, text);
  }
}

TEST(SyncTextTest, DecryptRejectsWhatEncryptCannotProduce) {
  const char* bad[] = {
      "%G1",       // bad escape
      "%4",        // truncated escape
      "jJW",       // not a multiple of four
      "jJ*Y",      // outside the alphabet
      "%3DjJW",    // padding first
      "_8",        // "_" survives the query but is not Base64
      "8%3D%3D",   // wrong length with padding
      "5%2F%2F%3D",  // padding over non-zero bits
      "4%2F%2F%3D"   // the bytes FF FE: Base64, but not UTF-8
  };
  for (const char* text : bad) EXPECT_FALSE(SyncText::Decrypt(text).has_value()) << text;
}

}  // namespace
}  // namespace Quillet
