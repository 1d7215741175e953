/*
 * HTTP requests run as fetches on the page, known here by an integer id. Get starts one and
 * returns a request the caller owns; the client keeps only a weak reference to it. Nothing arrives
 * by callback: Poll has to be called regularly, and it copies a finished answer into its request
 * and drops the page's record. Until then IsDone stays false, unless the request is aborted or the
 * client is destroyed.
 */
#include "platform/web/WebHttp.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace web {
namespace {

// A cap for answers when the caller names none (the game's answers are small).
constexpr size_t kDefaultMaxBody = 8u << 20;

// clang-format off
EM_JS(int, verbosa_http_get, (const char* url, double timeoutSeconds, double maxBytes), {
  return Module.verbosaHttp.get(UTF8ToString(url), timeoutSeconds, maxBytes);
});
// 0 running, 1 done.
EM_JS(int, verbosa_http_done, (int id), { return Module.verbosaHttp.done(id) ? 1 : 0; });
EM_JS(int, verbosa_http_status, (int id), { return Module.verbosaHttp.result(id).status; });
EM_JS(char*, verbosa_http_text, (int id, int which), {
  const r = Module.verbosaHttp.result(id);
  return stringToNewUTF8Compat(which == 0 ? r.error : r.statusLine);
});
// The body's bytes, copied into memory the caller frees; its size goes to *size.
EM_JS(char*, verbosa_http_body, (int id, size_t* size), {
  const body = Module.verbosaHttp.result(id).body;
  const ptr = _malloc(Math.max(1, body.length));
  HEAPU8.set(body, ptr);
  HEAPU32[size >> 2] = body.length;
  return ptr;
});
EM_JS(void, verbosa_http_forget, (int id), { Module.verbosaHttp.forget(id); });
// clang-format on

std::string Taken(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

}  // namespace

class WebHttpClient::Request final : public engine::HttpRequest {
 public:
  explicit Request(int id) : id_(id) {}
  ~Request() override {
    // Dropping an unfinished request releases the page's record; a finished one has given it up
    // already.
    if (!done_) verbosa_http_forget(id_);
  }
  bool IsDone() const override { return done_; }
  const std::string& Error() const override { return error_; }
  long Status() const override { return status_; }
  const std::string& StatusLine() const override { return statusLine_; }
  const std::string& Body() const override { return body_; }
  void Abort() override {
    if (done_) return;
    verbosa_http_forget(id_);
    Finish("aborted");
  }

  // Collects the answer once the fetch ended; true when it has.
  bool Collect() {
    // True here as well for an aborted request, which lets Poll remove it from the active list.
    if (done_) return true;
    if (!verbosa_http_done(id_)) return false;
    error_ = Taken(verbosa_http_text(id_, 0));
    // After an error the status stays 0 and the body empty; only the error text is filled in.
    if (error_.empty()) {
      status_ = verbosa_http_status(id_);
      statusLine_ = Taken(verbosa_http_text(id_, 1));
      size_t size = 0;
      char* bytes = verbosa_http_body(id_, &size);
      body_.assign(bytes, size);
      std::free(bytes);
    }
    // Last, because the calls above still read the page's record under this id.
    verbosa_http_forget(id_);
    done_ = true;
    return true;
  }
  void Finish(std::string error) {
    error_ = std::move(error);
    status_ = 0;
    statusLine_.clear();
    body_.clear();
    done_ = true;
  }

 private:
  int id_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::string statusLine_;
  std::string body_;
};

WebHttpClient::~WebHttpClient() {
  for (auto& [id, weak] : active_) {
    // Callers may hold requests longer than the client lives. Finishing them here gives them a
    // final state and keeps their destructors from forgetting the id again.
    if (auto request = weak.lock()) request->Finish("the client was closed");
    verbosa_http_forget(id);
  }
}

std::shared_ptr<engine::HttpRequest> WebHttpClient::Get(const std::string& url, double timeoutSeconds,
                                                        size_t maxBodyBytes) {
  // A limit of 0 means none was named, and the default of 8 MiB (8388608 bytes) applies.
  const int id = verbosa_http_get(url.c_str(), timeoutSeconds,
                                  static_cast<double>(maxBodyBytes > 0 ? maxBodyBytes : kDefaultMaxBody));
  auto request = std::make_shared<Request>(id);
  // Stored as a weak pointer, so the list does not keep a request alive that its caller has
  // dropped.
  active_[id] = request;
  return request;
}

void WebHttpClient::Poll() {
  for (auto it = active_.begin(); it != active_.end();) {
    // The locked pointer keeps the request alive while its answer is collected.
    auto request = it->second.lock();
    if (!request || request->Collect()) {
      // erase returns the following entry, so the loop advances itself only when nothing was
      // removed.
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace web
