/*
 * Turns the argument list into a ProgramOptions in one left-to-right pass, writing each flag
 * straight into the caller's struct. Nothing is rolled back on a bad argument, so after a false
 * return the struct still holds the flags read before it, and only the error text is meaningful. A
 * flag given twice keeps its last value. The ad mode stays empty when --ads is absent;
 * EffectiveAdsMode settles it afterwards, when --headless and --demo are both known whatever their
 * order.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ads/TestAdNetwork.h"

namespace app {
namespace {

// Accepts only digits, one 'x' and digits: each number has to end exactly where its part of the
// text ends. For "540x960" the first stops at index 3 and the second at 7, the end; "540x960px"
// stops short and is refused. The outputs may already be written when the result is false, as with
// "540x0".
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const auto w = std::from_chars(text.data(), text.data() + x, width);
  const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
  return w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() &&
         h.ptr == text.data() + text.size() && width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

}  // namespace

const char* UsageText() {
  return "usage: verbosa [--headless] [--script FILE] [--screenshot FILE] [--data-dir DIR] [--assets DIR]\n"
         "               [--lang CODE] [--seed N] [--server URL] [--window WxH] [--scene NAME] [--ads MODE]\n"
         "               [--demo] [--log]\n"
         "  --headless     run without a window on a fixed 1/60 s step\n"
         "  --script FILE  headless: play a script and exit with its result (0 pass, 1 fail, 2 error)\n"
         "  --screenshot F headless: write the last frame to a PNG\n"
         "  --data-dir DIR the player's store and caches (default: the user data folder)\n"
         "  --assets DIR   the packaged resources (default: assets)\n"
         "  --lang CODE    the device language (default: from LANG / LC_ALL)\n"
         "  --seed N       seed of the game's random generator\n"
         "  --server URL   base address of the game server\n"
         "  --window WxH   window or screenshot size (default 540x960)\n"
         "  --scene NAME   start in another scene (sandbox: the engine's test scene)\n"
         "  --ads MODE     ad networks: none, test (the window's default), test-nofill, test-flaky,\n"
         "                 test-offline (headless default: none)\n"
         "  --demo         headless: a bot plays the first chapter from a fresh start and says what\n"
         "                 it does (on a data folder of its own unless --data-dir is given)\n"
         "  --log          copy the game's log to standard error\n";
}

bool ParseProgramOptions(int argc, const char* const* argv, ProgramOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves the loop's own index on, so the value is not read again as a flag. The next argument
    // is taken whatever it looks like, a leading dash included.
    const auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        error = "option " + arg + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--demo") {
      out.demo = true;
    } else if (arg == "--log") {
      out.runner.echoLog = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still gives an error
      // instead of the help.
      out.help = true;
    } else if (arg == "--script") {
      if (!value(out.runner.scriptPath)) return false;
    } else if (arg == "--screenshot") {
      if (!value(out.runner.screenshotPath)) return false;
    } else if (arg == "--data-dir") {
      if (!value(out.runner.dataDir)) return false;
    } else if (arg == "--assets") {
      if (!value(out.runner.assetsDir)) return false;
    } else if (arg == "--lang") {
      if (!value(out.runner.language)) return false;
    } else if (arg == "--server") {
      if (!value(out.runner.server)) return false;
    } else if (arg == "--ads") {
      if (!value(out.ads)) return false;
      const auto& modes = Quillet::TestAdModeNames();
      if (std::find(modes.begin(), modes.end(), out.ads) == modes.end()) {
        error = "--ads needs none, test, test-nofill, test-flaky or test-offline, not '" + out.ads + "'";
        return false;
      }
    } else if (arg == "--scene") {
      if (!value(out.scene)) return false;
    } else if (arg == "--seed") {
      std::string text;
      if (!value(text)) return false;
      // Parsed into a local first, so the option's seed is set only once the whole text has proved
      // to be a number. "12a" stops at the letter, "-1" has no unsigned reading and a number
      // beyond 64 bits reports a range error; all three are refused.
      std::uint64_t seed = 0;
      const auto r = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        error = "--seed needs a whole number, not '" + text + "'";
        return false;
      }
      out.runner.seed = seed;
    } else if (arg == "--window") {
      std::string text;
      if (!value(text)) return false;
      if (!ParseSize(text, out.runner.windowWidth, out.runner.windowHeight)) {
        error = "--window needs WIDTHxHEIGHT, not '" + text + "'";
        return false;
      }
    } else {
      // Plain words end up here too, since no argument is accepted without a flag in front of it.
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// An explicit mode wins even for the demo. Without one, --demo counts as headless on its own, so
// `--demo` gives "none" and `--demo --ads test` gives "test".
std::string EffectiveAdsMode(const ProgramOptions& options) {
  if (!options.ads.empty()) return options.ads;
  return options.headless || options.demo ? "none" : "test";
}

}  // namespace app
