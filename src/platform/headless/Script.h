#pragma once
// The headless runner's script language: one command per line, '#' starts a comment.
// A command's arguments are split on spaces; the commands that take free text (expect-text,
// expect-log, expect-store's VALUE) receive the rest of the line through `rest`.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct ScriptLine {
  int number = 0;                 // 1-based line in the script file
  std::string command;
  std::vector<std::string> args;  // every space-separated word after the command
  // The text after the first `n` words, with its inner spaces kept.
  std::string Rest(size_t n) const;
  std::string text;               // the line without its comment and outer blanks
};

// Splits a script into its command lines (blank and comment-only lines are dropped).
std::vector<ScriptLine> ParseScript(std::string_view source);

enum class StepStatus { Ok, Failed, Error, Quit };

struct StepResult {
  StepStatus status = StepStatus::Ok;
  std::string message;  // for Failed: "expected ... got ..."; for Error: what is wrong

  static StepResult Ok() { return {}; }
  static StepResult Quit() { return {StepStatus::Quit, {}}; }
  static StepResult Fail(std::string expected, std::string got) {
    return {StepStatus::Failed, "expected " + std::move(expected) + " got " + std::move(got)};
  }
  static StepResult Error(std::string message) { return {StepStatus::Error, std::move(message)}; }
};

// Runs script lines through registered commands. Exit codes: 0 every line passed (or quit),
// 1 an expectation failed, 2 a script error (unknown command, bad arguments, unknown node).
class ScriptPlayer {
 public:
  using Handler = std::function<StepResult(const ScriptLine&)>;

  void Register(const std::string& command, Handler handler);
  bool Has(const std::string& command) const;

  // Runs every line in order and prints "script:LINE: ..." to `errors` on the first failure.
  int Run(const std::vector<ScriptLine>& lines, std::string& errors) const;
  // After each line: when `stop` holds, the script ends there as if it had quit.
  void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

 private:
  std::map<std::string, Handler> handlers_;
  std::function<bool()> stop_;
};

// Argument helpers for handlers; they report a script error through `error`.
bool ParseNumber(const std::string& text, double& out);
bool ParseInt(const std::string& text, long long& out);

}  // namespace headless
