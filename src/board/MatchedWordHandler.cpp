/*
 * Keeps the current level's words split into found and not found, and reports progress through
 * GameEventController. Rebuild fills the lists from the level and the saved words, ResumeCheck
 * then raises again whatever state a resumed level is in, and AddWord moves one word across for
 * each find. The delayed reports run on three timers, which are cancelled together on disable and
 * on a change of level so that none fires against another level's lists.
 */
#include "board/MatchedWordHandler.h"

#include <algorithm>

#include "board/GameController.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/LetterGridLayout.h"
#include "engine/Log.h"
#include "engine/Utf.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

bool MatchedWordHandler::Match(std::string_view word) const { return Contains(levelWord, word); }

bool MatchedWordHandler::isNewMatchWord(std::string_view word) const { return !Contains(matchedLevelWord, word); }

// True when no listed word has this length. Rebuild relies on the same test to add each length
// once.
bool MatchedWordHandler::isWordLengthWrong(int32_t length) const {
  return std::find(wordLengthList.begin(), wordLengthList.end(), length) == wordLengthList.end();
}

void MatchedWordHandler::Awake() {
  // The board points at the last word; the hub may wake after this handler, hence the delay.
  After(kLastWordSubscribeDelay, [this] {
    if (GameEventController* hub = GameEventController::Instance()) {
      lastWordSubscription_ = hub->onOneWordToGo.Scoped([this] { lastWord(); });
    }
  });
}

void MatchedWordHandler::OnEnable() {
  Rebuild();
  resumeTimer_ = After(kResumeCheckDelay, [this] { ResumeCheck(); });
}

void MatchedWordHandler::OnDisable() { CancelPending(); }

void MatchedWordHandler::FollowCurrentLevel() {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  // Lists already built for this order are left alone, so the found words and running timers
  // survive a repeated call.
  if (holder == nullptr || !IsActiveAndEnabled() || holder->currentLevel().order == builtForOrder_) return;
  CancelPending();
  Rebuild();
  resumeTimer_ = After(kResumeCheckDelay, [this] { ResumeCheck(); });
}

void MatchedWordHandler::CancelPending() {
  // The loop takes the handles by address so that zeroing them reaches the members, not copies.
  for (engine::TimerHandle* handle : {&resumeTimer_, &oneWordTimer_, &completeTimer_}) {
    CancelTimer(*handle);
    *handle = 0;
  }
}

void MatchedWordHandler::Rebuild() {
  completionAnnounced_ = false;
  levelWord.clear();
  unMatchedLevelWord.clear();
  matchedLevelWord.clear();
  wordLengthList.clear();

  builtForOrder_ = 0;
  if (const GameInfoHolder* holder = GameInfoHolder::Instance()) {
    builtForOrder_ = holder->currentLevel().order;
    for (const auto& item : holder->currentLevel().puzzleItems) levelWord.push_back(item.puzzle.str());
  }
  unMatchedLevelWord = levelWord;

  // Only words of this level count as found, each once: a stale or damaged list must not finish
  // the level on entry.
  for (std::string& word : GameData::stringToList(GUITypedStore::GetString(GameData::matchLevelWordKey, ""))) {
    // With level words CAT and DOG and a saved list of CAT, CAT, SUN, only the first CAT passes;
    // DOG stays unmatched.
    if (!Match(word) || !isNewMatchWord(word)) continue;
    // The erase must come before the move, which leaves the word's text unspecified.
    std::erase(unMatchedLevelWord, word);
    matchedLevelWord.push_back(std::move(word));
  }

  for (const std::string& word : levelWord) {
    const auto length = static_cast<int32_t>(engine::Utf16Length(word));
    // CAT, DOG and HOUSE give the list 3, 5.
    if (isWordLengthWrong(length)) wordLengthList.push_back(length);
  }
}

void MatchedWordHandler::ResumeCheck() {
  resumeTimer_ = 0;
  if (unMatchedLevelWord.size() == 1) ScheduleOneWordToGo(kResumeOneWordDelay);
  // Two empty lists also compare as equal, so a level without words has to be excluded here.
  if (!levelWord.empty() && levelCompleted()) {
    // Finished before the game was closed: complete it again.
    if (GameEventController* hub = GameEventController::Instance()) hub->WordCollectCompleted();
    completeTimer_ = After(kResumeCompleteDelay, [this] {
      completeTimer_ = 0;
      if (GameController* controller = GameController::Instance()) controller->checkCompletedWord();
    });
  }
}

void MatchedWordHandler::AddWord(std::string_view word) {
  if (!Match(word) || !isNewMatchWord(word)) {
    engine::Log::Warning("MatchedWordHandler: not a new level word, ignored: " + std::string(word));
    return;
  }
  matchedLevelWord.emplace_back(word);
  std::erase(unMatchedLevelWord, word);
  // Saved before the events go out, so the stored split already holds the word when subscribers
  // run.
  Save();

  GameEventController* hub = GameEventController::Instance();
  if (hub != nullptr) hub->WordReveal();
  if (unMatchedLevelWord.size() == 1) ScheduleOneWordToGo(kOneWordToGoDelay);
  if (levelCompleted()) {
    // In a three-word level the second find starts the 3 second timer; a third find within that
    // time stops it here.
    CancelTimer(oneWordTimer_);
    oneWordTimer_ = 0;
    if (hub != nullptr) hub->WordCollectCompleted();
  }
}

void MatchedWordHandler::Save() const {
  GUITypedStore::SetString(GameData::matchLevelWordKey, GameData::arrayToString(matchedLevelWord));
  GUITypedStore::SetString(GameData::unmatchLevelWordKey, GameData::arrayToString(unMatchedLevelWord));
}

void MatchedWordHandler::ScheduleOneWordToGo(double seconds) {
  // Restarting replaces a waiting timer, so at most one report is pending.
  CancelTimer(oneWordTimer_);
  oneWordTimer_ = After(seconds, [this] {
    oneWordTimer_ = 0;
    oneWordToGo();
  });
}

void MatchedWordHandler::oneWordToGo() {
  // The count is tested again because the lists may have changed during the delay.
  if (unMatchedLevelWord.size() != 1) return;
  if (GameEventController* hub = GameEventController::Instance()) hub->OneWordToGo();
}

// Reached through the onOneWordToGo subscription made in Awake; without a board it does nothing.
void MatchedWordHandler::lastWord() {
  if (LetterGridLayout* board = LetterGridLayout::Instance()) board->HintLastWord();
}

}  // namespace Quillet
