#pragma once
// The platform bridge in a browser (and under Node for scripts): the language is the page's
// (navigator.language, or the run's --lang / the page address's ?lang=), the screen is the
// page's canvas, addresses open in a new tab, mails go to the mail app through a mailto:
// address. Phone-only services are stand-ins, as on desktop: notifications are kept in memory,
// no other application is installed.

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace web {

class WebPlatform final : public engine::Platform {
 public:
  WebPlatform();

  // A language code that decides instead of the page's ("fr", "ar"); empty: the page's.
  void SetLanguageOverride(const std::string& code) { languageOverride_ = code; }
  void SetScreenSize(int width, int height);
  void SetPersistentDataPath(const std::string& path) { dataPath_ = path; }

  std::string SystemLanguage() const override;
  std::string LocaleLanguageCode() const override;
  std::optional<std::string> BuildField(const std::string& name) const override;
  std::string DeviceModel() const override { return "Web browser"; }
  std::string OperatingSystem() const override;
  std::string AppVersion() const override;
  std::string NetworkCountryCode() const override;
  engine::ScreenInfo Screen() const override { return screen_; }
  engine::BannerSize AdaptiveBannerSize(float safeWidth) const override;
  std::string PersistentDataPath() const override { return dataPath_; }
  bool IsPackageInstalled(const std::string&) const override { return false; }
  bool OpenUrl(const std::string& url) override;
  bool SendMail(const std::string& to, const std::string& subject, const std::string& body) override;
  void ScheduleNotification(const engine::LocalNotification& notification) override;
  void CancelAllNotifications() override { notifications_.clear(); }
  std::vector<engine::LocalNotification> ScheduledNotifications() const override { return notifications_; }
  void Quit() override;
  bool QuitRequested() const override { return quitRequested_; }

 private:
  std::string Locale() const;

  std::string pageLocale_;
  std::string languageOverride_;
  std::string dataPath_ = "/data";
  engine::ScreenInfo screen_;
  std::vector<engine::LocalNotification> notifications_;
  bool quitRequested_ = false;
};

}  // namespace web
