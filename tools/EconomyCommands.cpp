// verbosa-tool simulate: bot players on a configuration's economy (tools/economy).

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "ToolCommand.h"
#include "economy/Plots.h"
#include "economy/SessionScript.h"
#include "economy/Simulator.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Plays bot players of the chosen habit types through a language's levels on one economy
// configuration and reports the outcome per type. RunSimulate bounds the numeric options, copies
// and adjusts the habits, loads configuration and levels, and passes them to economy::Simulate
// along with an atomic counter. ProgressLine reads that counter from a thread of its own while the
// simulation runs. The summarised rows then feed the printed summary, the CSV files and the plots,
// in that order. The resource root has to be set before ReadConfig, which may fall back to a
// packaged default.
constexpr const char* kUsage =
    "simulate --config FILE --lang us --players N --levels L --seed S [--out DIR] [--types a,b] "
    "[--habit name=value,...] [--threads N] [--assets DIR] [--script FILE] [--no-plots]";

// from_chars neither throws nor skips spaces, and a number too large for long long comes back as
// an error. Comparing ptr with the end refuses leftovers: "12.5" stops at the dot and fails.
bool ParseWhole(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// stod throws on text that is no number and on values out of range, and both become a plain false.
// The count of characters used refuses trailing text such as "0.5x".
bool ParseReal(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// Empty pieces are dropped, so "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// "name=value": one habit of every chosen type.
bool ApplyHabit(const std::string& setting, economy::Habits& habits, std::string& error) {
  const size_t eq = setting.find('=');
  const std::string name = setting.substr(0, eq);
  double value = 0;
  // The npos test has to come first: npos + 1 wraps to 0, so a bare "5" without a name would
  // otherwise be read as its own value.
  if (eq == std::string::npos || !ParseReal(setting.substr(eq + 1), value)) {
    error = "--habit needs name=value, got '" + setting + "'";
    return false;
  }
  const auto share = [&](double& field) {
    if (value < 0 || value > 1) {
      error = name + " is a chance from 0 to 1";
      return false;
    }
    field = value;
    return true;
  };
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined. The cast then drops any fraction, so 2.5 becomes 2, differs from the value and is
  // refused.
  const auto count = [&](int& field, int least) {
    if (value < least || value > 100000 || value != static_cast<int>(value)) {
      error = name + " is a whole number from " + std::to_string(least);
      return false;
    }
    field = static_cast<int>(value);
    return true;
  };
  if (name == "words_without_help") return share(habits.wordsWithoutHelp);
  if (name == "video_acceptance") return share(habits.videoAcceptance);
  if (name == "bonus_words_per_level") {
    // The comma expression sets the message and then returns false. Whole numbers are not required
    // here, so 1.5 is accepted.
    if (value < 0 || value > 100) return error = "bonus_words_per_level is from 0 to 100", false;
    habits.bonusWordsPerLevel = value;
    return true;
  }
  if (name == "seconds_per_word") {
    if (value < 0 || value > 3600) return error = "seconds_per_word is from 0 to 3600", false;
    habits.secondsPerWord = value;
    return true;
  }
  if (name == "hints_per_stuck_level") return count(habits.hintsPerStuckLevel, 0);
  if (name == "sessions_per_day") return count(habits.sessionsPerDay, 1);
  if (name == "levels_per_session") return count(habits.levelsPerSession, 1);
  error = "unknown habit '" + name + "'";
  return false;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// "simulate: 42% (420000 of 1000000 player-levels)" on standard error, redrawn in place.
class ProgressLine {
 public:
  ProgressLine(std::atomic<int64_t>& done, int64_t total) : done_(done), total_(total), thread_([this] { Run(); }) {}
  // The flag is set under the mutex, so the thread cannot test it, miss the change and then sleep
  // through the notification. Printing again after the join shows the final count without sharing
  // the line with the thread, and the newline ends the redrawn line.
  ~ProgressLine() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    Print();
    std::fputc('\n', stderr);
  }

 private:
  // The carriage return puts the cursor back at the start, so each print covers the last one. The
  // percentage rounds down, 999 of 1000 giving 99, and a total of 0 shows 100 instead of dividing
  // by zero.
  void Print() const {
    const int64_t done = done_.load();
    std::fprintf(stderr, "\rsimulate: %3d%% (%lld of %lld player-levels)",
                 total_ > 0 ? static_cast<int>(done * 100 / total_) : 100, static_cast<long long>(done),
                 static_cast<long long>(total_));
    std::fflush(stderr);
  }
  void Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      Print();
      // The wait gives up the mutex, which lets the destructor set the flag, and ends after half a
      // second or on notification. A spurious wake costs one extra redraw, since the loop tests
      // the flag again.
      wake_.wait_for(lock, std::chrono::milliseconds(500));
    }
  }

  std::atomic<int64_t>& done_;
  int64_t total_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  // This must stay the last member. Members are built in declaration order and the thread starts
  // running at once, so the mutex, the condition variable and the flag have to exist before it.
  std::thread thread_;
};

int RunSimulate(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args,
                          {"config", "lang", "players", "levels", "seed", "out", "types", "habit", "threads", "assets",
                           "script"},
                          {"no-plots"}, options, error)) {
    return tool::Fail(error + "; usage: verbosa-tool " + kUsage);
  }
  if (!options.Has("config")) return tool::Fail(std::string("--config is required; usage: verbosa-tool ") + kUsage);
  const std::string language = options.Get("lang", "us");
  // The cast matters because isalpha is undefined for negative values, which a plain char can hold
  // for bytes outside ASCII.
  if (language.size() != 2 || !std::isalpha(static_cast<unsigned char>(language[0])) ||
      !std::isalpha(static_cast<unsigned char>(language[1]))) {
    return tool::Fail("--lang takes a two-letter content code (us, fr, ...)");
  }
  long long players = 100, levels = 100, seed = 1, threads = 0;
  if (!ParseWhole(options.Get("players", "100"), players) || players < 1 || players > 1000000) {
    return tool::Fail("--players is a whole number from 1 to 1000000");
  }
  if (!ParseWhole(options.Get("levels", "100"), levels) || levels < 1 || levels > 100000) {
    return tool::Fail("--levels is a whole number from 1 to 100000");
  }
  if (!ParseWhole(options.Get("seed", "1"), seed) || seed < 0) return tool::Fail("--seed is a whole number from 0");
  if (!ParseWhole(options.Get("threads", "0"), threads) || threads < 0 || threads > 1024) {
    return tool::Fail("--threads is a whole number from 0 (every core) to 1024");
  }

  std::vector<economy::Habits> types;
  for (const std::string& name : SplitList(options.Get("types", "casual,regular,expert"))) {
    const economy::Habits* preset = economy::FindPreset(name);
    if (preset == nullptr) return tool::Fail("unknown player type '" + name + "' (casual, regular, expert)");
    // The preset is copied, so the habit settings applied below change this run's types and not
    // the preset itself.
    types.push_back(*preset);
  }
  // A value such as "," splits into nothing. The script branch below calls types.front(), which
  // needs at least one type.
  if (types.empty()) return tool::Fail("--types names no player type");
  // Settings apply in the order given and to each chosen type, so when a habit is named twice the
  // later value wins.
  for (const std::string& setting : SplitList(options.Get("habit"))) {
    for (economy::Habits& habits : types) {
      if (!ApplyHabit(setting, habits, error)) return tool::Fail(error);
    }
  }

  const std::string assets = options.Get("assets", "assets");
  engine::Log::SetConsole(false);  // the content build's own log lines would only get in the way
  engine::Resources::SetRoot(assets);  // the configuration reader falls back to the packaged default
  const auto document = engine::ReadFileBytes(options.Get("config"));
  if (!document) return tool::Fail("cannot read " + options.Get("config"));
  economy::EconomyConfig config;
  if (!economy::ReadConfig(*document, config, error)) return tool::Fail(options.Get("config") + ": " + error);
  std::vector<economy::LevelFacts> facts;
  if (!economy::LoadLevels(assets, language, static_cast<int>(levels), facts, error)) return tool::Fail(error);

  economy::RunSettings settings;
  // The ranges checked earlier make these casts lossless: players, levels and threads fit an int,
  // and the seed is not negative.
  settings.players = static_cast<int>(players);
  settings.levels = static_cast<int>(levels);
  settings.seed = static_cast<uint64_t>(seed);
  settings.threads = static_cast<int>(threads);

  if (options.Has("script")) {
    // The first type's first player, as a script of the game.
    economy::SessionScript script;
    economy::PlayOne(config, facts, types.front(), settings.time, settings.seed, 0, 0, &script);
    // The script path is used as given, not placed under --out, and the file is written before the
    // full simulation starts.
    if (!WriteText(options.Get("script"), script.Text())) return tool::Fail("cannot write " + options.Get("script"));
  }

  std::atomic<int64_t> done{0};
  std::vector<economy::TypeRun> runs;
  {
    // The total is players times levels times types, 100 * 100 * 3 = 30000 with the defaults. The
    // enclosing block ends the progress thread before the summary is printed, so the two outputs
    // do not mix.
    ProgressLine progress(done, players * levels * static_cast<long long>(types.size()));
    runs = economy::Simulate(config, facts, types, settings, &done);
  }
  std::vector<std::vector<economy::LevelRow>> rows;
  // rows[t] belongs to runs[t]; the CSV loop below relies on the two keeping the same order.
  for (const economy::TypeRun& run : runs) rows.push_back(economy::Summarise(run));
  const std::string summary = economy::SummaryText(runs, rows, config);
  std::cout << summary;

  if (!options.Has("out")) return 0;
  const std::filesystem::path out = options.Get("out");
  std::error_code made;
  std::filesystem::create_directories(out, made);
  // A folder that already exists is not an error for create_directories, so repeated runs can
  // share one output folder.
  if (made) return tool::Fail("cannot make " + out.string() + ": " + made.message());
  std::vector<economy::PlotInput> plots;
  for (size_t t = 0; t < runs.size(); ++t) {
    const std::filesystem::path csv = out / (runs[t].habits.name + ".csv");
    if (!WriteText(csv, economy::CsvText(rows[t]))) return tool::Fail("cannot write " + csv.string());
    // The plot input names the CSV file just written, so drawing has to wait until this loop is
    // done.
    plots.push_back({runs[t].habits.name, csv.string(), static_cast<int>(rows[t].size())});
  }
  std::ostringstream header;
  // The heading with the settings goes into summary.txt alone; standard output has already
  // received the bare summary.
  header << "verbosa-tool simulate --config " << options.Get("config") << " --lang " << language << " --players "
         << players << " --levels " << levels << " --seed " << seed << "\n\n";
  if (!WriteText(out / "summary.txt", header.str() + summary)) return tool::Fail("cannot write summary.txt");
  if (options.Has("no-plots")) return 0;
  const std::string title = std::filesystem::path(options.Get("config")).filename().string();
  if (!economy::DrawPlots(plots, out.string(), title, error)) return tool::Fail(error);
  return 0;
}

const tool::Registration simulateReg{
    "simulate", kUsage,
    "bot players play the catalogue on a configuration's economy: CSV per player type, summary.txt, plots", &RunSimulate};

}  // namespace
