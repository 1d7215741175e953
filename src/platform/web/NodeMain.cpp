// The headless runner on the WebAssembly build, under Node: plays the same scripts as
// `verbosa --headless` (the same options and game commands) on the web backends, with the
// machine's files reached directly. Screenshots need a renderer Node does not have.

#include <iostream>
#include <memory>

#include "ads/TestAdNetwork.h"
#include "app/AdScriptCommands.h"
#include "app/GameScriptCommands.h"
#include "app/Options.h"
#include "app/RewardScriptCommands.h"
#include "app/Sandbox.h"
#include "engine/DesignCanvas.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/web/WebBackends.h"
#include "shell/GameStartup.h"

int main(int argc, char** argv) {
  web::InstallWebBackends();
  app::ProgramOptions options;
  std::string error;
  if (!app::ParseProgramOptions(argc, argv, options, error)) {
    std::cerr << "verbosa: " << error << "\n" << app::UsageText();
    return 2;
  }
  std::unique_ptr<Quillet::ScopedTestAdNetworks> adNetworks;
  if (const auto setup = Quillet::TestAdSetupFor(app::EffectiveAdsMode(options), options.runner.seed.value_or(1))) {
    adNetworks = std::make_unique<Quillet::ScopedTestAdNetworks>(*setup);
  }
  headless::HeadlessRunner runner(options.runner);
  return runner.Run([&](headless::HeadlessRunner& r) {
    engine::Engine& engine = r.GetEngine();
    engine.SetCanvasSize(engine::DesignCanvas::ForOutput(options.runner.windowWidth, options.runner.windowHeight));
    engine.RegisterScene(app::kSandboxScene, app::BuildSandboxScene);
    Quillet::GameStartOptions start;
    start.serverBase = options.runner.server;
    Quillet::RegisterGameScenes(engine, start);
    app::RegisterGameScriptCommands(r);
    app::RegisterRewardScriptCommands(r);
    app::RegisterAdScriptCommands(r);
    const std::string first = options.scene.empty() ? std::string(Quillet::kLoadingScene) : options.scene;
    if (!engine.LoadScene(first)) std::cerr << "verbosa: unknown scene '" << first << "'\n";
  });
}
