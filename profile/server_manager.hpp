// The game's client of the game server: one request operation per server action, sent from a routine
// on the service object so that it goes on across scene loads, reporting back through a success and a
// failure callback, with one stored retry that the menu's retry box and the title's error box run.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_util.hpp"
#include "core/singleton.hpp"
#include "engine/net/http_client.hpp"
#include "engine/routine.hpp"
#include "profile/popup_index.hpp"

class ServerManager : public Singleton<ServerManager> {
 public:
  // The finished HTTP exchange: the body text the callers parse, and the error text (empty on success).
  using Answer = engine::net::Response;
  // The menu popup index the shop fetch hands through unchanged.
  using PopupIndex = menu::PopupIndex;

  using CommonComplete = std::function<void(const Answer& answer)>;
  using UpgradeEquipComplete = std::function<void(const Answer& answer)>;
  using FechShopsCompelete = std::function<void(PopupIndex index, const Answer& answer)>;
  using CommonError = std::function<void()>;

  // The menu scene's busy spinner, as this client sees it. The menu scene's controller implements it;
  // while no loaded object does, requests leave the spinner alone.
  class LoadingSpinner {
   public:
    virtual void ShowLoading(bool shown) = 0;

   protected:
    ~LoadingSpinner() = default;
  };

  // How a request treats the spinner.
  enum class Spinner { kNone, kShowAndHide, kShow };

  // One row per request: its routine's name, endpoint, spinner use, whether it carries the identity
  // headers and whether it is a GET. In an endpoint "{user_id}" stands for the device identity,
  // "{uid}" for the stored server id and "{arg}" for the operation's text argument, each percent-encoded.
  enum class Op {
    kLogin, kLoginDaily, kFetchShops, kStartGame, kUpgradeEquip, kUpgradeCharacter, kUpgradePet, kBuyPet,
    kDBDataUpdate, kDeviceTransfer, kReset, kNickName, kTRCode, kAdjustUnlockStage, kAppLinkBonus,
    kFirstApp, kEventBonus, kBuyUpdate, kBuyCharacter, kSpin, kGM, kAdViewInc, kChargeHealth, kEquipItem,
    kItem, kItemUseHeart, kUnlockStage, kUnlockStageOver1000, kSendPoint, kSendInvitation, kGetGift,
    kDownloadStage, kCount
  };
  struct OpRow {
    Op op;
    std::string_view routine;
    std::string_view endpoint;
    Spinner spinner;
    bool identity_headers;
    bool get;
  };
  static const OpRow& Row(Op op);

  // Empties the slot and sends the request it held again; logs when there is none.
  void Retry();
  // Forgets the stored request.
  void ResetCallback();

  // The request that failed last, so that the retry box repeats what failed. A request fills it when it
  // fails; only Retry and ResetCallback empty it.
  std::function<void()> retry;

  // ---------------------------------------------------------------- request operations
  void Login(bool welcomeBackMode, CommonComplete complete, CommonError error);
  void LoginDaily(bool welcomeBackMode, CommonComplete complete, CommonError error);
  void FetchShops(PopupIndex index, FechShopsCompelete complete, CommonError error);
  void StartGameRequest(int stageId, CommonComplete complete, CommonError error);
  void StartGameRequest(std::vector<int> items, int stageId, CommonComplete complete, CommonError error);
  void StartGameRequest(std::string friendId, std::vector<int> items, int stageId, CommonComplete complete,
                        CommonError error);
  void UpgradeEquip(int product_id, UpgradeEquipComplete complete, CommonError error);
  void UpgradePet(int pet_id, UpgradeEquipComplete complete, CommonError error);
  void BuyPet(int pet_id, UpgradeEquipComplete complete, CommonError error);
  // The whole-record upload. One is out at a time: a call while one is out is sent once that one has
  // ended, with the record as it is then, and every call made meanwhile folds into that one upload.
  // `done` learns whether the upload that carried this call was accepted.
  void DBDataUpdate(std::function<void(bool accepted)> done = {});
  void DeviceTransferRequest(CommonComplete complete, CommonError error);
  void ResetRequest(CommonComplete complete, CommonError error);
  void RequestNickName(std::string value, CommonComplete complete, CommonError error);
  void RequestTRCode(std::string value, CommonComplete complete, CommonError error);
  void RequestAdjustUnlockStage(CommonComplete complete, CommonError error);
  void AppLinkBounsRequest(CommonComplete complete, CommonError error);
  void FirstAppRequest(std::string code, CommonComplete complete, CommonError error);
  void RequestEventBonus(CommonComplete complete, CommonError error);
  // The purchase report. It goes out once every upload started before it has ended, so that the
  // upload cannot overwrite what the purchase granted; `reported` (internal) learns whether it arrived.
  void BuyUpdate(std::string sku, std::function<void(bool arrived)> reported = {});
  void BuyCharacterRequest(int charId, CommonComplete complete, CommonError error);
  void SpinRequest(CommonComplete complete, CommonError error);
  void GMRequest(CommonComplete complete, CommonError error);
  void AdViewIncRequest();
  void ChargeHealthRequest(int spend_gold, CommonComplete complete, CommonError error);
  void EquipItemRequest(int item_index, CommonComplete complete, CommonError error);
  void ItemRequest(int spend_dia, CommonComplete complete, CommonError error);
  void ItemUseHeartRequest(int spend_heart, CommonComplete complete, CommonError error);
  void UnlockStageRequest(CommonComplete complete, CommonError error);
  void SendPointRequest(std::string friendId, CommonComplete complete, CommonError error);
  void SendInvitationRequest(std::string friendId, CommonComplete complete, CommonError error);
  void GetGift(std::string giftId, CommonComplete complete, CommonError error);
  void DownloadStageRequest(int stage_id, CommonComplete complete, CommonError error);

  // The 69 fields of the whole-record upload, in the order sent, read from the player record now.
  static engine::net::FormFields DBDataUpdateFields();
  // The answer's body when the exchange succeeded and the body is a JSON object; none for a transport
  // error and for any other body (an HTML error page, a proxy page, a truncated answer).
  static std::optional<json_util::json> AnswerObject(const Answer& answer);
  // Whether the server accepted the request: a JSON object whose "status" is absent or 0.
  static bool Accepted(const Answer& answer);

  // Requests under way.
  int requests_out() const { return requests_out_; }
  // Whole-record uploads under way (0 or 1), and whether one more is due after it.
  int uploads_out() const { return upload_out_ ? 1 : 0; }
  bool upload_queued() const { return upload_queued_; }
  // Uploads the server has accepted in this run; the purchase reports that did not arrive watch it.
  std::uint64_t accepted_uploads() const { return accepted_uploads_; }

 private:
  // The retry that sends a request again (none for the requests without callbacks, which never take
  // the retry slot).
  struct Ticket {
    std::function<void()> again;
  };
  // A request on its way: what the routine needs between its two steps.
  struct Outgoing {
    Op op = Op::kCount;
    std::shared_ptr<engine::net::Request> request;
    // The spinner it showed (none when it showed none), and whether it still holds it.
    engine::Ref<engine::Component> spinner;
    bool holds_spinner = false;
  };

  // ---- protocol (server_manager_protocol.cpp)
  Outgoing Send(Op op, const engine::net::FormFields& fields, std::string_view arg = {});
  static std::string EndpointOf(Op op, std::string_view arg);
  // The spinner, the count of requests out and the diagnostics that end every exchange.
  void Finish(Outgoing& out);
  void ShowSpinner(Outgoing& out);
  void ReleaseSpinner(Outgoing& out, bool hide);

  // ---- retry slot (server_manager_retry.cpp)
  // A request with callbacks: a ticket whose retry calls the operation again, and its routine, whose
  // first step sends at once.
  void Start(Op op, std::function<void()> again, const std::function<engine::Routine(const Ticket&)>& make);
  // Whether the exchange succeeded. A failure puts this request's retry into the slot; a success leaves
  // the slot alone, since it may hold another request that failed and whose retry box is open.
  bool Settle(const Ticket& ticket, const Outgoing& out);

  // ---- routines, one per operation, each named after it (server_manager_operations.cpp,
  // server_manager_upload.cpp)
  engine::Routine RequestLogin_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine RequestLoginDaily_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine FetchShops_(Ticket ticket, PopupIndex index, FechShopsCompelete complete, CommonError error);
  engine::Routine StartGameRequest_(Ticket ticket, engine::net::FormFields fields, CommonComplete complete,
                                    CommonError error);
  engine::Routine UpgradeEquip_(Ticket ticket, int product_id, UpgradeEquipComplete complete, CommonError error);
  engine::Routine UpgradePet_(Ticket ticket, int pet_id, UpgradeEquipComplete complete, CommonError error);
  engine::Routine BuyPet_(Ticket ticket, int pet_id, UpgradeEquipComplete complete, CommonError error);
  engine::Routine DBDataUpdate_(std::uint64_t upload, std::uint64_t changes_at_send,
                                std::vector<std::function<void(bool)>> done);
  engine::Routine DeviceTransferRequest_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine ResetRequest_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine RequestNickName_(Ticket ticket, std::string value, CommonComplete complete, CommonError error);
  engine::Routine RequestTRCode_(Ticket ticket, std::string value, CommonComplete complete, CommonError error);
  engine::Routine RequestAdjustUnlockStage_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine AppLinkBounsRequest_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine FirstAppRequest_(Ticket ticket, std::string code, CommonComplete complete, CommonError error);
  engine::Routine RequestEventBonus_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine BuyUpdate_(std::string sku, std::uint64_t after_upload, std::function<void(bool)> reported);
  engine::Routine BuyCharacterRequest_(Ticket ticket, int charId, CommonComplete complete, CommonError error);
  engine::Routine SpinRequest_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine GMRequest_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine AdViewIncRequest_();
  engine::Routine ChargeHealthRequest_(Ticket ticket, int spend_gold, CommonComplete complete, CommonError error);
  engine::Routine EquipItemRequest_(Ticket ticket, int item_index, CommonComplete complete, CommonError error);
  engine::Routine ItemRequest_(Ticket ticket, int spend_dia, CommonComplete complete, CommonError error);
  engine::Routine ItemUseHeartRequest_(Ticket ticket, int spend_heart, CommonComplete complete, CommonError error);
  engine::Routine UnlockStageRequest_(Ticket ticket, CommonComplete complete, CommonError error);
  engine::Routine SendPointRequest_(Ticket ticket, std::string friendId, CommonComplete complete,
                                    CommonError error);
  engine::Routine SendInvitationRequest_(Ticket ticket, std::string friendId, CommonComplete complete,
                                         CommonError error);
  engine::Routine GetGift_(Ticket ticket, std::string giftId, CommonComplete complete, CommonError error);
  engine::Routine DownloadStageRequest_(Ticket ticket, int stage_id, CommonComplete complete, CommonError error);
  // The second step of the requests that report to a CommonComplete.
  void Report(const Ticket& ticket, Outgoing& out, const CommonComplete& complete, const CommonError& error);

  // ---- whole-record upload (server_manager_upload.cpp)
  // Sends an upload now, for the calls whose completions it carries.
  void SendUpload(std::vector<std::function<void(bool)>> done);
  // The upload out has ended: the one due after it goes now.
  void UploadEnded(std::uint64_t upload);

  int requests_out_ = 0;
  int spinner_holders_ = 0;
  engine::Ref<engine::Component> spinner_;  // the spinner the holders count for
  std::uint64_t uploads_started_ = 0;  // serial of the last upload sent
  std::uint64_t uploads_ended_ = 0;    // serial of the last upload that ended
  std::uint64_t accepted_uploads_ = 0;
  bool upload_out_ = false;
  bool upload_queued_ = false;
  std::vector<std::function<void(bool)>> queued_done_;  // completions of the calls folded into the next
};
