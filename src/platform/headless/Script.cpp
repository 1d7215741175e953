#include "platform/headless/Script.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace headless {
namespace {

// The blanks that separate words; the same set trims a line and splits it, so a line of only a
// form feed or vertical tab is a blank line, not a command with no name.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string ScriptLine::Rest(size_t n) const {
  // Skip the command and n words, keeping the spacing of what follows.
  std::string_view view = text;
  for (size_t skipped = 0; skipped <= n; ++skipped) {
    view = Trim(view);
    const auto space = view.find_first_of(kBlanks);
    if (space == std::string_view::npos) return {};
    view = view.substr(space);
  }
  return std::string(Trim(view));
}

std::vector<ScriptLine> ParseScript(std::string_view source) {
  std::vector<ScriptLine> lines;
  int number = 0;
  size_t start = 0;
  while (start <= source.size()) {
    const auto end = source.find('\n', start);
    std::string_view raw = source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++number;
    // '#' starts a comment only at the start of a word, so texts like "#3" in expectations
    // survive when written inside a word.
    size_t hash = std::string_view::npos;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
        hash = i;
        break;
      }
    }
    const std::string_view body = Trim(raw.substr(0, hash));
    if (!body.empty()) {
      ScriptLine line;
      line.number = number;
      line.text = std::string(body);
      std::istringstream words{line.text};
      words >> line.command;
      for (std::string word; words >> word;) line.args.push_back(word);
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void ScriptPlayer::Register(const std::string& command, Handler handler) { handlers_[command] = std::move(handler); }

bool ScriptPlayer::Has(const std::string& command) const { return handlers_.count(command) > 0; }

int ScriptPlayer::Run(const std::vector<ScriptLine>& lines, std::string& errors) const {
  for (const ScriptLine& line : lines) {
    const auto handler = handlers_.find(line.command);
    if (handler == handlers_.end()) {
      errors = "script:" + std::to_string(line.number) + ": unknown command '" + line.command + "'";
      return 2;
    }
    const StepResult result = handler->second(line);
    switch (result.status) {
      case StepStatus::Ok:
        if (stop_ && stop_()) return 0;
        break;
      case StepStatus::Quit: return 0;
      case StepStatus::Failed:
        errors = "script:" + std::to_string(line.number) + ": " + result.message;
        return 1;
      case StepStatus::Error:
        errors = "script:" + std::to_string(line.number) + ": " + result.message;
        return 2;
    }
  }
  return 0;
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool ParseInt(const std::string& text, long long& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace headless
