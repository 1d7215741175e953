#include "content/SafetyUtils.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Quillet {
namespace {

constexpr unsigned char kGzipId1 = 0x1f;
constexpr unsigned char kGzipId2 = 0x8b;
constexpr int kGzipWindowBits = 16 + MAX_WBITS;  // gzip wrapper only, no raw zlib streams
constexpr int kGzipOsUnknown = 255;

bool StartsWithGzipMagic(const unsigned char* data, size_t size) {
  return size >= 2 && data[0] == kGzipId1 && data[1] == kGzipId2;
}

// The gzip trailer's ISIZE: the uncompressed size of the last member modulo 2^32. Only a
// hint for the first allocation, capped by a generous ratio for text so that a damaged trailer
// cannot make us allocate much; the loop below grows the buffer when the hint is short.
size_t SizeHint(const unsigned char* data, size_t size) {
  constexpr size_t kMinimum = 256;
  if (size < 18) return kMinimum;
  const unsigned char* t = data + size - 4;
  const uint32_t isize = uint32_t{t[0]} | uint32_t{t[1]} << 8 | uint32_t{t[2]} << 16 | uint32_t{t[3]} << 24;
  const size_t cap = std::min(size * 16 + 4096, SafetyUtils::kMaxTextBytes + 1);
  return std::clamp<size_t>(size_t{isize} + 1, kMinimum, cap);
}

struct InflateStream {
  z_stream zs{};
  bool open = false;
  ~InflateStream() {
    if (open) inflateEnd(&zs);
  }
};

std::string ZlibMessage(const z_stream& zs, int rc) {
  if (zs.msg != nullptr) return zs.msg;
  return "zlib error " + std::to_string(rc);
}

DecompressResult Failure(std::string error) {
  DecompressResult result;
  result.error = std::move(error);
  return result;
}

// Length of the valid UTF-8 sequence at s[i], or 0 with `bad` set to the length of the maximal
// invalid subpart (at least 1).
size_t Utf8SequenceAt(const unsigned char* s, size_t n, size_t i, size_t& bad) {
  const unsigned char c = s[i];
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no UTF-16 surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    bad = 1;
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    const size_t at = i + k;
    const unsigned char first = k == 1 ? lo : 0x80;
    const unsigned char last = k == 1 ? hi : 0xBF;
    if (at >= n || s[at] < first || s[at] > last) {
      bad = k;
      return 0;
    }
  }
  return length;
}

size_t FirstInvalidUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Most content is ASCII: step over eight plain bytes at a time.
    if (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    size_t bad = 0;
    const size_t length = Utf8SequenceAt(s, n, i, bad);
    if (length == 0) return i;
    i += length;
  }
  return n;
}

}  // namespace

bool SafetyUtils::RepairUtf8(std::string& text) {
  size_t i = FirstInvalidUtf8(text);
  if (i == text.size()) return false;
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  std::string repaired(text, 0, i);
  repaired.reserve(n + 16);
  while (i < n) {
    if (s[i] < 0x80) {
      repaired.push_back(static_cast<char>(s[i]));
      ++i;
      continue;
    }
    size_t bad = 0;
    const size_t length = Utf8SequenceAt(s, n, i, bad);
    if (length == 0) {
      repaired.append(kReplacement);
      i += bad;
    } else {
      repaired.append(text, i, length);
      i += length;
    }
  }
  text = std::move(repaired);
  return true;
}

DecompressResult SafetyUtils::DecompressBytes(std::string_view fileBytes) {
  if (fileBytes.size() < kHeaderSize) return Failure("truncated: shorter than its 8-byte header");
  const auto* data = reinterpret_cast<const unsigned char*>(fileBytes.data()) + kHeaderSize;
  const size_t size = fileBytes.size() - kHeaderSize;
  if (size == 0) return Failure("truncated: no gzip stream after the header");
  if (!StartsWithGzipMagic(data, size)) return Failure("not a gzip stream");
  if (size > UINT_MAX) return Failure("compressed data too large");

  InflateStream stream;
  if (inflateInit2(&stream.zs, kGzipWindowBits) != Z_OK) return Failure("cannot start the gzip decoder");
  stream.open = true;
  z_stream& zs = stream.zs;
  zs.next_in = const_cast<unsigned char*>(data);  // zlib's API is not const; it never writes input
  zs.avail_in = static_cast<uInt>(size);

  std::string out(SizeHint(data, size), '\0');
  size_t produced = 0;
  for (;;) {
    if (produced == out.size()) {
      if (out.size() > kMaxTextBytes) return Failure("decompressed text is larger than the limit");
      out.resize(std::min(out.size() * 2, kMaxTextBytes + 1));
    }
    const size_t room = std::min<size_t>(out.size() - produced, UINT_MAX);
    zs.next_out = reinterpret_cast<unsigned char*>(out.data() + produced);
    zs.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    produced += room - zs.avail_out;
    if (rc == Z_STREAM_END) {
      // A further gzip member continues the text (as gzip -d reads it); anything else after
      // the stream is padding and ignored.
      if (zs.avail_in >= 2 && StartsWithGzipMagic(zs.next_in, zs.avail_in)) {
        if (inflateReset(&zs) != Z_OK) return Failure("cannot restart the gzip decoder");
        continue;
      }
      break;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) return Failure("truncated gzip stream");
    if (rc == Z_BUF_ERROR) continue;  // output full: grow and go on
    return Failure("corrupt gzip stream: " + ZlibMessage(zs, rc));
  }
  if (produced > kMaxTextBytes) return Failure("decompressed text is larger than the limit");
  out.resize(produced);
  RepairUtf8(out);
  DecompressResult result;
  result.ok = true;
  result.text = std::move(out);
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
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return {};
  }
  gz_header header{};
  header.time = 0;
  header.os = kGzipOsUnknown;
  deflateSetHeader(&zs, &header);

  const uint32_t length = static_cast<uint32_t>(text.size());
  std::string out(kHeaderMagic);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((length >> shift) & 0xFF));

  const size_t bound = deflateBound(&zs, static_cast<uLong>(text.size()));
  out.resize(kHeaderSize + bound);
  zs.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<unsigned char*>(out.data() + kHeaderSize);
  zs.avail_out = static_cast<uInt>(bound);
  const int rc = deflate(&zs, Z_FINISH);
  const size_t written = bound - zs.avail_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(kHeaderSize + written);
  return out;
}

}  // namespace Quillet
