#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// The named easing curves of the tweens. Names (EaseName/EaseFromName) are the ones layout data
// uses: "Linear", "OutQuad", "InOutBack"...
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve (a layout's hand-drawn curve): maps 0..1 to the eased fraction.
using EaseCurve = std::function<double(double)>;

// Eased fraction for t in [0, 1] (clamped). Every curve gives 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
double EaseValue(Ease ease, double t);

std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
