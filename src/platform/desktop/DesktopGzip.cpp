#include "platform/desktop/DesktopGzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace desktop {
namespace {

constexpr unsigned char kGzipId1 = 0x1f;
constexpr unsigned char kGzipId2 = 0x8b;
constexpr int kGzipWindowBits = 16 + MAX_WBITS;  // gzip wrapper only, no raw zlib streams
constexpr int kGzipOsUnknown = 255;
constexpr const char* kTooLarge = "decompressed data is larger than the limit";

bool StartsWithGzipMagic(const unsigned char* data, size_t size) {
  return size >= 2 && data[0] == kGzipId1 && data[1] == kGzipId2;
}

engine::GunzipResult Failure(std::string error) {
  engine::GunzipResult result;
  result.error = std::move(error);
  return result;
}

// The trailer's ISIZE: the size of the last member modulo 2^32. For the usual one-member file
// that is the exact size, so one inflate fills the buffer; it is only a first guess, capped by a
// generous ratio for text so that a damaged trailer cannot make us allocate much.
size_t SizeHint(const unsigned char* data, size_t size, size_t maxBytes) {
  constexpr size_t kMinimum = 256;
  if (size < 18) return kMinimum;
  const unsigned char* t = data + size - 4;
  const uint32_t isize = uint32_t{t[0]} | uint32_t{t[1]} << 8 | uint32_t{t[2]} << 16 | uint32_t{t[3]} << 24;
  const size_t cap = std::min(size * 16 + 4096, maxBytes + 1);
  return std::clamp<size_t>(size_t{isize}, std::min(kMinimum, cap), cap);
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

// Why a stream cannot be read, as zlib's streaming inflater sees it: whether it ends early or
// holds bad data, and where. Reads through every member as the reader does; only the error is kept.
std::string ExplainFailure(std::string_view stream) {
  if (stream.size() > UINT_MAX) return "compressed data too large";
  InflateStream inflater;
  if (inflateInit2(&inflater.zs, kGzipWindowBits) != Z_OK) return "cannot start the gzip decoder";
  inflater.open = true;
  z_stream& zs = inflater.zs;
  zs.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(stream.data()));  // never written
  zs.avail_in = static_cast<uInt>(stream.size());
  unsigned char scratch[16384];
  for (;;) {
    zs.next_out = scratch;
    zs.avail_out = sizeof scratch;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      if (zs.avail_in >= 2 && StartsWithGzipMagic(zs.next_in, zs.avail_in)) {
        if (inflateReset(&zs) != Z_OK) return "cannot restart the gzip decoder";
        continue;
      }
      return "corrupt gzip stream";  // zlib reads what libdeflate refused
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) return "truncated gzip stream";
    if (rc == Z_BUF_ERROR) continue;
    return "corrupt gzip stream: " + ZlibMessage(zs, rc);
  }
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

engine::GunzipResult DesktopGzip::Gunzip(std::string_view stream, size_t maxBytes) const {
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) return Failure("cannot start the gzip decoder");
  const auto* data = reinterpret_cast<const unsigned char*>(stream.data());
  const size_t size = stream.size();
  if (!StartsWithGzipMagic(data, size)) return Failure("not a gzip stream");

  std::string out;
  size_t produced = 0;
  size_t at = 0;
  while (true) {
    size_t room = SizeHint(data + at, size - at, maxBytes - std::min(maxBytes, produced));
    for (;;) {
      out.resize(produced + room);
      size_t used = 0;
      size_t written = 0;
      const libdeflate_result rc = libdeflate_gzip_decompress_ex(decompressor.get(), data + at, size - at,
                                                                 out.data() + produced, room, &used, &written);
      if (rc == LIBDEFLATE_SUCCESS) {
        produced += written;
        at += used;
        break;
      }
      if (rc != LIBDEFLATE_INSUFFICIENT_SPACE) return Failure(ExplainFailure(stream));
      // The member is larger than the guess: start it again with twice the room.
      if (produced + room > maxBytes) return Failure(kTooLarge);
      room = std::min(room * 2, maxBytes + 1 - produced);
    }
    if (produced > maxBytes) return Failure(kTooLarge);
    // A further member continues the data; anything else after the stream is padding.
    if (!StartsWithGzipMagic(data + at, size - at)) break;
  }
  out.resize(produced);
  engine::GunzipResult result;
  result.ok = true;
  result.data = std::move(out);
  return result;
}

std::string DesktopGzip::Gzip(std::string_view data) const {
  if (data.size() > UINT_MAX) return {};
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  gz_header header{};
  header.time = 0;
  header.os = kGzipOsUnknown;
  deflateSetHeader(&zs, &header);
  std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
  zs.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(data.data()));  // never written
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<unsigned char*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const size_t written = out.size() - zs.avail_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(written);
  return out;
}

const DesktopGzip& DesktopGzip::Instance() {
  static const DesktopGzip gzip;
  return gzip;
}

}  // namespace desktop
