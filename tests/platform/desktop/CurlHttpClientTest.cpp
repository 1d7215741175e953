#include "platform/desktop/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/TestHttpServer.h"

namespace {

using namespace std::chrono_literals;
using testing_http::Answer;
using testing_http::TestHttpServer;

// Polls like a frame loop (one Poll per ~frame) until every request is done or the deadline
// passes. Returns whether all finished.
bool PollUntilDone(engine::HttpClient& client, const std::vector<std::shared_ptr<engine::HttpRequest>>& requests,
                   std::chrono::milliseconds deadline = 10s) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    client.Poll();
    bool allDone = true;
    for (const auto& request : requests) allDone = allDone && request->IsDone();
    if (allDone) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

bool PollUntilDone(engine::HttpClient& client, const std::shared_ptr<engine::HttpRequest>& request,
                   std::chrono::milliseconds deadline = 10s) {
  return PollUntilDone(client, std::vector{request}, deadline);
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  TestHttpServer server;
  desktop::CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, AnswersCarryStatusLineAndBody) {
  server.SetRoute("/config", Answer(200, "OK", R"({"sync_every_x":3})"));
  server.SetRoute("/empty", Answer(204, "No Content", ""));
  server.SetRoute("/broken", Answer(500, "Internal Server Error", "oops"));
  struct Case {
    std::string path;
    long status;
    std::string statusLine;
    std::string body;
  };
  const Case cases[] = {
      {"/config", 200, "HTTP/1.1 200 OK", R"({"sync_every_x":3})"},
      {"/missing", 404, "HTTP/1.1 404 Not Found", "no such page"},
      {"/empty", 204, "HTTP/1.1 204 No Content", ""},
      {"/broken", 500, "HTTP/1.1 500 Internal Server Error", "oops"},
  };
  for (const auto& c : cases) {
    const auto request = client.Get(server.Url(c.path), 5);
    EXPECT_FALSE(request->IsDone()) << "Get must not wait for the answer";
    EXPECT_EQ(request->Status(), 0);
    ASSERT_TRUE(PollUntilDone(client, request)) << c.path;
    // Any answer from the server is a success at this level; the status tells the rest.
    EXPECT_EQ(request->Error(), "") << c.path;
    EXPECT_EQ(request->Status(), c.status) << c.path;
    EXPECT_EQ(request->StatusLine(), c.statusLine) << c.path;
    EXPECT_EQ(request->Body(), c.body) << c.path;
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlHttpClientTest, ServerThatNeverAnswersTimesOut) {
  server.SetRoute("/stall", testing_http::Stall());
  const auto started = std::chrono::steady_clock::now();
  const auto request = client.Get(server.Url("/stall"), 0.3);
  ASSERT_TRUE(PollUntilDone(client, request, 10s));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 250ms);
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
  EXPECT_EQ(request->Status(), 0);
  EXPECT_EQ(request->StatusLine(), "");
  EXPECT_EQ(request->Body(), "");
}

TEST_F(CurlHttpClientTest, FailuresWithoutAnAnswerReportAnError) {
  testing_http::RefusingPort refusing;
  server.SetRoute("/hangup", testing_http::CloseWithoutAnswer());
  const std::string cases[] = {
      "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/config",  // nobody listens
      server.Url("/hangup"),                                              // closes without a byte
      // TLS to a plain HTTP server: the handshake fails, nothing is taken as an answer.
      "https://127.0.0.1:" + std::to_string(server.Port()) + "/config",
  };
  for (const auto& url : cases) {
    const auto request = client.Get(url, 5);
    ASSERT_TRUE(PollUntilDone(client, request)) << url;
    EXPECT_NE(request->Error(), "") << url;
    EXPECT_EQ(request->Status(), 0) << url;
    EXPECT_EQ(request->Body(), "") << url;
  }
}

TEST_F(CurlHttpClientTest, OnlyWebAddressesAreFetched) {
  for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/config"}) {
    const auto request = client.Get(url, 1);
    EXPECT_TRUE(request->IsDone()) << url;
    EXPECT_NE(request->Error(), "") << url;
    EXPECT_EQ(request->Body(), "") << url;
  }
  // A server may not bounce the client to a local file either.
  server.SetRoute("/to-file", testing_http::Redirect("file:///etc/passwd"));
  const auto request = client.Get(server.Url("/to-file"), 5);
  ASSERT_TRUE(PollUntilDone(client, request));
  EXPECT_NE(request->Error(), "");
  EXPECT_EQ(request->Body(), "");
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedUpToTheLimit) {
  server.SetRoute("/old", testing_http::Redirect("/middle"));
  server.SetRoute("/middle", testing_http::Redirect(server.Url("/new")));
  server.SetRoute("/new", Answer(200, "OK", "moved here"));
  server.SetRoute("/loop", testing_http::Redirect("/loop"));

  const auto followed = client.Get(server.Url("/old"), 5);
  ASSERT_TRUE(PollUntilDone(client, followed));
  EXPECT_EQ(followed->Error(), "");
  EXPECT_EQ(followed->Status(), 200);
  EXPECT_EQ(followed->StatusLine(), "HTTP/1.1 200 OK");
  EXPECT_EQ(followed->Body(), "moved here");

  desktop::HttpClientOptions options;
  options.maxRedirects = 3;
  desktop::CurlHttpClient limited(options);
  const size_t before = server.RequestLines().size();
  const auto looping = limited.Get(server.Url("/loop"), 5);
  ASSERT_TRUE(PollUntilDone(limited, looping));
  EXPECT_NE(looping->Error(), "");
  EXPECT_EQ(server.RequestLines().size() - before, 4u) << "the first request and three redirects";
}

// What libcurl would dial is what is checked: user info names another host, schemes come in any
// case, and plain http may not leave the machine.
TEST(CurlHttpClientAddress, OnlyTlsLeavesTheMachineAndUserInfoIsRefused) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://games.verbosa.app/quillet.json", true},
      {"HTTPS://Games.Verbosa.App/x", true},
      {"http://127.0.0.1:8080/x", true},
      {"HTTP://127.0.0.1:8080/x", true},
      {"http://localhost/x", true},
      {"http://LOCALHOST:9/x", true},
      {"http://[::1]:9000/x", true},
      {"http://[0:0:0:0:0:0:0:1]/x", true},  // the same address written out
      {"http://127.0.0.1:1@127.0.0.2:8080/x", false},
      {"http://user:secret@127.0.0.1/x", false},
      {"https://user@games.verbosa.app/x", false},
      {"http://127.0.0.2:8080/x", false},
      {"http://games.verbosa.app/x", false},
      {"Http://games.verbosa.app/x", false},
      {"http://[::2]/x", false},
      {"http://localhost.evil.example/x", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/x", false},
      {"127.0.0.1/x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(desktop::CheckAddress(c.url, true).empty(), c.allowed) << c.url << ": " << desktop::CheckAddress(c.url, true);
  }
  EXPECT_EQ(desktop::CheckAddress("http://games.verbosa.app/x", false), "") << "the rule is an option";
  EXPECT_NE(desktop::CheckAddress("http://u@127.0.0.1/x", false), "") << "user info never";
}

TEST(CurlHttpClientAddress, RedirectsStayOnTheHostAndNeverDropTls) {
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:1/a", "http://127.0.0.1:1/b", true},
      {"http://127.0.0.1:1/a", "http://127.0.0.1:2/b", true},  // another port of the same machine
      {"https://games.verbosa.app/a", "https://games.verbosa.app/b", true},
      {"https://games.verbosa.app/a", "https://GAMES.verbosa.app/b", true},
      {"http://localhost:1/a", "https://localhost:2/b", true},
      {"https://games.verbosa.app/a", "http://games.verbosa.app/b", false},
      {"https://localhost/a", "http://localhost/b", false},
      {"https://games.verbosa.app/a", "https://evil.example/b", false},
      {"http://127.0.0.1:1/a", "http://localhost:1/b", false},
      {"http://127.0.0.1:1/a", "http://127.0.0.2:1/b", false},
      {"https://games.verbosa.app/a", "https://u@games.verbosa.app/b", false},
      {"http://127.0.0.1/a", "file:///etc/passwd", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(desktop::CheckRedirect(c.from, c.to, true).empty(), c.allowed) << c.from << " -> " << c.to;
  }
}

// The same rules on the wire: nothing reaches a second host, neither by the address given nor
// by a redirect.
TEST_F(CurlHttpClientTest, NothingReachesAnotherHost) {
  std::unique_ptr<TestHttpServer> elsewhere;
  try {
    elsewhere = std::make_unique<TestHttpServer>("127.0.0.2");
  } catch (const std::exception&) {
    GTEST_SKIP() << "127.0.0.2 cannot be bound here";
  }
  elsewhere->SetDefaultRoute(Answer(200, "OK", "snapshot received"));
  const std::string port = std::to_string(elsewhere->Port());
  server.SetRoute("/away", testing_http::Redirect(elsewhere->Url("/pull")));
  server.SetRoute("/by-name", testing_http::Redirect("http://localhost:" + std::to_string(server.Port()) + "/x"));
  server.SetRoute("/x", Answer(200, "OK", "same machine, other name"));
  const std::string refused[] = {
      "http://127.0.0.1:1@127.0.0.2:" + port + "/cgi-bin/cgi_quillet?info=x",
      elsewhere->Url("/pull"),
      server.Url("/away"),
      server.Url("/by-name"),
  };
  for (const auto& url : refused) {
    const auto request = client.Get(url, 5);
    ASSERT_TRUE(PollUntilDone(client, request)) << url;
    EXPECT_NE(request->Error(), "") << url;
    EXPECT_EQ(request->Body(), "") << url;
  }
  EXPECT_TRUE(elsewhere->RequestLines().empty()) << elsewhere->RequestLines().front();
  EXPECT_EQ(server.RequestLines().size(), 2u) << "the two redirects were asked for, not followed";
}

TEST_F(CurlHttpClientTest, ARequestMayAskForASmallerAnswerCap) {
  server.SetRoute("/two-kb", Answer(200, "OK", std::string(2048, 'x')));
  const auto capped = client.Get(server.Url("/two-kb"), 5, 1024);
  ASSERT_TRUE(PollUntilDone(client, capped));
  EXPECT_EQ(capped->Error(), "answer larger than 1024 bytes");
  EXPECT_EQ(capped->Body(), "");
  const auto whole = client.Get(server.Url("/two-kb"), 5, 4096);
  ASSERT_TRUE(PollUntilDone(client, whole));
  EXPECT_EQ(whole->Body().size(), 2048u);
}

TEST_F(CurlHttpClientTest, LargeBodyArrivesWholeAndOversizeIsRefused) {
  std::string big(6 * 1024 * 1024, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7 + i / 1000) % 26);
  server.SetRoute("/big", Answer(200, "OK", big));

  const auto request = client.Get(server.Url("/big"), 20);
  ASSERT_TRUE(PollUntilDone(client, request, 20s));
  EXPECT_EQ(request->Error(), "");
  ASSERT_EQ(request->Body().size(), big.size());
  EXPECT_TRUE(request->Body() == big);

  desktop::HttpClientOptions options;
  options.maxBodyBytes = 1024 * 1024;
  desktop::CurlHttpClient capped(options);
  const auto refused = capped.Get(server.Url("/big"), 20);
  ASSERT_TRUE(PollUntilDone(capped, refused, 20s));
  EXPECT_NE(refused->Error().find("larger than"), std::string::npos) << refused->Error();
  EXPECT_EQ(refused->Body(), "");
}

TEST_F(CurlHttpClientTest, ManyRequestsRunAtOnce) {
  // Each stalls until the time-out; run in parallel they take one time-out, not twenty.
  server.SetRoute("/stall", testing_http::Stall());
  std::vector<std::shared_ptr<engine::HttpRequest>> stalled;
  for (int i = 0; i < 20; ++i) stalled.push_back(client.Get(server.Url("/stall"), 0.5));
  std::vector<std::shared_ptr<engine::HttpRequest>> answered;
  for (int i = 0; i < 20; ++i) {
    server.SetRoute("/item" + std::to_string(i), Answer(200, "OK", "item " + std::to_string(i)));
    answered.push_back(client.Get(server.Url("/item" + std::to_string(i)), 5));
  }
  EXPECT_EQ(client.ActiveCount(), 40u);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(PollUntilDone(client, answered, 5s));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(answered[static_cast<size_t>(i)]->Body(), "item " + std::to_string(i));
  }
  ASSERT_TRUE(PollUntilDone(client, stalled, 5s));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  for (const auto& request : stalled) EXPECT_NE(request->Error(), "");
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlHttpClientTest, AbortEndsTheTransferAtOnce) {
  server.SetRoute("/stall", testing_http::Stall());
  server.SetRoute("/hello", Answer(200, "OK", "hello"));
  const auto aborted = client.Get(server.Url("/stall"), 30);
  const auto other = client.Get(server.Url("/hello"), 5);
  for (int frame = 0; frame < 20; ++frame) {
    client.Poll();
    std::this_thread::sleep_for(2ms);
  }
  aborted->Abort();
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->Error(), "aborted");
  aborted->Abort();  // twice is harmless
  ASSERT_TRUE(PollUntilDone(client, other));
  EXPECT_EQ(other->Body(), "hello");
  EXPECT_EQ(aborted->Error(), "aborted") << "a later Poll must not overwrite the abort";
  EXPECT_EQ(client.ActiveCount(), 0u);
  // The server sees the connection go away.
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (server.OpenConnections() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(server.OpenConnections(), 0);
}

TEST_F(CurlHttpClientTest, RequestsNobodyHoldsAreDropped) {
  server.SetRoute("/stall", testing_http::Stall());
  client.Get(server.Url("/stall"), 30);
  EXPECT_EQ(client.ActiveCount(), 1u);
  client.Poll();
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(CurlHttpClient, DestroyingTheClientFinishesRequestsInFlight) {
  TestHttpServer server;
  server.SetRoute("/stall", testing_http::Stall());
  server.SetRoute("/hello", Answer(200, "OK", "hello"));
  std::vector<std::shared_ptr<engine::HttpRequest>> requests;
  {
    desktop::CurlHttpClient client;
    for (int i = 0; i < 5; ++i) requests.push_back(client.Get(server.Url("/stall"), 30));
    for (int frame = 0; frame < 10; ++frame) {
      client.Poll();
      std::this_thread::sleep_for(1ms);
    }
    requests.push_back(client.Get(server.Url("/hello"), 30));  // not even connected yet
  }
  for (const auto& request : requests) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->Error(), "");
    request->Abort();  // the client is gone: must not touch it
  }
}

namespace tls {

// A throw-away TLS server: `openssl s_server` with a self-signed certificate for "localhost",
// started on a free loopback port and ended by its process id.
class OpensslServer {
 public:
  OpensslServer() {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) return;
    dir_ = std::filesystem::temp_directory_path() / ("verbosa-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
                             " -addext subjectAltName=DNS:localhost -keyout '" + (dir_ / "key.pem").string() +
                             "' -out '" + CertPath() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    port_ = testing_http::RefusingPort().Port();  // free a moment ago
    const std::string accept = "127.0.0.1:" + std::to_string(port_);
    const std::string key = (dir_ / "key.pem").string();
    const std::string cert = CertPath();
    std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept", accept, "-cert", cert, "-key", key};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int devnull = ::open("/dev/null", O_RDWR);
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      ::execvp("openssl", argv.data());
      ::_exit(127);
    }
    // Wait until it listens.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(port_));
      const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);
      if (up) {
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(20ms);
    }
  }
  ~OpensslServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  OpensslServer(const OpensslServer&) = delete;
  OpensslServer& operator=(const OpensslServer&) = delete;

  bool Ready() const { return ready_; }
  std::string CertPath() const { return (dir_ / "cert.pem").string(); }
  std::string Url(const std::string& host) const { return "https://" + host + ":" + std::to_string(port_) + "/"; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
};

TEST(CurlHttpClientTls, PeerAndHostAreVerified) {
  OpensslServer server;
  if (!server.Ready()) GTEST_SKIP() << "the openssl command is not available";

  // Self-signed and not trusted: refused.
  desktop::CurlHttpClient systemTrust;
  const auto untrusted = systemTrust.Get(server.Url("localhost"), 10);
  ASSERT_TRUE(PollUntilDone(systemTrust, untrusted));
  EXPECT_NE(untrusted->Error(), "");
  EXPECT_EQ(untrusted->Body(), "");

  desktop::HttpClientOptions options;
  options.caBundlePath = server.CertPath();
  desktop::CurlHttpClient trusting(options);
  // Trusted certificate, but issued for another name than the one dialled: refused.
  const auto wrongHost = trusting.Get(server.Url("127.0.0.1"), 10);
  ASSERT_TRUE(PollUntilDone(trusting, wrongHost));
  EXPECT_NE(wrongHost->Error(), "");
  EXPECT_EQ(wrongHost->Body(), "");

  // Trusted and matching: the answer comes through.
  const auto good = trusting.Get(server.Url("localhost"), 10);
  ASSERT_TRUE(PollUntilDone(trusting, good));
  EXPECT_EQ(good->Error(), "");
  EXPECT_EQ(good->Status(), 200);
  EXPECT_FALSE(good->Body().empty());
}

}  // namespace tls
}  // namespace
