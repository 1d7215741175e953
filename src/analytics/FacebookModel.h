#pragma once
// Reports a snapshot of the player's progress to the game server: a "pull" once at start-up
// (the loading screen waits for it to end, whatever the answer) and an "update" on the first
// sync request of a run and then on every `sync_every_x`-th one (coin changes, entries to the
// play screen, quitting). The server's answer changes nothing in the game.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class FacebookModel final : public engine::SingleInstance<FacebookModel> {
 public:
  static constexpr std::string_view KEY_COINS = "coins";
  static constexpr std::string_view KEY_ID = "id";
  static constexpr std::string_view kSyncPath = "/cgi-bin/cgi_quillet?info=";
  static constexpr int kDefaultSyncEveryX = 3;

  // serverBase: the game server ("https://host:port"), a setting, checked as
  // GameConfig::CheckedServerBase does; empty sends nothing (the pull still settles).
  explicit FacebookModel(std::string serverBase = {});

  // Number of SynchronizeData calls so far in this run.
  int sync_times = 0;

  // The periodic "update" (see the class comment for the cadence).
  void SynchronizeData();
  // The start-up "pull"; `settled` runs once when its request has ended (success, failure or
  // time-out). isFirstIn is carried along for the server and changes nothing here.
  engine::Routine PullData(bool isFirstIn, std::function<void()> settled);
  engine::Routine PullUserInfo(std::string deviceId, bool isFirstIn, std::function<void()> settled);
  // Builds the snapshot with "type" = operatorType and sends it; loginAction is not called.
  void GetUserInfo(const std::string& userId, const std::string& operatorType,
                   const std::function<void()>& loginAction = {});

  // The snapshot as compact JSON, members in the order the server reads them.
  static std::string BuildSnapshot(const std::string& userId, const std::string& operatorType);
  // The address a snapshot is sent to.
  std::string RequestUrl(const std::string& snapshot) const;

  // The query scrambling (Base64, reversed before the padding, percent-encoded) and its inverse.
  static std::string encrypt(std::string_view text);
  // nullopt when the text is not something encrypt produces.
  static std::optional<std::string> decrypt(std::string_view text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string serverBase_;
};

}  // namespace Quillet
