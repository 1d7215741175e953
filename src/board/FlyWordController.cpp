/*
 * Flies the letters of a found word from a row of slots to their board cells, then reports that
 * the word has arrived. AnimationWordToCell finishes the previous flight, fills and places the
 * slots, and starts two tweens per letter. OnLetterLanded fills each cell, and the last letter
 * closes the flight. flight_ holds the cells, landed flags, tweens and completion of the one
 * flight in progress; its cell pointers are plain, so the cells must outlive it.
 */
#include "board/FlyWordController.h"

#include <utility>

#include "board/GameEventController.h"
#include "board/GameLetterGridCell.h"
#include "board/SceneManagerLinks.h"
#include "content/BackgroundControl.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/Utf.h"

namespace Quillet {

void FlyWordController::Awake() {
  if (LayoutGroup == nullptr) {
    LayoutGroup = GetNode().Find("LayoutGroup");
    if (LayoutGroup == nullptr) LayoutGroup = &GetNode().AddChild("LayoutGroup");
  }
  EnsureSlots(kSlotCount);
  ResetSlots();
}

// Grows the pool and never shrinks it, so a word longer than kSlotCount simply adds slots. The
// three lists stay in step by index, and wordTextRect and wordText hold the same letter node.
void FlyWordController::EnsureSlots(size_t count) {
  while (wordContainers.size() < count) {
    engine::Node& slot = LayoutGroup->AddChild("Slot" + std::to_string(wordContainers.size()));
    slot.Transform().sizeDelta = {kSlotSide, kSlotSide};
    engine::Node& letter = slot.AddChild("Letter");
    letter.Transform().sizeDelta = {kSlotSide, kSlotSide};
    // A small board tile in the cell's colour, so the letter reads against white cells and
    // pale skies alike while it flies.
    engine::Image& background = letter.AddImage();
    background.sprite = "ui/cell";
    background.color = engine::Color::White();
    background.raycastTarget = false;
    engine::Text& text = letter.AddText();
    text.fontSize = kSlotSide * kLetterToSide;
    text.color = engine::Color::White();
    slot.SetActive(false);
    wordContainers.push_back(&slot);
    wordTextRect.push_back(&letter);
    wordText.push_back(&letter);
  }
}

void FlyWordController::ResetSlots() {
  for (size_t i = 0; i < wordContainers.size(); ++i) {
    wordContainers[i]->SetActive(false);
    wordText[i]->AddText().text.clear();
    wordTextRect[i]->Transform().anchoredPosition = {0, 0};
    wordTextRect[i]->Transform().localScale = {1, 1};
  }
}

void FlyWordController::ArrangeSlots(size_t visible) {
  // The tiles leave from where the bubble shows each letter: a right-to-left word starts at the
  // right end (the flight's area lays out left to right, like the wheel it sits over).
  const float pitch = (kSlotSide + kSlotSpacing) * (BackgroundControl::is_ar_language ? -1.0f : 1.0f);
  // Centres the row on the origin: three letters sit at -1, 0 and 1 pitch, and a negative pitch
  // mirrors them. The test for zero keeps the unsigned subtraction from wrapping.
  const float first = -0.5f * pitch * static_cast<float>(visible > 0 ? visible - 1 : 0);
  for (size_t i = 0; i < visible; ++i) {
    wordContainers[i]->Transform().anchoredPosition = {first + pitch * static_cast<float>(i), 0.0f};
  }
}

// Compares the cell's width with a slot's side after both are transformed, so different parent
// scales are allowed for. A cell measuring 60 against a slot measuring 40 gives 1.5. A slot of no
// length gives 1 instead of dividing by zero.
float FlyWordController::LandingScale(const engine::Node& slot, const GameLetterGridCell& cell) {
  const engine::Node& root = cell.GetNode();
  const engine::Vec2 side = root.TransformPoint({root.Width(), 0}) - root.TransformPoint({0, 0});
  const engine::Vec2 own = slot.TransformPoint({kSlotSide, 0}) - slot.TransformPoint({0, 0});
  const float ownLength = own.Length();
  if (ownLength <= 0.0f) return 1.0f;
  return side.Length() / ownLength;
}

void FlyWordController::LandEarly() {
  if (flight_.cells.empty()) return;
  // The flight is moved out and flight_ emptied before completion runs, so a completion that
  // starts another word finds no old flight to land again.
  Flight flight = std::move(flight_);
  flight_ = {};
  // The tweens must die first: their callbacks carry only an index and would otherwise mark
  // letters of the next flight as landed.
  for (engine::TweenHandle& tween : flight.tweens) tween.Kill();
  for (size_t i = 0; i < flight.cells.size(); ++i) {
    // Letters that already landed have filled their cells, so only the rest are filled here,
    // without the landing pop.
    if (!flight.landed[i]) flight.cells[i]->SetViewToFillLetter();
  }
  if (flight.completion) flight.completion();
}

void FlyWordController::AnimationWordToCell(const std::vector<GameLetterGridCell*>& cells,
                                            std::function<void()> completion) {
  // This comes before ResetSlots and the new flight data, so the earlier word's cells are filled
  // and its completion is called before its slots are reused.
  LandEarly();
  ResetSlots();
  if (cells.empty()) {
    // With no letters there would be no last landing to call completion, so it is called at once.
    if (completion) completion();
    return;
  }
  SceneManagerLinks::links().onWordFlying();
  EnsureSlots(cells.size());

  flight_.cells = cells;
  flight_.landed.assign(cells.size(), false);
  flight_.completion = std::move(completion);
  for (size_t i = 0; i < cells.size(); ++i) {
    wordContainers[i]->SetActive(true);
    wordText[i]->AddText().text = engine::ToUpper(cells[i]->Letter);
    wordTextRect[i]->AddImage().color = cells[i]->filledColor;
    wordTextRect[i]->Transform().localScale = {kLiftScale, kLiftScale};
  }
  ArrangeSlots(cells.size());

  flight_.tweens.reserve(cells.size() * 2);
  for (size_t i = 0; i < cells.size(); ++i) {
    // The target is read once at the start, so a cell that moves during the flight is not
    // followed.
    const engine::Vec2 target = cells[i]->viewRect->WorldPosition();
    // Letter 0 leaves at once and letter 2 after two staggers. All flights last equally long, so
    // the last letter also lands last, which OnLetterLanded depends on.
    const double delay = static_cast<double>(i) * kLetterStagger;
    // The tile grows to its cell's size on the way, so it lands as the cell it fills.
    const float landing = LandingScale(*wordContainers[i], *cells[i]);
    flight_.tweens.push_back(engine::TweenScale(*wordTextRect[i], landing, kFlightDuration).SetDelay(delay));
    flight_.tweens.push_back(engine::TweenPosition(*wordTextRect[i], target, kFlightDuration)
                                 .SetDelay(delay)
                                 .OnComplete([this, i] { OnLetterLanded(i); }));
  }
}

void FlyWordController::OnLetterLanded(size_t index) {
  if (index >= flight_.cells.size()) return;
  flight_.landed[index] = true;
  flight_.cells[index]->SetViewToFillLetter();
  flight_.cells[index]->PlayLandingPop();
  // The letter node goes back to its slot's centre at normal scale, ready for the next word.
  wordTextRect[index]->Transform().anchoredPosition = {0, 0};
  wordTextRect[index]->Transform().localScale = {1, 1};
  wordText[index]->AddText().text.clear();
  wordContainers[index]->SetActive(false);  // its tile is the cell now
  // Only the last index goes on to close the flight.
  if (index + 1 != flight_.cells.size()) return;

  // Emptied before completion, as in LandEarly, since the callback may start a new flight. The
  // slots are hidden before it too, so that a new flight's tiles are not switched off.
  Flight flight = std::move(flight_);
  flight_ = {};
  for (engine::Node* container : wordContainers) container->SetActive(false);
  if (flight.completion) flight.completion();
  SceneManagerLinks::links().onWordStopFlying();
  if (GameEventController* hub = GameEventController::Instance()) hub->OnAddWordAnimationComplete(0.0f);
}

}  // namespace Quillet
