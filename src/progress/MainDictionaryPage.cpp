/*
 * Shows a level's words, or a given list of words, with their meanings on a paged popup. Rebuild
 * is the centre: Collect gathers the entries, Description and EntryText turn them into text,
 * EstimatedHeight sizes them, and the entries are then split into pages of which ShowPage leaves
 * one visible. OnEnable starts a build, and Update starts another when the meanings finish
 * loading. Opening and closing also keep the presenting stack in step with the page.
 */
#include "progress/MainDictionaryPage.h"

#include <algorithm>
#include <cmath>

#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "content/BackgroundControl.h"
#include "device/PopupLayout.h"
#include "dictionary/WordDictionary.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "state/GameData.h"
#include "uikit/LayoutKit.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

constexpr float kPanelHeight = 1500.0f;
constexpr float kMinPanelHeight = 640.0f;
constexpr float kOnePageBottom = 60.0f;  // no page button below a single page
constexpr float kEntryGap = 24.0f;
constexpr engine::Color kTextColour{0.20f, 0.12f, 0.38f, 1.0f};
constexpr const char* kWordColour = "#d9472f";
constexpr const char* kHeaderColour = "#54438f";  // 4.5:1 and more on the page's pale panel

// Letters of a UTF-8 text (lead bytes only).
size_t Letters(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a letter and are not counted, so a two-byte letter such as
  // "é" counts once.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Dots(std::string_view word) {
  std::string dots;
  for (size_t i = 0; i < Letters(word); ++i) dots += i == 0 ? "\u2022" : " \u2022";
  return dots;
}

std::string TrimTrailingLines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string MainDictionaryPage::EntryText(const Entry& entry, const std::string& description, bool rightToLeft) {
  // A word not found yet shows just its length, one dot per letter, and gives away neither
  // spelling nor meaning.
  if (!entry.found) return Dots(entry.word);
  const std::string word = rightToLeft ? engine::ShapeRightToLeft(entry.word) : entry.word;
  std::string text = "<color=";
  text.append(kWordColour).append(">").append(word).append("</color>");
  if (!description.empty()) text.append("\n").append(TrimTrailingLines(description));
  return text;
}

// Adds up wrapped lines for each newline-separated part. If 40 letters fit on a line, a part of 90
// letters takes ceil(2.25) = 3 lines, and an empty part still takes one.
float MainDictionaryPage::EstimatedHeight(const std::string& text) {
  // A letter is about half the font size wide; a line is 1.3 font sizes high.
  const float perLine = kEntryWidth / (kFontSize * 0.5f);
  float lines = 0.0f;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const float letters = static_cast<float>(Letters(std::string_view(text).substr(start, end - start)));
    lines += std::max(1.0f, std::ceil(letters / perLine));
    // Without a further newline, end is the text's size, so this steps past it and ends the loop.
    // An empty text passes through once and counts as one line.
    start = end + 1;
  }
  return lines * kFontSize * 1.3f;
}

void MainDictionaryPage::OpenOnWords(const std::vector<std::string>& words) {
  // The words and the flag are set before the node is activated, because OnEnable builds the page
  // from them. A page that is already active gets no OnEnable and is rebuilt directly.
  onlyWords_ = words;
  onlyWordsSet_ = true;
  if (GetNode().ActiveSelf()) {
    Rebuild();
  } else {
    GetNode().SetActive(true);
  }
}

void MainDictionaryPage::OnEnable() {
  closing_ = false;
  engine::Node* title = GetNode().FindByName("Title");
  if (engine::Text* text = title != nullptr ? title->GetText() : nullptr) {
    text->text = engine::ShapeRightToLeft(GameData::language_dictionary_title);
  }
  Rebuild();
  onlyWordsSet_ = false;
  if (appear_ != nullptr) {
    appear_->SetActive(false);
    appear_->SetActive(true);
  }
  ShellLinks::links().pushViewToPresendingStack(GetNode());
}

void MainDictionaryPage::OnDisable() {
  closing_ = true;
  onlyWords_.clear();
  // Needed when the page is switched off by something other than CloseView; after CloseView it
  // repeats the same call.
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
}

void MainDictionaryPage::CloseView() {
  // A second tap while the page is closing does nothing; OnEnable clears the flag for the next
  // showing.
  if (closing_) return;
  closing_ = true;
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
  GetNode().SetActive(false);
}

void MainDictionaryPage::Update() {
  // The meanings are read in the background: the page fills them in once they are there.
  const WordDictionary* dictionary = WordDictionary::Instance();
  // Rebuild sets builtWithMeanings_ once the meanings are ready, so this fires a single time and
  // not on each frame.
  if (!builtWithMeanings_ && dictionary != nullptr && dictionary->MeaningsReady()) Rebuild();
}

void MainDictionaryPage::Collect() {
  entries_.clear();
  if (onlyWordsSet_) {
    for (const std::string& word : onlyWords_) entries_.push_back({word, true, false});
    return;
  }
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  if (holder == nullptr) return;
  // On the level-complete screen every word of the completed level is found.
  const bool inPlay = ShellLinks::inGameFlag;
  // The current level is also the fallback outside play when no level has been completed, which an
  // order of 0 or less tells.
  const WordLevel& level = inPlay || holder->completedLevel.order <= 0 ? holder->currentLevel() : holder->completedLevel;
  const MatchedWordHandler* matched = MatchedWordHandler::Instance();
  for (const WordPuzzleItem& item : level.puzzleItems) {
    const std::string word = item.puzzle.str();
    bool found = !inPlay;
    // In play, without a matched-word handler each word stays unfound and shows as dots.
    if (inPlay && matched != nullptr) {
      const auto& words = matched->matchedLevelWord;
      found = std::find(words.begin(), words.end(), word) != words.end();
    }
    entries_.push_back({word, found, false});
  }
  if (const WordDictionary* dictionary = WordDictionary::Instance()) {
    for (const std::string& word : dictionary->playerDiscoveredBonusWord) {
      // A bonus word that is already listed is not repeated. Bonus entries come after the level's
      // words, and Rebuild relies on that order to place their heading.
      const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.word == word; });
      if (!listed) entries_.push_back({word, true, true});
    }
  }
}

std::string MainDictionaryPage::Description(const Entry& entry, int senses) const {
  const WordDictionary* dictionary = WordDictionary::Instance();
  if (!entry.found || dictionary == nullptr) return {};
  std::optional<PartOfSpeechMeanings> meanings = dictionary->MeaningsOf(entry.word);
  if (!meanings) return {};
  PartOfSpeechMeanings shown;
  // The limit runs across all parts of speech together: with 2 senses, a noun with three meanings
  // keeps two and a following verb gets none. The check in the outer loop keeps such a verb from
  // adding an empty part.
  int left = senses;
  for (const PartOfSpeechMeaningItem& item : meanings->meaningItems) {
    if (left <= 0) break;
    PartOfSpeechMeaningItem part{item.PartOfSpeech, {}};
    for (const std::string& meaning : item.MeaningList) {
      if (left-- <= 0) break;
      part.MeaningList.push_back(meaning);
    }
    shown.meaningItems.push_back(std::move(part));
  }
  return shown.Description();
}

void MainDictionaryPage::Rebuild() {
  const WordDictionary* dictionary = WordDictionary::Instance();
  // Also true when there is no dictionary or it has no meanings to offer, so Update does not wait
  // for something that will not come.
  builtWithMeanings_ = dictionary == nullptr || !dictionary->MeaningsAvailable() || dictionary->MeaningsReady();
  Collect();
  const bool rightToLeft = BackgroundControl::is_ar_language;
  const bool noMeanings = dictionary != nullptr && !dictionary->MeaningsAvailable();
  SafeSetActive(note_, noMeanings);
  if (engine::Text* note = note_ != nullptr ? note_->GetText() : nullptr) {
    note->text = engine::ShapeRightToLeft(GameData::language_no_meanings);
  }
  // The note takes 110 at the top when it shows; the heading and the entries move down by as much.
  float top = kContentTop + (noMeanings ? 110.0f : 0.0f);
  if (heading_ != nullptr) {
    heading_->Transform().anchoredPosition.y = -(top + 25.0f);
    if (engine::Text* text = heading_->GetText()) {
      text->text = engine::ShapeRightToLeft(GameData::language_level_words);
      // Left-aligned as built: the layout swaps the side right to left.
      text->alignment = engine::TextAlignment::MiddleLeft;
    }
    SafeSetActive(heading_, !onlyWordsSet_);
    if (!onlyWordsSet_) top += 70.0f;
  }
  const float available = kPanelHeight - top - kContentBottom;

  // The texts with as many senses as let every entry fit on one page (at least one sense).
  std::vector<std::string> texts;
  std::vector<float> heights;
  float total = 0.0f;
  // Tries the fullest texts first and drops one sense per round. If even one sense each is too
  // tall, the loop ends with those shortest texts and the entries are spread over pages below.
  for (int senses = kMaxSenses; senses >= 1; --senses) {
    texts.clear();
    heights.clear();
    total = 0.0f;
    for (const Entry& entry : entries_) {
      texts.push_back(EntryText(entry, Description(entry, senses), rightToLeft));
      heights.push_back(EstimatedHeight(texts.back()));
      total += heights.back() + kEntryGap;
    }
    if (total <= available) break;
  }

  // Going backwards, the indices still to be visited stay valid whether or not a child leaves the
  // list at once.
  for (size_t i = list_->ChildCount(); i-- > 0;) list_->Child(i).Destroy();
  pages_.assign(1, {});
  float used = 0.0f;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // With 1000 available and three entries of 400, the third would start at 848 and end at 1248,
    // so it opens a new page. The check for an empty page lets an entry taller than a page have
    // one to itself without a blank page before it.
    if (used + heights[i] > available && !pages_.back().empty()) {
      pages_.push_back({});
      used = 0.0f;
    }
    engine::Node& node = LayoutKit::AddLabel(*list_, "DictionaryEntry" + std::to_string(i), texts[i], {}, {}, kFontSize,
                                             kTextColour, engine::TextAlignment::UpperLeft);
    LayoutKit::TextOf(node).bestFit = false;
    // The anchor is the top middle, so positions run downwards as negative y, and half the height
    // is added to reach the entry's centre. Entries of different pages share the same places until
    // ShowPage hides all but one page.
    LayoutKit::Anchor(node, {0.5f, 1.0f}, {0.0f, -(top + used + heights[i] * 0.5f)}, {kEntryWidth, heights[i]});
    // True just for the first bonus entry, as the bonus words sit together at the end. Being a
    // child of that entry, the heading is shown and hidden with it.
    if (entries_[i].bonus && (i == 0 || !entries_[i - 1].bonus)) {
      // The bonus words' heading rides on their first entry.
      engine::Node& heading = LayoutKit::AddLabel(node, "BonusHeading", "", {0, heights[i] * 0.5f + 8}, {kEntryWidth, 40}, 32);
      LayoutKit::TextOf(heading).text = "<color=" + std::string(kHeaderColour) + ">" +
                                        engine::ShapeRightToLeft(GameData::language_bonus_words_title) + "</color>";
      LayoutKit::TextOf(heading).alignment = LayoutKit::TextOf(node).alignment;
    }
    pages_.back().push_back(i);
    used += heights[i] + kEntryGap;
  }
  // A level whose words fit on one page gets a panel as tall as they need, not a tall empty one.
  if (engine::Node* window = list_->Parent()) {
    const float fitted = std::max(kMinPanelHeight, top + used + kOnePageBottom);
    // With several pages the panel keeps its full height, since used then covers the last page
    // alone. A single page with top + used at 700 gets 760, and a very short one gets the minimum
    // of 640.
    window->Transform().sizeDelta.y = pages_.size() > 1 ? kPanelHeight : std::min(kPanelHeight, fitted);
  }
  ShowPage(0);
}

void MainDictionaryPage::ShowPage(int page) {
  // The remainder wraps the button round: with 3 pages, asking for page 3 shows page 0 again.
  page_ = pages_.empty() ? 0 : page % static_cast<int>(pages_.size());
  for (size_t p = 0; p < pages_.size(); ++p) {
    for (const size_t i : pages_[p]) SafeSetActive(list_->FindByName("DictionaryEntry" + std::to_string(i)), static_cast<int>(p) == page_);
  }
  SafeSetActive(pageButton_, pages_.size() > 1);
  if (pageButton_ != nullptr) {
    if (engine::Node* caption = pageButton_->FindByName("Caption")) {
      if (engine::Text* text = caption->GetText()) {
        text->text = std::to_string(page_ + 1) + " / " + std::to_string(pages_.size()) + "  \u203A";
      }
    }
  }
}

void MainDictionaryPage::NextPage() { ShowPage(page_ + 1); }

MainDictionaryPage& MainDictionaryPage::Build(engine::Node& parent) {
  const PopupFrame frame = PopupLayout::Build(parent, "DictionaryPage", kPanelHeight, "DictionaryCloseButton");
  if (engine::Image* shade = frame.root->GetImage()) shade->color.a = 0.7f;
  auto& page = frame.root->AddComponent<MainDictionaryPage>();
  page.appear_ = frame.appear;
  engine::Node& note = LayoutKit::AddLabel(*frame.window, "DictionaryNote", "", {}, {}, 36, kTextColour);
  LayoutKit::Anchor(note, {0.5f, 1.0f}, {0.0f, -(kContentTop + 40.0f)}, {kEntryWidth, 90});
  page.note_ = &note;
  engine::Node& heading = LayoutKit::AddLabel(*frame.window, "LevelWordsHeading", "", {}, {}, 34,
                                              engine::Color::FromBytes(0x54, 0x43, 0x8f));
  LayoutKit::Anchor(heading, {0.5f, 1.0f}, {0.0f, -kContentTop}, {kEntryWidth, 50});
  page.heading_ = &heading;
  engine::Node& list = frame.window->AddChild("DictionaryList");
  LayoutKit::Stretch(list);
  // This must be set before the page is first enabled, since Rebuild uses list_ without a null
  // check, unlike the note, the heading and the page button.
  page.list_ = &list;
  engine::Node& more = PopupLayout::AddPillButton(*frame.window, "DictionaryPageButton", "ui/btn_blue", {}, {300, 120});
  LayoutKit::Anchor(more, {0.5f, 0.0f}, {0.0f, 90.0f}, {300, 120});
  more.GetComponent<engine::Button>()->onClick.Subscribe([&page] { page.NextPage(); });
  // Hidden until ShowPage finds more than one page.
  more.SetActive(false);
  page.pageButton_ = &more;
  frame.close->GetComponent<engine::Button>()->onClick.Subscribe([&page] { page.CloseView(); });
  return page;
}

}  // namespace Quillet
