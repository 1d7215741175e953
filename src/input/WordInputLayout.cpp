/*
 * Builds the word-input node tree in code and wires its components together through plain
 * pointers. Build puts the evaluator and the gesture controller on a root that fills the wheel
 * area, then makes the tray, the path and the bubble, each step recording its component in the
 * shared WordInputViews. The order matters: the tray step gives the gesture controller its letters
 * node, and the path step reads that pointer back.
 */
#include "input/WordInputLayout.h"

#include <algorithm>
#include <string>

#include "engine/Node.h"
#include "input/GUILinePath.h"
#include "input/GestureController.h"
#include "input/LetterTray.h"
#include "input/OnEnableAnimation.h"
#include "input/PickupLetterTextController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordGestureReceiver.h"
#include "uikit/ObjectPoolSimple.h"

namespace Quillet {
namespace {

// Anchors at opposite corners with a zero size delta make the node take its parent's whole
// rectangle and follow it when it resizes.
engine::Node& Stretched(engine::Node& parent, const char* name) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().SetAnchors({0, 0}, {1, 1});
  node.Transform().sizeDelta = {0, 0};
  return node;
}

// The anchors stay at the node's defaults, so the position is an offset from there and the size
// does not follow the parent.
engine::Node& Centred(engine::Node& parent, const char* name, engine::Vec2 size, engine::Vec2 at = {}) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().sizeDelta = size;
  node.Transform().anchoredPosition = at;
  return node;
}

void BuildTray(engine::Node& root, WordInputViews& views) {
  engine::Node& trayNode = Centred(root, "LetterTray", {WordInputLayout::kTraySize, WordInputLayout::kTraySize});
  engine::Image& trayImage = trayNode.AddImage();
  trayImage.sprite = "ui/tray_light";
  trayImage.raycastTarget = false;  // touches between letters reach the gesture, not the tray

  engine::Node& letters = Stretched(trayNode, "Letters");
  engine::Node& poolNode = trayNode.AddChild("LetterPool");
  auto& pool = poolNode.AddComponent<ObjectPoolSimple>(&WordInputLayout::BuildWheelLetter,
                                                       WordInputLayout::kInitialLetters);

  engine::Node& appear = trayNode.AddChild("Appear");
  appear.AddComponent<OnEnableAnimation>(OnEnableAnimation::Kind::Appear, &trayNode);
  appear.SetActive(false);
  engine::Node& disappear = trayNode.AddChild("Disappear");
  disappear.AddComponent<OnEnableAnimation>(OnEnableAnimation::Kind::Disappear, &trayNode);
  disappear.SetActive(false);

  LetterTray& tray = trayNode.AddComponent<LetterTray>();
  tray.objectPool = &pool;
  tray.letterParent = &letters;
  tray.self = &trayNode;
  tray.appear = &appear;
  tray.disappear = &disappear;
  tray.trayImage = &trayNode;
  // Entry 0 serves light letters (the dark disc), entry 1 dark letters (the light disc).
  tray.trayImageSprites = {"ui/tray_dark", "ui/tray_light"};
  views.tray = &tray;
  // BuildPath copies this pointer, so it must be set before that step runs.
  views.gesture->targetRect = &letters;
}

void BuildPath(engine::Node& root, WordInputViews& views) {
  engine::Node& pathNode = Stretched(root, "LinePath");
  GUILinePath& path = pathNode.AddComponent<GUILinePath>();
  for (int i = 0; i < WordInputLayout::kLineSegments; ++i) {
    engine::Node& segment = pathNode.AddChild("Segment" + std::to_string(i));
    segment.AddLine();
    path.LineSegment.push_back(&segment);
  }
  engine::Node& line = pathNode.AddChild("Line");
  line.AddLine();
  path.line = &line;
  // The same node the gesture controller works in, so the path is drawn in the space its points
  // are given in.
  path.space = views.gesture->targetRect;
  views.path = &path;
}

void BuildBubble(engine::Node& root, WordInputViews& views) {
  // Measured from centre to centre: 325 + 20 + 55 = 400 units up, which leaves the bubble's lower
  // edge 20 above the tray's top.
  const float above = WordInputLayout::kTraySize * 0.5f + WordInputLayout::kBubbleGap + WordInputLayout::kBubbleHeight * 0.5f;
  engine::Node& bubble = Centred(root, "PickupLetterTray", {420, WordInputLayout::kBubbleHeight}, {0, above});
  engine::Node& background = Stretched(bubble, "Background");
  engine::Image& image = background.AddImage();
  image.sprite = "ui/bubble";
  image.raycastTarget = false;
  image.cornerRadius = WordInputLayout::kBubbleHeight * 0.5f;
  engine::Node& label = Stretched(bubble, "Text");
  engine::Text& text = label.AddText();
  text.fontSize = 72;
  text.bestFit = true;
  text.richText = false;

  engine::Node& correct = bubble.AddChild("CorrectAnimation");
  correct.AddComponent<OnEnableAnimation>(OnEnableAnimation::Kind::Pulse, &bubble);
  correct.SetActive(false);
  engine::Node& wrong = bubble.AddChild("WrongAnimation");
  wrong.AddComponent<OnEnableAnimation>(OnEnableAnimation::Kind::Shake, &bubble);
  wrong.SetActive(false);
  bubble.SetActive(false);

  // The controller sits on the root, not on the bubble, so it stays on an active node while the
  // bubble is switched off.
  PickupLetterTextController& controller = root.AddComponent<PickupLetterTextController>();
  controller.PickupLetterTray = &bubble;
  controller.textBackground = &background;
  controller.pickupLetterText = &label;
  controller.canvasGroup = &bubble;
  controller.correctAnimation = &correct;
  controller.wrongAnimation = &wrong;
  views.bubble = &controller;
}

}  // namespace

void WordInputLayout::BuildWheelLetter(engine::Node& root) {
  root.Transform().sizeDelta = {LetterTray::kLetterSize, LetterTray::kLetterSize};
  // The touch area: the whole square, drawn clear.
  root.AddImage().color = engine::Color::Clear();

  engine::Node& background = Stretched(root, "WordBackground");
  engine::Image& circle = background.AddImage();
  circle.sprite = "ui/letter_circle";
  // The circle takes no touches, so showing or hiding it leaves the letter's touch square as it
  // is.
  circle.raycastTarget = false;
  circle.cornerRadius = LetterTray::kLetterSize * 0.5f;
  background.SetActive(false);

  engine::Node& label = Stretched(root, "LetterText");
  engine::Text& text = label.AddText();
  text.fontSize = 110;
  text.richText = false;

  WordGestureReceiver& receiver = root.AddComponent<WordGestureReceiver>();
  receiver.wordBackground = &background;
  receiver.letterText = &label;
}

float WordInputLayout::TallWheelGrowth(float canvasHeight, float banner) {
  // A negative banner counts as none. With a canvas of 2400 and a banner of 240 the extra is 240,
  // half of the 480 limit, so the growth is 1 + 0.1 * 0.5 = 1.05.
  const float extra = canvasHeight - std::max(0.0f, banner) - 1920.0f;
  // Written as a negated test so that a NaN height also gives 1.
  if (!(extra > 0.0f)) return 1.0f;
  return 1.0f + (kTallWheelGrowth - 1.0f) * std::min(extra / kTallWheelGrowthHeight, 1.0f);
}

WordInputViews WordInputLayout::Build(engine::Node& wheelArea) {
  WordInputViews views;
  engine::Node& root = Stretched(wheelArea, "WordInput");
  views.root = &root;
  views.evaluator = &root.AddComponent<PickupedLetterHandler>();
  // Must exist before BuildTray, which writes through this pointer.
  views.gesture = &root.AddComponent<GestureController>();
  BuildTray(root, views);
  BuildPath(root, views);
  BuildBubble(root, views);
  return views;
}

}  // namespace Quillet
