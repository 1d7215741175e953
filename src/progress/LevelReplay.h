#pragma once
// Replaying a level the player has already passed, from the level selection screen, without
// losing the level reached. The progress store keeps the reached level and the last played level
// as one number, and the level holder makes every level it moves to the last played one; so for
// a replay this keeps the reached level aside ("replay_reached_level") and puts it back when the
// replay ends: when the replayed level is completed (that completion then counts as an early
// one), when the player leaves the play screen, or at the next launch if the game was closed
// during the replay. The in-level progress of the reached level (found words, hint letters, found
// bonus words, the level's brilliance and combo) is kept aside too ("replay_stash:<key>") and
// comes back when the holder returns to that level.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class LevelReplay final : public engine::SingleInstance<LevelReplay> {
 public:
  static constexpr std::string_view kReachedLevelKey = "replay_reached_level";
  static constexpr std::string_view kStashLevelKey = "replay_stash_level";
  static constexpr std::string_view kStashPrefix = "replay_stash:";

  // The level reached: the stored one, or the one kept aside during a replay.
  static int32_t ReachedLevel();
  static bool Replaying();

  // Makes level `order` the current level: the reached level plays as usual, an earlier one is
  // replayed. false for a level not reached yet or not in the catalogue.
  bool PlayLevel(int32_t order);
  // The player leaves the play screen for anything but the completion screen.
  void LeavePlay();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void RestoreReached();
  static void StashLevelProgress(int32_t reached);
  static void RestoreLevelProgressIfBack();
  void OnReplayCompleted();

  engine::Subscription levelChange_;
  engine::Subscription completed_;
};

}  // namespace Quillet
