#pragma once
// The dictionary page ("DictionaryPage"): the words of the level on the board with their meanings
// (the words still to find hidden as dots, one a letter, so nothing is given away), then the bonus
// words found in it. Opened by the book button of the play and level-complete screens, or by a tap
// on a filled board cell, which lists only the found words through that cell. A word the meanings
// file does not know is shown alone; a language without meanings says so on the page.
//
// The page fits its entries to the panel: fewer senses per word when many words are listed, and
// pages turned with a button when even one sense each does not fit.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "uikit/ViewInterfaces.h"

namespace engine {
class Node;
}

namespace Quillet {

class MainDictionaryPage final : public engine::Component, public IPopupView {
 public:
  static constexpr float kContentTop = 200.0f;    // below the ribbon
  static constexpr float kContentBottom = 170.0f; // above the page button
  static constexpr float kEntryWidth = 840.0f;
  static constexpr int kFontSize = 38;
  static constexpr int kMaxSenses = 3;

  struct Entry {
    std::string word;  // as the level stores it
    bool found = true;
    bool bonus = false;
  };

  // The entries listed now, in order.
  const std::vector<Entry>& Entries() const { return entries_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int CurrentPage() const { return page_; }

  // Opens the page on these words only (a tap on a board cell).
  void OpenOnWords(const std::vector<std::string>& words);
  void NextPage();
  void CloseView() override;

  // The entry's text: the word (or its dots) and, below it, its numbered meanings.
  static std::string EntryText(const Entry& entry, const std::string& description, bool rightToLeft);
  // The height an entry's text takes on the page, estimated from its lines.
  static float EstimatedHeight(const std::string& text);

  static MainDictionaryPage& Build(engine::Node& parent);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Collect();
  void Rebuild();
  void ShowPage(int page);
  std::string Description(const Entry& entry, int senses) const;

  engine::Node* list_ = nullptr;
  engine::Node* note_ = nullptr;
  engine::Node* heading_ = nullptr;
  engine::Node* pageButton_ = nullptr;
  engine::Node* appear_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<std::string> onlyWords_;
  bool onlyWordsSet_ = false;
  std::vector<std::vector<size_t>> pages_;
  int page_ = 0;
  bool builtWithMeanings_ = false;
  bool closing_ = false;
};

}  // namespace Quillet
