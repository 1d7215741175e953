#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace desktop {
using engine::HttpRequest;
using engine::Log;
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(const std::string& url) {
  std::string prefix;
  for (const char c : url.substr(0, 8)) prefix.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return prefix.starts_with("http://") || prefix.starts_with("https://");
}

// Query strings can carry player ids; the log gets the address without them.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

long Milliseconds(double seconds) { return static_cast<long>(std::ceil(seconds * 1000.0)); }

}  // namespace

namespace curl_detail {

class CurlRequest;

// The client's state; CurlRequest points back to it while its transfer runs.
struct Transfers {
  HttpClientOptions options;
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<CurlRequest>> active;

  void Detach(CurlRequest& request);
  void Complete(CurlRequest& request, CURLcode result);
};

class CurlRequest final : public HttpRequest {
 public:
  explicit CurlRequest(size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) { errorBuffer_[0] = '\0'; }
  ~CurlRequest() override {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
  }

  bool IsDone() const override { return done_; }
  const std::string& Error() const override { return error_; }
  long Status() const override { return done_ ? status_ : 0; }
  const std::string& StatusLine() const override { return statusLine_; }
  const std::string& Body() const override { return body_; }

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
    std::string line(data, bytes);
    if (line.starts_with("HTTP/")) {
      // Every answer along a redirect chain starts again; the last one counts.
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      request.statusLine_ = std::move(line);
      request.body_.clear();
    }
    return bytes;
  }

  CURL* easy_ = nullptr;
  Transfers* owner_ = nullptr;
  std::string url_;
  bool done_ = false;
  bool tooLarge_ = false;
  long status_ = 0;
  size_t maxBodyBytes_;
  std::string error_;
  std::string statusLine_;
  std::string body_;
  char errorBuffer_[CURL_ERROR_SIZE];
};

void Transfers::Detach(CurlRequest& request) {
  if (request.easy_ != nullptr) {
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

void Transfers::Complete(CurlRequest& request, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
  request.status_ = status;
  if (request.tooLarge_) {
    request.Fail("answer larger than " + std::to_string(options.maxBodyBytes) + " bytes");
  } else if (result != CURLE_OK) {
    std::string why = request.errorBuffer_[0] != '\0' ? std::string(request.errorBuffer_) : curl_easy_strerror(result);
    while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) why.pop_back();
    request.Fail(std::move(why));
  } else {
    request.done_ = true;
  }
  if (!request.error_.empty()) Log::Debug("HTTP GET " + WithoutQuery(request.url_) + " failed: " + request.error_);
}

}  // namespace curl_detail

using curl_detail::CurlRequest;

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
  for (const auto& request : pending) {
    impl_->Detach(*request);
    request->Fail("aborted: HTTP client shut down");
  }
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, double timeoutSeconds) {
  const HttpClientOptions& options = impl_->options;
  auto request = std::make_shared<CurlRequest>(options.maxBodyBytes);
  request->url_ = url;
  if (!IsWebAddress(url)) {
    request->Fail("unsupported address: " + url);
    return request;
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
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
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
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->easy_ = nullptr;
    request->Fail("could not start a transfer");
    return request;
  }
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
    const CURLcode result = message->data.result;
    // Take the answer before Detach frees the handle it is read from.
    impl_->Complete(*request, result);
    impl_->Detach(*request);
  }
  // Nobody holds these any more: stop spending bandwidth on them.
  std::vector<std::shared_ptr<CurlRequest>> abandoned;
  for (const auto& request : impl_->active) {
    if (request.use_count() == 1) abandoned.push_back(request);
  }
  for (const auto& request : abandoned) impl_->Detach(*request);
}

size_t CurlHttpClient::ActiveCount() const { return impl_->active.size(); }

}  // namespace desktop
