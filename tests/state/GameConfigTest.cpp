/*
 * Checks how GameConfig turns a JSON document into field values, which server addresses it
 * accepts, and which document a launch ends up applying. The document tests hand text straight to
 * a bare GameConfig, while the fetch tests play whole launches through ConfigWorld against a
 * loopback HTTP server. A fetch test prepares the route and the cache first, then calls Launch,
 * steps frames until Ready, and reads counters fed by the configuration's events. The hint price
 * tells the sources apart: the packaged default gives 11, an earlier cache 7, and the answers 42
 * or 99.
 */
#include "state/GameConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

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

namespace Quillet {
namespace {

using testing_http::Answer;
using testing_http::TestHttpServer;

// RunFor turns seconds into frames with its own factor of 60, so the two have to change together.
constexpr double kFrame = 1.0 / 60.0;
// Only two keys are present, so a test that falls back to this document reads 11 and 3 here and
// zero for the other numbers. 11 has to stay different from the 7, 42 and 99 used in caches and
// answers.
constexpr const char* kPackagedDocument = R"({"hint_coins": 11, "sync_every_x": 3})";

// An absent file yields a marker text instead of an empty string, so a comparison can tell it from
// a file that exists but is empty.
std::string ReadText(const std::filesystem::path& path) {
  return engine::ReadFileBytes(path.string()).value_or("<missing>");
}

// Creates the parent folders first, because a stream does not make them and would write nothing.
// Binary mode keeps newlines untouched, and the temporary stream closes at the end of its
// statement, so the file is complete when this returns.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One launch after another on the same device: a player data folder and a packaged default
// that survive between launches, the real HTTP client, and a scene per launch stepped at 60
// frames per second with the HTTP client polled before each frame.
class ConfigWorld {
 public:
  // Puts the packaged document on disk before the resource root points at it, then replaces the
  // server pull with a recorder. Nothing launches yet, so a test can still change files, stored
  // values or the platform before it calls Launch.
  ConfigWorld() : services_({&store, &platform, &http, nullptr}) {
    platform.dataPath = (folder.path() / "player").string();
    WriteText(folder.path() / "assets" / "Data" / "quillet", kPackagedDocument);
    // The root is static and outlives this object, so the old value is kept for the destructor to
    // put back.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot((folder.path() / "assets").string());
    // The replacement only notes the call and keeps its callback, which lets a test decide when
    // the pull finishes. It captures this world, so the hook has to be cleared before the world
    // goes.
    GameConfig::SetServerPull([this](bool isFirstIn, std::function<void()> settled) {
      pullFirstIn.push_back(isFirstIn);
      pullSettled = std::move(settled);
    });
  }
  // The scene goes first, while the hook, the services and the files its components may use still
  // exist. Only then is the hook with its captured pointer removed and the resource root given
  // back to later tests.
  ~ConfigWorld() {
    scene_.reset();
    GameConfig::SetServerPull(nullptr);
    engine::Resources::SetRoot(previousRoot_);
  }

  // Built from the platform's data path on each call, so it names the same file across all
  // launches of one world.
  std::filesystem::path CachePath() const { return std::filesystem::path(platform.dataPath) / "config_online.json"; }

  // Starts a launch: the configuration object wakes and the loading screen asks for it.
  GameConfig& Launch(const std::string& serverBase) {
    // The earlier scene is destroyed before the new one is built; assigning alone would build the
    // new scene first and have both alive for a moment. A GameConfig reference from a previous
    // Launch is dangling from here on.
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>("Loading");
    // The event counters describe one launch only. pullFirstIn is left out on purpose of this
    // reset, so it lists the pulls of successive launches in order.
    settledCount = initCount = completedCount = failedCount = 0;
    GameConfigSettings settings;
    settings.serverBase = serverBase;
    // The component wakes inside AddComponent, before the handlers below are attached. They are
    // all in place before the fetch is asked for, so an event raised during that call is counted
    // too.
    GameConfig& config = scene_->Root().AddChild("GameConfig").AddComponent<GameConfig>(settings);
    config.onStartupRequestSettled.Subscribe([this] { ++settledCount; });
    config.onInitCompleted.Subscribe([this] { ++initCount; });
    config.downloadCompleted.Subscribe([this] { ++completedCount; });
    config.downloadFailed.Subscribe([this] { ++failedCount; });
    config.TryFetchConfigFileWithInit();
    return config;
  }

  // Polling comes before the step, so an answer that has already arrived is delivered before the
  // scene's time moves on and the time-out can fall due.
  void Frame(bool pollHttp = true) {
    if (pollHttp) http.Poll();
    scene_->Step(kFrame);
  }
  // Frames with a short real pause each, so loopback answers can arrive between them.
  void RunFor(double seconds) {
    // Adding a half rounds to the nearest frame, where plain truncation could lose one to a
    // product just under a whole number. For 2.9 seconds it gives int(174.5), which is 174 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Runs until `done` holds; false after `limit` seconds of engine time.
  template <typename Predicate>
  bool RunUntil(Predicate done, double limit = 10.0) {
    // The condition is tested before the limit and before any frame, so one that already holds
    // returns true without stepping the scene.
    while (!done()) {
      // The limit is compared with the scene's clock, not with the time since this call. A call
      // made 4 seconds into a launch with the default limit has about 6 seconds left.
      if (Now() > limit) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  double Now() const { return scene_->Now(); }

  // Declared first and therefore destroyed last, so the folder outlives every member that may hold
  // a path into it.
  testing_support::TempDir folder{"gameconfig"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  desktop::CurlHttpClient http;
  int settledCount = 0, initCount = 0, completedCount = 0, failedCount = 0;
  // One entry for each pull started, holding its isFirstIn argument; it grows over the whole life
  // of the world.
  std::vector<bool> pullFirstIn;
  // The callback of the latest pull. It is empty until a pull has started, and calling an empty
  // std::function throws.
  std::function<void()> pullSettled;

 private:
  // Holds pointers to store, platform and http, so it is declared after them: it is built once
  // they exist and is gone before they are destroyed.
  engine::ScopedServices services_;
  std::string previousRoot_;
  std::unique_ptr<engine::Scene> scene_;
};

// ---------------------------------------------------------------------------------------------
// Applying a document

TEST(GameConfigDocumentTest, ReadsEveryFieldOfAFullDocument) {
  GameConfig config;
  // Asserted, not merely expected, because after a refused document every check below would fail
  // for the same reason.
  ASSERT_TRUE(config.ApplyDocumentText(R"({
    "hint_coins": 25.5, "bonus_coins": 2, "star_coins": 5, "video_reward_coins": 30,
    "chapter_reward_coins": 80, "init_coins": 150, "sync_every_x": 4,
    "brilliance_number": [1, 2, 4], "review_level": [5, 12],
    "daily_reward": [{"type": "coins", "count": 10, "prob": 0.5}, {"type": "half", "count": 30, "prob": 1.5}],
    "full_ads": {"after_level": 5, "time_restrict": 90, "every_level": 2, "after_level_every_one": 30},
    "banner_ads": {"after_level": 3},
    "notification": [{"after_day": 1, "content": "Come back"}, {"after_day": 3, "content": "Miss you"}],
    "banner_id": "b", "full_id": "f", "reward_id": "r",
    "fb_banner_id": "fb", "fb_full_id": "ff", "fb_reward_id": "fr",
    "admob_banner_first": 0, "admob_full_first": 1, "admob_reward_first": 2,
    "high_admob_banner_id": "hab", "high_admob_full_id": "haf", "high_admob_reward_id": "har",
    "high_fb_banner_id": "hfb", "high_fb_full_id": "hff", "high_fb_reward_id": "hfr",
    "update_type": 2, "update_times": 3, "update_versions": "12,x,15", "update_package": "pkg.new",
    "interad_delay": 4
  })"));
  // A coin price may have a fraction, unlike sync_every_x, where the range test below shows 2.9
  // being turned down.
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 25.5f);
  EXPECT_FLOAT_EQ(config.BonusWordRewardCoins, 2);
  EXPECT_FLOAT_EQ(config.StarWordLetterRewardCoins, 5);
  EXPECT_FLOAT_EQ(config.VideoRewardCoins, 30);
  EXPECT_FLOAT_EQ(config.ChapterRewardCoins, 80);
  EXPECT_FLOAT_EQ(config.InitCoins, 150);
  EXPECT_EQ(config.SyncEveryX, 4);
  EXPECT_EQ(config.BrillianceNumbers, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(config.ReviewLevels, (std::vector<int>{5, 12}));
  ASSERT_EQ(config.DailyReward.size(), 2u);
  EXPECT_EQ(config.DailyReward[1].type, "half");
  EXPECT_EQ(config.DailyReward[1].count, 30);
  // 1.5 is accepted, so despite the key's name the value is not limited to one.
  EXPECT_FLOAT_EQ(config.DailyReward[1].prob, 1.5f);
  EXPECT_EQ(config.FullAds.afterLevel, 5);
  EXPECT_EQ(config.FullAds.timeRestrict, 90);
  EXPECT_EQ(config.FullAds.everyLevel, 2);
  EXPECT_EQ(config.FullAds.afterleveleveryone, 30);
  EXPECT_EQ(config.BannerAds.afterLevel, 3);
  ASSERT_EQ(config.Notifications.size(), 2u);
  EXPECT_EQ(config.Notifications[1].AfterDay, 3);
  EXPECT_EQ(config.Notifications[1].Content, "Miss you");
  EXPECT_EQ(config.online_banner_id, "b");
  EXPECT_EQ(config.online_fb_reward_id, "fr");
  // The three flags were given as 0, 1 and 2: zero reads as false, and both other numbers read as
  // true.
  EXPECT_FALSE(config.online_admob_banner_first);
  EXPECT_TRUE(config.online_admob_full_first);
  EXPECT_TRUE(config.online_admob_reward_first);
  EXPECT_EQ(config.high_admob_banner_id, "hab");
  EXPECT_EQ(config.high_fb_reward_id, "hfr");
  EXPECT_EQ(config.update_type, 2);
  EXPECT_EQ(config.update_times, 3);
  // The part that is no number becomes 0 and keeps its place, so the entries after it do not move
  // up.
  EXPECT_EQ(config.update_versions, (std::vector<int>{12, 0, 15}));
  EXPECT_EQ(config.update_package, "pkg.new");
  EXPECT_EQ(config.interad_delay, 4);
}

// An empty object is a valid document. A missing key therefore reads as zero or empty and does not
// bring back the packaged value; that happens only for a key that is present with an unusable
// value.
TEST(GameConfigDocumentTest, MissingKeysReadZeroEmptyOrStartValues) {
  GameConfigSettings settings;
  // The start value of update_package comes from this setting, which is why the check below
  // expects it back unchanged.
  settings.applicationId = "app.id";
  GameConfig config(settings);
  ASSERT_TRUE(config.ApplyDocumentText("{}"));
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 0);
  EXPECT_FLOAT_EQ(config.ChapterRewardCoins, 0);
  EXPECT_EQ(config.SyncEveryX, 0);
  EXPECT_TRUE(config.BrillianceNumbers.empty());
  EXPECT_TRUE(config.ReviewLevels.empty());
  EXPECT_TRUE(config.DailyReward.empty());
  EXPECT_EQ(config.FullAds.afterLevel, 0);
  EXPECT_EQ(config.BannerAds.afterLevel, 0);
  EXPECT_TRUE(config.Notifications.empty());
  // Every high_ identifier becomes empty once the document lacks one of them.
  EXPECT_EQ(config.high_admob_banner_id, "");
  // The first and the last of the six identifiers stand for the whole group.
  EXPECT_EQ(config.high_fb_reward_id, "");
  EXPECT_TRUE(config.online_admob_banner_first);
  // Without "update_package" the update fields keep their start values.
  EXPECT_EQ(config.update_package, "app.id");
  EXPECT_TRUE(config.update_versions.empty());
  EXPECT_EQ(config.interad_delay, 0);
}

// Three groups are judged independently within one document: the fb identifiers, the admob "first"
// flags and the high_ identifiers. A row that completes one group leaves the others incomplete, so
// its flags show that completing one does not fill another. In the fourth row the flags are
// complete and all 0, so they read false while both identifier groups stay empty.
TEST(GameConfigDocumentTest, IdentifierGroupsAreAllOrNothing) {
  struct Case {
    const char* document;
    bool fbEmpty;
    // An incomplete group reads as all true, so a false here needs a document that carries all
    // three flags.
    bool firstFlagsAllTrue;
    bool highEmpty;
  };
  const Case cases[] = {
      // fb_reward_id missing: all three fb identifiers empty.
      {R"({"fb_banner_id": "a", "fb_full_id": "b"})", true, true, true},
      {R"({"fb_banner_id": "a", "fb_full_id": "b", "fb_reward_id": "c"})", false, true, true},
      // One "first" flag missing: all three true, whatever the others say.
      {R"({"admob_banner_first": 0, "admob_full_first": 0})", true, true, true},
      {R"({"admob_banner_first": 0, "admob_full_first": 0, "admob_reward_first": 0})", true, false, true},
      // Five of the six high_ keys: all six empty, the built-in values gone too.
      {R"({"high_admob_banner_id": "1", "high_admob_full_id": "2", "high_admob_reward_id": "3",
           "high_fb_banner_id": "4", "high_fb_full_id": "5"})",
       true, true, true},
      {R"({"high_admob_banner_id": "1", "high_admob_full_id": "2", "high_admob_reward_id": "3",
           "high_fb_banner_id": "4", "high_fb_full_id": "5", "high_fb_reward_id": "6"})",
       true, true, false},
  };
  for (const auto& c : cases) {
    // A new object for each row, so nothing applied by an earlier document can hide a value that
    // this one should have cleared.
    GameConfig config;
    ASSERT_TRUE(config.ApplyDocumentText(c.document)) << c.document;
    // The three are joined before the comparison: true means that each one is empty, false that at
    // least one is filled.
    EXPECT_EQ(config.online_fb_banner_id.empty() && config.online_fb_full_id.empty() &&
                  config.online_fb_reward_id.empty(),
              c.fbEmpty)
        << c.document;
    EXPECT_EQ(config.online_admob_banner_first && config.online_admob_full_first &&
                  config.online_admob_reward_first,
              c.firstFlagsAllTrue)
        << c.document;
    EXPECT_EQ(config.high_admob_banner_id.empty() && config.high_fb_reward_id.empty(), c.highEmpty) << c.document;
  }
}

// The text is cut at commas and each part is read as a number, with blanks around it ignored and 0
// for a part that holds none. So " 3, 4 ," has three parts and gives 3, 4 and 0, the last from the
// empty part after the final comma. A wholly empty text is the exception: it gives no versions at
// all, not a single 0.
TEST(GameConfigDocumentTest, UpdateVersionsText) {
  struct Case {
    const char* document;
    std::vector<int> versions;
  };
  const Case cases[] = {
      {R"({"update_package": "p", "update_versions": "12,x,15"})", {12, 0, 15}},
      {R"({"update_package": "p", "update_versions": "87"})", {87}},
      {R"({"update_package": "p", "update_versions": " 3, 4 ,"})", {3, 4, 0}},
      // A package without versions used to stop the whole apply step; it now offers no update.
      {R"({"update_package": "p"})", {}},
      {R"({"update_package": "p", "update_versions": ""})", {}},
      // Versions without a package are ignored.
      {R"({"update_versions": "87"})", {}},
  };
  for (const auto& c : cases) {
    GameConfig config;
    ASSERT_TRUE(config.ApplyDocumentText(c.document)) << c.document;
    EXPECT_EQ(config.update_versions, c.versions) << c.document;
  }
}

// A number outside its field's range, or a value that is no number, is not applied: the packaged
// default's value stands (and is logged). Numbers far past any int or float convert safely too.
TEST(GameConfigDocumentTest, NumbersOutsideTheirRangeKeepThePackagedDefault) {
  testing_support::TempDir folder("config-ranges");
  // This has to be on disk, with the root pointing to it, before a document is applied, because
  // refused values are taken from here. A fallback of 3 for sync_every_x can then be told from the
  // 0 that a missing key gives.
  WriteText(folder.path() / "Data" / "quillet", R"({"hint_coins": 25, "sync_every_x": 3,
      "brilliance_number": [1, 2, 3], "daily_reward": [{"type": "coins", "count": 10, "prob": 30}],
      "full_ads": {"after_level": 5, "every_level": 2}, "notification": [{"after_day": 1, "content": "x"}],
      "interad_delay": 1, "update_package": "app", "update_type": 0, "review_level": [6]})");
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(folder.path().string());
  struct Case {
    const char* document;
    // Returns void because the ASSERT_EQ in two of the lambdas only compiles in a void function.
    // When one fails it leaves the lambda alone, and the loop goes on with the next row.
    std::function<void(const GameConfig&)> check;
    size_t logged;  // lines saying a value was not applied
  };
  // A refused list logs one line however many of its items are bad. The row with four huge numbers
  // picks values that would look harmless after a careless cut to 32 bits: 4294967296 is 2 to the
  // power of 32 and would become 0, and 18446744073709551615 would become -1.
  const Case cases[] = {
      {R"({"hint_coins": -50})", [](const GameConfig& c) { EXPECT_EQ(c.HintRequiredCoins, 25.0f); }, 1},
      {R"({"hint_coins": 1e300})", [](const GameConfig& c) { EXPECT_EQ(c.HintRequiredCoins, 25.0f); }, 1},
      {R"({"hint_coins": "lots"})", [](const GameConfig& c) { EXPECT_EQ(c.HintRequiredCoins, 25.0f); }, 1},
      {R"({"hint_coins": 12.5})", [](const GameConfig& c) { EXPECT_EQ(c.HintRequiredCoins, 12.5f); }, 0},
      {R"({"sync_every_x": 2.9})", [](const GameConfig& c) { EXPECT_EQ(c.SyncEveryX, 3); }, 1},
      {R"({"sync_every_x": 1e30})", [](const GameConfig& c) { EXPECT_EQ(c.SyncEveryX, 3); }, 1},
      {R"({"sync_every_x": -2})", [](const GameConfig& c) { EXPECT_EQ(c.SyncEveryX, 3); }, 1},
      {R"({})", [](const GameConfig& c) { EXPECT_EQ(c.SyncEveryX, 0); }, 0},  // missing still reads 0
      {R"({"brilliance_number": [1, "two", 3.7]})",
       [](const GameConfig& c) { EXPECT_EQ(c.BrillianceNumbers, (std::vector<int>{1, 2, 3})); }, 1},
      {R"({"brilliance_number": [4294967296, -4294967296, 18446744073709551615, 1e19]})",
       [](const GameConfig& c) { EXPECT_EQ(c.BrillianceNumbers, (std::vector<int>{1, 2, 3})); }, 1},
      {R"({"brilliance_number": [4, 6]})",
       [](const GameConfig& c) { EXPECT_EQ(c.BrillianceNumbers, (std::vector<int>{4, 6})); }, 0},
      {R"({"daily_reward": [{"type": "coins", "count": "x"}, {"type": "coins", "count": 5, "prob": -1}]})",
       [](const GameConfig& c) {
         // The document lists two rewards and the packaged one a single reward, so the size alone
         // shows which list was taken. It is asserted first because the next line indexes the
         // list.
         ASSERT_EQ(c.DailyReward.size(), 1u);
         EXPECT_EQ(c.DailyReward[0].count, 10);
       },
       1},  // the list is taken whole from the packaged document at its first bad item
      {R"({"full_ads": {"after_level": -1, "every_level": 4}})",
       [](const GameConfig& c) {
         // Unlike a list, an object falls back field by field: the refused -1 is replaced by the
         // packaged 5, while every_level keeps the document's 4.
         EXPECT_EQ(c.FullAds.afterLevel, 5);
         EXPECT_EQ(c.FullAds.everyLevel, 4);
       },
       1},
      {R"({"notification": [{"after_day": 1e9, "content": "y"}]})",
       [](const GameConfig& c) {
         // 1e9 would fit into an int, so this row shows that after_day has a tighter limit than
         // its type.
         ASSERT_EQ(c.Notifications.size(), 1u);
         EXPECT_EQ(c.Notifications[0].Content, "x");
       },
       1},
      {R"({"interad_delay": -1e30})", [](const GameConfig& c) { EXPECT_EQ(c.interad_delay, 1); }, 1},
      {R"({"interad_delay": null})", [](const GameConfig& c) { EXPECT_EQ(c.interad_delay, 1); }, 1},
      {R"({"interad_delay": 7})", [](const GameConfig& c) { EXPECT_EQ(c.interad_delay, 7); }, 0},
      {R"({"update_package": "x", "update_type": 9223372036854775807})",
       [](const GameConfig& c) { EXPECT_EQ(c.update_type, 0); }, 1},
      {R"({"review_level": [0, 20]})", [](const GameConfig& c) { EXPECT_EQ(c.ReviewLevels, (std::vector<int>{6})); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // Created inside the loop and before the document is applied, so the count below covers this
    // row alone.
    engine::LogCapture log;
    GameConfig config;
    ASSERT_TRUE(config.ApplyDocumentText(c.document));
    c.check(config);
    EXPECT_EQ(log.Count("is outside its range"), c.logged);
  }
  // The root is static, so without this later tests would look for their resources in this test's
  // temporary folder.
  engine::Resources::SetRoot(previousRoot);
}

// The first three texts fail to parse. The last two are valid JSON, but an array and a bare number
// have no keys to read, so they are refused as well.
TEST(GameConfigDocumentTest, RejectsTextThatIsNotAJsonObject) {
  for (const char* text : {"", "not json", "{\"hint_coins\": 5", "[1, 2]", "42"}) {
    GameConfig config;
    EXPECT_FALSE(config.ApplyDocumentText(text)) << text;
    // A refused text changes nothing, even though the cut-off one already shows a hint price of 5:
    // the field keeps its start value of 0.
    EXPECT_FLOAT_EQ(config.HintRequiredCoins, 0);
  }
}

// CheckedServerBase returns the address in the form the game will use, or an empty string when it
// refuses it. Scheme and host come back in lower case while the path keeps its letters, as in the
// row ending in /Api. Plain http passes only for the loopback host, compared as a whole and not as
// a prefix.
TEST(GameConfigDocumentTest, ServerAddressMustBeHttpsOrThisMachine) {
  struct Case {
    const char* given;
    // Empty stands for a refused address and also for none being given, so callers meet a single
    // "no server" case.
    const char* used;
  };
  // The fetch adds /quillet.json to the base, which is why a trailing slash is dropped and a query
  // is refused: the added path would end up inside the query. Ports are accepted from 1 to 65535,
  // so 0, 65536 and 80x each void the whole address.
  const Case cases[] = {
      {"https://games.verbosa.app", "https://games.verbosa.app"},
      {"https://games.verbosa.app:8443/api/", "https://games.verbosa.app:8443/api"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://localhost/", "http://localhost"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"", ""},
      {"http://games.verbosa.app", ""},         // progress would travel unencrypted
      {"http://localhost.evil.example", ""},  // only the loopback host itself
      {"http://127.0.0.1.nip.example:80", ""},
      {"ftp://127.0.0.1", ""},
      {"games.verbosa.app", ""},
      {"https://", ""},
      {"https://host/x?debug=1", ""},
      {"https://host /x", ""},
      // The host is what follows a user name: this one is not this machine.
      {"http://127.0.0.1:1@127.0.0.2:8080", ""},
      {"https://user@games.verbosa.app", ""},
      {"http://localhost@evil.example", ""},
      {"HTTP://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"HTTPS://Games.Verbosa.App/Api", "https://games.verbosa.app/Api"},
      {"Http://evil.example", ""},
      {"http://[::1]", "http://[::1]"},
      {"http://[::2]:80", ""},
      {"http://[::1", ""},
      {"http://127.0.0.1:0", ""},
      {"http://127.0.0.1:65536", ""},
      {"http://127.0.0.1:80x", ""},
      {"http://127.0.0.1\\@evil.example", ""},
  };
  // One capture spans the table, since the refusal message only has to show up, not once per row.
  engine::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(GameConfig::CheckedServerBase(c.given), c.used) << c.given;
  EXPECT_TRUE(log.Contains("game server address refused"));
}

// The packaged default is content: it must carry every key the game reads, so a first launch
// without network plays with real numbers.
TEST(GameConfigDocumentTest, PackagedDefaultCarriesEveryKey) {
  // Reads the real assets folder of the source tree, not a temporary one, so editing the shipped
  // document can make this test fail.
  engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
  const auto text = engine::Resources::ReadBytes(GameConfig::kPackagedDefault);
  ASSERT_TRUE(text.has_value());
  // Throws on malformed text, which the test framework reports as a failure of this test.
  const auto doc = nlohmann::json::parse(*text);
  // A key that the game starts to read has to be added here by hand. The check runs one way only:
  // extra keys in the document pass.
  const std::set<std::string> required = {
      "hint_coins", "bonus_coins", "star_coins", "video_reward_coins", "chapter_reward_coins", "init_coins",
      "sync_every_x", "brilliance_number", "review_level", "daily_reward", "full_ads", "banner_ads",
      "notification", "banner_id", "full_id", "reward_id", "fb_banner_id", "fb_full_id", "fb_reward_id",
      "admob_banner_first", "admob_full_first", "admob_reward_first", "high_admob_banner_id",
      "high_admob_full_id", "high_admob_reward_id", "high_fb_banner_id", "high_fb_full_id",
      "high_fb_reward_id", "update_type", "update_times", "update_versions", "update_package",
      "interad_delay"};
  for (const auto& key : required) EXPECT_TRUE(doc.contains(key)) << key;
  for (const auto& key : {"after_level", "time_restrict", "every_level", "after_level_every_one"}) {
    EXPECT_TRUE(doc["full_ads"].contains(key)) << key;
  }

  GameConfig config;
  // Being present is not enough, since a key holding 0 or an empty list would pass the checks
  // above. Applying the text shows that the values arrive in the fields as usable numbers.
  ASSERT_TRUE(config.ApplyDocumentText(*text));
  EXPECT_GT(config.HintRequiredCoins, 0);
  EXPECT_GT(config.SyncEveryX, 0);
  EXPECT_FALSE(config.BrillianceNumbers.empty());
  EXPECT_FALSE(config.DailyReward.empty());
  // A single reward may carry a weight of 0; only the sum has to be above zero.
  float weights = 0;
  for (const auto& item : config.DailyReward) weights += item.prob;
  EXPECT_GT(weights, 0);
  // An exact count, so adding or removing a packaged notification means changing this number too.
  EXPECT_EQ(config.Notifications.size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Fetching at start-up

TEST(GameConfigFetchTest, GoodDownloadIsCachedAndAppliedAtOnceThenServesOfflineLaunches) {
  ConfigWorld world;
  TestHttpServer server;
  const std::string document = R"({"hint_coins": 42, "sync_every_x": 5})";
  server.SetRoute("/quillet.json", Answer(200, "OK", document));

  // The address is given without a path; the configuration adds /quillet.json itself, as the
  // request line checked below shows.
  GameConfig& config = world.Launch(server.Url(""));
  ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
  EXPECT_LT(world.Now(), 1.0);  // did not wait for the time-out
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 42);
  // The cache holds the server's text byte for byte, not a document written out again from the
  // parsed values.
  EXPECT_EQ(ReadText(world.CachePath()), document);
  EXPECT_EQ(world.completedCount, 1);
  EXPECT_EQ(world.failedCount, 0);
  EXPECT_EQ(server.RequestLines(), std::vector<std::string>{"GET /quillet.json HTTP/1.1"});
  world.RunFor(4.0);  // past the cancelled time-out: nothing more happens
  EXPECT_EQ(world.settledCount, 1);
  EXPECT_EQ(world.initCount, 1);

  // Next launch without a server: the cached document is applied.
  testing_http::RefusingPort offline;
  // The same world keeps its data folder, so the cache from the first launch is still there. The
  // config reference above must not be used from here on, because its scene is destroyed.
  GameConfig& next = world.Launch("http://127.0.0.1:" + std::to_string(offline.Port()));
  ASSERT_TRUE(world.RunUntil([&] { return next.Ready; }));
  EXPECT_FLOAT_EQ(next.HintRequiredCoins, 42);
  EXPECT_EQ(next.SyncEveryX, 5);
  // Launch reset the counters, so this single failure belongs to the offline launch.
  EXPECT_EQ(world.failedCount, 1);
}

// However a download fails, the launch is ready within a second, without waiting for the time-out,
// and raises each of its events once. The answers carry 99 wherever they carry a price, so any
// trace of a failed answer in the applied value would show.
TEST(GameConfigFetchTest, FailedDownloadsKeepTheCacheAndApplyTheStoredDocument) {
  struct Case {
    const char* name;
    testing_http::Route route;
    // When true, the cached text is written before the launch and has to come through it
    // unchanged.
    bool earlierCache;
    float appliedHint;  // 11 is the packaged default, 7 the earlier cache
  };
  const std::string cached = R"({"hint_coins": 7})";
  // Status 200 alone does not make a good answer. The cut-off document lacks only its closing
  // brace, so it shows that the body is parsed before it may replace the cache or be applied.
  const Case cases[] = {
      {"not found", Answer(404, "Not Found", R"({"hint_coins": 99})"), false, 11},
      {"server error", Answer(500, "Internal Server Error", R"({"hint_coins": 99})"), true, 7},
      {"200 with a body that is not JSON", Answer(200, "OK", "<html>captive portal</html>"), true, 7},
      {"200 with a cut-off document", Answer(200, "OK", R"({"hint_coins": 99)"), false, 11},
      {"closed without an answer", testing_http::CloseWithoutAnswer(), true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigWorld world;
    TestHttpServer server;
    server.SetRoute("/quillet.json", c.route);
    // Has to come before Launch, which is what starts the fetch.
    if (c.earlierCache) WriteText(world.CachePath(), cached);

    GameConfig& config = world.Launch(server.Url(""));
    ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
    EXPECT_LT(world.Now(), 1.0);
    EXPECT_FLOAT_EQ(config.HintRequiredCoins, c.appliedHint);
    EXPECT_EQ(world.failedCount, 1);
    EXPECT_EQ(world.completedCount, 0);
    // The cache is exactly what it was before: absent, or the earlier document.
    if (c.earlierCache) {
      EXPECT_EQ(ReadText(world.CachePath()), cached);
    } else {
      EXPECT_FALSE(std::filesystem::exists(world.CachePath()));
    }
    // Runs past the 3 second time-out to show that it does not settle a launch that the failure
    // has already settled.
    world.RunFor(4.0);
    EXPECT_EQ(world.settledCount, 1);
    EXPECT_EQ(world.initCount, 1);
  }
}

// A server that accepts the request and stays silent gives no error to react to, so only the
// time-out can end the wait. Both rounds end the same way and differ in the stored document that
// is applied: 7 from the cache or 11 from the package.
TEST(GameConfigFetchTest, SilentServerTimesOutAfterThreeSecondsAndAppliesOnce) {
  for (const bool earlierCache : {false, true}) {
    SCOPED_TRACE(earlierCache ? "with a cache" : "without a cache");
    ConfigWorld world;
    TestHttpServer server;
    server.SetRoute("/quillet.json", testing_http::Stall());
    if (earlierCache) WriteText(world.CachePath(), R"({"hint_coins": 7})");

    GameConfig& config = world.Launch(server.Url(""));
    // 174 frames, six short of the 180 that make up three seconds, so the launch must still be
    // waiting.
    world.RunFor(2.9);
    EXPECT_FALSE(config.Ready);
    EXPECT_EQ(world.settledCount, 0);
    ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
    // Two frames, about 0.033 seconds, allow for the time-out falling between steps and for
    // rounding in the summed frame times.
    EXPECT_NEAR(world.Now(), 3.0, 2 * kFrame);
    EXPECT_FLOAT_EQ(config.HintRequiredCoins, earlierCache ? 7.0f : 11.0f);
    EXPECT_EQ(world.failedCount, 1);
    EXPECT_EQ(world.settledCount, 1);
    world.RunFor(1.0);
    EXPECT_EQ(world.settledCount, 1);
    EXPECT_EQ(world.initCount, 1);
  }
}

// Two clocks matter here: the time-out counts engine time, while the server delays its answer by
// 600 real milliseconds. Stepping 180 frames without pauses reaches the time-out well before that
// answer is sent.
TEST(GameConfigFetchTest, AnswerArrivingAfterTheTimeOutIsIgnored) {
  ConfigWorld world;
  TestHttpServer server;
  server.SetRoute("/quillet.json", testing_http::Delayed(Answer(200, "OK", R"({"hint_coins": 99})"), 600));
  GameConfig& config = world.Launch(server.Url(""));
  // Let the request reach the server, then run to the time-out faster than the server answers.
  ASSERT_TRUE(world.RunUntil([&] { return !server.RequestLines().empty(); }, 1.0));
  while (!config.Ready) world.Frame();
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 11);
  // Keep the frames going well past the moment the answer was sent.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
  // Measured in real time because the server's delay is. The 900 milliseconds start after the
  // request was seen, so they cover the whole 600 and leave time for delivery.
  while (std::chrono::steady_clock::now() < until) {
    world.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The late answer is a valid document, yet it is not even kept for the next launch.
  EXPECT_FALSE(std::filesystem::exists(world.CachePath()));
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 11);
  EXPECT_EQ(world.completedCount, 0);
  EXPECT_EQ(world.failedCount, 1);
  EXPECT_EQ(world.settledCount, 1);
  EXPECT_EQ(world.initCount, 1);
}

// An answer past the cap is neither cached nor applied, and the log shows an excerpt of it, not
// all of it; a cache that big (left by an older build) is passed over for the packaged default.
TEST(GameConfigFetchTest, AnswerOverTheCapIsRefusedAndThePackagedDefaultApplies) {
  ConfigWorld world;
  TestHttpServer server;
  // The padding alone is as long as the cap and the text around it takes it over. The result is
  // still valid JSON, so its size is the only ground for refusing it.
  std::string huge = R"({"hint_coins": 99, "padding": ")";
  huge.append(GameConfig::kMaxDocumentBytes, 'x');
  huge += "\"}";
  server.SetRoute("/quillet.json", Answer(200, "OK", huge));
  engine::LogCapture log;
  GameConfig& config = world.Launch(server.Url(""));
  ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 11);
  EXPECT_FALSE(std::filesystem::exists(world.CachePath()));
  EXPECT_EQ(world.failedCount, 1);
  // The client stops reading at the cap the configuration asks for.
  EXPECT_TRUE(log.Contains("GameConfig: configuration download failed: answer larger than " +
                           std::to_string(GameConfig::kMaxDocumentBytes) + " bytes"));
  for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 1000u) << "logged whole";

  // The same text now plays the cache. The launch below gets no server address, so nothing but
  // this file and the packaged default can supply values.
  WriteText(world.CachePath(), huge);
  // Clears the lines of the first launch, so the checks below can only be met by the second one.
  log.Clear();
  GameConfig& next = world.Launch("");
  ASSERT_TRUE(world.RunUntil([&] { return next.Ready; }));
  EXPECT_FLOAT_EQ(next.HintRequiredCoins, 11);
  EXPECT_TRUE(log.Contains("GameConfig: the cached configuration is"));
  for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 5000u) << "logged whole";
}

// The torn text still shows a hint price of 7, but nothing is salvaged from it: the whole file is
// passed over and 11 applies.
TEST(GameConfigFetchTest, CorruptCacheFallsBackToThePackagedDefault) {
  ConfigWorld world;
  WriteText(world.CachePath(), "{\"hint_coins\": 7, \"sync_ev");  // torn by an older build
  engine::LogCapture log;
  GameConfig& config = world.Launch("");  // no game server configured
  ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 11);
  EXPECT_EQ(world.initCount, 1);
  EXPECT_TRUE(log.Contains("not valid JSON"));
  world.RunFor(4.0);
  EXPECT_EQ(world.settledCount, 1);
}

// Becoming ready does not depend on finding a document. The init event is still raised once, so
// whatever waits for it can go on, with the hint price at its start value of 0.
TEST(GameConfigFetchTest, NoCacheNoDefaultStillBecomesReady) {
  ConfigWorld world;
  // The world's constructor wrote this file, so it can be removed only now, and it has to go
  // before Launch.
  std::filesystem::remove(world.folder.path() / "assets" / "Data" / "quillet");
  GameConfig& config = world.Launch("");
  ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
  EXPECT_FLOAT_EQ(config.HintRequiredCoins, 0);
  EXPECT_EQ(world.initCount, 1);
}

// Two parts of start-up report through the same event, the configuration fetch and the server
// pull, so a complete launch raises it twice.
TEST(GameConfigFetchTest, StartsTheServerPullBesideTheDownloadAndCountsItOnce) {
  ConfigWorld world;
  // The open count decides the pull's argument: 1 means a first start and gives true, 2 gives
  // false. It is read when the fetch is asked for, so it has to be stored before Launch.
  GUITypedStore::SetInt("CommonDataManager_GameOpenCount", 1);
  GameConfig& config = world.Launch("");
  // Checked before any frame has run, which shows that the pull starts within the request itself
  // and does not wait for the download.
  EXPECT_EQ(world.pullFirstIn, std::vector<bool>{true});
  ASSERT_TRUE(world.RunUntil([&] { return config.Ready; }));
  EXPECT_EQ(world.settledCount, 1);
  // Completes the pull by hand, which adds the second settled report.
  world.pullSettled();
  EXPECT_EQ(world.settledCount, 2);

  // A second fetch in the same launch changes nothing.
  config.TryFetchConfigFileWithInit();
  world.RunFor(4.0);
  EXPECT_EQ(world.pullFirstIn.size(), 1u);
  EXPECT_EQ(world.settledCount, 2);

  GUITypedStore::SetInt("CommonDataManager_GameOpenCount", 2);
  // The list was not cleared between launches, so it now holds the arguments of both.
  world.Launch("");
  EXPECT_EQ(world.pullFirstIn, (std::vector<bool>{true, false}));
}

// The network's code is stored only if it has exactly two letters and no code is stored yet. In
// the last row the player is on a "de" network but keeps the earlier "fr".
TEST(GameConfigFetchTest, WakingRecordsTheCountryOnceWhenItHasTwoLetters) {
  struct Case {
    const char* network;
    const char* stored;  // before the launch; nullptr for none
    const char* expected;
  };
  const Case cases[] = {{"fr", nullptr, "fr"}, {"", nullptr, nullptr}, {"usa", nullptr, nullptr}, {"de", "fr", "fr"}};
  for (const auto& c : cases) {
    ConfigWorld world;
    // The code is recorded while the component wakes, so both the network's code and any stored
    // one have to be set before Launch.
    world.platform.networkCountryCode = c.network;
    if (c.stored != nullptr) GUITypedStore::SetString("countryCode", c.stored);
    world.Launch("");
    // Asks for the key itself, because reading the text could not tell a missing entry from a
    // stored empty one.
    if (c.expected == nullptr) {
      EXPECT_FALSE(GUITypedStore::HasKey("countryCode")) << c.network;
    } else {
      EXPECT_EQ(GUITypedStore::GetString("countryCode"), c.expected) << c.network;
    }
  }
}

}  // namespace
}  // namespace Quillet
