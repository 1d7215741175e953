/*
 * Answers how a right-to-left item differs when drawn. MirrorsPicture is the deciding test:
 * PictureMatrix flips the picture when it holds, and the two fill queries reverse the fill only
 * when it does not, so a fill is never turned round twice.
 */
#include "engine/RightToLeftDrawing.h"

#include "engine/Image.h"

namespace engine {

TextAlignment MirroredAlignment(TextAlignment alignment) {
  const int value = static_cast<int>(alignment);
  const int column = value % 3;
  // The arithmetic takes the enum as rows of three columns: value 5 is column 2 and becomes 5 - 2
  // + 0 = 3.
  return column == 1 ? alignment : static_cast<TextAlignment>(value - column + (2 - column));
}

TextAlignment DrawnAlignment(const DrawItem& item) {
  if (item.text == nullptr) return TextAlignment::UpperLeft;
  return item.rightToLeft ? MirroredAlignment(item.text->alignment) : item.text->alignment;
}

bool MirrorsPicture(const DrawItem& item) {
  return item.rightToLeft && item.image != nullptr && item.image->mirrorsWithLayout;
}

Affine2 PictureMatrix(const DrawItem& item, const Affine2& toOutput) {
  if (!MirrorsPicture(item)) return toOutput;
  // x -> 2 cx - x about the rect's centre.
  const float cx = item.localRect.x + item.localRect.width * 0.5f;
  // For x 10 and width 20, cx is 20 and the shift 40, so 10 maps to 30 and 30 to 10.
  return toOutput * Affine2{-1.0f, 0.0f, 0.0f, 1.0f, 2.0f * cx, 0.0f};
}

bool FillsFromRight(const DrawItem& item) { return item.rightToLeft && !MirrorsPicture(item); }

bool FillsCounterClockwise(const DrawItem& item) { return item.rightToLeft && !MirrorsPicture(item); }

}  // namespace engine
