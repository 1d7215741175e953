/*
 * Runs a GET as a routine that polls once per frame instead of blocking. HttpGet starts the
 * request and awaits DoHttpRequest, whose callback fills the response before the handler sees it.
 */
#include "analytics/HttpUtil.h"

#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace Quillet {

engine::Routine HttpUtil::DoHttpRequest(engine::Component& host, std::shared_ptr<engine::HttpRequest> request,
                                        std::function<void(bool success)> callback) {
  double timer = 0.0;
  bool success = false;
  while (true) {
    // A null request leaves success false, but the callback below still runs.
    if (request == nullptr) break;
    // Checked before the timer, so an answer that is ready on the frame that passes the limit
    // still counts.
    if (request->IsDone()) {
      const long status = request->Status();
      success = request->Error().empty() && status >= 200 && status < 300;
      break;
    }
    if (timer > kTimeoutSeconds) {
      request->Abort();
      break;
    }
    co_await engine::NextFrame{};
    timer += host.GetScene().DeltaTime();
  }
  engine::Log::Info("request end");
  if (callback) callback(success);
}

engine::Routine HttpUtil::HttpGet(engine::Component& host, std::string url,
                                  std::function<void(const MyServerHttpResponse&)> handler) {
  std::shared_ptr<engine::HttpRequest> request;
  if (engine::HttpClient* http = engine::Services::Current().http) request = http->Get(url, 0, kMaxAnswerBytes);
  MyServerHttpResponse response;
  // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
  std::function<void(bool)> onEnd = [&response, request](bool success) {
    // The reference stays valid because response lives in HttpGet's own frame, which waits for the
    // exchange to end.
    response.Sucess = success;
    if (success) response.Text = request->Body();
  };
  engine::Routine exchange = DoHttpRequest(host, request, std::move(onEnd));
  co_await exchange;
  if (handler) handler(response);
}

}  // namespace Quillet
