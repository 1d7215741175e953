#pragma once
// Draws the engine's draw list on the page's Canvas 2D (the page script's renderer does the
// drawing): images (colour, alpha, sprite, nine-slice, fill amount, rounded plain rects), texts
// (the packaged fonts, loaded by the page before the game starts; colour runs; best fit) and
// lines, in the list's order, with the design canvas fitted into the canvas (letterboxed when
// the aspect ratios differ). Right-to-left labels arrive shaped and in display order, as on
// every renderer; the page draws them as given, without reordering them again. Items laid out
// right to left are drawn as the desktop draws them (engine/RightToLeftDrawing.h): alignment
// swapped, mirroring pictures mirrored, horizontal fills from the right (WebDrawItems.h).

#include "engine/DesignCanvas.h"
#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace web {

// Where the canvas lands in an output of width x height pixels.
struct Viewport {
  float scale = 1;  // pixels per canvas unit
  float offsetX = 0;
  float offsetY = 0;
  engine::Vec2 ToCanvas(float x, float y) const { return {(x - offsetX) / scale, (y - offsetY) / scale}; }
};
Viewport FitCanvas(engine::Vec2 canvasSize, int width, int height);

class WebRenderer {
 public:
  void Draw(const engine::DrawList& list, const engine::DesignCanvas& canvas, int width, int height);
  const Viewport& LastViewport() const { return viewport_; }

 private:
  void DrawImage(const engine::DrawItem& item, const engine::Affine2& m);
  void DrawText(const engine::DrawItem& item, const engine::Affine2& m);
  void DrawLine(const engine::DrawItem& item, const engine::Affine2& m, const engine::Affine2& worldToPixels);

  Viewport viewport_;
};

}  // namespace web
