// verbosa-tool: the content pipeline and inspection commands.
//
// A command may be one word ("pack") or two ("store dump"); the longest registered match wins.

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "ToolCommand.h"
#include "platform/desktop/DesktopBackends.h"

namespace tool {

// The map is created on the first call, so it is ready even for code that registers commands
// during static initialisation.
std::map<std::string, CommandInfo>& Commands() {
  static std::map<std::string, CommandInfo> commands;
  return commands;
}

int Fail(const std::string& message) {
  std::cerr << "verbosa-tool: " << message << "\n";
  return 2;
}

bool Options::Has(const std::string& name) const {
  return values.count(name) > 0 || std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::string Options::Get(const std::string& name, const std::string& fallback) const {
  const auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

// Adds to `out` without clearing it, and on failure leaves in it what was parsed before the bad
// option. A lone "--" is kept as a positional argument, and options after it are still recognised.
bool ParseOptions(const Args& args, const std::vector<std::string>& withValue,
                  const std::vector<std::string>& flags, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      out.positional.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    if (std::find(withValue.begin(), withValue.end(), name) != withValue.end()) {
      if (i + 1 >= args.size()) {
        error = "option --" + name + " needs a value";
        return false;
      }
      // The next argument is taken as the value even if it starts with "--". A repeated option
      // keeps its last value.
      out.values[name] = args[++i];
    } else if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
      out.flags.push_back(name);
    } else {
      error = "unknown option --" + name;
      return false;
    }
  }
  return true;
}

}  // namespace tool

namespace {

void PrintUsage() {
  std::cout << "usage: verbosa-tool COMMAND [ARGS]\n\ncommands:\n";
  for (const auto& [name, info] : tool::Commands()) {
    std::cout << "  " << info.usage << "\n      " << info.summary << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before the lookup so that the backends are installed by the time any command starts.
  desktop::InstallDesktopBackends();
  const tool::Args all(argv + 1, argv + argc);
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    PrintUsage();
    // Asking for help succeeds; giving no command prints the same text but returns 2, like an
    // unknown command.
    return all.empty() ? 2 : 0;
  }
  auto& commands = tool::Commands();
  // If "store dump" is registered, `store dump x` runs it with just "x". Otherwise "store" is
  // looked up and receives both "dump" and "x".
  if (all.size() >= 2) {
    const auto two = commands.find(all[0] + " " + all[1]);
    if (two != commands.end()) return two->second.run(tool::Args(all.begin() + 2, all.end()));
  }
  const auto one = commands.find(all[0]);
  if (one != commands.end()) return one->second.run(tool::Args(all.begin() + 1, all.end()));
  std::fprintf(stderr, "verbosa-tool: unknown command '%s' (try verbosa-tool help)\n", all[0].c_str());
  return 2;
}
