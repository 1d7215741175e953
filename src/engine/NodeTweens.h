#pragma once

// Tweens of node properties. Each tween's target is the node, so it dies with the node (the scene
// kills a destroyed node's tweens) and KillTarget(&node) stops them. They run on the node's scene
// clock (its scene's TweenManager).
//
//   TweenScale(button, 1.25f, 0.3).OnComplete([&] { TweenScale(button, 1.0f, 0.25); });
//
// Every tween reads its start value when it starts playing (after its delay), so they chain in
// sequences. A missing visual part (an image tween on a node without an image) gives a tween that
// only waits its duration and changes nothing.

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Tween.h"

namespace engine {

class Node;

// Colours mix channel by channel.
template <>
struct TweenValueTraits<Color> {
  static Color Add(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  static Color Sub(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  static Color Scale(const Color& c, double factor) {
    const float f = static_cast<float>(factor);
    return {c.r * f, c.g * f, c.b * f, c.a * f};
  }
};

// Rect transform.
TweenHandle TweenAnchoredPosition(Node& node, Vec2 end, double duration);
TweenHandle TweenAnchoredPositionX(Node& node, float end, double duration);
TweenHandle TweenAnchoredPositionY(Node& node, float end, double duration);
TweenHandle TweenSizeDelta(Node& node, Vec2 end, double duration);
// The pivot's position in the parent's space.
TweenHandle TweenLocalPosition(Node& node, Vec2 end, double duration);
// The pivot's position in world space.
TweenHandle TweenPosition(Node& node, Vec2 end, double duration);
TweenHandle TweenScale(Node& node, Vec2 end, double duration);
TweenHandle TweenScale(Node& node, float end, double duration);
TweenHandle TweenScaleX(Node& node, float end, double duration);
TweenHandle TweenScaleY(Node& node, float end, double duration);
// Local z rotation in degrees. Not wrapped: 0 -> 720 turns twice.
TweenHandle TweenRotation(Node& node, float endDegrees, double duration);

// Alpha group of the node (multiplies its subtree).
TweenHandle TweenAlpha(Node& node, float end, double duration);
// The node's image part.
TweenHandle TweenImageColor(Node& node, Color end, double duration);
TweenHandle TweenImageAlpha(Node& node, float end, double duration);
TweenHandle TweenFillAmount(Node& node, float end, double duration);
// The node's text part.
TweenHandle TweenTextColor(Node& node, Color end, double duration);
TweenHandle TweenTextAlpha(Node& node, float end, double duration);

}  // namespace engine
