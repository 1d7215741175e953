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
  // The bar itself is drawn from the start-up's real progress (Update), not from the ticks.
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
  // `end` is still drawn, so the run of draws (and with it every later draw) stays as it was;
  // the bar no longer stops there on its way to full.
  [[maybe_unused]] const float end = random.Range(currentprogress, 1.0f);
  const float randomDelay = random.Range(0.0f, kMaxRandomDelay);
  const double now = GetScene().Now();
  bar_.RunToFull(now, now + 2.0 * kRunToFullSeconds + randomDelay - kFullBeforeSwitchSeconds);
  After(kRunToFullSeconds + randomDelay, [this] { After(kRunToFullSeconds, [this] { FinishLoading(); }); });
}

void Loading::Update() {
  const double now = GetScene().Now();
  LoadingBarProgress::Gate gate;
  gate.elapsed = now - startTime_;
  gate.minimumSeconds = TickStart(maxtik) + kTickTweenSeconds;
  gate.settled = std::min(completeflag, 2) + std::min(initflag, 1);
  const float shown = bar_.Step(gate, now, GetScene().DeltaTime());
  if (loadingprocess != nullptr) {
    if (engine::Image* fill = loadingprocess->GetImage()) fill->fillAmount = shown;
  }
}

// --- the bar -----------------------------------------------------------------------------------

float LoadingBarProgress::Target(const Gate& gate) {
  // Time is most of the wait; a request still open holds the bar a little short of its share.
  const double time = gate.minimumSeconds > 0.0 ? std::clamp(gate.elapsed / gate.minimumSeconds, 0.0, 1.0) : 1.0;
  const double requests = std::clamp(gate.settled, 0, 3) / 3.0;
  return static_cast<float>(kWaitingShare * time * (0.85 + 0.15 * requests));
}

float LoadingBarProgress::Step(const Gate& gate, double now, double deltaSeconds) {
  float target = Target(gate);
  if (running_) {
    // From where it stood to full by `fullAt_`, in a straight run: full before the switch.
    const double span = fullAt_ - runStart_;
    const double t = span > 0.0 ? std::clamp((now - runStart_) / span, 0.0, 1.0) : 1.0;
    target = std::max(target, static_cast<float>(runFrom_ + (1.0 - runFrom_) * t));
    if (t >= 1.0) target = 1.0f;
  }
  // Chase the target on the engine clock: quick enough to keep up, never faster than kMaxSpeed
  // a second, never backwards; a straight run to full is followed exactly.
  const float gap = target - shown_;
  if (running_) {
    shown_ = std::max(shown_, target);
  } else if (gap > 0.0f) {
    shown_ += std::min(gap, static_cast<float>(std::clamp(gap * kCatchUp, kMinSpeed, kMaxSpeed) * deltaSeconds));
  }
  shown_ = std::clamp(shown_, 0.0f, 1.0f);
  return shown_;
}

void LoadingBarProgress::RunToFull(double now, double fullAt) {
  running_ = true;
  runStart_ = now;
  runFrom_ = shown_;
  fullAt_ = fullAt;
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

  // The game's logo over a soft glow, in the upper third.
  engine::Node& glow = screen.AddChild("LoadingGlow");
  glow.Transform().anchoredPosition = {0.0f, 420.0f};
  glow.Transform().sizeDelta = {1000.0f, 560.0f};
  engine::Image& glowImage = glow.AddImage();
  glowImage.sprite = "ui/glow";
  glowImage.color = engine::Color{1.0f, 1.0f, 1.0f, 0.8f};
  glowImage.raycastTarget = false;
  engine::Node& logo = screen.AddChild("LoadingLogo");
  logo.Transform().anchoredPosition = {0.0f, 420.0f};
  logo.Transform().sizeDelta = {960.0f, 300.0f};
  engine::Image& logoImage = logo.AddImage();
  logoImage.sprite = "ui/logo";
  logoImage.raycastTarget = false;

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
