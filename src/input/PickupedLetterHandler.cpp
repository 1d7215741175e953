/*
 * Collects the letters of a stroke and judges the word when the finger lifts. Hub events drive it:
 * adding or removing a letter changes pickupedWords and publishes the new word, and lifting the
 * finger runs CheckOnFingerLeftScreen, which settles empty, wrong-length and one-letter selections
 * itself and passes the rest to EvaluateWord. Verdicts leave as sounds and events, and new words
 * are recorded with the level's word handler or the dictionary. The combo rises on the hub's
 * reveal events and a miss sets it to 0.
 */
#include "input/PickupedLetterHandler.h"

#include <algorithm>

#include "audio/SoundKey.h"
#include "board/BoardLinks.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "content/BackgroundControl.h"
#include "dictionary/WordDictionary.h"
#include "engine/SaturatingMath.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Utf.h"
#include "input/WordGestureReceiver.h"
#include "input/WordInputHooks.h"
#include "input/WordSounds.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

// The content prefix names the language ("fr_"); English content is "us_".
std::string CaseLanguage() {
  if (engine::Services::Current().platform == nullptr) return {};
  std::string code = BackgroundControl::GetLanguagePrefix();
  // The underscore goes first, which is why the comparison below is with "us": "fr_" gives "fr",
  // while "us_" gives "us" and then "en".
  if (!code.empty() && code.back() == '_') code.pop_back();
  return code == "us" ? "en" : code;
}

}  // namespace

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
namespace {
PickupedLetterHandler::Links thePickupedLetterHandlerLinks;
}  // namespace

PickupedLetterHandler::Links& PickupedLetterHandler::links() { return thePickupedLetterHandlerLinks; }

std::string PickupedLetterHandler::ToUpperForContent(std::string_view text) const {
  return engine::ToUpper(text, caseLanguage);
}

void PickupedLetterHandler::Awake() {
  caseLanguage = CaseLanguage();
  ForwardDictionaryReveals();
  forLife_.Add(onPickupExistedDictionaryWord.Scoped([](const std::string&) {
    // The link is looked up when the event fires, so the scene's wiring may fill it after this
    // handler has woken.
    links().bonusWordAlreadyExist();
  }));
  // Nothing is published here; the bubble clears itself on the same event.
  forLife_.Add(WordInputHooks::onViewWillDisAppear.Scoped([this] { cleanWords(); }));
  SubscribeHub();
}

void PickupedLetterHandler::ForwardDictionaryReveals() {
  // The evaluator is where bonus words are added, and it links both the hub and the dictionary.
  GameEventController* hub = GameEventController::Instance();
  WordDictionary* dictionary = WordDictionary::Instance();
  // Needs both objects, and either may be absent at Awake, so Start calls this again.
  if (hub != nullptr && dictionary != nullptr) hub->ForwardBonusWordReveals(dictionary->onBonusWordReveal);
}

void PickupedLetterHandler::Start() {
  if (!hubWired_) SubscribeHub();
  ForwardDictionaryReveals();
  if (!hubWired_) engine::Log::Error("PickupedLetterHandler: no play-session hub; the wheel cannot spell");
}

void PickupedLetterHandler::SubscribeHub() {
  if (GameEventController* hub = GameEventController::Instance()) {
    // Marks the hub as found so that Start does not subscribe a second time, which would add each
    // letter twice.
    hubWired_ = true;
    forLife_.Add(hub->onAddWord.Scoped([this](WordGestureReceiver* letter) { AddLetter(letter); }));
    forLife_.Add(hub->onRemoveSelectWordAtIndex.Scoped([this](int32_t index) { RemoveLetterAt(index); }));
    forLife_.Add(hub->onFingerLeftScreen.Scoped([this] { CheckOnFingerLeftScreen(); }));
    // The addition saturates, so a combo at the int32 maximum stays there instead of wrapping to a
    // negative number.
    forLife_.Add(hub->onWordReveal.Scoped([this] { SetComboCount(engine::AddSaturated(ComboCount(), 1)); }));
    forLife_.Add(hub->onBonusWordReveal.Scoped([this] { SetComboCount(engine::AddSaturated(ComboCount(), 1)); }));
    forLife_.Add(hub->onLevelCompleted.Scoped([this] { SetComboCount(0); }));
  }
}

void PickupedLetterHandler::OnEnable() {
  whileEnabled_.Add(WordInputHooks::onPopupViewOnScreen.Scoped([this] {
    if (!pickupedWords.empty()) cleanWords();
  }));
  whileEnabled_.Add(WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& type) {
    // A guide that IsPlayGuide accepts leaves the stroke as it is; another kind drops the selected
    // letters.
    if (!pickupedWords.empty() && !WordInputHooks::IsPlayGuide(type)) cleanWords();
  }));
}

void PickupedLetterHandler::OnDisable() { whileEnabled_.Clear(); }

void PickupedLetterHandler::AddLetter(WordGestureReceiver* letter) {
  if (letter == nullptr) return;
  // The letter joins the list before PublishWord, which builds the word from that list.
  pickupedWords.push_back(letter);
  letter->Select();
  PublishWord();
}

void PickupedLetterHandler::RemoveLetterAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= pickupedWords.size()) return;
  WordGestureReceiver* letter = pickupedWords[static_cast<size_t>(index)];
  // Clearing the flag lets the same letter be picked again later in this stroke.
  letter->didAddToList = false;
  letter->Cancel();
  pickupedWords.erase(pickupedWords.begin() + index);
  PublishWord();
}

void PickupedLetterHandler::Forget(const WordGestureReceiver& letter) {
  // Only the pointer is dropped: the letter calls this from its own OnDestroy, so it is neither
  // recoloured nor is a word published.
  std::erase(pickupedWords, &letter);
}

void PickupedLetterHandler::cleanWords() {
  for (WordGestureReceiver* letter : pickupedWords) {
    // Without this reset the letter's next Pick would be read as backing up along the path instead
    // of as a new selection.
    letter->didAddToList = false;
    letter->Cancel();
  }
  pickupedWords.clear();
}

std::string PickupedLetterHandler::CurrentWord() const {
  std::u16string units;
  units.reserve(pickupedWords.size());
  for (const WordGestureReceiver* letter : pickupedWords) units.push_back(letter->character);
  return ToUpperForContent(engine::Utf16ToUtf8(units));
}

void PickupedLetterHandler::PublishWord() {
  // Saves joining and upper-casing the letters when nobody listens.
  if (onPickupWordChange.Empty()) return;
  onPickupWordChange.Raise(CurrentWord());
}

void PickupedLetterHandler::PublishEmpty() { onPickupWordChange.Raise(std::string()); }

int32_t PickupedLetterHandler::ComboCount() const { return GUITypedStore::GetInt(tempPlayingBrilliancePointKey, 0); }

void PickupedLetterHandler::SetComboCount(int32_t value) {
  // The stored value is the one ComboCount reads back; the field and GameData receive copies of
  // it.
  GUITypedStore::SetInt(tempPlayingBrilliancePointKey, value);
  tempBrillianceComboPoint = value;
  if (GameData* data = GameData::Instance()) data->SetPlayingGameCombos(value);
}

bool PickupedLetterHandler::IsNewestUnlockedLevel() const {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  if (holder == nullptr) return false;
  // Without a GameData instance the stored level is read, with 1 as the default, so the first
  // level counts as the newest one for a new player.
  const int unlocked = GameData::Instance() ? GameData::Instance()->UnlockLevel()
                                            : GUITypedStore::GetInt(GameData::currentUnlockLevelKey, 1);
  return holder->currentLevel().order == unlocked;
}

void PickupedLetterHandler::CheckOnFingerLeftScreen() {
  const size_t n = pickupedWords.size();
  if (n == 0) {
    // Lifting the finger with nothing selected is ignored in normal play and keeps the combo;
    // while a tutorial waits for its word it counts as a wrong answer.
    if (RequestMatchWord.empty()) return;
    PlayWordSound(SoundKey::word_wrong);
    PickupWrongWord();
    Miss();
    return;
  }
  const MatchedWordHandler* matched = MatchedWordHandler::Instance();
  // Before anything else: a bonus word of a length no level word has is rejected here.
  if (matched == nullptr || matched->isWordLengthWrong(static_cast<int32_t>(n))) {
    WordLengthWrong();
    cleanWords();
    PublishEmpty();
    Miss();
    PlayWordSound(SoundKey::word_wrong);
    return;
  }
  if (n == 1) {
    // A single letter is never a word, even on a level that has a one-letter word.
    if (!RequestMatchWord.empty()) {
      PlayWordSound(SoundKey::word_wrong);
      PickupWrongWord();
    }
    cleanWords();
    PublishEmpty();
    Miss();
    return;
  }
  // The word is read before cleanWords empties the list. No empty word is published afterwards, so
  // the bubble keeps its text for the reaction and clears it with its own timer.
  EvaluateWord(CurrentWord());
  cleanWords();
}

void PickupedLetterHandler::EvaluateWord(const std::string& word) {
  MatchedWordHandler& matched = *MatchedWordHandler::Instance();

  if (!RequestMatchWord.empty()) {
    // The tutorial's word is taken without asking the level, and nothing else is.
    if (word != ToUpperForContent(RequestMatchWord)) {
      PlayWordSound(SoundKey::word_wrong);
      PickupWrongWord();
      Miss();
    } else if (matched.isNewMatchWord(word)) {
      PlayWordSound(SoundKey::word_right);
      PickupCorrectWord();
      matched.AddWord(word);
      PickupNewLevelWord(word);
    } else {
      PlayWordSound(SoundKey::word_right);
      PickupCorrectWord();
      PickupExistedLevelWord(word);
      Miss();
    }
    return;
  }

  if (matched.Match(word)) {
    // Newness is asked before AddWord records the word, and the event follows the recording, so
    // its listeners find the word already registered.
    if (matched.isNewMatchWord(word)) {
      PickupCorrectWord();
      PlayWordSound(SoundKey::word_right);
      matched.AddWord(word);  // the combo rises through the hub's onWordReveal
      PickupNewLevelWord(word);
    } else {
      PlayWordSound(SoundKey::word_already);
      PickupCorrectWord();
      PickupExistedLevelWord(word);
      // Finding a word again raises the correct-word event but still breaks the row: a combo of 4
      // drops to 0.
      Miss();
    }
    return;
  }

  // Bonus words count only on the newest unlocked level.
  WordDictionary* dictionary = WordDictionary::Instance();
  // A dictionary word on an older level gets the same verdict as an unknown one: with level 12
  // unlocked, a bonus word spelled on level 9 is wrong and resets the combo.
  if (dictionary == nullptr || !dictionary->Match(word) || !IsNewestUnlockedLevel()) {
    Miss();
    PlayWordSound(SoundKey::word_wrong);
    PickupWrongWord();
    return;
  }
  if (dictionary->isNewMatchWord(word)) {
    PickupCorrectWord();
    PlayWordSound(SoundKey::word_bonus);
    dictionary->AddWord(word);  // the combo rises through the hub's onBonusWordReveal
    PickupNewDictionaryWord(word);
  } else {
    PickupCorrectWord();
    PlayWordSound(SoundKey::word_already);
    PickupExistedDictionaryWord(word);
    // A repeated bonus word ends the combo just as a repeated level word does.
    Miss();
  }
}

}  // namespace Quillet
