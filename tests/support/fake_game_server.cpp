#include "tests/support/fake_game_server.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace dorvana::testing {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Equal sizes are checked first because this form of std::equal reads as many characters from b
  // as a has. The casts matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The -1 for anything that is not a hex digit lets FormDecode check both digits before it combines
// them.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Form decoding of our own, so that the server does not share the client's encoder: a fault in one
// shows up as a difference between what was meant and what arrived.
std::string FormDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%4B" gives 4 * 16 + 11 = 75, the letter K. The index skips the two digits here and the
      // loop steps past the percent sign. A percent sign without two hex digits after it is kept
      // as it came.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Splits on "&" and the first "=" before decoding, so an encoded "%26" or "%3D" inside a value
// does not split it. "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with "x=y".
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  // start may equal the size, for an empty body or after a trailing "&"; that pass finds an empty
  // pair, adds nothing and moves start past the end.
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      if (eq == std::string_view::npos) {
        fields.emplace_back(FormDecode(pair), "");
      } else {
        fields.emplace_back(FormDecode(pair.substr(0, eq)), FormDecode(pair.substr(eq + 1)));
      }
    }
    start = end + 1;
  }
  return fields;
}

// The request line and headers of a raw request head, in order.
void ParseHead(std::string_view head, RecordedRequest& out) {
  std::size_t line_end = head.find("\r\n");
  const std::string_view request_line = head.substr(0, line_end);
  const std::size_t sp1 = request_line.find(' ');
  const std::size_t sp2 = request_line.rfind(' ');
  // The target is what lies between the first and the last space. With fewer than two spaces the
  // method stays empty, which Handle takes as the sign to use the library's parsed request
  // instead.
  if (sp1 != std::string_view::npos && sp2 != std::string_view::npos && sp2 > sp1) {
    out.method = std::string(request_line.substr(0, sp1));
    out.target = std::string(request_line.substr(sp1 + 1, sp2 - sp1 - 1));
  }
  std::size_t pos = line_end == std::string_view::npos ? head.size() : line_end + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    // The last header has no line break after it, because CurrentHead cuts the head before the
    // blank line; it then runs to the end of the text.
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = head.substr(pos, end - pos);
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      out.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    pos = end + 2;
  }
  const std::size_t q = out.target.find('?');
  // Without a "?" q is npos, and substr then yields the whole target as the path.
  out.path = out.target.substr(0, q);
  out.query = q == std::string::npos ? std::string() : out.target.substr(q + 1);
}

bool IsFormBody(const RecordedRequest& request) {
  const auto type = request.Header("Content-Type");
  // A search rather than an equality test, so that a charset parameter after the type is accepted.
  return type && type->find("application/x-www-form-urlencoded") != std::string::npos;
}

// The connection a handler runs on, so that it can read the raw head and drop the connection.
class RecordingStream;
// One per thread, so connections served in parallel do not see each other's stream.
// process_and_close_socket sets it just around process_request, and Handle reads it on that same
// thread.
thread_local RecordingStream* current_stream = nullptr;

// A socket stream that keeps every byte it reads, because the parsed request keeps neither the order
// of the headers nor the raw form.
class RecordingStream final : public httplib::Stream {
 public:
  RecordingStream(int sock, int read_timeout_ms, const std::atomic<bool>& stopping)
      : sock_(sock), read_timeout_ms_(read_timeout_ms), stopping_(stopping) {}

  // Bytes already buffered count as readable without a poll; otherwise data taken in by an earlier
  // recv would wait for more to arrive on the socket.
  bool is_readable() const override { return buffered() > 0 || WaitFor(POLLIN, read_timeout_ms_); }
  bool is_writable() const override { return WaitFor(POLLOUT, read_timeout_ms_); }

  // Serves from the buffer and refills it only when it is empty. Returns -1 on a timeout or a
  // stop, 0 when the peer has closed, else up to size bytes, which may be fewer than asked for.
  ssize_t read(char* ptr, size_t size) override {
    if (buffered() == 0) {
      buffer_.clear();
      offset_ = 0;
      if (!WaitFor(POLLIN, read_timeout_ms_)) return -1;
      std::array<char, 4096> chunk{};
      const ssize_t n = ::recv(sock_, chunk.data(), chunk.size(), 0);
      if (n <= 0) return n;
      buffer_.assign(chunk.data(), static_cast<std::size_t>(n));
      // The buffer is used up by reads, while this copy stays until EndRequest so that the head
      // can be read again in its raw form.
      raw_.append(chunk.data(), static_cast<std::size_t>(n));
    }
    const std::size_t n = std::min(size, buffered());
    std::copy_n(buffer_.data() + offset_, n, ptr);
    offset_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // After Drop nothing more may go out, so the library's attempt to send a response fails here.
    if (dropped_) return -1;
    if (!WaitFor(POLLOUT, read_timeout_ms_)) return -1;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the process.
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
  socket_t socket() const override { return sock_; }

  // The raw head of the request being handled (request line and headers, without the blank line).
  std::string_view CurrentHead() {
    // The view returned points into raw_ and holds only until the next read or EndRequest.
    const std::string_view raw = std::string_view(raw_).substr(request_start_);
    const std::size_t end = raw.find("\r\n\r\n");
    // The length kept for EndRequest includes the four bytes of the blank line, though the view
    // returned leaves them out.
    head_length_ = end == std::string_view::npos ? raw.size() : end + 4;
    return raw.substr(0, end == std::string_view::npos ? raw.size() : end);
  }
  // After a request: what remains belongs to the next one (curl sends one request at a time).
  void EndRequest(std::size_t body_length) {
    // A head of 120 bytes with its blank line and a body of 30 removes 150 bytes; the minimum
    // keeps the count within what was read.
    const std::size_t used = std::min(raw_.size(), request_start_ + head_length_ + body_length);
    raw_.erase(0, used);
    request_start_ = 0;
    head_length_ = raw_.size();
  }
  // Shuts the connection down but leaves the descriptor open; process_and_close_socket closes it
  // once the loop has ended.
  void Drop() {
    dropped_ = true;
    ::shutdown(sock_, SHUT_RDWR);
  }
  bool dropped() const { return dropped_; }

  // Waits in short slices so that a stopping server is not held up by an idle connection.
  bool WaitFor(short events, int timeout_ms) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!stopping_.load()) {
      pollfd fd{sock_, events, 0};
      // Slices of 50 ms bound how long a raised stop flag goes unnoticed. The deadline is checked
      // after the poll, so even a timeout of 0 polls once.
      const int n = ::poll(&fd, 1, 50);
      // A hang-up or an error counts as ready, so that the following recv or send reports it
      // instead of the wait running to its deadline.
      if (n > 0) return (fd.revents & (events | POLLHUP | POLLERR)) != 0;
      if (n < 0 && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    return false;
  }

 private:
  std::size_t buffered() const { return buffer_.size() - offset_; }
  void Address(bool peer, std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    const int rc = peer ? ::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len)
                        : ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len);
    ip = "127.0.0.1";
    port = 0;
    if (rc == 0 && addr.ss_family == AF_INET) {
      port = ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    }
  }

  int sock_;
  int read_timeout_ms_;
  // A reference to the flag in the server's State, which must outlive the stream.
  const std::atomic<bool>& stopping_;
  std::string buffer_;
  std::size_t offset_ = 0;
  std::string raw_;
  std::size_t request_start_ = 0;
  std::size_t head_length_ = 0;
  bool dropped_ = false;
};

// Applies to reads and writes alike, and also to how long an idle connection is kept waiting for
// its next request.
constexpr int kReadTimeoutMs = 5000;
constexpr std::size_t kKeepAliveMax = 100;

}  // namespace

// ---- RecordedRequest

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (EqualsNoCase(n, name)) return v;
  }
  return std::nullopt;
}

std::optional<std::string> RecordedRequest::Field(std::string_view name) const {
  for (const auto& [n, v] : form) {
    // Unlike header names, field names must match in case.
    if (n == name) return v;
  }
  return std::nullopt;
}

std::vector<std::string> RecordedRequest::FieldNames() const {
  std::vector<std::string> names;
  for (const auto& field : form) names.push_back(field.first);
  return names;
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
  std::vector<std::string> names;
  for (const auto& header : headers) names.push_back(header.first);
  return names;
}

std::optional<std::string> RecordedRequest::UserId() const {
  // A user_id that is present but empty in the form still counts as found, so the query is not
  // consulted.
  if (auto id = Field("user_id")) return id;
  for (const auto& [n, v] : ParseForm(query)) {
    if (n == "user_id") return v;
  }
  return std::nullopt;
}

// ---- Answer

Answer Answer::Json(const nlohmann::json& body) {
  Answer a;
  a.body = body.dump();
  return a;
}

Answer Answer::Status(int status) { return Json({{"status", status}}); }

Answer Answer::Text(std::string body, std::string content_type) {
  Answer a;
  a.body = std::move(body);
  a.content_type = std::move(content_type);
  return a;
}

Answer Answer::HttpError(int http_status, std::string body) {
  Answer a;
  a.http_status = http_status;
  a.body = std::move(body);
  a.content_type = "text/plain";
  return a;
}

// Only marks the answer; Handle does the cutting when it sees the flag.
Answer Answer::Drop() {
  Answer a;
  a.drop_connection = true;
  return a;
}

// Works on a copy, so it can be chained: Drop().Delayed(2) waits two seconds and then cuts the
// connection.
Answer Answer::Delayed(double seconds) const {
  Answer a = *this;
  a.delay_seconds = seconds;
  return a;
}

// ---- the server

struct FakeGameServer::ScriptEntry {
  std::string endpoint;
  EndpointHandler handler;
  // Requests left to answer, negative for no limit. Script stores 0 as 1 and Dispatch erases an
  // entry when it reaches 0, so a queued entry does not hold 0.
  int times;
};

struct FakeGameServer::State {
  mutable std::mutex mutex;  // requests, scripts and records
  std::vector<RecordedRequest> requests;
  std::deque<ScriptEntry> scripts;
  nlohmann::json records = nlohmann::json::object();
  // Shared by SetRecord and RecordFor, so numbers handed out by either are not used again by the
  // other.
  int next_user = 1;
  std::optional<std::string> game_day;
  std::map<std::string, std::string> last_login_day;  // by user id
  std::map<std::string, int> days_attended;
  std::map<std::string, std::pair<std::string, int>> free_diamond_spins;  // by user id: game day, spins
  std::optional<nlohmann::json> login_event_item;
  std::map<std::string, TransferCode> transfer_codes;
  std::optional<WeeklyReward> weekly_reward;
  std::map<std::pair<std::string, int>, std::map<std::string, int>> stage_scores;  // by store and stage
  // Atomic because streams and the connection loop read it without taking a lock.
  std::atomic<bool> stopping{false};
  // Separate from the state mutex, so a delayed answer does not hold up other requests.
  mutable std::mutex wait_mutex;
  mutable std::condition_variable wake;
};

class FakeGameServer::Http final : public httplib::Server {
 public:
  // Every GET and POST path leads to Handle; choosing the answer by endpoint is left to Dispatch.
  explicit Http(FakeGameServer& owner) : owner_(owner) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    Get(".*", handler);
    Post(".*", handler);
  }
  std::thread thread;
  // Lets Stop tell a thread whose listening has already ended from one that has not begun.
  std::atomic<bool> finished{false};

 private:
  // Replaces the library's connection loop with the same loop over a stream that records.
  bool process_and_close_socket(socket_t sock) override {
    // Answers go out in several writes; without this each waits for the client's delayed ACK.
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    RecordingStream stream(sock, kReadTimeoutMs, owner_.state_->stopping);
    bool ok = false;
    for (std::size_t count = kKeepAliveMax; count > 0 && !owner_.state_->stopping.load(); --count) {
      if (!stream.is_readable()) break;
      bool closed = false;
      // npos means that no handler has run yet. Handle replaces it with the body's size, which
      // EndRequest needs to find where the next request starts.
      body_length_ = std::string::npos;
      current_stream = &stream;
      // The second argument is true for the last request allowed on this connection, which tells
      // the library to close it afterwards.
      ok = process_request(stream, count == 1, closed, [](httplib::Request&) {});
      current_stream = nullptr;
      stream.EndRequest(body_length_ == std::string::npos ? 0 : body_length_);
      if (!ok || closed || stream.dropped()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest recorded;
    RecordingStream* stream = current_stream;
    if (stream != nullptr) ParseHead(stream->CurrentHead(), recorded);
    if (recorded.method.empty()) {
      recorded.method = req.method;
      recorded.target = req.target;
      recorded.path = req.path;
    }
    recorded.body = req.body;
    body_length_ = req.body.size();
    recorded.endpoint = EndpointOf(recorded.path);
    if (IsFormBody(recorded)) recorded.form = ParseForm(recorded.body);

    // Dispatch has released the state mutex by the time it returns, so the wait below blocks this
    // connection alone.
    const Answer answer = owner_.Dispatch(recorded);
    if (answer.delay_seconds > 0) owner_.Wait(answer.delay_seconds);
    if (answer.drop_connection) {
      if (stream != nullptr) stream->Drop();
      // The client does not see this status, since the dropped stream refuses to write.
      res.status = 500;
      return;
    }
    res.status = answer.http_status;
    res.set_content(answer.body, answer.content_type.c_str());
  }

  FakeGameServer& owner_;
  // Per thread for the same reason as current_stream: Handle and the connection loop exchange it
  // on one thread while other connections run.
  static thread_local std::size_t body_length_;
};

thread_local std::size_t FakeGameServer::Http::body_length_ = 0;

FakeGameServer::FakeGameServer(FakeGameServerOptions options)
    : options_(std::move(options)), state_(std::make_unique<State>()) {}

FakeGameServer::~FakeGameServer() { Stop(); }

// Calling it while running changes nothing and returns true. A failed bind clears http_, so Start
// can be tried again. Records, scripts and logged requests live in State and survive a Stop
// followed by a Start.
bool FakeGameServer::Start() {
  if (http_) return true;
  state_->stopping = false;
  http_ = std::make_unique<Http>(*this);
  http_->set_keep_alive_max_count(kKeepAliveMax);
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      http_.reset();
      return false;
    }
  } else {
    if (!http_->bind_to_port("127.0.0.1", options_.port)) {
      http_.reset();
      return false;
    }
    port_ = options_.port;
  }
  // The thread holds a plain pointer to the Http object; that works because Stop joins the thread
  // before it destroys the object.
  http_->thread = std::thread([http = http_.get()] {
    http->listen_after_bind();
    http->finished = true;
  });
  return true;
}

void FakeGameServer::Stop() {
  if (!http_) return;
  state_->stopping = true;
  {
    // The flag is raised before this lock is taken. A waiter that has just found it false still
    // holds the mutex until it sleeps, so the notification cannot slip in between and be missed.
    std::lock_guard lock(state_->wait_mutex);
    state_->wake.notify_all();
  }
  // listen_after_bind may not have begun yet; stop() only ends a loop that is running.
  while (!http_->is_running() && !http_->finished.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  http_->stop();
  if (http_->thread.joinable()) http_->thread.join();
  http_.reset();
}

void FakeGameServer::Wait(double seconds) const {
  std::unique_lock lock(state_->wait_mutex);
  // Ends early once the server is stopping; the predicate also guards against spurious wake-ups.
  state_->wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return state_->stopping.load(); });
}

std::string FakeGameServer::root_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string FakeGameServer::base_url() const { return root_url() + "/MURV/"; }

std::vector<RecordedRequest> FakeGameServer::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

std::vector<RecordedRequest> FakeGameServer::RequestsTo(std::string_view endpoint) const {
  const std::string wanted = NormaliseEndpoint(endpoint);
  std::lock_guard lock(state_->mutex);
  std::vector<RecordedRequest> out;
  for (const auto& r : state_->requests) {
    // Compares whole names; a trailing "*" is not a wildcard here, unlike in scripts.
    if (r.endpoint == wanted) out.push_back(r);
  }
  return out;
}

std::size_t FakeGameServer::CountOf(std::string_view endpoint) const { return RequestsTo(endpoint).size(); }

void FakeGameServer::ClearRequests() {
  std::lock_guard lock(state_->mutex);
  state_->requests.clear();
}

void FakeGameServer::Script(std::string_view endpoint, Answer answer, int times) {
  // Wraps the fixed answer in a handler, so both forms of Script share one queue.
  Script(endpoint, [answer = std::move(answer)](EndpointContext&) { return answer; }, times);
}

void FakeGameServer::Script(std::string_view endpoint, EndpointHandler handler, int times) {
  std::lock_guard lock(state_->mutex);
  state_->scripts.push_back({NormaliseEndpoint(endpoint), std::move(handler), times == 0 ? 1 : times});
}

void FakeGameServer::ClearScripts() {
  std::lock_guard lock(state_->mutex);
  state_->scripts.clear();
}

std::optional<nlohmann::json> FakeGameServer::Record(std::string_view user_id) const {
  std::lock_guard lock(state_->mutex);
  const auto it = state_->records.find(std::string(user_id));
  if (it == state_->records.end()) return std::nullopt;
  return *it;
}

void FakeGameServer::SetRecord(std::string_view user_id, nlohmann::json record) {
  std::lock_guard lock(state_->mutex);
  // Only a record without an "_id" uses up a number, giving for example "srv-1".
  if (!record.contains("_id")) record["_id"] = "srv-" + std::to_string(state_->next_user++);
  state_->records[std::string(user_id)] = std::move(record);
}

void FakeGameServer::SetTransferCode(std::string code, std::string owner_user_id, bool armed) {
  std::lock_guard lock(state_->mutex);
  state_->transfer_codes[std::move(code)] = TransferCode{std::move(owner_user_id), armed};
}

// Takes no lock, as the handler's caller already holds it. The pointer leads into the map itself,
// so a change made through it is kept.
FakeGameServer::TransferCode* FakeGameServer::FindTransferCode(const std::string& code) {
  auto it = state_->transfer_codes.find(code);
  return it == state_->transfer_codes.end() ? nullptr : &it->second;
}

void FakeGameServer::ScriptWeeklyReward(int week_rank, int gold) {
  std::lock_guard lock(state_->mutex);
  state_->weekly_reward = WeeklyReward{week_rank, gold};
}

std::optional<FakeGameServer::WeeklyReward> FakeGameServer::TakeWeeklyReward() {
  std::optional<WeeklyReward> reward = state_->weekly_reward;
  state_->weekly_reward.reset();
  return reward;
}

void FakeGameServer::SetStageScore(const std::string& store, int stage, const std::string& nick, int score) {
  std::lock_guard lock(state_->mutex);
  // Replaces the nickname's score even with a lower one, and creates the board if it is new.
  state_->stage_scores[{store, stage}][nick] = score;
}

std::map<std::string, int>& FakeGameServer::StageScores(const std::string& store, int stage) {
  return state_->stage_scores[{store, stage}];
}

void FakeGameServer::SetGameDay(std::optional<std::string> day) {
  std::lock_guard lock(state_->mutex);
  state_->game_day = std::move(day);
}

void FakeGameServer::ScriptLoginEventItem(nlohmann::json item) {
  std::lock_guard lock(state_->mutex);
  state_->login_event_item = std::move(item);
}

std::string FakeGameServer::Today() const {
  if (state_->game_day) return *state_->game_day;
  // Without a set day the date changes at 04:00 local time: at 03:30 on the 2nd it is still the
  // 1st.
  const std::time_t now = std::time(nullptr) - 4 * 3600;
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// A first-time user starts with an empty day, which differs from today and so resets the count to
// 0. The reference returned lets a handler raise the stored count directly.
int& FakeGameServer::FreeDiamondSpinsToday(const std::string& user_id) {
  auto& [day, spins] = state_->free_diamond_spins[user_id];
  if (const std::string today = Today(); day != today) {
    day = today;
    spins = 0;
  }
  return spins;
}

int FakeGameServer::FreeDiamondSpins(std::string_view user_id) const {
  std::lock_guard lock(state_->mutex);
  const auto it = state_->free_diamond_spins.find(std::string(user_id));
  // Reads without resetting: a count left from another game day is reported as 0 but stays stored.
  return it != state_->free_diamond_spins.end() && it->second.first == Today() ? it->second.second : 0;
}

std::optional<int> FakeGameServer::TakeAttendance(const std::string& user_id) {
  const std::string today = Today();
  std::string& last = state_->last_login_day[user_id];
  if (last == today) return std::nullopt;
  last = today;
  int& days = state_->days_attended[user_id];
  // Taken before the increment, so the first login gives 0, the sixtieth 59 and the sixty-first 0
  // again. Days missed in between do not reset the count.
  const int index = days % 60;
  ++days;
  return index;
}

std::optional<nlohmann::json> FakeGameServer::TakeLoginEventItem() {
  std::optional<nlohmann::json> item = std::move(state_->login_event_item);
  // Moving from an optional leaves it engaged, so without this reset the next login would find an
  // item again.
  state_->login_event_item.reset();
  return item;
}

// The reference leads into the store, so edits made by a handler persist without a call to save
// them.
nlohmann::json& FakeGameServer::RecordFor(const std::string& user_id) {
  auto& records = state_->records;
  if (!records.contains(user_id)) records[user_id] = NewRecord(state_->next_user++);
  return records[user_id];
}

nlohmann::json* FakeGameServer::FindRecord(const std::string& user_id) {
  const auto it = state_->records.find(user_id);
  return it == state_->records.end() ? nullptr : &*it;
}

const nlohmann::json& FakeGameServer::records() const { return state_->records; }
void FakeGameServer::EraseRecord(const std::string& user_id) { state_->records.erase(user_id); }

// Only the first prefix is removed, so "/MURV//v2/config.json" keeps a leading slash and gives
// "/v2/config.json".
std::string FakeGameServer::EndpointOf(std::string_view raw_path) {
  constexpr std::string_view kPrefix = "/MURV/";
  if (!raw_path.starts_with(kPrefix)) return {};
  return std::string(raw_path.substr(kPrefix.size()));
}

// Brings the spellings a test may use to the form EndpointOf yields; a name without the prefix
// passes unchanged.
std::string FakeGameServer::NormaliseEndpoint(std::string_view endpoint) {
  if (endpoint.starts_with("/MURV/")) endpoint.remove_prefix(6);
  else if (endpoint.starts_with("MURV/")) endpoint.remove_prefix(5);
  return std::string(endpoint);
}

bool EndpointMatches(std::string_view pattern, std::string_view endpoint) {
  if (pattern.ends_with('*')) return endpoint.starts_with(pattern.substr(0, pattern.size() - 1));
  return pattern == endpoint;
}

Answer FakeGameServer::Dispatch(RecordedRequest& request) {
  std::lock_guard lock(state_->mutex);
  // Logged before an answer is chosen, so requests that are later delayed or dropped are counted
  // too.
  state_->requests.push_back(request);
  EndpointContext context{request, *this};
  auto& scripts = state_->scripts;
  for (auto it = scripts.begin(); it != scripts.end(); ++it) {
    if (!EndpointMatches(it->endpoint, request.endpoint)) continue;
    // Copied because the erase below may destroy the entry that owns the handler before it is
    // called.
    EndpointHandler handler = it->handler;
    // Negative counts skip the decrement and stay for good. With 4, the fourth matching request
    // brings the count to 0 and removes the entry, so the fifth falls to the next script or the
    // default.
    if (it->times > 0 && --it->times == 0) scripts.erase(it);
    return handler(context);
  }
  // Reached only when no script matched, so a "*" script can still answer paths outside the
  // prefix.
  if (request.endpoint.empty()) return Answer::HttpError(404, "not found");
  if (const DefaultHandler handler = DefaultEndpoint(request.endpoint)) return handler(context);
  return Answer::Status(0);
}

}  // namespace dorvana::testing
