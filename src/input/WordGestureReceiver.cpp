/*
 * Turns presses on a wheel letter, and strokes entering it, into selecting that letter or undoing
 * the last one. Pick does not edit the selection itself: it tells the hub, and
 * PickupedLetterHandler calls back Select and Cancel to change the letter's look. Both pointer
 * handlers do nothing while disableGesture is set, which the GestureBlockers callbacks control.
 * Entering a letter counts only while GestureController reports a press, so a stroke has to begin
 * with OnPointerDown.
 */
#include "input/WordGestureReceiver.h"

#include <algorithm>

#include "audio/SoundKey.h"
#include "board/GameEventController.h"
#include "engine/Node.h"
#include "engine/PointerDispatcher.h"
#include "engine/Utf.h"
#include "input/GUILinePath.h"
#include "input/GestureBlockers.h"
#include "input/GestureController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"
#include "input/WordSounds.h"

namespace Quillet {
namespace {

// A letter's centre matches a path point it put there; positions are rebuilt the same way each
// time, so this only absorbs float noise.
constexpr float kSamePointSquared = 1e-4f;

bool SamePoint(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // Squared distances are compared, so the tolerance is 0.01 units; z is ignored.
  return dx * dx + dy * dy < kSamePointSquared;
}

int SelectedCount() {
  const PickupedLetterHandler* handler = PickupedLetterHandler::Instance();
  return handler ? static_cast<int>(handler->pickupedWords.size()) : 0;
}

}  // namespace

void WordGestureReceiver::Awake() {
  const auto set = [this](bool disabled) { disableGesture = disabled; };
  GestureBlockers::SubscribeScreensForLife(forLife_, set);
  hubWired_ = GestureBlockers::SubscribeHubForLife(forLife_, set);
}

void WordGestureReceiver::OnEnable() {
  // Lifts a block left from earlier use, since the subscriptions in whileEnabled_ are gone while
  // the letter is off and could not lift it.
  disableGesture = false;
  SubscribeWhileEnabled();
}

void WordGestureReceiver::SubscribeWhileEnabled() {
  const auto set = [this](bool disabled) { disableGesture = disabled; };
  GestureBlockers::SubscribeScreens(whileEnabled_, set);
  hubSubscribed_ = GestureBlockers::SubscribeHubWhileEnabled(whileEnabled_, set);
}

void WordGestureReceiver::Start() {
  const auto set = [this](bool disabled) { disableGesture = disabled; };
  // Retries just the hub subscriptions that did not succeed earlier; the flags keep the others
  // from being made twice.
  if (!hubSubscribed_) hubSubscribed_ = GestureBlockers::SubscribeHubWhileEnabled(whileEnabled_, set);
  if (!hubWired_) hubWired_ = GestureBlockers::SubscribeHubForLife(forLife_, set);
}

void WordGestureReceiver::OnDisable() {
  whileEnabled_.Clear();
  // Clear has dropped the hub subscription too, so the flag must not claim it still exists.
  hubSubscribed_ = false;
  Cancel();
}

void WordGestureReceiver::OnDestroy() {
  // A pooled letter normally outlives the stroke; one destroyed mid-stroke must not stay in the
  // selection.
  if (PickupedLetterHandler* handler = PickupedLetterHandler::Instance()) handler->Forget(*this);
}

void WordGestureReceiver::SetLetterColor(engine::Color color) {
  if (letterText == nullptr) return;
  if (engine::Text* text = letterText->GetText()) text->color = color;
}

void WordGestureReceiver::Select() {
  // Light letters are white already, so only dark ones change colour on the highlight; Cancel puts
  // either kind back.
  if (textColorIsBlack) SetLetterColor(engine::Color::White());
  if (wordBackground) wordBackground->SetActive(true);
}

void WordGestureReceiver::Cancel() {
  SetLetterColor(textColorIsBlack ? engine::Color::Black() : engine::Color::White());
  if (wordBackground) wordBackground->SetActive(false);
}

Vector3 WordGestureReceiver::AnchorPosition() const {
  const GestureController* gesture = GestureController::Instance();
  // Path points are compared with this position, so it has to be in one common space: the
  // gesture's target rect, else the parent, else world coordinates.
  const engine::Node* space = gesture && gesture->targetRect ? gesture->targetRect : GetNode().Parent();
  const engine::Vec2 world = GetNode().WorldPosition();
  return Vector3(space ? space->InverseTransformPoint(world) : world, 0.0f);
}

std::string WordGestureReceiver::CharacterText() const {
  // An unset character gives an empty string rather than one holding a NUL.
  return engine::Utf16ToUtf8(std::u16string_view(&character, character == 0 ? 0 : 1));
}

void WordGestureReceiver::OnPointerDown(const engine::PointerEvent& event) {
  if (WordInputHooks::ADcovering() || disableGesture) return;
  if (engine::PointerDispatcher::IsOnInterfaceElement(event.hit)) return;
  if (GestureController* gesture = GestureController::Instance(); gesture && !gesture->Pressed()) {
    // Set before Pick so that the letters the finger enters next continue this stroke.
    gesture->SetPressed(true);
  }
  Pick();
}

void WordGestureReceiver::OnPointerEnter(const engine::PointerEvent&) {
  if (WordInputHooks::ADcovering() || disableGesture) return;
  const GestureController* gesture = GestureController::Instance();
  // A pointer merely passing over the letter without a press selects nothing.
  if (gesture == nullptr || !gesture->Pressed()) return;
  Pick();
}

void WordGestureReceiver::Pick() {
  GameEventController* hub = GameEventController::Instance();
  if (hub == nullptr) return;
  if (!didAddToList) {
    // Stays set until PickupedLetterHandler removes the letter or cleans the selection; until then
    // a further Pick takes the backing-up branch.
    didAddToList = true;
    hub->AddWord(this);
    hub->AddAnchorPoint(AnchorPosition(), false);
    // The count is read after AddWord so that the sound's number includes the letter just added.
    PlayWordSound(SoundKey::LetterSound(SelectedCount()));
    return;
  }
  // Backing up: only the letter before the last one (the point before the last letter's point
  // and the finger's) undoes the last letter.
  const GUILinePath* path = GUILinePath::Instance();
  if (path == nullptr) return;
  const auto& points = path->anchorPointsList;
  // With A, B and C selected the list is A, B, C, finger, and size - 3 is B: entering B again
  // undoes C, while entering A does nothing. With A alone there are two points and nothing to back
  // up to.
  if (points.size() < 3) return;
  if (!SamePoint(points[points.size() - 3], AnchorPosition())) return;
  hub->RemoveAnchorPoint(false);
  PlayWordSound(SoundKey::LetterSound(SelectedCount()));
}

}  // namespace Quillet
