#include "progress/GameNofitication.h"

#include "content/ColorConfig.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "input/PickupedLetterHandler.h"
#include "progress/LabelText.h"
#include "state/GameData.h"
#include "uikit/GUITextTool.h"

namespace Quillet {

engine::Node& GameNofitication::Build(engine::Node& parent) {
  engine::Node& banner = parent.AddChild("GameNotification");
  banner.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  banner.Transform().pivot = {0.5f, 1.0f};
  // Clear of the dictionary button under the gear (and, right to left, its mirror image).
  banner.Transform().sizeDelta = {kWidth, 130};
  // Over the board's star marks, which have a drawing group of their own.
  engine::Canvas& layer = banner.AddCanvas();
  layer.overrideSorting = true;
  layer.sortingOrder = kSortingOrder;
  engine::Image& image = banner.AddImage();
  image.sprite = "ui/notice";
  image.type = engine::ImageType::Sliced;
  image.raycastTarget = false;
  engine::Node& label = banner.AddChild("Content");
  label.Transform().SetAnchors({0, 0}, {1, 1});
  label.Transform().sizeDelta = {-60, 0};
  engine::Text& text = label.AddText();
  // One line for the English notices at this width; longer ones take two.
  text.fontSize = 42;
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

float GameNofitication::ShownY() { return -(kTopBarHeight + kRestGap); }

std::string GameNofitication::WrongLengthText(size_t letters) {
  return GUITextTool::Format(GameData::language_wrong_word_length, std::to_string(letters));
}

// Says what is true of the word just spelled: the board has no word of its length (a short word
// on a board of long ones, or a long one on a board of short ones).
void GameNofitication::onWrongWordLength() {
  const PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance();
  Notify(WrongLengthText(evaluator != nullptr ? evaluator->pickupedWords.size() : 0));
}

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
  moveTween.Append(engine::TweenAnchoredPositionY(*rt, ShownY(), kSlideSeconds));
  moveTween.AppendInterval(kStaySeconds);
  moveTween.Append(engine::TweenAnchoredPositionY(*rt, RestY(), kSlideSeconds));
}

}  // namespace Quillet
