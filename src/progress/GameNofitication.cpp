#include "progress/GameNofitication.h"

#include "content/ColorConfig.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "input/PickupedLetterHandler.h"
#include "progress/LabelText.h"
#include "state/GameData.h"

namespace Quillet {

engine::Node& GameNofitication::Build(engine::Node& parent) {
  engine::Node& banner = parent.AddChild("GameNotification");
  banner.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  banner.Transform().pivot = {0.5f, 1.0f};
  banner.Transform().sizeDelta = {900, 130};
  engine::Image& image = banner.AddImage();
  image.sprite = "ui/notice";
  image.type = engine::ImageType::Sliced;
  image.raycastTarget = false;
  engine::Node& label = banner.AddChild("Content");
  label.Transform().SetAnchors({0, 0}, {1, 1});
  label.Transform().sizeDelta = {-60, 0};
  engine::Text& text = label.AddText();
  text.fontSize = 46;
  text.bestFit = true;
  banner.AddComponent<GameNofitication>();
  return banner;
}

void GameNofitication::Awake() {
  rt = &GetNode();
  img = &GetNode();
  if (content == nullptr) content = GetNode().FindByName("Content");
}

void GameNofitication::OnEnable() {
  if (engine::Image* image = img != nullptr ? img->GetImage() : nullptr) image->color = ColorConfig::currentSeriesColor();
  if (engine::Text* text = content != nullptr ? content->GetText() : nullptr) text->color = engine::Color::White();
  rt->Transform().anchoredPosition.y = RestY();
}

void GameNofitication::Start() {
  PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance();
  if (evaluator == nullptr) return;
  evaluator_.Add(evaluator->onWordLengthWrong.Scoped([this] { onWrongWordLength(); }));
  evaluator_.Add(evaluator->onPickupExistedDictionaryWord.Scoped(
      [this](const std::string& word) { onBounsWordAlreayFound(word); }));
}

void GameNofitication::OnDisable() {
  moveTween.Kill();
  rt->Transform().anchoredPosition.y = RestY();
}

float GameNofitication::RestY() const { return rt->Height() + kRestGap; }

void GameNofitication::onWrongWordLength() { Notify(GameData::language_wrong_word_length); }

// The notice names no word: it says that one was found already.
void GameNofitication::onBounsWordAlreayFound(const std::string& /*word*/) {
  Notify(GameData::language_bonus_word_already_found);
}

void GameNofitication::Notify(const std::string& text) {
  SetLabel(content, engine::ShapeRightToLeft(text));
  Move();
}

void GameNofitication::Move() {
  if (Moving() || !IsActiveAndEnabled()) return;
  moveTween = GetScene().GetTweens().NewSequence(rt);
  moveTween.Append(engine::TweenAnchoredPositionY(*rt, 0.0f, kSlideSeconds));
  moveTween.AppendInterval(kStaySeconds);
  moveTween.Append(engine::TweenAnchoredPositionY(*rt, RestY(), kSlideSeconds));
}

}  // namespace Quillet
