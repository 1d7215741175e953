// Content commands: pack and unpack compressed text resources, and inspect the level catalogue
// a level file gives.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "ToolCommand.h"
#include "content/LevelCatalogue.h"
#include "content/PuzzleDirection.h"
#include "content/SafetyUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Packs text into compressed resources, unpacks them again, and summarises the catalogue that
// LevelCatalogue::Build makes of a compressed level file. Unpacking and the level summary both
// read through ReadCompressed, so bad input gives the same message in either. Each handler checks
// its arguments first, leaves through tool::Fail at the first problem and returns 0 on success.
// ParseInt takes a text only when all of it is an integer that fits an int: "12" passes, while
// "12x", "+12" and an empty text fail and leave the output as it was.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The text of a compressed file, or an error message.
bool ReadCompressed(const std::string& path, std::string& text, std::string& error) {
  // The result carries either the text or the reason for failure, and ok tells which; the caller's
  // other string is left untouched.
  Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressFile(path);
  if (!result.ok) {
    error = std::move(result.error);
    return false;
  }
  text = std::move(result.text);
  return true;
}

int RunPack(const tool::Args& args) {
  if (args.size() != 2) return tool::Fail("usage: verbosa-tool pack TEXTFILE OUT");
  const auto text = engine::ReadFileBytes(args[0]);
  if (!text) return tool::Fail("cannot read " + args[0]);
  const std::string packed = Quillet::SafetyUtils::Compress(*text);
  // Compress refuses a text by returning an empty string. The test stands before the output is
  // opened, so a refused text does not truncate a file already at that path.
  if (packed.empty()) return tool::Fail(args[0] + " is too large to pack");
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  // Closing flushes the buffer, so a full disk shows in the stream state tested next instead of
  // being lost in the destructor.
  out.close();
  if (!out) return tool::Fail("cannot write " + args[1]);
  std::cout << "packed " << text->size() << " bytes into " << packed.size() << " bytes\n";
  return 0;
}

int RunUnpack(const tool::Args& args) {
  if (args.size() != 1) return tool::Fail("usage: verbosa-tool unpack FILE");
  std::string text, error;
  if (!ReadCompressed(args[0], text, error)) return tool::Fail(error);
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Output may still sit in the buffer after write, so it is flushed before the stream state
  // decides the exit status.
  std::cout.flush();
  return std::cout ? 0 : tool::Fail("cannot write to standard output");
}

// ordered_json keeps keys in the order they are added, where plain nlohmann::json would sort them
// by name. Moving an assignment here therefore changes the printed text.
nlohmann::ordered_json LevelJson(const Quillet::WordLevel& level) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const auto& item : level.puzzleItems) {
    nlohmann::ordered_json entry;
    entry["puzzle"] = item.puzzle.str();
    entry["row"] = item.row;
    entry["column"] = item.column;
    entry["direction"] = Quillet::PuzzleDirectionTool::enumToInt(item.direction);
    items.push_back(std::move(entry));
  }
  nlohmann::ordered_json out;
  out["order"] = level.order;
  out["words"] = level.words.str();
  out["rowLength"] = level.rowLength;
  out["columnLength"] = level.columnLength;
  out["puzzleItems"] = std::move(items);
  return out;
}

int RunLevels(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args, {"last", "show"}, {}, options, error)) return tool::Fail(error);
  if (options.positional.size() != 1) return tool::Fail("usage: verbosa-tool levels FILE [--last L] [--show ORDER]");
  int last = 1;
  if (options.Has("last") && !ParseInt(options.Get("last"), last)) return tool::Fail("--last needs an integer");
  // 0 stands for no level asked for; it cannot clash with a request, since the option refuses
  // values below 1.
  int show = 0;
  if (options.Has("show") && (!ParseInt(options.Get("show"), show) || show < 1)) {
    return tool::Fail("--show needs a level order from 1");
  }

  std::string text;
  if (!ReadCompressed(options.positional[0], text, error)) return tool::Fail(error);
  engine::Log::SetConsole(false);  // the build's own log lines would only repeat the summary
  const Quillet::LevelCatalogue catalogue = Quillet::LevelCatalogue::Build(text, last);
  if (!catalogue.error.empty()) return tool::Fail(options.positional[0] + ": " + catalogue.error);

  std::cout << "file levels: " << catalogue.sourceCount << "\n";
  std::cout << "catalogue: " << catalogue.levels.size() << "\n";
  std::cout << "expand: " << (catalogue.expanded ? "true" : "false") << "\n";
  if (show > 0) {
    // The number is a position counted from 1, not a search by the level's order field. With 40
    // levels, 40 reads index 39 and 41 is refused, after the three summary lines have already been
    // printed.
    if (static_cast<size_t>(show) > catalogue.levels.size()) {
      return tool::Fail("--show " + std::to_string(show) + ": the catalogue has " +
                        std::to_string(catalogue.levels.size()) + " levels");
    }
    std::cout << LevelJson(catalogue.levels[static_cast<size_t>(show) - 1]).dump() << "\n";
  }
  return 0;
}

const tool::Registration packReg{"pack", "pack TEXTFILE OUT", "compress a text file into a packaged text resource",
                                 &RunPack};
const tool::Registration unpackReg{"unpack", "unpack FILE", "write the text of a compressed resource to standard output",
                                   &RunUnpack};
const tool::Registration levelsReg{"levels", "levels FILE [--last L] [--show ORDER]",
                                   "build the level catalogue of a level file as the game does (L: last played level)",
                                   &RunLevels};

}  // namespace
