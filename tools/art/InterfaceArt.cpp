// The interface pictures: board cells, the letter tray and letter circle, the button bar,
// coins and stars, popups, buttons, gift boxes and small effects. Sizes are canvas units of the
// 1080 x 1920 design canvas, so each is drawn 1:1 on a full-size screen. Pictures the game tints
// (cell, frame, letter circle, bubble) are drawn in greys so the tint keeps their shading.

#include <cmath>

#include "art/ArtBook.h"
#include "art/Svg.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265358979f;

// Drop shadow settings for Finish. With the default radius of 0 no shadow is drawn at all, and the
// offset and opacity are then ignored.
struct Look {
  int shadowRadius = 0;
  int shadowDy = 0;
  float shadowOpacity = 0.3f;
};

// Common last step of the drawing functions: it rasterizes the document at its own size, puts the
// shadow under the shape and treats the edges. An empty raster is returned at once, before any
// pixel work. The shadow gets no extra canvas, so a picture that asks for one needs a margin:
// RoundButton's lip ends at 80 + 7 + 70 = 157 of 176, which leaves 19 units for an offset of 6
// plus a radius of 8.
Pixmap Finish(const SvgDoc& doc, std::string& error, Look look = {}) {
  Pixmap shape = Rasterize(doc.Str(), doc.Width(), doc.Height(), error);
  if (shape.Empty()) return shape;
  if (look.shadowRadius > 0) {
    Pixmap out(shape.Width(), shape.Height());
    // The shadow goes down first and only it is moved by shadowDy. The shape is then drawn over it
    // at 0, 0, so turning the shadow on never shifts the picture itself.
    DrawOver(out, Shadow(shape, look.shadowRadius, {20, 16, 40, 255}, look.shadowOpacity), 0, look.shadowDy);
    DrawOver(out, shape, 0, 0);
    shape = std::move(out);
  }
  // This has to come after the shadow is merged, because the shadow changes which pixels are
  // transparent.
  BleedEdges(shape);
  return shape;
}

// Turns every visible pixel white, keeping its coverage: a flash mask of a picture.
Pixmap Whitened(Pixmap p) {
  // Alpha is never written, so a pixel of (239, 75, 90, 128) becomes (255, 255, 255, 128) and soft
  // edges stay soft. Pixels with alpha 0 are skipped here and left to BleedEdges.
  for (Rgba& px : p.Pixels()) {
    if (px.a > 0) px.r = px.g = px.b = 255;
  }
  BleedEdges(p);
  return p;
}

const Rgb kWhite{1, 1, 1};
const Rgb kGoldLight = Rgb::Hex(0xfff3a6);
const Rgb kGold = Rgb::Hex(0xffc72c);
const Rgb kGoldDeep = Rgb::Hex(0xf29a0e);
const Rgb kGoldEdge = Rgb::Hex(0xc06f00);

// A glossy highlight across the top of a shape of the given box.
std::string Gloss(SvgDoc& doc, float x, float y, float w, float h, float radius, float opacity) {
  // The gradient is made on doc, so the returned element belongs in that same document. It uses
  // the same coordinates as the shape, running from full strength at y to nothing at y + h, which
  // is why a gloss has no visible lower edge.
  const std::string fill = doc.Linear({{0, kWhite, opacity}, {1, kWhite, 0}}, 0, y, 0, y + h);
  return RectEl(x, y, w, h, radius, Paint(fill));
}

// --- board -----------------------------------------------------------------------------------------

Pixmap Cell(std::string& e) {
  SvgDoc d(158, 158);
  // The darker lip under the face gives the tile its thickness.
  d.Add(RectEl(0, 0, 158, 158, 30, Paint(Rgb::Hex(0xbdbdbd))));
  // The face is 150 units high over a lip of 158, so 8 units of the darker grey stay visible at
  // the bottom.
  d.Add(RectEl(0, 0, 158, 150, 30, Paint(d.Linear({{0, kWhite}, {1, Rgb::Hex(0xededed)}}, 0, 0, 0, 150))));
  d.Add(Gloss(d, 10, 6, 138, 50, 22, 0.55f));
  return Finish(d, e);
}

// Two outlines with nothing filled, so the cell below shows through. A stroke is centred on its
// path: 10 units wide on a rectangle inset by 5, it covers 0 to 10 and just reaches the canvas
// edge. The fainter line covers 10.5 to 13.5, right inside it.
Pixmap CellFrame(std::string& e) {
  SvgDoc d(158, 158);
  d.Add(RectEl(5, 5, 148, 148, 27, Paint("none") + Stroke(kWhite, 10)));
  d.Add(RectEl(12, 12, 134, 134, 21, Paint("none") + Stroke(kWhite, 3, 0.45f)));
  return Finish(d, e);
}

// Sizes are fractions of r, so the same star serves at r 27 on a cell and r 44 as the large star.
// A smaller pale star, moved up by 0.08 r, lies on top as the shine. The gradient is made on d, so
// the result must be added to d.
std::string GoldStar(SvgDoc& d, float cx, float cy, float r) {
  std::string s = PathEl(StarPath(cx, cy, r, r * 0.5f, 5, 0, 0.18f),
                         Paint(d.Linear({{0, kGoldLight}, {0.55f, kGold}, {1, kGoldDeep}}, 0, cy - r, 0, cy + r)) +
                             Stroke(kGoldEdge, r * 0.1f));
  s += PathEl(StarPath(cx, cy - r * 0.08f, r * 0.55f, r * 0.26f, 5, 0, 0.2f), Paint(kWhite, 0.35f));
  return s;
}

Pixmap CellStar(std::string& e) {
  SvgDoc d(64, 64);
  d.Add(GoldStar(d, 32, 33, 27));
  return Finish(d, e, {3, 2, 0.35f});
}

// --- letter wheel ------------------------------------------------------------------------------------

Pixmap Tray(bool forDarkLetters, std::string& e) {
  // Both versions share one geometry, so they can be swapped without moving the letters. The disc
  // has a radius of 352, and the ring, centred on 348, ends at 351.5 or 351, just inside the
  // disc's edge. All the paints are partly transparent, so the background shows through.
  SvgDoc d(720, 720);
  if (forDarkLetters) {
    d.Add(CircleEl(360, 360, 352, Paint(d.Radial({{0, kWhite, 0.72f}, {0.85f, kWhite, 0.6f}, {1, kWhite, 0.5f}}, 360, 360, 352))));
    d.Add(CircleEl(360, 360, 348, Paint("none") + Stroke(kWhite, 7, 0.9f)));
  } else {
    d.Add(CircleEl(360, 360, 352, Paint(d.Radial({{0, Rgb::Hex(0x10101c), 0.5f}, {1, Rgb::Hex(0x10101c), 0.36f}}, 360, 360, 352))));
    d.Add(CircleEl(360, 360, 348, Paint("none") + Stroke(kWhite, 6, 0.28f)));
  }
  return Finish(d, e);
}

Pixmap LetterCircle(std::string& e) {
  SvgDoc d(176, 176);
  // The gradient's centre is 10 units above the circle's, which shades the lower rim more. The
  // bottom edge is 94 units from that centre, beyond the radius of 90, and gets the darkest grey;
  // the top edge is only 74 away and stays near 0xf4f4f4.
  d.Add(CircleEl(88, 88, 84, Paint(d.Radial({{0, kWhite}, {0.8f, Rgb::Hex(0xf4f4f4)}, {1, Rgb::Hex(0xdedede)}}, 88, 78, 90))));
  d.Add(EllipseEl(88, 46, 54, 28, Paint(d.Linear({{0, kWhite, 0.5f}, {1, kWhite, 0}}, 0, 18, 0, 74))));
  return Finish(d, e);
}

Pixmap Bubble(std::string& e) {
  SvgDoc d(200, 120);
  d.Add(RectEl(0, 0, 200, 120, 55, Paint(Rgb::Hex(0xd6d6d6))));
  d.Add(RectEl(0, 0, 200, 114, 52, Paint(d.Linear({{0, kWhite}, {1, Rgb::Hex(0xf0f0f0)}}, 0, 0, 0, 114))));
  return Finish(d, e);
}

// --- the button bar ----------------------------------------------------------------------------------

// Icons are drawn in white around (cx, cy) within a box of about s x s.
std::string BulbIcon(float cx, float cy, float s) {
  // The other measures follow from r, the radius of the glass, or from s directly. RoundButton
  // passes s = 100, which gives r = 30.
  const float r = s * 0.3f;
  std::string out;
  // The arc flags "1 1" take the long way round, clockwise over the top, from the lower left of
  // the glass to its lower right. The lines then taper in to the neck, and the two bars below form
  // the screw base.
  out += PathEl(Fmt("M%.1f %.1f A%.1f %.1f 0 1 1 %.1f %.1f L%.1f %.1f L%.1f %.1f Z", cx - r * 0.62, cy + r * 0.55,
                    r, r, cx + r * 0.62, cy + r * 0.55, cx + r * 0.45, cy + r * 1.05, cx - r * 0.45, cy + r * 1.05),
                Paint(kWhite));
  out += RectEl(cx - r * 0.48f, cy + r * 1.18f, r * 0.96f, r * 0.24f, r * 0.1f, Paint(kWhite));
  out += RectEl(cx - r * 0.36f, cy + r * 1.5f, r * 0.72f, r * 0.24f, r * 0.12f, Paint(kWhite));
  for (int i = -2; i <= 2; ++i) {
    // Five rays, 38 degrees apart, at -166, -128, -90, -52 and -14 degrees; y grows downwards, so
    // -90 points straight up. They fan out from cy - 0.25 r because that is close to the true
    // centre of the glass arc: 0.55 r - sqrt(1 - 0.62²) r is about -0.235 r.
    const float a = (-90.0f + 38.0f * static_cast<float>(i)) * kPi / 180.0f;
    out += PathEl(Fmt("M%.1f %.1f L%.1f %.1f", cx + std::cos(a) * r * 1.35, cy - r * 0.25 + std::sin(a) * r * 1.35,
                      cx + std::cos(a) * r * 1.7, cy - r * 0.25 + std::sin(a) * r * 1.7),
                  Paint("none") + Stroke(kWhite, s * 0.055f));
  }
  // A short pale yellow arc inside the white glass, from its left side up towards the top, drawn
  // last so that the white does not cover it.
  out += PathEl(Fmt("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f", cx - r * 0.45, cy - r * 0.15, r * 0.5, r * 0.5,
                    cx + r * 0.05, cy - r * 0.6),
                Paint("none") + Stroke(Rgb::Hex(0xffe082), s * 0.05f));
  return out;
}

std::string ArrowHead(float x, float y, float angleDegrees, float size) {
  const float a = angleDegrees * kPi / 180.0f;
  // px and py rotate a local point by the angle: "along" runs in the arrow's direction and "side"
  // across it. At angle 0 and size 26 the tip lies 14.3 right of x, and the back corners 11.7 left
  // of it and 14.3 above and below y.
  auto px = [&](float along, float side) { return x + std::cos(a) * along - std::sin(a) * side; };
  auto py = [&](float along, float side) { return y + std::sin(a) * along + std::cos(a) * side; };
  return PathEl(PolygonPath({px(size * 0.55f, 0), py(size * 0.55f, 0), px(-size * 0.45f, -size * 0.55f),
                             py(-size * 0.45f, -size * 0.55f), px(-size * 0.45f, size * 0.55f),
                             py(-size * 0.45f, size * 0.55f)}),
                Paint(kWhite) + Stroke(kWhite, size * 0.12f));
}

std::string ShuffleIcon(float cx, float cy, float s) {
  const float w = s * 0.4f, h = s * 0.26f, t = s * 0.1f;
  std::string out;
  // Two S-curves that mirror each other across cy and cross in the middle. They stop at 0.72 w so
  // that their ends are hidden under the arrow heads: at s = 100 a line ends 28.8 right of cx,
  // while its head spans 19.5 to 45.5.
  out += PathEl(Fmt("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", cx - w, cy + h, cx - w * 0.1, cy + h, cx + w * 0.1,
                    cy - h, cx + w * 0.72, cy - h),
                Paint("none") + Stroke(kWhite, t));
  out += PathEl(Fmt("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f", cx - w, cy - h, cx - w * 0.1, cy - h, cx + w * 0.1,
                    cy + h, cx + w * 0.72, cy + h),
                Paint("none") + Stroke(kWhite, t));
  out += ArrowHead(cx + w * 0.78f, cy - h, 0, s * 0.26f);
  out += ArrowHead(cx + w * 0.78f, cy + h, 0, s * 0.26f);
  return out;
}

std::string BookIcon(float cx, float cy, float s) {
  const float w = s * 0.42f, h = s * 0.3f;
  std::string out;
  const float top = cy - h * 0.55f, bottom = cy + h * 1.0f;
  // One page: from the outer top along a curve to the spine, down the spine, and back along a
  // curve to the outer bottom, with Z closing the outer edge. The pages stop 0.02 s short of cx on
  // both sides, so a gap of 4 units at s = 100 shows the button face as the spine.
  out += PathEl(Fmt("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - w, top, cx - w * 0.5,
                    top - h * 0.3, cx - s * 0.02, top + h * 0.1, cx - s * 0.02, bottom, cx - w * 0.5, bottom - h * 0.35,
                    cx - w, bottom - h * 0.15),
                Paint(kWhite));
  // The same page with the sign of its x offsets flipped. Change both paths together or the book
  // becomes lopsided.
  out += PathEl(Fmt("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx + w, top, cx + w * 0.5,
                    top - h * 0.3, cx + s * 0.02, top + h * 0.1, cx + s * 0.02, bottom, cx + w * 0.5, bottom - h * 0.35,
                    cx + w, bottom - h * 0.15),
                Paint(kWhite));
  out += PathEl(StarPath(cx, cy - h * 1.25f, s * 0.17f, s * 0.075f, 5, 0, 0.15f), Paint(Rgb::Hex(0xfff176)));
  return out;
}

// An open book under a magnifying glass: the dictionary page, where the words are explained.
std::string DictionaryIcon(float cx, float cy, float s) {
  // The pages have the proportions of BookIcon's path but are slightly smaller and start lower, at
  // cy - 0.2 h instead of cy - 0.55 h, to make room for the glass.
  const float w = s * 0.4f, h = s * 0.28f;
  std::string out;
  const float top = cy - h * 0.2f, bottom = cy + h * 1.15f;
  out += PathEl(Fmt("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx - w, top, cx - w * 0.5,
                    top - h * 0.3, cx - s * 0.02, top + h * 0.1, cx - s * 0.02, bottom, cx - w * 0.5, bottom - h * 0.35,
                    cx - w, bottom - h * 0.15),
                Paint(kWhite));
  out += PathEl(Fmt("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z", cx + w, top, cx + w * 0.5,
                    top - h * 0.3, cx + s * 0.02, top + h * 0.1, cx + s * 0.02, bottom, cx + w * 0.5, bottom - h * 0.35,
                    cx + w, bottom - h * 0.15),
                Paint(kWhite));
  // The glass is filled and drawn after the pages, so it hides the part of the book beneath it
  // instead of showing the page edges through the lens.
  const float gx = cx + s * 0.1f, gy = cy - s * 0.2f, gr = s * 0.15f;
  out += CircleEl(gx, gy, gr, Paint(Rgb::Hex(0xfff8e1)) + Stroke(Rgb::Hex(0x5d4037), s * 0.055f));
  // The handle runs at 45 degrees. An offset of 0.72 gr on both axes is about 1.02 gr from the
  // centre, so it starts right at the rim; it ends about 2.5 gr out.
  out += PathEl(Fmt("M%.1f %.1f L%.1f %.1f", gx + gr * 0.72f, gy + gr * 0.72f, gx + gr * 1.75f, gy + gr * 1.75f),
                Paint("none") + Stroke(Rgb::Hex(0x5d4037), s * 0.075f));
  return out;
}

std::string BackIcon(float cx, float cy, float s) {
  // An open path of two 45 degree arms, 0.3 s across and 0.3 s up or down, meeting at the left. It
  // is stroked and not filled, since a fill would close it into a triangle.
  return PathEl(Fmt("M%.1f %.1f L%.1f %.1f L%.1f %.1f", cx + s * 0.12, cy - s * 0.3, cx - s * 0.18, cy, cx + s * 0.12,
                    cy + s * 0.3),
                Paint("none") + Stroke(kWhite, s * 0.13f));
}

std::string GearIcon(float cx, float cy, float s) {
  const int teeth = 8;
  const float ro = s * 0.4f, ri = s * 0.31f, hole = s * 0.13f;
  std::string d;
  for (int i = 0; i < teeth * 4; ++i) {
    // The outline has 32 points, four to a tooth and 11.25 degrees apart. Subtracting kPi / 2 puts
    // the first point at the top.
    const float a = (static_cast<float>(i) / static_cast<float>(teeth * 4)) * 2 * kPi - kPi / 2;
    // In a group of four, points 0 and 1 lie on the outer radius and points 2 and 3 on the inner
    // one, which gives a flat tip followed by a flat valley.
    const float r = (i % 4 == 0 || i % 4 == 1) ? ro : ri;
    d += Fmt("%s%.2f %.2f ", i == 0 ? "M" : "L", cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  d += "Z ";
  // The hole is a second closed path made of two half circles, because an SVG arc whose start and
  // end are the same point draws nothing.
  d += Fmt("M%.2f %.2f A%.2f %.2f 0 1 0 %.2f %.2f A%.2f %.2f 0 1 0 %.2f %.2f Z", cx + hole, cy, hole, hole, cx - hole,
           cy, hole, hole, cx + hole, cy);
  // The element is written by hand because it needs fill-rule. With "evenodd" the inner circle is
  // cut out whichever way it winds, so the button face shows through. The outline also eats 0.02 s
  // into the hole, leaving a visible radius of 0.11 s.
  return "<path fill-rule=\"evenodd\" d=\"" + d + "\"" + Paint(kWhite) + Stroke(kWhite, s * 0.04f) + "/>";
}

std::string VideoIcon(float cx, float cy, float s) {
  std::string out;
  out += RectEl(cx - s * 0.38f, cy - s * 0.27f, s * 0.76f, s * 0.54f, s * 0.1f, Paint(kWhite));
  // The play triangle is painted green over the white screen, not cut out of it, so it does not
  // follow the colour given to RoundButton.
  out += PathEl(PolygonPath({cx - s * 0.09f, cy - s * 0.15f, cx + s * 0.17f, cy, cx - s * 0.09f, cy + s * 0.15f}),
                Paint(Rgb::Hex(0x43a047)) + Stroke(Rgb::Hex(0x43a047), s * 0.04f));
  out += CircleEl(cx + s * 0.34f, cy - s * 0.27f, s * 0.15f, Paint(Rgb::Hex(0xffca28)) + Stroke(kWhite, s * 0.04f));
  // One path with two separate lines makes the plus sign. Its arms reach 0.08 s from the badge
  // centre at (cx + 0.34 s, cy - 0.27 s); move both together.
  out += PathEl(Fmt("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f", cx + s * 0.34, cy - s * 0.35, cx + s * 0.34,
                    cy - s * 0.19, cx + s * 0.26, cy - s * 0.27, cx + s * 0.42, cy - s * 0.27),
                Paint("none") + Stroke(kWhite, s * 0.045f));
  return out;
}

// A round bar button: a coloured face with a darker lip, a gloss and a white icon.
Pixmap RoundButton(Rgb colour, std::string (*icon)(float, float, float), std::string& e) {
  // The icon function gets no document, so an icon can only use flat colours, never a gradient.
  // The canvas is taller than it is wide to leave room below for the lip and the shadow.
  SvgDoc d(168, 176);
  const float cx = 84, cy = 80, r = 70;
  d.Add(CircleEl(cx, cy + 7, r, Paint(colour.WithLightness(colour.Lightness() * 0.62f))));
  // The top of the face is 0.16 lighter than the colour, but held at 0.78 so that a bright colour
  // does not wash out to white: a lightness of 0.7 would give 0.86 and is cut to 0.78.
  d.Add(CircleEl(cx, cy, r,
                 Paint(d.Linear({{0, colour.WithLightness(std::min(0.78f, colour.Lightness() + 0.16f))}, {1, colour}},
                                0, cy - r, 0, cy + r))));
  d.Add(CircleEl(cx, cy, r - 3, Paint("none") + Stroke(kWhite, 4, 0.35f)));
  d.Add(EllipseEl(cx, cy - r * 0.48f, r * 0.72f, r * 0.4f, Paint(d.Linear({{0, kWhite, 0.5f}, {1, kWhite, 0}}, 0, cy - r * 0.9f, 0, cy))));
  // The icon's own soft shadow keeps it readable on the brightest faces.
  d.Add("<g fill-opacity=\"0.25\" opacity=\"0.25\" transform=\"translate(0 3)\">" + icon(cx, cy, 100) + "</g>");
  d.Add(icon(cx, cy, 100));
  return Finish(d, e, {8, 6, 0.35f});
}

std::string CoinShape(SvgDoc& d, float cx, float cy, float r) {
  std::string out;
  out += CircleEl(cx, cy + r * 0.08f, r, Paint(kGoldEdge));
  out += CircleEl(cx, cy, r, Paint(d.Linear({{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}, 0, cy - r, 0, cy + r)));
  // This gradient runs dark to light, the reverse of the outer disc's, which makes the middle look
  // sunken. It still spans the full 2 r, so the smaller disc shows only the part from 13% to 87%.
  out += CircleEl(cx, cy, r * 0.74f,
                  Paint(d.Linear({{0, kGoldDeep}, {1, kGold}}, 0, cy - r, 0, cy + r)) + Stroke(Rgb::Hex(0xffe27a), r * 0.07f));
  out += PathEl(StarPath(cx, cy + r * 0.03f, r * 0.46f, r * 0.21f, 5, 0, 0.15f),
                Paint(Rgb::Hex(0xfff5c0)) + Stroke(kGoldEdge, r * 0.05f, 0.6f));
  out += EllipseEl(cx - r * 0.35f, cy - r * 0.45f, r * 0.28f, r * 0.16f, Paint(kWhite, 0.55f));
  return out;
}

Pixmap Coin(std::string& e) {
  SvgDoc d(96, 96);
  d.Add(CoinShape(d, 48, 46, 42));
  return Finish(d, e, {3, 2, 0.3f});
}

Pixmap Star(std::string& e) {
  SvgDoc d(96, 96);
  d.Add(GoldStar(d, 48, 50, 44));
  return Finish(d, e, {3, 2, 0.3f});
}

// A star not chosen: the gold star's shape, pale and grey, so the chosen ones stand out.
Pixmap EmptyStar(std::string& e) {
  SvgDoc d(96, 96);
  // Position, radii and outline match what GoldStar gives for Star: centre (48, 50), radius 44,
  // inner radius 22 and a stroke of 44 * 0.1 = 4.4. Keep them equal, or a star will seem to jump
  // or change size when it switches state.
  d.Add(PathEl(StarPath(48, 50, 44, 22, 5, 0, 0.18f),
               Paint(d.Linear({{0, Rgb::Hex(0xeceaf2)}, {1, Rgb::Hex(0xc9c5d6)}}, 0, 6, 0, 94)) +
                   Stroke(Rgb::Hex(0x9a94ad), 4.4f)));
  return Finish(d, e, {3, 2, 0.25f});
}

Pixmap PriceTag(std::string& e) {
  SvgDoc d(150, 60);
  d.Add(RectEl(2, 4, 146, 52, 26, Paint(Rgb::Hex(0x141428), 0.62f) + Stroke(kWhite, 2, 0.35f)));
  // The coin sits at the left end of the pill and nothing is drawn to its right, which leaves that
  // space free.
  d.Add(CoinShape(d, 30, 29, 21));
  return Finish(d, e);
}

Pixmap HintMarker(std::string& e) {
  SvgDoc d(112, 144);
  const float cx = 56, cy = 50, r = 40;
  const Rgb body = Rgb::Hex(0xff7a45);
  // The long arc goes over the top and the two straight sides meet in a point at cy + 2.1 r = 134.
  // Since 0.86² + 0.5² is about 1, the arc's ends lie on a circle round (cx, cy), so the white
  // disc and the dot sit in the middle of the head.
  d.Add(PathEl(Fmt("M%.1f %.1f A%.1f %.1f 0 1 1 %.1f %.1f L%.1f %.1f Z", cx - r * 0.86, cy + r * 0.5, r, r,
                   cx + r * 0.86, cy + r * 0.5, cx, cy + r * 2.1),
               Paint(d.Linear({{0, Rgb::Hex(0xffa26b)}, {1, body.WithLightness(0.5f)}}, 0, cy - r, 0, cy + r * 2)) +
                   Stroke(kWhite, 6)));
  d.Add(CircleEl(cx, cy, r * 0.46f, Paint(kWhite)));
  d.Add(CircleEl(cx, cy, r * 0.22f, Paint(body)));
  return Finish(d, e, {6, 5, 0.35f});
}

// --- notices, popups and buttons ------------------------------------------------------------------------

Pixmap Notice(std::string& e) {
  SvgDoc d(240, 140);
  // The inset of 2 keeps the 3 unit outline inside the canvas, as half of it, 1.5 units, falls
  // outside the rectangle.
  d.Add(RectEl(2, 2, 236, 136, 50, Paint(Rgb::Hex(0x1a1a33), 0.8f) + Stroke(kWhite, 3, 0.3f)));
  d.Add(Gloss(d, 14, 8, 212, 50, 36, 0.14f));
  return Finish(d, e);
}

Pixmap Popup(std::string& e) {
  SvgDoc d(320, 320);
  d.Add(RectEl(0, 0, 320, 320, 52, Paint(Rgb::Hex(0xd9d3f0))));
  // Inset by 5 on all sides, so the outer rectangle remains as an even border. The radius is
  // smaller than the outer 52 to keep that border about as wide round the corners.
  d.Add(RectEl(5, 5, 310, 310, 48, Paint(d.Linear({{0, kWhite}, {1, Rgb::Hex(0xf5f3ff)}}, 0, 5, 0, 315))));
  return Finish(d, e);
}

Pixmap PopupHeader(std::string& e) {
  SvgDoc d(760, 170);
  const Rgb face = Rgb::Hex(0xff6b5e), fold = Rgb::Hex(0xc23b36), tail = Rgb::Hex(0xe8514a);
  // Tails behind the band, then the folds, then the band itself.
  d.Add(PathEl(PolygonPath({10, 50, 130, 50, 130, 150, 10, 150, 50, 100}), Paint(tail)));
  // The right tail mirrors the left one about the centre line x = 380: a point at x on the left is
  // at 760 - x here. The inner point at 710 cuts the notch into the ribbon's end.
  d.Add(PathEl(PolygonPath({750, 50, 630, 50, 630, 150, 750, 150, 710, 100}), Paint(tail)));
  // The folds fill the step between the band's lower edge at 130 and the tails' lower edge at 150,
  // so the ribbon seems to turn behind the band.
  d.Add(PathEl(PolygonPath({90, 130, 130, 150, 130, 130}), Paint(fold)));
  d.Add(PathEl(PolygonPath({670, 130, 630, 150, 630, 130}), Paint(fold)));
  d.Add(RectEl(90, 14, 580, 116, 14, Paint(d.Linear({{0, face.WithLightness(0.75f)}, {1, face}}, 0, 14, 0, 130))));
  d.Add(RectEl(90, 14, 580, 116, 14, Paint("none") + Stroke(kWhite, 3, 0.35f)));
  d.Add(Gloss(d, 100, 20, 560, 40, 10, 0.35f));
  return Finish(d, e, {8, 6, 0.3f});
}

Pixmap CloseButton(std::string& e) {
  SvgDoc d(112, 112);
  const Rgb red = Rgb::Hex(0xf4433c);
  d.Add(CircleEl(56, 58, 46, Paint(red.WithLightness(0.35f))));
  d.Add(CircleEl(56, 54, 46, Paint(d.Linear({{0, Rgb::Hex(0xff8a80)}, {1, red}}, 0, 8, 0, 100)) + Stroke(kWhite, 5)));
  // The strokes cross at (56, 54), the centre of the upper disc and not of the lip 4 units below
  // it. Move them together with that disc.
  d.Add(PathEl("M38 36 L74 72 M74 36 L38 72", Paint("none") + Stroke(kWhite, 12)));
  return Finish(d, e, {4, 3, 0.3f});
}

Pixmap PillButton(Rgb colour, std::string& e) {
  SvgDoc d(300, 140);
  d.Add(RectEl(0, 10, 300, 130, 60, Paint(colour.WithLightness(colour.Lightness() * 0.62f))));
  // Face and lip are both 130 high and the lip starts 10 units lower, so just its bottom 10 units
  // show.
  d.Add(RectEl(0, 0, 300, 130, 60,
               Paint(d.Linear({{0, colour.WithLightness(std::min(0.8f, colour.Lightness() + 0.16f))}, {1, colour}}, 0,
                              0, 0, 130))));
  d.Add(RectEl(4, 4, 292, 122, 56, Paint("none") + Stroke(kWhite, 3, 0.35f)));
  d.Add(Gloss(d, 18, 8, 264, 52, 30, 0.45f));
  return Finish(d, e);
}

Pixmap Toggle(bool on, std::string& e) {
  SvgDoc d(170, 92);
  const Rgb track = on ? Rgb::Hex(0x4cd964) : Rgb::Hex(0xb8b8c8);
  d.Add(RectEl(4, 6, 162, 80, 40, Paint(d.Linear({{0, track.WithLightness(track.Lightness() * 0.85f)}, {1, track}}, 0, 6, 0, 86))));
  // The two positions are equally far, 41 units, from the middle at 85. With a radius of 34 the
  // knob keeps 6 units of track beyond it at either end.
  const float knob = on ? 126 : 44;
  // The knob's shadow is a plain disc 3 units lower. Finish is called without a Look here, since
  // its shadow would surround the whole track and not just the knob.
  d.Add(CircleEl(knob, 48, 34, Paint(Rgb::Hex(0x000000), 0.18f)));
  d.Add(CircleEl(knob, 45, 34, Paint(d.Linear({{0, kWhite}, {1, Rgb::Hex(0xececec)}}, 0, 11, 0, 79))));
  return Finish(d, e);
}

Pixmap ProgressTrack(std::string& e) {
  SvgDoc d(200, 52);
  d.Add(RectEl(0, 0, 200, 52, 22, Paint(Rgb::Hex(0x101024), 0.45f) + Stroke(kWhite, 2, 0.4f)));
  return Finish(d, e);
}

Pixmap ProgressFill(std::string& e) {
  SvgDoc d(200, 52);
  // The same size and corner radius as ProgressTrack, and both have the same slice borders, so the
  // fill covers the track exactly when the two are stretched alike.
  d.Add(RectEl(0, 0, 200, 52, 22, Paint(d.Linear({{0, Rgb::Hex(0xffe57f)}, {1, Rgb::Hex(0xffa000)}}, 0, 0, 0, 52))));
  d.Add(Gloss(d, 10, 3, 180, 18, 8, 0.5f));
  return Finish(d, e);
}

Pixmap Panel(std::string& e) {
  SvgDoc d(120, 120);
  d.Add(RectEl(0, 0, 120, 120, 32, Paint(kWhite)));
  return Finish(d, e);
}

// --- gifts and effects ------------------------------------------------------------------------------------

std::string GiftBoxShape(SvgDoc& d, Rgb box, Rgb ribbon) {
  // The closed box in a 260 x 260 frame, symmetric about x = 130 and painted from back to front.
  // GiftLidShape and GiftOpenShape repeat parts of these coordinates, so a change here must be
  // made there too, or the parts no longer line up when the box opens.
  std::string out;
  const Rgb boxDark = box.WithLightness(box.Lightness() * 0.72f);
  const Rgb ribbonDark = ribbon.WithLightness(ribbon.Lightness() * 0.78f);
  // Bow loops behind the lid.
  for (const int side : {-1, 1}) {
    const std::string loop = EllipseEl(side * 38.0f, 0, 42, 25, Paint(ribbon) + Stroke(ribbonDark, 5)) +
                             EllipseEl(side * 42.0f, 2, 20, 10, Paint(ribbonDark, 0.7f));
    // The loop is drawn around (0, 0), then tilted and moved to the knot. The left side gets +30
    // degrees and the right side -30; SVG turns clockwise for positive angles, so both outer ends
    // rise.
    out += Fmt("<g transform=\"translate(130 66) rotate(%d)\">", -side * 30) + loop + "</g>";
  }
  // Body and lid.
  out += RectEl(44, 128, 172, 116, 12, Paint(d.Linear({{0, box}, {1, boxDark}}, 0, 128, 0, 244)));
  // The lid's shadow on the body. The lid ends at 138 and this strip at 146, so 8 units of it show
  // below the lid. The ribbon is painted later and covers it in the middle.
  out += RectEl(44, 128, 172, 18, 0, Paint(Rgb::Hex(0x000000), 0.15f));
  out += RectEl(30, 92, 200, 46, 12, Paint(d.Linear({{0, box.WithLightness(std::min(0.8f, box.Lightness() + 0.12f))}, {1, box}}, 0, 92, 0, 138)));
  out += Gloss(d, 38, 95, 184, 18, 8, 0.4f);
  // Ribbon bands.
  out += RectEl(112, 128, 36, 116, 0, Paint(d.Linear({{0, ribbon}, {1, ribbonDark}}, 0, 128, 0, 244)));
  out += RectEl(108, 92, 44, 46, 6, Paint(ribbon));
  // The knot comes last because it hides where the lid's band and the two loops meet.
  out += CircleEl(130, 84, 17, Paint(ribbon) + Stroke(ribbonDark, 4));
  return out;
}

// The lid with its bow alone, where it sits on the closed box (same frame), so it can fly off.
std::string GiftLidShape(SvgDoc& d, Rgb box, Rgb ribbon) {
  // These are the same bow, lid, gloss, band and knot, with the same numbers, as in GiftBoxShape.
  // The body and its shadow strip are left out.
  std::string out;
  const Rgb ribbonDark = ribbon.WithLightness(ribbon.Lightness() * 0.78f);
  for (const int side : {-1, 1}) {
    const std::string loop = EllipseEl(side * 38.0f, 0, 42, 25, Paint(ribbon) + Stroke(ribbonDark, 5)) +
                             EllipseEl(side * 42.0f, 2, 20, 10, Paint(ribbonDark, 0.7f));
    out += Fmt("<g transform=\"translate(130 66) rotate(%d)\">", -side * 30) + loop + "</g>";
  }
  out += RectEl(30, 92, 200, 46, 12, Paint(d.Linear({{0, box.WithLightness(std::min(0.8f, box.Lightness() + 0.12f))}, {1, box}}, 0, 92, 0, 138)));
  out += Gloss(d, 38, 95, 184, 18, 8, 0.4f);
  out += RectEl(108, 92, 44, 46, 6, Paint(ribbon));
  out += CircleEl(130, 84, 17, Paint(ribbon) + Stroke(ribbonDark, 4));
  return out;
}

// The box without its lid: the body, its dark inside and a light rising out of it.
std::string GiftOpenShape(SvgDoc& d, Rgb box, Rgb ribbon) {
  std::string out;
  const Rgb boxDark = box.WithLightness(box.Lightness() * 0.72f);
  const Rgb ribbonDark = ribbon.WithLightness(ribbon.Lightness() * 0.78f);
  // The light is painted first, so the body covers its lower part and it seems to come out of the
  // box. It fades to zero opacity at the end of the gradient and has no hard rim there.
  out += EllipseEl(130, 112, 110, 70, Paint(d.Radial({{0, Rgb::Hex(0xfff6c8), 0.95f}, {0.5f, Rgb::Hex(0xffe27a), 0.45f}, {1, Rgb::Hex(0xffe27a), 0}}, 130, 120, 110)));
  out += RectEl(44, 128, 172, 116, 12, Paint(d.Linear({{0, box}, {1, boxDark}}, 0, 128, 0, 244)));
  // The dark opening is centred near the body's top edge and covers y 116 to 144, wide enough to
  // hide the straight edge across the middle.
  out += EllipseEl(130, 130, 86, 14, Paint(boxDark.WithLightness(boxDark.Lightness() * 0.55f)));
  // The band starts at 136, in the opening, but its gradient still starts at 128, so its shading
  // matches the closed box's ribbon at the same height.
  out += RectEl(112, 136, 36, 108, 0, Paint(d.Linear({{0, ribbon}, {1, ribbonDark}}, 0, 128, 0, 244)));
  return out;
}

// Draws one part, lid or open box, chosen by the function passed in. Canvas size and shadow are
// the same as in GiftBox, so the pictures can be placed at the same spot and swapped.
Pixmap GiftPart(Rgb box, Rgb ribbon, std::string (*shape)(SvgDoc&, Rgb, Rgb), std::string& e) {
  SvgDoc d(260, 260);
  d.Add(shape(d, box, ribbon));
  return Finish(d, e, {8, 6, 0.3f});
}

Pixmap GiftBox(Rgb box, Rgb ribbon, std::string& e) {
  SvgDoc d(260, 260);
  d.Add(GiftBoxShape(d, box, ribbon));
  return Finish(d, e, {8, 6, 0.3f});
}

Pixmap GiftBoxMask(std::string& e) {
  SvgDoc d(260, 260);
  d.Add(GiftBoxShape(d, kWhite, kWhite));
  // Finish is not used here: Whitened turns any visible pixel white, so a shadow would become a
  // white halo round the box. Whitened runs BleedEdges itself, and an empty raster is passed back
  // untouched.
  Pixmap p = Rasterize(d.Str(), d.Width(), d.Height(), e);
  return p.Empty() ? p : Whitened(std::move(p));
}

Pixmap Sparkle(std::string& e) {
  SvgDoc d(64, 64);
  d.Add(CircleEl(32, 32, 30, Paint(d.Radial({{0, kWhite, 0.8f}, {1, kWhite, 0}}, 32, 32, 30))));
  d.Add(PathEl(StarPath(32, 32, 30, 5, 4, 0, 0), Paint(kWhite)));
  return Finish(d, e);
}

Pixmap Rays(std::string& e) {
  SvgDoc d(512, 512);
  // One gradient for all the rays, centred on their common origin. It reaches zero opacity at
  // radius 256, where the wedges end, so their straight outer edges cannot be seen.
  const std::string fade = d.Radial({{0, kWhite, 0.85f}, {0.35f, kWhite, 0.45f}, {1, kWhite, 0}}, 256, 256, 256);
  std::string dpath;
  const int rays = 14;
  for (int i = 0; i < rays; ++i) {
    // The rays are 360 / 14, about 25.7 degrees, apart, and each takes 0.22 of that step to either
    // side. Ray 0 thus spans about -5.7 to 5.7 degrees, and the gaps are a little wider than the
    // rays.
    const float a0 = (static_cast<float>(i) - 0.22f) * 2 * kPi / rays, a1 = (static_cast<float>(i) + 0.22f) * 2 * kPi / rays;
    dpath += Fmt("M256 256 L%.2f %.2f L%.2f %.2f Z ", 256 + std::cos(a0) * 256, 256 + std::sin(a0) * 256,
                 256 + std::cos(a1) * 256, 256 + std::sin(a1) * 256);
  }
  d.Add(PathEl(dpath, Paint(fade)));
  return Finish(d, e);
}

Pixmap Glow(std::string& e) {
  SvgDoc d(256, 256);
  // The disc touches the canvas edges, but its opacity is zero there, so no cut-off shows. Falling
  // to half by 40% of the radius gives a bright core and a long, faint tail.
  d.Add(CircleEl(128, 128, 128, Paint(d.Radial({{0, kWhite, 1}, {0.4f, kWhite, 0.5f}, {1, kWhite, 0}}, 128, 128, 128))));
  return Finish(d, e);
}

// --- the title -------------------------------------------------------------------------------------------

// A capital of the title as round-capped strokes in a box of about 64 x 76 around (0, 0).
std::string LetterStrokes(char letter) {
  // Only the letters of VERBOSA have a case, so a title with another letter needs its strokes
  // added here.
  switch (letter) {
    case 'V': return "M-30 -36 L0 36 L30 -36";
    case 'E': return "M24 -36 L-22 -36 L-22 36 L24 36 M-22 0 L16 0";
    case 'R': return "M-22 36 L-22 -36 L4 -36 A18 18 0 0 1 4 0 L-22 0 M0 0 L26 36";
    // The arc radii are half the distance between their ends, which makes both bowls half circles:
    // 17 for y -36 to -2, and 19 for y -2 to 36, so the lower bowl is the larger one. Moving an
    // end means changing its radius as well.
    case 'B': return "M-22 36 L-22 -36 L2 -36 A17 17 0 0 1 2 -2 L-22 -2 M2 -2 L5 -2 A19 19 0 0 1 5 36 L-22 36";
    case 'O': return "M0 -36 C40 -36 40 36 0 36 C-40 36 -40 -36 0 -36 Z";
    case 'S': return "M24 -26 C16 -40 -24 -42 -24 -18 C-24 4 24 -4 24 18 C24 42 -18 42 -26 26";
    case 'A': return "M-30 36 L0 -36 L30 36 M-17 10 L17 10";
    default: return "";
  }
}

// The game's title, VERBOSA, as seven tiles like the board's, each in its own colour, set on a
// gentle wave; white letters with a dark edge so they read on any background.
Pixmap Logo(std::string& e) {
  SvgDoc d(960, 300);
  // The word's length, the seven colours, the loop count and the 7 and 6 in the width sums must
  // all agree if the title changes.
  const char* word = "VERBOSA";
  const std::uint32_t colours[7] = {0xef4b5a, 0xff8f1f, 0xf2b01e, 0x43b85a, 0x2f96f3, 0x8f55e0, 0xf0589a};
  const float tile = 124.0f, gap = 9.0f;
  // Centres the row: seven tiles take 868 and six gaps 54, so 922 of 960 is used and 19 is left on
  // either side.
  const float left = (960.0f - (7 * tile + 6 * gap)) / 2.0f;
  for (int i = 0; i < 7; ++i) {
    const Rgb face = Rgb::Hex(colours[i]);
    const Rgb lip = face.WithLightness(face.Lightness() * 0.62f);
    const float cx = left + tile / 2 + static_cast<float>(i) * (tile + gap);
    // The wave moves a tile by at most 16 units from 146. Tile 0 sits at 146 and tile 1 at about
    // 160.3, since sin(1.1) is about 0.89.
    const float cy = 146.0f + 16.0f * std::sin(static_cast<float>(i) * 1.1f);
    const float turn = (i % 2 == 0 ? -4.0f : 4.0f);
    // All parts of a tile are drawn around (0, 0) inside this group, their gradients included, so
    // the wave and the tilt move them as one. The matching closing tag is added after the letter.
    std::string g = Fmt("<g transform=\"translate(%.1f %.1f) rotate(%.1f)\">", cx, cy, turn);
    g += RectEl(-tile / 2, -tile / 2 + 9, tile, tile, 26, Paint(lip));
    g += RectEl(-tile / 2, -tile / 2, tile, tile, 26,
                Paint(d.Linear({{0, face.WithLightness(std::min(0.8f, face.Lightness() + 0.14f))}, {1, face}}, 0,
                               -tile / 2, 0, tile / 2)));
    g += RectEl(-tile / 2 + 3, -tile / 2 + 3, tile - 6, tile - 6, 23, Paint("none") + Stroke(kWhite, 4, 0.5f));
    g += Gloss(d, -tile / 2 + 10, -tile / 2 + 6, tile - 20, 40, 18, 0.4f);
    const std::string strokes = LetterStrokes(word[i]);
    // The dark edge is a wider copy of the letter painted under it: 25 against 17 leaves 4 units
    // all round. Moved down by 3, it shows about 7 below a stroke and 1 above it.
    g += "<g transform=\"translate(0 3)\">" + PathEl(strokes, Paint("none") + Stroke(lip.WithLightness(lip.Lightness() * 0.6f), 25, 0.55f)) + "</g>";
    g += PathEl(strokes, Paint("none") + Stroke(kWhite, 17));
    g += "</g>";
    d.Add(g);
  }
  // A gold star caught on the last tile's corner.
  d.Add(GoldStar(d, left + 7 * tile + 6 * gap - 22, 58, 27));
  return Finish(d, e, {10, 8, 0.35f});
}

// One dot of a page indicator, drawn white to be tinted.
Pixmap PageDot(std::string& e) {
  SvgDoc d(40, 40);
  d.Add(CircleEl(20, 20, 16, Paint(kWhite)));
  return Finish(d, e, {2, 1, 0.3f});
}

Pixmap Lock(std::string& e) {
  SvgDoc d(80, 96);
  // The shackle's legs end at y = 44, below the body's top at 40. The body is drawn afterwards and
  // hides the round stroke ends.
  d.Add(PathEl("M22 44 L22 30 A18 18 0 0 1 58 30 L58 44", Paint("none") + Stroke(Rgb::Hex(0xd0d0dc), 10)));
  d.Add(RectEl(10, 40, 60, 48, 12, Paint(d.Linear({{0, Rgb::Hex(0xffd54f)}, {1, Rgb::Hex(0xf5a623)}}, 0, 40, 0, 88)) +
                                       Stroke(kGoldEdge, 3)));
  d.Add(CircleEl(40, 60, 7, Paint(kGoldEdge)));
  d.Add(RectEl(37, 62, 6, 14, 3, Paint(kGoldEdge)));
  return Finish(d, e, {3, 2, 0.3f});
}

}  // namespace

// Pairs each picture's name with the function that draws it; nothing is drawn while the list is
// built. Functions that need more than the error string are wrapped in lambdas that fix the other
// arguments. A gift's box, lid and open picture with the same number must be given the same two
// colours, or the box changes colour as it opens.
std::vector<ArtPiece> InterfaceArt() {
  return {
      {"ui/cell", Cell},
      {"ui/cell_frame", CellFrame},
      {"ui/cell_star", CellStar},
      {"ui/tray_light", [](std::string& e) { return Tray(true, e); }},
      {"ui/tray_dark", [](std::string& e) { return Tray(false, e); }},
      {"ui/letter_circle", LetterCircle},
      {"ui/bubble", Bubble},
      {"ui/btn_hint", [](std::string& e) { return RoundButton(Rgb::Hex(0xffa726), BulbIcon, e); }},
      {"ui/btn_shuffle", [](std::string& e) { return RoundButton(Rgb::Hex(0x29a3f0), ShuffleIcon, e); }},
      {"ui/btn_bonus", [](std::string& e) { return RoundButton(Rgb::Hex(0xa855e8), BookIcon, e); }},
      {"ui/btn_back", [](std::string& e) { return RoundButton(Rgb::Hex(0x26b5a6), BackIcon, e); }},
      {"ui/btn_settings", [](std::string& e) { return RoundButton(Rgb::Hex(0x6a7bd8), GearIcon, e); }},
      {"ui/btn_video", [](std::string& e) { return RoundButton(Rgb::Hex(0x4cbf50), VideoIcon, e); }},
      {"ui/price_tag", PriceTag},
      {"ui/coin", Coin},
      {"ui/star", Star},
      {"ui/star_empty", EmptyStar},
      {"ui/btn_dictionary", [](std::string& e) { return RoundButton(Rgb::Hex(0xef6c57), DictionaryIcon, e); }},
      {"ui/hint_marker", HintMarker},
      {"ui/notice", Notice},
      {"ui/popup", Popup},
      {"ui/popup_header", PopupHeader},
      {"ui/btn_close", CloseButton},
      {"ui/btn_green", [](std::string& e) { return PillButton(Rgb::Hex(0x43c35a), e); }},
      {"ui/btn_blue", [](std::string& e) { return PillButton(Rgb::Hex(0x2f96f3), e); }},
      {"ui/btn_orange", [](std::string& e) { return PillButton(Rgb::Hex(0xff9a1f), e); }},
      {"ui/toggle_on", [](std::string& e) { return Toggle(true, e); }},
      {"ui/toggle_off", [](std::string& e) { return Toggle(false, e); }},
      {"ui/progress_track", ProgressTrack},
      {"ui/progress_fill", ProgressFill},
      {"ui/panel", Panel},
      {"ui/giftbox0", [](std::string& e) { return GiftBox(Rgb::Hex(0xef4b5a), Rgb::Hex(0xffd23f), e); }},
      {"ui/giftbox1", [](std::string& e) { return GiftBox(Rgb::Hex(0x3d8ef0), Rgb::Hex(0xff7eb6), e); }},
      {"ui/giftbox2", [](std::string& e) { return GiftBox(Rgb::Hex(0x9b51e0), Rgb::Hex(0x5ee6a8), e); }},
      {"ui/giftbox_mask", GiftBoxMask},
      {"ui/giftlid0", [](std::string& e) { return GiftPart(Rgb::Hex(0xef4b5a), Rgb::Hex(0xffd23f), GiftLidShape, e); }},
      {"ui/giftlid1", [](std::string& e) { return GiftPart(Rgb::Hex(0x3d8ef0), Rgb::Hex(0xff7eb6), GiftLidShape, e); }},
      {"ui/giftlid2", [](std::string& e) { return GiftPart(Rgb::Hex(0x9b51e0), Rgb::Hex(0x5ee6a8), GiftLidShape, e); }},
      {"ui/giftopen0", [](std::string& e) { return GiftPart(Rgb::Hex(0xef4b5a), Rgb::Hex(0xffd23f), GiftOpenShape, e); }},
      {"ui/giftopen1", [](std::string& e) { return GiftPart(Rgb::Hex(0x3d8ef0), Rgb::Hex(0xff7eb6), GiftOpenShape, e); }},
      {"ui/giftopen2", [](std::string& e) { return GiftPart(Rgb::Hex(0x9b51e0), Rgb::Hex(0x5ee6a8), GiftOpenShape, e); }},
      {"ui/logo", Logo},
      {"ui/page_dot", PageDot},
      {"ui/sparkle", Sparkle},
      {"ui/rays", Rays},
      {"ui/glow", Glow},
      {"ui/lock", Lock},
  };
}

// Margins that stay unstretched when a picture is resized. The names must match those in
// InterfaceArt, and a margin must be large enough to hold the rounded corner: 56 for the bubble's
// radius of 55, 24 for the bars' 22. Opposite margins must also leave a middle to stretch; the
// bubble, 120 high, keeps only 120 - 112 = 8 units.
std::vector<SliceBorder> SliceBorders() {
  return {
      {"ui/bubble", 56, 56, 56, 56},       {"ui/notice", 56, 56, 56, 56},        {"ui/popup", 64, 64, 64, 64},
      {"ui/btn_green", 70, 66, 70, 60},    {"ui/btn_blue", 70, 66, 70, 60},      {"ui/btn_orange", 70, 66, 70, 60},
      {"ui/progress_track", 24, 24, 24, 24}, {"ui/progress_fill", 24, 24, 24, 24}, {"ui/panel", 40, 40, 40, 40},
  };
}

// Writes the borders as one JSON object keyed by picture name. Names go in without escaping, so
// they must not contain quotes or backslashes.
std::string SlicesJson() {
  std::string out = "{\n";
  const auto borders = SliceBorders();
  for (size_t i = 0; i < borders.size(); ++i) {
    const SliceBorder& b = borders[i];
    // The comma is left out after the last entry, because JSON does not allow a trailing one.
    out += Fmt("  \"%s\": {\"left\": %d, \"bottom\": %d, \"right\": %d, \"top\": %d}%s\n", b.name.c_str(), b.left,
               b.bottom, b.right, b.top, i + 1 < borders.size() ? "," : "");
  }
  return out + "}\n";
}

}  // namespace art
