/*
 * Converts between text and header-plus-gzip bytes. Both readers that take a path fetch the raw
 * bytes and hand them to DecompressBytes, which checks, inflates and repairs them. DecompressFile
 * returns a failure with the path in front, while Decompress logs it and yields an empty text.
 * Compress builds the same layout in the other direction.
 */
#include "content/SafetyUtils.h"

#include <climits>
#include <cstdint>

#include "engine/Gzip.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Utf.h"

namespace Quillet {
namespace {

// The casts matter where char is signed: 0x8b would read as -117 and never match.
bool StartsWithGzipMagic(std::string_view data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f && static_cast<unsigned char>(data[1]) == 0x8b;
}

DecompressResult Failure(std::string error) {
  DecompressResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

DecompressResult SafetyUtils::DecompressFile(const std::string& path) {
  const auto bytes = engine::ReadFileBytes(path);
  if (!bytes) return DecompressResult{false, {}, "cannot read " + path};
  DecompressResult result = DecompressBytes(*bytes);
  if (!result.ok) result.error = path + ": " + result.error;
  return result;
}

DecompressResult SafetyUtils::DecompressBytes(std::string_view fileBytes) {
  // Must precede substr, which throws when the offset is past the end. Exactly 8 bytes pass here
  // and fail below as an empty stream.
  if (fileBytes.size() < kHeaderSize) return Failure("truncated: shorter than its 8-byte header");
  const std::string_view stream = fileBytes.substr(kHeaderSize);
  if (stream.empty()) return Failure("truncated: no gzip stream after the header");
  if (!StartsWithGzipMagic(stream)) return Failure("not a gzip stream");
  if (stream.size() > UINT_MAX) return Failure("compressed data too large");

  // The same limit Compress applies to its input, so both directions agree on size.
  engine::GunzipResult inflated = engine::Gunzip(stream, kMaxTextBytes);
  if (!inflated.ok) return Failure(std::move(inflated.error));
  engine::RepairUtf8(inflated.data);
  DecompressResult result;
  result.ok = true;
  result.text = std::move(inflated.data);
  return result;
}

std::string SafetyUtils::Decompress(std::string_view path) {
  const auto bytes = engine::Resources::ReadBytes(path);
  if (!bytes) {
    engine::Log::Error("SafetyUtils.Decompress: resource " + std::string(path) + " is missing or unreadable");
    return {};
  }
  DecompressResult result = DecompressBytes(*bytes);
  if (!result.ok) {
    engine::Log::Error("SafetyUtils.Decompress: resource " + std::string(path) + ": " + result.error);
    return {};
  }
  return std::move(result.text);
}

std::string SafetyUtils::Compress(std::string_view text) {
  if (text.size() > kMaxTextBytes) return {};
  const std::string stream = engine::Gzip(text);
  if (stream.empty()) return {};
  const uint32_t length = static_cast<uint32_t>(text.size());
  std::string out(kHeaderMagic);
  // Lowest byte first: a length of 300 (0x12C) is written as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((length >> shift) & 0xFF));
  out.append(stream);
  return out;
}

}  // namespace Quillet
