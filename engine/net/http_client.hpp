// The engine's HTTP client: GET and POST over libcurl's multi interface, pumped once per frame
// (frame step 2) without ever blocking it. Requests use HTTP/1.1 (header names keep their case),
// send no "Expect: 100-continue", verify certificates and host names for https, allow only http and
// https, follow no redirects, and use the connect and total time-outs of the settings
// "http_connect_timeout" and "http_timeout" (seconds, fractions allowed).
//
//   auto request = engine::net::http().PostForm(url, {{"user_id", id}}, headers);
//   co_await request->Wait();
//   if (request->ok()) Use(request->text()); else Log::Warning(request->error());
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/encoding.hpp"
#include "engine/net/request.hpp"
#include "engine/world.hpp"

namespace engine::net {

class HttpClient : public System {
 public:
  // Answers larger than this end the exchange with an error.
  static constexpr std::size_t kMaxAnswerBytes = 8 * 1024 * 1024;
  // Used when a time-out setting is missing, not a number, or not above 0.
  static constexpr double kDefaultConnectTimeout = 10;
  // Kept below the 20 s the game waits for a login answer, so that a slow login ends as a failure first.
  static constexpr double kDefaultTimeout = 15;

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A GET without a body.
  std::shared_ptr<Request> Get(std::string url, Headers headers = {});
  // A POST of url-encoded fields in the given order; with no fields the body is exactly one zero byte.
  std::shared_ptr<Request> PostForm(std::string url, const FormFields& fields, Headers headers = {});
  // A POST of a body as it is, with its content type.
  std::shared_ptr<Request> Post(std::string url, std::string body, std::string content_type,
                                Headers headers = {});

  // Advances every transfer and finishes those that ended. A request made since the previous pump,
  // or during this one, finishes at the earliest in the next pump.
  void Pump() override;

  std::size_t in_flight() const { return transfers_.size(); }
  // A transfer that is out answers in real time.
  bool WaitsInRealTime() const override { return !transfers_.empty(); }

 private:
  struct Transfer;
  std::shared_ptr<Request> Start(Method method, std::string url, std::string body, std::string content_type,
                                 bool has_body, Headers headers);
  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user);
  void Refuse(std::shared_ptr<Request> request, std::string why);

  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
  // Requests whose result is known and that wait for a later pump to be delivered.
  std::vector<std::pair<std::shared_ptr<Request>, std::uint64_t>> finished_;
  std::vector<std::pair<std::shared_ptr<Request>, Request::Callback>> late_callbacks_;
  std::uint64_t pumps_ = 0;
  std::shared_ptr<HttpClient*> self_;

  friend class Request;
};

// The current world's client.
inline HttpClient& http() { return World::Get().GetSystem<HttpClient>(); }

}  // namespace engine::net
