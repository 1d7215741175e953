#pragma once
// The loading screen, the first scene of the game. While its bar fills over the background of
// the level played last, it counts the launch, starts the configuration download and the server
// pull, and starts the services that need the whole start-up to get ready (analytics readiness,
// the banner size for the ad layouts, the app-open ad). When the configuration is applied, both
// start-up requests have settled and at least `maxtik` progress ticks (about 6 s) have passed,
// the bar runs to full and the game shows the app-open ad (players above level 3) or opens the
// main scene at once.
//
// It never waits for ever: the configuration and the pull each give up after 3 s, and should a
// start-up request still be open after `kGiveUpTicks` ticks the screen applies the stored
// configuration itself and goes on.

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

// What the loading screen starts besides the configuration and the pull. The game wires the
// real services; tests give fakes. Any of them may be empty.
struct LoadingServices {
  // Starts the analytics dependency check; its answer arrives on the main thread.
  std::function<void()> checkAnalyticsDependencies;
  // Measures the screen and the adaptive banner for the ad layouts.
  std::function<void()> measureBanner;
  // Starts loading the app-open ad.
  std::function<void()> loadAppOpenAd;
  // Shows the app-open ad if one is loaded. true when it shows: whoever shows it opens the main
  // scene when the ad closes or fails to open.
  std::function<bool()> showAppOpenAdIfAvailable;
};

class Loading final : public engine::Component {
 public:
  static constexpr std::string_view kMainScene = "Scene/main";
  // Ticks after which the screen stops waiting for start-up requests (about 12 s; both
  // requests give up after 3 s, so only a fault gets here).
  static constexpr int kGiveUpTicks = 60;
  static constexpr int kAppOpenAdMinLevel = 3;  // the ad is for players above this level

  Loading(engine::Node& loadingprocess, engine::Node& canvas, engine::Node& bgimg, LoadingServices services = {});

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
  void LoadMainScene();
  // Seconds from the start at which progress tick `tick` (from 1) begins.
  static double TickStart(int tick);
  void AfterAt(double secondsFromStart, std::function<void()> fn);

  LoadingServices services_;
  engine::Subscriptions subscriptions_;
  double startTime_ = 0.0;
  bool finished_ = false;
};

// Builds the loading screen under `parent`: the background, the progress bar and the Loading
// component. Nodes: "LoadingCanvas", "LoadingBackground", "LoadingBar", "LoadingBarFill".
Loading& BuildLoadingScreen(engine::Node& parent, LoadingServices services = {});

}  // namespace Quillet
