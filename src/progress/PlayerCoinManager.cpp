#include "progress/PlayerCoinManager.h"

#include "board/BoardLinks.h"
#include "engine/Log.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {

namespace {

const GameConfig* Config() { return GameConfig::Instance(); }

float ConfigValue(float GameConfig::*field) {
  const GameConfig* config = Config();
  return config != nullptr ? config->*field : 0.0f;
}

}  // namespace

float PlayerCoinManager::HintPrice() {
  const GameData* data = GameData::Instance();
  return data != nullptr ? data->HintPrice() : GameData::priceForHint();
}

void PlayerCoinManager::Awake() {
  BoardLinks& links = BoardLinks::links();
  links.playerUseAHint = [this] { PlayerUseAHint(); };
  links.playerRevealStarWord = [this](int count) { PlayerRevealStarWord(count); };
}

void PlayerCoinManager::OnDestroy() {
  if (Instance() != this) return;  // a newer manager took over the links
  BoardLinks& links = BoardLinks::links();
  links.playerUseAHint = nullptr;
  links.playerRevealStarWord = nullptr;
}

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
  Change(ConfigValue(&GameConfig::StarWordLetterRewardCoins) * static_cast<float>(starWordLength));
}

void PlayerCoinManager::PlayerFindBonusWord(int bonusWordCnt) {
  Change(ConfigValue(&GameConfig::BonusWordRewardCoins) * static_cast<float>(bonusWordCnt));
}

void PlayerCoinManager::PlayerFinishChapter() { Change(ConfigValue(&GameConfig::ChapterRewardCoins)); }

void PlayerCoinManager::PlayerWatchRewardVideo() {
  Change(ConfigValue(&GameConfig::VideoRewardCoins));
  PlayCoinAnimation();
}

void PlayerCoinManager::PlayCoinAnimation() {
  if (coinPrefab.empty()) return;
  CoinShower shower;
  shower.parent = playViewPlace;
  shower.generatePlace = coinGeneratePlace;
  shower.target = coinTarget;
  shower.coinPrefab = coinPrefab;
  shower.Play();
}

}  // namespace Quillet
