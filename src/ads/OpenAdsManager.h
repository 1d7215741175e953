#pragma once
// The app-open ad: loaded once at start-up and offered once at the end of the loading screen (to
// players above level 3). When it closes, or fails to open, the main scene is loaded - posted to
// the main thread, since the ad SDK reports on its own threads. After that nothing reloads it.
//
// The ad SDK is reached through IAppOpenAdService; a build without ad networks uses the one that
// never has an ad, so start-up goes straight on to the main scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class MainThreadQueue;
}  // namespace engine

namespace Quillet {

// What a shown app-open ad reports; any callback may come on an SDK thread.
struct AppOpenAdCallbacks {
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void()> closed;
  std::function<void(const std::string& message)> failedToOpen;
  std::function<void(const std::string& currency, int64_t valueMicros)> paid;
};

class IAppOpenAd {
 public:
  virtual ~IAppOpenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show(AppOpenAdCallbacks callbacks) = 0;
  virtual std::string Describe() const = 0;
};

struct AppOpenAdLoadResult {
  std::shared_ptr<IAppOpenAd> ad;  // none when nothing was served
  std::string error;               // non-empty when the load failed
};

class IAppOpenAdService {
 public:
  virtual ~IAppOpenAdService() = default;
  // Loads one ad for the unit with a fresh request; `done` may run on any thread.
  virtual void Load(const std::string& adUnitId, std::function<void(AppOpenAdLoadResult)> done) = 0;
};

// No ad network in this build: every load answers that no ad was served.
class NoNetworkAppOpenAdService final : public IAppOpenAdService {
 public:
  void Load(const std::string&, std::function<void(AppOpenAdLoadResult)> done) override {
    if (done) done(AppOpenAdLoadResult{});
  }
};

class OpenAdsManager {
 public:
  static constexpr std::string_view kMainScene = "Scene/main";
  static constexpr int kMinimumLevel = 3;  // shown only above this unlocked level
  // The app-open ad unit (a setting of the build).
  static inline std::string AdUnitId = "verbosa-admob-app-open";

  // The ad SDK; nullptr restores the one without a network.
  static void SetService(std::shared_ptr<IAppOpenAdService> service);
  // Where the main-scene load is posted; nullptr uses the running engine's queue.
  static void SetMainThreadQueue(engine::MainThreadQueue* queue);
  // What loading the main scene means; empty uses the running engine's LoadScene("Scene/main").
  static void SetMainSceneLoader(std::function<void()> loader);

  static void LoadAd();
  // Shows the loaded ad; false (with the reason logged) when there is none, one is already
  // showing, or the SDK says it cannot be shown. The argument is accepted and not used: the
  // continuation after the ad is always the main-scene load.
  static bool ShowAdIfAvailable(const std::function<void()>& continuation = {});
  static bool IsAdAvailable();
  static bool isShowingAd();

  // The end of the loading screen: shows the ad when the stored unlocked level is above 3 and an
  // ad can be shown (true: the main scene loads when it closes); false means the caller loads the
  // main scene at once. The level is checked before the ad is asked for.
  static bool ShowAtLoadingEnd();

  // Drops a held ad and every setting back to its default (a new run).
  static void Reset();

 private:
  static void PostMainSceneLoad();
};

}  // namespace Quillet
