#pragma once
// The level-complete screen's button: "next" after most levels, "collect" (with the chapter
// reward in its caption) after the first completion of a chapter's last level, when its tap also
// sends the reward's coins into the balance. It takes one tap per showing: the tap disables it, and it
// becomes interactable again only when it is enabled with the next completion screen.

#include <string>

#include "engine/Component.h"
#include "progress/CoinFlight.h"

namespace engine {
class Button;
}

namespace Quillet {

class NextBtn final : public engine::Component {
 public:
  engine::Node* nextTextObj = nullptr;        // the next look's caption
  engine::Node* collectObj = nullptr;         // the collect look's caption (shows the chapter reward)
  engine::Node* coinGeneratePlace = nullptr;  // where the reward coins appear
  std::string coinPrefab{CoinFlight::kCoinPrefab};
  engine::Node* coinTarget = nullptr;         // unset: the scene object tagged "CoinTarget"
  engine::Node* collectText = nullptr;        // collectObj's text, looked up on first use
  engine::Node* btnImg = nullptr;             // the button's image (its own node)
  engine::Button* btn = nullptr;              // the button (on its own node)
  float duration = 0.4f;                      // seconds of one coin's flight

  void SetViewAsNext();
  void SetViewAsLevelCompleted();
  void SetViewAsCollectBonusLevelCompleted();
  // The chapter reward's shower; returns the seconds until its last coin lands (0: no coins).
  double PlayCoinAnimation();
  void SetInteractable(bool interactable);
  bool Interactable() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowNextLook(bool next);
  void FindParts();
  void SetImageShown(bool shown);
};

}  // namespace Quillet
