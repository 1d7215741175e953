#pragma once
// The main scene's application controller: turns the device back key into the presenting
// screen's back action (closing the top popup first), locks the back key for 0.7 s after every
// screen switch, and reacts to the application going to the background and coming back
// (reminder notifications, the pause interstitial, the banner position) and to its quitting.

#include <functional>

#include "engine/Event.h"
#include "engine/Scheduler.h"
#include "engine/SingleInstance.h"

namespace Quillet {

// The parts the controller drives. The game wires the real ones (the interface controller, the
// scene manager, the ad policy, the reminders); tests give fakes. Each may be empty.
struct ApplicationLinks {
  // Closes the top popup; false when none is open.
  std::function<bool()> tryHidePresentingView;
  // All words of the level are found: the back key is ignored meanwhile.
  std::function<bool()> isLevelCompleted;
  // The presenting screen's back action.
  std::function<void()> presentingBack;
  // Subscribes `handler` to the scene manager's change event (raised after every screen switch).
  std::function<engine::Subscription(std::function<void()> handler)> subscribeSceneChange;
  // Reminders: scheduled when the game leaves, cancelled when it returns.
  std::function<void()> sendNotice;
  std::function<void()> cancelNotification;
  // The ad policy's pause interstitial and banner re-placement.
  std::function<void()> tryShowPauseAd;
  std::function<void()> resetBannerPosition;
};

class ApplicationController final : public engine::SingleInstance<ApplicationController> {
 public:
  static constexpr double kEscapeLockSeconds = 0.7;

  explicit ApplicationController(ApplicationLinks links = {});

  // Raised when the controller is destroyed.
  engine::Event<> onApplicationQuitAction;
  // Raised when the application goes to the background.
  engine::Event<> onApplicationPauseAction;
  // Set when the application quits.
  static inline bool AboutToQuit = false;
  // Raised with the new value whenever disableEscape is written.
  engine::Event<bool> onDisableEscapeValueChanged;

  bool DisableEscape() const { return disableEscape_; }
  void SetDisableEscape(bool value);
  void EnableEscape() { SetDisableEscape(false); }

  bool didshow = false;
  // The next return to the foreground is the game's own doing (an ad, a store page, the support
  // mail) and must not show the pause interstitial.
  bool applicationPauseByAd = false;
  // Foreground returns seen in this run.
  int pauseCnt = 0;

  // Locks the back key for 0.7 s (a new switch restarts the lock).
  void onPresentingSceneChangeAction();
  // Logs "(CLOSE)" and quits the application.
  void Close();
  void Cancel();
  void ShowQuitAlertView() {}

  // What the application going to the background (true) or returning (false) does.
  void OnApplicationPause(bool paused);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleBackKey();
  void OnApplicationQuit();

  ApplicationLinks links_;
  bool disableEscape_ = false;
  engine::TimerHandle enableEscapeTimer_ = 0;
  engine::Subscriptions lifeSubscriptions_;  // while enabled
  engine::Subscription sceneChangeSubscription_;
};

}  // namespace Quillet
