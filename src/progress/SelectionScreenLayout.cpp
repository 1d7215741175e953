/*
 * Builds the node trees of the chapter and level selection screens and returns their controllers.
 * Each screen is an inactive root with a full-screen layer that takes touches, a ribbon below the
 * top bar and a grid for the items. The builders make empty containers and labels and hand their
 * nodes to a list component on the root, so a node left out there is unknown to the list. The
 * controller is added last and its fader is bound to the same root.
 */
#include "progress/SelectionScreenLayout.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "audio/AFXButton.h"
#include "state/GameData.h"
#include "progress/ChapterSelectList.h"
#include "progress/LevelSelectList.h"
#include "progress/SelectChapterViewController.h"
#include "progress/SelectLevelViewController.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/LayoutKit.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/UIScrollView.h"

namespace Quillet {
namespace {

// Height kept free at the top of both screens. The ribbons, the level title, the progress bar and
// the page area are placed by adding to it, so they move together when it changes; the level grid
// follows LevelSelectList::kGridTop instead and has to be adjusted there.
constexpr float kTopBar = 140.0f;

// The chapter screen's title in the interface language, set when the screen shows.
class ChapterScreenTitle final : public engine::Component {
 protected:
  // The language text is read at each enable, so a language changed while the screen was off shows
  // at the next opening.
  void OnEnable() override {
    const std::string& text = GameData::language_chapters;
    LayoutKit::TextOf(GetNode()).text = engine::ShapeRightToLeft(text);
  }
};

}  // namespace

SelectChapterViewController& SelectionScreenLayout::BuildChapterScreen(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "ChapterScreen", ScreenViewFader::kHiddenSortingOrder, 0.0f);
  root.SetActive(false);

  // Its own backdrop: the shared one stays as it is while this screen shows.
  engine::Node& background = LayoutKit::AddImage(root, "ChapterBackground", "", {}, {},
                                                 engine::Color{0.16f, 0.11f, 0.30f, 1.0f});
  LayoutKit::Stretch(background);
  LayoutKit::ImageOf(background).raycastTarget = true;

  // Its title under the bar, on a ribbon.
  engine::Node& ribbon = LayoutKit::AddImage(root, "ChapterScreenRibbon", "ui/popup_header", {}, {});
  // 140 + 80 puts the ribbon at 220 below the top edge; the level screen's ribbon uses the same
  // numbers, so the two match.
  LayoutKit::Anchor(ribbon, {0.5f, 1.0f}, {0.0f, -(kTopBar + 80.0f)}, {640, 143});
  LayoutKit::ImageOf(ribbon).raycastTarget = false;
  engine::Node& title = LayoutKit::Outline(LayoutKit::AddLabel(ribbon, "ChapterScreenTitle", "", {0, 10}, {460, 90}, 64));
  title.AddComponent<ChapterScreenTitle>();

  // The image is fully transparent and is there to take touches, so a drag can also start between
  // the pages.
  engine::Node& viewport = LayoutKit::AddImage(root, "ChapterPages", "", {}, {}, engine::Color{0, 0, 0, 0});
  LayoutKit::Stretch(viewport);
  // The page area starts 310 below the top edge (140 + 170) and ends above the strip that holds
  // the dots and arrows.
  viewport.Transform().SetOffsetMax({0.0f, -(kTopBar + 170.0f)});
  viewport.Transform().SetOffsetMin({0.0f, ChapterSelectList::kPageStripHeight});
  LayoutKit::ImageOf(viewport).raycastTarget = true;
  engine::Node& content = viewport.AddChild("Content");
  // Anchors and pivot share the top left corner, so a change of the content's size extends it to
  // the right and down while that corner stays put.
  content.Transform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  content.Transform().pivot = {0.0f, 1.0f};
  content.Transform().anchoredPosition = {0.0f, 0.0f};
  auto& pageLayout = content.AddComponent<GridLayoutGroup>();
  pageLayout.cellSize = {ChapterSelectList::kPageWidth, ChapterSelectList::kPageHeight};
  auto& pages = viewport.AddComponent<UIScrollView>();
  pages.content = &content;

  // One dot a page, under the pages, between the arrows.
  const float stripMiddle = ChapterSelectList::kPageStripHeight * 0.5f;
  engine::Node& dots = root.AddChild("ChapterPageDots");
  LayoutKit::Anchor(dots, {0.5f, 0.0f}, {0.0f, stripMiddle}, {600, 60});
  dots.Transform().pivot = {0.5f, 0.5f};

  auto& list = root.AddComponent<ChapterSelectList>();
  list.pages = &pages;
  list.pageDots = &dots;
  // The back arrow's picture: it points back, and the next one is drawn turned around.
  const auto addArrow = [&](const char* name, int step) {
    // The click handler outlives this function, so it copies step; list refers to the component on
    // the root, not to a local object.
    engine::Button& arrow = LayoutKit::AddButton(root, name, "ui/btn_back", {}, ChapterSelectList::kArrowSize,
                                                 [&list, step] { list.TurnPage(step); });
    engine::Node& node = arrow.GetNode();
    LayoutKit::Anchor(node, {0.5f, 0.0f}, {0.0f, stripMiddle}, ChapterSelectList::kArrowSize);
    node.Transform().pivot = {0.5f, 0.5f};
    LayoutKit::ImageOf(node).mirrorsWithLayout = true;
    AFXButton::Attach(node);
    return &node;
  };
  list.previousArrow = addArrow("ChapterPagePrevious", -1);
  list.nextArrow = addArrow("ChapterPageNext", 1);

  auto& controller = root.AddComponent<SelectChapterViewController>();
  controller.view.Bind(root);
  return controller;
}

SelectLevelViewController& SelectionScreenLayout::BuildLevelScreen(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "LevelScreen", ScreenViewFader::kHiddenSortingOrder, 0.0f);
  root.SetActive(false);

  // Over the shared backdrop (the chapter's picture): a veil in the chapter's colour that keeps
  // the numbers readable, and takes stray touches.
  engine::Node& shade = LayoutKit::AddImage(root, "LevelShade", "", {}, {}, engine::Color{0.0f, 0.0f, 0.0f, 0.35f});
  LayoutKit::Stretch(shade);
  LayoutKit::ImageOf(shade).raycastTarget = true;

  // The chapter's name on a ribbon, its range and its progress.
  engine::Node& ribbon = LayoutKit::AddImage(root, "LevelScreenRibbon", "ui/popup_header", {}, {});
  LayoutKit::Anchor(ribbon, {0.5f, 1.0f}, {0.0f, -(kTopBar + 80.0f)}, {640, 143});
  LayoutKit::ImageOf(ribbon).raycastTarget = false;
  engine::Node& chapter = LayoutKit::Outline(LayoutKit::AddLabel(ribbon, "LevelScreenChapter", "", {0, 10}, {460, 90}, 64));
  engine::Node& title = LayoutKit::Outline(LayoutKit::AddLabel(root, "LevelScreenTitle", "", {}, {800, 80}, 54));
  // The title is placed at 335 below the top edge (140 + 195) and the progress bar at 405 (140 +
  // 265), which keeps them 70 apart.
  LayoutKit::Anchor(title, {0.5f, 1.0f}, {0.0f, -(kTopBar + 195.0f)}, {800, 80});
  engine::Node& track = LayoutKit::AddImage(root, "LevelProgressTrack", "ui/progress_track", {}, {});
  LayoutKit::Anchor(track, {0.5f, 1.0f}, {0.0f, -(kTopBar + 265.0f)}, {560, 48});
  LayoutKit::ImageOf(track).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(track).raycastTarget = false;
  // The fill and the count are children of the track, so they move with it when the bar is placed
  // elsewhere.
  engine::Node& fill = LayoutKit::AddImage(track, "LevelProgressFill", "ui/progress_fill", {}, {});
  LayoutKit::ImageOf(fill).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(fill).raycastTarget = false;
  engine::Node& count = LayoutKit::Outline(LayoutKit::AddLabel(track, "LevelProgressCount", "", {}, {300, 46}, 38),
                                           LayoutKit::kOutlineInk, 3.0f);

  engine::Node& grid = root.AddChild("LevelGrid");
  grid.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // With the pivot at the top middle the grid stays centred and its top edge stays at kGridTop,
  // whatever its height.
  grid.Transform().pivot = {0.5f, 1.0f};
  grid.Transform().anchoredPosition = {0.0f, -LevelSelectList::kGridTop};
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.cellSize = LevelSelectList::kItemSize;
  layout.centreLastRow = true;

  // The labels above were made with empty text; the list gets their nodes here so that it can fill
  // them.
  auto& list = root.AddComponent<LevelSelectList>();
  list.grid = &grid;
  list.title = &title;
  list.chapterTitle = &chapter;
  list.shade = &shade;
  list.progressFill = &fill;
  list.progressCount = &count;

  auto& controller = root.AddComponent<SelectLevelViewController>();
  controller.view.Bind(root);
  return controller;
}

}  // namespace Quillet
