#pragma once
// The home screen's play button. Its caption says what a press does: start the game, continue at
// the reached level, or (within two levels of the catalogue's end) that more levels are coming.
// A press opens the play screen at the reached level; only the first press counts until the
// screen is enabled again.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}

namespace Quillet {

class HomeViewManager final : public engine::Component {
 public:
  static constexpr double kLaunchPopupButtonLock = 1.0;

  engine::Node* playBtn = nullptr;    // carries an engine::Button
  engine::Node* LevelText = nullptr;  // the caption
  bool playBtnClick = false;

  // The caption for these values (L the last played level, U the reached one, N the catalogue).
  static std::string Caption(bool neverPlayBefore, int lastPlayed, int unlocked, int levelCount, bool rightToLeft);

  void Play();
  void EnablePlayBtn();
  void SetPlayBtnInteractable(bool interactable);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Subscription click_;
  bool updatedOnce_ = false;
};

}  // namespace Quillet
