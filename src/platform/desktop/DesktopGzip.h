#pragma once
// gzip on the desktop: libdeflate inflates whole buffers (several times faster than a streaming
// inflater on the packaged texts); zlib writes, so packed files keep the bytes they always had,
// and explains a stream libdeflate refused (truncated or corrupt, with zlib's reason).

#include "engine/Gzip.h"

namespace desktop {

class DesktopGzip final : public engine::GzipCodec {
 public:
  engine::GunzipResult Gunzip(std::string_view stream, size_t maxBytes) const override;
  std::string Gzip(std::string_view data) const override;

  static const DesktopGzip& Instance();
};

}  // namespace desktop
