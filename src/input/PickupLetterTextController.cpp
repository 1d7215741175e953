/*
 * Keeps the spelled-word bubble in step with the word evaluator. Word changes go through
 * SetShownWord, which both shows and hides the bubble; verdicts start a reaction and arm one timer
 * that comes back to SetShownWord with the empty word. The evaluator, guide and screen
 * subscriptions last for the component's life, while the popup one lasts only while it is enabled.
 */
#include "input/PickupLetterTextController.h"

#include "content/ColorConfig.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/TextShaper.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"

namespace Quillet {
namespace {

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void PickupLetterTextController::Awake() {
  forLife_.Add(WordInputHooks::onViewWillDisAppear.Scoped([this] { ClearShownWord(); }));
  forLife_.Add(WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& type) { OnGuidePresent(type); }));
  forLife_.Add(WordInputHooks::onGuideViewDismiss.Scoped([this](const std::string& type) { OnGuideDismiss(type); }));
  SubscribeEvaluator();
}

void PickupLetterTextController::Start() {
  // Second attempt, for an evaluator that did not exist yet at Awake. The flag keeps a successful
  // first attempt from being repeated, which would handle each verdict twice.
  if (!evaluatorWired_) SubscribeEvaluator();
  if (!evaluatorWired_) engine::Log::Error("PickupLetterTextController: no word evaluator; the bubble stays empty");
}

void PickupLetterTextController::SubscribeEvaluator() {
  if (PickupedLetterHandler* handler = PickupedLetterHandler::Instance()) {
    evaluatorWired_ = true;
    forLife_.Add(handler->onPickupWordChange.Scoped([this](const std::string& word) { SetShownWord(word); }));
    forLife_.Add(handler->onPickupNewLevelWord.Scoped([this](const std::string&) { OnNewWord(); }));
    forLife_.Add(handler->onPickupNewDictionaryWord.Scoped([this](const std::string&) { OnNewWord(); }));
    forLife_.Add(handler->onPickupExistedLevelWord.Scoped([this](const std::string&) { OnReaction(correctAnimation); }));
    forLife_.Add(handler->onPickupExistedDictionaryWord.Scoped(
        [this](const std::string&) { OnReaction(correctAnimation); }));
    forLife_.Add(handler->onPickupWrongWord.Scoped([this] { OnReaction(wrongAnimation); }));
  }
}

void PickupLetterTextController::OnEnable() {
  whileEnabled_.Add(WordInputHooks::onPopupViewOnScreen.Scoped([this] { ClearShownWord(); }));
  // The series colours are read again on each enable, so a change made while the bubble was off
  // shows from here on.
  if (textBackground) {
    if (engine::Image* image = textBackground->GetImage()) image->color = ColorConfig::currentSeriesColor();
  }
  if (pickupLetterText) {
    if (engine::Text* text = pickupLetterText->GetText()) text->color = ColorConfig::currentSeriesTextColor();
  }
}

// Drops the pending clear and the fade and empties the word, so the next enable starts with a
// hidden bubble and nothing left over from the last stroke.
void PickupLetterTextController::OnDisable() {
  whileEnabled_.Clear();
  AnimationsOff();
  CancelTimer(clearTimer_);
  fade_.Kill(false);
  pickupWord.clear();
  if (pickupLetterText) {
    if (engine::Text* text = pickupLetterText->GetText()) text->text.clear();
  }
  SetActive(PickupLetterTray, false);
}

void PickupLetterTextController::AnimationsOff() {
  SetActive(correctAnimation, false);
  SetActive(wrongAnimation, false);
  // The wrong reaction paints the background red, so ending a reaction also has to bring the
  // series colour back.
  SetBackgroundColor(ColorConfig::currentSeriesColor());
}

void PickupLetterTextController::SetBackgroundColor(engine::Color color) {
  if (textBackground == nullptr) return;
  if (engine::Image* image = textBackground->GetImage()) image->color = color;
}

void PickupLetterTextController::SetShownWord(const std::string& word) {
  // A clear armed by the last verdict can be up to half a second away; left running, it would wipe
  // the word the player has since begun to spell.
  CancelTimer(clearTimer_);
  clearTimer_ = 0;
  // A fade still running from the last word would hide this one.
  fade_.Kill(false);
  AnimationsOff();
  pickupWord = word;
  if (pickupLetterText) {
    // Only the displayed text is shaped; pickupWord keeps the word as it was received.
    if (engine::Text* text = pickupLetterText->GetText()) text->text = engine::ShapeRightToLeft(word);
  }
  SetActive(PickupLetterTray, !word.empty());
  // OnNewWord leaves the alpha at 0, so the first letter of the next stroke has to make the bubble
  // visible again.
  if (!word.empty() && canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void PickupLetterTextController::ClearAfter(double seconds) {
  CancelTimer(clearTimer_);
  clearTimer_ = After(seconds, [this] {
    // Zeroed first because ClearShownWord cancels clearTimer_ itself and must not be handed the
    // timer that is just firing.
    clearTimer_ = 0;
    ClearShownWord();
  });
}

void PickupLetterTextController::OnNewWord() {
  AnimationsOff();
  fade_.Kill(false);
  // The word's letters lift off as tiles from this very place: the bubble goes at once, or it
  // would show the word a second time under them.
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  ClearAfter(kNewWordClearDelay);
}

void PickupLetterTextController::OnReaction(engine::Node* animation) {
  // Comes first for two reasons: it resets the tint, so the red must be set after it, and it
  // switches the animation node off, so switching it on below replays it even when the same
  // reaction repeats.
  AnimationsOff();
  if (animation != nullptr && animation == wrongAnimation) SetBackgroundColor(kWrongColor);
  SetActive(animation, true);
  ClearAfter(kReactionClearDelay);
}

void PickupLetterTextController::OnGuidePresent(const std::string& type) {
  // The first guide lifts the bubble onto its own canvas at order 12 and the second leaves bubble
  // and word alone; a guide of another type clears the word.
  if (std::string_view(type) == WordInputHooks::kFirstEnterGame1) {
    if (PickupLetterTray) {
      engine::Canvas& canvas = PickupLetterTray->AddCanvas();
      canvas.overrideSorting = true;
      canvas.sortingOrder = kGuideLayer;
    }
  } else if (std::string_view(type) != WordInputHooks::kFirstEnterGame2) {
    ClearShownWord();
  }
}

void PickupLetterTextController::OnGuideDismiss(const std::string& type) {
  // The canvas added for the first guide goes away when the second is dismissed, so the bubble
  // stays raised between the two.
  if (std::string_view(type) == WordInputHooks::kFirstEnterGame2 && PickupLetterTray) PickupLetterTray->RemoveCanvas();
}

}  // namespace Quillet
