#pragma once
// Fire-and-forget GET with a time-out counted in frames, so a slow server never holds up the
// start-up gate or piles up work: the request has 3 seconds of frame time to finish.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace engine {
class Component;
class HttpRequest;
}  // namespace engine

namespace Quillet {

struct MyServerHttpResponse {
  bool Sucess = false;
  std::string Text;  // the body, set only on success
};

class HttpUtil {
 public:
  static constexpr double kTimeoutSeconds = 3.0;
  // The sync's answers are never read past success; a larger one fails the request rather than
  // filling memory.
  static constexpr size_t kMaxAnswerBytes = 64 * 1024;

  // Each frame: a finished request decides (success when it got a 2xx answer), otherwise a
  // timer summed from the frame durations gives up once it exceeds 3 seconds. Then logs
  // "request end", calls callback(success) and lets go of the request (a request that timed out
  // is aborted, so a stalled server does not keep a connection open).
  static engine::Routine DoHttpRequest(engine::Component& host, std::shared_ptr<engine::HttpRequest> request,
                                       std::function<void(bool success)> callback);

  // GET `url` through the engine's HTTP client and hand the outcome to `handler`. Without an
  // HTTP client the request fails at once.
  static engine::Routine HttpGet(engine::Component& host, std::string url,
                                 std::function<void(const MyServerHttpResponse&)> handler);
};

}  // namespace Quillet
