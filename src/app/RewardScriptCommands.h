#pragma once
// The reward script commands for the headless runner:
//   expect-coins VALUE   the coin balance, as the balance label writes it (200, 187.5)
//   tap-if NODE          tap NODE when it exists and is active; nothing otherwise (a guide or a
//                        popup that may be up)

namespace headless {
class HeadlessRunner;
}

namespace app {

void RegisterRewardScriptCommands(headless::HeadlessRunner& runner);

}  // namespace app
