/*
 * Text, gzip and runner services are supplied to the engine by JavaScript running beside the
 * WebAssembly module. The embedded functions return buffers allocated in the module's own memory,
 * and the C++ wrappers copy each one into a string and free it. InstallWebBackends registers the
 * wrappers and the factories for store, platform and HTTP client; NodeMain.cpp calls it before
 * constructing its runner.
 */
#include "platform/web/WebBackends.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/BackgroundWork.h"
#include "engine/Gzip.h"
#include "engine/TextBackend.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/web/WebHttp.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebStore.h"

namespace web {
namespace {

// clang-format off
// "TR" / "pt_BR" as a BCP 47 tag; the text mapped, or the text itself when the tag is not one.
EM_JS(char*, verbosa_case_map, (const char* text, const char* language, int upper), {
  const s = UTF8ToString(text);
  const tag = UTF8ToString(language).replace("_", "-").toLowerCase();
  let out;
  try {
    // The language matters for letters such as the Turkish i, which becomes "İ" under "tr" but "I"
    // by the general rules. An empty code selects the general rules.
    out = upper ? (tag ? s.toLocaleUpperCase(tag) : s.toUpperCase()) : (tag ? s.toLocaleLowerCase(tag) : s.toLowerCase());
  } catch (e) {
    // The locale functions throw on a malformed tag; the text is then mapped without a language
    // instead of being lost.
    out = upper ? s.toUpperCase() : s.toLowerCase();
  }
  return stringToNewUTF8Compat(out);
});
// Inflates every gzip member; returns null with the reason in *error on failure.
EM_JS(char*, verbosa_gunzip, (const char* data, size_t size, double maxBytes, size_t* outSize, char** error), {
  try {
    const out = Module.verbosaInflate(HEAPU8.subarray(data, data + size));
    // The limit is compared with the finished output, before anything is copied into the module's
    // memory; output of exactly maxBytes passes.
    if (out.length > maxBytes) {
      HEAPU32[error >> 2] = stringToNewUTF8Compat("decompressed data is larger than the limit");
      return 0;
    }
    // At least one byte is allocated, because malloc may return null for zero and a null result
    // means failure to the caller.
    const ptr = _malloc(Math.max(1, out.length));
    HEAPU8.set(out, ptr);
    // HEAPU32 is indexed in 4-byte units, so the byte address is divided by 4.
    HEAPU32[outSize >> 2] = out.length;
    return ptr;
  } catch (e) {
    HEAPU32[error >> 2] = stringToNewUTF8Compat("corrupt gzip stream: " + (e && e.message ? e.message : e));
    return 0;
  }
});
EM_JS(char*, verbosa_gzip, (const char* data, size_t size, size_t* outSize), {
  try {
    const out = Module.verbosaDeflate(HEAPU8.subarray(data, data + size));
    const ptr = _malloc(Math.max(1, out.length));
    HEAPU8.set(out, ptr);
    HEAPU32[outSize >> 2] = out.length;
    return ptr;
  } catch (e) {
    return 0;
  }
});
// clang-format on

std::string Taken(char* text) {
  // Takes ownership of a buffer allocated on the JavaScript side: the text is copied out and the
  // buffer freed, so the pointer must not be used afterwards. Null gives an empty string.
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

class WebText final : public engine::TextBackend {
 public:
  std::string ToUpper(std::string_view utf8, std::string_view languageCode) const override {
    return Map(utf8, languageCode, true);
  }
  std::string ToLower(std::string_view utf8, std::string_view languageCode) const override {
    return Map(utf8, languageCode, false);
  }
  std::string ShapeRightToLeft(std::string_view utf8) const override { return fallback_.ShapeRightToLeft(utf8); }
  bool ContainsRightToLeft(std::string_view utf8) const override { return fallback_.ContainsRightToLeft(utf8); }
  // Browsers offer no line break iterator to page scripts yet: the engine's rules for now.
  std::vector<size_t> LineBreaks(std::string_view utf8, std::string_view languageCode) const override {
    return fallback_.LineBreaks(utf8, languageCode);
  }

 private:
  static std::string Map(std::string_view utf8, std::string_view languageCode, bool upper) {
    // A string_view need not end in a zero byte, which UTF8ToString relies on, hence the copies.
    // These temporaries live until the whole expression ends, so they outlast the call.
    return Taken(verbosa_case_map(std::string(utf8).c_str(), std::string(languageCode).c_str(), upper ? 1 : 0));
  }
  const engine::TextBackend& fallback_ = engine::PortableTextBackend();
};

class WebGzip final : public engine::GzipCodec {
 public:
  engine::GunzipResult Gunzip(std::string_view stream, size_t maxBytes) const override {
    engine::GunzipResult result;
    size_t size = 0;
    char* error = nullptr;
    char* bytes = verbosa_gunzip(stream.data(), stream.size(), static_cast<double>(maxBytes), &size, &error);
    if (bytes == nullptr) {
      result.error = error != nullptr ? Taken(error) : "corrupt gzip stream";
      return result;
    }
    result.ok = true;
    // Assigned by size, since the data may contain zero bytes.
    result.data.assign(bytes, size);
    std::free(bytes);
    return result;
  }
  std::string Gzip(std::string_view data) const override {
    size_t size = 0;
    char* bytes = verbosa_gzip(data.data(), data.size(), &size);
    // Failure is reported as an empty string, with no reason given.
    if (bytes == nullptr) return {};
    std::string out(bytes, size);
    std::free(bytes);
    return out;
  }
};

}  // namespace

void InstallWebBackends() {
  // Static, because the engine is given their addresses and they have to outlive this call.
  static const WebText text;
  static const WebGzip gzip;
  engine::InstallTextBackend(&text);
  engine::InstallGzipCodec(&gzip);
  engine::InstallBackgroundWork(nullptr);  // slices between frames

  headless::RunnerBackends runner;
  // The path argument is unused here: the store is created without it.
  runner.openStore = [](const std::string&) -> std::unique_ptr<engine::SettingsStore> {
    return std::make_unique<WebStore>();
  };
  runner.makePlatform = [](const headless::RunnerOptions& options, const std::string& dataDir) -> std::unique_ptr<engine::Platform> {
    auto platform = std::make_unique<WebPlatform>();
    // Without a language option no override is set, which leaves the choice to the platform.
    if (!options.language.empty()) platform->SetLanguageOverride(options.language);
    platform->SetPersistentDataPath(dataDir);
    platform->SetScreenSize(options.windowWidth, options.windowHeight);
    return platform;
  };
  runner.makeHttp = [] { return std::make_unique<WebHttpClient>(); };
  headless::InstallRunnerBackends(std::move(runner));
}

}  // namespace web
