/*
 * Plays the game through its pointer input: scripted actions set the pointer on engine::Input and
 * call the caller's stepFrame, so the game runs a frame on each pointer position. SolveLevel
 * repeats NextWordToSolve and SpellWord, stepping frames until MatchedWordHandler lists the word
 * as matched. The other public functions only read the live singletons or the scene.
 */
#include "shell/ScriptSupport.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "board/MatchedWordHandler.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Utf.h"
#include "input/LetterTray.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordGestureReceiver.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/UISceneStateMachine.h"

namespace Quillet::ScriptSupport {
namespace {

constexpr int kStepsPerStretch = 3;
constexpr int kFlightFrameLimit = 600;  // 10 s of frames for one word to land

// Averages opposite corners, which gives the middle whatever the node's pivot or rotation, then
// converts to the canvas coordinates used for SetPointer.
engine::Vec2 CanvasCentre(const engine::Scene& scene, const engine::Node& node) {
  const auto corners = node.WorldCorners();
  const engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  return scene.Canvas().ToCanvas(centre);
}

LetterTray* ActiveTray(engine::Scene& scene) {
  for (LetterTray* tray : scene.Root().GetComponentsInChildren<LetterTray>()) {
    if (tray->IsActiveAndEnabled()) return tray;
  }
  return nullptr;
}

// Splits by code point, not by byte, so a multi-byte letter stays whole; upper case makes the
// later comparison with the wheel ignore case.
std::vector<std::string> Letters(const std::string& word) {
  std::vector<std::string> letters;
  for (const char32_t c : engine::Utf8ToUtf32(word)) {
    std::string letter;
    engine::AppendUtf8(letter, c);
    letters.push_back(engine::ToUpper(letter));
  }
  return letters;
}

// Starts at i = 1 because the pointer is already at `from`; three steps put it at 1/3, 2/3 and
// exactly on `to`, one frame each.
void MoveTo(engine::Input& input, engine::Vec2 from, engine::Vec2 to, const StepFrame& stepFrame) {
  for (int i = 1; i <= kStepsPerStretch; ++i) {
    input.SetPointer(true, engine::Vec2::Lerp(from, to, static_cast<float>(i) / kStepsPerStretch));
    stepFrame();
  }
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

bool WordInFlight() {
  const ApplicationSceneManager* manager = ApplicationSceneManager::Instance();
  return manager != nullptr && manager->isWordFlying;
}

// An asked word counts only while it is still in the unmatched list; otherwise the front of the
// list is taken.
std::string NextWordToSolve() {
  const MatchedWordHandler* handler = MatchedWordHandler::Instance();
  if (handler == nullptr || handler->unMatchedLevelWord.empty()) return {};
  const PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance();
  if (evaluator != nullptr && !evaluator->RequestMatchWord.empty()) {
    const std::string asked = engine::ToUpper(evaluator->RequestMatchWord);
    if (Contains(handler->unMatchedLevelWord, asked)) return asked;
  }
  return handler->unMatchedLevelWord.front();
}

std::string CurrentScreenName() {
  const ApplicationSceneManager* manager = ApplicationSceneManager::Instance();
  const UISceneStateMachine* state = manager != nullptr ? manager->PresentingSceneFSM() : nullptr;
  return state != nullptr ? std::string(SceneTypeName(state->type)) : std::string();
}

// The whole path is worked out before the pointer moves, so a word that cannot be spelled leaves
// the input untouched. A released stroke takes one frame to press, six per further letter and one
// to let go: 14 frames for three letters.
bool SpellWord(engine::Engine& engine, const std::string& word, const StepFrame& stepFrame, std::string& error,
               bool release) {
  engine::Scene* scene = engine.ActiveScene();
  LetterTray* tray = scene != nullptr ? ActiveTray(*scene) : nullptr;
  if (tray == nullptr) {
    error = "no letter wheel on screen";
    return false;
  }
  const std::vector<std::string> letters = Letters(word);
  if (letters.empty()) {
    error = "nothing to spell";
    return false;
  }
  std::vector<engine::Node*> path;
  // Gives doubled letters separate slots: ADD on a wheel A, D, D takes slots 0, 1 and 2, while a
  // wheel with one D fails at the third letter.
  std::vector<bool> used(tray->letterSlots.size(), false);
  for (const std::string& letter : letters) {
    bool found = false;
    for (size_t i = 0; i < tray->letterSlots.size(); ++i) {
      engine::Node* slot = tray->letterSlots[i];
      const WordGestureReceiver* receiver = slot != nullptr ? slot->GetComponent<WordGestureReceiver>() : nullptr;
      if (used[i] || receiver == nullptr || engine::ToUpper(receiver->CharacterText()) != letter) continue;
      used[i] = true;
      path.push_back(slot);
      found = true;
      break;
    }
    if (!found) {
      error = "the wheel cannot spell " + word;
      return false;
    }
  }
  engine::Input& input = engine.GetInput();
  const engine::Vec2 centre = CanvasCentre(*scene, tray->GetNode());
  engine::Vec2 at = CanvasCentre(*scene, *path.front());
  input.SetPointer(true, at);
  stepFrame();
  for (size_t i = 1; i < path.size(); ++i) {
    // By way of the centre: a straight line between two letters can graze a third.
    const engine::Vec2 next = CanvasCentre(*scene, *path[i]);
    MoveTo(input, at, centre, stepFrame);
    MoveTo(input, centre, next, stepFrame);
    at = next;
  }
  if (!release) return true;
  input.SetPointer(false, at);
  stepFrame();
  return true;
}

bool SolveLevel(engine::Engine& engine, const StepFrame& stepFrame, std::string& error,
                const std::function<void(const std::string& word)>& onFound) {
  MatchedWordHandler* handler = MatchedWordHandler::Instance();
  if (handler == nullptr || !handler->IsActiveAndEnabled()) {
    error = "no level in play";
    return false;
  }
  while (!handler->unMatchedLevelWord.empty()) {
    const std::string word = NextWordToSolve();
    if (!SpellWord(engine, word, stepFrame, error)) return false;
    // Both conditions must hold: the word is listed and no word is flying. The counter rises only
    // while still waiting and ends the loop after 600 frames.
    int frames = 0;
    while ((WordInFlight() || !Contains(handler->matchedLevelWord, word)) && frames++ < kFlightFrameLimit) stepFrame();
    if (!Contains(handler->matchedLevelWord, word)) {
      error = "the word " + word + " was spelled but not found";
      return false;
    }
    if (onFound) onFound(word);
  }
  return true;
}

// Held in a std::function so that the lambda can call itself for the children.
void DumpTree(const engine::Scene& scene, std::ostream& out) {
  const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
    out << node.Path() << " active=" << (node.ActiveInHierarchy() ? "true" : "false");
    if (const engine::Text* text = node.GetText()) out << " text=\"" << text->text << "\"";
    out << "\n";
    for (size_t i = 0; i < node.ChildCount(); ++i) visit(node.Child(i));
  };
  visit(scene.Root());
}

}  // namespace Quillet::ScriptSupport
