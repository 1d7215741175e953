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
#include "progress/LabelText.h"
#include "progress/PlayerCoinManager.h"

namespace Quillet {

namespace {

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
  engine::Node& count = button.AddChild("BonusWordNumber");
  count.Transform().SetAnchors({1, 1}, {1, 1});
  count.Transform().sizeDelta = {70, 70};
  count.Transform().anchoredPosition = {-20, -20};
  engine::Text& text = count.AddText();
  text.fontSize = 40;
  text.color = engine::Color::White();
  BonusWordBtn& component = button.AddComponent<BonusWordBtn>();
  component.bonusWordNumberText = &count;
  component.coinAnimationDestination = coinTarget;
  return component;
}

void BonusWordBtn::Awake() {
  selfTransform = &GetNode();
  if (self == nullptr) self = &GetNode();
  if (bonusWordNumberText == nullptr) bonusWordNumberText = GetNode().FindByName("BonusWordNumber");
}

void BonusWordBtn::Start() {
  guides_.Add(WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& type) { OnGuideViewPresent(type); }));
  guides_.Add(WordInputHooks::onGuideViewDismiss.Scoped([this](const std::string& type) { OnGuideViewDismiss(type); }));
  guides_.Add(WordInputHooks::onViewWillAppear.Scoped([this] { OnPlayViewWillAppear(); }));
}

void BonusWordBtn::OnPlayViewWillAppear() {
  if (pendingPayout_ > 0) return;
  const std::vector<std::string>* found = FoundWords();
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
  if (found == nullptr || found->empty() || flight == nullptr || self == nullptr) {
    UpdateText();
    return;
  }
  flight->OnFoundNewBonusWord(found->back(), *self, [this] { UpdateText(); });
}

void BonusWordBtn::UpdateText() {
  const std::vector<std::string>* found = FoundWords();
  if (found == nullptr || found->empty()) {
    SetLabel(bonusWordNumberText, std::string());
    return;
  }
  BonusWordNumber = static_cast<int32_t>(found->size());
  SetLabel(bonusWordNumberText, std::to_string(BonusWordNumber));
}

void BonusWordBtn::BonusWordAlreadyExist() {
  if (self == nullptr) return;
  pulse_.Kill();
  pulse_ = GetScene().GetTweens().NewSequence(self);
  pulse_.Append(engine::TweenScale(*self, 1.1f, 0.2));
  pulse_.Append(engine::TweenScale(*self, 1.0f, 0.1));
}

void BonusWordBtn::DeliverBonusCredit() {
  const int32_t count = BonusWordNumber;
  if (count <= 0 || pendingPayout_ > 0) return;
  engine::Prefabs& prefabs = engine::Prefabs::Shared();
  CoinFlight::RegisterCoinPrefab(prefabs);
  pendingPayout_ = count;
  const Vector3 from(self->WorldPosition());
  const Vector3 to = coinAnimationDestination != nullptr ? Vector3(coinAnimationDestination->WorldPosition()) : from;
  const std::vector<Vector3> path = CoinFlight::Path(CoinFlight::RaisedControlPoints(from, to), 10);
  const double duration = coinAnimationDuration;
  const double pointSeconds = path.empty() ? 0.0 : duration / static_cast<double>(path.size());
  const int coins = std::min(count, kMaxPayoutCoins);
  bool madeLast = false;
  for (int i = 0; i < coins; ++i) {
    engine::Node* coin = prefabs.Instantiate(coinPrefab, *selfTransform);
    if (coin == nullptr) break;
    coin->SetLocalPosition({0, 0});
    if (engine::Image* image = coin->GetImage()) image->color.a = 0.5f;
    coin->Transform().anchoredPosition = {0, 0};
    coin->Transform().localScale = {0.5f, 0.5f};
    coin->SetActive(true);
    const double delay = static_cast<double>(i) * kPayoutCoinInterval;
    const bool last = i == coins - 1;
    engine::Sequence flight = CoinFlight::FollowPath(*coin, path, delay, pointSeconds, [this, last] {
      if (CoinSoundControl* sound = CoinSoundControl::Instance()) sound->PlayCoinArrival();
      if (last) Credit();
    });
    flight.AppendInterval(0.1).AppendCallback([coin] { coin->Destroy(); });
    engine::Sequence scale = GetScene().GetTweens().NewSequence(coin);
    scale.AppendInterval(delay)
        .Append(engine::TweenScale(*coin, 0.7f, duration / 2))
        .Append(engine::TweenScale(*coin, 0.5f, duration / 2));
    CoinFlight::FadeInOut(*coin, delay, duration / 2, duration / 2);
    madeLast = last;
  }
  if (!madeLast) Credit();  // no coin could be made: pay without the show
}

void BonusWordBtn::Credit() {
  const int32_t count = std::exchange(pendingPayout_, 0);
  if (count <= 0) return;
  if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) {
    coins->PlayerFindBonusWord(count);
  } else {
    engine::Log::Error("BonusWordBtn: no coin manager; the bonus words' coins are not paid");
  }
  ClearCount();
}

void BonusWordBtn::ClearCount() {
  BonusWordNumber = 0;
  SetLabel(bonusWordNumberText, std::string());
}

void BonusWordBtn::OnGuideViewPresent(const std::string& type) {
  if (type != kFirstFoundBonusWordGuide || GetNode().Parent() == nullptr) return;
  engine::Canvas& canvas = GetNode().Parent()->AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kGuideSortOrder;
}

void BonusWordBtn::OnGuideViewDismiss(const std::string& type) {
  if (type != kFirstFoundBonusWordGuide || GetNode().Parent() == nullptr) return;
  GetNode().Parent()->RemoveCanvas();
}

}  // namespace Quillet
