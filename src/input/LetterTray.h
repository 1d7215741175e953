#pragma once
// The letter wheel: the current level's letters evenly spaced on a circle inside the round tray
// at the bottom of the play screen. It lays itself out and colours itself each time the play
// screen is about to appear, plays its appear and disappear animations, and on the shuffle
// button moves the letters to a new arrangement along short curves. A shuffle always changes
// the arrangement; one that starts while letters still move stops them where they are and moves
// every letter from there to its new slot. A wheel of fewer than two letters never shuffles.
// A shuffle never lands on an order that reads one of the language's unfit words round the
// circle (WheelWords); when no other fit order exists the letters stay where they are.
//
// During the first guide every letter draws above the guide's shade and takes its own touches,
// so the player can spell through the shade.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/Component.h"
#include "content/WheelWords.h"

namespace Quillet {

class ObjectPoolSimple;
class WordGestureReceiver;

class LetterTray final : public engine::Component {
 public:
  static constexpr float kLetterSize = 176.0f;  // the letter template's side
  // Neighbouring circles keep this share of the distance between their centres, so 7 or 8
  // letters never touch; a small wheel shrinks its letters with it.
  static constexpr float kLetterSpanOfChord = 0.86f;
  static constexpr int kLetterLayer = 3;        // over the drawn path (GUILinePath::kNormalLayer)
  static constexpr double kShuffleDuration = 0.3;
  static constexpr int kShuffleSegments = 10;
  static constexpr int kGuideLetterLayer = 13;  // above the first guide's shade

  // The letters' scale for `count` letters on a circle of `radius` (centres), at most 1.
  static float LetterScaleFor(int count, float radius);

  std::vector<engine::Vec2> letterAnchorPositions;  // slot i's home, in the letter parent's space
  std::vector<engine::Node*> letterSlots;           // the letter now belonging to slot i
  ObjectPoolSimple* objectPool = nullptr;
  engine::Node* letterParent = nullptr;
  engine::Node* self = nullptr;                     // the tray's rect; this node when unset
  engine::Node* appear = nullptr;                   // each plays its animation when switched on
  engine::Node* disappear = nullptr;
  engine::Node* trayImage = nullptr;
  std::array<std::string, 2> trayImageSprites;      // for light letters (0) and dark letters (1)
  std::vector<engine::Sequence> tweenList;          // the shuffle moves in progress
  engine::Random* random = nullptr;                 // the engine's generator when unset
  WheelWords wheelWords;                            // the language's list, loaded when the tray wakes
  static constexpr int kShuffleDraws = 200;         // random draws before the fit orders are listed

  // Rebuilds the wheel from the current level's letters.
  void LayoutLetterAtTray();
  void LayoutLetterAtTray(std::string_view words);
  void UpdateTrayColor();
  void RearrangeLetter();
  void PlayAppear();
  void PlayDisappear();

  WordGestureReceiver* ReceiverAt(size_t slot) const;

 protected:
  void Awake() override;

 private:
  engine::Node& Self() const { return self ? *self : GetNode(); }
  engine::Random& Rng() const { return random ? *random : engine::Random::Global(); }
  void StopShuffle();
  bool FitOrder(const std::vector<engine::Node*>& slots) const;
  // Every fit order other than `before`, one picked at random; false when there is none.
  bool PickFitOrder(const std::vector<engine::Node*>& before);
  void MoveToSlot(engine::Node& letter, engine::Vec2 home);
  void OnGuidePresent(const std::string& type);
  void OnGuideDismiss(const std::string& type);

  engine::Subscriptions forLife_;
};

}  // namespace Quillet
