#pragma once
// The game's scenes on a test device: an engine with the loading and main scenes registered,
// an in-memory store, a fake platform whose data folder is a fresh temporary folder, the real
// HTTP client (tests that need a server start one on 127.0.0.1) and the packaged assets.
// Frames are 1/60 s; HTTP is polled before each one, as the runner does.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"
#include "engine/FakePlatform.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/TempDir.h"
#include "shell/GameStartup.h"

namespace Quillet::shelltest {

constexpr double kFrame = 1.0 / 60.0;

// A loopback port that takes connections (the kernel queues them) but never reads or answers:
// a game server that has stopped responding, to every path.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// What a node shows, or an empty part when there is no node or it has no image.
inline const engine::Image& ImageOf(const engine::Node* node) {
  static const engine::Image none{engine::Color::Clear(), "(none)"};
  const engine::Image* image = node != nullptr ? node->GetImage() : nullptr;
  return image != nullptr ? *image : none;
}

class ShellWorld {
 public:
  explicit ShellWorld(GameStartOptions options = {}, bool useHttp = false)
      : services_({&store, &platform, useHttp ? &http : nullptr, nullptr}) {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
    platform.dataPath = folder.path().string();
    useHttp_ = useHttp;
    RegisterGameScenes(engine, options);
  }
  ~ShellWorld() { engine::Resources::SetRoot(previousRoot_); }
  ShellWorld(const ShellWorld&) = delete;
  ShellWorld& operator=(const ShellWorld&) = delete;

  void Frame() {
    if (useHttp_) {
      http.Poll();
      // Give a loopback server a moment, so its answers arrive within the frames they would.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    engine.Step(kFrame);
  }
  void RunFor(double seconds) {
    const double end = engine.Now() + seconds - kFrame / 2;
    while (engine.Now() < end) Frame();
  }
  // Steps until `done` holds; false if `limit` seconds pass first.
  bool RunUntil(const std::function<bool()>& done, double limit = 30.0) {
    const double end = engine.Now() + limit;
    while (!done()) {
      if (engine.Now() > end) return false;
      Frame();
    }
    return true;
  }
  std::string ActiveScene() {
    engine::Scene* scene = engine.ActiveScene();
    return scene != nullptr ? scene->Name() : std::string();
  }
  bool InMainScene() { return ActiveScene() == kMainScene; }

  testing_support::TempDir folder{"shell"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::CurlHttpClient http;

 private:
  engine::ScopedServices services_;
  std::string previousRoot_;
  bool useHttp_ = false;

 public:
  // Declared last: its scenes go before the services they use.
  engine::Engine engine;
};

}  // namespace Quillet::shelltest
