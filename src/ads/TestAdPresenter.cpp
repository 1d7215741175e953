#include "ads/TestAdPresenter.h"

#include <cmath>
#include <string>

#include "ads/AdScreenMetrics.h"
#include "ads/TestAdNetwork.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "state/GameConfig.h"
#include "uikit/LayoutKit.h"

namespace Quillet {

namespace {

using engine::Color;
using engine::Vec2;

const Color kBackdrop = Color::FromBytes(16, 20, 32);
const Color kBadge = Color::FromBytes(255, 204, 0);
const Color kInk = Color::FromBytes(28, 30, 38);
const Color kMuted = Color::FromBytes(178, 186, 204);

void SetText(engine::Node* node, const std::string& text) {
  if (node == nullptr) return;
  engine::Text& label = LayoutKit::TextOf(*node);
  if (label.text != text) label.text = text;
}

void SetActive(engine::Node* node, bool active) {
  if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
}

const char* KindCaption(TestAdKind kind) {
  switch (kind) {
    case TestAdKind::Interstitial: return "Interstitial";
    case TestAdKind::Rewarded: return "Rewarded video";
    case TestAdKind::AppOpen: return "App open ad";
  }
  return "";
}

}  // namespace

TestAdPresenter& TestAdPresenter::Build(engine::Node& parent) {
  engine::Node& root = parent.AddChild("TestAds");
  LayoutKit::Stretch(root);
  engine::Canvas& canvas = root.AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kSortingOrder;

  // The banner strip (under the full-screen ad, as a real one is covered): its height is set when it first shows (the screen is measured by then).
  engine::Node& strip = LayoutKit::AddImage(root, "BannerAd", "", {}, {}, Color::FromBytes(246, 246, 250));
  engine::RectTransform& rect = strip.Transform();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.pivot = {0.5f, 0.0f};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 150};
  LayoutKit::ImageOf(strip).raycastTarget = true;
  strip.SetInterfaceElement(true);
  engine::Node& stripBadge = LayoutKit::AddImage(strip, "BannerAdBadge", "", {}, {}, kBadge);
  stripBadge.Transform().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  stripBadge.Transform().pivot = {0.0f, 0.5f};
  stripBadge.Transform().anchoredPosition = {24, 0};
  stripBadge.Transform().sizeDelta = {170, 60};
  LayoutKit::AddLabel(stripBadge, "BannerAdBadgeText", kTestAdLabel, {0, 0}, {156, 48}, 34, kInk);
  engine::Node& stripText = LayoutKit::AddLabel(strip, "BannerAdText", "", {90, 0}, {760, 70}, 38, kInk);

  // The full-screen ad: it takes every touch, so nothing beneath it can be played.
  engine::Node& full = LayoutKit::AddImage(root, "TestAdFullScreen", "", {}, {}, kBackdrop);
  LayoutKit::Stretch(full);
  LayoutKit::ImageOf(full).raycastTarget = true;
  full.SetInterfaceElement(true);

  engine::Node& badge = LayoutKit::AddImage(full, "TestAdBadge", "", {}, {}, kBadge);
  LayoutKit::Anchor(badge, {0.0f, 1.0f}, {150, -80}, {240, 80});
  LayoutKit::AddLabel(badge, "TestAdBadgeText", kTestAdLabel, {}, {220, 64}, 44, kInk);

  LayoutKit::AddLabel(full, "TestAdLabel", kTestAdLabel, {0, 420}, {900, 200}, 150);
  engine::Node& kind = LayoutKit::AddLabel(full, "TestAdKind", "", {0, 260}, {900, 90}, 56, kMuted);

  engine::Node& art = LayoutKit::AddImage(full, "TestAdArt", "", {0, -60}, {780, 460}, Color::FromBytes(236, 240, 248));
  LayoutKit::AddLabel(art, "TestAdArtText", "This space shows a test ad.\nNo real advertiser is behind it.", {0, 0},
                      {680, 300}, 52, kInk);

  engine::Node& personalisation = LayoutKit::AddLabel(full, "TestAdPersonalisation", "", {0, -370}, {900, 70}, 42, kMuted);
  engine::Node& countdown = LayoutKit::AddLabel(full, "TestAdCountdown", "", {0, -520}, {900, 100}, 64, kBadge);

  engine::Button& close = LayoutKit::AddButton(full, "TestAdCloseButton", "ui/btn_close", {}, {}, [] {
    if (const auto runtime = TestAdRuntime::Active()) runtime->CloseFullScreen();
  });
  LayoutKit::Anchor(close.GetNode(), {1.0f, 1.0f}, {-100, -100}, {130, 130});

  engine::Button& skip = LayoutKit::AddButton(full, "TestAdSkipButton", "ui/btn_blue", {}, {}, [] {
    if (const auto runtime = TestAdRuntime::Active()) runtime->SkipFullScreen();
  });
  LayoutKit::Anchor(skip.GetNode(), {1.0f, 1.0f}, {-170, -100}, {280, 110});
  LayoutKit::AddLabel(skip.GetNode(), "TestAdSkipText", "Skip", {0, 6}, {240, 80}, 50);

  full.SetActive(false);
  strip.SetActive(false);
  skip.GetNode().SetActive(false);
  close.GetNode().SetActive(false);

  auto& presenter = root.AddComponent<TestAdPresenter>();
  presenter.fullScreen = &full;
  presenter.kindText = &kind;
  presenter.personalisationText = &personalisation;
  presenter.countdownText = &countdown;
  presenter.closeButton = &close.GetNode();
  presenter.skipButton = &skip.GetNode();
  presenter.banner = &strip;
  presenter.bannerText = &stripText;
  return presenter;
}

double TestAdPresenter::EngineNow() const {
  // The engine's clock runs on across scenes; a scene built on its own (tests) has only its own.
  if (const engine::Engine* engine = engine::Engine::Current()) return engine->Now();
  return GetScene().Now();
}

void TestAdPresenter::Update() {
  const std::shared_ptr<TestAdRuntime> runtime = TestAdRuntime::Active();
  if (!runtime) {
    HideAll();
    SetPausedForAd(false);
    return;
  }
  runtime->Pump(EngineNow());
  Draw(*runtime);
}

void TestAdPresenter::OnDestroy() {
  // The next scene's presenter takes over the pause if the ad is still up.
}

void TestAdPresenter::HideAll() {
  SetActive(fullScreen, false);
  SetActive(banner, false);
}

void TestAdPresenter::Draw(TestAdRuntime& runtime) {
  const TestAdStageView stage = runtime.Stage();

  if (stage.banner && banner != nullptr) {
    if (bannerHeight_ < 0.0f) {
      const engine::ScreenInfo screen = engine::Services::Current().platform != nullptr
                                            ? engine::Services::Device().Screen()
                                            : engine::ScreenInfo{};
      bannerHeight_ = AdScreenMetrics::BannerHeightInCanvasUnits(AdScreenMetrics::AdSizeHeightInPixel, screen.width,
                                                                 screen.height, GameConfig::canvas_h);
      if (bannerHeight_ <= 0.0f) bannerHeight_ = 150.0f;
      banner->Transform().sizeDelta = {0, bannerHeight_};
    }
    SetText(bannerText, stage.bannerNetwork + " \xC2\xB7 banner \xC2\xB7 " +
                            (stage.bannerPersonalised ? "personalised" : "non-personalised"));
  }
  SetActive(banner, stage.banner);

  SetActive(fullScreen, stage.fullScreen);
  SetPausedForAd(stage.fullScreen);
  if (stage.fullScreen) {
    SetText(kindText, std::string(KindCaption(stage.kind)) + " \xC2\xB7 " + stage.network);
    SetText(personalisationText, stage.personalised ? "Personalised ad" : "Non-personalised ad");
    const bool rewarded = stage.kind == TestAdKind::Rewarded;
    std::string countdown;
    if (rewarded) {
      countdown = stage.rewardEarned ? "Reward earned"
                                     : "Reward in " + std::to_string(static_cast<int>(std::ceil(stage.rewardSecondsLeft - 1e-6))) + " s";
    }
    SetText(countdownText, countdown);
    SetActive(closeButton, stage.closeAvailable);
    SetActive(skipButton, rewarded && !stage.rewardEarned);
  }

  // The back key belongs to the ad while it is up.
  engine::Input& input = GetScene().GetInput();
  if (stage.fullScreen && input.BackPressed()) {
    input.ConsumeBack();
    if (stage.closeAvailable) runtime.CloseFullScreen();
  }
}

void TestAdPresenter::SetPausedForAd(bool paused) {
  if (pausedForAd_ == paused) return;
  pausedForAd_ = paused;
  // The phone sends the game to the background while a full-screen ad covers it.
  if (engine::Engine* engine = engine::Engine::Current()) engine->SetApplicationPaused(paused);
}

}  // namespace Quillet
