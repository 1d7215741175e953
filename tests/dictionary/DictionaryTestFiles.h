#pragma once
// Synthetic word files for the dictionary tests, and a world to run a WordDictionary in: a
// temporary assets folder with the English files, an in-memory store, a fake platform and a
// scene.

#include <chrono>
#include <string>

#include "content/LevelTestFiles.h"
#include "content/SafetyUtils.h"
#include "dictionary/WordDictionary.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace Quillet::testing {

// Word j (from 1) of level i: "W<i>X<j>", so every level's words are its own.
// (Texts are built by appending: GCC 12 warns falsely about `"literal" + std::string` at -O3.)
inline std::string BonusWordOf(int32_t level, int word) {
  std::string text = "W";
  text += std::to_string(level);
  text += 'X';
  text += std::to_string(word);
  return text;
}
inline std::string SpecialWordOf(int32_t level) {
  std::string text = "S";
  text += std::to_string(level);
  return text;
}

// `levels` lines "i-W<i>X1;W<i>X2;...", no final line feed.
inline std::string NumberedBonusFile(int32_t levels, int wordsPerLevel) {
  std::string text;
  for (int32_t i = 1; i <= levels; ++i) {
    if (i > 1) text += '\n';
    text += std::to_string(i);
    text += '-';
    for (int j = 1; j <= wordsPerLevel; ++j) {
      if (j > 1) text += ';';
      text += BonusWordOf(i, j);
    }
  }
  return text;
}

// `levels` lines "i-S<i>", every `every`-th level (every = 1: all of them).
inline std::string NumberedSpecialFile(int32_t levels, int every) {
  std::string text;
  for (int32_t i = 1; i <= levels; ++i) {
    if (i > 1) text += '\n';
    text += std::to_string(i);
    if (i % every == 0) {
      text += '-';
      text += SpecialWordOf(i);
    }
  }
  return text;
}

// Services, assets and a scene for one WordDictionary (each test starts with its links unset).
class DictionaryWorld {
 public:
  explicit DictionaryWorld(const std::string& name)
      : assets_("dictionary_" + name), services_({&store, &platform, nullptr, nullptr}) {
  }

  // The English content files: compressed bonus and special texts, plain interface strings.
  void WriteFiles(const std::string& bonus, const std::string& special, const std::string& languageJson) const {
    assets_.Write("Data/usl", "levels");  // English needs no level file to be chosen; harmless
    assets_.Write("Data/usb", SafetyUtils::Compress(bonus));
    assets_.Write("Data/uss", SafetyUtils::Compress(special));
    assets_.Write("Language/ust", languageJson);
  }

  // A level file of `count` synthetic levels (see SyntheticLevels), replacing the placeholder.
  void WriteLevels(int count) const { assets_.Write("Data/usl", SafetyUtils::Compress(SyntheticLevels(count))); }

  // Adds a WordDictionary on an active node: it wakes and starts its build at once.
  WordDictionary& AddDictionary() { return scene.Root().AddChild("dictionary").AddComponent<WordDictionary>(); }

  static bool WaitForTables(const WordDictionary& dictionary) {
    return dictionary.WaitForTables(std::chrono::seconds(60)) && dictionary.TablesReady();
  }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;

 private:
  TempAssets assets_;
  engine::ScopedServices services_;

 public:
  // Last, so it goes first: its components are torn down while the services still exist.
  engine::Scene scene;
};

}  // namespace Quillet::testing
