/*
 * Answers the engine's questions about device, language and country from what the page reports,
 * and hands addresses to the browser. The page's locale is read once, in the constructor; Locale()
 * then picks between it and the override for the language methods. OpenUrl and SendMail both pass
 * their address through IsOpenableAddress before it reaches window.open. Notifications and the
 * quit request are only kept as state for callers to ask about.
 */
#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Locale.h"
#include "engine/Log.h"
#include "engine/Utf.h"

#ifndef VERBOSA_APP_VERSION
#define VERBOSA_APP_VERSION "0.0.0"
#endif

namespace web {
namespace {

// clang-format off
EM_JS(char*, verbosa_page_locale, (), {
  let locale = "";
  if (typeof navigator !== "undefined" && navigator.language) locale = navigator.language;
  if (typeof process !== "undefined" && process.env && !locale) locale = process.env.LANG || "";
  return stringToNewUTF8Compat(locale);
});
EM_JS(char*, verbosa_user_agent, (), {
  return stringToNewUTF8Compat(typeof navigator !== "undefined" && navigator.userAgent ? navigator.userAgent : "Node.js");
});
// Returns 1 once window.open was called, which does not prove that a tab appeared: with "noopener"
// the call gives back null either way, so its result is not looked at.
EM_JS(int, verbosa_open_address, (const char* url), {
  if (typeof window === "undefined" || !window.open) return 0;
  window.open(UTF8ToString(url), "_blank", "noopener");
  return 1;
});
// clang-format on

std::string Taken(char* text) {
  // Takes ownership of a string the page script allocated on the C heap: copied first, then freed,
  // so each pointer may be passed here just once. Null becomes an empty string.
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

bool IsOpenableAddress(std::string_view url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  // The cast keeps UTF-8 bytes from 0x80 up out of the control range; as a signed char they would
  // be negative and count as below the space.
  return scheme && std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

std::string PercentEncoded(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Works byte by byte, so a character outside ASCII becomes several escapes: é is C3 A9 in
    // UTF-8 and comes out as %C3%A9. The unsigned value also keeps the index c >> 4 within 0 to
    // 15.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

WebPlatform::WebPlatform() : pageLocale_(Taken(verbosa_page_locale())) {}

void WebPlatform::SetScreenSize(int width, int height) {
  screen_.width = width;
  screen_.height = height;
  // The whole width counts as safe: no side margins are taken off.
  screen_.safeWidth = static_cast<float>(width);
}

std::string WebPlatform::Locale() const { return languageOverride_.empty() ? pageLocale_ : languageOverride_; }

std::string WebPlatform::SystemLanguage() const { return engine::SystemLanguageForLocale(Locale()); }

std::string WebPlatform::LocaleLanguageCode() const {
  const std::string locale = Locale();
  const engine::LocaleParts parts = engine::ParseLocale(locale);
  return parts.language.empty() ? "en" : parts.language;
}

std::optional<std::string> WebPlatform::BuildField(const std::string& name) const {
  if (name == "BOARD" || name == "DEVICE" || name == "PRODUCT") return std::string("web");
  if (name == "BRAND" || name == "MANUFACTURER") return std::string("generic");
  if (name == "MODEL") return std::string("Web browser");
  if (name == "CPU_ABI") return std::string("wasm32");
  return std::nullopt;  // no serial: a page has none to give
}

std::string WebPlatform::OperatingSystem() const { return Taken(verbosa_user_agent()); }

std::string WebPlatform::AppVersion() const { return VERBOSA_APP_VERSION; }

std::string WebPlatform::NetworkCountryCode() const {
  // Reads the page's locale and not Locale(), so a language override leaves the country as it was.
  // A territory that is not two characters long, such as 419, gives an empty code.
  const engine::LocaleParts parts = engine::ParseLocale(pageLocale_);
  if (parts.territory.size() != 2) return {};
  return engine::AsciiLower(parts.territory);
}

engine::BannerSize WebPlatform::AdaptiveBannerSize(float safeWidth) const {
  return engine::AnchoredAdaptiveBanner(screen_, safeWidth);
}

bool WebPlatform::OpenUrl(const std::string& url) {
  if (!IsOpenableAddress(url)) {
    engine::Log::Error("OpenUrl: refused an address that is not a web or mail address");
    return false;
  }
  if (!url.starts_with("mailto:")) engine::Log::Info("OpenUrl: " + url);
  return verbosa_open_address(url.c_str()) != 0;
}

bool WebPlatform::SendMail(const std::string& to, const std::string& subject, const std::string& body) {
  engine::Log::Info("SendMail: to=" + to + " subject=" + subject + " (" + std::to_string(body.size()) + " bytes)");
  // Line breaks and spaces in subject and body are escaped here, so they pass the address check
  // below; the recipient goes in as given, and a space in it makes the call return false.
  const std::string address = "mailto:" + to + "?subject=" + PercentEncoded(subject) + "&body=" + PercentEncoded(body);
  return IsOpenableAddress(address) && verbosa_open_address(address.c_str()) != 0;
}

void WebPlatform::ScheduleNotification(const engine::LocalNotification& notification) {
  // An id that is already scheduled is replaced in its place, so the list holds one entry per id
  // and keeps its order.
  const auto it = std::find_if(notifications_.begin(), notifications_.end(),
                               [&](const engine::LocalNotification& n) { return n.id == notification.id; });
  if (it != notifications_.end()) {
    *it = notification;
  } else {
    notifications_.push_back(notification);
  }
}

void WebPlatform::Quit() {
  // Repeated calls log once; the flag is never cleared here.
  if (!quitRequested_) engine::Log::Info("Quit requested");
  quitRequested_ = true;
}

}  // namespace web
