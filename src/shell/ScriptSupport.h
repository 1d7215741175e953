#pragma once
// What the headless scripts do with the game's screens, as plain functions the program's script
// commands call: spell a word on the wheel with the finger, solve the current level, name the
// presenting screen, dump the node tree. `stepFrame` advances the game by one frame.

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Quillet::ScriptSupport {

using StepFrame = std::function<void()>;

// "Home", "GamePlay", "GameComplete", "LevelSelect" or "ChapterSelect"; "" when no screen is
// presenting (no main scene, or before its first frame).
std::string CurrentScreenName();

// Presses on a wheel letter of the word's first letter, moves through the others in order (by way
// of the wheel's centre, a few frames per stretch), releases. false with `error` set when no wheel
// is on screen or its letters cannot spell the word (each letter used once). With `release`
// false the finger stays down on the last letter: the stroke is still under way.
bool SpellWord(engine::Engine& engine, const std::string& word, const StepFrame& stepFrame, std::string& error,
               bool release = true);

// Spells every word of the current level not yet found, in the level's order (a word a tutorial
// asks for first), letting each word's flight land. false with `error` when there is no level in
// play or a word does not count as found after it was spelled. `onFound`, when set, hears each
// word once it has landed (the demo tells what it does).
bool SolveLevel(engine::Engine& engine, const StepFrame& stepFrame, std::string& error,
                const std::function<void(const std::string& word)>& onFound = {});

// The word `SolveLevel` spells next ("" when every word of the level is found or no level is in
// play), and whether a found word is still flying to the board; a driver outside the game (the
// browser test) plays a level in the same order with its own finger.
std::string NextWordToSolve();
bool WordInFlight();

// Every node, depth-first: its path, whether it is active in the hierarchy, and its text.
void DumpTree(const engine::Scene& scene, std::ostream& out);

}  // namespace Quillet::ScriptSupport
