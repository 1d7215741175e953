/*
 * Stands in for the device in tests: questions are answered from fields, while links, mails,
 * notifications and quit requests are only recorded and have no outside effect. A test sets the
 * fields before the code under test asks and reads the records afterwards. The records build up
 * over the object's life, so a new object per test keeps them apart.
 */
#pragma once
// Platform for tests: every answer is a public field a test can set; actions are recorded.

#include <map>

#include "engine/Platform.h"

namespace engine {

class FakePlatform final : public Platform {
 public:
  std::string systemLanguage = "English";
  std::string localeLanguageCode = "en";
  std::map<std::string, std::string> buildFields = {
      {"BOARD", "board"}, {"BRAND", "brand"}, {"CPU_ABI", "x86_64"}, {"DEVICE", "device"},
      {"MANUFACTURER", "maker"}, {"MODEL", "model"}, {"PRODUCT", "product"}, {"SERIAL", "serial01"}};
  // Makes SERIAL unavailable without removing its entry, so a test can switch it back.
  bool serialFails = false;
  std::string deviceModel = "Test Phone";
  std::string operatingSystem = "TestOS 1";
  std::string appVersion = "1.0.0";
  std::string networkCountryCode = "us";
  ScreenInfo screen;
  BannerSize bannerSize{411, 64, 168};
  std::string dataPath = ".";
  std::vector<std::string> installedPackages;
  bool android = false;
  std::vector<std::string> openedUrls;
  struct Mail {
    std::string to, subject, body;
  };
  std::vector<Mail> mails;
  std::vector<LocalNotification> notifications;
  bool quitRequested = false;

  std::string SystemLanguage() const override { return systemLanguage; }
  std::string LocaleLanguageCode() const override { return localeLanguageCode; }
  std::optional<std::string> BuildField(const std::string& name) const override {
    // Tested before the lookup so that the flag wins over the stored entry. The caller sees the
    // same nullopt as for an unknown name.
    if (name == "SERIAL" && serialFails) return std::nullopt;
    const auto it = buildFields.find(name);
    if (it == buildFields.end()) return std::nullopt;
    return it->second;
  }
  std::string DeviceModel() const override { return deviceModel; }
  std::string OperatingSystem() const override { return operatingSystem; }
  std::string AppVersion() const override { return appVersion; }
  std::string NetworkCountryCode() const override { return networkCountryCode; }
  ScreenInfo Screen() const override { return screen; }
  // The argument is ignored: the same size comes back whatever is passed.
  BannerSize AdaptiveBannerSize(float) const override { return bannerSize; }
  std::string PersistentDataPath() const override { return dataPath; }
  bool IsPackageInstalled(const std::string& package) const override {
    // Names must match exactly, and an empty list answers false.
    for (const auto& p : installedPackages) {
      if (p == package) return true;
    }
    return false;
  }
  bool IsAndroid() const override { return android; }
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return true;
  }
  bool SendMail(const std::string& to, const std::string& subject, const std::string& body) override {
    mails.push_back({to, subject, body});
    return true;
  }
  void ScheduleNotification(const LocalNotification& notification) override { notifications.push_back(notification); }
  // Empties the same list that scheduling fills, so a test must look at the notifications before
  // they are cancelled.
  void CancelAllNotifications() override { notifications.clear(); }
  std::vector<LocalNotification> ScheduledNotifications() const override { return notifications; }
  // Only raises a flag; the caller carries on running after it.
  void Quit() override { quitRequested = true; }
  bool QuitRequested() const override { return quitRequested; }
};

}  // namespace engine
