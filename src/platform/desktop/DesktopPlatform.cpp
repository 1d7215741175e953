/*
 * Answers the engine's questions about the machine from the process environment, a few system
 * files and values set by the front end, and carries out its requests to open addresses, send
 * mail, schedule notifications and quit. Language questions go through LanguageLocale, where an
 * override beats the environment, while the country is taken from the environment alone. Web and
 * mail addresses meet in Launch, which succeeds without starting anything until a launcher is set.
 * Requests are also kept in member lists and a quit flag that callers can read back. The free
 * functions start programs directly and build mailto addresses.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Locale.h"
#include "engine/Utf.h"
#include "engine/Log.h"
#include "engine/Hex.h"

#ifndef VERBOSA_APP_VERSION
// Used when the build does not define a version of its own; AppVersion returns it as it is.
#define VERBOSA_APP_VERSION "0.1.0"
#endif

namespace desktop {
using engine::BannerSize;
using engine::LocalNotification;
using engine::Log;
using engine::ScreenInfo;

namespace {

// True for empty text as well, so a caller that needs letters has to check the length itself.
bool AllAlpha(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string Trim(std::string text) {
  const auto notSpace = [](unsigned char c) { return std::isspace(c) == 0; };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // The reverse search stops at the last non-space character and base() points just past it, so "
  // fr " becomes "fr". Text of nothing but spaces is already empty after the first erase, and this
  // one then removes nothing.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// ISO 639 codes to the engine's language names. Croatian, Serbian and Bosnian share one name,
// as the phone bridge reports them; Malay and Azerbaijani have none (the game asks the locale
// code for those).
std::string CpuAbi() {
#if defined(__x86_64__) || defined(_M_X64)
  // Chosen while compiling, so the answer names the target the program was built for, not the
  // processor it happens to run on.
  return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "arm64-v8a";
#elif defined(__arm__) || defined(_M_ARM)
  return "armeabi-v7a";
#elif defined(__i386__) || defined(_M_IX86)
  return "x86";
#else
  return "unknown";
#endif
}

std::string OsName() {
#if defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(__linux__)
  return "Linux";
#elif defined(__EMSCRIPTEN__)
  return "Web";
#else
  return "Unknown OS";
#endif
}

// The machine id must not leave the machine as it is: it goes out as an HMAC-SHA-256 digest.
std::string HmacSha256(std::string_view key, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The one-shot HMAC call returns null on failure. That becomes an empty string, which BuildField
  // reports as no serial instead of hashing on with an undefined digest. For SHA-256 the length
  // comes back as 32 raw bytes.
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
           message.size(), digest, &length) == nullptr) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace

DesktopPlatform::DesktopPlatform()
    : DesktopPlatform([](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // Unset and empty stay distinct here: unset gives nullopt, empty gives "". The value is
        // copied because getenv's pointer belongs to the environment, and a later change there
        // could invalidate it.
        if (value == nullptr) return std::nullopt;
        return std::string(value);
      }) {}

// The reader may be an empty function; the places that call it test for that first and then act as
// if no variable were set.
DesktopPlatform::DesktopPlatform(EnvironmentReader environment) : environment_(std::move(environment)) {}

void DesktopPlatform::SetLanguageOverride(const std::string& code) { languageOverride_ = Trim(code); }

void DesktopPlatform::SetWindowSize(int width, int height) {
  // Changes the width, height and safe width and leaves the other fields of the screen as they
  // were, so a SetScreen call made after this one replaces these values, and not the other way
  // round.
  screen_.width = width;
  screen_.height = height;
  screen_.safeWidth = static_cast<float>(width);
}

void DesktopPlatform::SetScreen(const ScreenInfo& screen) { screen_ = screen; }

void DesktopPlatform::SetPersistentDataPath(const std::string& path) { dataPath_ = path; }

void DesktopPlatform::SetMachineIdPath(const std::string& path) { machineIdPath_ = path; }

std::string DesktopPlatform::EnvironmentLocale() const {
  // POSIX order for message texts; an empty variable counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The reader is asked again on each call, so a change in the environment shows up in the next
    // answer. With LC_ALL empty and LANG=fr_FR, the loop passes over LC_ALL and returns "fr_FR".
    const std::optional<std::string> value = environment_ ? environment_(name) : std::nullopt;
    if (value && !value->empty()) return *value;
  }
  return {};
}

std::string DesktopPlatform::LanguageLocale() const {
  return languageOverride_.empty() ? EnvironmentLocale() : languageOverride_;
}

std::string DesktopPlatform::SystemLanguage() const { return SystemLanguageForLocale(LanguageLocale()); }

std::string DesktopPlatform::LocaleLanguageCode() const {
  const std::string locale = LanguageLocale();
  const LocaleParts parts = ParseLocale(locale);
  // Locales the engine counts as default have no language of their own to report, so they are
  // answered as English.
  return engine::IsDefaultLocale(locale, parts) ? "en" : parts.language;
}

std::optional<std::string> DesktopPlatform::BuildField(const std::string& name) const {
  if (name == "SERIAL") {
    std::ifstream file(machineIdPath_);
    std::string id;
    // A missing, unreadable or blank id file means there is no serial; no substitute is made up,
    // because every machine without an id would then share it.
    if (!file || !std::getline(file, id)) return std::nullopt;
    id = Trim(id);
    if (id.empty()) return std::nullopt;
    // The machine id is a host secret: hand out an application-specific digest of it, stable
    // per machine but useless for matching this machine across other programs.
    const std::string digest = HmacSha256("verbosa device serial", id);
    if (digest.empty()) return std::nullopt;
    // Keeps the first 32 characters of the hex text. Changing the key, the trimming or this length
    // would give each machine a different serial from the one it had before.
    return engine::HexBytes(digest).substr(0, 32);
  }
  static const std::map<std::string, std::string, std::less<>> fixed = {
      {"BOARD", "desktop"},       {"BRAND", "generic"},  {"DEVICE", "desktop"},
      {"MANUFACTURER", "generic"}, {"MODEL", "Desktop"}, {"PRODUCT", "desktop"},
  };
  // Answered apart from the table because it depends on the build target. Names found in neither
  // place give nullopt, not an empty string.
  if (name == "CPU_ABI") return CpuAbi();
  const auto it = fixed.find(name);
  if (it == fixed.end()) return std::nullopt;
  return it->second;
}

std::string DesktopPlatform::DeviceModel() const { return "Desktop (" + CpuAbi() + ")"; }

std::string DesktopPlatform::OperatingSystem() const {
  std::string description = OsName();
  std::ifstream release("/etc/os-release");
  for (std::string line; release && std::getline(release, line);) {
    if (!line.starts_with("PRETTY_NAME=")) continue;
    // 12 is the length of "PRETTY_NAME=". A quoted value loses its first and last character, so
    // PRETTY_NAME="Example 1" on Linux yields "Linux (Example 1)". When the file or the entry is
    // absent, the plain system name is returned.
    std::string pretty = line.substr(12);
    if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'')) pretty = pretty.substr(1, pretty.size() - 2);
    if (!pretty.empty()) description += " (" + pretty + ")";
    break;
  }
  return description;
}

std::string DesktopPlatform::AppVersion() const { return VERBOSA_APP_VERSION; }

std::string DesktopPlatform::NetworkCountryCode() const {
  // There is no mobile network: the environment's region stands in for it. The language
  // override does not move the player to another country.
  const LocaleParts parts = ParseLocale(EnvironmentLocale());
  // The length test also rejects a missing territory, which AllAlpha would let through. "BR"
  // becomes "br", while a numeric region such as "419" gives an empty string.
  if (parts.territory.size() != 2 || !AllAlpha(parts.territory)) return {};
  return engine::AsciiLower(parts.territory);
}

ScreenInfo DesktopPlatform::Screen() const { return screen_; }

BannerSize DesktopPlatform::AdaptiveBannerSize(float safeWidth) const {
  return engine::AnchoredAdaptiveBanner(screen_, safeWidth);
}

std::string DesktopPlatform::PersistentDataPath() const {
  std::string path = dataPath_;
  if (path.empty()) {
    // Used when no path was set: XDG_DATA_HOME comes first, then HOME, then a folder relative to
    // the working directory. With HOME=/home/user alone the result is
    // /home/user/.local/share/verbosa.
    const auto env = [&](const char* name) { return environment_ ? environment_(name).value_or("") : std::string(); };
    if (const std::string xdg = env("XDG_DATA_HOME"); !xdg.empty()) {
      path = (std::filesystem::path(xdg) / "verbosa").string();
    } else if (const std::string home = env("HOME"); !home.empty()) {
      path = (std::filesystem::path(home) / ".local" / "share" / "verbosa").string();
    } else {
      path = "verbosa-data";
    }
  }
  std::error_code error;
  // The folder is created on demand at each call; one that already exists is not an error. A
  // failure is logged and the path is still returned, so the caller meets the problem when it
  // first uses the folder.
  std::filesystem::create_directories(path, error);
  if (error) Log::Error("Cannot create the data folder " + path + ": " + error.message());
  return path;
}

bool DesktopPlatform::IsPackageInstalled(const std::string&) const { return false; }

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which outlive the spawn call. The cast serves the C
  // signature, and the null pushed after the loop ends the list as posix_spawnp requires.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Without a waitpid the finished child would stay a zombie until this process ends. The pid is
  // captured by value because this function returns while the thread is still waiting.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

int RunAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait before the child ends, so EINTR means wait again; other errors
  // give up with -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child killed by a signal has no exit status and is reported as -1, the same as one that
  // could not start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string MailToAddress(std::string_view to, std::string_view subject, std::string_view body) {
  const auto encode = [](std::string_view text, std::string_view keep) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
      const auto b = static_cast<unsigned char>(c);
      // Bytes outside the kept set become a percent sign and two hex digits, high half first: a
      // space (0x20) gives "%20". The address keeps "@" and "+", but in the subject and body a "+"
      // becomes "%2B", so it cannot be read as a space, and "&" cannot start a new field.
      if (std::isalnum(b) != 0 || keep.find(c) != std::string_view::npos) {
        out.push_back(c);
      } else {
        out.push_back('%');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
      }
    }
    return out;
  };
  return "mailto:" + encode(to, "-._~@+") + "?subject=" + encode(subject, "-._~") + "&body=" + encode(body, "-._~");
}

namespace {

// Only addresses a browser or mail client serves, with nothing in them a program could take for
// an option or a second argument.
bool IsOpenableAddress(std::string_view url) {
  // The scheme is compared as written, in lower case. The byte test refuses spaces, line feeds,
  // other control characters and DEL; the unsigned cast keeps UTF-8 bytes above 0x7F from counting
  // as negative and being refused.
  const bool scheme = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  return scheme && std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
  });
}

}  // namespace

bool DesktopPlatform::OpenUrl(const std::string& url) {
  if (!IsOpenableAddress(url)) {
    Log::Error("OpenUrl: refused an address that is not a web or mail address");
    return false;
  }
  // Recorded after the check and before the launch, so the list holds accepted addresses even when
  // the opener fails to start. Mail addresses stay out of the log because they can carry a whole
  // message body.
  openedUrls_.push_back(url);
  if (!url.starts_with("mailto:")) Log::Info("OpenUrl: " + url);
  return Launch(url);
}

bool DesktopPlatform::Launch(const std::string& address) const {
  // With no launcher, as in a headless run, the request counts as done once the caller has
  // recorded it.
  if (!launcher_) return true;
  if (launcher_({"xdg-open", address})) return true;
  Log::Error("Platform: xdg-open could not be started");
  return false;
}

bool DesktopPlatform::SendMail(const std::string& to, const std::string& subject, const std::string& body) {
  // Recorded before the launch, so SentMails includes messages whose opener could not be started.
  mails_.push_back({to, subject, body});
  // The body can carry the player's id; the log keeps to the envelope.
  Log::Info("SendMail: to=" + to + " subject=" + subject + " (" + std::to_string(body.size()) + " bytes)");
  const std::string address = MailToAddress(to, subject, body);
  return IsOpenableAddress(address) && Launch(address);
}

void DesktopPlatform::ScheduleNotification(const LocalNotification& notification) {
  // Same id: the newer one replaces the older, as the phone's notification service does.
  const auto it = std::find_if(notifications_.begin(), notifications_.end(),
                               [&](const LocalNotification& n) { return n.id == notification.id; });
  if (it != notifications_.end()) {
    *it = notification;
  } else {
    notifications_.push_back(notification);
  }
}

void DesktopPlatform::CancelAllNotifications() { notifications_.clear(); }

std::vector<LocalNotification> DesktopPlatform::ScheduledNotifications() const { return notifications_; }

void DesktopPlatform::Quit() {
  // Repeated requests are logged once. This only sets a flag; the program's loop has to check
  // QuitRequested and end by itself.
  if (!quitRequested_) Log::Info("Quit requested");
  quitRequested_ = true;
}

bool DesktopPlatform::QuitRequested() const { return quitRequested_; }

}  // namespace desktop
