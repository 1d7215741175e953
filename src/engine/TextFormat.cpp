/*
 * Expands composite formats in a single left-to-right pass: FormatItems parses the braces and asks
 * a writer for the text of an item, and FormatText supplies a writer that looks arguments up by
 * index.
 */
#include "engine/TextFormat.h"

#include <charconv>
#include <vector>

namespace engine {

std::string FormatItems(std::string_view format, const FormatItemWriter& write) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A doubled brace is tested before an item, so "{{0}}" gives "{0}" and the writer is not
    // asked.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::string_view number = item.substr(0, item.find_first_of(",:"));
        const size_t colon = item.find(':');
        const std::string_view spec = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        size_t index = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The index must be plain digits without a leading zero: "{0,5:F1}" gives index 0 and spec
        // "F1", while "{01}" and "{x}" stay text.
        if (!number.empty() && (number.size() == 1 || number[0] != '0') && error == std::errc() && end == number.data() + number.size() &&
            write(index, spec, out)) {
          i = close;
          continue;
        }
      }
    }
    // A refused item loses nothing: only its '{' is copied here and the scan goes on inside it, so
    // "{a{0}" still fills the {0}.
    out.push_back(c);
  }
  return out;
}

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  return FormatItems(format, [&values](size_t index, std::string_view, std::string& out) {
    if (index >= values.size()) return false;
    out.append(values[index]);
    return true;
  });
}

}  // namespace engine
