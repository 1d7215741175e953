#pragma once
// The headless runner: boots the game on a fixed 1/60 s step with no wall clock in the loop and
// plays a script against it. Tests, bots and benchmarks run here, deterministically.
//
// The program wires it: it passes a boot function that registers the game's scenes and loads
// the first one, and may add game commands (swipe, solve, screenshot) to the script player.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/Script.h"

namespace engine {
class SettingsStore;
class AudioBackend;
class Platform;
class HttpClient;
}  // namespace engine

namespace headless {

struct RunnerOptions;

// What the runner's services are made of. The platform layer installs them once at start-up
// (desktop::InstallDesktopBackends: SQLite, the environment, libcurl; the web build its own).
struct RunnerBackends {
  // The player's store in `dataDir`; one that cannot write there plays on a copy in memory.
  std::function<std::unique_ptr<engine::SettingsStore>(const std::string& dataDir)> openStore;
  std::function<std::unique_ptr<engine::Platform>(const RunnerOptions& options, const std::string& dataDir)> makePlatform;
  std::function<std::unique_ptr<engine::HttpClient>()> makeHttp;  // unset: no network
};
void InstallRunnerBackends(RunnerBackends backends);

struct RunnerOptions {
  std::string scriptPath;  // empty: run `runSeconds` and stop
  std::string dataDir;     // empty: the user data folder
  std::string assetsDir = "assets";
  std::string language;    // empty: from the environment
  std::string server;      // game server base address
  std::string screenshotPath;
  std::optional<std::uint64_t> seed;
  int windowWidth = 540;
  int windowHeight = 960;
  double runSeconds = 5.0;
  bool echoLog = false;    // copy the game's log to standard error
};

class HeadlessRunner;

// Renders the current frame of the active scene to a PNG; provided by the drawing backend.
using ScreenshotFn = std::function<bool(engine::Engine&, int width, int height, const std::string& path)>;
// Renders the current frame the same way and returns its mean brightness, 0..255 (negative when
// it cannot draw); provided by the drawing backend.
using BrightnessFn = std::function<double(engine::Engine&, int width, int height)>;
using BootFn = std::function<void(HeadlessRunner&)>;

class HeadlessRunner {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // How long, in real time, a scripted run waits for a network answer before the frames go on
  // (the game's own time-out for its requests).
  static constexpr double kNetworkWaitSeconds = 3.0;
  // The exit status of a run the script's "kill" ended (as a shell reports SIGKILL).
  static constexpr int kKilledExitStatus = 137;

  explicit HeadlessRunner(RunnerOptions options);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Sets up the services (store, platform, HTTP), boots the game and plays the script.
  // Returns the process exit status (0 passed, 1 expectation failed, 2 script or set-up error).
  int Run(const BootFn& boot);

  // The same set-up and boot, then `loop` drives the engine instead of the script (the window
  // front end). Returns what the loop returns, or 2 when the set-up fails.
  int Host(const BootFn& boot, const std::function<int(HeadlessRunner&)>& loop);
  // Set-up and boot only, for a front end whose frames come from outside (a browser's frame
  // callback): false when the set-up fails. Afterwards FinishRequests and Store().Save() are
  // the front end's to call when it ends.
  bool Start(const BootFn& boot);
  // Audio for the game (installed in Services); set before Run/Host. Not owned.
  void SetAudio(engine::AudioBackend* audio) { audio_ = audio; }
  void PollHttp();
  // After the quit: moves the transfers still running on until they end, 3 s at the most.
  void FinishRequests();
  static constexpr int kQuitRequestsMs = 3000;
  engine::Platform& GetPlatform();

  // One fixed step: HTTP is polled, then the engine runs a frame.
  void StepFrame();
  // Steps whole frames until `seconds` of engine time have passed.
  void Advance(double seconds);

  engine::Engine& GetEngine() { return engine_; }
  engine::SettingsStore& Store();
  ScriptPlayer& Player() { return player_; }
  const RunnerOptions& Options() const { return options_; }
  const engine::LogCapture& Log() const { return log_; }

  void SetScreenshotFn(ScreenshotFn fn) { screenshot_ = std::move(fn); }
  bool TakeScreenshot(const std::string& path);
  void SetBrightnessFn(BrightnessFn fn) { brightness_ = std::move(fn); }

  // Finds a node of the active scene by path "A/B/C" (from the scene root) or by a name that
  // is unique in the scene. `error` says why when it returns nullptr.
  engine::Node* FindNode(const std::string& nameOrPath, std::string& error);
  // The node's centre in design-canvas coordinates (origin top left).
  engine::Vec2 CanvasCentre(const engine::Node& node);

 private:
  void RegisterBuiltinCommands();
  // The built-in commands (RegisterBuiltinCommands lists them with their names).
  StepResult RunAdvance(const ScriptLine& line);
  StepResult RunPress(const ScriptLine& line);
  StepResult RunMove(const ScriptLine& line);
  StepResult RunRelease(const ScriptLine& line);
  StepResult RunTap(const ScriptLine& line);
  StepResult RunBack(const ScriptLine& line);
  StepResult RunPause(const ScriptLine& line);
  StepResult RunResume(const ScriptLine& line);
  StepResult RunExpectStore(const ScriptLine& line);
  StepResult RunExpectText(const ScriptLine& line);
  StepResult RunExpectActive(const ScriptLine& line);
  StepResult RunWaitActive(const ScriptLine& line);
  StepResult RunExpectAbsent(const ScriptLine& line);
  StepResult RunExpectLog(const ScriptLine& line);
  StepResult RunExpectTimePast(const ScriptLine& line);
  StepResult RunExpectNoLog(const ScriptLine& line);
  StepResult RunScreenshot(const ScriptLine& line);
  StepResult RunBurst(const ScriptLine& line);
  StepResult RunWatchBrightness(const ScriptLine& line);
  StepResult RunExpectNoFlash(const ScriptLine& line);
  StepResult RunQuit(const ScriptLine& line);
  StepResult RunKill(const ScriptLine& line);
  StepResult RunPointer(const ScriptLine& line, bool held, const char* usage);
  bool SetUp(std::string& error);

  // Uninstalls the services when the runner goes, after the engine: the game's components may
  // still use the store and the platform while their scenes are torn down.
  struct ServicesUninstall {
    ServicesUninstall() = default;
    ServicesUninstall(const ServicesUninstall&) = delete;
    ServicesUninstall& operator=(const ServicesUninstall&) = delete;
    ~ServicesUninstall();
  };

  RunnerOptions options_;
  engine::LogCapture log_;
  ServicesUninstall servicesUninstall_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::HttpClient> http_;
  engine::AudioBackend* audio_ = nullptr;
  // Declared after the services, so its scenes go first.
  engine::Engine engine_;
  ScriptPlayer player_;
  ScreenshotFn screenshot_;
  BrightnessFn brightness_;
  // While watching ("watch-brightness" to "expect-no-flash"): every stepped frame's brightness,
  // whatever command stepped it.
  bool watchingBrightness_ = false;
  std::vector<double> frameBrightness_;
  bool brightnessFailed_ = false;
  int logSink_ = 0;
};

}  // namespace headless
