#pragma once
// A recycling list view over a scroll view (a ScrollRect on the same node, whose content is the
// child at "Viewport/Content"): only the rows in view plus one exist as cell objects; as the list
// scrolls, the cell of a row that left the view is moved to the row that came in, renamed after
// its row and filled again.

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Prefabs.h"

namespace engine {
class Node;
}

namespace Quillet {

class ScrollRect;

class UITableView final : public engine::Component {
 public:
  static constexpr const char* kContentPath = "Viewport/Content";

  engine::Prefabs::Builder model;   // the cell template
  engine::Node* content = nullptr;
  engine::Node* contentRect = nullptr;
  engine::Node* scrollViewRect = nullptr;
  bool isVertical = true;
  engine::Vec2 cellSize{100.0f, 100.0f};
  int totalCellCount = 0;
  int displayCellCount = 0;
  int lastMinIndex = 0;
  std::map<int, engine::Node*> cells;
  std::function<void(engine::Node& cell, int index)> onCellFill;
  std::function<void(engine::Node& cell, int index)> onCellClick;

  // The cell template and its size.
  void setModel(engine::Prefabs::Builder templateBuilder, engine::Vec2 size);
  // Rebuilds the list for `size` rows.
  void reload(int size);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float ScrollOffset() const;
  float ViewLength() const;
  void Place(engine::Node& cell, int index);
  void MakeCell(int index);
  void OnScroll();
  void Recycle(int from, int to);

  ScrollRect* scroll_ = nullptr;
  engine::Subscription scrolled_;
};

}  // namespace Quillet
