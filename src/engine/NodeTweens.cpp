/*
 * Turns node properties into tweens by pairing a getter and a setter for each and handing them,
 * with an end value and a duration, to the tween collection of the node's scene. Nothing is stored
 * here: the returned handle is the caller's link to the tween. Some pairs touch the stored
 * transform directly, others go through the node's position methods, and those for images and
 * texts look the part up on each call.
 */
#include "engine/NodeTweens.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// A tween of one property of node, read and written through plain functions of the node.
template <typename T>
TweenHandle Make(Node& node, T (*get)(Node&), void (*set)(Node&, const T&), T end, double duration) {
  // The closures keep this bare address and do not own the node, so it must be alive whenever they
  // are called.
  Node* target = &node;
  return node.GetScene().GetTweens().To<T>(
      target, [target, get] { return get(*target); }, [target, set](const T& value) { set(*target, value); },
      end, duration);
}

RectTransform& Rt(Node& node) { return node.Transform(); }

// Parts that may be missing read as their defaults and ignore writes.
Color ImageColor(Node& node) { return node.GetImage() ? node.GetImage()->color : Color::White(); }
void SetImageColor(Node& node, const Color& color) {
  if (Image* image = node.GetImage()) image->color = color;
}
Color TextColor(Node& node) { return node.GetText() ? node.GetText()->color : Color::Black(); }
void SetTextColor(Node& node, const Color& color) {
  if (Text* text = node.GetText()) text->color = color;
}

}  // namespace

// Works on the stored, left-to-right value. Under a right-to-left parent the placement is
// mirrored, so a growing x moves the node left in the parent's space.
TweenHandle TweenAnchoredPosition(Node& node, Vec2 end, double duration) {
  // The type is named because it cannot be deduced from lambdas; once it is fixed, they convert to
  // the plain function pointers Make takes.
  return Make<Vec2>(
      node, [](Node& n) { return Rt(n).anchoredPosition; },
      [](Node& n, const Vec2& v) { Rt(n).anchoredPosition = v; }, end, duration);
}

// Writes x alone, so it can run beside a tween of y, whereas the two-axis form overwrites both.
TweenHandle TweenAnchoredPositionX(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return Rt(n).anchoredPosition.x; },
      [](Node& n, const float& v) { Rt(n).anchoredPosition.x = v; }, end, duration);
}

TweenHandle TweenAnchoredPositionY(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return Rt(n).anchoredPosition.y; },
      [](Node& n, const float& v) { Rt(n).anchoredPosition.y = v; }, end, duration);
}

TweenHandle TweenSizeDelta(Node& node, Vec2 end, double duration) {
  return Make<Vec2>(
      node, [](Node& n) { return Rt(n).sizeDelta; }, [](Node& n, const Vec2& v) { Rt(n).sizeDelta = v; },
      end, duration);
}

// Unlike the anchored position, this is the pivot's actual place in the parent's space, with
// anchors and mirroring taken into account.
TweenHandle TweenLocalPosition(Node& node, Vec2 end, double duration) {
  return Make<Vec2>(
      node, [](Node& n) { return n.LocalPosition(); }, [](Node& n, const Vec2& v) { n.SetLocalPosition(v); },
      end, duration);
}

// Each write converts the world point through the ancestors as they are at that moment, so the
// value written stays a world position even while a parent moves.
TweenHandle TweenPosition(Node& node, Vec2 end, double duration) {
  return Make<Vec2>(
      node, [](Node& n) { return n.WorldPosition(); }, [](Node& n, const Vec2& v) { n.SetWorldPosition(v); },
      end, duration);
}

TweenHandle TweenScale(Node& node, Vec2 end, double duration) {
  return Make<Vec2>(
      node, [](Node& n) { return Rt(n).localScale; }, [](Node& n, const Vec2& v) { Rt(n).localScale = v; },
      end, duration);
}

TweenHandle TweenScale(Node& node, float end, double duration) {
  // One tween drives both axes: an end of 2 becomes {2, 2}.
  return TweenScale(node, Vec2{end, end}, duration);
}

TweenHandle TweenScaleX(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return Rt(n).localScale.x; }, [](Node& n, const float& v) { Rt(n).localScale.x = v; },
      end, duration);
}

TweenHandle TweenScaleY(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return Rt(n).localScale.y; }, [](Node& n, const float& v) { Rt(n).localScale.y = v; },
      end, duration);
}

// The angle is an ordinary number with no wrapping here: going from 350 to 10 passes on 10 as the
// end, not 370.
TweenHandle TweenRotation(Node& node, float endDegrees, double duration) {
  return Make<float>(
      node, [](Node& n) { return Rt(n).localRotation; },
      [](Node& n, const float& v) { Rt(n).localRotation = v; }, endDegrees, duration);
}

// Changes the node's own factor, which EffectiveAlpha multiplies into its descendants as well; the
// image and text versions affect one part only.
TweenHandle TweenAlpha(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return n.Alpha(); }, [](Node& n, const float& v) { n.SetAlpha(v); }, end, duration);
}

// The colour includes alpha, so this and TweenImageAlpha on the same node would overwrite each
// other's alpha.
TweenHandle TweenImageColor(Node& node, Color end, double duration) {
  return Make<Color>(node, &ImageColor, &SetImageColor, end, duration);
}

TweenHandle TweenImageAlpha(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return ImageColor(n).a; },
      [](Node& n, const float& v) {
        if (Image* image = n.GetImage()) image->color.a = v;
      },
      end, duration);
}

TweenHandle TweenFillAmount(Node& node, float end, double duration) {
  // Without an image the amount reads as 1 and writes are dropped, yet a tween is still created
  // and its handle returned.
  return Make<float>(
      node, [](Node& n) { return n.GetImage() ? n.GetImage()->fillAmount : 1.0f; },
      [](Node& n, const float& v) {
        if (Image* image = n.GetImage()) image->fillAmount = v;
      },
      end, duration);
}

TweenHandle TweenTextColor(Node& node, Color end, double duration) {
  return Make<Color>(node, &TextColor, &SetTextColor, end, duration);
}

// Keeps the text's red, green and blue, so a colour set while the tween runs survives apart from
// its alpha.
TweenHandle TweenTextAlpha(Node& node, float end, double duration) {
  return Make<float>(
      node, [](Node& n) { return TextColor(n).a; },
      [](Node& n, const float& v) {
        if (Text* text = n.GetText()) text->color.a = v;
      },
      end, duration);
}

}  // namespace engine
