#include "progress/PlayerCoinText.h"

#include "engine/Node.h"
#include "progress/LabelText.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/ValueShortCut.h"

namespace Quillet {

std::string CoinLabelText(float balance) { return ValueShortCut::FloatText(balance); }

std::string StoredCoinLabelText(const engine::SettingsStore& store) {
  return CoinLabelText(store.GetFloat(GameData::playerCointKey, GameData::DefaultCoins));
}

void PlayerCoinText::Awake() {
  coinText = &GetNode();
  if (coinText->GetText() == nullptr) coinText->AddText();
  rt = GetNode().Parent();
}

void PlayerCoinText::Start() {
  started_ = true;
  StartRoutine(WaitForConfigThenFollow());
}

void PlayerCoinText::OnEnable() {
  // Hidden before the configuration was applied, the wait stopped with it; it goes on now.
  if (started_ && !balanceChange_.Active()) StartRoutine(WaitForConfigThenFollow());
}

engine::Routine PlayerCoinText::WaitForConfigThenFollow() {
  while (GameConfig::Instance() == nullptr || !GameConfig::Instance()->Ready || GameData::Instance() == nullptr) {
    co_await engine::NextFrame{};
  }
  GameData& data = *GameData::Instance();
  lastCoinValue = data.CoinBalance();
  ShowBalance(lastCoinValue);
  // For the life of the label, not only while it is shown: a gain made on another screen is
  // already on it when it comes back.
  balanceChange_ = data.onCoinBalanceChange.Scoped([this] { OnCoinBalanceChange(); });
}

void PlayerCoinText::ShowBalance(float balance) {
  SetLabel(coinText, CoinLabelText(balance));
}

void PlayerCoinText::OnCoinBalanceChange() {
  const GameData* data = GameData::Instance();
  if (data == nullptr) return;
  const float balance = data->CoinBalance();
  ShowBalance(balance);
  if (lastCoinValue < balance && rt != nullptr) {
    scaleTween.Kill();
    scaleTween = GetScene().GetTweens().NewSequence(rt);
    scaleTween.Append(engine::TweenScale(*rt, kPulseScale, kPulseUpSeconds));
    scaleTween.Append(engine::TweenScale(*rt, 1.0f, kPulseDownSeconds));
  }
  lastCoinValue = balance;
}

}  // namespace Quillet
