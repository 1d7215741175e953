#pragma once
// HTTP GET on the page's fetch, polled once per frame like every client: Get starts a fetch,
// Poll collects the ones that ended. A runtime without fetch (Node scripts) fails each request
// with an error, as a machine without a network does.

#include <map>
#include <memory>

#include "engine/Http.h"

namespace web {

class WebHttpClient final : public engine::HttpClient {
 public:
  ~WebHttpClient() override;
  std::shared_ptr<engine::HttpRequest> Get(const std::string& url, double timeoutSeconds = 0,
                                           size_t maxBodyBytes = 0) override;
  void Poll() override;
  size_t ActiveCount() const override { return active_.size(); }

 private:
  class Request;
  std::map<int, std::weak_ptr<Request>> active_;
};

}  // namespace web
