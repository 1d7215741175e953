#pragma once
// Holds the level being played and remembers the level just completed.
//
// The level catalogue lives in the content layer's catalogue component; the holder reaches it
// through links().catalogue so that it can be tested with a fixture catalogue (and so that it
// does not care which component owns the levels).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/WordLevel.h"
#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class GameInfoHolder final : public engine::SingleInstance<GameInfoHolder> {
 public:
  struct Links {
    // Every level of the current language; the level with order n at index n - 1.
    std::function<const std::vector<WordLevel>*()> catalogue;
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

  WordLevel completedLevel;
  int32_t lastUnlockLevel = 0;  // the newest unlocked level at the moment of completion
  std::string lastSeriesName;
  std::string lastChapterName;
  engine::Event<> onCurrentLevelChange;

  // The level of the last played order, when the catalogue has it.
  void RestorePlayingLevel();
  // onLevelCompleted: remember the level and move the last played level on by one.
  void saveCompletedLevelInfo();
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
