#pragma once
// The Unicode rules the engine does not carry itself: language-aware case mapping and the
// joining and ordering of right-to-left text need the system's Unicode tables, which live in a
// platform backend. The program installs one at start-up (the desktop build: ICU and FriBidi);
// engine::ToUpper, ToLower, ShapeRightToLeft, ContainsRightToLeft and LineBreakOpportunities go
// through it.
//
// Until one is installed a plain fallback answers: ASCII-only case mapping, right-to-left
// letters recognised by their blocks, the portable shaper (engine/PortableShaper.h), line breaks
// after spaces and hyphens and between CJK characters (engine::SimpleLineBreaks).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextBackend {
 public:
  virtual ~TextBackend() = default;

  // languageCode as the engine's callers give it ("TR", "tr", "pt_BR", empty for neutral rules).
  virtual std::string ToUpper(std::string_view utf8, std::string_view languageCode) const = 0;
  virtual std::string ToLower(std::string_view utf8, std::string_view languageCode) const = 0;
  // See engine/TextShaper.h.
  virtual std::string ShapeRightToLeft(std::string_view utf8) const = 0;
  virtual bool ContainsRightToLeft(std::string_view utf8) const = 0;
  // See engine/TextWrap.h: byte offsets where a new line may begin.
  virtual std::vector<size_t> LineBreaks(std::string_view utf8, std::string_view languageCode) const = 0;
};

// The fallback, for a backend that keeps some of its rules (the web build's case mapping is the
// browser's, its shaping the fallback's).
const TextBackend& PortableTextBackend();

// Not owned; it must outlive its use. nullptr puts the fallback back.
void InstallTextBackend(const TextBackend* backend);
const TextBackend& CurrentTextBackend();

// Installs a backend for a scope and puts the previous one back.
class ScopedTextBackend {
 public:
  explicit ScopedTextBackend(const TextBackend* backend);
  ~ScopedTextBackend();
  ScopedTextBackend(const ScopedTextBackend&) = delete;
  ScopedTextBackend& operator=(const ScopedTextBackend&) = delete;

 private:
  const TextBackend* previous_;
};

}  // namespace engine
