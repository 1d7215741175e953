#pragma once
// The current level's words split into found and not yet found. The split is saved under
// "matched_level_word" / "unmatched_level_word" after every found word, so a level interrupted by
// closing the game resumes with the same words found (and, if it had been finished, completes
// again on entry). Reports when one word is left and when all are found.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Scheduler.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class MatchedWordHandler final : public engine::SingleInstance<MatchedWordHandler> {
 public:
  static constexpr double kResumeCheckDelay = 0.15;
  static constexpr double kResumeOneWordDelay = 2.85;
  static constexpr double kOneWordToGoDelay = 3.0;
  static constexpr double kResumeCompleteDelay = 0.35;
  static constexpr double kLastWordSubscribeDelay = 0.2;

  // Rebuilt each time the handler is enabled, and when the play screen appears on another level.
  std::vector<int32_t> wordLengthList;        // distinct lengths (UTF-16 units), in first-met order
  std::vector<std::string> matchedLevelWord;  // found so far, in the order found
  std::vector<std::string> levelWord;         // every word of the level, in placement order
  std::vector<std::string> unMatchedLevelWord;

  bool levelCompleted() const { return levelWord.size() == matchedLevelWord.size(); }
  bool Match(std::string_view word) const;
  bool isNewMatchWord(std::string_view word) const;
  bool isWordLengthWrong(int32_t length) const;

  // Records a found level word, saves the split, raises onWordReveal, and then the one-word-to-go
  // timer or onWordCollectCompleted. A word that is not a level word or is already found is
  // ignored (with a log line): counting it would complete the level early.
  void AddWord(std::string_view word);
  // onOneWordToGo: point the board at the last word.
  void lastWord();

  // The play screen's appear step: the board and the wheel are laid out for the holder's current
  // level then, so the words follow it. A level changed while the play screen was already
  // enabled (two level cards tapped within the switch lock) left the words of the first level
  // against the wheel of the second: a level no one could finish.
  void FollowCurrentLevel();

  // The level's completion (onLevelCompleted) is raised once per entry into the level, whichever
  // of the letter flight and the hint check gets there first.
  bool completionAnnounced() const { return completionAnnounced_; }
  void SetCompletionAnnounced() { completionAnnounced_ = true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();
  void ResumeCheck();
  void ScheduleOneWordToGo(double seconds);
  void oneWordToGo();
  void Save() const;
  void CancelPending();

  engine::TimerHandle resumeTimer_ = 0;
  engine::TimerHandle oneWordTimer_ = 0;
  engine::TimerHandle completeTimer_ = 0;
  engine::Subscription lastWordSubscription_;
  bool completionAnnounced_ = false;
  int32_t builtForOrder_ = 0;  // the level order the lists were built for
};

}  // namespace Quillet
