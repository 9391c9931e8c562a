// One HTTP exchange made by the HttpClient: its answer (status, text, bytes) and, apart from it,
// the transport error text. It finishes only inside a pump of the client, never within the call
// that made it, so a routine can wait for it and a callback always runs on a later frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine.hpp"

namespace engine::net {

// Header names and values in the order they are sent; names keep their case.
using Headers = std::vector<std::pair<std::string, std::string>>;

enum class Method { Get, Post };

struct Response {
  long status = 0;    // HTTP status; 0 when no answer arrived
  std::string text;   // the body as received (also when the status is an error status)
  // Empty when the exchange succeeded. Otherwise never empty: no connection, a reset, a time-out,
  // an answer over the size cap, or an HTTP status of 400 and above.
  std::string error;

  bool ok() const { return error.empty(); }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

class HttpClient;

class Request : public std::enable_shared_from_this<Request> {
 public:
  using Callback = std::function<void(const Request&)>;

  Method method() const { return method_; }
  const std::string& url() const { return url_; }

  bool done() const { return done_; }
  // Done and without a transport error.
  bool ok() const { return done_ && response_.ok(); }
  const Response& response() const { return response_; }
  const std::string& text() const { return response_.text; }
  const std::string& error() const { return response_.error; }
  long status() const { return response_.status; }

  // `co_await request->Wait();` resumes in the routine step of the frame whose pump finished it.
  WaitUntil Wait();
  // Runs on the game's thread in the pump that finishes the request, in the order added; one added
  // to a request that is already done runs in the next pump.
  void OnDone(Callback callback);

  // Made by HttpClient only; public for make_shared.
  struct Token {
    explicit Token() = default;
  };
  Request(Token, Method method, std::string url) : method_(method), url_(std::move(url)) {}

 private:
  friend class HttpClient;
  Method method_;
  std::string url_;
  Response response_;
  bool done_ = false;
  std::vector<Callback> callbacks_;
  std::weak_ptr<HttpClient*> client_;  // the client that delivers late callbacks, while it lives
};

}  // namespace engine::net
