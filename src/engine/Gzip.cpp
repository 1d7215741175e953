/*
 * Holds one process-wide codec pointer and forwards both directions to it, answering with a
 * failure while none is installed.
 */
#include "engine/Gzip.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<const GzipCodec*> installed{nullptr};

}  // namespace

void InstallGzipCodec(const GzipCodec* codec) { installed.store(codec); }
const GzipCodec* InstalledGzipCodec() { return installed.load(); }

GunzipResult Gunzip(std::string_view stream, size_t maxBytes) {
  // Loaded once, so a concurrent removal cannot turn the pointer null between the test and the
  // call.
  const GzipCodec* codec = installed.load();
  if (codec == nullptr) {
    GunzipResult result;
    result.error = "no gzip codec installed";
    return result;
  }
  return codec->Gunzip(stream, maxBytes);
}

std::string Gzip(std::string_view data) {
  const GzipCodec* codec = installed.load();
  return codec != nullptr ? codec->Gzip(data) : std::string();
}

}  // namespace engine
