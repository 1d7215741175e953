#pragma once
// What the phone's bridge gives the game. The desktop build reads the environment (with
// command-line overrides); tests use FakePlatform.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The system language as the engine names it ("English", "French", "ChineseSimplified", ...).
// Values follow the engine's language list; unknown languages report "Unknown".
struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
  float safeWidth = 1080.0f;  // safe-area width in pixels
};

struct BannerSize {
  float width = 0;          // in density-independent units
  float height = 0;         // in density-independent units
  float heightInPixels = 0;
};

// An anchored adaptive banner for a safe-area width in pixels: the width in dp, a height that
// keeps the standard 320 x 50 shape, at least 50 dp and at most 90 dp or 15 % of the screen's
// height. Empty for no width.
BannerSize AnchoredAdaptiveBanner(const ScreenInfo& screen, float safeWidth);

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  int64_t fireTimeUnix = 0;  // seconds since the epoch, local wall time of firing
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual std::string SystemLanguage() const = 0;  // "English", "Arabic", ...
  virtual std::string LocaleLanguageCode() const = 0;  // "en", "ms", ... (may be empty)
  // Build fields by name: "BOARD", "BRAND", "CPU_ABI", "DEVICE", "MANUFACTURER", "MODEL",
  // "PRODUCT", "SERIAL". nullopt when the field cannot be read.
  virtual std::optional<std::string> BuildField(const std::string& name) const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual std::string AppVersion() const = 0;
  virtual std::string NetworkCountryCode() const = 0;  // two letters or empty
  virtual ScreenInfo Screen() const = 0;
  virtual BannerSize AdaptiveBannerSize(float safeWidth) const = 0;
  // Folder for the player's data (store, caches); created on first use.
  virtual std::string PersistentDataPath() const = 0;
  virtual bool IsPackageInstalled(const std::string& package) const = 0;
  // Whether this is the phone build (store pages open only there).
  virtual bool IsAndroid() const { return false; }
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual bool SendMail(const std::string& to, const std::string& subject, const std::string& body) = 0;
  virtual void ScheduleNotification(const LocalNotification& notification) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual std::vector<LocalNotification> ScheduledNotifications() const = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
};

}  // namespace engine
