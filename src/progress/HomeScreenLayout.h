#pragma once
// The home screen, built in code: the chapter background, the title with its glow, the star
// decoration and the play button with its caption.
//
// Node names scripts use: PlayButton, PlayButtonText.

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
