#pragma once
// Home's account of where the player stands: the chapter plate (the chapter of the reached level,
// its picture, how many of its levels are done, as a bar and as "2/10") and, while the play
// button still says the first-play text, the level it opens on a line below. Filled each time
// home is enabled; right to left, the plate reads from the right.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace Quillet {

class HomeProgressView final : public engine::Component {
 public:
  engine::Node* chapterTitle = nullptr;   // "Chapter 4"
  engine::Node* chapterCount = nullptr;   // "2/10"
  engine::Node* chapterBar = nullptr;     // the bar's fill, stretched over its share of the track
  engine::Node* chapterPicture = nullptr; // the chapter's background, small
  engine::Node* chapterFrame = nullptr;   // the picture's frame, in the chapter colour
  engine::Node* chapterArrow = nullptr;   // the chevron that says the plate opens the chapters
  engine::Node* playLevel = nullptr;      // the line under the first-play caption
  engine::Node* playCaption = nullptr;    // the play button's caption (moved up over that line)

  // Places on the plate (x of the picture's and the texts' centre, of the arrow; the caption's y).
  static constexpr float kPictureX = 290.0f;
  static constexpr float kTextX = 90.0f;
  static constexpr float kArrowX = 345.0f;
  static constexpr float kCaptionCentred = 6.0f;
  static constexpr float kCaptionRaised = 26.0f;

  struct ChapterProgress {
    int32_t chapter = 1;
    int32_t done = 0;   // levels of the chapter before the reached one
    int32_t total = 5;  // levels of the chapter the catalogue holds
  };
  // The chapter of the reached level and how far into it the player is.
  static ChapterProgress Progress(int32_t reached, int32_t catalogueSize);
  // "Chapter 4" in the interface language (number first, right to left).
  static std::string ChapterTitle(int32_t chapter, bool rightToLeft);

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace Quillet
