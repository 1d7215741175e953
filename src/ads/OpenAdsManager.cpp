/*
 * Keeps one app-open ad between its load and its show, and turns the end of that show into a
 * main-scene load. The settings, the held ad and the showing flag live in one function-local
 * state; a mutex guards the pointers and functions, while the flag is atomic and is read without
 * it. LoadAd stores the ad, ShowAtLoadingEnd checks the level and shows it, and the closed or
 * failed callback drops it and posts the scene load. A caller that gets false has to load the
 * scene itself.
 */
#include "ads/OpenAdsManager.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "ads/AdPaidEvent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {

namespace {

struct OpenAdsState {
  std::mutex mutex;
  std::shared_ptr<IAppOpenAdService> service;
  engine::MainThreadQueue* queue = nullptr;
  std::function<void()> loader;
  std::shared_ptr<IAppOpenAd> ad;
  std::atomic<bool> isShowingAd{false};
};

OpenAdsState& State() {
  static OpenAdsState state;
  return state;
}

std::shared_ptr<IAppOpenAdService> Service() {
  OpenAdsState& state = State();
  std::lock_guard lock(state.mutex);
  // Empty at first and after SetService(nullptr) or Reset. The networkless service is created
  // under the same lock, so two callers cannot create two.
  if (!state.service) state.service = std::make_shared<NoNetworkAppOpenAdService>();
  return state.service;
}

void SetAd(std::shared_ptr<IAppOpenAd> ad) {
  OpenAdsState& state = State();
  std::lock_guard lock(state.mutex);
  state.ad = std::move(ad);
}

std::shared_ptr<IAppOpenAd> Ad() {
  OpenAdsState& state = State();
  std::lock_guard lock(state.mutex);
  return state.ad;
}

}  // namespace

void OpenAdsManager::SetService(std::shared_ptr<IAppOpenAdService> service) {
  std::lock_guard lock(State().mutex);
  State().service = std::move(service);
}

void OpenAdsManager::SetMainThreadQueue(engine::MainThreadQueue* queue) {
  std::lock_guard lock(State().mutex);
  State().queue = queue;
}

void OpenAdsManager::SetMainSceneLoader(std::function<void()> loader) {
  std::lock_guard lock(State().mutex);
  State().loader = std::move(loader);
}

void OpenAdsManager::Reset() {
  OpenAdsState& state = State();
  std::lock_guard lock(state.mutex);
  state.service.reset();
  state.queue = nullptr;
  state.loader = nullptr;
  state.ad.reset();
  state.isShowingAd = false;
}

void OpenAdsManager::LoadAd() {
  // Service() has released the mutex by now. That matters because a service may answer from inside
  // Load, and SetAd then takes the same mutex.
  Service()->Load(AdUnitId, [](AppOpenAdLoadResult result) {
    if (!result.error.empty()) {
      engine::Log::Info("<<OpenAds>>Failed to load the ad. (reason: " + result.error + ")");
      return;
    }
    if (!result.ad) {
      engine::Log::Info("<<OpenAds>>openad null");
      return;
    }
    const std::string description = result.ad->Describe();
    SetAd(std::move(result.ad));
    engine::Log::Info("<<OpenAds>>Ad loaded");
    engine::Log::Info(description);
  });
}

bool OpenAdsManager::IsAdAvailable() { return Ad() != nullptr; }

bool OpenAdsManager::isShowingAd() { return State().isShowingAd; }

bool OpenAdsManager::ShowAdIfAvailable(const std::function<void()>&) {
  // This reference keeps the ad alive through Show, even if a callback clears the held one
  // meanwhile.
  const std::shared_ptr<IAppOpenAd> ad = Ad();
  if (!ad) {
    engine::Log::Info("<<OpenAds>>Show ad not ready");
    return false;
  }
  if (State().isShowingAd) {
    engine::Log::Info("<<OpenAds>>ad is show");
    return false;
  }
  if (!ad->CanShowAd()) {
    engine::Log::Info("<<OpenAds>>CanShowAd false");
    return false;
  }
  // A close after a failed opening (or a second close) must not load the main scene twice.
  auto sceneLoadPosted = std::make_shared<std::atomic<bool>>(false);
  // exchange returns the previous value: the first call gets false and posts the load, a second
  // gets true and does nothing. The flag belongs to this one show.
  const auto endOnce = [sceneLoadPosted] {
    if (!sceneLoadPosted->exchange(true)) PostMainSceneLoad();
  };
  AppOpenAdCallbacks callbacks;
  callbacks.opened = [] {
    engine::Log::Info("<<OpenAds>>Displayed app open ad");
    State().isShowingAd = true;
  };
  callbacks.impression = [] { engine::Log::Info("<<OpenAds>>Recorded ad impression"); };
  callbacks.closed = [endOnce] {
    engine::Log::Info("<<OpenAds>>Closed app open ad");
    SetAd(nullptr);
    State().isShowingAd = false;
    endOnce();
  };
  callbacks.failedToOpen = [endOnce](const std::string& message) {
    engine::Log::Info("<<OpenAds>>Failed to present the ad (reason: " + message + ")");
    SetAd(nullptr);
    State().isShowingAd = false;
    endOnce();
  };
  callbacks.paid = [](const std::string& currency, int64_t valueMicros) {
    ReportPaidAdEvent(AppOpenPaidEvent(currency, valueMicros));
  };
  engine::Log::Info("<<OpenAds>>Show ads");
  ad->Show(std::move(callbacks));
  return true;
}

bool OpenAdsManager::ShowAtLoadingEnd() {
  // Level 3 returns false here; level 4 is the first that goes on to ask for the ad.
  if (GUITypedStore::GetInt(GameData::currentUnlockLevelKey, 1) <= kMinimumLevel) return false;
  if (!ShowAdIfAvailable()) return false;
  engine::Log::Info("<Admob Mediation>OpenAds Show");
  return true;
}

void OpenAdsManager::PostMainSceneLoad() {
  engine::MainThreadQueue* queue = nullptr;
  {
    std::lock_guard lock(State().mutex);
    queue = State().queue;
  }
  if (queue == nullptr && engine::Engine::Current() != nullptr) queue = &engine::Engine::Current()->GetMainThreadQueue();
  // The loader is read when the posted work runs, not when it is posted. It is copied so that it
  // runs without the mutex and may call the setters itself.
  auto load = [] {
    std::function<void()> loader;
    {
      std::lock_guard lock(State().mutex);
      loader = State().loader;
    }
    if (loader) {
      loader();
    } else if (engine::Engine* engine = engine::Engine::Current()) {
      engine->LoadScene(kMainScene);
    } else {
      engine::Log::Error("<<OpenAds>>no engine to load the main scene with");
    }
  };
  if (queue == nullptr) {
    engine::Log::Error("<<OpenAds>>no main-thread queue; loading the main scene at once");
    load();
    return;
  }
  queue->Post(std::move(load));
}

}  // namespace Quillet
