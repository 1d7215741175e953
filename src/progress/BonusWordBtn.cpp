/*
 * Builds the bonus button with its count badge, keeps the count in step with the dictionary's
 * found list, and turns that count into flying coins and a credit. UpdateText copies the list's
 * size into BonusWordNumber, and DeliverBonusCredit pays from that number, so the count has to be
 * up to date before a payout starts. The amount then moves to pendingPayout_, which marks a payout
 * as under way until Credit takes it. Credit is reached from the last coin's landing, from a
 * payout without coins, or from OnDestroy, and pays once whichever comes first.
 */
#include "progress/BonusWordBtn.h"

#include <algorithm>

#include "audio/CoinSoundControl.h"
#include "dictionary/WordDictionary.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Prefabs.h"
#include "engine/Scene.h"
#include "input/WordInputHooks.h"
#include "progress/FlyBonusWordController.h"
#include "board/GameInfoHolder.h"
#include "progress/LabelText.h"
#include "progress/PlayerCoinManager.h"

namespace Quillet {

namespace {

// Points at the dictionary's own list, not a copy, so each call sees the words found so far. Null
// means there is no dictionary; callers treat that like an empty list.
const std::vector<std::string>* FoundWords() {
  const WordDictionary* dictionary = WordDictionary::Instance();
  return dictionary != nullptr ? &dictionary->playerDiscoveredBonusWord : nullptr;
}

}  // namespace

engine::Node& BonusWordBtn::Build(engine::Node& parent, engine::Node* coinTarget) {
  engine::Node& button = parent.AddChild("BonusWordBtn");
  button.Transform().sizeDelta = {150, 150};
  button.AddImage().sprite = "ui/btn_bonus";
  button.AddComponent<engine::Button>();
  Attach(button, coinTarget);
  return button;
}

BonusWordBtn& BonusWordBtn::Attach(engine::Node& button, engine::Node* coinTarget) {
  // The count sits on a dark badge at the button's upper corner (right, or left under a
  // right-to-left layout), ringed in gold as far as the level's bonus words are found; the badge
  // shows only while there is a count.
  engine::Node& badge = button.AddChild("BonusBadge");
  badge.Transform().SetAnchors({1, 1}, {1, 1});
  badge.Transform().sizeDelta = {84, 84};
  badge.Transform().anchoredPosition = {-16, -16};
  engine::Image& track = badge.AddImage();
  track.sprite = "ui/letter_circle";
  track.color = engine::Color{0.10f, 0.08f, 0.20f, 0.55f};
  // The badge's images ignore raycasts, so they do not take taps meant for the button beneath.
  track.raycastTarget = false;
  engine::Node& ring = badge.AddChild("BonusProgress");
  // Anchored to all four corners with no extra size, the ring follows the badge's 84 units. The
  // 66-unit plate added after it covers its middle, leaving a gold rim about 9 units wide.
  ring.Transform().SetAnchors({0, 0}, {1, 1});
  ring.Transform().sizeDelta = {0, 0};
  engine::Image& fill = ring.AddImage();
  fill.sprite = "ui/letter_circle";
  fill.color = engine::Color::FromBytes(255, 196, 40);
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Radial360;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  // (Right to left the renderers run the ring counter-clockwise from the top, as the badge moves
  // to the button's upper left.)
  engine::Node& plate = badge.AddChild("Plate");
  plate.Transform().sizeDelta = {66, 66};
  engine::Image& plateImage = plate.AddImage();
  plateImage.sprite = "ui/letter_circle";
  plateImage.color = engine::Color{0.16f, 0.11f, 0.30f, 1.0f};
  plateImage.raycastTarget = false;
  badge.SetActive(false);
  // The label is a child of the button, not of the badge, so hiding the badge does not hide it.
  // That is why its text is emptied separately wherever the badge is switched off.
  engine::Node& count = button.AddChild("BonusWordNumber");
  count.Transform().SetAnchors({1, 1}, {1, 1});
  count.Transform().sizeDelta = {62, 56};
  count.Transform().anchoredPosition = {-16, -16};
  engine::Text& text = count.AddText();
  text.fontSize = 40;
  text.bestFit = true;
  text.color = engine::Color::White();
  // Added after the label exists, so the lookup by name in Awake can find it.
  BonusWordBtn& component = button.AddComponent<BonusWordBtn>();
  component.bonusWordNumberText = &count;
  component.badge_ = &badge;
  component.progress_ = &fill;
  component.coinAnimationDestination = coinTarget;
  return component;
}

void BonusWordBtn::Awake() {
  selfTransform = &GetNode();
  // A rectangle or label that is already set is kept; only missing ones are filled in here.
  if (self == nullptr) self = &GetNode();
  if (bonusWordNumberText == nullptr) bonusWordNumberText = GetNode().FindByName("BonusWordNumber");
}

void BonusWordBtn::Start() {
  guides_.Add(WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& type) { OnGuideViewPresent(type); }));
  guides_.Add(WordInputHooks::onGuideViewDismiss.Scoped([this](const std::string& type) { OnGuideViewDismiss(type); }));
  guides_.Add(WordInputHooks::onViewWillAppear.Scoped([this] { OnPlayViewWillAppear(); }));
}

void BonusWordBtn::OnPlayViewWillAppear() {
  // A payout still in flight owns the count; Credit clears it when the coins are in.
  if (pendingPayout_ > 0) return;
  const std::vector<std::string>* found = FoundWords();
  // UpdateText leaves BonusWordNumber alone when the list is empty, so the old level's number has
  // to be zeroed here.
  if (found == nullptr || found->empty()) BonusWordNumber = 0;
  UpdateText();
}

void BonusWordBtn::OnDestroy() {
  // Coins in flight die with the button: what they were bringing is paid now, not lost.
  if (pendingPayout_ > 0) Credit();
}

void BonusWordBtn::FoundNewBonusWord() {
  const std::vector<std::string>* found = FoundWords();
  FlyBonusWordController* flight = FlyBonusWordController::Instance();
  // With nothing to fly or nowhere to fly it, the label is refreshed at once instead of on
  // arrival.
  if (found == nullptr || found->empty() || flight == nullptr || self == nullptr) {
    UpdateText();
    return;
  }
  // The list grows at its end, so back() is the newest word. The count changes only when the
  // flight calls back.
  flight->OnFoundNewBonusWord(found->back(), *self, [this] { UpdateText(); });
}

void BonusWordBtn::UpdateText() {
  const std::vector<std::string>* found = FoundWords();
  if (found == nullptr || found->empty()) {
    SetLabel(bonusWordNumberText, std::string());
    if (badge_ != nullptr) badge_->SetActive(false);
    return;
  }
  BonusWordNumber = static_cast<int32_t>(found->size());
  SetLabel(bonusWordNumberText, std::to_string(BonusWordNumber));
  if (badge_ != nullptr) badge_->SetActive(true);
  if (progress_ != nullptr) progress_->fillAmount = Progress(BonusWordNumber, LevelBonusWordCount());
}

float BonusWordBtn::Progress(int32_t found, int32_t total) {
  if (found <= 0) return 0.0f;
  // An unknown total comes in as 0 and gives a full ring, which also avoids dividing by zero.
  // Otherwise 3 found of 8 fills 0.375.
  if (total <= 0 || found >= total) return 1.0f;
  return static_cast<float>(found) / static_cast<float>(total);
}

int32_t BonusWordBtn::LevelBonusWordCount() {
  const WordDictionary* dictionary = WordDictionary::Instance();
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  if (dictionary == nullptr || holder == nullptr) return 0;
  const BonusWordMap& all = dictionary->AllLevelBonusWord();
  const auto it = all.find(holder->currentLevel().order);
  // A level without an entry counts as 0, which Progress treats as unknown.
  return it == all.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void BonusWordBtn::BonusWordAlreadyExist() {
  if (self == nullptr) return;
  // Stops a pulse still running, so two sequences never drive the scale together. The new one ends
  // at exactly 1.0, so a pulse cut short leaves no lasting change in size.
  pulse_.Kill();
  pulse_ = GetScene().GetTweens().NewSequence(self);
  pulse_.Append(engine::TweenScale(*self, 1.1f, 0.2));
  pulse_.Append(engine::TweenScale(*self, 1.0f, 0.1));
}

void BonusWordBtn::DeliverBonusCredit() {
  const int32_t count = BonusWordNumber;
  // A second call while coins are flying is ignored, so the same words are not paid twice.
  if (count <= 0 || pendingPayout_ > 0) return;
  engine::Prefabs& prefabs = engine::Prefabs::Shared();
  CoinFlight::RegisterCoinPrefab(prefabs);
  // Set before any coin is made: from here on Credit has an amount to pay, even if the button is
  // destroyed midway.
  pendingPayout_ = count;
  const Vector3 from(self->WorldPosition());
  const Vector3 to = coinAnimationDestination != nullptr ? Vector3(coinAnimationDestination->WorldPosition()) : from;
  const std::vector<Vector3> path = CoinFlight::Path(CoinFlight::RaisedControlPoints(from, to), 10);
  const double duration = coinAnimationDuration;
  // The flight time is shared evenly among the path's points: 0.5 seconds over 10 points would be
  // 0.05 each.
  const double pointSeconds = path.empty() ? 0.0 : duration / static_cast<double>(path.size());
  // As every other payment: one coin for each few coins paid, however many words pay. Coins
  // that could not be seen (the button hidden or covered) are not flown: the words are paid now.
  const int coins = FlyingCoin::CanBeSeenUnder(*selfTransform)
                        ? CoinFlight::CoinsFor(PlayerCoinManager::BonusWordCoins(count))
                        : 0;
  payoutCoins_ = 0;
  payoutLanded_ = 0;
  int made = 0;
  for (int i = 0; i < coins; ++i) {
    engine::Node* coin = prefabs.Instantiate(coinPrefab, *selfTransform);
    if (coin == nullptr) break;
    coin->SetLocalPosition({0, 0});
    if (engine::Image* image = coin->GetImage()) image->color.a = 0.5f;
    coin->Transform().anchoredPosition = {0, 0};
    coin->Transform().localScale = {0.5f, 0.5f};
    coin->SetActive(true);
    // Coins leave one after another: the first at once, the second after 0.1 seconds, the third
    // after 0.2.
    const double delay = static_cast<double>(i) * kPayoutCoinInterval;
    const engine::Node* goal = coinAnimationDestination;
    FlyingCoin& landing = coin->AddComponent<FlyingCoin>();
    // Paid when the last coin is in, whether it flew all the way or was cut short.
    landing.onLand = [this, goal](bool seen) {
      if (seen) {
        if (CoinSoundControl* sound = CoinSoundControl::Instance()) sound->PlayCoinArrival();
      }
      CoinFlight::onCoinArrived.Raise(goal);
      // With three coins, the first two landings only raise the tally and the third credits the
      // whole amount.
      if (++payoutLanded_ >= payoutCoins_) Credit();
    };
    engine::Sequence flight =
        CoinFlight::FollowPath(*coin, path, delay, pointSeconds, [&landing] { landing.Land(true); });
    // The coin stays 0.1 seconds after landing before it is removed.
    flight.AppendInterval(0.1).AppendCallback([coin] { coin->Destroy(); });
    // Runs beside the path with the same delay: the coin grows from 0.5 to 0.7 in the first half
    // of the flight and shrinks back in the second.
    engine::Sequence scale = GetScene().GetTweens().NewSequence(coin);
    scale.AppendInterval(delay)
        .Append(engine::TweenScale(*coin, 0.7f, duration / 2))
        .Append(engine::TweenScale(*coin, 0.5f, duration / 2));
    CoinFlight::FadeInOut(*coin, delay, duration / 2, duration / 2);
    ++made;
  }
  // Counts the coins really made, since the loop stops at the first failed one; waiting for the
  // planned number would leave the payout pending.
  payoutCoins_ = made;
  if (payoutCoins_ == 0) {
    Credit();  // no coin could be made or seen: pay without the show
    return;
  }
  // The balance label counts the payout in as its coins land, ahead of the credit.
  payoutEnds_ = GetScene().Now() + PayoutSeconds(payoutCoins_, duration);
  CoinFlight::onCoinsLaunched.Raise(coinAnimationDestination, payoutCoins_, payoutEnds_);
  CoinFlight::onPayoutAnnounced.Raise(coinAnimationDestination, PlayerCoinManager::BonusWordCoins(count));
}

double BonusWordBtn::PayoutSeconds(int coins, double coinSeconds) {
  // Only the gaps between starts add up, as flights overlap: 5 coins of 0.5 seconds take 4 * 0.1 +
  // 0.5 = 0.9 seconds.
  return coins <= 0 ? 0.0 : static_cast<double>(coins - 1) * kPayoutCoinInterval + coinSeconds;
}

double BonusWordBtn::PayoutSecondsLeft() const {
  if (pendingPayout_ <= 0) return 0.0;
  // Held at 0 because the clock can pass the planned end before the last landing is handled.
  return std::max(0.0, payoutEnds_ - GetScene().Now());
}

void BonusWordBtn::Credit() {
  // Emptied before paying, so a later call, such as the one from OnDestroy, finds 0 and pays
  // nothing.
  const int32_t count = std::exchange(pendingPayout_, 0);
  if (count <= 0) return;
  if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) {
    // Takes the number of words, not of coins.
    coins->PlayerFindBonusWord(count);
  } else {
    engine::Log::Error("BonusWordBtn: no coin manager; the bonus words' coins are not paid");
  }
  ClearCount();
}

// Resets only the button's own count; the dictionary's found list is untouched, and the next
// UpdateText reads it again.
void BonusWordBtn::ClearCount() {
  BonusWordNumber = 0;
  SetLabel(bonusWordNumberText, std::string());
  if (badge_ != nullptr) badge_->SetActive(false);
}

void BonusWordBtn::OnGuideViewPresent(const std::string& type) {
  if (type != kFirstFoundBonusWordGuide || GetNode().Parent() == nullptr) return;
  // The canvas goes on the parent, so everything under that parent is raised with the button.
  // OnGuideViewDismiss takes it off again for the same guide type.
  engine::Canvas& canvas = GetNode().Parent()->AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kGuideSortOrder;
}

void BonusWordBtn::OnGuideViewDismiss(const std::string& type) {
  if (type != kFirstFoundBonusWordGuide || GetNode().Parent() == nullptr) return;
  GetNode().Parent()->RemoveCanvas();
}

}  // namespace Quillet
