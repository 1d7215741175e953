#pragma once
// What a renderer does differently for an item laid out right to left, the same on every
// backend: left and right text alignment swap, pictures that mirror with the layout are drawn
// mirrored about their rect's centre, and horizontal fills grow from the right edge.

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Text.h"

namespace engine {

// Left and right alignment swapped (centred texts stay as they are).
TextAlignment MirroredAlignment(TextAlignment alignment);
// The alignment the item's text is drawn with.
TextAlignment DrawnAlignment(const DrawItem& item);
// Whether the item's picture is drawn mirrored.
bool MirrorsPicture(const DrawItem& item);
// The local -> output matrix the item's picture is drawn with, from the item's own `toOutput`:
// mirrored about the local rect's vertical centre line where the picture mirrors.
Affine2 PictureMatrix(const DrawItem& item, const Affine2& toOutput);
// Whether the item's horizontal fill grows from the right edge of its rect.
bool FillsFromRight(const DrawItem& item);

}  // namespace engine
