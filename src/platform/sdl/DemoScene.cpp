/*
 * Builds a fixed picture of a word game's play screen as a tree of engine nodes, with the
 * background, letter colours and chapter colour taken from the options. Small helpers create the
 * nodes, and BuildDemoPlayScene adds them from the background up to the notice. Positions are
 * canvas units measured from the top left with y going down, laid out around x = 540; Place flips
 * y for the engine. The board, the picked letters, the path and the bubble are separate constants
 * that must be kept in agreement by hand.
 */
#include "platform/sdl/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// A node anchored at the canvas's top-left corner, centred on canvas point (x, y).
Node& Place(Node& parent, const std::string& name, float x, float y, float w, float h) {
  Node& n = parent.AddChild(name);
  // Both anchors sit on one point, so the position counts from the parent's corner. For a child of
  // another node, x and y are therefore relative to that node's top left, not the canvas.
  n.Transform().anchorMin = n.Transform().anchorMax = {0, 1};
  n.Transform().anchoredPosition = {x, -y};
  n.Transform().sizeDelta = {w, h};
  return n;
}

Node& Picture(Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w, float h,
              Color colour = Color::White()) {
  Node& n = Place(parent, name, x, y, w, h);
  engine::Image& image = n.AddImage();
  image.sprite = sprite;
  image.color = colour;
  return n;
}

// Leaves the anchors as AddChild made them and returns the node so that a caller can shift the
// text afterwards, as the coin amount and the hint price do.
Node& Label(Node& parent, const std::string& text, float w, float h, int size, Color colour) {
  Node& n = parent.AddChild("Text");
  n.Transform().sizeDelta = {w, h};
  engine::Text& t = n.AddText();
  t.text = text;
  t.fontSize = size;
  t.color = colour;
  return n;
}

}  // namespace

void BuildDemoPlayScene(Node& root, const DemoSceneOptions& o) {
  const Color ink = o.darkLetters ? Color::FromBytes(40, 36, 52) : Color::White();
  Node& bg = root.AddChild("Background");
  bg.Transform().SetAnchors({0, 0}, {1, 1});
  bg.Transform().sizeDelta = {0, 0};
  bg.AddImage().sprite = o.background;

  // Top bar: back, level title, coins.
  Picture(root, "BackButton", "ui/btn_back", 100, 120, 168, 176);
  Node& title = Place(root, "Title", 540, 115, 560, 110);
  Label(title, "LEVEL 27", 560, 110, 64, Color::White());
  Node& coins = Picture(root, "Coins", "ui/price_tag", 890, 118, 300, 120);
  Node& amount = Label(coins, "1250", 170, 100, 56, Color::White());
  // Moves the text right of the tag's middle: its 170 units then run from 40 left of centre to 130
  // right, inside the tag's half width of 150.
  amount.Transform().anchoredPosition = {45, 0};

  // Board: four words crossing on a 5 x 5 grid; some found, one hinted, one asking attention.
  const std::vector<std::string> rows = {"WORDS", "O...W", "R.SOW", "D...N", "SWORD"};
  // Must keep the shape of `rows`, as both are read with the same indices. The dots are not
  // examined, because empty squares are skipped first.
  const std::vector<std::string> found = {"11111", "1...1", "0.000", "0...1", "00000"};
  const float cell = 150, gap = 8;
  // Centre of the first column: 540 - 782 / 2 + 75 = 224. The last one is at 224 + 4 * 158 = 856,
  // equally far from 540.
  const float left = 540 - (5 * cell + 4 * gap) / 2 + cell / 2;
  const float top = 330;
  Node& board = root.AddChild("Board");
  board.Transform().SetAnchors({0, 0}, {1, 1});
  board.Transform().sizeDelta = {0, 0};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      const char letter = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (letter == '.') continue;
      const bool isFound = found[static_cast<size_t>(r)][static_cast<size_t>(c)] == '1';
      const float x = left + static_cast<float>(c) * (cell + gap), y = top + static_cast<float>(r) * (cell + gap);
      Color empty = o.darkLetters ? Color{1, 1, 1, 0.8f} : Color{0, 0, 0, 0.8f};
      Node& n = Picture(board, "Cell", "ui/cell", x, y, cell, cell, isFound ? o.chapterColour : empty);
      // The middle cell is the hinted one: its letter shows in ink although its word is not found.
      // The other unfound cells stay blank.
      if (isFound || (r == 2 && c == 2)) {
        Label(n, std::string(1, letter), cell, cell, 96, isFound ? Color::White() : ink);
      }
      if (r == 4 && c == 0) {
        Node& frame = n.AddChild("Frame");
        frame.Transform().SetAnchors({0, 0}, {1, 1});
        frame.Transform().sizeDelta = {0, 0};
        frame.AddImage().sprite = "ui/cell_frame";
        // Relies on a second AddImage call giving back the same image, so that sprite and colour
        // end up together; the Sliced settings further down do too.
        frame.AddImage().color = o.chapterColour;
      }
      // Placed from the cell's own corner, centred at (130, 20), so it sticks out 8 units past the
      // top and right edges.
      if (r == 4 && c == 4) Picture(n, "Star", "ui/cell_star", cell - 20, 20, 56, 56);
    }
  }
  // Comes to (540, 526), which is 120 above the centre of the hinted cell.
  Picture(board, "HintMarker", "ui/hint_marker", left + 2 * (cell + gap), top + 2 * (cell + gap) - 120, 84, 108);

  // The word being spelled, in a bubble of the chapter colour.
  Node& bubble = Picture(root, "Bubble", "ui/bubble", 540, 1085, 300, 110, o.chapterColour);
  bubble.AddImage().type = engine::ImageType::Sliced;
  Label(bubble, "SOW", 280, 110, 64, Color::White());

  // The letter tray with five letters, three of them picked and joined by the path.
  const float trayX = 540, trayY = 1500, traySize = 700;
  Picture(root, "Tray", o.darkLetters ? "ui/tray_light" : "ui/tray_dark", trayX, trayY, traySize, traySize);
  const std::string letters = "SWORD";
  // Gives 262, so a 176-wide letter box at the side of the ring reaches 262 + 88 = 350, the tray's
  // half width.
  const float radius = (traySize - 176) * 0.5f;
  // Indices into `letters` in spelling order, which is the order the path joins them; they match
  // the bubble's SOW.
  const int picked[3] = {0, 2, 1};  // S, O, W
  std::vector<Vec2> anchors;
  for (size_t i = 0; i < letters.size(); ++i) {
    const float theta = 360.0f / static_cast<float>(letters.size()) * static_cast<float>(i) * 0.017453292f;
    // Letters start at the top and go anticlockwise, 72 degrees apart: S is at (540, 1238) and W
    // at about (291, 1419).
    anchors.push_back({trayX + radius * -std::sin(theta), trayY - radius * std::cos(theta)});
  }
  Node& path = root.AddChild("Path");
  engine::Line& line = path.AddLine();
  line.color = o.chapterColour;
  line.width = 0.11f;
  for (int i : picked) {
    const Vec2 a = anchors[static_cast<size_t>(i)];
    // Line points count from (540, 960) with y up, 192 canvas units to one. The S anchor becomes
    // (0, 278 / 192), about (0, 1.45).
    line.points.push_back({(a.x - 540) / 192.0f, (960 - a.y) / 192.0f});
  }
  line.points.push_back({(trayX + 120 - 540) / 192.0f, (960 - (trayY + 60)) / 192.0f});  // the finger
  for (size_t i = 0; i < letters.size(); ++i) {
    // Has to name the same letters as `picked`, whatever their order.
    const bool isPicked = i == 0 || i == 1 || i == 2;
    Node& slot = Place(root, "Letter", anchors[i].x, anchors[i].y, 176, 176);
    if (isPicked) {
      Node& circle = slot.AddChild("Selected");
      circle.Transform().SetAnchors({0, 0}, {1, 1});
      circle.Transform().sizeDelta = {0, 0};
      engine::Image& image = circle.AddImage();
      image.sprite = "ui/letter_circle";
      image.color = o.chapterColour;
    }
    Label(slot, std::string(1, letters[i]), 176, 176, 112, isPicked ? Color::White() : ink);
  }

  // The button bar around the tray.
  Picture(root, "ShuffleButton", "ui/btn_shuffle", 110, 1780, 168, 176);
  Picture(root, "BonusButton", "ui/btn_bonus", 110, 1230, 168, 176);
  Picture(root, "VideoButton", "ui/btn_video", 970, 1230, 168, 176);
  Node& hint = Picture(root, "HintButton", "ui/btn_hint", 970, 1740, 168, 176);
  // Relative to the hint button: 84 is half its width, and the tag's lower edge at 190 hangs 14
  // below the button's 176.
  Node& price = Picture(hint, "Price", "ui/price_tag", 84, 160, 150, 60);
  Node& priceText = Label(price, "100", 90, 60, 36, Color::White());
  priceText.Transform().anchoredPosition = {22, 0};

  // A notice over the board.
  Node& notice = Picture(root, "Notice", "ui/notice", 540, 1200, 560, 110);
  notice.AddImage().type = engine::ImageType::Sliced;
  Label(notice, "Bonus word <color=#ffd54a>+1</color>", 520, 100, 48, Color::White());
}

}  // namespace sdl
