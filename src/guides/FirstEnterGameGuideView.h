#pragma once
// The two play guides of the first level: each asks for one word on the wheel, with a pointing
// hand over its own copy of the wheel area, laid exactly over the real wheel. While it is up the
// evaluator takes only that word. A wrong word brings the hand back; the right one ends the guide
// (the first 0.3 s later, the second at once). The first one's answer leads to the second.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class FirstEnterGameGuideView : public engine::Component {
 public:
  static constexpr double kEndDelay = 0.3;
  static constexpr float kWheelHeight = 858.0f;
  static constexpr float kContainerScale = 0.975f;
  static constexpr float kTopMargin = 140.0f;
  static constexpr float kBottomAreaFactor = 0.5494506f;
  static constexpr std::string_view kRightToLeftColour = "<color=\"#ea20bc\">";

  engine::Node* animationObject = nullptr;  // the pointing hand
  engine::Node* container = nullptr;        // the guide's wheel area
  engine::Node* msgRect = nullptr;          // the message box
  engine::Node* firsttxt = nullptr;         // the message

  // The message for a word and its request text ("Swipe the letters to spell {0}").
  static std::string Message(const std::string& word, const std::string& request, bool rightToLeft);
  // msgRect's anchored y, container's scale and anchored y for a screen ratio, the height of the
  // banner drawn under the play screen (0 without one) and the canvas's height: the guide's wheel
  // area lies where the play screen puts the real one, banner or not, grown on a tall phone.
  struct Layout {
    float messageY;
    float containerScale;
    float containerY = 0.0f;
  };
  virtual Layout LayoutFor(float ratio, float banner = 0.0f, float canvasHeight = 1920.0f) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

  // What the guide asks for: the word, its request text, and the delay before it goes.
  virtual const std::string& Word() const;
  virtual const std::string& Request() const;
  virtual double EndDelay() const { return kEndDelay; }
  virtual void Answered();
  // After the guide went off (disabled, to be destroyed at the end of the frame).
  virtual void Ended();

 private:
  void End();
  void ShowHand(bool show);

  engine::Subscriptions subscriptions_;
  bool ending_ = false;
};

// The second play guide (the second tutorial word).
class SceondEnterGameGuideView final : public FirstEnterGameGuideView {
 public:
  engine::Node*& secondtxt = firsttxt;

  Layout LayoutFor(float ratio, float banner = 0.0f, float canvasHeight = 1920.0f) const override;

 protected:
  const std::string& Word() const override;
  const std::string& Request() const override;
  double EndDelay() const override { return 0.0; }
  void Answered() override {}
  void Ended() override {}
};

}  // namespace Quillet
