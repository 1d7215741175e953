#pragma once
// The image part of a node: a sprite (a packaged picture name, drawn stretched over the node's
// rect) tinted by a colour. No sprite draws a plain rect of the colour.

#include <string>

#include "engine/Color.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct Image {
  Color color = Color::White();
  std::string sprite;            // packaged picture name ("bg/bgi12"); empty draws the colour only
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;       // 0..1, used when type is Filled
  bool raycastTarget = true;     // takes pointer touches
  bool preserveAspect = false;
  float cornerRadius = 0.0f;     // rounded-corner hint for the renderer, in canvas units
  // A picture that points one way (an arrow, a tag with its coin at the left end): drawn flipped
  // left for right where its node lays out right to left.
  bool mirrorsWithLayout = false;
};

}  // namespace engine
