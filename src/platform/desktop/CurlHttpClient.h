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
  // Redirects are followed only to the same host, and never from https to plain http.
  int maxRedirects = 5;
  // Plain http only to this machine (127.0.0.1, localhost, [::1]); anything that leaves it
  // goes over TLS.
  bool plainHttpLoopbackOnly = true;
  double connectTimeoutSeconds = 15;
  // A larger answer fails the request instead of filling memory (a request may ask for less).
  size_t maxBodyBytes = 64u * 1024u * 1024u;
  // Certificate bundle to trust instead of the system's (a file in PEM form); empty = system.
  std::string caBundlePath;
  std::string userAgent = "Verbosa";
};

// The address rules, parsed by libcurl's own URL parser (so what is checked is what libcurl
// dials). Each returns why the address is refused, or empty when it may be fetched.
std::string CheckAddress(const std::string& url, bool plainHttpLoopbackOnly);
// A redirect from `from` to `to` (absolute): same host, no drop from https to http, and `to`
// passes CheckAddress.
std::string CheckRedirect(const std::string& from, const std::string& to, bool plainHttpLoopbackOnly);

class CurlHttpClient final : public engine::HttpClient {
 public:
  CurlHttpClient();
  explicit CurlHttpClient(HttpClientOptions options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Only http:// and https:// addresses without user info are fetched, plain http only to this
  // machine (see the options), redirects only as the options say; anything else gives a
  // request that is done at once (or at the refused redirect) with an error.
  std::shared_ptr<engine::HttpRequest> Get(const std::string& url, double timeoutSeconds = 0,
                                           size_t maxBodyBytes = 0) override;
  void Poll() override;

  // Transfers started and not yet finished.
  size_t ActiveCount() const override;

  // Polls, waiting in real time, until every transfer is done or has run `limitSeconds` since it
  // started. The headless runner calls it before each frame, so an answer lands on the frame
  // after its request whatever the machine's speed, as background work does there.
  void AwaitAnswers(double limitSeconds) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
