/*
 * Sends HTTP requests as routines and repeats the failed ones. The get and post methods start
 * HttpRequest, which builds the headers, waits for the transfer, and either leaves the loop with
 * the body or logs the error and waits a while. The callback runs after the loop, with the last
 * text received.
 */
#include "core/bwk_network.hpp"

#include "engine/log.hpp"
#include "engine/net/encoding.hpp"
#include "core/bwk_version.hpp"

namespace Brasswick {

std::string BWKNetwork::ToBase64String(std::string_view text) { return engine::net::Base64Encode(text); }

engine::net::Headers BWKNetwork::MakeHeaders() const {
  engine::net::Headers headers;
  if (uid) headers.emplace_back("X-bwk-uid", ToBase64String(*uid));
  const BWKVersion* version = Singleton<BWKVersion>::Instance();
  headers.emplace_back("X-bwk-version", std::to_string(version ? version->version_code : 0));
  headers.emplace_back("X-bwk-platform", engine::device().PlatformName());
  if (customHeaders) {
    for (const auto& header : *customHeaders) headers.push_back(header);
  }
  return headers;
}

void BWKNetwork::HttpGetRequest(const std::string& url, Callback callback) {
  StartRoutine(HttpRequest(url, std::nullopt, std::move(callback)));
}

void BWKNetwork::HttpPostRequest(const std::string& url, const Fields& fields, Callback callback) {
  engine::net::FormFields form;
  // Written before the routine adds this request to the counter, so a form sent as the very first
  // request carries 0.
  form.emplace_back("requestIndex", std::to_string(requestIndex));
  for (const auto& field : fields) form.push_back(field);
  StartRoutine(HttpRequest(url, engine::net::EncodeForm(form), std::move(callback)));
}

// Takes its arguments by value because the routine goes on after the caller has returned, when
// references could dangle.
engine::Routine BWKNetwork::HttpRequest(std::string url, std::optional<std::string> body, Callback callback) {
  ++requestIndex;
  int failed = 0;
  bool success = false;
  std::string result;
  while (failed < kRetryCount) {
    // Built anew for every try: a login between two tries changes the later ones.
    engine::net::Headers headers = MakeHeaders();
    // The body is passed without being moved, since a later try needs it again.
    auto request = body ? engine::net::http().Post(url, *body, "application/x-www-form-urlencoded",
                                                   std::move(headers))
                        : engine::net::http().Get(url, std::move(headers));
    co_await request->Wait();
    if (request->ok()) {
      success = true;
      result = request->text();
      break;
    }
    engine::Log::Error(url + " " + request->error());
    result = request->error();
    ++failed;
    co_await engine::WaitSeconds(kRetryWaitSeconds);
  }
  // With a retry count of 0 the loop is skipped, and the callback gets false and an empty text.
  if (callback) callback(success, result);
}

}  // namespace Brasswick
