// The scroll views and the recycling list: drags move the content within its bounds and take the
// tap away from the control under the finger; the paging view snaps to the nearest page; the list
// keeps one cell more than it shows and refills them while scrolling.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/Button.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/ScrollRect.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/WidgetsTestSupport.h"

namespace Quillet::testing {
namespace {

// A full-width viewport of 1080 x 600 at the canvas centre, with a touchable background.
engine::Node& Viewport(WidgetScene& world, const std::string& name) {
  engine::Node& viewport = world.Staged(name);
  viewport.Transform().sizeDelta = {1080, 600};
  // Alpha 0 keeps the background invisible while the Image is there to take the touch.
  viewport.AddImage().color = engine::Color{0, 0, 0, 0};
  return viewport;
}

// With anchors and pivot in the top left corner the content starts at {0, 0}. Scrolling down then
// raises y from 0, and paging to the right lowers x below 0, which is how the tests read the
// offsets.
engine::Node& TopLeftContent(engine::Node& parent, engine::Vec2 size) {
  engine::Node& content = parent.AddChild("Content");
  content.Transform().SetAnchors({0, 1}, {0, 1});
  content.Transform().pivot = {0, 1};
  content.Transform().sizeDelta = size;
  return content;
}

TEST(ScrollRectTest, ADragMovesTheContentWithinItsBoundsAndCancelsTheTapUnderTheFinger) {
  WidgetScene world;
  engine::Node& viewport = Viewport(world, "Scroll");
  engine::Node& content = TopLeftContent(viewport, {1080, 1500});
  engine::Node& item = content.AddChild("Item");
  item.Transform().SetAnchors({0, 1}, {0, 1});
  item.Transform().sizeDelta = {400, 200};
  // Half the viewport's width and height from the content's corner, so the item starts in the
  // middle of the viewport.
  item.Transform().anchoredPosition = {540, -300};
  item.AddImage();
  auto& button = item.AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.Subscribe([&clicks] { ++clicks; });
  auto& scroll = viewport.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  world.Go();
  world.Step();

  world.Tap(item);  // a tap is still a tap
  EXPECT_EQ(clicks, 1);

  // Pointer positions grow downwards, unlike anchored ones: moving by -300 is a drag up and raises
  // the content's y to +300.
  const engine::Vec2 start = world.Centre(item);
  world.Drag(start, start + engine::Vec2{0, -300});  // up: the content follows the finger
  EXPECT_NEAR(content.Transform().anchoredPosition.y, 300.0f, 1.0f);
  EXPECT_EQ(content.Transform().anchoredPosition.x, 0.0f);
  // The drag began and ended on the button, as the content moved along, yet the count stays at 1
  // because the drag took the tap away.
  EXPECT_EQ(clicks, 1);

  world.Drag(world.Centre(item), world.Centre(item) + engine::Vec2{0, -2000});
  EXPECT_NEAR(content.Transform().anchoredPosition.y, 900.0f, 1.0f);  // 1500 - 600 at most
  // The item is now scrolled out above the viewport, so this drag starts from the viewport itself.
  world.Drag(world.Centre(viewport), world.Centre(viewport) + engine::Vec2{0, 3000});
  EXPECT_NEAR(content.Transform().anchoredPosition.y, 0.0f, 1.0f);
}

TEST(UIScrollViewTest, PagesRoundHalvesToEvenAndTheDragEndSnapsToThePage) {
  WidgetScene world;
  engine::Node& viewport = Viewport(world, "Pages");
  // The width is left at 0 because the grid fits the node to its cells: four pages of 1080 make
  // 4320.
  engine::Node& content = TopLeftContent(viewport, {0, 600});
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = {1080, 600};
  grid.columns = 4;
  for (int i = 0; i < 4; ++i) content.AddChild("Page" + std::to_string(i)).AddImage();
  auto& pages = viewport.AddComponent<UIScrollView>();
  pages.content = &content;
  int ended = -1;
  pages.onScrollViewEndDragInPosition.Subscribe([&ended](int page) { ended = page; });
  world.Go();
  world.Step();
  EXPECT_FLOAT_EQ(content.Width(), 4 * 1080.0f);

  struct Case {
    float x;
    int page;
  };
  // The page is -x / 1080 rounded, with halves going to the even page: -540 is 0.5 and gives 0,
  // -1620 is 1.5 and gives 2, -2700 is 2.5 and gives 2, while -2701 is just past the half and
  // gives 3.
  for (const Case c : {Case{0, 0}, Case{-539, 0}, Case{-540, 0}, Case{-1620, 2}, Case{-2700, 2}, Case{-2701, 3}}) {
    content.Transform().anchoredPosition.x = c.x;
    EXPECT_EQ(pages.CurrentPage(), c.page) << c.x;
  }

  content.Transform().anchoredPosition.x = 0;
  const engine::Vec2 centre = world.Centre(viewport);
  // 700 / 1080 is about 0.65, which rounds to page 1. The event reports that page when the drag
  // ends, before the content has finished moving to -1080.
  world.Drag(centre, centre + engine::Vec2{-700, 0});  // past half a page to the left
  EXPECT_EQ(ended, 1);
  world.RunFor(0.6);
  EXPECT_NEAR(content.Transform().anchoredPosition.x, -1080.0f, 0.5f);
}

TEST(UITableViewTest, AHundredRowsShowingSixKeepSevenCellsAndRefillThemWhileScrolling) {
  WidgetScene world;
  engine::Node& list = Viewport(world, "List");
  engine::Node& viewport = list.AddChild("Viewport");
  viewport.Transform().SetAnchors({0, 0}, {1, 1});
  viewport.Transform().sizeDelta = {0, 0};
  engine::Node& content = viewport.AddChild("Content");
  auto& scroll = list.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  auto& table = list.AddComponent<UITableView>();
  world.Go();
  world.Step();

  std::map<int, int> fills;
  // A cell is refilled for other rows as the list scrolls, so the handler adds the Text only if
  // the cell has none and overwrites its content every time.
  table.onCellFill = [&fills](engine::Node& cell, int index) {
    ++fills[index];
    (cell.GetText() ? *cell.GetText() : cell.AddText()).text = "row " + std::to_string(index);
  };
  int clicked = -1;
  table.onCellClick = [&clicked](engine::Node&, int index) { clicked = index; };
  // The model is the builder for an empty cell and the cell's size; it is set before reload, which
  // needs both to lay out the rows.
  table.setModel([](engine::Node& cell) { cell.AddImage(); }, {1080, 100});
  table.reload(100);
  world.Step();

  // 600 / 100 = 6 rows fit; the seventh cell covers the case where the first and the last row are
  // both cut.
  EXPECT_EQ(table.displayCellCount, 6);
  EXPECT_EQ(content.ChildCount(), 7u);
  EXPECT_FLOAT_EQ(content.Height(), 100 * 100.0f);
  EXPECT_EQ(fills.size(), 7u);

  // 350 / 100 = 3.5, so row 3 is the first one partly in view. The cells of rows 0 to 2 now serve
  // rows 7 to 9, and each cell node is named after its row.
  scroll.SetContentPosition({0, 350});  // rows 3 to 9 in view
  EXPECT_EQ(table.lastMinIndex, 3);
  EXPECT_EQ(content.ChildCount(), 7u);
  std::set<std::string> names;
  for (size_t i = 0; i < content.ChildCount(); ++i) names.insert(content.Child(i).Name());
  EXPECT_EQ(names, (std::set<std::string>{"3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(fills[9], 1);
  ASSERT_EQ(table.cells.count(9), 1u);
  const engine::Text* text = table.cells.at(9)->GetText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "row 9");

  scroll.SetContentPosition({0, 150});  // back up: row 1 comes back
  EXPECT_EQ(table.lastMinIndex, 1);
  // Filled once by the reload and again now, since its cell had gone to another row in between.
  EXPECT_EQ(fills[1], 2);
  EXPECT_EQ(content.ChildCount(), 7u);

  // The offset is held at 10000 - 600 = 9400, where rows 94 to 99 fill the view.
  scroll.SetContentPosition({0, 100000});  // to the end: the last row has a cell, no row beyond
  EXPECT_EQ(table.cells.count(99), 1u);
  EXPECT_EQ(table.cells.count(100), 0u);
  EXPECT_EQ(content.ChildCount(), 7u);

  // The click reports the row the cell stands for at the moment, not its place among the seven.
  world.Tap(*table.cells.at(99));
  EXPECT_EQ(clicked, 99);
}

// The number of cells is also limited by the number of rows: three rows get three cells, and
// reloading with 0 empties the map while the model stays set.
TEST(UITableViewTest, AShortListMakesNoCellsForRowsItDoesNotHave) {
  WidgetScene world;
  engine::Node& list = Viewport(world, "List");
  engine::Node& viewport = list.AddChild("Viewport");
  viewport.AddChild("Content");
  list.AddComponent<ScrollRect>().horizontal = false;
  auto& table = list.AddComponent<UITableView>();
  world.Go();
  table.setModel([](engine::Node&) {}, {1080, 100});
  table.reload(3);
  world.Step();
  EXPECT_EQ(table.cells.size(), 3u);
  table.reload(0);
  world.Step();
  EXPECT_TRUE(table.cells.empty());
}

}  // namespace
}  // namespace Quillet::testing
