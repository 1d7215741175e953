/*
 * Tests the progress sync against real loopback servers: what a snapshot contains, how often
 * updates are sent, and how the start-up pull ends when the server answers badly or not at all.
 * SyncWorld builds the configuration and the model in one scene and advances the HTTP client
 * together with the frames. Requests are checked from the server's side: SentSnapshots picks the
 * sync requests out of the received request lines and decrypts them back to JSON. Waiting is
 * measured in scene time, while each frame also sleeps briefly so that the real sockets can make
 * progress.
 */
#include "analytics/FacebookModel.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "analytics/HttpUtil.h"
#include "platform/desktop/CurlHttpClient.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "state/GUITypedStore.h"
#include "shell/GameLinks.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

using testing_http::TestHttpServer;

constexpr double kFrame = 1.0 / 60.0;
// The part of a request line before the encrypted snapshot; requests for other paths, such as the
// configuration file, do not match it.
constexpr std::string_view kQueryStart = "GET /cgi-bin/cgi_quillet?info=";

// A loopback port that takes connections (the kernel queues them) but never reads or answers:
// a server that has stopped responding.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and the kernel picks a free one. getsockname then reads
    // back which it was, and that has to happen after bind.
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
  // Copying is forbidden because two objects would close the same descriptor.
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The loading scene's two objects on a test device, stepped at 60 frames per second with the
// HTTP client polled before each frame.
class SyncWorld {
 public:
  // The content root and the links are set up before the components are added, and the
  // configuration is added before the model. The old root is remembered because it is global to
  // the process.
  explicit SyncWorld(const std::string& serverBase) : services_({&store, &platform, &http, nullptr}) {
    // Content for the languages the tests use, so the language prefix does not fall back.
    for (const char* name : {"Data/usl", "Data/ptl", "Data/arl"}) {
      const auto path = folder.path() / name;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << "levels";
    }
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(folder.path().string());
    WireGameLinks();
    platform.dataPath = folder.path().string();
    engine::Node& node = scene.Root().AddChild("Startup");
    config = &node.AddComponent<GameConfig>();
    model = &node.AddComponent<FacebookModel>(serverBase);
  }
  ~SyncWorld() { engine::Resources::SetRoot(previousRoot_); }

  void Frame() {
    http.Poll();
    scene.Step(kFrame);
    // A frame advances the scene by about 16.7 ms but real time by little more than the sleep, so
    // several engine seconds pass in a fraction of that time. Without the sleep, frames could run
    // out before the loopback server has answered.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 3.5 seconds gives 210 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  template <typename Predicate>
  bool RunUntil(Predicate done, double limit = 10.0) {
    const double end = scene.Now() + limit;
    while (!done()) {
      if (scene.Now() > end) return false;
      Frame();
    }
    return true;
  }

  testing_support::TempDir folder{"sync"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  desktop::CurlHttpClient http;

 private:
  engine::ScopedServices services_;
  std::string previousRoot_;

 public:
  // Declared after the services so that it is destroyed before them and before the HTTP client,
  // while its components can still reach both.
  engine::Scene scene{"Loading"};
  GameConfig* config = nullptr;
  FacebookModel* model = nullptr;
};

// Returns the snapshots in the order the server received them. A query that does not decrypt fails
// the test and is left out, so parsing never sees it. ordered_json keeps the fields in the order
// they were sent.
std::vector<nlohmann::ordered_json> SentSnapshots(const TestHttpServer& server) {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& line : server.RequestLines()) {
    if (line.rfind(kQueryStart, 0) != 0) continue;
    // Cuts between the known prefix and the last space: "GET /cgi-bin/cgi_quillet?info=XYZ
    // HTTP/1.1" leaves "XYZ".
    const std::string query = line.substr(kQueryStart.size(), line.rfind(' ') - kQueryStart.size());
    const auto text = FacebookModel::decrypt(query);
    EXPECT_TRUE(text.has_value()) << query;
    if (text) out.push_back(nlohmann::ordered_json::parse(*text));
  }
  return out;
}

TEST(FacebookModelTest, SnapshotCarriesTheProgressInTheServersOrder) {
  SyncWorld world("");
  // The platform values are set after the components were made and still appear in the snapshot,
  // so BuildSnapshot reads them when it is called.
  world.platform.systemLanguage = "Portuguese";
  world.platform.deviceModel = "Pixel 9";
  world.platform.appVersion = "2.4.1";
  GUITypedStore::SetString(GameData::KEY_DEVICE_ID, "Guest_0a1b2c3d-0000-4000-8000-123456789abc");
  GUITypedStore::SetInt(GameData::lastPlayingLevelOrderKey, 12);
  GUITypedStore::SetInt(GameData::REPORT_FULLAD_CNT_KEY, 3);
  GUITypedStore::SetInt(GameData::REPORT_VIDEOAD_CNT_KEY, 2);
  // Coins are cut to a whole number, not rounded: 199.9 is reported as 199.
  GUITypedStore::SetFloat(GameData::playerCointKey, 199.9f);
  GUITypedStore::SetString("countryCode", "br");
  GUITypedStore::SetInt(GameData::brilliancePointKey, 450);

  const std::string snapshot = FacebookModel::BuildSnapshot(GameData::GetDeviceId(), "update");
  // Compared as text, because the order of the fields is part of what is tested.
  EXPECT_EQ(snapshot,
            R"({"id":"Guest_0a1b2c3d-0000-4000-8000-123456789abc","level":12,"fullad":3,"videoad":2,)"
            R"("coins":199,"country":"br","model":"Pixel 9","days":1,"type":"update","version":"2.4.1",)"
            R"("point":450,"language":"pt"})");
}

TEST(FacebookModelTest, FreshInstallReportsTheDefaults) {
  SyncWorld world("");
  world.platform.systemLanguage = "Arabic";
  const auto snapshot = nlohmann::json::parse(FacebookModel::BuildSnapshot("Guest_x", "pull"));
  EXPECT_EQ(snapshot["level"], 1);
  EXPECT_EQ(snapshot["coins"], 200);
  EXPECT_EQ(snapshot["country"], "us");  // recorded from the network when the configuration woke
  EXPECT_EQ(snapshot["point"], 0);
  EXPECT_EQ(snapshot["type"], "pull");
  EXPECT_EQ(snapshot["language"], "ar");
}

// Requests number 1, 1 + n, 1 + 2n and so on are sent, where n is SyncEveryX. A value of zero or
// less is replaced by 3, and the replacement is written back to the configuration.
TEST(FacebookModelTest, UpdateCadenceFollowsSyncEveryX) {
  struct Case {
    int syncEveryX;
    int calls;
    int expectedSent;
    int configAfter;
  };
  const Case cases[] = {
      {0, 7, 3, 3},   // unset: every third request, first one included (1, 4, 7)
      {-2, 4, 2, 3},  // nonsense is treated the same
      {1, 5, 5, 1},   // every request
      {4, 9, 3, 4},   // 1, 5, 9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.syncEveryX);
    TestHttpServer server;
    SyncWorld world(server.Url(""));
    world.config->SyncEveryX = c.syncEveryX;
    for (int i = 0; i < c.calls; ++i) world.model->SynchronizeData();
    // sync_times counts the requests made, including those that the cadence holds back. It starts
    // from zero in each case because the model is new.
    EXPECT_EQ(world.model->sync_times, c.calls);
    EXPECT_EQ(world.config->SyncEveryX, c.configAfter);
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<int>(SentSnapshots(server).size()) >= c.expectedSent; }));
    // Twelve more frames after the expected number has arrived, so that a surplus request would
    // show up in the exact count below.
    world.RunFor(0.2);
    const auto sent = SentSnapshots(server);
    ASSERT_EQ(static_cast<int>(sent.size()), c.expectedSent);
    for (const auto& snapshot : sent) EXPECT_EQ(snapshot["type"], "update");
  }
}

TEST(FacebookModelTest, CoinChangesAskForAnUpdate) {
  TestHttpServer server;
  SyncWorld world(server.Url(""));
  // With a cadence of 1 no change is held back, so both coin changes must reach the server.
  world.config->SyncEveryX = 1;
  GameData& data = world.scene.Root().AddChild("GameData").AddComponent<GameData>();
  data.SetCoinBalance(250.5f);
  data.GetCoin(10);
  EXPECT_EQ(world.model->sync_times, 2);
  ASSERT_TRUE(world.RunUntil([&] { return SentSnapshots(server).size() == 2; }));
  const auto sent = SentSnapshots(server);
  // A set, because the two requests may arrive in either order. The balance goes from 250.5 to
  // 260.5, reported as 250 and 260.
  std::set<int> coins;
  for (const auto& snapshot : sent) coins.insert(snapshot["coins"].get<int>());
  EXPECT_EQ(coins, (std::set<int>{250, 260}));
}

TEST(FacebookModelTest, PullSettlesTheStartupGateWhateverTheServerDoes) {
  struct Case {
    const char* name;
    bool silent;   // a server that never answers
    double atMost; // engine seconds until the gate counts it
  };
  const Case cases[] = {{"answers 404 with a body that is no encoded text", false, 1.0},
                        {"never answers", true, 3.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestHttpServer server;
    SilentPort silent;
    SyncWorld world(c.silent ? silent.Url() : server.Url(""));
    engine::LogCapture log;
    int settled = 0;
    // No frame has run yet, so the scene time checked below is the time the pull took.
    world.scene.GetRoutines().Start(nullptr, world.model->PullData(true, [&] { ++settled; }));
    ASSERT_TRUE(world.RunUntil([&] { return settled > 0; }, 5.0));
    EXPECT_LE(world.scene.Now(), c.atMost);
    if (c.silent) {
      // Together with the upper bound of 3.2, this places the end of an unanswered pull just after
      // three seconds: the model gives up by itself.
      EXPECT_GT(world.scene.Now(), 3.0);
    }
    EXPECT_EQ(log.Count("request end"), 1u);
    // Half a second more gives a second completion the chance to show up; the gate must count the
    // pull once.
    world.RunFor(0.5);
    EXPECT_EQ(settled, 1);
    if (!c.silent) {
      const auto sent = SentSnapshots(server);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]["type"], "pull");
    }
  }
}

// The sync never reads its answers; one past the cap fails the request instead of filling memory.
TEST(FacebookModelTest, AnswerOverTheCapCountsAsFailed) {
  TestHttpServer server;
  server.SetRoute("/small", testing_http::Answer(200, "OK", "ok"));
  // One byte past the cap is the smallest answer that must fail.
  server.SetRoute("/huge", testing_http::Answer(200, "OK", std::string(HttpUtil::kMaxAnswerBytes + 1, 'x')));
  SyncWorld world(server.Url(""));
  for (const auto& [path, success] : {std::pair{"/small", true}, std::pair{"/huge", false}}) {
    SCOPED_TRACE(path);
    std::optional<MyServerHttpResponse> answer;
    world.scene.GetRoutines().Start(
        nullptr, HttpUtil::HttpGet(*world.model, server.Url(path), [&](const MyServerHttpResponse& r) { answer = r; }));
    ASSERT_TRUE(world.RunUntil([&] { return answer.has_value(); }, 5.0));
    EXPECT_EQ(answer->Sucess, success);
    // Holds for both answers: "ok" has two characters, and of the refused body no large part may
    // be passed on.
    EXPECT_LT(answer->Text.size(), 16u);
  }
}

TEST(FacebookModelTest, ConfigurationFetchStartsThePullAndTheGateReachesTwo) {
  TestHttpServer server;
  server.SetRoute("/quillet.json", testing_http::Answer(200, "OK", R"({"sync_every_x": 2})"));
  SyncWorld world(server.Url(""));
  // The configuration object of this world was made without a server; make one that has it.
  GameConfigSettings settings;
  settings.serverBase = server.Url("");
  GameConfig& config = world.scene.Root().AddChild("Config").AddComponent<GameConfig>(settings);
  int gate = 0;
  // Subscribed before the fetch starts, so neither signal can be missed. One comes from the
  // configuration request and one from the pull that follows it.
  config.onStartupRequestSettled.Subscribe([&] { ++gate; });
  config.TryFetchConfigFileWithInit();
  ASSERT_TRUE(world.RunUntil([&] { return gate == 2 && config.Ready; }, 2.0));
  // Longer than the three seconds after which a pull gives up, so a timer left running after a
  // successful pull would raise the gate to three here.
  world.RunFor(3.5);
  EXPECT_EQ(gate, 2);
  // The server also received the request for the configuration file, which SentSnapshots skips, so
  // the single entry is the pull.
  const auto sent = SentSnapshots(server);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "pull");
}

TEST(FacebookModelTest, WithoutAServerNothingIsSentAndThePullStillSettles) {
  SyncWorld world("");
  int settled = 0;
  world.scene.GetRoutines().Start(nullptr, world.model->PullData(false, [&] { ++settled; }));
  // No frame runs between Start and this check, so the pull settles within Start itself, before
  // any wait.
  EXPECT_EQ(settled, 1);
  world.config->SyncEveryX = 1;
  world.model->SynchronizeData();  // no crash, no request
  EXPECT_EQ(world.model->sync_times, 1);
}

TEST(FacebookModelTest, RequestAddressCarriesTheEncryptedSnapshot) {
  FacebookModel model("https://127.0.0.1:8443/");
  // The base ends in a slash and the path begins with one, yet the address has just one between
  // them. The model is built outside any scene, so RequestUrl depends on nothing but the base and
  // the text.
  EXPECT_EQ(model.RequestUrl("abc"), "https://127.0.0.1:8443/cgi-bin/cgi_quillet?info=jJWY");
}

}  // namespace
}  // namespace Quillet
