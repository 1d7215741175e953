/*
 * Draws the test ads and the consent form from state held elsewhere, and sends the player's taps
 * back there. Build makes the whole node tree once, hidden, and leaves pointers to its parts in
 * the component. From then on Update pumps the active runtime's clock, draws a snapshot of its
 * stage, then draws the consent SDK's form. Button handlers change the runtime or the SDK, not the
 * nodes, so a tap shows on screen when the next draw reads the new state. A full-screen ad also
 * pauses the application for as long as it is up.
 */
#include "ads/TestAdPresenter.h"

#include <cmath>
#include <string>

#include "ads/AdScreenMetrics.h"
#include "ads/TestAdNetwork.h"
#include "ads/TestConsentSdk.h"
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

// Called on every frame a text is drawn, so it writes the label only when the string differs. A
// null node is skipped.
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
  // Reached only by a value outside the enum, since each enumerator returns above; the caption is
  // then empty.
  return "";
}

}  // namespace

TestAdPresenter& TestAdPresenter::Build(engine::Node& parent) {
  engine::Node& root = parent.AddChild("TestAds");
  LayoutKit::Stretch(root);
  engine::Canvas& canvas = root.AddCanvas();
  // Gives the ads a canvas order of their own, kSortingOrder, in place of the one they would take
  // from their parent.
  canvas.overrideSorting = true;
  canvas.sortingOrder = kSortingOrder;

  // The banner strip (under the full-screen ad, as a real one is covered): its height is set when it first shows (the screen is measured by then).
  engine::Node& strip = LayoutKit::AddImage(root, "BannerAd", "", {}, {}, Color::FromBytes(246, 246, 250));
  engine::RectTransform& rect = strip.Transform();
  // Anchored along the parent's bottom edge with the pivot at bottom centre, so a sizeDelta of {0,
  // h} spans the full width and grows upwards by h. The 150 set here stands until Draw works out
  // the real height.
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
  LayoutKit::AddLabel(art, "TestAdArtText", "This is a test ad.\nNo advertiser is behind it.", {0, 0}, {700, 300},
                      50, kInk);

  engine::Node& personalisation = LayoutKit::AddLabel(full, "TestAdPersonalisation", "", {0, -370}, {900, 70}, 42, kMuted);
  engine::Node& countdown = LayoutKit::AddLabel(full, "TestAdCountdown", "", {0, -520}, {900, 100}, 64, kBadge);

  // The handler looks the runtime up at the moment of the press and captures nothing, so it cannot
  // hold on to a runtime that has been replaced. With none active the press does nothing.
  engine::Button& close = LayoutKit::AddButton(full, "TestAdCloseButton", "ui/btn_close", {}, {}, [] {
    if (const auto runtime = TestAdRuntime::Active()) runtime->CloseFullScreen();
  });
  LayoutKit::Anchor(close.GetNode(), {1.0f, 1.0f}, {-100, -100}, {130, 130});

  engine::Button& skip = LayoutKit::AddButton(full, "TestAdSkipButton", "ui/btn_blue", {}, {}, [] {
    if (const auto runtime = TestAdRuntime::Active()) runtime->SkipFullScreen();
  });
  // Sits in the same top right corner as the close button. Draw shows it only for a rewarded video
  // whose reward is still to be earned.
  LayoutKit::Anchor(skip.GetNode(), {1.0f, 1.0f}, {-170, -100}, {280, 110});
  LayoutKit::AddLabel(skip.GetNode(), "TestAdSkipText", "Skip", {0, 6}, {240, 80}, 50);

  // Everything starts hidden, so nothing shows before the first Update has read the stage.
  full.SetActive(false);
  strip.SetActive(false);
  skip.GetNode().SetActive(false);
  close.GetNode().SetActive(false);

  auto& presenter = root.AddComponent<TestAdPresenter>();
  // Built after the strip and the full-screen ad, which makes the form a later sibling of both, by
  // the same order that puts the ad over the strip.
  BuildConsentForm(root, presenter);
  // These are plain pointers into the tree the component itself sits on. Removing one of these
  // nodes on its own would leave its pointer dangling, as the null checks in the draw code catch
  // only pointers that were not set.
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

// Lays two pages on one panel, the main choice and the manage page; DrawConsentForm shows one or
// the other by the form's managing flag.
void TestAdPresenter::BuildConsentForm(engine::Node& root, TestAdPresenter& presenter) {
  // Turns a TestConsentSdk method into a click handler. The inner lambda copies the method
  // pointer, because the outer parameter is gone by the time of the press, and the local shared
  // pointer keeps the SDK alive during the call.
  const auto consent = [](void (TestConsentSdk::*action)()) {
    return [action] {
      if (const auto sdk = TestConsentSdk::Active()) ((*sdk).*action)();
    };
  };
  // The translucent black dims what lies behind, and the raycast target below takes the touches
  // that miss the panel.
  engine::Node& form = LayoutKit::AddImage(root, "ConsentForm", "", {}, {}, Color{0, 0, 0, 0.72f});
  LayoutKit::Stretch(form);
  LayoutKit::ImageOf(form).raycastTarget = true;
  form.SetInterfaceElement(true);
  engine::Node& panel = LayoutKit::AddImage(form, "ConsentPanel", "", {0, 0}, {940, 1240}, Color::FromBytes(250, 250, 252));
  engine::Node& title = LayoutKit::AddLabel(panel, "ConsentTitle", "Your privacy", {0, 500}, {820, 110}, 72, kInk);
  LayoutKit::AddLabel(panel, "ConsentApp", "Verbosa asks for your consent to use your personal data to:", {0, 390},
                      {820, 110}, 40, kInk);

  engine::Node& main = panel.AddChild("ConsentMainPage");
  LayoutKit::Stretch(main);
  LayoutKit::AddLabel(main, "ConsentBody",
                      "\xE2\x80\xA2 Show personalised ads\n\xE2\x80\xA2 Measure how ads perform\n"
                      "\xE2\x80\xA2 Develop and improve services\n\nYou can change your choice at any time in the "
                      "game's settings, under Privacy options.",
                      {0, 120}, {800, 420}, 40, Color::FromBytes(70, 74, 88), engine::TextAlignment::UpperLeft);
  engine::Button& accept =
      LayoutKit::AddButton(main, "ConsentAcceptButton", "ui/btn_green", {0, -220}, {700, 140}, consent(&TestConsentSdk::Accept));
  LayoutKit::AddLabel(accept.GetNode(), "ConsentAcceptText", "Consent", {0, 6}, {600, 100}, 54);
  engine::Button& decline = LayoutKit::AddButton(main, "ConsentDeclineButton", "ui/btn_blue", {0, -385}, {700, 140},
                                                 consent(&TestConsentSdk::Decline));
  LayoutKit::AddLabel(decline.GetNode(), "ConsentDeclineText", "Do not consent", {0, 6}, {600, 100}, 54);
  engine::Button& manage = LayoutKit::AddButton(main, "ConsentManageButton", "", {0, -530}, {700, 90},
                                                consent(&TestConsentSdk::Manage));
  // Alpha 0 hides the button's own image and leaves the caption, so it reads as a text link under
  // the two large buttons.
  LayoutKit::ImageOf(manage.GetNode()).color = Color{1, 1, 1, 0};
  LayoutKit::AddLabel(manage.GetNode(), "ConsentManageText", "Manage options", {0, 0}, {600, 80}, 44,
                      Color::FromBytes(40, 110, 200));

  engine::Node& managePage = panel.AddChild("ConsentManagePage");
  LayoutKit::Stretch(managePage);
  LayoutKit::AddLabel(managePage, "ConsentPersonalisedText", "Personalised ads", {-120, 150}, {520, 100}, 48, kInk,
                      engine::TextAlignment::MiddleLeft);
  // The press sends the opposite of the choice the SDK holds at that moment, so false becomes
  // true. No copy is kept here; the sprite follows in DrawConsentForm, and the one given here
  // lasts until then.
  engine::Button& toggle = LayoutKit::AddButton(managePage, "ConsentPersonalisedToggle", "ui/toggle_off", {300, 150},
                                                {200, 100}, [] {
                                                  if (const auto sdk = TestConsentSdk::Active()) {
                                                    sdk->SetPersonalisedChoice(!sdk->Form().personalised);
                                                  }
                                                });
  LayoutKit::AddLabel(managePage, "ConsentPersonalisedHelp",
                      "Off: the ads you see are chosen without your personal data.", {0, 20}, {800, 120}, 36,
                      Color::FromBytes(70, 74, 88));
  // Shares its place with the decline button on the main page, which works because the two pages
  // are not shown together.
  engine::Button& save = LayoutKit::AddButton(managePage, "ConsentSaveButton", "ui/btn_green", {0, -385}, {700, 140},
                                              consent(&TestConsentSdk::Save));
  LayoutKit::AddLabel(save.GetNode(), "ConsentSaveText", "Confirm choices", {0, 6}, {600, 100}, 54);

  form.SetActive(false);
  managePage.SetActive(false);
  presenter.consentForm = &form;
  presenter.consentMainPage = &main;
  presenter.consentManagePage = &managePage;
  presenter.consentToggle = &toggle.GetNode();
  presenter.consentTitle = &title;
}

// Without an SDK a default FormView stands in. While the form is hidden, its title, pages and
// toggle keep their last state; they are brought up to date in the same call that shows the form
// again.
void TestAdPresenter::DrawConsentForm() {
  const std::shared_ptr<TestConsentSdk> sdk = TestConsentSdk::Active();
  const TestConsentSdk::FormView form = sdk ? sdk->Form() : TestConsentSdk::FormView{};
  SetActive(consentForm, form.showing);
  if (!form.showing) return;
  SetText(consentTitle, form.privacyOptions ? "Privacy options" : "Your privacy");
  SetActive(consentMainPage, !form.managing);
  SetActive(consentManagePage, form.managing);
  if (consentToggle != nullptr) {
    const char* sprite = form.personalised ? "ui/toggle_on" : "ui/toggle_off";
    if (LayoutKit::ImageOf(*consentToggle).sprite != sprite) LayoutKit::ImageOf(*consentToggle).sprite = sprite;
  }
  // The form must be answered: the back key does not pass it.
  engine::Input& input = GetScene().GetInput();
  if (input.BackPressed()) input.ConsumeBack();
}

// Answers still due and the open ad's countdown run on the value given to Pump, and the runtime
// can outlive a scene. A clock that began again with each scene would set them back.
double TestAdPresenter::EngineNow() const {
  // The engine's clock runs on across scenes; a scene built on its own (tests) has only its own.
  if (const engine::Engine* engine = engine::Engine::Current()) return engine->Now();
  return GetScene().Now();
}

void TestAdPresenter::Update() {
  // Holding the shared pointer locally keeps the runtime alive to the end of this call, even if
  // another one is made active meanwhile.
  const std::shared_ptr<TestAdRuntime> runtime = TestAdRuntime::Active();
  if (!runtime) {
    HideAll();
    // If the runtime goes away with an ad still up, this lifts the pause that ad had set.
    SetPausedForAd(false);
    return;
  }
  // Opened without the loading screen (which measures the banner), the strip and the screens'
  // band would otherwise disagree.
  if (AdScreenMetrics::AdSizeHeightInPixel <= 0.0f && engine::Services::Current().platform != nullptr) {
    // Has to come before Draw, which computes the strip's height once from this measurement and
    // then keeps it.
    AdScreenMetrics::Measure(engine::Services::Device());
  }
  // Pumping first lets the snapshot taken in Draw reflect this frame's clock.
  runtime->Pump(EngineNow());
  Draw(*runtime);
  DrawConsentForm();
}

void TestAdPresenter::OnDestroy() {
  // The next scene's presenter takes over the pause if the ad is still up.
}

void TestAdPresenter::HideAll() {
  SetActive(fullScreen, false);
  SetActive(banner, false);
  SetActive(consentForm, false);
}

void TestAdPresenter::Draw(TestAdRuntime& runtime) {
  // One snapshot serves the whole call, so the strip, the ad and the buttons agree with each other
  // even if the runtime changes meanwhile.
  const TestAdStageView stage = runtime.Stage();

  if (stage.banner && banner != nullptr) {
    // A negative height means not computed yet. That is done when a banner first shows, and a
    // result of zero or less becomes 150, so the value cannot stay negative and the work is not
    // repeated.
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
  // Comes after the height and the text, so the strip is already sized and labelled when it
  // appears.
  SetActive(banner, stage.banner);

  SetActive(fullScreen, stage.fullScreen);
  SetPausedForAd(stage.fullScreen);
  if (stage.fullScreen) {
    SetText(kindText, std::string(KindCaption(stage.kind)) + " \xC2\xB7 " + stage.network);
    SetText(personalisationText, stage.personalised ? "Personalised ad" : "Non-personalised ad");
    const bool rewarded = stage.kind == TestAdKind::Rewarded;
    std::string countdown;
    if (rewarded) {
      // Rounds up, so 9.2 seconds left reads 10 and the count stays at 1 until the end. The small
      // subtraction absorbs floating-point error: 3.0000000001 gives 3, where a bare ceil would
      // give 4.
      countdown = stage.rewardEarned ? "Reward earned"
                                     : "Reward in " + std::to_string(static_cast<int>(std::ceil(stage.rewardSecondsLeft - 1e-6))) + " s";
    }
    // For the other kinds the string is empty, which clears what an earlier rewarded video left in
    // the label.
    SetText(countdownText, countdown);
    SetActive(closeButton, stage.closeAvailable);
    SetActive(skipButton, rewarded && !stage.rewardEarned);
  }

  // The back key belongs to the ad while it is up.
  engine::Input& input = GetScene().GetInput();
  if (stage.fullScreen && input.BackPressed()) {
    // The press is consumed even when the ad cannot be closed yet, so it does not reach the game
    // beneath. A close made here shows on the next frame, as the nodes above are already set.
    input.ConsumeBack();
    if (stage.closeAvailable) runtime.CloseFullScreen();
  }
}

// Called every frame, but only a change reaches the engine. The ad's clock moves through Pump in
// Update, so this component must go on updating while the application is paused, or the countdown
// and the close delay would stand still.
void TestAdPresenter::SetPausedForAd(bool paused) {
  if (pausedForAd_ == paused) return;
  pausedForAd_ = paused;
  // The phone sends the game to the background while a full-screen ad covers it.
  if (engine::Engine* engine = engine::Engine::Current()) engine->SetApplicationPaused(paused);
}

}  // namespace Quillet
