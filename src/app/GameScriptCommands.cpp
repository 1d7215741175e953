#include "app/GameScriptCommands.h"

#include <fstream>
#include <set>
#include <string>

#include "engine/SettingsStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "shell/ScriptSupport.h"

namespace app {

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
    if (line.args.size() < 3 || (line.args[1] != "int" && line.args[1] != "string") ||
        (line.args[1] == "int" && !headless::ParseInt(line.args[2], number))) {
      return StepResult::Error("usage: set-store KEY int|string VALUE");
    }
    if (line.args[1] == "int") {
      runner.Store().SetInt(line.args[0], static_cast<int>(number));
    } else {
      runner.Store().SetString(line.args[0], line.Rest(2));
    }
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
