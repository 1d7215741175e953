#pragma once
// Every credit and debit of the coin balance: hints, special-word letters, bonus words, chapter
// rewards and rewarded videos. Each operation reads the balance, computes and writes it back
// through GameData's balance property, which stores it and raises onCoinBalanceChange. Amounts
// are the applied configuration's values (0 before it is applied).

#include "engine/SingleInstance.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class PlayerCoinManager final : public engine::SingleInstance<PlayerCoinManager> {
 public:
  // Places of the play screen's coin shower; the scene manager fills them on entering the play
  // screen.
  engine::Node* coinGeneratePlace = nullptr;
  engine::Node* playViewPlace = nullptr;
  engine::Node* coinTarget = nullptr;

  // The price of one hint now: the configured price, halved while the half-price offer runs.
  static float HintPrice();

  void PlayerUseAHint();
  void PlayerRevealStarWord(int starWordLength);
  void PlayerFindBonusWord(int bonusWordCnt);
  void PlayerFinishChapter();
  void PlayerWatchRewardVideo();

 protected:
  // The board charges hints and pays star letters through these operations.
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Change(float delta);
};

}  // namespace Quillet
