/*
 * Adds script steps that check the coin balance, wait for the word tables and tap a node that may
 * be absent. A handler returns Error when the command is misused or the scene lacks what it needs,
 * and Fail, with the expected and actual text, when a check does not hold. Two of them keep a
 * reference to the runner, so it has to outlive their use.
 */
#include "app/RewardScriptCommands.h"

#include <chrono>
#include <string>

#include "dictionary/WordDictionary.h"

#include "engine/Node.h"
#include "platform/headless/HeadlessRunner.h"
#include "progress/PlayerCoinText.h"

namespace app {

void RegisterRewardScriptCommands(headless::HeadlessRunner& runner) {
  using headless::ScriptLine;
  using headless::StepResult;
  headless::ScriptPlayer& player = runner.Player();

  player.Register("expect-coins", [&runner](const ScriptLine& line) {
    if (line.args.size() != 1) return StepResult::Error("usage: expect-coins VALUE");
    // Compared as text, not as a number: a balance written as 200 does not match 200.0.
    const std::string got = Quillet::StoredCoinLabelText(runner.Store());
    if (got == line.args[0]) return StepResult::Ok();
    return StepResult::Fail("coins " + line.args[0], got);
  });

  player.Register("wait-word-tables", [](const ScriptLine& line) {
    if (!line.args.empty()) return StepResult::Error("usage: wait-word-tables");
    const Quillet::WordDictionary* dictionary = Quillet::WordDictionary::Instance();
    if (dictionary == nullptr) return StepResult::Error("no word dictionary in the scene");
    if (!dictionary->WaitForTables(std::chrono::seconds(60))) {
      return StepResult::Fail("the word tables within 60 s", "still building");
    }
    return StepResult::Ok();
  });

  player.Register("tap-if", [&runner](const ScriptLine& line) {
    if (line.args.size() != 1) return StepResult::Error("usage: tap-if NODE");
    std::string error;
    engine::Node* node = runner.FindNode(line.args[0], error);
    // A name given twice is a mistake in the script, not a node that is absent.
    if (node == nullptr && error.find("not unique") != std::string::npos) return StepResult::Error(error);
    // Absent or inactive counts as success, and no frame passes.
    if (node == nullptr || !node->ActiveInHierarchy()) return StepResult::Ok();
    const engine::Vec2 centre = runner.CanvasCentre(*node);
    // Press and release each get a frame; without the first step no frame would run with the
    // pointer down.
    runner.GetEngine().GetInput().SetPointer(true, centre);
    runner.StepFrame();
    runner.GetEngine().GetInput().SetPointer(false, centre);
    runner.StepFrame();
    return StepResult::Ok();
  });
}

}  // namespace app
