#pragma once
// Replaying a level the player has already passed, from the level selection screen, without
// losing the level reached. The replayed level becomes the level holder's current level without
// becoming the last played one, so the store keeps the reached level throughout: the replay is no
// "newest level" (no star letters paying coins, no bonus-word button on entry), and its
// completion counts as an early one. The level holder moves the last played level on when a
// level completes; after a replay that is undone, so "next" goes back to the reached level.
//
// The in-level progress of the reached level (found words, hint letters, found bonus words, the
// level's brilliance and combo) is kept aside ("replay_stash:<key>", "replay_stash_level") while
// a replay uses those keys, and comes back when the holder returns to the reached level, or at
// the next launch if the game was closed during the replay.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class LevelReplay final : public engine::SingleInstance<LevelReplay> {
 public:
  static constexpr std::string_view kStashLevelKey = "replay_stash_level";
  static constexpr std::string_view kStashPrefix = "replay_stash:";

  // The level reached (the stored last played level, which a replay leaves alone).
  static int32_t ReachedLevel();
  // A replayed level is the current level.
  bool Replaying() const { return replayOrder_ != 0; }
  int32_t ReplayOrder() const { return replayOrder_; }

  // Makes level `order` the current level: the reached level plays as usual, an earlier one is
  // replayed. false for a level not reached yet or not in the catalogue.
  bool PlayLevel(int32_t order);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void StashLevelProgress(int32_t reached);
  static void ClearLevelProgress();
  static void RestoreLevelProgressIfBack();
  static void RefreshFoundBonusWords();
  void OnLevelChange();
  void OnLevelCompleted();

  int32_t replayOrder_ = 0;
  engine::Subscription levelChange_;
  engine::Subscription completed_;
};

}  // namespace Quillet
