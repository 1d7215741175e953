#include "guides/FirstEnterGameGuideView.h"

#include "board/GameEventController.h"
#include "content/BackgroundControl.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "guides/GuideViewController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputLayout.h"
#include "state/GameData.h"
#include "uikit/GUITextTool.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ScaleControl.h"
#include "uikit/ServiceLinks.h"

namespace Quillet {

std::string FirstEnterGameGuideView::Message(const std::string& word, const std::string& request, bool rightToLeft) {
  if (!rightToLeft) return GUITextTool::Format(request, word);
  std::string message(kRightToLeftColour);
  message += engine::ShapeRightToLeft(word);
  message += "</color> ";
  message += engine::ShapeRightToLeft(request);
  return message;
}

FirstEnterGameGuideView::Layout FirstEnterGameGuideView::LayoutFor(float ratio, float banner, float canvasHeight) const {
  if (ratio < 1.0f) {
    const float h = (ratio * 1920.0f - kTopMargin - banner) * kBottomAreaFactor;
    return {banner + h + 5.0f, h / kWheelHeight * kContainerScale, banner};
  }
  const float growth = WordInputLayout::TallWheelGrowth(canvasHeight, banner);
  return {banner + kWheelHeight * growth + 5.0f, kContainerScale * growth, banner};
}

FirstEnterGameGuideView::Layout SceondEnterGameGuideView::LayoutFor(float ratio, float banner, float canvasHeight) const {
  if (ratio < 1.0f) return FirstEnterGameGuideView::LayoutFor(ratio, banner, canvasHeight);
  const float growth = WordInputLayout::TallWheelGrowth(canvasHeight, banner);
  return {banner + ratio * kWheelHeight * growth + 5.0f, kContainerScale * growth, banner};
}

const std::string& FirstEnterGameGuideView::Word() const { return GameData::language_first_word; }
const std::string& FirstEnterGameGuideView::Request() const { return GameData::language_first_word_1; }
const std::string& SceondEnterGameGuideView::Word() const { return GameData::language_second_word; }
const std::string& SceondEnterGameGuideView::Request() const { return GameData::language_first_word_2; }

void FirstEnterGameGuideView::Answered() {
  if (GuideViewController* guides = GuideViewController::Instance()) guides->FirstPlayGuideAnswered();
}

void FirstEnterGameGuideView::Ended() {
  if (GuideViewController* guides = GuideViewController::Instance()) guides->FirstPlayGuideEnded();
}

void FirstEnterGameGuideView::End() {
  // Off at once, its dismissal told to every listener, rather than at the end of the frame: the
  // guide that follows comes up in this same frame, so the shade never leaves for a frame.
  GetNode().SetActive(false);
  GetNode().Destroy();
  Ended();
}

void FirstEnterGameGuideView::ShowHand(bool show) { SafeSetActive(animationObject, show); }

// Everything the guide needs before it is drawn: it comes up from a timer or from the first
// guide's end, after the frame's start phase, so what waited for its first update would leave its
// first frame with the shade alone (no message, the wheel area not yet over the real wheel).
void FirstEnterGameGuideView::Awake() {
  if (engine::Text* text = firsttxt != nullptr ? firsttxt->GetText() : nullptr) {
    text->text = Message(Word(), Request(), BackgroundControl::is_ar_language);
  }
  if (GameEventController* hub = GameEventController::Instance()) {
    subscriptions_.Add(hub->onAddWord.Scoped([this](WordGestureReceiver*) { ShowHand(false); }));
  }
  if (PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance()) {
    evaluator->RequestMatchWord = Word();
    subscriptions_.Add(evaluator->onPickupCorrectWord.Scoped([this] {
      if (ending_) return;
      ending_ = true;
      ShowHand(false);
      Answered();
      if (EndDelay() > 0.0) After(EndDelay(), [this] { End(); });
      else End();
    }));
    subscriptions_.Add(evaluator->onPickupWrongWord.Scoped([this] { ShowHand(true); }));
  }
  const float banner = ServiceLinks::links().ShouldShowBannerAD()
                           ? ServiceLinks::links().UIBannerAdHeight()
                           : 0.0f;
  const Layout layout = LayoutFor(ScaleControl::currentRatio(), banner, GetScene().Canvas().size.y);
  if (msgRect != nullptr) {
    msgRect->Transform().anchoredPosition = {0, layout.messageY};
    msgRect->SetActive(true);
  }
  if (container != nullptr) {
    container->Transform().localScale = {layout.containerScale, layout.containerScale};
    container->Transform().anchoredPosition.y = layout.containerY;
  }
}

void FirstEnterGameGuideView::OnDestroy() {
  // The second guide, up in the frame this one goes, already asks for its own word.
  if (PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance()) {
    if (evaluator->RequestMatchWord == Word()) evaluator->RequestMatchWord.clear();
  }
  subscriptions_.Clear();
}

}  // namespace Quillet
