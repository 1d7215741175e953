#pragma once
// How readable every text of a frame is against what is drawn behind it, by the WCAG measure:
// the contrast ratio (L1 + 0.05) / (L2 + 0.05) of relative luminances, at least 4.5 for body
// text and 3 for large text (18 pt, or 14 pt bold). A phone's 1080-unit-wide canvas spans about
// 360 points of CSS size, so large means 72 canvas units, or 56 for a bold font, as drawn (the
// node's scale and best fit included).
//
// The frame is drawn once by the software renderer; each text records the output pixels its
// letters cover solidly and what they held just before and just after it was drawn. A letter
// pixel counts as readable when the text (after) stands out from the background (before), or,
// for an outlined text, from its outline. A text is judged by the contrast that nine tenths of its
// letter pixels reach. A text whose letters are mostly drawn over by later pictures (a popup's
// shade over the screen behind it) is hidden, not judged; one drawn over in part is reported. A
// text faded below a tenth is not shown, and not judged either.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace sdl {

struct TextLegibility {
  std::string path;       // the node's path from the scene root
  std::string text;
  float ratio = 0;        // the contrast nine tenths of its letter pixels reach
  float needed = 4.5f;    // 4.5, or 3 for large text
  float canvasSize = 0;   // letter size in canvas units, as drawn
  float coveredShare = 0; // share of its letter pixels drawn over later
  bool hidden = false;    // mostly drawn over: not judged
  bool outlined = false;

  bool PartlyCovered() const { return !hidden && coveredShare > 0.15f; }
  bool Legible() const { return hidden || (ratio >= needed && !PartlyCovered()); }
  std::string Describe() const;
};

// WCAG contrast ratio of two 0xAARRGGBB colours (alpha ignored).
float ContrastRatio(std::uint32_t argb1, std::uint32_t argb2);

// Every text the scene draws at width x height pixels with at least one solid letter pixel on
// the output, in draw order.
std::vector<TextLegibility> CheckLegibility(engine::Scene& scene, int width, int height);

}  // namespace sdl
