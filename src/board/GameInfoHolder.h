#pragma once
// Holds the level being played and remembers the level just completed.
//
// Levels come from the catalogue component (LevelData); links().catalogue, when set, replaces it
// (tests and tools with a fixture catalogue). The holder also tells the word dictionary which
// level is being played.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/WordLevel.h"
#include "engine/Event.h"
#include "engine/Link.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class GameInfoHolder final : public engine::SingleInstance<GameInfoHolder> {
 public:
  struct Links {
    // Every level of the current language; the level with order n at index n - 1. Unset: the
    // LevelData catalogue (the game leaves it so; tests set a fixture's).
    engine::Link<const std::vector<WordLevel>*()> catalogue{"GameInfoHolder.catalogue", engine::LinkNeed::Optional};
  };
  static Links& links();

  // Hooks kept for series and chapter unlocks; only their raise operations fire them.
  engine::Event<> onUnlockNewSeries;
  engine::Event<> onUnlockNewChapter;

  // The level being played; an empty level (order 0) until one was set.
  const WordLevel& currentLevel() const { return currentLevel_; }
  bool HasCurrentLevel() const { return hasCurrentLevel_; }
  // Moving to a level of another order first makes it the last played level, deletes the saved
  // found words, hint letters and found bonus words of the level left, and raises
  // onCurrentLevelChange. Storing the same order only stores it.
  void SetCurrentLevel(const WordLevel& level);
  // Plays an earlier level again: it becomes the current level without becoming the last played
  // one, so the store keeps the level reached. Nothing is reset or raised; the replay keeps the
  // saved words of the level under way aside itself (progress/LevelReplay).
  void ReplayLevel(const WordLevel& level) {
    currentLevel_ = level;
    hasCurrentLevel_ = true;
  }

  WordLevel completedLevel;
  int32_t lastUnlockLevel = 0;  // the newest unlocked level at the moment of completion
  std::string lastSeriesName;
  std::string lastChapterName;
  engine::Event<> onCurrentLevelChange;

  // The level of the last played order, when the catalogue has it.
  void RestorePlayingLevel();
  // onLevelCompleted: remember the level and move the last played level on by one.
  void saveCompletedLevelInfo();
  // The coins a new completion of that level earns: its found bonus words and, at a chapter's
  // last level, the chapter reward.
  static float EarnedCoins(int32_t completedOrder);
  // The completion screen's next button.
  void GoToNextLevel();
  void GoToChapterSelectAction() {}
  void UnlockNewSeries() { onUnlockNewSeries.Raise(); }
  void UnlockNewChapter() { onUnlockNewChapter.Raise(); }

 protected:
  void Start() override;

 private:
  WordLevel currentLevel_;
  bool hasCurrentLevel_ = false;
};

}  // namespace Quillet
