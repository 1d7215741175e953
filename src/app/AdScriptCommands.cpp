/*
 * Registers a script step that compares the ad the test network shows with the one the script
 * names. The handler reads one stage snapshot from the active runtime, decides from it, and on a
 * mismatch reports what Showing made of the same snapshot.
 */
#include "app/AdScriptCommands.h"

#include <string>

#include "ads/TestAdNetwork.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

namespace {

// "interstitial", "banner" or "none": what is up now, full-screen ad first.
std::string Showing(const Quillet::TestAdStageView& stage) {
  std::string what;
  if (stage.fullScreen) {
    switch (stage.kind) {
      case Quillet::TestAdKind::Interstitial: what = "interstitial"; break;
      case Quillet::TestAdKind::Rewarded: what = "rewarded"; break;
      case Quillet::TestAdKind::AppOpen: what = "open"; break;
    }
  }
  // A banner shown along with a full-screen ad is appended, as in "rewarded and banner".
  if (stage.banner) what += what.empty() ? "banner" : " and banner";
  return what.empty() ? "none" : what;
}

}  // namespace

void RegisterAdScriptCommands(headless::HeadlessRunner& runner) {
  using headless::ScriptLine;
  using headless::StepResult;
  runner.Player().Register("expect-ad", [](const ScriptLine& line) {
    const std::string usage = "usage: expect-ad interstitial|rewarded|open|banner|none";
    if (line.args.size() != 1) return StepResult::Error(usage);
    const std::string& want = line.args[0];
    if (want != "interstitial" && want != "rewarded" && want != "open" && want != "banner" && want != "none") {
      return StepResult::Error(usage);
    }
    const std::shared_ptr<Quillet::TestAdRuntime> runtime = Quillet::TestAdRuntime::Active();
    const Quillet::TestAdStageView stage = runtime ? runtime->Stage() : Quillet::TestAdStageView{};
    const std::string got = Showing(stage);
    bool ok = false;
    if (want == "none") {
      ok = !stage.fullScreen && !stage.banner;
    } else if (want == "banner") {
      // Read from the flag, since the text does not start with "banner" while a full-screen ad is
      // up.
      ok = stage.banner;
    } else {
      // A prefix match lets "interstitial" accept "interstitial and banner" too.
      ok = got.rfind(want, 0) == 0;
    }
    return ok ? StepResult::Ok() : StepResult::Fail("ad " + want, got);
  });
}

}  // namespace app
