/*
 * Lays the level's letters out on a circle from pooled nodes and shuffles them with animated
 * moves. Two parallel lists drive it: letterAnchorPositions holds the fixed places, and
 * letterSlots says which letter belongs at each. A shuffle permutes letterSlots, rejecting orders
 * that read a word from wheelWords, and then flies the letters to their new places. View events
 * trigger layout, colours and the appear or disappear effects; the first play guide lifts the
 * letters above its shade.
 */
#include "input/LetterTray.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/GameInfoHolder.h"
#include "content/BackgroundControl.h"
#include "content/ColorConfig.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/Utf.h"
#include "input/PickupedLetterHandler.h"
#include "input/RoundPositionCalculator.h"
#include "input/WordGestureReceiver.h"
#include "input/WordInputHooks.h"
#include "uikit/ArrayTool.h"
#include "uikit/GUIBezierPathTool.h"
#include "uikit/ObjectPoolSimple.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {
namespace {

// Compared with a squared distance, so it means about 0.00001 units.
constexpr float kAtHomeSquared = 1e-10f;

std::string UpperLetter(char16_t unit) {
  const std::string letter = engine::Utf16ToUtf8(std::u16string_view(&unit, 1));
  if (const PickupedLetterHandler* handler = PickupedLetterHandler::Instance()) {
    return handler->ToUpperForContent(letter);
  }
  return engine::ToUpper(letter);
}

// Each letter draws in its own group above the path, so the path runs under the circles.
void SetLetterLayer(engine::Node& letter, int layer) {
  engine::Canvas& canvas = letter.AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = layer;
  canvas.raycasterEnabled = true;
}

}  // namespace

void LetterTray::Awake() {
  wheelWords = WheelWords::Load(BackgroundControl::GetWheelWordsFile());
  forLife_.Add(WordInputHooks::onViewWillAppear.Scoped([this] {
    LayoutLetterAtTray();
    UpdateTrayColor();
    PlayAppear();
  }));
  forLife_.Add(WordInputHooks::onViewWillDisAppear.Scoped([this] { PlayDisappear(); }));
  forLife_.Add(WordInputHooks::handleShuffleEvent.Scoped([this] { RearrangeLetter(); }));
  forLife_.Add(WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& type) { OnGuidePresent(type); }));
  forLife_.Add(WordInputHooks::onGuideViewDismiss.Scoped([this](const std::string& type) { OnGuideDismiss(type); }));
}

void LetterTray::PlayAppear() {
  // Both go off first, so the last call turns the effect on from off even when it was already
  // active.
  SafeSetActive(appear, false);
  SafeSetActive(disappear, false);
  SafeSetActive(appear, true);
}

void LetterTray::PlayDisappear() {
  SafeSetActive(appear, false);
  SafeSetActive(disappear, false);
  SafeSetActive(disappear, true);
}

WordGestureReceiver* LetterTray::ReceiverAt(size_t slot) const {
  if (slot >= letterSlots.size() || letterSlots[slot] == nullptr) return nullptr;
  return letterSlots[slot]->GetComponent<WordGestureReceiver>();
}

void LetterTray::LayoutLetterAtTray() {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  if (holder == nullptr) {
    engine::Log::Error("LetterTray: no level holder; the wheel stays empty");
    // An empty string takes the normal path, so letters from the previous level go back to the
    // pool.
    LayoutLetterAtTray({});
    return;
  }
  LayoutLetterAtTray(holder->currentLevel().words.view());
}

void LetterTray::LayoutLetterAtTray(std::string_view words) {
  // Letters still flying from a shuffle would land on the old layout's slots.
  StopShuffle();
  if (letterParent == nullptr || objectPool == nullptr) {
    engine::Log::Error("LetterTray: the wheel has no letter parent or letter pool");
    return;
  }
  std::vector<engine::Node*> children;
  // The children are listed before being returned, because a return may take a letter out of the
  // parent and shift the indices still to visit.
  for (size_t i = 0; i < letterParent->ChildCount(); ++i) children.push_back(&letterParent->Child(i));
  for (engine::Node* child : children) objectPool->Return(child);
  letterAnchorPositions.clear();
  letterSlots.clear();

  const std::u16string letters = engine::Utf8ToUtf16(words);
  const int n = static_cast<int>(letters.size());
  const std::vector<engine::Vec2> circle = RoundPositionCalculator::positionForItemCount(n);
  // Half the height less half a letter keeps a full-size letter inside the tray's edge: a height
  // of 600 and a letter of 100 would give 250.
  const float radius = (Self().Height() - kLetterSize) * 0.5f;
  const engine::Color textColor = BackgroundControl::useBlackColor() ? engine::Color::Black() : engine::Color::White();
  const engine::Color selectionColor = ColorConfig::currentSeriesColor();
  const float scale = LetterScaleFor(n, radius);

  for (int i = 0; i < n; ++i) {
    engine::Node* letter = objectPool->New();
    // A pool with nothing to give ends the layout early; both lists still hold the same number of
    // entries.
    if (letter == nullptr) break;
    letter->SetParent(*letterParent);
    letter->Transform().localScale = {scale, scale};
    letter->Transform().anchorMin = letter->Transform().anchorMax = {0.5f, 0.5f};
    letter->Transform().anchoredPosition = circle[static_cast<size_t>(i)] * radius;
    if (WordGestureReceiver* receiver = letter->GetComponent<WordGestureReceiver>()) {
      // Pooled letters can carry the look and selection state of their last use, so these are
      // reset here.
      if (receiver->wordBackground) {
        if (engine::Image* image = receiver->wordBackground->GetImage()) image->color = selectionColor;
        receiver->wordBackground->SetActive(false);
      }
      receiver->didAddToList = false;
      receiver->character = letters[static_cast<size_t>(i)];
      if (receiver->letterText) {
        engine::Text& text = receiver->letterText->AddText();
        text.text = UpperLetter(receiver->character);
        text.color = textColor;
      }
      receiver->textColorIsBlack = textColor == engine::Color::Black();
    }
    SetLetterLayer(*letter, kLetterLayer);
    // Taken right after placing, while slot i and letter i still match; later shuffles reorder
    // letterSlots and leave these positions alone.
    letterAnchorPositions.push_back(letter->LocalPosition());
    letterSlots.push_back(letter);
  }
}

float LetterTray::LetterScaleFor(int count, float radius) {
  // The chord is the distance between neighbouring centres: radius 200 with 6 letters gives 2 *
  // 200 * sin(30 degrees) = 200. More letters shorten it and so shrink the letters, within 0.1 to
  // 1. A lone letter has no neighbour and keeps full size.
  if (count < 2 || radius <= 0.0f) return 1.0f;
  const float chord = 2.0f * radius * std::sin(std::numbers::pi_v<float> / static_cast<float>(count));
  return std::clamp(chord * kLetterSpanOfChord / kLetterSize, 0.1f, 1.0f);
}

void LetterTray::UpdateTrayColor() {
  if (trayImage == nullptr) return;
  trayImage->AddImage().sprite = trayImageSprites[BackgroundControl::useBlackColor() ? 1 : 0];
}

void LetterTray::StopShuffle() {
  for (engine::Sequence& sequence : tweenList) sequence.Kill(false);
  tweenList.clear();
}

void LetterTray::RearrangeLetter() {
  StopShuffle();
  // With one letter no other order exists.
  if (letterSlots.size() < 2) return;
  const std::vector<engine::Node*> before = letterSlots;
  bool fit = false;
  // A draw must differ from the old order and read no word. If the draws run out, PickFitOrder
  // tries the permutations one by one, and failing that the old order is put back.
  for (int draw = 0; draw < kShuffleDraws && !fit; ++draw) {
    ArrayTool::Shuffle(letterSlots, Rng());
    fit = letterSlots != before && FitOrder(letterSlots);
  }
  if (!fit && !PickFitOrder(before)) {
    letterSlots = before;
    engine::Log::Warning("LetterTray: no other order of these letters is fit to show; the wheel stays");
    return;
  }

  for (size_t i = 0; i < letterSlots.size() && i < letterAnchorPositions.size(); ++i) {
    if (letterSlots[i] != nullptr) MoveToSlot(*letterSlots[i], letterAnchorPositions[i]);
  }
}

bool LetterTray::FitOrder(const std::vector<engine::Node*>& slots) const {
  // With no word list loaded there is nothing to reject, so every order passes.
  if (wheelWords.empty()) return true;
  std::u16string circle;
  for (const engine::Node* letter : slots) {
    const WordGestureReceiver* receiver = letter ? letter->GetComponent<WordGestureReceiver>() : nullptr;
    if (receiver != nullptr) circle.push_back(receiver->character);
  }
  return !wheelWords.ReadsWord(circle);
}

bool LetterTray::PickFitOrder(const std::vector<engine::Node*>& before) {
  std::vector<size_t> index(before.size());
  // next_permutation covers all orders only when it starts from the ascending one, hence 0, 1, 2
  // and so on. Five letters give 120 orders. Permuting indices also avoids sorting by node
  // address.
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::vector<std::vector<engine::Node*>> fit;
  std::vector<engine::Node*> slots(before.size());
  do {
    for (size_t i = 0; i < index.size(); ++i) slots[i] = before[index[i]];
    if (slots != before && FitOrder(slots)) fit.push_back(slots);
  } while (std::next_permutation(index.begin(), index.end()));
  if (fit.empty()) return false;
  letterSlots = fit[static_cast<size_t>(Rng().Range(0, static_cast<int>(fit.size())))];
  return true;
}

void LetterTray::MoveToSlot(engine::Node& letter, engine::Vec2 home) {
  const engine::Vec2 c = letter.LocalPosition();
  const engine::Vec2 d = home;
  const engine::Vec2 gap = c - d;
  if (engine::Vec2::Dot(gap, gap) < kAtHomeSquared) return;
  // Bend towards one of the two corners of the box the move spans.
  const int a = Rng().Range(0, 100);
  const engine::Vec2 k = a <= 50 ? engine::Vec2{std::max(c.x, d.x), std::min(c.y, d.y)}
                                 : engine::Vec2{std::min(c.x, d.x), std::max(c.y, d.y)};
  const engine::Vec2 m = (c + d) * 0.5f;
  // The control point lies halfway between the midpoint and the corner, for a softer bend. From
  // (0, 0) to (10, 20) the midpoint is (5, 10); with corner (10, 0) the control point is (7.5, 5).
  const Vector3 control[] = {Vector3(c), Vector3((m + k) * 0.5f), Vector3(d)};
  const std::vector<Vector3> path = GUIBezierPathTool::bezierPathForPoints(control, kShuffleSegments);
  if (path.empty()) return;

  engine::Sequence sequence = GetScene().GetTweens().NewSequence(&letter);
  // Time is split evenly over the points, so letters with long and short ways take the same total
  // time and land together. Linear easing avoids a slowdown at each point.
  const double step = kShuffleDuration / static_cast<double>(path.size());
  for (const Vector3& point : path) {
    sequence.Append(engine::TweenLocalPosition(letter, point.xy(), step).SetEase(engine::Ease::Linear));
  }
  // Kept so that StopShuffle can kill it before the next layout or shuffle.
  tweenList.push_back(sequence);
}

namespace {

// Above the guide's shade the letters leave the tray's light disc behind them: while they are
// up there they carry a ring of the tray's light colour, so dark letters stay readable.
void SetLetterRing(engine::Node& letter, bool on) {
  engine::Node* label = letter.FindByName("LetterText");
  engine::Text* text = label != nullptr ? label->GetText() : nullptr;
  if (text == nullptr) return;
  // White text sums to 3 and gets a dark ring; black sums to 0 and gets a light one.
  const float light = text->color.r + text->color.g + text->color.b > 1.5f ? 0.0f : 1.0f;
  text->outlineColor = on ? engine::Color{light, light, light, 0.9f} : engine::Color::Clear();
  text->outlineWidth = on ? 5.0f : 0.0f;
}

}  // namespace

void LetterTray::OnGuidePresent(const std::string& type) {
  if (std::string_view(type) != WordInputHooks::kFirstEnterGame1) return;
  for (engine::Node* letter : letterSlots) {
    if (letter == nullptr) continue;
    SetLetterLayer(*letter, kGuideLetterLayer);
    SetLetterRing(*letter, true);
  }
}

void LetterTray::OnGuideDismiss(const std::string& type) {
  // The end of either play guide puts the letters back; on letters that were not lifted this just
  // sets the same values again.
  if (!WordInputHooks::IsPlayGuide(type)) return;
  for (engine::Node* letter : letterSlots) {
    if (letter == nullptr) continue;
    SetLetterLayer(*letter, kLetterLayer);
    SetLetterRing(*letter, false);
  }
}

}  // namespace Quillet
