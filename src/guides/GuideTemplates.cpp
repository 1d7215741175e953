// The guide views' templates: one builder per guide, registered under its packaged path.
#include <string>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Prefabs.h"
#include "guides/FirstEnterGameGuideView.h"
#include "guides/GuidePanelPlacement.h"
#include "guides/GuideViewController.h"
#include "guides/GuideViewScript.h"
#include "guides/TipsView.h"
#include "state/GameData.h"
#include "uikit/GUIAnchorMoveSequenceAnimation.h"
#include "uikit/LayoutKit.h"

namespace Quillet {

namespace {

constexpr int kHandSortingOrder = 14;
// The language files carry no texts for these two guides; they are part of the layout.
constexpr const char* kShuffleHintText = "Stuck? Shuffle the letters, or use a hint to reveal one.";
constexpr const char* kStarWordText = "Letters with a star pay coins when you uncover them.";

void SetText(engine::Node* node, const std::string& value) {
  if (engine::Text* text = node != nullptr ? node->GetText() : nullptr) text->text = value;
}

void FullScreen(engine::Node& node) {
  node.Transform().SetAnchors({0, 0}, {1, 1});
  node.Transform().sizeDelta = {0, 0};
}

// The dimming shade. It takes no touches: the guide's word is spelled on the real wheel, and the
// guide's own buttons sit above it.
void Shade(engine::Node& root, float alpha = 0.6f) {
  engine::Node& shade = root.AddChild("Shade");
  FullScreen(shade);
  engine::Image& image = shade.AddImage();
  image.color = engine::Color{0, 0, 0, alpha};
  image.raycastTarget = false;
}

engine::Node& TextNode(engine::Node& parent, const char* name, engine::Vec2 size, int fontSize, engine::Color color) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().sizeDelta = size;
  engine::Text& text = node.AddText();
  text.fontSize = fontSize;
  text.color = color;
  text.bestFit = true;
  return node;
}

// A message panel with its text ("Message") and, when asked, its "GotItButton".
engine::Node& Panel(engine::Node& parent, const char* name, engine::Vec2 size, bool withButton, engine::Node** text,
                    engine::Node** buttonText) {
  engine::Node& panel = parent.AddChild(name);
  panel.Transform().sizeDelta = size;
  engine::Image& image = panel.AddImage();
  image.sprite = "ui/bubble";
  image.type = engine::ImageType::Sliced;
  image.raycastTarget = false;
  // Large text (56 units, bold): the word the first guide colours keeps a readable contrast on
  // the white bubble at the size large text needs.
  engine::Node& message = TextNode(panel, "Message", {size.x - 80, withButton ? size.y - 190 : size.y - 60}, 56,
                                   engine::Color::Black());
  message.Transform().anchoredPosition = {0, withButton ? 60.0f : 0.0f};
  *text = &message;
  if (withButton) {
    engine::Node& button = panel.AddChild("GotItButton");
    button.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    button.Transform().pivot = {0.5f, 0.0f};
    button.Transform().anchoredPosition = {0, 30};
    button.Transform().sizeDelta = {360, 120};
    engine::Image& buttonImage = button.AddImage();
    buttonImage.sprite = "ui/btn_green";
    buttonImage.type = engine::ImageType::Sliced;
    button.AddComponent<engine::Button>();
    engine::Node& caption = TextNode(button, "Caption", {300, 90}, 50, engine::Color::White());
    if (engine::Text* label = caption.GetText()) {
      label->outlineColor = LayoutKit::InkForButton("ui/btn_green");
      label->outlineWidth = 4;
    }
    if (engine::Text* label = caption.GetText()) label->text = GameData::language_got_it;
    if (buttonText != nullptr) *buttonText = &caption;
  }
  return panel;
}

template <typename View>
void BuildPlayGuide(engine::Node& root, const char* type) {
  FullScreen(root);
  Shade(root);
  // The guide's copy of the wheel area: bottom of the screen, the wheel's height.
  engine::Node& wheel = root.AddChild("WheelArea");
  wheel.Transform().SetAnchors({0, 0}, {1, 0});
  wheel.Transform().pivot = {0.5f, 0.0f};
  wheel.Transform().sizeDelta = {0, FirstEnterGameGuideView::kWheelHeight};
  engine::Node& hand = wheel.AddChild("Hand");
  hand.Transform().sizeDelta = {140, 140};
  hand.Transform().anchoredPosition = {-150, -40};
  hand.AddCanvas() = engine::Canvas{true, kHandSortingOrder, false};
  engine::Image& handImage = hand.AddImage();
  handImage.sprite = "ui/hint_marker";
  handImage.raycastTarget = false;
  auto& move = hand.AddComponent<GUIAnchorMoveSequenceAnimation>();
  move.allSequence = {GUIAnchorMove{{150, -40}, 0.8f, {}, false, engine::kDefaultEase},
                      GUIAnchorMove{{0, 160}, 0.8f, {}, false, engine::kDefaultEase}};
  move.isLoop = true;
  move.interval = 0.3f;

  engine::Node* text = nullptr;
  engine::Node& message = Panel(root, "MessageBox", {960, 190}, false, &text, nullptr);
  message.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  message.Transform().pivot = {0.5f, 0.0f};
  // Shown by the view once it has its text and its place: the frame the guide is made in would
  // otherwise show an empty box at the bottom of the screen.
  message.SetActive(false);

  auto& view = root.AddComponent<View>();
  view.animationObject = &hand;
  view.container = &wheel;
  view.msgRect = &message;
  view.firsttxt = text;
  root.AddComponent<GuideViewScript>(type);
  root.AddComponent<GuidePanelPlacement>().panel = &message;
}

// A guide with a message panel and its button.
engine::Node& TipGuide(engine::Node& root, const char* type, engine::Node** text, engine::Node** buttonText,
                       engine::Vec2 panelAt, engine::Vec2 panelSize = {900, 420}) {
  FullScreen(root);
  Shade(root);
  engine::Node& panel = Panel(root, "Container", panelSize, true, text, buttonText);
  panel.Transform().anchoredPosition = panelAt;
  root.AddComponent<TipsView>();
  root.AddComponent<GuideViewScript>(type);
  return panel;
}

void BuildShuffleGuide(engine::Node& root) {
  engine::Node* text = nullptr;
  engine::Node& panel = TipGuide(root, "ShuffleHint", &text, nullptr, {0, 0});
  // Over the bottom area, above the shuffle and hint buttons.
  panel.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  panel.Transform().pivot = {0.5f, 0.0f};
  panel.Transform().anchoredPosition = {0, 863};
  SetText(text, kShuffleHintText);
  root.AddComponent<UseShuffleGuide>().container = &panel;
  root.AddComponent<GuidePanelPlacement>().panel = &panel;
}

void BuildStarGuide(engine::Node& root) {
  engine::Node* text = nullptr;
  engine::Node& panel = TipGuide(root, "FirstMeetStarWord", &text, nullptr, {0, 520});
  SetText(text, kStarWordText);
  // Over the board's top; it steps aside when star cells are there.
  root.AddComponent<GuidePanelPlacement>().panel = &panel;
}

void BuildBonusGuide(engine::Node& root) {
  engine::Node* text = nullptr;
  engine::Node* buttonText = nullptr;
  // Narrower than the other tips: it sits between the bonus button, drawn above the guide, and
  // the hint button.
  engine::Node& panel = TipGuide(root, "FirstFoundBonusWord", &text, &buttonText, {0, 0}, {700, 420});
  panel.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  panel.Transform().pivot = {0.5f, 0.0f};
  auto& guide = root.AddComponent<BonusWordGuide>();
  guide.container = &panel;
  guide.msgTxt = text;
  guide.gotitText = buttonText;
  root.AddComponent<GuidePanelPlacement>().panel = &panel;
}

void BuildSeriesGuide(engine::Node& root) {
  engine::Node* text = nullptr;
  engine::Node& panel = TipGuide(root, "FirstCompleteOneSeries", &text, nullptr, {0, 0});
  SetText(text, GameData::language_chapter_complete);
  root.AddComponent<GuidePanelPlacement>().panel = &panel;
}

}  // namespace

void GuideViewController::RegisterGuideTemplates(engine::Prefabs& prefabs) {
  const auto add = [&prefabs](std::string_view path, engine::Prefabs::Builder builder) {
    if (!prefabs.Has(path)) prefabs.Register(std::string(path), std::move(builder));
  };
  add(PlayGuideView_1Path, [](engine::Node& root) { BuildPlayGuide<FirstEnterGameGuideView>(root, "FirstEnterGame1"); });
  add(PlayGuideView_2Path, [](engine::Node& root) { BuildPlayGuide<SceondEnterGameGuideView>(root, "FirstEnterGame2"); });
  add(useShuffleOrHintGuideViewPath, BuildShuffleGuide);
  add(firstMeetStarWordViewPath, BuildStarGuide);
  add(firstFoundBonusWordViewPath, BuildBonusGuide);
  add(FirstCompleteOneSeriesViewPath, BuildSeriesGuide);
}

}  // namespace Quillet
