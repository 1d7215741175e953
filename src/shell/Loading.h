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

// The loading bar's drawn value: the start-up's real progress (the minimum time gone, the
// configuration and the pull settled) smoothed on the engine clock, so it moves steadily, never
// backwards, and runs straight to full, reaching it a little before the main scene opens.
class LoadingBarProgress {
 public:
  static constexpr double kWaitingShare = 0.85;  // of the bar, while the start-up waits
  static constexpr double kCatchUp = 6.0;        // per second, of the distance to the target
  static constexpr double kMinSpeed = 0.04;      // bar per second while behind
  static constexpr double kMaxSpeed = 0.6;

  struct Gate {
    double elapsed = 0.0;         // seconds since the loading screen started
    double minimumSeconds = 6.0;  // the minimum time the screen stays
    int settled = 0;              // of 3: both start-up requests and the configuration applied
  };
  static float Target(const Gate& gate);

  // The value to draw this frame.
  float Step(const Gate& gate, double now, double deltaSeconds);
  // From now on the bar runs to full, reaching it at `fullAt`.
  void RunToFull(double now, double fullAt);
  float Shown() const { return shown_; }

 private:
  float shown_ = 0.0f;
  bool running_ = false;
  double runStart_ = 0.0;
  double fullAt_ = 0.0;
  float runFrom_ = 0.0f;
};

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

  // The bar is full this long before the main scene opens, so the full bar is seen.
  static constexpr double kFullBeforeSwitchSeconds = 0.12;
  const LoadingBarProgress& Bar() const { return bar_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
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
  LoadingBarProgress bar_;
  double startTime_ = 0.0;
  bool finished_ = false;
  // Shared with the app-open ad's close, which may come after this screen is gone.
  std::shared_ptr<bool> mainSceneAsked_ = std::make_shared<bool>(false);
};

// Builds the loading screen under `parent`: the background, the progress bar and the Loading
// component. Nodes: "LoadingCanvas", "LoadingBackground", "LoadingLogo", "LoadingBar", "LoadingBarFill".
Loading& BuildLoadingScreen(engine::Node& parent);

}  // namespace Quillet
