/*
 * Runs HTTP exchanges on a curl multi handle without blocking. Start checks the input, prepares a
 * transfer and hands it to curl; Pump moves the transfers on, turns each ended one into a response
 * and then runs the callbacks. Requests that fail before they start take the same way out: they
 * wait in finished_ with a pump number, so a caller holds its request before it becomes done.
 * Requests reach their client through the shared pointer self_, which the destructor sets to null.
 */
#include "engine/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "engine/log.hpp"

namespace engine::net {

// Everything curl uses during one exchange. curl keeps raw pointers to this object and its
// buffers, so it sits on the heap, where moving the unique_ptr into transfers_ leaves its address
// unchanged.
struct HttpClient::Transfer {
  std::shared_ptr<Request> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // must outlive the transfer: curl reads it in place
  std::array<char, CURL_ERROR_SIZE> error_text{};
  bool too_large = false;

  ~Transfer() {
    // The easy handle goes first, because it refers to the header list until it is cleaned up.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

namespace {

CURLM* AsMulti(void* p) { return static_cast<CURLM*>(p); }

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// curl calls this from within curl_multi_perform, once per piece of the body, so a piece is
// appended and not taken for the whole answer.
std::size_t HttpClient::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<HttpClient::Transfer*>(user);
  const std::size_t n = size * count;
  std::string& text = transfer->request->response_.text;
  // Tested before appending, so the stored text cannot pass the cap; an answer of exactly
  // kMaxAnswerBytes still fits. The flag lets Pump report the size instead of curl's general write
  // error.
  if (text.size() + n > HttpClient::kMaxAnswerBytes) {
    transfer->too_large = true;
    return 0;  // ends the transfer with a write error
  }
  text.append(data, n);
  return n;
}

namespace {

// Reads a time-out setting in seconds. Without a current world, or with a value that is not finite
// or not above zero, the fallback stands: 15 gives 15000.
long Milliseconds(std::string_view setting, double fallback) {
  double seconds = fallback;
  if (World* world = World::Current(); world != nullptr) {
    const double value = world->settings().GetDouble(setting, fallback);
    // A day is far beyond any exchange of the game and keeps the conversion in range.
    if (std::isfinite(value) && value > 0) seconds = std::min(value, 86400.0);
  }
  // At least 1, because curl reads a time-out of 0 as "use the default", which for the whole
  // transfer means no limit. A setting of 0.0004 rounds to 0 and becomes 1.
  return std::max(1L, std::lround(seconds * 1000.0));
}

// Line breaks would let a value begin a header line of its own. The zero byte is refused as well,
// since the text goes to curl as a C string and would be cut there.
bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos || text.find('\0') != std::string_view::npos;
}

}  // namespace

// ---- Request

WaitUntil Request::Wait() {
  // The condition holds a shared reference, so the request lives as long as a routine waits for
  // it, even if the caller dropped its own.
  return WaitUntil([self = shared_from_this()] { return self->done(); });
}

void Request::OnDone(Callback callback) {
  if (!callback) return;
  if (!done_) {
    callbacks_.push_back(std::move(callback));
    return;
  }
  // The request is done, so its own list will not be run again; the client takes the callback
  // together with a reference to the request. If the client is gone, the callback is dropped.
  if (auto client = client_.lock(); client && *client != nullptr) {
    (*client)->late_callbacks_.emplace_back(shared_from_this(), std::move(callback));
  }
}

// ---- HttpClient

HttpClient::HttpClient() : self_(std::make_shared<HttpClient*>(this)) {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  *self_ = nullptr;
  // curl wants each easy handle taken out of the multi handle before it is cleaned up, and the
  // multi handle cleaned up last. Requests still in flight do not become done, and their callbacks
  // do not run.
  for (auto& transfer : transfers_) curl_multi_remove_handle(AsMulti(multi_), transfer->easy);
  transfers_.clear();
  if (multi_ != nullptr) curl_multi_cleanup(AsMulti(multi_));
}

std::shared_ptr<Request> HttpClient::Get(std::string url, Headers headers) {
  return Start(Method::Get, std::move(url), {}, {}, false, std::move(headers));
}

std::shared_ptr<Request> HttpClient::PostForm(std::string url, const FormFields& fields, Headers headers) {
  // A form without fields still needs a body; the server side of the game expects this one byte.
  std::string body = fields.empty() ? std::string(1, '\0') : EncodeForm(fields);
  return Start(Method::Post, std::move(url), std::move(body), "application/x-www-form-urlencoded", true,
               std::move(headers));
}

std::shared_ptr<Request> HttpClient::Post(std::string url, std::string body, std::string content_type,
                                          Headers headers) {
  return Start(Method::Post, std::move(url), std::move(body), std::move(content_type), true,
               std::move(headers));
}

// Sets the error but not done_; the current pump number makes the next Pump deliver the request,
// also when the refusal happens inside a callback.
void HttpClient::Refuse(std::shared_ptr<Request> request, std::string why) {
  Log::Warning("HTTP request refused: " + why);
  request->response_.error = "refused: " + why;
  finished_.emplace_back(std::move(request), pumps_);
}

std::shared_ptr<Request> HttpClient::Start(Method method, std::string url, std::string body,
                                           std::string content_type, bool has_body, Headers headers) {
  auto request = std::make_shared<Request>(Request::Token{}, method, url);
  // Stored weakly in the request, so requests that outlive the client do not keep self_ alive.
  request->client_ = self_;

  if (HasLineBreak(url)) {
    Refuse(request, "the address carries a line break");
    return request;
  }
  for (const auto& [name, value] : headers) {
    // A colon in the name would move the border between name and value.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
        name.find(':') != std::string::npos) {
      // A name with a line break appears as "?", so that it cannot split the log line.
      Refuse(request, "header \"" + (HasLineBreak(name) ? std::string("?") : name) +
                          "\" has a name or value that cannot be sent");
      return request;
    }
  }
  if (HasLineBreak(content_type)) {
    Refuse(request, "the content type carries a line break");
    return request;
  }

  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  // Moved into its final place before curl is given its address below.
  transfer->body = std::move(body);
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr || multi_ == nullptr) {
    request->response_.error = "the HTTP client could not be set up";
    finished_.emplace_back(std::move(request), pumps_);
    // The local pointer was moved from in the line above, so the entry in finished_ supplies the
    // result.
    return finished_.back().first;
  }
  CURL* easy = transfer->easy;

  for (const auto& [name, value] : headers) {
    // curl drops a header written "Name:"; "Name;" is its way of sending one with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  }
  if (has_body && !content_type.empty()) {
    transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + content_type).c_str());
  }
  // A name with nothing after the colon tells curl to leave out the header it would otherwise add
  // itself.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A fresh connection per request: on a reused connection that the server dropped, the transport would
  // silently send the request again, and a spend must never go out twice.
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds("http_connect_timeout", kDefaultConnectTimeout));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds("http_timeout", kDefaultTimeout));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_text.data());
  // Lets Pump find the Transfer again from the bare easy handle that curl reports.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
  if (has_body) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size is given explicitly because the body may contain zero bytes: the one-byte body of
    // an empty form would count as length 0 if curl measured it as a C string.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  // Only registers the transfer; data moves in Pump. On failure the local unique_ptr cleans up the
  // handle and the headers on return.
  if (const CURLMcode added = curl_multi_add_handle(AsMulti(multi_), easy); added != CURLM_OK) {
    request->response_.error = std::string("the transfer could not start: ") + curl_multi_strerror(added);
    finished_.emplace_back(request, pumps_);
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void HttpClient::Pump() {
  // Raised first, so that everything queued before this call carries a smaller number and is due
  // now.
  ++pumps_;
  if (multi_ != nullptr && !transfers_.empty()) {
    int running = 0;
    curl_multi_perform(AsMulti(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out now, because the message becomes invalid once the handle
      // is removed from the multi handle.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      char* slot = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &slot);
      auto* transfer = reinterpret_cast<Transfer*>(slot);
      if (transfer == nullptr) continue;
      Response& response = transfer->request->response_;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
      // curl gives CURLE_FILESIZE_EXCEEDED when the announced length is over the cap; too_large
      // covers answers whose size shows only as they arrive.
      if (transfer->too_large || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(kMaxAnswerBytes) + " bytes";
      } else if (result != CURLE_OK) {
        // The error buffer holds the more exact text, but curl does not fill it for every failure.
        response.error = transfer->error_text[0] != '\0' ? std::string(transfer->error_text.data())
                                                         : std::string(curl_easy_strerror(result));
        if (response.error.empty()) response.error = "transfer failed";
      } else if (response.status >= 400) {
        response.error = "HTTP error " + std::to_string(response.status);
      }
      // Must precede the erase below, whose Transfer destructor cleans up the easy handle.
      curl_multi_remove_handle(AsMulti(multi_), easy);
      // Numbered one pump back, so it passes the test below in this same call: in pump 7 it gets
      // 6, while a request refused during pump 7 gets 7 and waits for pump 8.
      finished_.emplace_back(transfer->request, pumps_ - 1);
      std::erase_if(transfers_, [transfer](const auto& t) { return t.get() == transfer; });
    }
  }

  // Deliver what finished before this pump or in it, but nothing that was made during it.
  std::vector<std::shared_ptr<Request>> deliver;
  std::erase_if(finished_, [&](auto& entry) {
    if (entry.second >= pumps_) return false;
    deliver.push_back(std::move(entry.first));
    return true;
  });
  // Taken before any callback runs: what callbacks add to finished requests from here on lands in
  // the emptied list and waits for the next pump.
  auto late = std::move(late_callbacks_);
  late_callbacks_.clear();
  for (auto& request : deliver) {
    // Set before the callbacks, so they see a finished request, and a callback they add to it goes
    // to the late list instead of the one being run.
    request->done_ = true;
    auto callbacks = std::move(request->callbacks_);
    request->callbacks_.clear();
    for (auto& callback : callbacks) callback(*request);
  }
  for (auto& [request, callback] : late) callback(*request);
}

}  // namespace engine::net
