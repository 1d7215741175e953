#include "app/GameScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "engine/Node.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "input/LetterTray.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordGestureReceiver.h"
#include "platform/headless/HeadlessRunner.h"
// The legibility check measures texts with the SDL renderer's fonts: a build without that
// renderer (the web build's script runner) has no such commands.
#ifndef VERBOSA_WITHOUT_SDL
#include "platform/sdl/Legibility.h"
#endif
#include "shell/ScriptSupport.h"

namespace app {
namespace {

// A decimal number, "nan" or "inf" (a script may store a damaged value on purpose).
bool ParseReal(const std::string& text, double& value) {
  return engine::ParseDecimal(text, value);
}

// Where a node sits in the output picture (the window or the screenshot), in pixels from its
// top left: its centre and its width.
struct OutputRect {
  long x = 0;
  long y = 0;
  long width = 0;
  long height = 0;
};

OutputRect ToOutput(headless::HeadlessRunner& runner, const engine::Node& node) {
  const engine::DesignCanvas& canvas = runner.GetEngine().ActiveScene()->Canvas();
  const auto corners = node.WorldCorners();
  const engine::Vec2 a = canvas.ToCanvas(corners[0]);
  const engine::Vec2 c = canvas.ToCanvas(corners[2]);
  // The canvas fitted into the output, as the renderer fits it.
  const float w = static_cast<float>(runner.Options().windowWidth);
  const float h = static_cast<float>(runner.Options().windowHeight);
  const float scale = std::min(w / canvas.size.x, h / canvas.size.y);
  const float offsetX = (w - canvas.size.x * scale) * 0.5f;
  const float offsetY = (h - canvas.size.y * scale) * 0.5f;
  return {std::lround((a.x + c.x) * 0.5f * scale + offsetX), std::lround((a.y + c.y) * 0.5f * scale + offsetY),
          std::lround(std::fabs(c.x - a.x) * scale), std::lround(std::fabs(c.y - a.y) * scale)};
}

const Quillet::LetterTray* ActiveTray(engine::Scene& scene) {
  for (const Quillet::LetterTray* tray : scene.Root().GetComponentsInChildren<Quillet::LetterTray>()) {
    if (tray->IsActiveAndEnabled()) return tray;
  }
  return nullptr;
}

// A driver outside the game (the window test moving the real mouse) learns here where to point.
headless::StepResult PrintLayout(headless::HeadlessRunner& runner, const headless::ScriptLine& line) {
  engine::Scene* scene = runner.GetEngine().ActiveScene();
  if (scene == nullptr) return headless::StepResult::Error("no scene is loaded");
  for (const std::string& name : line.args) {
    std::string error;
    const engine::Node* node = runner.FindNode(name, error);
    if (node == nullptr) return headless::StepResult::Error(error);
    const OutputRect r = ToOutput(runner, *node);
    std::cout << "layout node " << name << " " << r.x << " " << r.y << " " << r.width << " " << r.height << "\n";
  }
  if (const Quillet::LetterTray* tray = ActiveTray(*scene)) {
    for (const engine::Node* slot : tray->letterSlots) {
      const auto* letter = slot != nullptr ? slot->GetComponent<Quillet::WordGestureReceiver>() : nullptr;
      if (letter == nullptr) continue;
      const OutputRect r = ToOutput(runner, *slot);
      std::cout << "layout letter " << letter->CharacterText() << " " << r.x << " " << r.y << " " << r.width << "\n";
    }
  }
  const Quillet::LetterGridLayout* grid = Quillet::LetterGridLayout::Instance();
  if (grid != nullptr && grid->IsActiveAndEnabled()) {
    for (const auto& word : grid->LevelPuzzle_CellDictionary) {
      for (size_t i = 0; i < word.cells.size(); ++i) {
        const OutputRect r = ToOutput(runner, word.cells[i]->GetNode());
        std::cout << "layout cell " << word.word << " " << i << " " << r.x << " " << r.y << " " << r.width << "\n";
      }
    }
  }
  std::cout.flush();
  return headless::StepResult::Ok();
}

}  // namespace

void RegisterGameScriptCommands(headless::HeadlessRunner& runner) {
  using headless::ScriptLine;
  using headless::StepResult;
  headless::ScriptPlayer& player = runner.Player();
  const auto step = [&runner] { runner.StepFrame(); };

  player.Register("swipe", [&runner, step](const ScriptLine& line) {
    if (line.args.size() != 1) return StepResult::Error("usage: swipe WORD");
    std::string error;
    if (!Quillet::ScriptSupport::SpellWord(runner.GetEngine(), line.args[0], step, error)) return StepResult::Error(error);
    return StepResult::Ok();
  });

  // Spells the word the guide on screen asks for, in whatever language the game runs.
  player.Register("swipe-guide-word", [&runner, step](const ScriptLine& line) {
    if (!line.args.empty()) return StepResult::Error("usage: swipe-guide-word");
    const Quillet::PickupedLetterHandler* evaluator = Quillet::PickupedLetterHandler::Instance();
    if (evaluator == nullptr || evaluator->RequestMatchWord.empty()) return StepResult::Error("no guide asks for a word");
    std::string error;
    if (!Quillet::ScriptSupport::SpellWord(runner.GetEngine(), evaluator->RequestMatchWord, step, error)) {
      return StepResult::Error(error);
    }
    return StepResult::Ok();
  });

  // The finger stays down on the word's last letter, so a screenshot shows the stroke under way
  // (the path and the spelled-word bubble); `release` ends it.
  player.Register("stroke", [&runner, step](const ScriptLine& line) {
    if (line.args.size() != 1) return StepResult::Error("usage: stroke WORD");
    std::string error;
    if (!Quillet::ScriptSupport::SpellWord(runner.GetEngine(), line.args[0], step, error, false)) {
      return StepResult::Error(error);
    }
    return StepResult::Ok();
  });

  player.Register("solve", [&runner, step](const ScriptLine& line) {
    if (!line.args.empty()) return StepResult::Error("usage: solve");
    std::string error;
    if (!Quillet::ScriptSupport::SolveLevel(runner.GetEngine(), step, error)) return StepResult::Error(error);
    return StepResult::Ok();
  });

  player.Register("expect-screen", [](const ScriptLine& line) {
    static const std::set<std::string> kScreens = {"Home", "GamePlay", "GameComplete", "LevelSelect", "ChapterSelect"};
    if (line.args.size() != 1 || kScreens.count(line.args[0]) == 0) {
      return StepResult::Error("usage: expect-screen Home|GamePlay|GameComplete|LevelSelect|ChapterSelect");
    }
    const std::string got = Quillet::ScriptSupport::CurrentScreenName();
    if (got == line.args[0]) return StepResult::Ok();
    return StepResult::Fail("screen " + line.args[0], got.empty() ? std::string("no screen") : got);
  });

  // A player's earlier progress, for scripts that start further on than a fresh install.
  player.Register("set-store", [&runner](const ScriptLine& line) {
    long long number = 0;
    double real = 0;
    const std::string type = line.args.size() >= 3 ? line.args[1] : std::string();
    const bool ok = (type == "int" && headless::ParseInt(line.args[2], number)) ||
                    (type == "float" && ParseReal(line.args[2], real)) || type == "string";
    if (!ok) return StepResult::Error("usage: set-store KEY int|float|string VALUE");
    if (type == "int") {
      runner.Store().SetInt(line.args[0], static_cast<int>(number));
    } else if (type == "float") {
      runner.Store().SetFloat(line.args[0], static_cast<float>(real));
    } else {
      runner.Store().SetString(line.args[0], line.Rest(2));
    }
    return StepResult::Ok();
  });

  // Opens a popup that play reaches only under conditions a script cannot set up (the update
  // prompt needs a configuration that names this build), to look at it.
  player.Register("open", [&runner](const ScriptLine& line) {
    if (line.args.size() != 1) return StepResult::Error("usage: open NODE");
    std::string error;
    engine::Node* node = runner.FindNode(line.args[0], error);
    if (node == nullptr) return StepResult::Error(error);
    node->SetActive(true);
    return StepResult::Ok();
  });

#ifndef VERBOSA_WITHOUT_SDL
  // Every text of the frame as it would be shown now is readable against what lies behind it
  // (see platform/sdl/Legibility.h); each failure is printed with the screen and the size.
  // `print-legibility` lists every text with its contrast and passes.
  const auto legibility = [&runner](const ScriptLine& line, bool judge) {
    if (!line.args.empty()) return StepResult::Error(judge ? "usage: expect-legible" : "usage: print-legibility");
    engine::Scene* scene = runner.GetEngine().ActiveScene();
    if (scene == nullptr) return StepResult::Error("no scene is loaded");
    const int w = runner.Options().windowWidth, h = runner.Options().windowHeight;
    const std::vector<sdl::TextLegibility> texts = sdl::CheckLegibility(*scene, w, h);
    const std::string where = Quillet::ScriptSupport::CurrentScreenName() + " at " + std::to_string(w) + "x" +
                              std::to_string(h);
    size_t judged = 0, failed = 0;
    std::string first;
    for (const sdl::TextLegibility& text : texts) {
      if (!judge) std::cout << (text.hidden ? "hidden " : text.Legible() ? "ok " : "ILLEGIBLE ") << text.Describe() << "\n";
      if (text.hidden) continue;
      ++judged;
      if (text.Legible()) continue;
      ++failed;
      if (judge) std::cout << "illegible on " << where << ": " << text.Describe() << "\n";
      if (first.empty()) first = text.Describe();
    }
    std::cout << "legible: " << judged - failed << " of " << judged << " texts on " << where << "\n";
    if (!judge) return StepResult::Ok();
    if (judged == 0) return StepResult::Fail("texts to check on " + where, "none drawn");
    if (failed == 0) return StepResult::Ok();
    return StepResult::Fail("every text legible on " + where, std::to_string(failed) + " not, first " + first);
  };
  player.Register("expect-legible", [legibility](const ScriptLine& line) { return legibility(line, true); });
  player.Register("print-legibility", [legibility](const ScriptLine& line) { return legibility(line, false); });
#endif

  player.Register("print-layout", [&runner](const ScriptLine& line) { return PrintLayout(runner, line); });

  // What a driver outside the game plays next, in `solve`'s order: "words next WORD" (nothing
  // after "next" once the level's words are found) and "words flying true|false".
  player.Register("print-words", [](const ScriptLine& line) {
    if (!line.args.empty()) return StepResult::Error("usage: print-words");
    std::cout << "words next " << Quillet::ScriptSupport::NextWordToSolve() << "\n"
              << "words flying " << (Quillet::ScriptSupport::WordInFlight() ? "true" : "false") << "\n";
    std::cout.flush();
    return StepResult::Ok();
  });

  player.Register("dump-tree", [&runner](const ScriptLine& line) {
    if (line.args.size() != 1) return StepResult::Error("usage: dump-tree FILE");
    const engine::Scene* scene = runner.GetEngine().ActiveScene();
    if (scene == nullptr) return StepResult::Error("no scene is loaded");
    std::ofstream out(line.args[0]);
    if (!out) return StepResult::Error("cannot write " + line.args[0]);
    Quillet::ScriptSupport::DumpTree(*scene, out);
    return StepResult::Ok();
  });
}

}  // namespace app
