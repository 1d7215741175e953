#pragma once
// The settings store of the web build: the values live in memory and every commit goes to the
// page's lasting storage as one unit (IndexedDB in a browser, one JSON file under Node), through
// the page script's store (web/verbosa.js). The page loads what was stored before the game
// starts, so the first read already sees it. Keys and kinds are those of the desktop store.
//
// A write outside a transaction is a commit of its own; writes inside one are committed
// together when the outermost transaction ends.

#include <string>
#include <vector>

#include "engine/MemorySettingsStore.h"

namespace web {

class WebStore final : public engine::SettingsStore {
 public:
  // Takes over what the page loaded.
  WebStore();

  int GetInt(std::string_view key, int defaultValue) const override { return values_.GetInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const override { return values_.GetFloat(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return values_.GetString(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}
  std::string SaveProblem() const override;
  std::vector<engine::SettingEntry> Entries() const override { return values_.Entries(); }
  void BeginTransaction() override { ++depth_; }
  void CommitTransaction() override;

  // The change list the page script applies: one line per change, fields split by tabs, texts
  // escaped as the store dump escapes them ("P\tint\tkey\tvalue", "D\tkey", "C" clears all).
  static std::string ChangeLine(const engine::SettingEntry& put);
  // Reads stored entries in the same line form ("P\t..." lines only); bad lines are skipped.
  static void LoadLines(std::string_view lines, engine::MemorySettingsStore& into);

 private:
  void Changed(std::string line);
  void Flush();

  engine::MemorySettingsStore values_;
  std::string pending_;
  int depth_ = 0;
};

}  // namespace web
