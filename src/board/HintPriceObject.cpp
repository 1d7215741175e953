/*
 * Shows what a hint costs now and, while the cost multiplier differs from 1, the full price struck
 * through and a countdown. Awake finds or builds the label nodes, so the later steps can write to
 * them. Start subscribes to GameData and calls Setup, which waits in a coroutine for GameConfig to
 * be ready and then runs ShowPrice. A multiplier change goes through Setup again, while countdown
 * ticks write straight to their own label.
 */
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

// A dark rounded plate: what keeps a white label readable over any sky.
engine::Node& Plate(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size, engine::Color color) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().anchoredPosition = position;
  node.Transform().sizeDelta = size;
  engine::Image& image = node.AddImage();
  image.color = color;
  // Half the height rounds the short ends fully: a plate 50 high gets a radius of 25.
  image.cornerRadius = size.y * 0.5f;
  image.raycastTarget = false;
  return node;
}

constexpr engine::Color kCountDownPlate{0.13f, 0.11f, 0.24f, 0.88f};
constexpr engine::Color kSalePlate{0.66f, 0.09f, 0.12f, 1.0f};

}  // namespace

std::string HintPriceObject::CountDownText(int64_t minutes, int64_t seconds) {
  char buffer[48];
  // The width of 2 is a minimum, so 125 minutes and 7 seconds give "125:07". Two 64-bit numbers
  // take at most 20 characters each, which fits the buffer with the colon and the terminator.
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
      // The offer's time left on its own plate above the button.
      coundDownObject = &Plate(root, "CountDown", {0, 92}, {132, 50}, kCountDownPlate);
    }
  }
  if (coundDownText == nullptr) {
    coundDownText = coundDownObject->Find("Text");
    if (coundDownText == nullptr) {
      coundDownText = &Label(*coundDownObject, "Text", 36);
      coundDownText->Transform().sizeDelta = {124, 46};
    }
  }
  if (oldPrice_ == nullptr) {
    // The full price, struck through, on a sale plate left of the price tag: clear of the tag's
    // coin, read before the new price.
    oldPrice_ = root.Find("OldPrice");
    if (oldPrice_ == nullptr) {
      oldPrice_ = &Plate(root, "OldPrice", {-112, -70}, {76, 40}, kSalePlate);
      engine::Node& text = Label(*oldPrice_, "Text", 28);
      text.Transform().sizeDelta = {70, 38};
      engine::Node& strike = oldPrice_->AddChild("Strike");
      strike.Transform().sizeDelta = {50, 4};
      strike.Transform().localRotation = 12.0f;
      engine::Image& line = strike.AddImage();
      line.color = engine::Color::White();
      line.raycastTarget = false;
    }
    // Hidden whether found or built, until ShowPrice knows if an offer runs.
    oldPrice_->SetActive(false);
  }
}

void HintPriceObject::Start() {
  if (GameData* data = GameData::Instance()) {
    forLife_.Add(data->onHintCostMultiplyChange.Scoped([this] { Setup(); }));
    forLife_.Add(data->onCountDownUpdateAction.Scoped([this](int64_t minutes, int64_t seconds) {
      coundDownText->AddText().text = CountDownText(minutes, seconds);
    }));
  }
  // The first price can't wait for a multiplier change, and it is needed even without GameData.
  Setup();
}

void HintPriceObject::Setup() {
  // Drops a wait still pending from an earlier call, so one routine at most is left to write the
  // price.
  StopRoutine(setup_);
  setup_ = StartRoutine(SetupRoutine());
}

engine::Routine HintPriceObject::SetupRoutine() {
  while (GameConfig::Instance() == nullptr || !GameConfig::Instance()->Ready) co_await engine::NextFrame{};
  ShowPrice();
}

void HintPriceObject::ShowPrice() {
  const GameData* data = GameData::Instance();
  // Without GameData the hint is shown at full price.
  const float multiply = data != nullptr ? data->HintCostMultiply() : 1.0f;
  // With 100 required coins and a multiplier of 0.5, the value written is 50.
  priceText->AddText().text = ValueShortCut::FloatText(multiply * GameConfig::Instance()->HintRequiredCoins);
  const bool offer = multiply != 1.0f;
  coundDownObject->SetActive(offer);
  // Clears the last time shown, so the next offer doesn't open with the old one's remainder before
  // its first tick.
  if (!offer) coundDownText->AddText().text = std::string(kNoCountDown);
  if (oldPrice_ != nullptr) {
    oldPrice_->SetActive(offer);
    if (engine::Node* text = oldPrice_->Find("Text")) {
      text->AddText().text = ValueShortCut::FloatText(GameConfig::Instance()->HintRequiredCoins);
    }
  }
}

}  // namespace Quillet
