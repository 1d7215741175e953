#pragma once
// The bonus button of the play screen. It counts the bonus words found in the level (its label is
// empty while there are none), is where a new bonus word flies, pulses when a bonus word is spelled
// again, and pays the level's bonus words when the level is completed for the first time:
// BonusWordRewardCoins for each, flown as every payment is (one coin for each few paid) and
// credited when the last coin has reached the balance.

#include <string>

#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/SingleInstance.h"
#include "engine/Tween.h"
#include "progress/CoinFlight.h"

namespace Quillet {

class BonusWordBtn final : public engine::SingleInstance<BonusWordBtn> {
 public:
  static constexpr double kPayoutCoinInterval = 0.1;
  static constexpr int kGuideSortOrder = 12;
  static constexpr std::string_view kFirstFoundBonusWordGuide = "FirstFoundBonusWord";

  engine::Node* bonusWordNumberText = nullptr;      // the count label
  engine::Node* self = nullptr;                     // its rectangle: fly-in target, pulses
  std::string coinPrefab{CoinFlight::kCoinPrefab};  // one payout coin
  engine::Node* coinAnimationDestination = nullptr; // the coin balance display
  engine::Node* selfTransform = nullptr;            // its own object; coins are made under it
  int32_t BonusWordNumber = 0;                      // the words to pay for
  float coinAnimationDuration = 0.5f;               // seconds of a payout coin's path

  // The hub's onBonusWordReveal: fly the newest found word here, then count it.
  void FoundNewBonusWord();
  // The count from the found list (empty label when there is none).
  void UpdateText();
  // The play screen prepares a level: the count starts from that level's found words (none
  // for a new level), so a count left unpaid by a replay is never paid on another level.
  void OnPlayViewWillAppear();
  // A found bonus word spelled again.
  void BonusWordAlreadyExist();
  // The completion screen's payout of a new level's bonus words (nothing when there are none).
  void DeliverBonusCredit();
  bool PayoutPending() const { return pendingPayout_ > 0; }
  // Until the last coin of the payout under way lands (0 with none under way).
  double PayoutSecondsLeft() const;
  // From the first coin's start to the last one's landing, for a payout of `coins` coins.
  static double PayoutSeconds(int coins, double coinSeconds);

  // The first-bonus-word guide draws this button above its shade while it is up.
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);

  // "BonusWordBtn" with its "BonusWordNumber" label, under `parent`; coins fly to `coinTarget`.
  static engine::Node& Build(engine::Node& parent, engine::Node* coinTarget);
  // Makes an existing button the bonus button: its count label and this component.
  static BonusWordBtn& Attach(engine::Node& button, engine::Node* coinTarget);

  // The badge's gold ring: the share of the level's bonus words found (full when the level's
  // count is not known or is reached).
  static float Progress(int32_t found, int32_t total);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Credit();
  void ClearCount();
  static int32_t LevelBonusWordCount();

  engine::Sequence pulse_;
  int32_t pendingPayout_ = 0;
  double payoutEnds_ = 0.0;
  int payoutCoins_ = 0;   // the coins of the payout under way
  int payoutLanded_ = 0;  // ... and those of them in
  engine::Subscriptions guides_;
  engine::Node* badge_ = nullptr;       // the count's badge, shown with a count
  engine::Image* progress_ = nullptr;   // its ring
};

}  // namespace Quillet
