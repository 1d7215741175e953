#pragma once
// Every picture the game packages, each with the code that draws it. `verbosa-tool art make`
// writes them under assets/ ("ui/coin" -> assets/ui/coin.png); docs/ART.md lists what each is.

#include <functional>
#include <string>
#include <vector>

#include "art/Pixmap.h"

namespace art {

// Pictures with transparency are PNG; the opaque, smooth backgrounds are JPEG, less than half
// the size at no visible cost.
enum class PictureFormat { Png, Jpeg };

struct ArtPiece {
  std::string name;  // packaged name, without the extension
  std::function<Pixmap(std::string& error)> draw;
  PictureFormat format = PictureFormat::Png;
  const char* Extension() const { return format == PictureFormat::Png ? ".png" : ".jpg"; }
};

// Nine-slice borders of the stretchable pictures, in pixels of the picture.
struct SliceBorder {
  std::string name;
  int left, bottom, right, top;
};

std::vector<ArtPiece> InterfaceArt();
std::vector<ArtPiece> BackgroundArt();
std::vector<ArtPiece> AllArt();
std::vector<SliceBorder> SliceBorders();
// The borders as the renderer reads them: assets/ui/slices.json.
std::string SlicesJson();

// Backgrounds: picture size and the packaged name of index i ("bg/bgi12").
constexpr int kBackgroundWidth = 540;
constexpr int kBackgroundHeight = 960;
std::string BackgroundName(int index);

}  // namespace art
