#pragma once
// The play screen, built in code: the level caption and the chapter button at the top, the board
// area between the top margin and the wheel area, and the wheel area (858 units high at the bottom
// anchor) with the word input and the letter flight. Starts hidden (inactive, alpha 0); tagged
// "PlayView" for the coin shower.
//
// Node names scripts use: LevelText, ChapterButton (and the word input's own names).

namespace engine {
class Node;
}

namespace Quillet {

class PlayGameViewController;

struct PlayScreenLayout {
  static PlayGameViewController& Build(engine::Node& parent);
};

}  // namespace Quillet
