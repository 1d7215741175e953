#pragma once
// Small helpers for the screens' layout builders: nodes with an image, a text or a button,
// placed by anchors on the 1080 x 1920 design canvas.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet::LayoutKit {

// The node's image / text part, added when it has none.
engine::Image& ImageOf(engine::Node& node);
engine::Text& TextOf(engine::Node& node);

// Stretches a node over its parent (anchors 0..1, no offsets).
void Stretch(engine::Node& node);
// Anchors a node at one point of its parent (fractions), with its pivot there too.
void Anchor(engine::Node& node, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// A child with an image; an empty sprite draws the colour only.
engine::Node& AddImage(engine::Node& parent, std::string name, std::string_view sprite, engine::Vec2 position,
                       engine::Vec2 size, engine::Color color = engine::Color::White());
// A child with a label that does not take touches.
engine::Node& AddLabel(engine::Node& parent, std::string name, std::string_view text, engine::Vec2 position,
                       engine::Vec2 size, int fontSize, engine::Color color = engine::Color::White(),
                       engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// The dark ink that outlines white labels over pictures that can be light.
inline constexpr engine::Color kOutlineInk{0.10f, 0.08f, 0.20f, 1.0f};
// A colour darkened to an ink for the outline of a white label over that colour.
engine::Color InkOf(engine::Color colour);
// The ink for a white caption on one of the house's button pictures (green, orange, blue): the
// button's own colour darkened; kOutlineInk for any other picture.
engine::Color InkForButton(std::string_view sprite);
// Gives the node's label an outline (width in canvas units) and returns the node.
engine::Node& Outline(engine::Node& label, engine::Color ink = kOutlineInk, float width = 4.0f);
// A tappable child (an image that takes touches and an engine::Button); onClick runs `action`.
engine::Button& AddButton(engine::Node& parent, std::string name, std::string_view sprite, engine::Vec2 position,
                          engine::Vec2 size, std::function<void()> action);
// A full-screen screen root: stretched, with a canvas of its own (sorting override) and the
// given alpha.
engine::Node& AddScreenRoot(engine::Node& parent, std::string name, int sortingOrder, float alpha);

}  // namespace Quillet::LayoutKit
