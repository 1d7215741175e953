#pragma once
// The coin balance label. It shows nothing of its own until the configuration is applied; then it
// follows the balance, and pulses its parent rectangle when the balance grows (never when coins
// are spent). A second gain during a pulse restarts the pulse. A gain made while coins fly to
// the counter, or announced by a payout that credits when its last coin lands, is counted in
// step by step as they land; a spending floats its amount ("-25") down from the counter.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"

namespace engine {
class SettingsStore;
}

namespace Quillet {

class PlayerCoinText final : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr double kPulseUpSeconds = 0.3;
  static constexpr double kPulseDownSeconds = 0.2;
  static constexpr double kSpendSeconds = 0.9;

  engine::Sequence scaleTween;        // the running pulse
  engine::Node* coinText = nullptr;   // this node (its text part), found when it wakes
  float lastCoinValue = 0.0f;         // the balance last shown
  engine::Node* rt = nullptr;         // the parent rectangle, which pulses

  // The balance changed: show it, pulse on a gain.
  void OnCoinBalanceChange();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitForConfigThenFollow();
  void ShowBalance(float balance);
  void Pulse();
  void OnCoinsLaunched(const engine::Node* target, int count, double lastArrival);
  void OnCoinArrived(const engine::Node* target);
  void OnPayoutAnnounced(const engine::Node* target, float amount);
  int Incoming();
  void ShowSpent(float amount);
  engine::Node& SpendLabel();

  engine::Subscription balanceChange_;
  engine::Subscription launches_;
  engine::Subscription arrivals_;
  engine::Subscription payouts_;
  const engine::Node* incomingTarget_ = nullptr;  // where coins now flying land, under `rt`
  int incoming_ = 0;
  double incomingUntil_ = 0.0;
  bool started_ = false;
  float shown_ = 0.0f;     // what the label shows while coins are still landing
  float target_ = 0.0f;
  int arrivalsLeft_ = 0;
  float payoutPending_ = 0.0f;  // announced by coins in flight, not credited yet
  engine::Node* spend_ = nullptr;
};

// The balance as the label writes it: the float's default text (200, 187.5).
std::string CoinLabelText(float balance);
// The stored balance as the label writes it (the default balance when none is stored).
std::string StoredCoinLabelText(const engine::SettingsStore& store);

}  // namespace Quillet
