/*
 * Builds interface nodes in code for the screen layouts. AddButton extends AddImage, and Outline
 * reaches its text through TextOf, so each helper adds to the parts a node already has. The nodes
 * are created as children of the given parent, and the returned references let callers adjust them
 * further.
 */
#include "uikit/LayoutKit.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace Quillet::LayoutKit {

engine::Image& ImageOf(engine::Node& node) { return node.GetImage() ? *node.GetImage() : node.AddImage(); }

engine::Text& TextOf(engine::Node& node) { return node.GetText() ? *node.GetText() : node.AddText(); }

void Stretch(engine::Node& node) {
  engine::RectTransform& t = node.Transform();
  t.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = {0.0f, 0.0f};
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size,
  // so zero makes the node exactly as large and keeps it so when the parent resizes.
  t.sizeDelta = {0.0f, 0.0f};
}

void Anchor(engine::Node& node, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::RectTransform& t = node.Transform();
  // Both anchors are the same point, so size is the node's actual size, whatever the parent's.
  t.SetAnchors(anchor, anchor);
  t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = position;
  t.sizeDelta = size;
}

engine::Node& AddImage(engine::Node& parent, std::string name, std::string_view sprite, engine::Vec2 position,
                       engine::Vec2 size, engine::Color color) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.Transform().anchoredPosition = position;
  node.Transform().sizeDelta = size;
  engine::Image& image = node.AddImage();
  image.sprite = std::string(sprite);
  image.color = color;
  // Pictures let touches through by default, so decoration does not block the controls behind it;
  // AddButton turns this back on.
  image.raycastTarget = false;
  return node;
}

engine::Node& AddLabel(engine::Node& parent, std::string name, std::string_view text, engine::Vec2 position,
                       engine::Vec2 size, int fontSize, engine::Color color, engine::TextAlignment alignment) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.Transform().anchoredPosition = position;
  node.Transform().sizeDelta = size;
  engine::Text& label = node.AddText();
  label.text = std::string(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  label.bestFit = true;
  return node;
}

engine::Color InkOf(engine::Color colour) {
  // Keeps the hue and takes 40 percent of each channel: the green 0.26, 0.70, 0.32 becomes about
  // 0.10, 0.28, 0.13. Alpha is set to 1 whatever the input's was.
  return {colour.r * 0.4f, colour.g * 0.4f, colour.b * 0.4f, 1.0f};
}

// Matches the sprite name exactly, so a new button picture gets the general ink until it has a
// line here.
engine::Color InkForButton(std::string_view sprite) {
  if (sprite == "ui/btn_green") return InkOf({0.26f, 0.70f, 0.32f, 1.0f});
  if (sprite == "ui/btn_orange") return InkOf({0.90f, 0.45f, 0.10f, 1.0f});
  if (sprite == "ui/btn_blue") return InkOf({0.22f, 0.50f, 0.92f, 1.0f});
  return kOutlineInk;
}

engine::Node& Outline(engine::Node& label, engine::Color ink, float width) {
  // Adds a text part if the node has none, so the outline can be set before the text.
  engine::Text& text = TextOf(label);
  text.outlineColor = ink;
  text.outlineWidth = width;
  return label;
}

engine::Button& AddButton(engine::Node& parent, std::string name, std::string_view sprite, engine::Vec2 position,
                          engine::Vec2 size, std::function<void()> action) {
  engine::Node& node = AddImage(parent, std::move(name), sprite, position, size);
  // Undoes AddImage's setting, since the button needs its picture to receive touches.
  ImageOf(node).raycastTarget = true;
  node.SetInterfaceElement(true);
  auto& button = node.AddComponent<engine::Button>();
  // An empty action is not subscribed, because calling an empty std::function throws. Callers can
  // subscribe later through the returned button.
  if (action) button.onClick.Subscribe(std::move(action));
  return button;
}

engine::Node& AddScreenRoot(engine::Node& parent, std::string name, int sortingOrder, float alpha) {
  engine::Node& root = parent.AddChild(std::move(name));
  Stretch(root);
  engine::Canvas& canvas = root.AddCanvas();
  // Lets this root sort by its own sortingOrder instead of following the parent's canvas.
  canvas.overrideSorting = true;
  canvas.sortingOrder = sortingOrder;
  root.SetAlpha(alpha);
  return root;
}

}  // namespace Quillet::LayoutKit
