/*
 * Checks an address by hand, without a regular expression, and fills one-argument formats through
 * the engine's formatter. IsEmail trims the text, splits it at its single '@', then walks the
 * dot-separated groups on each side, and returns false at the first group that breaks the form.
 */
#include "uikit/GUITextTool.h"

#include "engine/TextFormat.h"

namespace Quillet {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsWord(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
// An empty group fails, which is how leading, trailing and doubled dots are rejected.
bool AllWord(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!IsWord(c)) return false;
  }
  return true;
}

}  // namespace

bool GUITextTool::IsEmail(std::string_view strInput) {
  std::string_view text = strInput;
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  const size_t at = text.find('@');
  // Exactly one '@' is allowed: none or a second one fails.
  if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;

  // Local part: a first run that may hold hyphens, then ".word" groups.
  std::string_view local = text.substr(0, at);
  const size_t firstDot = local.find('.');
  // With no dot, firstDot is npos and substr takes the whole local part.
  const std::string_view head = local.substr(0, firstDot);
  if (head.empty()) return false;
  for (const char c : head) {
    if (!IsWord(c) && c != '-') return false;
  }
  if (firstDot != std::string_view::npos) {
    local.remove_prefix(firstDot + 1);
    for (;;) {
      const size_t dot = local.find('.');
      // Hyphens are accepted in the head only, so "a-b.c" passes as a local part and "a.b-c" does
      // not.
      if (!AllWord(local.substr(0, dot))) return false;
      if (dot == std::string_view::npos) break;
      local.remove_prefix(dot + 1);
    }
  }

  // Domain: "word." groups (at least one), then 2 to 5 word characters.
  std::string_view domain = text.substr(at + 1);
  const size_t lastDot = domain.rfind('.');
  if (lastDot == std::string_view::npos) return false;
  const std::string_view top = domain.substr(lastDot + 1);
  if (top.size() < 2 || top.size() > 5 || !AllWord(top)) return false;
  // For "a.b.com" the top part is "com" and the loop below checks "a" and "b". For ".com" nothing
  // is left, and the empty group fails.
  domain = domain.substr(0, lastDot);
  for (;;) {
    const size_t dot = domain.find('.');
    if (!AllWord(domain.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    domain.remove_prefix(dot + 1);
  }
}

std::string GUITextTool::Format(std::string_view format, std::string_view arg) {
  return engine::FormatText(format, {arg});
}

}  // namespace Quillet
