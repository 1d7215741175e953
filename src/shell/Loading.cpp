#include "shell/Loading.h"

#include <algorithm>
#include <string>

#include "ads/AdScreenMetrics.h"
#include "ads/OpenAdsManager.h"
#include "analytics/FlurryManager.h"
#include "content/BackgroundControl.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/AspectRatioFillView.h"

namespace Quillet {
namespace {

constexpr double kTickTweenSeconds = 0.1;
constexpr double kTickPauseSeconds = 0.1;
constexpr double kFirstTickDelay = 0.1;
constexpr double kRunToFullSeconds = 0.5;
constexpr float kMaxRandomDelay = 0.5f;

std::string FormatNumber(float value) {
  std::string text = std::to_string(value);
  // Trim "1080.000000" to "1080" and "2.625000" to "2.625".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

void StretchFull(engine::Node& node) {
  engine::RectTransform& rect = node.Transform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
}

}  // namespace

Loading::Loading(engine::Node& loadingprocessNode, engine::Node& canvasNode, engine::Node& bgimgNode)
    : loadingprocess(&loadingprocessNode), canvas(&canvasNode), bgimg(&bgimgNode) {}

void Loading::Awake() {
  // A new run of the loading screen starts from nothing (the fields are class-wide).
  currentprogress = 0.0f;
  completeflag = 0;
  initflag = 0;
  tik = 0;
  maxtik = 30;
}

void Loading::Start() {
  engine::Log::Info("Loading: start");
  FlurryManager::CheckDependencies();
  if (const engine::Platform* platform = engine::Services::Current().platform) AdScreenMetrics::Measure(*platform);
  ShowBackground();

  GameConfig* config = GameConfig::Instance();
  if (config != nullptr) {
    subscriptions_.Add(config->onInitCompleted.Scoped([] { ++initflag; }));
    subscriptions_.Add(config->onStartupRequestSettled.Scoped([] { ++completeflag; }));
  } else {
    engine::Log::Error("Loading: no configuration object in the loading scene");
  }
  GameData::AddGameOpenCount();
  if (config != nullptr) config->TryFetchConfigFileWithInit();
  OpenAdsManager::LoadAd();
#ifndef NDEBUG
  engine::Log::Error("<Admob>This is a debug build!");
#endif
  StoreInterfaceSize();
  startTime_ = GetScene().Now();
  AfterAt(kFirstTickDelay, [this] { showProgress(); });
}

void Loading::OnDestroy() { subscriptions_.Clear(); }

void Loading::ShowBackground() {
  if (bgimg == nullptr) return;
  BackgroundControl::ShowBackground(*bgimg, GameData::TryGetLastPlayingLevelOrder());
}

void Loading::StoreInterfaceSize() {
  if (canvas != nullptr && canvas->Width() > 0 && canvas->Height() > 0) {
    GameConfig::canvas_w = canvas->Width();
    GameConfig::canvas_h = canvas->Height();
  }
  engine::Log::Info("<Admob canvas>" + FormatNumber(GameConfig::canvas_w) + "," + FormatNumber(GameConfig::canvas_h));
}

void Loading::showProgress() {
  ++tik;
  currentprogress = std::min(currentprogress + kProgressPerTick, kWaitingProgressCap);
  if (loadingprocess != nullptr) engine::TweenFillAmount(*loadingprocess, currentprogress, kTickTweenSeconds);
  // The tween's end is timed here rather than by its completion callback, so a bar that is
  // gone or killed cannot stop the start-up.
  AfterAt(TickStart(tik) + kTickTweenSeconds, [this] { TickShown(); });
}

void Loading::TickShown() {
  const bool settled = completeflag >= 2 && initflag > 0;
  if (settled && tik >= maxtik) {
    engine::Log::Info("Loading: ready after " + std::to_string(tik) + " ticks");
    loadToHome();
    return;
  }
  if (tik >= kGiveUpTicks) {
    GiveUpWaiting();
    loadToHome();
    return;
  }
  AfterAt(TickStart(tik + 1), [this] { showProgress(); });
}

double Loading::TickStart(int tick) { return kFirstTickDelay + (tick - 1) * (kTickTweenSeconds + kTickPauseSeconds); }

void Loading::AfterAt(double secondsFromStart, std::function<void()> fn) {
  // Ticks are placed on a grid from the screen's start instead of one after the other, so the
  // rounding of each timer to a frame does not add up over 30 ticks.
  After(std::max(0.0, startTime_ + secondsFromStart - GetScene().Now()), std::move(fn));
}

void Loading::GiveUpWaiting() {
  engine::Log::Error("Loading: start-up still waiting after " + std::to_string(tik) + " ticks (" +
                     std::to_string(completeflag) + " of 2 requests settled, configuration applied " +
                     std::to_string(initflag) + " times); going on");
  GameConfig* config = GameConfig::Instance();
  // The main scene reads the configuration: apply the stored or packaged one if nothing did.
  if (config != nullptr && !config->Ready) config->Init();
}

void Loading::loadToHome() {
  engine::Random& random = engine::Random::Global();
  const float end = random.Range(currentprogress, 1.0f);
  const float randomDelay = random.Range(0.0f, kMaxRandomDelay);
  if (loadingprocess != nullptr) engine::TweenFillAmount(*loadingprocess, end, kRunToFullSeconds);
  After(kRunToFullSeconds + randomDelay, [this] {
    if (loadingprocess != nullptr) engine::TweenFillAmount(*loadingprocess, 1.0f, kRunToFullSeconds);
    After(kRunToFullSeconds, [this] { FinishLoading(); });
  });
}

void Loading::FinishLoading() {
  if (finished_) return;
  finished_ = true;
  // The ad's close opens the main scene through here, so that it opens once even if the ad
  // reports late, after the wait below gave up on it.
  OpenAdsManager::SetMainSceneLoader([asked = mainSceneAsked_] { LoadMainScene(*asked); });
  // Players above level 3 may get the app-open ad; its close (or failure) opens the main scene.
  if (OpenAdsManager::ShowAtLoadingEnd()) {
    After(kAppOpenAdGiveUpSeconds, [this] {
      if (*mainSceneAsked_) return;
      engine::Log::Error("Loading: the app-open ad did not report its end; opening the main scene");
      LoadMainScene(*mainSceneAsked_);
    });
    return;
  }
  LoadMainScene(*mainSceneAsked_);
}

void Loading::LoadMainScene(bool& asked) {
  if (asked) return;
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) {
    engine::Log::Error("Loading: no engine to open the main scene");
    return;
  }
  asked = true;
  engine::Log::Info("Loading: opening " + std::string(kMainScene));
  engine->LoadScene(kMainScene);
}

Loading& BuildLoadingScreen(engine::Node& parent) {
  engine::Node& screen = parent.AddChild("LoadingCanvas");
  StretchFull(screen);
  screen.AddCanvas();

  engine::Node& background = screen.AddChild("LoadingBackground");
  StretchFull(background);
  background.AddImage().raycastTarget = false;
  background.AddComponent<AspectRatioFillView>();

  engine::Node& bar = screen.AddChild("LoadingBar");
  engine::RectTransform& barRect = bar.Transform();
  barRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  barRect.sizeDelta = {760.0f, 52.0f};
  barRect.anchoredPosition = {0.0f, 300.0f};
  engine::Image& track = bar.AddImage();
  track.sprite = "ui/progress_track";
  track.type = engine::ImageType::Sliced;
  track.raycastTarget = false;

  engine::Node& fill = bar.AddChild("LoadingBarFill");
  StretchFull(fill);
  engine::Image& fillImage = fill.AddImage();
  fillImage.sprite = "ui/progress_fill";
  fillImage.type = engine::ImageType::Filled;
  fillImage.fillMethod = engine::FillMethod::Horizontal;
  fillImage.fillAmount = 0.0f;
  fillImage.raycastTarget = false;

  return screen.AddComponent<Loading>(fill, screen, background);
}

}  // namespace Quillet
