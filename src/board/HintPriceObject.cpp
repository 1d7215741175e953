#include "board/HintPriceObject.h"

#include <cstdio>

#include "engine/Node.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/ValueShortCut.h"

namespace Quillet {

namespace {

engine::Node& Label(engine::Node& parent, const char* name, int fontSize) {
  engine::Node& node = parent.AddChild(name);
  engine::Text& text = node.AddText();
  text.fontSize = fontSize;
  text.color = engine::Color::White();
  return node;
}

}  // namespace

std::string HintPriceObject::CountDownText(int64_t minutes, int64_t seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
  return buffer;
}

void HintPriceObject::Awake() {
  engine::Node& root = GetNode();
  if (priceText == nullptr) {
    priceText = root.Find("Price");
    if (priceText == nullptr) priceText = &Label(root, "Price", 44);
  }
  if (coundDownObject == nullptr) {
    coundDownObject = root.Find("CountDown");
    if (coundDownObject == nullptr) {
      coundDownObject = &root.AddChild("CountDown");
      coundDownObject->Transform().anchoredPosition = {0, 90};
    }
  }
  if (coundDownText == nullptr) {
    coundDownText = coundDownObject->Find("Text");
    if (coundDownText == nullptr) coundDownText = &Label(*coundDownObject, "Text", 36);
  }
}

void HintPriceObject::Start() {
  if (GameData* data = GameData::Instance()) {
    forLife_.Add(data->onHintCostMultiplyChange.Scoped([this] { Setup(); }));
    forLife_.Add(data->onCountDownUpdateAction.Scoped([this](int64_t minutes, int64_t seconds) {
      coundDownText->AddText().text = CountDownText(minutes, seconds);
    }));
  }
  Setup();
}

void HintPriceObject::Setup() {
  StopRoutine(setup_);
  setup_ = StartRoutine(SetupRoutine());
}

engine::Routine HintPriceObject::SetupRoutine() {
  while (GameConfig::Instance() == nullptr || !GameConfig::Instance()->Ready) co_await engine::NextFrame{};
  ShowPrice();
}

void HintPriceObject::ShowPrice() {
  const GameData* data = GameData::Instance();
  const float multiply = data != nullptr ? data->HintCostMultiply() : 1.0f;
  priceText->AddText().text = ValueShortCut::FloatText(multiply * GameConfig::Instance()->HintRequiredCoins);
  const bool offer = multiply != 1.0f;
  coundDownObject->SetActive(offer);
  if (!offer) coundDownText->AddText().text = std::string(kNoCountDown);
}

}  // namespace Quillet
