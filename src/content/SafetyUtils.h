#pragma once
// Compressed text resources: level files, bonus-word and special-word files.
//
// File layout:
//   bytes 0..7   header, skipped by the reader. The writer puts "VBTX" followed by the text's
//                length in bytes as a 32-bit little-endian number (modulo 2^32), which makes the
//                files recognisable and their size visible in a hex dump; nothing reads it.
//   bytes 8..    one gzip stream (RFC 1952; further gzip members are read on), whose content is
//                UTF-8 text.
//
// The writer is deterministic: gzip header time 0, OS byte 255 (unknown), no file name, best
// compression. The same text always packs to the same bytes on the same zlib. The gzip work is
// the installed engine::GzipCodec's (see engine/Gzip.h); ill-formed UTF-8 in a read text is
// replaced (engine::RepairUtf8).

#include <cstddef>
#include <string>
#include <string_view>

namespace Quillet {

struct DecompressResult {
  bool ok = false;
  std::string text;   // empty unless ok
  std::string error;  // why not, when !ok
};

class SafetyUtils {
 public:
  static constexpr size_t kHeaderSize = 8;
  static constexpr std::string_view kHeaderMagic = "VBTX";
  // No packaged text is anywhere near this; a larger output means a broken or hostile file.
  static constexpr size_t kMaxTextBytes = size_t{256} << 20;

  // The text of the packaged compressed resource `path` ("Data/usl"). On any failure (missing,
  // truncated, not gzip, corrupt) logs an error naming the resource and returns the empty text.
  static std::string Decompress(std::string_view path);

  // The same on bytes already in memory (header included). Logs nothing.
  static DecompressResult DecompressBytes(std::string_view fileBytes);
  // The same on a file named by its path (tools reading content outside the resources).
  // Logs nothing; the error names the path.
  static DecompressResult DecompressFile(const std::string& path);

  // The file bytes (header + gzip stream) that hold `text`; empty when the text is larger than
  // kMaxTextBytes (the reader would refuse it).
  static std::string Compress(std::string_view text);
};

}  // namespace Quillet
