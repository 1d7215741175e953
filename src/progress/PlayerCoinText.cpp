#include "progress/PlayerCoinText.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "progress/CoinFlight.h"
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
  launches_ = CoinFlight::onCoinsLaunched.Scoped(
      [this](const engine::Node* target, int count, double last) { OnCoinsLaunched(target, count, last); });
  arrivals_ = CoinFlight::onCoinArrived.Scoped([this](const engine::Node* target) { OnCoinArrived(target); });
  payouts_ = CoinFlight::onPayoutAnnounced.Scoped(
      [this](const engine::Node* target, float amount) { OnPayoutAnnounced(target, amount); });
}

void PlayerCoinText::Update() {
  // Coins that will not land any more (their screen went) leave the label on the balance.
  if (arrivalsLeft_ > 0 && Incoming() == 0) {
    arrivalsLeft_ = 0;
    payoutPending_ = 0.0f;
    ShowBalance(lastCoinValue);
  }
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

void PlayerCoinText::Pulse() {
  if (rt == nullptr) return;
  scaleTween.Kill();
  scaleTween = GetScene().GetTweens().NewSequence(rt);
  scaleTween.Append(engine::TweenScale(*rt, kPulseScale, kPulseUpSeconds));
  scaleTween.Append(engine::TweenScale(*rt, 1.0f, kPulseDownSeconds));
}

void PlayerCoinText::OnCoinBalanceChange() {
  const GameData* data = GameData::Instance();
  if (data == nullptr) return;
  const float balance = data->CoinBalance();
  float gain = balance - lastCoinValue;
  // The credit of an announced payout: its coins count it in (or did already).
  if (gain > 0.0f && payoutPending_ > 0.0f) {
    const float counted = std::min(gain, payoutPending_);
    payoutPending_ -= counted;
    gain -= counted;
  }
  const int inFlight = Incoming();
  if (gain > 0.0f && inFlight > 0 && IsActiveAndEnabled()) {
    // The coins on their way bring the gain in: the label steps up as each lands.
    if (arrivalsLeft_ <= 0) shown_ = target_ = lastCoinValue;
    target_ += gain;
    arrivalsLeft_ = inFlight;
  } else if (gain == 0.0f && balance > lastCoinValue && arrivalsLeft_ > 0 && inFlight > 0) {
    // A payout credited while its coins still land: they go on counting it in.
  } else {
    arrivalsLeft_ = 0;
    payoutPending_ = 0.0f;
    ShowBalance(balance);
    if (lastCoinValue < balance) Pulse();
    if (balance < lastCoinValue) ShowSpent(lastCoinValue - balance);
  }
  lastCoinValue = balance;
}

void PlayerCoinText::OnPayoutAnnounced(const engine::Node* target, float amount) {
  if (target == nullptr || target != incomingTarget_ || amount <= 0.0f || !IsActiveAndEnabled()) return;
  const int inFlight = Incoming();
  if (inFlight <= 0) return;
  if (arrivalsLeft_ <= 0) shown_ = target_ = lastCoinValue;
  target_ += amount;
  payoutPending_ += amount;
  arrivalsLeft_ = inFlight;
}

void PlayerCoinText::OnCoinsLaunched(const engine::Node* target, int count, double lastArrival) {
  if (target == nullptr || count <= 0) return;
  const engine::Node* home = rt != nullptr ? rt : &GetNode();
  bool ours = false;
  for (const engine::Node* node = target; node != nullptr && !ours; node = node->Parent()) ours = node == home;
  if (!ours) return;
  if (Incoming() == 0) incoming_ = 0;
  incomingTarget_ = target;
  incoming_ += count;
  incomingUntil_ = std::max(incomingUntil_, lastArrival);
}

int PlayerCoinText::Incoming() {
  // A frame or two of slack: the last coin's own arrival falls on that time. Coins whose screen
  // went before they landed are not waited for past it.
  if (incoming_ > 0 && GetScene().Now() > incomingUntil_ + 0.1) incoming_ = 0;
  return incoming_;
}

void PlayerCoinText::OnCoinArrived(const engine::Node* target) {
  if (target == nullptr || target != incomingTarget_) return;
  if (incoming_ > 0) --incoming_;
  if (arrivalsLeft_ <= 0) return;
  // Coins cut short leave the rest to the last one that still lands.
  if (Incoming() == 0) arrivalsLeft_ = 1;
  shown_ += (target_ - shown_) / static_cast<float>(arrivalsLeft_);
  --arrivalsLeft_;
  if (arrivalsLeft_ == 0) shown_ = target_;
  // Whole coins while counting; the exact balance at the end.
  ShowBalance(arrivalsLeft_ == 0 ? shown_ : std::floor(shown_));
  Pulse();
}

engine::Node& PlayerCoinText::SpendLabel() {
  if (spend_ != nullptr) return *spend_;
  engine::Node& host = rt != nullptr ? *rt : GetNode();
  // A dark plate, so the amount reads over a pale sky as well as a dark night.
  spend_ = &host.AddChild("SpendText");
  spend_->Transform().sizeDelta = {150, 64};
  engine::Image& plate = spend_->AddImage();
  plate.color = engine::Color{0.55f, 0.08f, 0.12f, 0.92f};
  plate.cornerRadius = 32.0f;
  plate.raycastTarget = false;
  engine::Node& label = spend_->AddChild("Amount");
  label.Transform().SetAnchors({0, 0}, {1, 1});
  label.Transform().sizeDelta = {0, 0};
  engine::Text& text = label.AddText();
  text.fontSize = 44;
  text.color = engine::Color::White();
  text.bestFit = true;
  spend_->SetActive(false);
  return *spend_;
}

void PlayerCoinText::ShowSpent(float amount) {
  if (amount <= 0.0f || !IsActiveAndEnabled()) return;
  engine::Node& spend = SpendLabel();
  engine::TweenManager& tweens = GetScene().GetTweens();
  tweens.KillTarget(&spend);
  std::string text = "-";
  text += CoinLabelText(amount);
  SetLabel(spend.FindByName("Amount"), std::move(text));
  spend.SetActive(true);
  spend.SetAlpha(1.0f);
  spend.Transform().anchoredPosition = {20, -60};
  engine::TweenAnchoredPosition(spend, {20, -150}, kSpendSeconds);
  engine::TweenAlpha(spend, 0.0f, kSpendSeconds * 0.5).SetDelay(kSpendSeconds * 0.5).OnComplete([&spend] {
    spend.SetActive(false);
  });
}

}  // namespace Quillet
