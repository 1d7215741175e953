// Entry point of the game program. The headless runner and the window front end run the same
// game; this file wires the services and picks one from the command line.
#include <iostream>

#include "app/Options.h"
#include "app/Sandbox.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/Offscreen.h"

namespace {

int RunHeadless(const app::ProgramOptions& options) {
  headless::HeadlessRunner runner(options.runner);
  runner.SetScreenshotFn([](engine::Engine& engine, int width, int height, const std::string& path) {
    return sdl::RenderToPng(engine, width, height, path);
  });
  return runner.Run([&](headless::HeadlessRunner& r) {
    engine::Engine& engine = r.GetEngine();
    engine.RegisterScene(app::kSandboxScene, app::BuildSandboxScene);
    const std::string first = options.scene.empty() ? app::kSandboxScene : options.scene;
    if (!engine.LoadScene(first)) std::cerr << "verbosa: unknown scene '" << first << "'\n";
  });
}

}  // namespace

int main(int argc, char** argv) {
  app::ProgramOptions options;
  std::string error;
  if (!app::ParseProgramOptions(argc, argv, options, error)) {
    std::cerr << "verbosa: " << error << "\n" << app::UsageText();
    return 2;
  }
  if (options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (!options.headless) {
    std::cerr << "verbosa: the window front end is not built yet; running headless\n";
  }
  return RunHeadless(options);
}
