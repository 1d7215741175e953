/*
 * Turns game events into coin amounts and applies them to the balance held by GameData. Hints,
 * star words and rewarded videos go through Change, which adds a signed amount to the balance,
 * while bonus words and finished chapters go through CreditLevelPayout. Start subscribes to
 * finished videos and refused hints; the other operations wait for their callers. The shower is
 * display only: PlayCoinAnimation launches coins and leaves the balance alone.
 */
#include "progress/PlayerCoinManager.h"

#include <utility>

#include "board/GameEventController.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "state/GameConfig.h"
#include "state/EconomyRules.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"

namespace Quillet {

namespace {

const GameConfig* Config() { return GameConfig::Instance(); }

// The member pointer picks the field, so the rewards share this one null check; without a
// configuration the amount is 0.
float ConfigValue(float GameConfig::*field) {
  const GameConfig* config = Config();
  return config != nullptr ? config->*field : 0.0f;
}

}  // namespace

float PlayerCoinManager::HintPrice() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? data->HintPrice() : GameData::priceForHint();
}

void PlayerCoinManager::Start() {
  // Both instances must exist before Start runs, since a missing one is skipped and not looked for
  // again here.
  if (GUIEventHandler* hub = GUIEventHandler::Instance()) {
    rewardVideo_ = hub->onRewardVideoCompleted.Scoped([this] { PlayerWatchRewardVideo(); });
  }
  if (GameEventController* session = GameEventController::Instance()) {
    refusedHint_ = session->OnFailToHint.Scoped([this] { OfferFreeCoins(); });
  }
}

void PlayerCoinManager::OfferFreeCoins() {
  if (freeCoinsPanel != nullptr && !freeCoinsPanel->ActiveSelf()) freeCoinsPanel->SetActive(true);
}

void PlayerCoinManager::FillAnchorsFromTags() {
  const engine::Scene& scene = GetScene();
  if (coinGeneratePlace == nullptr) coinGeneratePlace = scene.FindWithTag("CoinGenerationPlace", true);
  if (playViewPlace == nullptr) playViewPlace = scene.FindWithTag("PlayView", true);
  if (coinTarget == nullptr) coinTarget = scene.FindWithTag("CoinTarget", true);
  if (coinPrefab.empty()) coinPrefab = std::string(CoinFlight::kCoinPrefab);
}

// A debit passes a negative delta: with a balance of 200, a hint priced at 25 writes 175.
void PlayerCoinManager::Change(float delta) {
  GameData* data = GameData::Instance();
  if (data == nullptr) {
    engine::Log::Error("PlayerCoinManager: no progress store; the coin change is lost");
    return;
  }
  data->SetCoinBalance(data->CoinBalance() + delta);
}

void PlayerCoinManager::PlayerUseAHint() { Change(-HintPrice()); }

void PlayerCoinManager::PlayerRevealStarWord(int starWordLength) {
  Change(EconomyRules::StarCoins(ConfigValue(&GameConfig::StarWordLetterRewardCoins), starWordLength));
}

void PlayerCoinManager::CreditLevelPayout(float coins) {
  GameData* data = GameData::Instance();
  if (data == nullptr) {
    engine::Log::Error("PlayerCoinManager: no progress store; the payout stays for the next launch");
    return;
  }
  data->CreditLevelPayout(coins);
}

// Both are payouts of a completed level, kept since its completion: paying draws them down.
void PlayerCoinManager::PlayerFindBonusWord(int bonusWordCnt) { CreditLevelPayout(BonusWordCoins(bonusWordCnt)); }

float PlayerCoinManager::BonusWordCoins(int bonusWordCnt) {
  // The chapter arguments are false and 0, so only bonus words are passed in here;
  // PlayerFinishChapter does the reverse.
  return EconomyRules::LevelPayoutCoins(ConfigValue(&GameConfig::BonusWordRewardCoins), bonusWordCnt, false, 0.0f);
}

void PlayerCoinManager::PlayerFinishChapter() {
  CreditLevelPayout(EconomyRules::LevelPayoutCoins(0.0f, 0, true, ConfigValue(&GameConfig::ChapterRewardCoins)));
}

void PlayerCoinManager::PlayerWatchRewardVideo() {
  const float coins = ConfigValue(&GameConfig::VideoRewardCoins);
  // A popup waiting for this video shows its coins; two showers for one video would land twice
  // the coins and crowd out each other's sounds.
  VideoRewardShow* show = std::exchange(videoShow_, nullptr);
  // The exchange cleared videoShow_ before this call, so a popup that registers again from inside
  // ShowVideoReward is not wiped, and a video with no popup registered falls back to the play
  // screen's shower.
  if (show == nullptr || !show->ShowVideoReward(coins)) PlayCoinAnimation(coins);
  if (coins != 0.0f) Change(coins);
}

void PlayerCoinManager::PlayCoinAnimation() { PlayCoinAnimation(ConfigValue(&GameConfig::VideoRewardCoins)); }

void PlayerCoinManager::PlayCoinAnimation(float paid) {
  const int coins = CoinFlight::CoinsFor(paid);
  // An amount that CoinsFor turns into no coins ends here, before a shower is set up.
  if (coinPrefab.empty() || coins == 0) return;
  // Coins under a hidden play screen would be heard landing but never seen.
  if (playViewPlace != nullptr && !playViewPlace->ActiveInHierarchy()) return;
  CoinShower shower;
  shower.coins = coins;
  shower.parent = playViewPlace;
  shower.generatePlace = coinGeneratePlace;
  shower.target = coinTarget;
  shower.coinPrefab = coinPrefab;
  shower.Play();
}

}  // namespace Quillet
