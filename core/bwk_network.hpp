// The framework's small HTTP client with identity headers of its own and an automatic repeat: a request
// is tried up to kRetryCount times, one second apart, and one callback learns the outcome. The game
// fetches its remote configuration through it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/singleton.hpp"
#include "engine/net/http_client.hpp"
#include "engine/routine.hpp"

namespace Brasswick {

class BWKNetwork : public Singleton<BWKNetwork> {
 public:
  // success, and the body text on success or the error text of the last try on failure.
  using Callback = std::function<void(bool success, const std::string& result)>;
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static inline int kRetryCount = 5;
  static constexpr double kRetryWaitSeconds = 1.0;

  // The server user id, given by the first successful login of the run.
  std::optional<std::string> uid;
  // Sent after the framework's own headers, in order; installed by the login with the access token.
  std::optional<engine::net::Headers> customHeaders;
  // Requests started so far, counted when each routine starts.
  int requestIndex = 0;

  void HttpGetRequest(const std::string& url, Callback callback);
  // A form of "requestIndex" (the requests started before this one) and then `fields` in order.
  void HttpPostRequest(const std::string& url, const Fields& fields, Callback callback);
  // The request routine: a GET without a body, else a POST of the url-encoded body.
  engine::Routine HttpRequest(std::string url, std::optional<std::string> body, Callback callback);

  // "X-bwk-uid" (Base64 of the uid, only once there is one), "X-bwk-version", "X-bwk-platform", then
  // the custom headers.
  engine::net::Headers MakeHeaders() const;
  static std::string ToBase64String(std::string_view text);
};

}  // namespace Brasswick
