// Art commands: draw every packaged picture of the game (docs/ART.md).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "ToolCommand.h"
#include "art/ArtBook.h"

namespace {

// Draws the pictures of art::AllArt() into image files below an output folder, and lists their
// names. The static tool::Registration objects at the end tie the two handlers to their commands.
// Both walk the same list, so a name that `art list` prints can serve as the prefix for `art
// make`. A run ends at the first picture that cannot be drawn or saved, and the pictures written
// before it stay on disk.
int RunArtMake(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args, {"out", "only"}, {}, options, error)) return tool::Fail(error);
  if (!options.positional.empty()) return tool::Fail("usage: verbosa-tool art make --out ASSETS [--only PREFIX]");
  const std::filesystem::path out = options.Get("out", "assets");
  const std::string only = options.Get("only");
  int written = 0;
  std::uintmax_t bytes = 0;
  for (const art::ArtPiece& piece : art::AllArt()) {
    // rfind from position 0 can match nowhere else, so this is a prefix test: "ui/" keeps
    // "ui/panel" and skips "menu/ui/panel". An empty prefix keeps every picture.
    if (!only.empty() && piece.name.rfind(only, 0) != 0) continue;
    const art::Pixmap pixmap = piece.draw(error);
    if (pixmap.Empty()) return tool::Fail(piece.name + ": " + error);
    const std::filesystem::path file = out / (piece.name + piece.Extension());
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool saved = piece.format == art::PictureFormat::Png ? art::SavePng(pixmap, file.string(), error)
                                                               : art::SaveJpeg(pixmap, file.string(), 90, error);
    if (!saved) return tool::Fail(error);
    bytes += std::filesystem::file_size(file, ec);
    ++written;
  }
  // Here the test runs the other way, asking whether "ui/slices" starts with the prefix: "ui" and
  // "ui/sl" write the slice table, "ui/panel" does not.
  if (only.empty() || std::string("ui/slices").rfind(only, 0) == 0) {
    const std::filesystem::path slices = out / "ui" / "slices.json";
    std::error_code ec;
    std::filesystem::create_directories(slices.parent_path(), ec);
    std::ofstream file(slices, std::ios::trunc);
    file << art::SlicesJson();
    if (!file) return tool::Fail("cannot write " + slices.string());
  }
  std::cout << "art: wrote " << written << " pictures (" << bytes / 1024 << " KiB) under " << out.string() << "\n";
  return 0;
}

int RunArtList(const tool::Args& args) {
  if (!args.empty()) return tool::Fail("usage: verbosa-tool art list");
  for (const art::ArtPiece& piece : art::AllArt()) std::cout << piece.name << "\n";
  return 0;
}

const tool::Registration make{"art make", "art make --out ASSETS [--only PREFIX]",
                              "draw every picture of the game (or those whose name starts with PREFIX) into ASSETS",
                              &RunArtMake};
const tool::Registration list{"art list", "art list", "list the names of the pictures `art make` draws", &RunArtList};

}  // namespace
