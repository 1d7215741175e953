#pragma once
// HttpClient on libcurl's multi interface. Poll() advances every transfer without waiting, so
// the frame loop calls it once per frame. TLS peers and host names are always verified.
// Requests outlive the client: destroying it ends the transfers still running with an error.
// A request that nobody holds any more is dropped at the next Poll. Main thread only.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Http.h"

namespace desktop {

struct HttpClientOptions {
  int maxRedirects = 5;
  double connectTimeoutSeconds = 15;
  // A larger answer fails the request instead of filling memory.
  size_t maxBodyBytes = 64u * 1024u * 1024u;
  // Certificate bundle to trust instead of the system's (a file in PEM form); empty = system.
  std::string caBundlePath;
  std::string userAgent = "Verbosa";
};

class CurlHttpClient final : public engine::HttpClient {
 public:
  CurlHttpClient();
  explicit CurlHttpClient(HttpClientOptions options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Only http:// and https:// addresses are fetched (redirects included); anything else
  // gives a request that is done at once with an error.
  std::shared_ptr<engine::HttpRequest> Get(const std::string& url, double timeoutSeconds = 0) override;
  void Poll() override;

  // Transfers started and not yet finished.
  size_t ActiveCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
