#pragma once
// Asking for a rewarded video on behalf of a reward popup. The answer comes later through the
// interface hub's onRewardVideoCompleted / onRewardVideoInterrupted.

namespace Quillet {

struct RewardVideo {
  // Whether a video can be shown now.
  static bool Ready();
  // Asks the ad policy to show one; false (and nothing asked) when none is ready, so a popup
  // never waits for an answer that cannot come.
  static bool Request();
};

}  // namespace Quillet
