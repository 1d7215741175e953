#pragma once
// Platform for the desktop build. The language comes from the POSIX locale variables
// (LC_ALL, then LC_MESSAGES, then LANG) unless the command line names one; phone-only
// services are stand-ins: notifications are kept in memory, no other application is ever
// installed. Addresses and mails are recorded and logged, and go to the desktop's opener
// (xdg-open, as one argument, never through a shell) once a launcher is set: the window front
// end sets one, a headless run opens nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Locale.h"
#include "engine/Platform.h"

namespace desktop {

// Locale names and the engine's language names (kept here under their desktop names too).
using engine::LocaleParts;
using engine::ParseLocale;
using engine::SystemLanguageForLocale;

// A program started with these arguments (argv[0] is looked up on PATH); true when it started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
// Starts the program directly (posix_spawnp, no shell), without waiting for it; it is reaped in
// the background.
bool SpawnDetached(const std::vector<std::string>& argv);
// Runs the program directly (posix_spawnp, no shell: every argument reaches it as given) and
// waits for it. Its exit status; -1 when it could not start or did not exit normally.
int RunAndWait(const std::vector<std::string>& argv);

// "mailto:" + the address, with the subject and body percent-encoded byte for byte (every byte
// but letters, digits and "-._~"; line feeds stay line feeds, as %0A).
std::string MailToAddress(std::string_view to, std::string_view subject, std::string_view body);

class DesktopPlatform final : public engine::Platform {
 public:
  using EnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;

  // Reads the process environment.
  DesktopPlatform();
  // Reads variables through `environment` (tests give a table).
  explicit DesktopPlatform(EnvironmentReader environment);

  // `--lang fr`: this code decides the language instead of the environment. Empty clears it.
  void SetLanguageOverride(const std::string& code);
  // The window's size in pixels; the safe width follows the width.
  void SetWindowSize(int width, int height);
  void SetScreen(const engine::ScreenInfo& screen);
  void SetPersistentDataPath(const std::string& path);
  // Where the machine's serial comes from (default /etc/machine-id).
  void SetMachineIdPath(const std::string& path);
  // How addresses are opened: {"xdg-open", address}. Unset: logged only.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  std::string SystemLanguage() const override;
  std::string LocaleLanguageCode() const override;
  std::optional<std::string> BuildField(const std::string& name) const override;
  std::string DeviceModel() const override;
  std::string OperatingSystem() const override;
  std::string AppVersion() const override;
  std::string NetworkCountryCode() const override;
  engine::ScreenInfo Screen() const override;
  engine::BannerSize AdaptiveBannerSize(float safeWidth) const override;
  std::string PersistentDataPath() const override;
  bool IsPackageInstalled(const std::string& package) const override;
  bool OpenUrl(const std::string& url) override;
  bool SendMail(const std::string& to, const std::string& subject, const std::string& body) override;
  void ScheduleNotification(const engine::LocalNotification& notification) override;
  void CancelAllNotifications() override;
  std::vector<engine::LocalNotification> ScheduledNotifications() const override;
  void Quit() override;
  bool QuitRequested() const override;

  struct Mail {
    std::string to, subject, body;
  };
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  const std::vector<Mail>& SentMails() const { return mails_; }

 private:
  // The locale that decides the language: the override, else the environment's.
  std::string LanguageLocale() const;
  std::string EnvironmentLocale() const;
  bool Launch(const std::string& address) const;

  EnvironmentReader environment_;
  std::string languageOverride_;
  engine::ScreenInfo screen_;
  std::string dataPath_;
  std::string machineIdPath_ = "/etc/machine-id";
  std::vector<std::string> openedUrls_;
  std::vector<Mail> mails_;
  std::vector<engine::LocalNotification> notifications_;
  bool quitRequested_ = false;
  Launcher launcher_;
};

}  // namespace desktop
