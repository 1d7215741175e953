#pragma once
// The main scene's application controller: turns the device back key into the presenting
// screen's back action (closing the top popup first), locks the back key for 0.7 s after every
// screen switch, and reacts to the application going to the background and coming back
// (reminder notifications, the pause interstitial, the banner position) and to its quitting.

#include "ads/PauseAdGate.h"
#include "engine/Event.h"
#include "engine/Scheduler.h"
#include "engine/SingleInstance.h"
#include "uikit/SceneType.h"

namespace Quillet {

class ApplicationController final : public engine::SingleInstance<ApplicationController> {
 public:
  static constexpr double kEscapeLockSeconds = 0.7;

  ApplicationController() = default;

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
  // The ad side of a return to the foreground (the pause interstitial's rule and the banner).
  PauseAdGate pauseAdGate;
  // The next return to the foreground is the game's own doing (an ad, a store page, the support
  // mail) and must not show the pause interstitial. The ad manager sets it through AdLinks.
  bool& applicationPauseByAd = pauseAdGate.applicationPauseByAd;
  // Foreground returns seen in this run.
  int& pauseCnt = pauseAdGate.pauseCnt;

  // Subscribed to the scene manager's change event: locks the back key for 0.7 s (a new switch
  // restarts the lock).
  void onPresentingSceneChangeAction(SceneType scrScene, SceneType dstScene);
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

  bool disableEscape_ = false;
  engine::TimerHandle enableEscapeTimer_ = 0;
  engine::Subscriptions lifeSubscriptions_;  // while enabled
  engine::Subscription sceneChangeSubscription_;
};

}  // namespace Quillet
