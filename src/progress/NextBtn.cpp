/*
 * Switches one button between a next look and a collect look, and launches the chapter reward's
 * coins from it. The SetViewAs methods choose which caption is active, while enabling the
 * component restores the image and input that a payout or a disable took away. PlayCoinAnimation
 * fills a CoinShower from the button's own settings and tells its caller how long to wait; it does
 * not itself credit coins or change whether the button takes taps.
 */
#include "progress/NextBtn.h"

#include "content/BackgroundControl.h"
#include "content/LanguageObject.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "progress/LabelText.h"
#include "state/GameConfig.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {

void NextBtn::FindParts() {
  if (btn == nullptr) btn = GetNode().GetComponent<engine::Button>();
  if (btnImg == nullptr) btnImg = &GetNode();
}

void NextBtn::OnEnable() {
  FindParts();
  SetImageShown(true);
  SetInteractable(true);
}

void NextBtn::OnDisable() { SetInteractable(false); }

void NextBtn::SetInteractable(bool interactable) {
  if (btn != nullptr) btn->interactable = interactable;
}

bool NextBtn::Interactable() const { return btn != nullptr && btn->interactable; }

// Only the alpha changes: the node stays active, because PlayCoinAnimation parents the coins to
// it.
void NextBtn::SetImageShown(bool shown) {
  if (engine::Image* image = btnImg != nullptr ? btnImg->GetImage() : nullptr) image->color.a = shown ? 1.0f : 0.0f;
}

void NextBtn::ShowNextLook(bool next) {
  SafeSetActive(nextTextObj, next);
  SafeSetActive(collectObj, !next);
}

void NextBtn::SetViewAsNext() { ShowNextLook(true); }

void NextBtn::SetViewAsLevelCompleted() { ShowNextLook(true); }

void NextBtn::SetViewAsCollectBonusLevelCompleted() {
  // The text sits on collectObj itself or on its child named Caption; the result is kept for later
  // calls.
  if (collectText == nullptr && collectObj != nullptr) {
    collectText = collectObj->GetText() != nullptr ? collectObj : collectObj->FindByName("Caption");
  }
  const GameConfig* config = GameConfig::Instance();
  SetLabel(collectText, LanguageObject::ChapterRewardCaption(BackgroundControl::is_ar_language,
                                                             config != nullptr ? config->ChapterRewardCoins : 0.0f));
  ShowNextLook(false);
}

double NextBtn::PlayCoinAnimation() {
  FindParts();
  SetImageShown(false);
  SafeSetActive(collectObj, false);
  if (coinTarget == nullptr) coinTarget = GetScene().FindWithTag("CoinTarget", true);
  const GameConfig* config = GameConfig::Instance();
  CoinShower shower;
  shower.coins = CoinFlight::CoinsFor(config != nullptr ? config->ChapterRewardCoins : 0.0f);
  shower.parent = &GetNode();
  shower.generatePlace = coinGeneratePlace;
  shower.target = coinTarget;
  shower.coinPrefab = coinPrefab;
  shower.minScale = 0.45f;
  shower.maxScale = 0.55f;
  shower.flightSeconds = duration;
  shower.fadeIn = duration / 2;
  shower.fadeOut = duration / 2;
  shower.endScale = 0.7f;
  const std::vector<engine::Node*> coins = shower.Play();
  // The last coin starts after all the gaps and then needs one flight: 5 coins take 4 *
  // kCoinInterval + 0.4 seconds at the default duration.
  return coins.empty() ? 0.0 : static_cast<double>(coins.size() - 1) * CoinFlight::kCoinInterval + shower.flightSeconds;
}

}  // namespace Quillet
