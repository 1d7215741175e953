#pragma once
// The reward script commands for the headless runner:
//   expect-coins VALUE   the coin balance, as the balance label writes it (200, 187.5)
//   tap-if NODE          tap NODE when it exists and is active; nothing otherwise (a guide or a
//                        popup that may be up)
//   wait-word-tables     wait (in real time, no frame passes) until the word dictionary has built
//                        its bonus and star word tables: the build runs on its own thread, so a
//                        script that counts bonus words or star coins waits for it to be
//                        deterministic

namespace headless {
class HeadlessRunner;
}

namespace app {

void RegisterRewardScriptCommands(headless::HeadlessRunner& runner);

}  // namespace app
