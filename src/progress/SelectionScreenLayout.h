#pragma once
// The chapter and level selection screens, built in code. Both start hidden (inactive, alpha 0);
// the scene manager turns them on when it switches to them.
//
// Node names scripts use: ChapterItem1, ChapterItem2, ... and LevelItem<order>.

namespace engine {
class Node;
}

namespace Quillet {

class SelectChapterViewController;
class SelectLevelViewController;

struct SelectionScreenLayout {
  static SelectChapterViewController& BuildChapterScreen(engine::Node& parent);
  static SelectLevelViewController& BuildLevelScreen(engine::Node& parent);
};

}  // namespace Quillet
