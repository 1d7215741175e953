#pragma once
// What a renderer does differently for an item laid out right to left, the same on every
// backend: left and right text alignment swap, pictures that mirror with the layout are drawn
// mirrored about their rect's centre, horizontal fills grow from the right edge and radial fills
// (progress rings) run counter-clockwise from the top.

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
// Fills start where the layout starts: on screen a horizontal fill grows from the right edge and
// a radial fill runs from the top counter-clockwise, the way an Arabic reader sees a share grow
// (a ring that fills clockwise left to right). Both answer in the item's local rect, the way the
// renderer draws before PictureMatrix: a picture drawn mirrored already turns its fill round.
// (A clock face would keep turning clockwise; no fill of the game is one.)
// Whether the item's horizontal fill grows from the right edge of its local rect.
bool FillsFromRight(const DrawItem& item);
// Whether the item's radial fill runs counter-clockwise from the top in its local rect.
bool FillsCounterClockwise(const DrawItem& item);

}  // namespace engine
