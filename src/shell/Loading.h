#pragma once
// The loading screen, the first scene of the game. While its bar fills over the background of
// the level played last, it counts the launch, starts the configuration download and the server
// pull, and starts what needs the whole start-up to get ready: the analytics readiness check,
// the banner measurement for the ad layouts (AdScreenMetrics) and the app-open ad. When the configuration is applied, both
// start-up requests have settled and at least `maxtik` progress ticks (about 6 s) have passed,
// the bar runs to full and the game shows the app-open ad (players above level 3) or opens the
// main scene at once.
//
// It never waits for ever: the configuration and the pull each give up after 3 s, and should a
// start-up request still be open after `kGiveUpTicks` ticks the screen applies the stored
// configuration itself and goes on; an app-open ad that never reports its end is given up on
// after `kAppOpenAdGiveUpSeconds`.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class Loading final : public engine::Component {
 public:
  static constexpr std::string_view kMainScene = "Scene/main";
  // Ticks after which the screen stops waiting for start-up requests (about 12 s; both
  // requests give up after 3 s, so only a fault gets here).
  static constexpr int kGiveUpTicks = 60;
  // Engine seconds an app-open ad may stay up before the main scene opens beneath it. While the
  // ad covers the game on a phone the game is paused and its clock stands still, so this only
  // counts time the game runs without hearing from the ad.
  static constexpr double kAppOpenAdGiveUpSeconds = 15.0;

  Loading(engine::Node& loadingprocess, engine::Node& canvas, engine::Node& bgimg);

  // The progress bar (an image with a fill amount), the screen's canvas (its size is the
  // interface size) and the background picture.
  engine::Node* loadingprocess;
  engine::Node* canvas;
  engine::Node* bgimg;

  // Class-wide start-up state; reset to these values when a loading screen wakes.
  static inline float currentprogress = 0.0f;  // bar target while waiting, 0 .. 0.9
  static inline int completeflag = 0;          // settled start-up requests (configuration, pull)
  static inline int initflag = 0;              // configuration initialisations
  static inline int tik = 0;                   // progress ticks so far
  static inline int maxtik = 30;               // minimum number of ticks

  static constexpr float kProgressPerTick = 0.016666668f;
  static constexpr float kWaitingProgressCap = 0.9f;

  void showProgress();
  void loadToHome();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowBackground();
  void StoreInterfaceSize();
  void TickShown();
  void GiveUpWaiting();
  void FinishLoading();
  // Opens the main scene unless `asked` says it was asked for already.
  static void LoadMainScene(bool& asked);
  // Seconds from the start at which progress tick `tick` (from 1) begins.
  static double TickStart(int tick);
  void AfterAt(double secondsFromStart, std::function<void()> fn);

  engine::Subscriptions subscriptions_;
  double startTime_ = 0.0;
  bool finished_ = false;
  // Shared with the app-open ad's close, which may come after this screen is gone.
  std::shared_ptr<bool> mainSceneAsked_ = std::make_shared<bool>(false);
};

// Builds the loading screen under `parent`: the background, the progress bar and the Loading
// component. Nodes: "LoadingCanvas", "LoadingBackground", "LoadingBar", "LoadingBarFill".
Loading& BuildLoadingScreen(engine::Node& parent);

}  // namespace Quillet
