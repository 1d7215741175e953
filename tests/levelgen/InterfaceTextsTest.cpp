// Every language's interface texts have every text the English ones have (a missing one shows
// the key or nothing), no key English lacks (a misspelt key), and the same placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "levelgen/ContentFiles.h"
#include "levelgen/LanguageRules.h"

namespace levelgen {
namespace {

std::map<std::string, std::string> Read(const std::filesystem::path& path) {
  std::map<std::string, std::string> texts;
  std::vector<std::string> others;
  std::string error;
  EXPECT_TRUE(ReadInterfaceTexts(path.string(), texts, others, error)) << error;
  EXPECT_TRUE(others.empty()) << path << ": \"" << others.front() << "\" is not a string";
  return texts;
}

TEST(ShippedInterfaceTexts, EveryLanguageHasEveryEnglishTextAndNoOther) {
  const std::filesystem::path folder = VERBOSA_SOURCE_DIR "/assets/Language";
  const auto english = Read(folder / "ust");
  ASSERT_FALSE(english.empty());
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 3 || name.back() != 't' || name == "ust") continue;
    SCOPED_TRACE(name);
    ++languages;
    const auto texts = Read(entry.path());
    const LanguageRules* rules = FindLanguage(name.substr(0, 2));
    ASSERT_NE(rules, nullptr) << "no language rules for " << name;
    for (const auto& [key, text] : english) {
      const auto found = texts.find(key);
      if (found == texts.end() || found->second.empty()) {
        ADD_FAILURE() << "\"" << key << "\" is missing";
        continue;
      }
      // Right-to-left texts join the number and the words instead (the validator checks them).
      if (!rules->rightToLeft) {
        EXPECT_EQ(found->second.find("{0}") != std::string::npos, text.find("{0}") != std::string::npos)
            << "\"" << key << "\": " << found->second;
      }
    }
    for (const auto& [key, text] : texts) EXPECT_EQ(english.count(key), 1u) << "\"" << key << "\" is no English text";
  }
  EXPECT_GT(languages, 0);
}

}  // namespace
}  // namespace levelgen
