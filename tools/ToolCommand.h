#pragma once
// Registry of verbosa-tool commands. A command file defines its function and registers it:
//
//   static const tool::Registration reg{"pack", "pack TEXTFILE OUT", "compress a text file", &RunPack};
//
// A command returns the process exit status: 0 success, 1 a check failed, 2 bad arguments or
// unreadable input (with a one-line error on standard error).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tool {

using Args = std::vector<std::string>;  // the arguments after the command name(s)
using CommandFn = int (*)(const Args& args);

struct CommandInfo {
  std::string usage;
  std::string summary;
  CommandFn run = nullptr;
};

std::map<std::string, CommandInfo>& Commands();

struct Registration {
  Registration(const std::string& name, std::string usage, std::string summary, CommandFn run) {
    Commands()[name] = CommandInfo{std::move(usage), std::move(summary), run};
  }
};

// Prints "verbosa-tool: MESSAGE" on standard error and returns 2.
int Fail(const std::string& message);

// Reads "--name VALUE" style options; positional arguments stay in `positional`.
struct Options {
  std::map<std::string, std::string> values;
  std::vector<std::string> flags;  // options given without a value
  std::vector<std::string> positional;
  bool Has(const std::string& name) const;
  std::string Get(const std::string& name, const std::string& fallback = {}) const;
};
// `withValue` lists the options that take a value; any other "--x" is a flag. Unknown options
// are reported through `error`.
bool ParseOptions(const Args& args, const std::vector<std::string>& withValue,
                  const std::vector<std::string>& flags, Options& out, std::string& error);

}  // namespace tool
