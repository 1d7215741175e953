/*
 * Selects the text backend in use: the installed one, or a built-in fallback when none is set. The
 * fallback changes the case of ASCII letters only, ignores the language it is given, and detects
 * right-to-left text by code point ranges. The installed pointer is atomic but not owned, so a
 * backend must outlive its installation.
 */
#include "engine/TextBackend.h"

#include <algorithm>
#include <atomic>

#include "engine/PortableShaper.h"
#include "engine/TextWrap.h"
#include "engine/Utf.h"

namespace engine {
namespace {

bool InRightToLeftBlock(char32_t ch) {
  return (ch >= 0x0590 && ch <= 0x08FF) ||    // Hebrew, Arabic, Syriac, Thaana, NKo, ...
         (ch >= 0xFB1D && ch <= 0xFDFF) ||    // Hebrew and Arabic presentation forms A
         (ch >= 0xFE70 && ch <= 0xFEFF) ||    // Arabic presentation forms B
         (ch >= 0x10800 && ch <= 0x10FFF) ||  // historic right-to-left scripts
         (ch >= 0x1E800 && ch <= 0x1EFFF);
}

// Shifts one run of 26 letters, so 'c' becomes 'C'. Bytes of multi-byte UTF-8 characters lie
// outside ASCII and pass through unchanged.
std::string MapAscii(std::string_view utf8, char from, char to) {
  std::string out(utf8);
  for (char& c : out) {
    if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
  }
  return out;
}

class FallbackTextBackend final : public TextBackend {
 public:
  std::string ToUpper(std::string_view utf8, std::string_view) const override { return MapAscii(utf8, 'a', 'A'); }
  std::string ToLower(std::string_view utf8, std::string_view) const override { return MapAscii(utf8, 'A', 'a'); }
  std::string ShapeRightToLeft(std::string_view utf8) const override { return PortableShapeRightToLeft(utf8); }
  bool ContainsRightToLeft(std::string_view utf8) const override {
    const std::u32string text = Utf8ToUtf32(utf8);
    return std::any_of(text.begin(), text.end(), InRightToLeftBlock);
  }
  std::vector<size_t> LineBreaks(std::string_view utf8, std::string_view) const override {
    return SimpleLineBreaks(utf8);
  }
};

const FallbackTextBackend kFallback;
std::atomic<const TextBackend*> installed{nullptr};

}  // namespace

const TextBackend& PortableTextBackend() { return kFallback; }

void InstallTextBackend(const TextBackend* backend) { installed.store(backend); }

const TextBackend& CurrentTextBackend() {
  // Loaded once, so the null check and the dereference see the same pointer even if another thread
  // installs a backend in between.
  const TextBackend* backend = installed.load();
  return backend != nullptr ? *backend : kFallback;
}

// previous_ is read before the new backend goes in. Scopes must end in reverse order of creation,
// or an older backend is put back too early.
ScopedTextBackend::ScopedTextBackend(const TextBackend* backend) : previous_(installed.load()) {
  InstallTextBackend(backend);
}

ScopedTextBackend::~ScopedTextBackend() { InstallTextBackend(previous_); }

}  // namespace engine
