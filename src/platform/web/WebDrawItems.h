#pragma once
// What the page's renderer (verbosa.js: image, text) is handed for one draw-list item: the
// numbers it draws with, the item's direction already applied as every renderer applies it
// (engine/RightToLeftDrawing.h). Portable, so the same step is checked natively.

#include <array>
#include <string>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace web {

// type, fill method, fill amount, preserve aspect, corner radius, r, g, b, alpha, the picture's
// local -> output matrix (a b c d tx ty), the local rect (x y width height), and 1 where a
// horizontal fill grows from the right edge.
using ImageNumbers = std::array<float, 20>;
ImageNumbers ImageParameters(const engine::DrawItem& item, const engine::Affine2& toOutput);

// font size, the alignment drawn, best fit, r, g, b, alpha, the outline's width in output pixels
// (0 for none), the local -> output matrix, the local rect, and the outline's r, g, b, alpha.
using TextNumbers = std::array<float, 22>;
TextNumbers TextParameters(const engine::DrawItem& item, const engine::Affine2& toOutput);

// The text's colour runs for the page: "colour\x02text\x01" each, the colour (#rrggbbaa) empty
// for the label's own.
std::string TextSegments(const engine::DrawItem& item);

}  // namespace web
