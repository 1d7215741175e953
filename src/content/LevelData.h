#pragma once
// The game's level catalogue: a scene component that registers as the one LevelData when it
// wakes and builds the catalogue at once, from the level file of the current language and the
// last played level (so a player near the end of the file gets the repeat levels). Everything
// else reads levels from here: the level with order n is allLevelsData[n - 1].
//
// The catalogue is built at launch; it grows once more only when the player reaches the file's
// last ten levels during the run (the repeats a relaunch would append, appended in place).
// srclvlcnt and expandflag are passed by value to the word dictionary's background builds.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/WordLevel.h"
#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class LevelData final : public engine::SingleInstance<LevelData> {
 public:
  std::vector<WordLevel> allLevelsData;
  // Levels read from the file, before repeats.
  static inline std::atomic<int32_t> srclvlcnt{0};
  // The repeat step ran (even if it appended nothing).
  static inline std::atomic<bool> expandflag{false};

  // The decompressed level file of the current language ("" when it cannot be read; logged).
  static std::string getJsonString();

  // Builds allLevelsData from getJsonString() and the stored last played level. Called when the
  // component wakes.
  void CreaterWordLevelArray();
  // The same from a given document and last played level (tools, tests).
  void CreaterWordLevelArray(std::string_view json, int32_t lastPlayingOrder);

  // Raised when the catalogue took its repeat levels during the run (the word tables follow).
  static inline engine::Event<> onRepeatLevelsAdded;

  // A player who came within ten levels of the file's end during the run gets the repeat levels
  // now, as the next launch would give them: the catalogue a run plays never ends before the
  // one a relaunch builds. Returns true when levels were appended.
  bool AddRepeatLevelsFor(int32_t lastPlayingOrder);
  // The progress store accepted this level: the catalogue grows at its next update if it must
  // (not inside the write: whoever made it may still hold a level of this list, and growing it
  // moves every level).
  void NoteReachedLevel(int32_t order);

  // The level with that order, or nullptr outside 1..count.
  const WordLevel* LevelByOrder(int32_t order) const;
  int32_t LevelCount() const { return static_cast<int32_t>(allLevelsData.size()); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  int32_t reachedOrder_ = 0;  // a level write since the last update
};

}  // namespace Quillet
