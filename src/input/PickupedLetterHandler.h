#pragma once
// The wheel letters selected in the current stroke, the word they spell, and the verdict on it
// when the finger leaves the screen. The verdict follows a fixed order - tutorial word, wrong
// length, single letter, level word (new or again), wrong word, bonus word (new or again) - and
// each case plays its sound, records what is new and raises its events. It also keeps the
// player's combo: level or bonus words found in a row since the last miss, persisted under
// "temp_Playing_BrilliancePointKey" and handed to GameData.PlayingGameCombos, which turns it
// into the level's brilliance points.
//
// Words are compared in upper case, by the case rules of the content's language.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Link.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class WordGestureReceiver;

class PickupedLetterHandler final : public engine::SingleInstance<PickupedLetterHandler> {
 public:
  // What the evaluator hands to parts built on top of it; the main scene's wiring fills it.
  struct Links {
    // The bonus-word button's already-found reaction (BonusWordBtn.BonusWordAlreadyExist).
    engine::Link<void()> bonusWordAlreadyExist{"PickupedLetterHandler.bonusWordAlreadyExist"};
  };
  static Links& links();

  static constexpr std::string_view tempPlayingBrilliancePointKey = "temp_Playing_BrilliancePointKey";

  // Set by a tutorial step that asks for one word, cleared when it ends.
  std::string RequestMatchWord;
  std::vector<WordGestureReceiver*> pickupedWords;
  engine::Event<std::string> onPickupWordChange;
  int32_t tempBrillianceComboPoint = 0;
  engine::Event<> onWordLengthWrong;
  engine::Event<> onPickupCorrectWord;
  engine::Event<> onPickupWrongWord;
  engine::Event<std::string> onPickupNewLevelWord;
  engine::Event<std::string> onPickupExistedLevelWord;
  engine::Event<std::string> onPickupNewDictionaryWord;
  engine::Event<std::string> onPickupExistedDictionaryWord;

  void WordLengthWrong() { onWordLengthWrong.Raise(); }
  void PickupCorrectWord() { onPickupCorrectWord.Raise(); }
  void PickupWrongWord() { onPickupWrongWord.Raise(); }
  void PickupNewLevelWord(const std::string& word) { onPickupNewLevelWord.Raise(word); }
  void PickupExistedLevelWord(const std::string& word) { onPickupExistedLevelWord.Raise(word); }
  void PickupNewDictionaryWord(const std::string& word) { onPickupNewDictionaryWord.Raise(word); }
  void PickupExistedDictionaryWord(const std::string& word) { onPickupExistedDictionaryWord.Raise(word); }

  // The hub's letter events.
  void AddLetter(WordGestureReceiver* letter);
  void RemoveLetterAt(int32_t index);
  // Judges the selection (the finger left the screen).
  void CheckOnFingerLeftScreen();
  // Deselects every letter and empties the list; the word is not published.
  void cleanWords();
  // The selected characters joined, in upper case.
  std::string CurrentWord() const;
  // A letter going away leaves the selection.
  void Forget(const WordGestureReceiver& letter);

  // The persisted combo count; every write also reaches GameData.PlayingGameCombos.
  int32_t ComboCount() const;
  void SetComboCount(int32_t value);

  // The language whose case rules upper-case the spelled word: the content's ("us_" content is
  // English), read when the handler wakes.
  std::string caseLanguage;
  std::string ToUpperForContent(std::string_view text) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void PublishWord();
  void PublishEmpty();
  void Miss() { SetComboCount(0); }
  void EvaluateWord(const std::string& word);
  bool IsNewestUnlockedLevel() const;
  void SubscribeHub();
  static void ForwardDictionaryReveals();

  engine::Subscriptions whileEnabled_;
  engine::Subscriptions forLife_;
  bool hubWired_ = false;
};

}  // namespace Quillet
