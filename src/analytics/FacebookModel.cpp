#include "analytics/FacebookModel.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "analytics/HttpUtil.h"
#include "analytics/SyncText.h"
#include "content/BackgroundControl.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

std::string WithoutUnderscores(std::string text) {
  std::erase(text, '_');
  return text;
}

// Runs the start-up gate's callback exactly once: when the pull ends, or when its routine is
// stopped before that (its object disabled or destroyed), so the loading screen never waits
// for a request that can no longer finish.
class SettleOnce {
 public:
  explicit SettleOnce(std::function<void()> settled) : settled_(std::move(settled)) {}
  SettleOnce(const SettleOnce&) = delete;
  SettleOnce& operator=(const SettleOnce&) = delete;
  ~SettleOnce() { Run(); }
  void Run() {
    if (auto settled = std::exchange(settled_, nullptr)) settled();
  }

 private:
  std::function<void()> settled_;
};

}  // namespace

FacebookModel::FacebookModel(std::string serverBase) : serverBase_(GameConfig::CheckedServerBase(serverBase)) {}

void FacebookModel::Awake() {
  // The configuration fetch starts the pull, and cannot see this library, so it is handed the
  // way in (the progress store's requests for updates come through the main scene's wiring).
  GameConfig::SetServerPull([this](bool isFirstIn, std::function<void()> settled) {
    if (StartRoutine(PullData(isFirstIn, settled)) == 0) settled();
  });
}

void FacebookModel::OnDestroy() {
  if (Instance() != this) return;  // a newer sync object took over
  GameConfig::SetServerPull(nullptr);
}

std::string FacebookModel::encrypt(std::string_view text) { return SyncText::Encrypt(text); }

std::optional<std::string> FacebookModel::decrypt(std::string_view text) { return SyncText::Decrypt(text); }

std::string FacebookModel::BuildSnapshot(const std::string& userId, const std::string& operatorType) {
  const engine::Platform& device = engine::Services::Device();
  nlohmann::ordered_json snapshot;
  snapshot[KEY_ID] = userId;
  snapshot["level"] = GameData::TryGetLastPlayingLevelOrder();
  snapshot["fullad"] = GameData::GetFulladCnt();
  snapshot["videoad"] = GameData::GetVideoadCnt();
  snapshot[KEY_COINS] = GameData::TryGetCoinBalance();
  snapshot["country"] = GameData::TryGetCountryCode();
  snapshot["model"] = device.DeviceModel();
  snapshot["days"] = GameData::GetUserDays();
  snapshot["type"] = operatorType;
  snapshot["version"] = device.AppVersion();
  snapshot["point"] = GameData::TryGetBrilliancePoint();
  snapshot["language"] = WithoutUnderscores(BackgroundControl::GetLanguagePrefix());
  // Invalid UTF-8 from a device field is replaced rather than thrown on.
  return snapshot.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FacebookModel::RequestUrl(const std::string& snapshot) const {
  return serverBase_ + std::string(kSyncPath) + encrypt(snapshot);
}

void FacebookModel::SynchronizeData() {
  int every = kDefaultSyncEveryX;
  if (GameConfig* config = GameConfig::Instance()) {
    if (config->SyncEveryX <= 0) config->SyncEveryX = kDefaultSyncEveryX;
    every = config->SyncEveryX;
  }
  const int n = sync_times++;
  if (n % every != 0) return;
  try {
    GetUserInfo(GameData::GetDeviceId(), "update");
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("FacebookModel: update not sent: ") + error.what());
  }
}

void FacebookModel::GetUserInfo(const std::string& userId, const std::string& operatorType,
                                const std::function<void()>& /*loginAction*/) {
  if (serverBase_.empty()) return;
  StartRoutine(HttpUtil::HttpGet(*this, RequestUrl(BuildSnapshot(userId, operatorType)), nullptr));
}

engine::Routine FacebookModel::PullData(bool isFirstIn, std::function<void()> settled) {
  SettleOnce gate(std::move(settled));
  std::string deviceId;
  try {
    deviceId = GameData::GetDeviceId();
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("FacebookModel: no device id for the pull: ") + error.what());
  }
  // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
  engine::Routine pull = PullUserInfo(std::move(deviceId), isFirstIn, [&gate] { gate.Run(); });
  co_await pull;
}

engine::Routine FacebookModel::PullUserInfo(std::string deviceId, bool /*isFirstIn*/, std::function<void()> settled) {
  SettleOnce gate(std::move(settled));
  std::string url;
  try {
    url = serverBase_.empty() ? std::string() : RequestUrl(BuildSnapshot(deviceId, "pull"));
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("FacebookModel: pull not sent: ") + error.what());
  }
  if (!url.empty()) {
    engine::Routine request = HttpUtil::HttpGet(*this, url, nullptr);
    co_await request;
  }
  // Whatever happened, the start-up gate counts this request as settled.
  gate.Run();
}

}  // namespace Quillet
