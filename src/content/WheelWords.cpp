/*
 * Turns a text list into a set of UTF-16 words and checks a circle of letters against it by
 * growing a run from each slot in both directions. Add feeds both the set and the longest length,
 * and that length limits how far a run grows. Lookups match exactly, with no change of case.
 */
#include "content/WheelWords.h"

#include <algorithm>

#include "content/SafetyUtils.h"
#include "engine/Resources.h"
#include "engine/Utf.h"

namespace Quillet {

WheelWords WheelWords::FromText(std::string_view text) {
  WheelWords list;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty()) list.Add(engine::Utf8ToUtf16(line));
    start = end + 1;
  }
  return list;
}

WheelWords WheelWords::Load(std::string_view path) {
  if (!engine::Resources::Exists(path)) return {};
  return FromText(SafetyUtils::Decompress(path));
}

void WheelWords::Add(std::u16string word) {
  if (word.size() < kMinLetters) return;
  longest_ = std::max(longest_, word.size());
  words_.insert(std::move(word));
}

std::u16string WheelWords::WordOnCircle(std::u16string_view circle) const {
  const size_t n = circle.size();
  if (words_.empty() || n < kMinLetters) return {};
  // Never longer than the circle, so no slot is read twice in one run.
  const size_t longest = std::min(longest_, n);
  std::u16string run;
  for (size_t start = 0; start < n; ++start) {
    for (const bool forward : {true, false}) {
      run.clear();
      for (size_t length = 1; length <= longest; ++length) {
        // Adding n before subtracting keeps the unsigned index from wrapping: with 5 letters,
        // backward from slot 1 reads 1, 0, 4.
        const size_t at = forward ? (start + length - 1) % n : (start + n - (length - 1) % n) % n;
        run.push_back(circle[at]);
        if (length >= kMinLetters && words_.count(run) != 0) return run;
      }
    }
  }
  return {};
}

}  // namespace Quillet
