#pragma once
// Draws the test networks' ads in the game's own scene, where a phone's SDK would put its own
// views: the full-screen interstitial, rewarded video and app-open ad (labelled "Test ad") over
// everything, and the banner strip at the bottom of the screen, in the band the screens keep for
// it. It also pumps the test networks' clock once per frame.
//
// A full-screen ad takes the game away like a real one: the application pauses while it is up
// and resumes when it closes, the back key goes to the ad (it closes it once closing is allowed),
// and no touch reaches the game beneath. It draws the test consent SDK's form the same way, over
// everything, until the player has answered it. One presenter sits in each scene; without test
// networks it draws nothing.

#include <cstdint>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class TestAdRuntime;

class TestAdPresenter final : public engine::Component {
 public:
  static constexpr std::string_view kTestAdLabel = "Test ad";
  static constexpr int kSortingOrder = 200;  // above the resume cover and every popup

  // The presenter's canvas under `parent`, with its nodes (inactive until an ad shows).
  static TestAdPresenter& Build(engine::Node& parent);

  engine::Node* fullScreen = nullptr;
  engine::Node* kindText = nullptr;
  engine::Node* personalisationText = nullptr;
  engine::Node* countdownText = nullptr;
  engine::Node* closeButton = nullptr;
  engine::Node* skipButton = nullptr;
  engine::Node* banner = nullptr;
  engine::Node* bannerText = nullptr;
  // The consent SDK's form: its first page, and the page that manages the choice.
  engine::Node* consentForm = nullptr;
  engine::Node* consentMainPage = nullptr;
  engine::Node* consentManagePage = nullptr;
  engine::Node* consentToggle = nullptr;
  engine::Node* consentTitle = nullptr;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Draw(TestAdRuntime& runtime);
  void DrawConsentForm();
  static void BuildConsentForm(engine::Node& root, TestAdPresenter& presenter);
  void HideAll();
  void SetPausedForAd(bool paused);
  double EngineNow() const;

  // Whether a full-screen ad paused the application; shared by the scenes' presenters.
  static inline bool pausedForAd_ = false;
  float bannerHeight_ = -1.0f;
};

}  // namespace Quillet
