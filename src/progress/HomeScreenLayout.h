#pragma once
// The home screen, built in code: the chapter background, the logo with its glow, the brilliance
// total, the chapter plate (the current chapter's progress; it opens the chapters), the play
// button with its caption and the gift button.
//
// Node names scripts use: PlayButton, PlayButtonText, PlayButtonLevel, HomeChapterPlate,
// HomeChapterTitle, HomeChapterCount, HomeGiftButton, HomeGiftNotice.

namespace engine {
class Node;
}

namespace Quillet {

class HomeViewController;

struct HomeScreenLayout {
  // Builds the screen's root ("HomeScreen") under `parent`, shown (alpha 1, active).
  static HomeViewController& Build(engine::Node& parent);
};

}  // namespace Quillet
