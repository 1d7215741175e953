#pragma once
// HTTP GET polled once per frame. A request is started by HttpClient::Get and advanced by
// HttpClient::Poll, which the engine calls every frame; callers look at IsDone() each frame.

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool IsDone() const = 0;
  // Empty when the request reached the server and got an answer (any status); otherwise why
  // it failed (connection refused, time-out, TLS failure, ...).
  virtual const std::string& Error() const = 0;
  // HTTP status code, 0 while not done or when there was no answer.
  virtual long Status() const = 0;
  // The answer's status line ("HTTP/1.1 200 OK"), empty when there was no answer.
  virtual const std::string& StatusLine() const = 0;
  virtual const std::string& Body() const = 0;
  // Abandons the transfer; IsDone() becomes true with an error.
  virtual void Abort() = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // timeoutSeconds <= 0: no time limit beyond the connection's own. maxBodyBytes: an answer
  // larger than this fails the request (0: the client's own cap).
  virtual std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = 0,
                                           size_t maxBodyBytes = 0) = 0;
  // Advances every transfer without blocking. Called once per frame.
  virtual void Poll() = 0;
  // Transfers started and not yet finished (0 from a client that does not count them).
  virtual size_t ActiveCount() const { return 0; }
  // Polls, waiting in real time, until every transfer is done or has run `limitSeconds` since it
  // started (the headless runner's replay, so an answer lands on the frame after its request). A
  // client that cannot wait (a browser's) only polls.
  virtual void AwaitAnswers(double /*limitSeconds*/) { Poll(); }
};

}  // namespace engine
