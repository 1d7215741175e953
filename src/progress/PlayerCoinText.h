#pragma once
// The coin balance label. It shows nothing of its own until the configuration is applied; then it
// follows the balance, and pulses its parent rectangle when the balance grows (never when coins
// are spent). A second gain during a pulse restarts the pulse.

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

 private:
  engine::Routine WaitForConfigThenFollow();
  void ShowBalance(float balance);

  engine::Subscription balanceChange_;
  bool started_ = false;
};

// The balance as the label writes it: the float's default text (200, 187.5).
std::string CoinLabelText(float balance);
// The stored balance as the label writes it (the default balance when none is stored).
std::string StoredCoinLabelText(const engine::SettingsStore& store);

}  // namespace Quillet
