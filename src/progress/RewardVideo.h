#pragma once
// Asking for a rewarded video on behalf of a reward popup. The answer comes later through the
// interface hub's onRewardVideoCompleted / onRewardVideoInterrupted.

#include <string_view>

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace Quillet {

struct RewardVideo {
  // What a video button says when no video is ready and the language file has no "no_video".
  static constexpr std::string_view kNotReadyText = "No video is ready yet. Please try again in a moment.";
  static constexpr double kNoticeSeconds = 2.0;

  // Whether a video can be shown now.
  static bool Ready();
  // Asks the ad policy to show one; false (and nothing asked) when none is ready, so a popup
  // never waits for an answer that cannot come.
  static bool Request();
  // Shows `notice` (the popup's own label) with kNotReadyText for kNoticeSeconds, on `owner`'s clock.
  static void SayNotReady(engine::Component& owner, engine::Node* notice);
  // The notice label under a popup's video button: "<name>", hidden until needed.
  static engine::Node& BuildNotice(engine::Node& parent, const char* name, float y);
};

}  // namespace Quillet
