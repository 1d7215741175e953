#pragma once
// One square cell of the board: empty, asking for attention (frame on), or filled (letter shown
// on the level's colour), optionally carrying a star that flies to the coin counter when its
// letter is uncovered on the newest level.
//
// The cell template is a prefab (kPrefabPath) drawn for a side of 158 units; the board scales
// each cell to its own side. Its parts:
//   root          pivot top-left, the tap target `btn`, the alpha group `viewCanvas`
//     View        `viewRect`, scaled and moved by the animations
//       Grid      `GridImage`, the background
//       TipsFrame `TipsFrameImage`, the attention frame
//       Letter    `LetterText`
//       Shake     `shakeAnimationObject`, shakes View each time it is switched on
//     Star        `StarBonusImage`
//     Sparkle     flashes when a found word's letter lands

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefabs.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quillet {

class GameLetterGridCell final : public engine::Component {
 public:
  static constexpr std::string_view kPrefabPath = "GamePlay/Prefabs/GameLetterGridCell";
  static constexpr float kTemplateSide = 158.0f;
  static constexpr int kStarLayer = 2;
  static constexpr int kStarRestLayer = 1;
  static constexpr int kGuideCellLayer = 12;
  static constexpr int kGuideStarLayer = 13;

  // The template's builder, also registered under kPrefabPath by RegisterPrefab.
  static void BuildPrefab(engine::Node& root);
  static void RegisterPrefab(engine::Prefabs& prefabs);

  // --- fields -----------------------------------------------------------------------------
  std::string Letter;
  engine::Color filledColor = engine::Color::White();
  bool isStarWord = false;
  engine::Node* GridImage = nullptr;
  engine::Node* TipsFrameImage = nullptr;
  engine::Node* StarBonusImage = nullptr;
  engine::Node* LetterText = nullptr;
  engine::Button* btn = nullptr;  // taps on a filled cell
  engine::Color originColor = engine::Color::FromBytes(230, 230, 230);
  engine::Node* shakeAnimationObject = nullptr;
  engine::Node* viewRect = nullptr;
  engine::Node* viewCanvas = nullptr;
  bool isReveal = false;
  bool isAboutToReveal = false;
  bool starDurateAnimation = false;
  float animateDuration = 0.65f;

  // --- display operations -------------------------------------------------------------------
  void Reset();
  void SetViewToOrigin(const std::string& letter, engine::Color fillColor, bool isBonus);
  void ViewWillAppear();
  void ViewWillDisappear();
  void SetViewToFillLetter();
  void SetViewToAttention();
  // A found word's letter has just landed: the cell pops and a sparkle flashes over it.
  void PlayLandingPop();
  void SetIsStarWord();
  void shakeAnimation();
  void SetViewForGuideAppear();
  void SetViewForGuideDismiss();
  void MarkAsRevealBeforeAnimationComplete() { isAboutToReveal = true; }
  // The star flies along a curve to `coinTarget`, starting after `delay` seconds.
  void AnimateStar(double delay, engine::Node* coinTarget);
  // Shows the board's hint marker on this cell.
  void PlayHintAnimation();

  bool IsShowingFrame() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SetStarLayer(int layer);
  void EmptyBackground();

  void SetTappable(bool tappable);

  engine::Subscription willDisappear_;
  engine::Subscription click_;
  engine::Vec2 starRest_;
  engine::Node* sparkleImage_ = nullptr;
};

}  // namespace Quillet
