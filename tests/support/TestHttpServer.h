#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests (or another loopback address, 127.0.0.2 say, to
// stand for a second machine): listens on a free port, answers each
// connection on its own thread from a table of routes, and stops (joining every thread) when
// destroyed. Routes can answer, redirect, stall forever, or close without answering.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

struct Route {
  enum class Kind { Answer, Stall, CloseWithoutAnswer };
  Kind kind = Kind::Answer;
  int status = 200;
  std::string reason = "OK";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  int delayMilliseconds = 0;  // wall time to wait before answering
};

inline Route Answer(int status, std::string reason, std::string body) {
  Route route;
  route.status = status;
  route.reason = std::move(reason);
  route.body = std::move(body);
  return route;
}

inline Route Redirect(const std::string& location) {
  Route route = Answer(302, "Found", "");
  route.headers.emplace_back("Location", location);
  return route;
}

// The same answer, sent only after `milliseconds` of wall time (a slow server).
inline Route Delayed(Route route, int milliseconds) {
  route.delayMilliseconds = milliseconds;
  return route;
}

inline Route Stall() {
  Route route;
  route.kind = Route::Kind::Stall;
  return route;
}

inline Route CloseWithoutAnswer() {
  Route route;
  route.kind = Route::Kind::CloseWithoutAnswer;
  return route;
}

class TestHttpServer {
 public:
  explicit TestHttpServer(std::string bindAddress = "127.0.0.1") : address_(std::move(bindAddress)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address_.c_str(), &address.sin_addr) != 1) {
      ::close(listener_);
      throw std::runtime_error("not an IPv4 address: " + address_);
    }
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0) {
      ::close(listener_);
      throw std::runtime_error("bind/listen failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
  }

  ~TestHttpServer() {
    stopping_ = true;
    acceptThread_.join();
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
    ::close(listener_);
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  // How paths without a route of their own are answered (404 unless set).
  void SetDefaultRoute(Route route) {
    std::lock_guard lock(mutex_);
    defaultRoute_ = std::move(route);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://" + address_ + ":" + std::to_string(port_) + path; }

  // Request lines received so far ("GET /hello HTTP/1.1").
  std::vector<std::string> RequestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
  }
  int OpenConnections() const { return openConnections_; }

 private:
  void AcceptLoop() {
    while (!stopping_) {
      pollfd pfd{listener_, POLLIN, 0};
      if (::poll(&pfd, 1, 20) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++openConnections_;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, client] {
        Serve(client);
        ::close(client);
        --openConnections_;
      });
    }
  }

  // Waits for readable data in short slices so that a stopping server never hangs here.
  bool WaitReadable(int fd) const {
    while (!stopping_) {
      pollfd pfd{fd, POLLIN, 0};
      const int ready = ::poll(&pfd, 1, 20);
      if (ready > 0) return true;
      if (ready < 0) return false;
    }
    return false;
  }

  void Serve(int client) {
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(client)) return;
      char buffer[4096];
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
      // Not HTTP (a TLS hello, say): hang up like a plain server would.
      if (request[0] < 'A' || request[0] > 'Z') return;
    }
    const std::string requestLine = request.substr(0, request.find("\r\n"));
    const size_t pathStart = requestLine.find(' ') + 1;
    const std::string path = requestLine.substr(pathStart, requestLine.find(' ', pathStart) - pathStart);
    Route route;
    {
      std::lock_guard lock(mutex_);
      route = defaultRoute_;
      requestLines_.push_back(requestLine);
      const auto it = routes_.find(path);
      if (it != routes_.end()) route = it->second;
    }
    if (route.kind == Route::Kind::CloseWithoutAnswer) return;
    if (route.kind == Route::Kind::Stall) {
      // Hold the connection open without a byte until the client gives up or the server stops.
      while (!stopping_) {
        pollfd pfd{client, POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0) {
          char buffer[256];
          if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
      }
      return;
    }
    const auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMilliseconds);
    while (!stopping_ && std::chrono::steady_clock::now() < answerAt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason + "\r\n";
    head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : route.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    SendAll(client, head);
    SendAll(client, route.body);
  }

  static void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  std::string address_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> openConnections_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  Route defaultRoute_ = Answer(404, "Not Found", "no such page");
  std::vector<std::string> requestLines_;
  std::vector<std::thread> workers_;
  std::thread acceptThread_;
};

// A bound loopback port with no listener: connecting to it is refused at once.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testing_http
