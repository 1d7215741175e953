/*
 * Judges whether each drawn text can be read, from pixels rather than from colour settings.
 * CheckLegibility draws the scene once on the shared offscreen renderer with probing on, then
 * compares, for each text, the recorded pixels before and after drawing and in the final frame.
 * The probes hold pointers into the renderer's draw list, so they are used up before anything else
 * is rendered there.
 */
#include "platform/sdl/Legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"

namespace sdl {
namespace {

// Turns the low byte of v from sRGB into linear light, so callers only shift and need not mask.
// For example 0x80 gives about 0.216, not 0.5.
float Channel(std::uint32_t v) {
  const float c = static_cast<float>(v & 0xffu) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(std::uint32_t argb) {
  return 0.2126f * Channel(argb >> 16) + 0.7152f * Channel(argb >> 8) + 0.0722f * Channel(argb);
}

// Blends c over an opaque pixel and returns an opaque one: black at alpha 0.5 over white gives
// 0xff808080.
std::uint32_t Over(const engine::Color& c, std::uint32_t below) {
  auto mix = [&](float top, std::uint32_t shift) {
    const float b = static_cast<float>((below >> shift) & 0xffu) / 255.0f;
    const float v = top * c.a + b * (1.0f - c.a);
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
  };
  return 0xff000000u | mix(c.r, 16) | mix(c.g, 8) | mix(c.b, 0);
}

// A step of up to 10 in a channel counts as unchanged, so faint later layers do not mark a letter
// as covered. Alpha is ignored.
bool Changed(std::uint32_t a, std::uint32_t b) {
  for (std::uint32_t shift : {0u, 8u, 16u}) {
    const int x = static_cast<int>((a >> shift) & 0xffu), y = static_cast<int>((b >> shift) & 0xffu);
    if (std::abs(x - y) > 10) return true;
  }
  return false;
}

// The root's own name is left out, so the root, like a null node, gives "/".
std::string PathOf(const engine::Node* node) {
  std::string path;
  for (; node != nullptr && node->Parent() != nullptr; node = node->Parent()) {
    path = "/" + node->Name() + path;
  }
  return path.empty() ? "/" : path;
}

}  // namespace

// The order of the arguments does not matter. Equal colours give 1, black against white 1.05 /
// 0.05 = 21.
float ContrastRatio(std::uint32_t argb1, std::uint32_t argb2) {
  const float l1 = Luminance(argb1), l2 = Luminance(argb2);
  return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}

std::string TextLegibility::Describe() const {
  char buffer[160];
  if (PartlyCovered()) {
    std::snprintf(buffer, sizeof buffer, "%.0f%% of its letters drawn over by a later picture", coveredShare * 100.0f);
  } else {
    std::snprintf(buffer, sizeof buffer, "contrast %.2f, needs %.1f (%s text, %.0f units%s)", ratio, needed,
                  needed < 4.0f ? "large" : "body", canvasSize, outlined ? ", outlined" : "");
  }
  return path + " \"" + text + "\": " + buffer;
}

std::vector<TextLegibility> CheckLegibility(engine::Scene& scene, int width, int height) {
  std::vector<TextLegibility> out;
  OffscreenRenderer* offscreen = SharedOffscreen(width, height);
  if (offscreen == nullptr) return out;
  std::vector<TextProbe> probes;
  offscreen->Render(scene, probes);
  std::vector<float> contrasts;
  for (const TextProbe& probe : probes) {
    // A text faded out (or not yet faded in) is not there to read.
    if (probe.where.empty() || probe.item == nullptr || probe.item->text == nullptr || probe.alpha < 0.1f) continue;
    TextLegibility result;
    result.path = PathOf(probe.item->node);
    result.text = probe.item->text->text;
    result.canvasSize = probe.canvasSize;
    result.outlined = probe.outline.a > 0.0f;
    const bool large = probe.canvasSize >= 72.0f || (probe.bold && probe.canvasSize >= 56.0f);
    result.needed = large ? 3.0f : 4.5f;
    contrasts.clear();
    size_t covered = 0;
    for (size_t i = 0; i < probe.where.size(); ++i) {
      const std::uint32_t where = probe.where[i];
      // A recorded position is y * width + x, so it can be split only with the width the frame was
      // drawn at.
      const std::uint32_t final = offscreen->Pixel(static_cast<int>(where % static_cast<std::uint32_t>(width)),
                                                   static_cast<int>(where / static_cast<std::uint32_t>(width)));
      if (Changed(final, probe.after[i])) ++covered;
      float c = ContrastRatio(probe.after[i], probe.before[i]);
      // An outlined letter may stand out from its ring instead of the background. The ring is
      // first blended over the old pixel, since it may be translucent.
      if (result.outlined) c = std::max(c, ContrastRatio(probe.after[i], Over(probe.outline, probe.before[i])));
      contrasts.push_back(c);
    }
    result.coveredShare = static_cast<float>(covered) / static_cast<float>(probe.where.size());
    // Hidden when most of the letters, or most of the bare box around them, was drawn over.
    result.hidden = result.coveredShare > 0.5f;
    if (!probe.bare.empty()) {
      size_t bareCovered = 0;
      for (size_t i = 0; i < probe.bare.size(); ++i) {
        const std::uint32_t where = probe.bare[i];
        const std::uint32_t final = offscreen->Pixel(static_cast<int>(where % static_cast<std::uint32_t>(width)),
                                                     static_cast<int>(where / static_cast<std::uint32_t>(width)));
        if (Changed(final, probe.bareAfter[i])) ++bareCovered;
      }
      result.hidden = result.hidden || static_cast<float>(bareCovered) > 0.5f * static_cast<float>(probe.bare.size());
    }
    // The contrast nine tenths of the letter pixels reach: a sparkle or a gradient's bright spot
    // under a few pixels does not decide it, a pale patch under a whole word does.
    const size_t k = contrasts.size() / 10;
    // With 200 letter pixels k is 20, so at least 180 have this contrast or more. Below ten pixels
    // k is 0 and the worst one decides.
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<std::ptrdiff_t>(k), contrasts.end());
    result.ratio = contrasts[k];
    out.push_back(std::move(result));
  }
  return out;
}

}  // namespace sdl
