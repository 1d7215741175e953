#pragma once
// Flies the letters of a newly found word from the spelled-word area into their board cells, one
// slot per letter, and fills each cell as its letter lands. When the last letter lands the hub
// raises afterAddWordAnimation, which lets the level complete.
//
// The slots are built when the controller wakes (kSlotCount, more on demand for a longer word):
//   <this node>
//     LayoutGroup        arranges the visible slots side by side, centred
//       Slot<i>          `wordContainers[i]`
//         Letter         `wordTextRect[i]` / `wordText[i]`: the moving part, at rest at (0, 0)

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/SingleInstance.h"
#include "engine/Tween.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class GameLetterGridCell;

class FlyWordController final : public engine::SingleInstance<FlyWordController> {
 public:
  static constexpr double kFlightDuration = 0.4;
  static constexpr double kLetterStagger = 0.03;
  static constexpr size_t kSlotCount = 12;
  static constexpr float kSlotSide = 96.0f;
  static constexpr float kSlotSpacing = 8.0f;
  static constexpr float kLetterToSide = 0.7f;  // letter size over tile side, as on a board cell
  static constexpr float kLiftScale = 0.8f;     // the tiles leave the bubble a little smaller

  std::vector<engine::Node*> wordContainers;
  std::vector<engine::Node*> wordText;
  std::vector<engine::Node*> wordTextRect;
  engine::Node* LayoutGroup = nullptr;

  // One letter per cell, in letter order. A flight still in the air when the next one starts
  // lands at once (its cells fill, its completion runs) so that no reserved cell stays empty.
  void AnimationWordToCell(const std::vector<GameLetterGridCell*>& cells, std::function<void()> completion = {});

  bool IsFlying() const { return !flight_.cells.empty(); }

 protected:
  void Awake() override;

 private:
  struct Flight {
    std::vector<GameLetterGridCell*> cells;
    std::vector<bool> landed;
    std::vector<engine::TweenHandle> tweens;
    std::function<void()> completion;
  };

  // The scale that makes a slot's tile as wide as the cell on screen.
  static float LandingScale(const engine::Node& slot, const GameLetterGridCell& cell);
  void EnsureSlots(size_t count);
  void ResetSlots();
  void ArrangeSlots(size_t visible);
  void LandEarly();
  void OnLetterLanded(size_t index);

  Flight flight_;
};

}  // namespace Quillet
