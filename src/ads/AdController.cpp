/*
 * Gates ads by reading the level counters and ad history from the settings store and the
 * thresholds from the configuration, letting EconomyRules judge the level interstitial, and then
 * asking AdManager whether one is loaded. The resume interstitial skips those rules and runs as a
 * routine that blocks the wheel, waits and then shows. Both interstitial paths write the same
 * history before the ad opens. Banner attempts come from a timer and from unlock-level changes,
 * and a flag reduces them to one.
 */
#include "ads/AdController.h"

#include <string>

#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "ads/AdText.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "state/GUITypedStore.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {

namespace {

// The progress store's counters, read from their keys as the store itself reads them (the
// controller may run before the store's component wakes).
int UnlockLevel() { return GUITypedStore::GetInt(GameData::currentUnlockLevelKey, 1); }
int LastPlayingLevelOrder() { return GameData::TryGetLastPlayingLevelOrder(); }

// A configuration that is not there reads as all zeros.
FullAdsConfig FullAds() {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->FullAds : FullAdsConfig{};
}

int BannerAfterLevel() {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->BannerAds.afterLevel : 0;
}

int InterAdDelay() {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->interad_delay : 0;
}

}  // namespace

void AdController::DefaultCover(engine::Node& root) {
  // Anchors on opposite corners with a zero size delta stretch the panel over its parent at
  // whatever size that has; the raycast target below makes it catch the touches.
  root.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  root.Transform().sizeDelta = {0.0f, 0.0f};
  root.Transform().anchoredPosition = {0.0f, 0.0f};
  engine::Image& image = root.AddImage();
  image.color = engine::Color::FromBytes(18, 22, 34);
  image.raycastTarget = true;
  root.SetInterfaceElement(true);
}

void AdController::Awake() {
  // A new run: no cover is up.
  isADcovering = false;
}

void AdController::Update() {
  if (!bannerTimerSet_) {
    bannerTimerSet_ = true;
    After(kBannerFirstTrySeconds, [this] { TryShowBannerAd(); });
  }
  // The progress store may wake after this controller; subscribe as soon as it is there.
  if (!unlockLevelSubscription_.Active()) {
    if (GameData* data = GameData::Instance()) {
      unlockLevelSubscription_ = data->onUnlockLevelChange.Scoped([this] { TryShowBannerAd(); });
    }
  }
}

void AdController::OnDisable() {
  // Routines stop with the controller: a cover it put up must not stay, nor block the wheel.
  EndCovering();
}

bool AdController::ShouldShowInterstitalAD() const {
  const FullAdsConfig rules = FullAds();
  // The key's presence is asked separately because lastShowInterstitalTime answers the present
  // moment for a missing key, which would look like an ad shown just now.
  const bool everShown = GUITypedStore::HasKey(lastShowInterstitalTimeKey);
  double elapsed = 0.0;
  if (everShown) {
    const int64_t ticks = engine::WallClock::Current().NowLocalTicks() - lastShowInterstitalTime().Ticks();
    elapsed = static_cast<double>(ticks) / static_cast<double>(engine::LocalDateTime::TicksPerSecond);
  }
  switch (EconomyRules::InterstitialFor(rules, UnlockLevel(), LastPlayingLevelOrder(), lastShowInterstitalLevel(),
                                        everShown, elapsed)) {
    case EconomyRules::InterstitialVerdict::BeforeAfterLevel:
      engine::Log::Info("ShouldShowInterstitalAD:afterLevel");
      return false;
    case EconomyRules::InterstitialVerdict::TooFewLevels:
      engine::Log::Info("ShouldShowInterstitalAD:every2");
      return false;
    case EconomyRules::InterstitialVerdict::TooSoon:
      engine::Log::Info("ShouldShowInterstitalAD:time-" + DecimalText(elapsed) + "-" +
                        std::to_string(rules.timeRestrict));
      return false;
    case EconomyRules::InterstitialVerdict::Show: return true;
  }
  return false;
}

void AdController::TryShowInterstitalAD() {
  if (!ShouldShowInterstitalAD()) return;
  engine::Log::Info("TryShowInterstitalAD:before");
  AdManager* manager = AdManager::Instance();
  // Readiness is tested after the rules and before the history is written, so an ad that was not
  // loaded leaves the remembered time and level as they were.
  if (manager == nullptr || !manager->isInterstitialADReady()) return;
  engine::Log::Info("TryShowInterstitalAD:ready");
  RememberInterstitialShown();
  manager->showInterstitialAd();
}

void AdController::TryShowInterstitalADAt(InterAdMoment moment) {
  const int delay = InterAdDelay();
  if (!EconomyRules::InterstitialTriesAt(delay, moment)) return;
  switch (moment) {
    case InterAdMoment::CompleteViewPrepared:
      engine::Log::Error("<Admob delay ads>nodelay ad : 0");
      TryShowInterstitalAD();
      return;
    case InterAdMoment::NextButtonDecided:
      if (delay == 1) {
        engine::Log::Error("<Admob delay ads>delay ad before next : 1");
        TryShowInterstitalAD();
      } else {
        engine::Log::Error("<Admob delay ads>delay ad after next : 2");
        // The rules and readiness are judged when the timer fires, not when the button was
        // decided, so the outcome can differ from what it would be now.
        After(kDelayedInterstitialSeconds, [this] { TryShowInterstitalAD(); });
      }
      return;
    case InterAdMoment::ContinueTapped:
    case InterAdMoment::PlayFromHome:
      engine::Log::Error("<Admob delay ads> nodelay ad : 4");
      TryShowInterstitalAD();
      return;
  }
}

void AdController::TryShowPauseAD() {
  // The level rules do not apply to the resume interstitial; only readiness does.
  AdManager* manager = AdManager::Instance();
  if (manager == nullptr || !manager->isInterstitialADReady()) return;
  // Also holds back the next level interstitial.
  RememberInterstitialShown();
  StartRoutine(ADcoverAction());
}

// Routines may overlap. If A puts up a cover and B starts a second later, B finds currentCover set
// and does not own it; A removes the cover after its 2 seconds, the count drops from 2 to 1, and
// the wheel stays blocked until B takes it to 0.
engine::Routine AdController::ADcoverAction() {
  co_await engine::NextFrame{};
  bool createdHere = false;
  if (currentCover == nullptr) {
    currentCover = MakeCover();
    createdHere = currentCover != nullptr;
    ownCover_ = createdHere;
  }
  ++coveringRoutines_;
  // Set even when no cover could be made, so the wheel is blocked during the wait either way.
  isADcovering = true;
  co_await engine::Wait{kCoverSeconds};
  // A cover that was already there when this routine began is not its own and is left up.
  if (createdHere && currentCover != nullptr) {
    currentCover->Destroy();
    currentCover = nullptr;
    ownCover_ = false;
  }
  --coveringRoutines_;
  isADcovering = coveringRoutines_ > 0;
  // Shows only what is loaded at this moment.
  if (AdManager* manager = AdManager::Instance()) manager->showInterstitialAd();
}

engine::Node* AdController::MakeCover() {
  if (bgcanvas == nullptr || !ADcover) {
    engine::Log::Warning("<Admob Mediation>no cover layout for the resume ad; the wheel is still blocked");
    return nullptr;
  }
  engine::Node& cover = GetScene().Instantiate(*bgcanvas, "ADcover", ADcover);
  cover.SetAsLastSibling();
  return &cover;
}

// Stopped routines do not reach their own decrement, so the count is set to zero here rather than
// lowered. A cover this controller did not make is neither destroyed nor forgotten.
void AdController::EndCovering() {
  if (ownCover_ && currentCover != nullptr) currentCover->Destroy();
  if (ownCover_) currentCover = nullptr;
  ownCover_ = false;
  coveringRoutines_ = 0;
  isADcovering = false;
}

// The comparison is strict: with afterLevel 5, an unlock level of 5 gives false and 6 gives true.
bool AdController::ShouldShowBannerAD() const { return UnlockLevel() > BannerAfterLevel(); }

void AdController::TryShowBannerAd() {
  if (!ShouldShowBannerAD() || didShowBannerAd) return;
  // Set after the level rule has passed, so a call made too early leaves a later one free to try.
  didShowBannerAd = true;
  AdLinks::Get().bannerAboutToShow();
  if (AdManager* manager = AdManager::Instance()) manager->TryDisplayBannerAd();
}

void AdController::ResetBannerPosition() {
  if (!ShouldShowBannerAD()) return;
  if (AdManager* manager = AdManager::Instance()) {
    // The routine is started on the manager, so its wait belongs to the manager and not to this
    // controller.
    manager->StartRoutine(manager->DelayResetBannerPosition(kBannerResetDelaySeconds));
  }
}

bool AdController::rewardVideoReady() const {
  const AdManager* manager = AdManager::Instance();
  return manager != nullptr && manager->isRewardADReady();
}

void AdController::TryShowRewardVideo() {
  if (rewardVideoReady()) AdManager::Instance()->showRewardAd();
}

engine::LocalDateTime AdController::lastShowInterstitalTime() const {
  return GUITypedStore::GetDate(lastShowInterstitalTimeKey, engine::WallClock::Current().NowLocal());
}

void AdController::SetLastShowInterstitalTime(const engine::LocalDateTime& value) {
  GUITypedStore::SetDate(lastShowInterstitalTimeKey, value);
}

int AdController::lastShowInterstitalLevel() const { return GUITypedStore::GetInt(lastShowInterstitalLevelKey, 1); }

void AdController::SetLastShowInterstitalLevel(int value) { GUITypedStore::SetInt(lastShowInterstitalLevelKey, value); }

// Time and level are written together because the interstitial rules weigh both, and they are
// saved before the ad opens.
void AdController::RememberInterstitialShown() {
  SetLastShowInterstitalTime(engine::WallClock::Current().NowLocal());
  SetLastShowInterstitalLevel(LastPlayingLevelOrder());
  GUITypedStore::Save();
}

}  // namespace Quillet
