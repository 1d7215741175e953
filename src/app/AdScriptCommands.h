#pragma once
// The ad script commands for the headless runner:
//   expect-ad interstitial|rewarded|open|banner|none
//       what the test networks show now: a full-screen interstitial, rewarded video or app-open
//       ad, the banner strip, or nothing at all (no full-screen ad and no banner)

namespace headless {
class HeadlessRunner;
}

namespace app {

void RegisterAdScriptCommands(headless::HeadlessRunner& runner);

}  // namespace app
