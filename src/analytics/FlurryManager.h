#pragma once
// The game's analytics events. FirebaseLogEvent is the one way the game's own events go out
// ("levels", "rate", "fullads", "videoads"); it passes them on only once the start-up readiness
// check has answered "available" (`firebase_inited`), and drops them with a log line before or
// after a failed check - nothing is queued. Paid ad impressions ("ad_impression") are logged
// without that guard, and level milestones go to the attribution service.
//
// The services behind it are the game's own (AnalyticsRecorder: JSON lines in the data folder).

#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include "engine/SingleInstance.h"

namespace engine {
class MainThreadQueue;
}  // namespace engine

namespace Quillet {

class FlurryManager final : public engine::SingleInstance<FlurryManager> {
 public:
  // The analytics service reported its dependencies available; never goes back in a run.
  static inline std::atomic<bool> firebase_inited{false};

  // The levels whose completion is an attribution milestone, and the event token of each
  // (settings of the attribution service, six characters each).
  static constexpr std::array<int, 10> kMilestoneLevels{10, 20, 30, 50, 100, 200, 500, 1000, 2000, 4000};
  static inline std::array<std::string, 10> milestoneTokens{"qv10lv", "qv20lv", "qv30lv", "qv50lv", "qv1h0l",
                                                            "qv2h0l", "qv5h0l", "qv1k0l", "qv2k0l", "qv4k0l"};

  // One event with one text parameter; dropped ("[Firebase]logevent but not inited") before the
  // readiness check has succeeded. Main thread.
  static void FirebaseLogEvent(std::string_view eventname, std::string_view keyname, std::string_view valuename);

  // Subscribed by the play-session hub to hint use; reports nothing.
  void ReportHintUse() {}

  // The start-up readiness check: asks the analytics service about its dependencies; the answer
  // is handled on the main thread, through `queue` (the running engine's queue when none is
  // given; at once when there is neither).
  static void CheckDependencies(engine::MainThreadQueue* queue = nullptr);
  // Handles the answer: "Available" sets firebase_inited, anything else is logged.
  static void OnDependencyAnswer(std::string_view status);

  // A completed level: "levels" with the unlocked level at that moment, and the attribution
  // milestone of that level when it is one (tracked whatever the readiness check said).
  static void ReportLevelCompleted(int lastUnlockLevel);
  // The milestone's event token; "" for a level that is not a milestone.
  static std::string MilestoneToken(int level);

  // One paid impression, in the analytics service's ad-impression form. Any thread; no guard.
  static void LogAdImpression(std::string_view adPlatform, std::string_view adSource, std::string_view adUnitName,
                              std::string_view adFormat, std::string_view currency, double value);
};

}  // namespace Quillet
