#include "platform/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/DataDir.h"
#include "engine/Determinism.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Text.h"
#include "engine/Http.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "platform/headless/FlashCheck.h"

namespace headless {
namespace {

void CollectByName(engine::Node& node, const std::string& name, std::vector<engine::Node*>& found) {
  if (node.Name() == name) found.push_back(&node);
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectByName(node.Child(i), name, found);
}

StepResult NeedArgs(const ScriptLine& line, size_t count, const char* usage) {
  if (line.args.size() < count) return StepResult::Error("usage: " + std::string(usage));
  return StepResult::Ok();
}

bool ParsePoint(const ScriptLine& line, engine::Vec2& point) {
  double x = 0, y = 0;
  if (line.args.size() != 2 || !ParseNumber(line.args[0], x) || !ParseNumber(line.args[1], y)) return false;
  point = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

RunnerBackends& InstalledBackends() {
  static RunnerBackends backends;
  return backends;
}

}  // namespace

void InstallRunnerBackends(RunnerBackends backends) { InstalledBackends() = std::move(backends); }

HeadlessRunner::HeadlessRunner(RunnerOptions options) : options_(std::move(options)) {
  RegisterBuiltinCommands();
}

HeadlessRunner::~HeadlessRunner() {
  if (logSink_ != 0) engine::Log::RemoveSink(logSink_);
}

HeadlessRunner::ServicesUninstall::~ServicesUninstall() { engine::Services::Install({}); }

engine::SettingsStore& HeadlessRunner::Store() { return *store_; }

bool HeadlessRunner::SetUp(std::string& error) {
  const RunnerBackends& backends = InstalledBackends();
  if (!backends.openStore || !backends.makePlatform) {
    error = "no platform backends are installed for the runner";
    return false;
  }
  engine::Log::SetConsole(options_.echoLog);
  engine::Resources::SetRoot(options_.assetsDir);

  std::string dataDir = options_.dataDir;
  if (dataDir.empty()) dataDir = engine::DefaultDataDir().string();
  // A data folder that cannot be made or written does not stop the game: the store plays on an
  // in-memory copy of what it could read, and the game tells the player that progress is not
  // being saved.
  std::error_code fsError;
  std::filesystem::create_directories(dataDir, fsError);
  if (fsError) engine::Log::Error("cannot create the data folder " + dataDir + ": " + fsError.message());

  store_ = backends.openStore(dataDir);
  platform_ = backends.makePlatform(options_, dataDir);
  if (backends.makeHttp) http_ = backends.makeHttp();
  if (!store_ || !platform_) {
    error = "the platform backends could not make the store or the platform";
    return false;
  }

  if (options_.seed) engine::Random::Global().Seed(*options_.seed);

  engine::Services::Install({store_.get(), platform_.get(), http_.get(), audio_});
  return true;
}

int HeadlessRunner::Run(const BootFn& boot) {
  // A script replays frame by frame: background work finishes where it starts (see Determinism.h).
  engine::Determinism::SetAwaitBackgroundWork(true);
  std::string error;
  if (!SetUp(error)) {
    std::cerr << "verbosa: " << error << "\n";
    return 2;
  }

  std::vector<ScriptLine> lines;
  if (!options_.scriptPath.empty()) {
    const auto source = engine::ReadFileBytes(options_.scriptPath);
    if (!source) {
      std::cerr << "verbosa: cannot read script " << options_.scriptPath << "\n";
      return 2;
    }
    lines = ParseScript(*source);
  }

  boot(*this);
  // The first frame wakes and starts the first scene, so a script begins on a live screen.
  StepFrame();
  // A game that quits itself (back on its home screen) ends the script there, as a quit line would.
  player_.StopWhen([this] { return platform_->QuitRequested(); });

  int status = 0;
  if (options_.scriptPath.empty()) {
    Advance(options_.runSeconds);
  } else {
    std::string errors;
    status = player_.Run(lines, errors);
    if (status != 0) std::cerr << errors << "\n";
  }
  if (status == 0 && !options_.screenshotPath.empty() && !TakeScreenshot(options_.screenshotPath)) {
    std::cerr << "verbosa: could not write the screenshot " << options_.screenshotPath << "\n";
    status = 2;
  }
  // The game hears that it ends, as it does when a window closes.
  engine_.NotifyQuit();
  FinishRequests();
  store_->Save();
  return status;
}

bool HeadlessRunner::Start(const BootFn& boot) {
  std::string error;
  if (!SetUp(error)) {
    std::cerr << "verbosa: " << error << "\n";
    return false;
  }
  boot(*this);
  return true;
}

int HeadlessRunner::Host(const BootFn& boot, const std::function<int(HeadlessRunner&)>& loop) {
  if (!Start(boot)) return 2;
  const int status = loop(*this);
  // The window has already told the game that it quits; what that sent still has to go out.
  FinishRequests();
  store_->Save();
  return status;
}

void HeadlessRunner::FinishRequests() {
  if (!http_) return;
  // No more frames come, so nothing else moves the transfers on: the "update" sent with the quit
  // would die unsent. They get the sync's own time limit, on the wall clock (the engine's has
  // stopped), and whatever is still running then is dropped with the client.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuitRequestsMs);
  http_->Poll();
  while (http_->ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    http_->Poll();
  }
}

void HeadlessRunner::PollHttp() {
  if (http_) http_->Poll();
}

engine::Platform& HeadlessRunner::GetPlatform() { return *platform_; }

void HeadlessRunner::StepFrame() {
  // A script steps far faster than real time: a time-out counted in frames would pass before a
  // loopback answer arrives, by how busy the machine is. Answers are awaited (up to the game's
  // own time-out in real time), so every run sees them on the same frame.
  if (http_ && engine::Determinism::AwaitBackgroundWork()) {
    http_->AwaitAnswers(kNetworkWaitSeconds);
  } else {
    PollHttp();
  }
  engine_.Step(kFrameSeconds);
  if (watchingBrightness_) {
    const double brightness = brightness_ ? brightness_(engine_, options_.windowWidth, options_.windowHeight) : -1.0;
    if (brightness < 0) brightnessFailed_ = true;
    frameBrightness_.push_back(brightness);
  }
}

void HeadlessRunner::Advance(double seconds) {
  // Whole frames only, so a script's timing lands on the same frames on every run.
  const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
  for (long long i = 0; i < frames; ++i) StepFrame();
}

bool HeadlessRunner::TakeScreenshot(const std::string& path) {
  if (!screenshot_) {
    std::cerr << "verbosa: this build has no offscreen renderer\n";
    return false;
  }
  return screenshot_(engine_, options_.windowWidth, options_.windowHeight, path);
}

engine::Node* HeadlessRunner::FindNode(const std::string& nameOrPath, std::string& error) {
  engine::Scene* scene = engine_.ActiveScene();
  if (!scene) {
    error = "no scene is loaded";
    return nullptr;
  }
  if (nameOrPath.find('/') != std::string::npos) {
    engine::Node* node = scene->Find(nameOrPath);
    if (!node) error = "unknown node '" + nameOrPath + "'";
    return node;
  }
  std::vector<engine::Node*> found;
  CollectByName(scene->Root(), nameOrPath, found);
  if (found.empty()) {
    error = "unknown node '" + nameOrPath + "'";
    return nullptr;
  }
  if (found.size() > 1) {
    error = "node name '" + nameOrPath + "' is not unique (" + std::to_string(found.size()) +
            " nodes); give its path";
    return nullptr;
  }
  return found.front();
}

engine::Vec2 HeadlessRunner::CanvasCentre(const engine::Node& node) {
  const auto corners = node.WorldCorners();
  const engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  return engine_.ActiveScene()->Canvas().ToCanvas(centre);
}

// --- the built-in script commands, one function each -------------------------------------------

void HeadlessRunner::RegisterBuiltinCommands() {
  using Command = StepResult (HeadlessRunner::*)(const ScriptLine&);
  static constexpr std::pair<const char*, Command> kCommands[] = {
      {"advance", &HeadlessRunner::RunAdvance},
      {"press", &HeadlessRunner::RunPress},
      {"move", &HeadlessRunner::RunMove},
      {"release", &HeadlessRunner::RunRelease},
      {"tap", &HeadlessRunner::RunTap},
      {"back", &HeadlessRunner::RunBack},
      {"pause", &HeadlessRunner::RunPause},
      {"resume", &HeadlessRunner::RunResume},
      {"expect-store", &HeadlessRunner::RunExpectStore},
      {"expect-text", &HeadlessRunner::RunExpectText},
      {"expect-active", &HeadlessRunner::RunExpectActive},
      {"wait-active", &HeadlessRunner::RunWaitActive},
      {"expect-absent", &HeadlessRunner::RunExpectAbsent},
      {"expect-log", &HeadlessRunner::RunExpectLog},
      {"expect-time-past", &HeadlessRunner::RunExpectTimePast},
      {"expect-no-log", &HeadlessRunner::RunExpectNoLog},
      {"screenshot", &HeadlessRunner::RunScreenshot},
      {"burst", &HeadlessRunner::RunBurst},
      {"watch-brightness", &HeadlessRunner::RunWatchBrightness},
      {"expect-no-flash", &HeadlessRunner::RunExpectNoFlash},
      {"quit", &HeadlessRunner::RunQuit},
      {"kill", &HeadlessRunner::RunKill},
  };
  for (const auto& entry : kCommands) {
    const auto command = entry.second;  // a copy: clang 14 cannot capture a structured binding
    player_.Register(entry.first, [this, command](const ScriptLine& line) { return (this->*command)(line); });
  }
}

StepResult HeadlessRunner::RunAdvance(const ScriptLine& line) {
  double seconds = 0;
  if (line.args.size() != 1 || !ParseNumber(line.args[0], seconds) || seconds < 0) {
    return StepResult::Error("usage: advance SECONDS");
  }
  Advance(seconds);
  return StepResult::Ok();
}

// Each pointer command takes one frame, so a press, moves and a release are seen as separate
// frames by the game, as a finger on a phone would be.
StepResult HeadlessRunner::RunPointer(const ScriptLine& line, bool held, const char* usage) {
  engine::Vec2 point;
  if (!ParsePoint(line, point)) return StepResult::Error(std::string("usage: ") + usage);
  engine_.GetInput().SetPointer(held, point);
  StepFrame();
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunPress(const ScriptLine& line) { return RunPointer(line, true, "press X Y"); }

StepResult HeadlessRunner::RunMove(const ScriptLine& line) { return RunPointer(line, true, "move X Y"); }

StepResult HeadlessRunner::RunRelease(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: release");
  engine_.GetInput().SetPointer(false, engine_.GetInput().PointerPosition());
  StepFrame();
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunTap(const ScriptLine& line) {
  if (line.args.size() != 1) return StepResult::Error("usage: tap NODE");
  std::string error;
  engine::Node* node = FindNode(line.args[0], error);
  if (!node) return StepResult::Error(error);
  if (!node->ActiveInHierarchy()) return StepResult::Error("node '" + line.args[0] + "' is not active");
  const engine::Vec2 centre = CanvasCentre(*node);
  engine_.GetInput().SetPointer(true, centre);
  StepFrame();
  engine_.GetInput().SetPointer(false, centre);
  StepFrame();
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunBack(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: back");
  engine_.GetInput().PressBack();
  StepFrame();
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunPause(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: pause");
  engine_.SetApplicationPaused(true);
  StepFrame();
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunResume(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: resume");
  engine_.SetApplicationPaused(false);
  StepFrame();
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunExpectStore(const ScriptLine& line) {
  if (const auto usage = NeedArgs(line, 2, "expect-store KEY VALUE|absent"); usage.status != StepStatus::Ok) {
    return usage;
  }
  const std::string& key = line.args[0];
  const std::string expected = line.Rest(1);
  std::optional<engine::SettingEntry> entry;
  for (const auto& e : store_->Entries()) {
    if (e.key == key) entry = e;
  }
  const std::string got = entry ? engine::EscapeSettingText(entry->value) : "absent";
  if (got == expected) return StepResult::Ok();
  return StepResult::Fail(key + " = " + expected, entry ? got + " (" + std::string(engine::ToString(entry->type)) + ")"
                                                        : std::string("absent"));
}

StepResult HeadlessRunner::RunExpectText(const ScriptLine& line) {
  if (line.args.empty()) return StepResult::Error("usage: expect-text NODE TEXT");
  std::string error;
  engine::Node* node = FindNode(line.args[0], error);
  if (!node) return StepResult::Error(error);
  const engine::Text* text = node->GetText();
  const std::string got = text ? text->text : std::string("(no text)");
  const std::string expected = line.Rest(1);
  if (got == expected) return StepResult::Ok();
  return StepResult::Fail("text of " + line.args[0] + " '" + expected + "'", "'" + got + "'");
}

StepResult HeadlessRunner::RunExpectActive(const ScriptLine& line) {
  if (line.args.size() != 2 || (line.args[1] != "true" && line.args[1] != "false")) {
    return StepResult::Error("usage: expect-active NODE true|false");
  }
  std::string error;
  engine::Node* node = FindNode(line.args[0], error);
  if (!node) return StepResult::Error(error);
  const bool expected = line.args[1] == "true";
  if (node->ActiveInHierarchy() == expected) return StepResult::Ok();
  return StepResult::Fail(line.args[0] + " active " + line.args[1], node->ActiveInHierarchy() ? "true" : "false");
}

// Steps frame by frame until the node shows, so the next line acts on the very first frame it
// can (where a tap meets every lock still running).
StepResult HeadlessRunner::RunWaitActive(const ScriptLine& line) {
  double seconds = 5.0;
  if (line.args.empty() || line.args.size() > 2 || (line.args.size() == 2 && (!ParseNumber(line.args[1], seconds) || seconds < 0))) {
    return StepResult::Error("usage: wait-active NODE [SECONDS]");
  }
  const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
  for (long long i = 0;; ++i) {
    std::string error;
    const engine::Node* node = FindNode(line.args[0], error);
    if (node == nullptr && error.find("not unique") != std::string::npos) return StepResult::Error(error);
    if (node != nullptr && node->ActiveInHierarchy()) return StepResult::Ok();
    if (i >= frames) break;
    StepFrame();
  }
  return StepResult::Fail(line.args[0] + " active within " + (line.args.size() == 2 ? line.args[1] : "5") + " s",
                          "not active");
}

StepResult HeadlessRunner::RunExpectAbsent(const ScriptLine& line) {
  if (line.args.size() != 1) return StepResult::Error("usage: expect-absent NODE");
  std::string error;
  const engine::Node* node = FindNode(line.args[0], error);
  if (node == nullptr && error.find("not unique") != std::string::npos) return StepResult::Error(error);
  if (node == nullptr) return StepResult::Ok();
  return StepResult::Fail("no node " + line.args[0], node->ActiveInHierarchy() ? "one, active" : "one, inactive");
}

StepResult HeadlessRunner::RunExpectLog(const ScriptLine& line) {
  const std::string expected = line.Rest(0);
  if (expected.empty()) return StepResult::Error("usage: expect-log TEXT");
  if (log_.Contains(expected)) return StepResult::Ok();
  return StepResult::Fail("a log line containing '" + expected + "'", "none in " +
                                                                         std::to_string(log_.Lines().size()) + " lines");
}

// A long session's script can check that it lasted as long as it means to.
StepResult HeadlessRunner::RunExpectTimePast(const ScriptLine& line) {
  double seconds = 0;
  if (line.args.size() != 1 || !ParseNumber(line.args[0], seconds)) return StepResult::Error("usage: expect-time-past SECONDS");
  const double now = engine_.Now();
  if (now >= seconds) return StepResult::Ok();
  return StepResult::Fail("game time past " + line.args[0] + " s", std::to_string(now) + " s");
}

// A layout check: the renderer logs each picture or font it cannot find once, so a run that
// drew every screen it visited can say none was missing.
StepResult HeadlessRunner::RunExpectNoLog(const ScriptLine& line) {
  const std::string unexpected = line.Rest(0);
  if (unexpected.empty()) return StepResult::Error("usage: expect-no-log TEXT");
  for (const auto& logged : log_.Lines()) {
    if (logged.text.find(unexpected) != std::string::npos) {
      return StepResult::Fail("no log line containing '" + unexpected + "'", logged.text);
    }
  }
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunScreenshot(const ScriptLine& line) {
  if (line.args.size() != 1) return StepResult::Error("usage: screenshot FILE");
  if (!TakeScreenshot(line.args[0])) return StepResult::Error("could not write the screenshot " + line.args[0]);
  return StepResult::Ok();
}

// Screenshots 1/60 s apart: PREFIX_000.png is the frame after the next step, and so on.
StepResult HeadlessRunner::RunBurst(const ScriptLine& line) {
  double seconds = 0;
  if (line.args.size() != 2 || !ParseNumber(line.args[0], seconds) || seconds <= 0) {
    return StepResult::Error("usage: burst SECONDS PREFIX");
  }
  const long long frames = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < frames; ++i) {
    StepFrame();
    char number[32];
    std::snprintf(number, sizeof number, "_%03lld.png", i);
    const std::string path = line.args[1] + number;
    if (!TakeScreenshot(path)) return StepResult::Error("could not write the screenshot " + path);
  }
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunWatchBrightness(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: watch-brightness");
  if (!brightness_) return StepResult::Error("this build has no offscreen renderer");
  watchingBrightness_ = true;
  brightnessFailed_ = false;
  frameBrightness_.clear();
  return StepResult::Ok();
}

// Ends the watch begun by "watch-brightness" and fails on a frame brighter or darker than both
// its neighbours by more than JUMP (0..255, default 12), naming the frame counted from the watch's start.
StepResult HeadlessRunner::RunExpectNoFlash(const ScriptLine& line) {
  double jump = 12.0;
  if (line.args.size() > 1 || (line.args.size() == 1 && (!ParseNumber(line.args[0], jump) || jump <= 0))) {
    return StepResult::Error("usage: expect-no-flash [JUMP]");
  }
  if (!watchingBrightness_) return StepResult::Error("expect-no-flash without watch-brightness");
  watchingBrightness_ = false;
  if (brightnessFailed_) return StepResult::Error("a frame could not be drawn");
  if (frameBrightness_.size() < 3) return StepResult::Error("fewer than three frames were watched");
  if (const std::optional<Flash> flash = FindFlash(frameBrightness_, jump)) {
    return StepResult::Fail("no frame brighter or darker than both neighbours by " + std::to_string(jump),
                            DescribeFlash(*flash) + " (of " + std::to_string(frameBrightness_.size()) +
                                " frames watched)");
  }
  std::cout << "verbosa: no flash in " << frameBrightness_.size() << " frames" << std::endl;
  return StepResult::Ok();
}

StepResult HeadlessRunner::RunQuit(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: quit");
  return StepResult::Quit();
}

// The process ends on the spot, as when the system kills the game: no quit handlers, no
// destructors, the store left as its last commit left it. A later launch on the same data
// folder shows what survived.
StepResult HeadlessRunner::RunKill(const ScriptLine& line) {
  if (!line.args.empty()) return StepResult::Error("usage: kill");
  std::cout << "verbosa: killed by the script" << std::endl;
  std::_Exit(kKilledExitStatus);
  return StepResult::Ok();
}

}  // namespace headless
