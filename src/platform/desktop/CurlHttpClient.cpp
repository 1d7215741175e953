/*
 * Runs HTTP GET requests side by side on one curl multi handle. Get checks the address, sets up an
 * easy handle and adds the request to the active list; Poll moves the transfers on and takes each
 * finished one either through FollowRedirect to its next hop or through Complete and Detach to its
 * end. Curl holds raw pointers into the request, so the active list keeps a reference until Detach
 * has freed the handle. Failures are reported on the request itself, as done with an error text.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/Log.h"

namespace desktop {
using engine::HttpRequest;
using engine::Log;
namespace {

// Curl's global setup has to precede the first multi or easy handle; the once flag lets several
// clients be constructed without repeating it.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One parsed address; empty parts are absent ones.
struct UrlParts {
  std::string scheme, user, password, host, url;
};

// Curl allocates the text, so it is copied and then released with curl_free, which accepts null. A
// part that is absent comes back as an empty string.
std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  std::string out;
  if (curl_url_get(url, part, &text, 0) == CURLUE_OK && text != nullptr) out = text;
  curl_free(text);
  return out;
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 are where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Parsed by libcurl itself, with its default scheme guessing off, so "127.0.0.1/x" is no address.
std::optional<UrlParts> Parse(const std::string& text) {
  CURLU* url = curl_url();
  if (url == nullptr) return std::nullopt;
  std::optional<UrlParts> parts;
  // The flag lets schemes unknown to libcurl parse as well, so the scheme test in Check is what
  // refuses them. Scheme and host are stored in lower case, which lets the later comparisons be
  // plain string equality.
  if (curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    parts = UrlParts{Lower(Part(url, CURLUPART_SCHEME)), Part(url, CURLUPART_USER), Part(url, CURLUPART_PASSWORD),
                     Lower(Part(url, CURLUPART_HOST)), Part(url, CURLUPART_URL)};
  }
  curl_url_cleanup(url);
  return parts;
}

// The loopback host by its usual names; an IPv6 address counts however it is written
// ([0:0:0:0:0:0:0:1] is [::1]). IPv4 numbers reach here in libcurl's normal form ("127.1" is
// already "127.0.0.1").
bool IsLoopbackHost(const std::string& host) {
  if (host == "127.0.0.1" || host == "localhost") return true;
  // Three characters are the least that can hold the brackets and something between them.
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  std::string address = host.substr(1, host.size() - 2);
  // inet_pton takes no zone suffix, so everything from the percent sign on is cut off first.
  if (const size_t zone = address.find('%'); zone != std::string::npos) address.resize(zone);
  in6_addr parsed{};
  return ::inet_pton(AF_INET6, address.c_str(), &parsed) == 1 && IN6_IS_ADDR_LOOPBACK(&parsed);
}

// Returns the first rule broken, or an empty string when the address passes. https may go to any
// host; plain http is held to loopback only while the flag is set.
std::string Check(const UrlParts& url, bool plainHttpLoopbackOnly) {
  if (url.scheme != "http" && url.scheme != "https") return "unsupported address";
  if (!url.user.empty() || !url.password.empty()) return "address with user info refused";
  if (url.host.empty()) return "address without a host";
  if (url.scheme == "http" && plainHttpLoopbackOnly && !IsLoopbackHost(url.host)) {
    return "plain http to another machine refused";
  }
  return {};
}

// Query strings can carry player ids; the log gets the address without them.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// Rounds up so that a tiny positive time never becomes 0, which curl takes as "no limit" for a
// transfer: 0.0004 s gives 1 ms, not 0.
long Milliseconds(double seconds) { return static_cast<long>(std::ceil(seconds * 1000.0)); }

}  // namespace

std::string CheckAddress(const std::string& url, bool plainHttpLoopbackOnly) {
  const std::optional<UrlParts> parts = Parse(url);
  if (!parts) return "unsupported address";
  return Check(*parts, plainHttpLoopbackOnly);
}

std::string CheckRedirect(const std::string& from, const std::string& to, bool plainHttpLoopbackOnly) {
  const std::optional<UrlParts> source = Parse(from);
  const std::optional<UrlParts> target = Parse(to);
  if (!source || !target) return "redirect to an unsupported address";
  // The target has to pass the ordinary address rules before it is compared with the source, so a
  // hop to plain http on another machine is reported as that and not as a change of host.
  if (const std::string why = Check(*target, plainHttpLoopbackOnly); !why.empty()) return "redirect refused: " + why;
  // Whole host names are compared, so a subdomain of the source counts as another host.
  if (target->host != source->host) return "redirect to another host refused";
  // Going up from http to https on the same host passes; going down is refused even on loopback.
  if (source->scheme == "https" && target->scheme != "https") return "redirect from https to http refused";
  return {};
}

namespace curl_detail {

class CurlRequest;

// The client's state; CurlRequest points back to it while its transfer runs.
struct Transfers {
  HttpClientOptions options;
  CURLM* multi = nullptr;
  // Owns a reference to each running request, which keeps the addresses given to curl valid even
  // if the caller lets go.
  std::vector<std::shared_ptr<CurlRequest>> active;

  void Detach(CurlRequest& request);
  void Complete(CurlRequest& request, CURLcode result);
  // After an answer: true when it was a redirect that may be followed and the next transfer has
  // started. A refused redirect (or one too many) is noted on the request for Complete.
  bool FollowRedirect(CurlRequest& request);
};

class CurlRequest final : public HttpRequest {
 public:
  explicit CurlRequest(size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) { errorBuffer_[0] = '\0'; }
  ~CurlRequest() override {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
  }

  bool IsDone() const override { return done_; }
  const std::string& Error() const override { return error_; }
  // Stays 0 while the transfer runs. A request that failed after an answer arrived still reports
  // that answer's status.
  long Status() const override { return done_ ? status_ : 0; }
  const std::string& StatusLine() const override { return statusLine_; }
  const std::string& Body() const override { return body_; }

  // Does nothing once the request is done, so a finished answer is kept. The caller must hold its
  // own reference, because Detach drops the list's one before Fail writes to the object.
  void Abort() override {
    if (done_) return;
    if (owner_ != nullptr) owner_->Detach(*this);
    Fail("aborted");
  }

  void Fail(std::string why) {
    done_ = true;
    error_ = std::move(why);
    body_.clear();  // half an answer is no answer
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<CurlRequest*>(self);
    const size_t bytes = size * count;
    // The limit itself is allowed: with a cap of 100 and 90 bytes stored, a chunk of 10 is taken
    // and one of 11 ends the transfer.
    if (request.body_.size() + bytes > request.maxBodyBytes_) {
      request.tooLarge_ = true;
      return 0;  // makes curl end the transfer with a write error
    }
    request.body_.append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<CurlRequest*>(self);
    const size_t bytes = size * count;
    // Curl passes one header line per call without a terminating zero, so the length has to come
    // from the arguments.
    std::string line(data, bytes);
    if (line.starts_with("HTTP/")) {
      // Every answer along a redirect chain starts again; the last one counts.
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      request.statusLine_ = std::move(line);
      request.body_.clear();
    }
    // Any other count would make curl abort the transfer, so lines that are not used are reported
    // as consumed too.
    return bytes;
  }

  CURL* easy_ = nullptr;
  // Set only while the request is in the active list; Detach clears it, so a request that outlives
  // the client has no stale pointer.
  Transfers* owner_ = nullptr;
  std::string url_;
  bool done_ = false;
  // Tells Complete that the write error came from the size limit, so the message can name the
  // limit.
  bool tooLarge_ = false;
  int redirects_ = 0;
  // Non-empty when a redirect was not followed. Curl reports such a transfer as a success, so this
  // text is what turns it into a failure.
  std::string redirectRefused_;
  // Covers the whole redirect chain; empty when Get was given no timeout.
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  // Taken at construction and not reset by redirects, so AwaitAnswers counts the whole chain
  // against its limit.
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  long status_ = 0;
  size_t maxBodyBytes_;
  std::string error_;
  std::string statusLine_;
  std::string body_;
  char errorBuffer_[CURL_ERROR_SIZE];
};

// Takes the request out of curl and out of the active list without marking it done; callers do
// that themselves where it matters. It erases from the active list, so it must not be called while
// iterating over that list directly.
void Transfers::Detach(CurlRequest& request) {
  if (request.easy_ != nullptr) {
    // An easy handle has to leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(multi, request.easy_);
    curl_easy_cleanup(request.easy_);
    request.easy_ = nullptr;
  }
  request.owner_ = nullptr;
  // The caller may hold the last other reference; keep this one alive until we return.
  const auto it = std::find_if(active.begin(), active.end(), [&](const auto& p) { return p.get() == &request; });
  if (it != active.end()) {
    const std::shared_ptr<CurlRequest> keep = *it;
    active.erase(it);
  }
}

// The order of the cases matters: a refused redirect arrives with a success code and an oversized
// body with a plain write error, so both are tested before the curl result.
void Transfers::Complete(CurlRequest& request, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
  request.status_ = status;
  if (!request.redirectRefused_.empty()) {
    request.Fail(request.redirectRefused_);
  } else if (request.tooLarge_) {
    request.Fail("answer larger than " + std::to_string(request.maxBodyBytes_) + " bytes");
  } else if (result != CURLE_OK) {
    std::string why = request.errorBuffer_[0] != '\0' ? std::string(request.errorBuffer_) : curl_easy_strerror(result);
    while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) why.pop_back();
    request.Fail(std::move(why));
  } else {
    // Any complete answer counts as success here, so a 404 ends with an empty error and is told
    // apart by its status.
    request.done_ = true;
  }
  if (!request.error_.empty()) Log::Debug("HTTP GET " + WithoutQuery(request.url_) + " failed: " + request.error_);
}

bool Transfers::FollowRedirect(CurlRequest& request) {
  long status = 0;
  curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  curl_easy_getinfo(request.easy_, CURLINFO_REDIRECT_URL, &location);
  // A 3xx answer without a location, such as 304, is an ordinary answer: nothing is noted, and
  // Complete finishes it normally.
  if (status < 300 || status > 399 || location == nullptr) return false;
  char* current = nullptr;
  curl_easy_getinfo(request.easy_, CURLINFO_EFFECTIVE_URL, &current);
  const std::string from = current != nullptr ? current : request.url_;
  // Both addresses are copied because curl owns the originals and may release them once the handle
  // gets its new address.
  const std::string to = location;
  // The counter holds the hops already followed, so with a limit of 5 the sixth redirect is
  // refused, and with 0 the first.
  if (request.redirects_ >= options.maxRedirects) {
    request.redirectRefused_ = "too many redirects (" + std::to_string(options.maxRedirects) + ")";
    return false;
  }
  if (const std::string why = CheckRedirect(from, to, options.plainHttpLoopbackOnly); !why.empty()) {
    request.redirectRefused_ = why;
    Log::Warning("HTTP GET " + WithoutQuery(from) + ": " + why + " (" + WithoutQuery(to) + ")");
    return false;
  }
  // Curl restarts its timeout for each transfer, so the next hop gets only what is left: with 10 s
  // allowed and 4 s used, about 6000 ms. A remainder of 0 must not reach curl, where it would mean
  // no limit.
  long leftMs = 0;
  if (request.deadline_) {
    leftMs = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(*request.deadline_ - std::chrono::steady_clock::now()).count());
    if (leftMs <= 0) {
      request.redirectRefused_ = "timed out following a redirect";
      return false;
    }
  }
  ++request.redirects_;
  // Removing the handle and adding it again starts a new transfer that keeps the options set in
  // Get.
  curl_multi_remove_handle(multi, request.easy_);
  request.body_.clear();
  request.statusLine_.clear();
  request.errorBuffer_[0] = '\0';
  curl_easy_setopt(request.easy_, CURLOPT_URL, to.c_str());
  if (request.deadline_) curl_easy_setopt(request.easy_, CURLOPT_TIMEOUT_MS, leftMs);
  if (curl_multi_add_handle(multi, request.easy_) != CURLM_OK) {
    request.redirectRefused_ = "could not follow the redirect";
    Detach(request);
    request.Fail(request.redirectRefused_);
    return true;  // finished here
  }
  return true;
}

}  // namespace curl_detail

using curl_detail::CurlRequest;

// Deriving from Transfers here keeps curl's types out of the public header.
struct CurlHttpClient::Impl final : curl_detail::Transfers {};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(HttpClientOptions{}) {}

CurlHttpClient::CurlHttpClient(HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->options = std::move(options);
  impl_->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Callers may still hold requests: finish them so they never wait for a client that is gone.
  const auto pending = impl_->active;
  // Goes over a copy because Detach erases from the active list. The copy also keeps each request
  // alive until Fail has run, and all handles are out before the multi handle is cleaned up.
  for (const auto& request : pending) {
    impl_->Detach(*request);
    request->Fail("aborted: HTTP client shut down");
  }
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, double timeoutSeconds, size_t maxBodyBytes) {
  const HttpClientOptions& options = impl_->options;
  // A request can lower the client's limit but not raise it: asking for 100 MiB under the default
  // gives 64 MiB, and 0 means the client's own limit.
  const size_t cap = maxBodyBytes > 0 ? std::min(maxBodyBytes, options.maxBodyBytes) : options.maxBodyBytes;
  auto request = std::make_shared<CurlRequest>(cap);
  request->url_ = url;
  // A refused address ends here, before any curl handle exists, so nothing is sent.
  if (const std::string why = CheckAddress(url, options.plainHttpLoopbackOnly); !why.empty()) {
    request->Fail(why + ": " + WithoutQuery(url));
    Log::Warning("HTTP GET " + WithoutQuery(url) + " not sent: " + why);
    return request;
  }
  if (timeoutSeconds > 0) {
    request->deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds(timeoutSeconds));
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr || impl_->multi == nullptr) {
    if (easy != nullptr) curl_easy_cleanup(easy);
    request->Fail("could not start a transfer");
    return request;
  }
  request->easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Redirects are followed here, one checked step at a time (Poll), not by libcurl, which would
  // follow them to any host.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caBundlePath.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caBundlePath.c_str());
  if (options.connectTimeoutSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
  }
  if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlRequest::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
  // Lets Poll find the request again from the bare easy handle in a finished message.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->easy_ = nullptr;
    request->Fail("could not start a transfer");
    return request;
  }
  // Owner and list entry are set only after curl has accepted the handle, so a failed start leaves
  // nothing to detach.
  request->owner_ = impl_.get();
  impl_->active.push_back(request);
  return request;
}

void CurlHttpClient::Poll() {
  if (impl_->multi == nullptr || impl_->active.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CurlRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    if (request == nullptr) continue;
    // Copied out first because the message is no longer valid once its handle leaves the multi
    // handle.
    const CURLcode result = message->data.result;
    if (result == CURLE_OK && impl_->FollowRedirect(*request)) continue;
    // Take the answer before Detach frees the handle it is read from.
    impl_->Complete(*request, result);
    impl_->Detach(*request);
  }
  // Nobody holds these any more: stop spending bandwidth on them.
  std::vector<std::shared_ptr<CurlRequest>> abandoned;
  // A count of 1 means that only the active list still holds the request. They are gathered first
  // and detached afterwards, since Detach changes the list being read.
  for (const auto& request : impl_->active) {
    if (request.use_count() == 1) abandoned.push_back(request);
  }
  for (const auto& request : abandoned) impl_->Detach(*request);
}

size_t CurlHttpClient::ActiveCount() const { return impl_->active.size(); }

// The limit applies to each request from its own start. Requests past it stay active but are no
// longer waited for.
void CurlHttpClient::AwaitAnswers(double limitSeconds) {
  const auto limit = std::chrono::milliseconds(Milliseconds(limitSeconds));
  while (true) {
    Poll();
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::duration> wait;
    for (const auto& request : impl_->active) {
      const auto left = request->started_ + limit - now;
      // Picks the shortest time left: with a limit of 2 s and requests 0.5 s and 1.5 s old, the
      // wait is 0.5 s.
      if (left > std::chrono::steady_clock::duration::zero() && (!wait || left < *wait)) wait = left;
    }
    if (!wait || impl_->multi == nullptr) return;
    // Kept between 1 and 50 ms: 200 ms left gives 50, and 0.3 ms left gives 1 instead of a zero
    // wait that would spin. curl_multi_poll returns earlier when a socket has something to do.
    const auto slice = std::min<long long>(
        50, std::max<long long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(*wait).count()));
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(slice), nullptr);
  }
}

}  // namespace desktop
