#include "progress/SelectionScreenLayout.h"

#include "engine/Node.h"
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

constexpr float kTopBar = 140.0f;

}  // namespace

SelectChapterViewController& SelectionScreenLayout::BuildChapterScreen(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "ChapterScreen", ScreenViewFader::kHiddenSortingOrder, 0.0f);
  root.SetActive(false);

  // Its own backdrop: the shared one stays as it is while this screen shows.
  engine::Node& background = LayoutKit::AddImage(root, "ChapterBackground", "", {}, {},
                                                 engine::Color{0.16f, 0.11f, 0.30f, 1.0f});
  LayoutKit::Stretch(background);
  LayoutKit::ImageOf(background).raycastTarget = true;

  engine::Node& viewport = LayoutKit::AddImage(root, "ChapterPages", "", {}, {}, engine::Color{0, 0, 0, 0});
  LayoutKit::Stretch(viewport);
  viewport.Transform().SetOffsetMax({0.0f, -(kTopBar + 60.0f)});
  viewport.Transform().SetOffsetMin({0.0f, 60.0f});
  LayoutKit::ImageOf(viewport).raycastTarget = true;
  engine::Node& content = viewport.AddChild("Content");
  content.Transform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  content.Transform().pivot = {0.0f, 1.0f};
  content.Transform().anchoredPosition = {0.0f, 0.0f};
  auto& pageLayout = content.AddComponent<GridLayoutGroup>();
  pageLayout.cellSize = {ChapterSelectList::kPageWidth, ChapterSelectList::kPageHeight};
  auto& pages = viewport.AddComponent<UIScrollView>();
  pages.content = &content;

  auto& list = root.AddComponent<ChapterSelectList>();
  list.pages = &pages;

  auto& controller = root.AddComponent<SelectChapterViewController>();
  controller.view.Bind(root);
  return controller;
}

SelectLevelViewController& SelectionScreenLayout::BuildLevelScreen(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "LevelScreen", ScreenViewFader::kHiddenSortingOrder, 0.0f);
  root.SetActive(false);

  // Over the shared backdrop: a shade that keeps the numbers readable, and takes stray touches.
  engine::Node& shade = LayoutKit::AddImage(root, "LevelShade", "", {}, {}, engine::Color{0.0f, 0.0f, 0.0f, 0.35f});
  LayoutKit::Stretch(shade);
  LayoutKit::ImageOf(shade).raycastTarget = true;

  engine::Node& title = LayoutKit::AddLabel(root, "LevelScreenTitle", "", {}, {800, 130}, 90);
  LayoutKit::Anchor(title, {0.5f, 1.0f}, {0.0f, -(kTopBar + 110.0f)}, {800, 130});

  engine::Node& grid = root.AddChild("LevelGrid");
  grid.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  grid.Transform().pivot = {0.5f, 1.0f};
  grid.Transform().anchoredPosition = {0.0f, -(kTopBar + 240.0f)};
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.cellSize = LevelSelectList::kItemSize;
  layout.spacing = LevelSelectList::kItemSpacing;
  layout.columns = LevelSelectList::kColumns;

  auto& list = root.AddComponent<LevelSelectList>();
  list.grid = &grid;
  list.title = &title;

  auto& controller = root.AddComponent<SelectLevelViewController>();
  controller.view.Bind(root);
  return controller;
}

}  // namespace Quillet
