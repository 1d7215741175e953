// Entry point of the game program. The headless runner and the window front end run the same
// game; this file wires the services and picks one from the command line.
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <vector>

#include "ads/TestAdNetwork.h"
#include "app/AdScriptCommands.h"
#include "app/Demo.h"
#include "app/GameScriptCommands.h"
#include "app/Options.h"
#include "app/RewardScriptCommands.h"
#include "app/Sandbox.h"
#include "platform/desktop/DesktopBackends.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/headless/HeadlessRunner.h"
#include "engine/Platform.h"
#include "device/LocalNotificationCenter.h"
#include "engine/WallClock.h"
#include "platform/sdl/DesktopNotifier.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Window.h"
#include "shell/GameStartup.h"

namespace {

// What the game cannot start without: its packaged configuration, the English content every
// language falls back to, and the fonts every text is drawn with. Without them the game would
// open on an empty or unreadable screen.
const char* const kRequiredResources[] = {
    "Data/quillet", "Data/usl", "Data/usb", "Data/uss", "Language/ust",
    "fonts/NotoSans-Regular.ttf", "fonts/NotoSans-Bold.ttf",
};

// Empty when the packaged resources are there; otherwise what is missing, for the player.
std::string MissingResources(const std::string& assetsDir) {
  std::error_code error;
  if (!std::filesystem::is_directory(assetsDir, error)) {
    return "the game's resources folder '" + assetsDir + "' is missing; start the game with --assets DIR";
  }
  std::string missing;
  for (const char* name : kRequiredResources) {
    if (std::filesystem::is_regular_file(std::filesystem::path(assetsDir) / name, error)) continue;
    missing += missing.empty() ? "" : ", ";
    missing += name;
  }
  if (missing.empty()) return {};
  return "the game's resources in '" + assetsDir + "' are incomplete; missing: " + missing;
}

// Registers every scene the program knows and loads the first one.
void BootGame(const app::ProgramOptions& options, headless::HeadlessRunner& runner) {
  engine::Engine& engine = runner.GetEngine();
  // Screens are laid out on a canvas of the output's shape, as a phone of that shape gets it.
  engine.SetCanvasSize(sdl::CanvasForWindow(options.runner.windowWidth, options.runner.windowHeight));
  engine.RegisterScene(app::kSandboxScene, app::BuildSandboxScene);
  Quillet::GameStartOptions start;
  start.serverBase = options.runner.server;
  Quillet::RegisterGameScenes(engine, start);
  app::RegisterGameScriptCommands(runner);
  app::RegisterRewardScriptCommands(runner);
  app::RegisterAdScriptCommands(runner);
  const std::string first = options.scene.empty() ? std::string(Quillet::kLoadingScene) : options.scene;
  if (!engine.LoadScene(first)) std::cerr << "verbosa: unknown scene '" << first << "'\n";
}

void ShowDueReminders() {
  const double now = engine::WallClock::Current().NowUnixSeconds();
  for (const auto& reminder : Quillet::LocalNotificationCenter::TakeDue(now)) {
    sdl::DesktopNotifier::Show(reminder.title, reminder.message);
  }
}

int RunHeadless(const app::ProgramOptions& options) {
  headless::HeadlessRunner runner(options.runner);
  runner.SetScreenshotFn([](engine::Engine& engine, int width, int height, const std::string& path) {
    return sdl::RenderToPng(engine, width, height, path);
  });
  runner.SetBrightnessFn(
      [](engine::Engine& engine, int width, int height) { return sdl::RenderMeanBrightness(engine, width, height); });
  return runner.Run([&](headless::HeadlessRunner& r) { BootGame(options, r); });
}

int RunInWindow(const app::ProgramOptions& options) {
  // Made before the runner, so it goes after it: the scene's players, torn down with the
  // runner's engine, still reach the audio backend then.
  sdl::MixerAudioBackend audio;
  audio.Open();  // a machine without a sound device plays silently
  headless::HeadlessRunner runner(options.runner);
  runner.SetAudio(&audio);
  return runner.Host([&](headless::HeadlessRunner& r) { BootGame(options, r); },
                     [&](headless::HeadlessRunner& r) {
                       // A player at the window opens the browser and the mail app for real.
                       if (auto* desktopPlatform = dynamic_cast<desktop::DesktopPlatform*>(&r.GetPlatform())) {
                         desktopPlatform->SetLauncher(desktop::SpawnDetached);
                       }
                       sdl::WindowOptions window;
                       window.width = options.runner.windowWidth;
                       window.height = options.runner.windowHeight;
                       window.audio = &audio;
                       window.fitCanvasToWindow = true;
                       // The desktop has no service of the game's that shows a reminder while the
                       // game is closed: the ones that came due meanwhile are shown when it starts,
                       // and, while it runs (minimised too), about once a second as they come due.
                       ShowDueReminders();
                       int frame = 0;
                       window.beforeFrame = [&r, &frame] {
                         r.PollHttp();
                         if (++frame % 60 == 0) ShowDueReminders();
                       };
                       int pausedChecks = 0;
                       window.whilePaused = [&pausedChecks] {
                         if (++pausedChecks % 10 == 0) ShowDueReminders();
                       };
                       window.quitRequested = [&r] { return r.GetPlatform().QuitRequested(); };
                       return sdl::RunWindow(r.GetEngine(), window);
                     });
}

}  // namespace

int main(int argc, char** argv) {
  desktop::InstallDesktopBackends();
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
  if (const std::string missing = MissingResources(options.runner.assetsDir); !missing.empty()) {
    std::cerr << "verbosa: " << missing << "\n";
    if (!options.headless && !options.demo) sdl::ShowStartupError("Verbosa cannot start", missing);
    return 2;
  }
  // No ad SDK exists for the desktop: the test networks serve test ads, or none at all.
  std::unique_ptr<Quillet::ScopedTestAdNetworks> adNetworks;
  if (const auto setup = Quillet::TestAdSetupFor(app::EffectiveAdsMode(options), options.runner.seed.value_or(1))) {
    adNetworks = std::make_unique<Quillet::ScopedTestAdNetworks>(*setup);
  }
  if (options.demo) {
    return app::RunDemo(options, [&](headless::HeadlessRunner& r) { BootGame(options, r); }, std::cout);
  }
  return options.headless ? RunHeadless(options) : RunInWindow(options);
}
