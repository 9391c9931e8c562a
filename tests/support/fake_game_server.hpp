// A stand-in for the game server, written from the client's side of the protocol: an HTTP server on
// 127.0.0.1 that records every request as it arrived, answers each endpoint from a script or from a
// stateful default (one player record per user id), and injects faults on demand. Tests start one per
// fixture; the dorvana-server tool runs one for local play.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/wait.hpp"

namespace dorvana::testing {

// One request exactly as it reached the server.
struct RecordedRequest {
  std::string method;  // "GET", "POST"
  std::string target;  // raw request target: "/MURV/login.php?x=1"
  std::string path;    // raw path, before any "?"
  std::string query;   // raw query after "?", empty when none
  // The path after "/MURV/" ("login.php", "/v2/config.json", "/users/u1/gift/f2"); empty elsewhere.
  std::string endpoint;
  std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent
  std::string body;                                          // raw bytes
  // Url-encoded fields of the body, decoded, in order, repeats kept (empty for other bodies).
  std::vector<std::pair<std::string, std::string>> form;

  // First header of that name (names compared without case), or none.
  std::optional<std::string> Header(std::string_view name) const;
  // First form field of that name, or none.
  std::optional<std::string> Field(std::string_view name) const;
  std::vector<std::string> FieldNames() const;
  std::vector<std::string> HeaderNames() const;
  // "user_id" of the form, else of the query.
  std::optional<std::string> UserId() const;
};

// What the server does with one request.
struct Answer {
  int http_status = 200;
  std::string body;
  std::string content_type = "application/json";
  bool drop_connection = false;  // close the connection without answering
  double delay_seconds = 0;      // wait this long before answering (or dropping)

  static Answer Json(const nlohmann::json& body);
  static Answer Status(int status);  // {"status": status}
  static Answer Text(std::string body, std::string content_type = "text/plain");
  static Answer HttpError(int http_status, std::string body = "");
  static Answer Drop();
  Answer Delayed(double seconds) const;
};

class FakeGameServer;

// Handed to an endpoint's handler; the server's state lock is held while it runs.
struct EndpointContext {
  const RecordedRequest& request;
  FakeGameServer& server;
};
using EndpointHandler = std::function<Answer(EndpointContext&)>;

struct FakeGameServerOptions {
  // Where "config" and the stages come from.
  std::filesystem::path resources_root = DORVANA_RESOURCES_DIR;
  int port = 0;  // 0: a free port chosen by the system
};

class FakeGameServer {
 public:
  explicit FakeGameServer(FakeGameServerOptions options = {});
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  // Binds 127.0.0.1 and serves from a background thread. False when the port cannot be bound.
  bool Start();
  // Stops serving; requests under way are cut off. Also done by the destructor.
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/MURV/"
  std::string base_url() const;
  std::string root_url() const;  // "http://127.0.0.1:PORT"

  // ---- what was asked (thread-safe copies)
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> RequestsTo(std::string_view endpoint) const;
  std::size_t CountOf(std::string_view endpoint) const;
  void ClearRequests();

  // ---- scripted answers. An endpoint is written "login.php", "MURV/login.php", "/v2/config.json" or
  // "MURV//v2/config.json"; a trailing "*" matches every endpoint that starts with what precedes it.
  // Scripts of an endpoint are used in the order given: one with `times` >= 1 answers that many
  // requests and then gives way to the next script or the default (so "fail 4 times, then succeed" is
  // Script(e, Answer::HttpError(500), 4)); one with times < 0 answers every request from then on.
  void Script(std::string_view endpoint, Answer answer, int times = -1);
  void Script(std::string_view endpoint, EndpointHandler handler, int times = -1);
  void ClearScripts();

  // ---- the stateful default: one record per user id (JSON object of the record keys, with "_id")
  std::optional<nlohmann::json> Record(std::string_view user_id) const;
  void SetRecord(std::string_view user_id, nlohmann::json record);
  const std::filesystem::path& resources_root() const { return options_.resources_root; }

  // ---- attendance and login events of the logins
  // The game day the logins go by ("2026-01-01"); unset, the machine's local date of now minus 4 hours.
  void SetGameDay(std::optional<std::string> day);
  // The next full login answers this reward as "login_event_item" (once).
  void ScriptLoginEventItem(nlohmann::json item);

  // ---- device transfer codes ("TRCodeRequest.php")
  // A code of the player `owner_user_id`; armed once that player has started the transfer, so that the
  // code moves the owner's record to whoever sends it. Unknown codes are answered "invalid", codes not
  // armed "notregister".
  struct TransferCode {
    std::string owner;
    bool armed = false;
  };
  void SetTransferCode(std::string code, std::string owner_user_id, bool armed);
  // For endpoint handlers (state lock held): the code's row, or none.
  TransferCode* FindTransferCode(const std::string& code);

  // ---- rankings. The weekly board ("loadRanking.php") ranks the records by their "ranking_score", the
  // best ranking-stage score of the week; the stage boards ("rankingRequest.php") rank the scores posted
  // with "rankingUpdate.php", the best one per nickname, by store name and stage id.
  // The next "loadRanking.php" of any player reports last week's place and grants its gold (once).
  void ScriptWeeklyReward(int week_rank, int gold);
  void SetStageScore(const std::string& store, int stage, const std::string& nick, int score);
  // For endpoint handlers (state lock held): the reward waiting, taken once; a stage's scores by nickname.
  struct WeeklyReward {
    int week_rank = 0;
    int gold = 0;
  };
  std::optional<WeeklyReward> TakeWeeklyReward();
  std::map<std::string, int>& StageScores(const std::string& store, int stage);

  // For endpoint handlers only, which run with the state lock held (the locking calls above would
  // deadlock there): the record of a user id, made with the defaults of a new player on first use;
  // the record if there is one; every record by user id.
  nlohmann::json& RecordFor(const std::string& user_id);
  nlohmann::json* FindRecord(const std::string& user_id);
  const nlohmann::json& records() const;
  void EraseRecord(const std::string& user_id);
  // The attendance index of a login: the days attended before today (0 to 59, then round again) on
  // the first login of a game day, none on later logins that day.
  std::optional<int> TakeAttendance(const std::string& user_id);
  std::optional<nlohmann::json> TakeLoginEventItem();
  // The free diamond spins ("freeDiaAwardRequest.php") the user has had on today's game day; a new game
  // day starts again from 0. The locking form is for tests.
  int& FreeDiamondSpinsToday(const std::string& user_id);
  int FreeDiamondSpins(std::string_view user_id) const;
  // The record of a new player.
  static nlohmann::json NewRecord(int number);

  // Endpoint name of a raw path ("/MURV/login.php" gives "login.php"); empty outside "/MURV/".
  static std::string EndpointOf(std::string_view raw_path);
  static std::string NormaliseEndpoint(std::string_view endpoint);

 private:
  class Http;
  struct ScriptEntry;
  friend class Http;
  Answer Dispatch(RecordedRequest& request);
  // The game day the server goes by now (state lock held).
  std::string Today() const;
  void Wait(double seconds) const;

  FakeGameServerOptions options_;
  int port_ = 0;
  std::unique_ptr<Http> http_;
  struct State;
  std::unique_ptr<State> state_;
};

// Whether a script or table pattern covers an endpoint.
bool EndpointMatches(std::string_view pattern, std::string_view endpoint);

// The default answer of an endpoint, or none when the table has no row for it (the server then
// answers {"status": 0}). The table lives in fake_game_server_endpoints.cpp; a row is a name (a
// trailing "*" matches by prefix) and a plain function.
using DefaultHandler = Answer (*)(EndpointContext&);
DefaultHandler DefaultEndpoint(std::string_view endpoint);

}  // namespace dorvana::testing
