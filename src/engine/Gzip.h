#pragma once
// gzip streams (RFC 1952) without a compression library in the engine: the program installs a
// codec at start-up (the desktop build: libdeflate to read, zlib to write). Until one is
// installed, reading and writing fail with an error, as for any unreadable file.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct GunzipResult {
  bool ok = false;
  std::string data;   // empty unless ok
  std::string error;  // why not, when !ok: "truncated gzip stream", "corrupt gzip stream: ...",
                      // "decompressed data is larger than the limit", ...
};

class GzipCodec {
 public:
  virtual ~GzipCodec() = default;

  // The content of every gzip member of `stream`, one after another (as gzip -d reads them);
  // bytes after a member that do not start another are padding and ignored. Fails once the
  // content would pass `maxBytes`.
  virtual GunzipResult Gunzip(std::string_view stream, size_t maxBytes) const = 0;

  // One gzip member holding `data` at the best compression, with header time 0, OS byte 255
  // and no file name: the same data always gives the same bytes. Empty on failure.
  virtual std::string Gzip(std::string_view data) const = 0;
};

// Not owned; it must outlive its use. nullptr removes it.
void InstallGzipCodec(const GzipCodec* codec);
const GzipCodec* InstalledGzipCodec();

// Through the installed codec; without one, a failure saying so (Gzip: empty).
GunzipResult Gunzip(std::string_view stream, size_t maxBytes);
std::string Gzip(std::string_view data);

}  // namespace engine
