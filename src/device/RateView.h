#pragma once
// The rating popup ("RateView"), offered after the configured levels until the player rates: five
// stars to choose from and a submit button. Submitting without a star shakes the stars; with one it
// records the rating, opens the store page for five stars, closes, and reports the stars chosen.

#include <array>
#include <string>

#include "engine/Component.h"
#include "uikit/ViewInterfaces.h"

namespace engine {
class Node;
}

namespace Quillet {

class GUIRotateSeqenceAnimation;

class RateView final : public engine::Component, public IPopupView {
 public:
  static constexpr double kShakeDuration = 0.5;
  static constexpr size_t kStarCount = 5;

  std::string star = "ui/star";
  std::string noStar = "ui/star_empty";
  std::array<engine::Node*, kStarCount> starImages{};
  std::array<GUIRotateSeqenceAnimation*, kStarCount> starRotationController{};
  bool didSelectStar = false;
  int rateStar = 0;

  void SetStarNumber(int idx);
  void Submit();
  void ShowInvitationView();
  void CloseView() override;
  // Whether the stars are shaking now.
  bool Shaking() const;

  // The popup under `parent`, inactive until the rating is offered.
  static RateView& Build(engine::Node& parent);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Shake();
  void SetTexts();

  engine::Node* appear_ = nullptr;
  bool closing_ = false;
};

}  // namespace Quillet
