#pragma once
// Every tunable number of the game: prices and rewards, the brilliance table, the daily gift
// table, ad frequency rules, reminder texts, the update prompt and the rating levels.
//
// At start-up the loading screen asks for the configuration once: the current document is
// downloaded from the game server ("/quillet.json"), racing a 3-second time-out on the engine
// clock. A good download is cached in the player's data folder and applied; otherwise the cache
// of an earlier launch is applied, or the packaged default "Data/quillet". Exactly one of the
// two paths applies the document and reports the settled request to the loading screen.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/SingleInstance.h"

namespace engine {
class HttpRequest;
}  // namespace engine

namespace Quillet {

struct DailyRewardItem {
  std::string type;
  int count = 0;
  float prob = 0.0f;
};

struct FullAdsConfig {
  int afterLevel = 0;
  int timeRestrict = 0;
  int everyLevel = 0;
  int afterleveleveryone = 0;
};

struct BannerAdsConfig {
  int afterLevel = 0;
};

struct NotificationItem {
  int AfterDay = 0;
  std::string Content;
};

// Values the build or the command line chooses; none of them is a secret.
struct GameConfigSettings {
  // Base address of the game server ("https://host:port"); empty means there is none and the
  // download fails at once (the cache or the packaged default is applied).
  std::string serverBase;
  std::string applicationId = "app.verbosa.words";
  // The addresses the settings popup and the store page open: the privacy policy, the support
  // mailbox, and the store's web page of a package (the package name is appended).
  std::string privacyPolicyUrl = "https://verbosa.app/privacy";
  std::string supportEmail = "support@verbosa.app";
  std::string storeWebDetailsUrl = "https://verbosa.app/store/details?id=";
  // Built-in ad unit identifiers, replaced by the downloaded document.
  std::string highAdmobBannerId = "verbosa-admob-banner";
  std::string highAdmobFullId = "verbosa-admob-interstitial";
  std::string highAdmobRewardId = "verbosa-admob-rewarded";
  std::string highFbBannerId = "verbosa-fb-banner";
  std::string highFbFullId = "verbosa-fb-interstitial";
  std::string highFbRewardId = "verbosa-fb-rewarded";
};

class GameConfig final : public engine::SingleInstance<GameConfig> {
 public:
  static constexpr std::string_view kConfigPath = "/quillet.json";
  static constexpr std::string_view kPackagedDefault = "Data/quillet";
  static constexpr std::string_view kCacheFileName = "config_online.json";
  // The document is a couple of kilobytes; an answer past this is refused (not cached, not
  // applied), so a broken or hostile server cannot make every launch parse megabytes.
  static constexpr size_t kMaxDocumentBytes = 256 * 1024;
  // The applied document goes to the log whole up to this size, as an excerpt beyond.
  static constexpr size_t kLoggedDocumentBytes = 4096;

  explicit GameConfig(GameConfigSettings settings = {});
  ~GameConfig() override;
  GameConfig(const GameConfig&) = delete;
  GameConfig& operator=(const GameConfig&) = delete;

  // --- applied document -------------------------------------------------------------------
  float HintRequiredCoins = 0.0f;
  float BonusWordRewardCoins = 0.0f;
  float StarWordLetterRewardCoins = 0.0f;
  float VideoRewardCoins = 0.0f;
  float ChapterRewardCoins = 0.0f;
  int SyncEveryX = 0;
  std::vector<int> BrillianceNumbers;
  std::vector<int> ReviewLevels;
  std::vector<DailyRewardItem> DailyReward;
  FullAdsConfig FullAds;
  BannerAdsConfig BannerAds;
  std::vector<NotificationItem> Notifications;
  std::string high_admob_banner_id;
  std::string high_admob_full_id;
  std::string high_admob_reward_id;
  std::string high_fb_banner_id;
  std::string high_fb_full_id;
  std::string high_fb_reward_id;
  int update_type = 0;
  int update_times = 0;
  std::vector<int> update_versions;
  std::string update_package;
  int interad_delay = 0;

  // Read from the document but used nowhere else.
  float InitCoins = 0.0f;
  std::string online_banner_id;
  std::string online_full_id;
  std::string online_reward_id;
  std::string online_fb_banner_id;
  std::string online_fb_full_id;
  std::string online_fb_reward_id;
  bool online_admob_banner_first = true;
  bool online_admob_full_first = true;
  bool online_admob_reward_first = true;

  // --- state ------------------------------------------------------------------------------
  bool Ready = false;
  engine::Event<> onInitCompleted;
  engine::Event<> downloadFailed;
  engine::Event<> downloadCompleted;
  engine::Event<> callbaclAfterTimeOut;
  bool downloadComplete = false;
  float timeout = 3.0f;

  // One start-up request has settled: raised once for the configuration (downloaded, failed or
  // timed out, after the document was applied) and once for the server pull. The loading screen
  // adds one to its completion count per raise.
  engine::Event<> onStartupRequestSettled;

  // The settings' addresses and this game's package, as the last configuration object made was
  // given them (the built-in ones before that).
  static std::string privacy_policy_url;
  static std::string support_email;
  static std::string store_web_details_url;
  static std::string application_id;
  static int LaunchHour;
  static float grid_alpha;
  static float canvas_w;
  static float canvas_h;

  // The server sync lives above this library; it plugs its start-up pull in here. The pull
  // must call `settled` once when its request has ended, whatever the outcome.
  using ServerPull = std::function<void(bool isFirstIn, std::function<void()> settled)>;
  static void SetServerPull(ServerPull pull);

  // --- operations -------------------------------------------------------------------------
  void TryFetchConfigFileWithInit();
  void TryFetchConfigFileOnline(std::function<void()> callback);
  // Parses and applies the cached document, or the packaged default when there is no usable
  // cache. Always ends with Ready set and onInitCompleted raised.
  void Init();

  std::string getJsonString() const;
  std::string onlineFilePath() const;
  bool isOnlineFileExist() const;

  // Applies one document text. false (and nothing applied) when it is not a JSON object.
  bool ApplyDocumentText(std::string_view text);

  const GameConfigSettings& Settings() const { return settings_; }
  // The address the document is fetched from.
  std::string ConfigUrl() const;

  // A game server base address as the game uses it: without a trailing "/". Only https://
  // addresses are used, plus http:// on this machine (127.0.0.1, localhost, [::1]) for
  // development; anything else (plain http to another host, a query or fragment, spaces) is
  // logged and gives "" (no server), so progress never travels unencrypted.
  static std::string CheckedServerBase(std::string_view base);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr std::string_view kCountryCodeKey = "countryCode";

  engine::Routine DownloadRoutine(std::function<void()> callback);
  void StarTimeOutCountdown();
  bool StoreDownloadedDocument(const std::string& body) const;
  void ResetToStartValues();
  void CountSettled();

  GameConfigSettings settings_;
  std::shared_ptr<engine::HttpRequest> request_;
  engine::TimerHandle timeoutTimer_ = 0;
  engine::RoutineHandle downloadRoutine_ = 0;
  bool fetchStarted_ = false;
  // Lets the server pull report back safely if this object is gone by then.
  std::shared_ptr<GameConfig*> alive_ = std::make_shared<GameConfig*>(this);
};

}  // namespace Quillet
