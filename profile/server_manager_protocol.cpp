// The request shape shared by every operation: the endpoint table, URL and headers, the busy spinner,
// and the diagnostics that end an exchange.
#include <array>

#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "engine/log.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

using Op = ServerManager::Op;
using Spinner = ServerManager::Spinner;
using Row = ServerManager::OpRow;
constexpr Spinner kNone = Spinner::kNone;
constexpr Spinner kBoth = Spinner::kShowAndHide;
constexpr Spinner kShow = Spinner::kShow;

// Row() finds a row by position, so a new operation needs its row at the same place here as in the
// enum. The last two values are the identity headers and GET: the shop fetch is the one GET, and
// the stage download is the one request sent without identity headers. Routine names may repeat
// (both unlock-stage rows share one), so a log line needs the endpoint too.
constexpr std::array<Row, static_cast<std::size_t>(Op::kCount)> kRows = {{
    {Op::kLogin, "RequestLogin_", "login.php", kNone, true, false},
    {Op::kLoginDaily, "RequestLoginDaily_", "logindaily.php", kNone, true, false},
    {Op::kFetchShops, "FetchShops_", "fetchShops.php", kBoth, true, true},
    {Op::kStartGame, "StartGameRequest_", "startGameRequest.php?user_id={user_id}", kShow, true, false},
    {Op::kUpgradeEquip, "UpgradeEquip_", "sushiUpgradeProductRequest_new.php", kBoth, true, false},
    {Op::kUpgradeCharacter, "UpgradeEquip_", "sushiUpgradeCharacterRequest_new.php", kBoth, true, false},
    {Op::kUpgradePet, "UpgradePet_", "sushiUpgradePetRequest.php", kBoth, true, false},
    {Op::kBuyPet, "BuyPet_", "sushiBuyPetRequest.php", kBoth, true, false},
    {Op::kDBDataUpdate, "DBDataUpdate_", "DBDataUpdateNeo.php", kNone, true, false},
    {Op::kDeviceTransfer, "DeviceTransferRequest_", "deviceTransferRequest.php", kShow, true, false},
    {Op::kReset, "ResetRequest_", "resetRequest.php", kShow, true, false},
    {Op::kNickName, "RequestNickName_", "nickRequest.php", kBoth, true, false},
    {Op::kTRCode, "RequestTRCode_", "TRCodeRequest.php", kBoth, true, false},
    {Op::kAdjustUnlockStage, "RequestAdjustUnlockStage_", "unlockStageAdjust.php", kNone, true, false},
    {Op::kAppLinkBonus, "AppLinkBounsRequest_", "applinkbonus.php", kNone, true, false},
    {Op::kFirstApp, "FirstAppRequest_", "applinkcheck.php", kNone, true, false},
    {Op::kEventBonus, "RequestEventBonus_", "event_cash.php", kNone, true, false},
    {Op::kBuyUpdate, "BuyUpdate_", "buyUpdateRequest.php", kNone, true, false},
    {Op::kBuyCharacter, "BuyCharacterRequest_", "characterBuy.php?user_id={user_id}", kBoth, true, false},
    {Op::kSpin, "SpinRequest_", "spinRequest.php", kBoth, true, false},
    {Op::kGM, "GMRequest_", "gmRequest.php", kBoth, true, false},
    {Op::kAdViewInc, "AdViewIncRequest_", "adViewIncRequest.php", kBoth, true, false},
    {Op::kChargeHealth, "ChargeHealthRequest_", "chargeRequest.php", kBoth, true, false},
    {Op::kEquipItem, "EquipItemRequest_", "equipItemBuyRequest.php", kBoth, true, false},
    {Op::kItem, "ItemRequest_", "itemRequest.php", kBoth, true, false},
    {Op::kItemUseHeart, "ItemUseHeartRequest_", "itemUseHeartRequest.php", kBoth, true, false},
    {Op::kUnlockStage, "UnlockStageRequest_", "unlockStageRequest.php", kBoth, true, false},
    {Op::kUnlockStageOver1000, "UnlockStageRequest_", "unlockStageRequest_over1000.php", kBoth, true, false},
    {Op::kSendPoint, "SendPointRequest_", "/users/{uid}/gift/{arg}", kBoth, true, false},
    {Op::kSendInvitation, "SendInvitationRequest_", "/users/{uid}/invite/{arg}", kBoth, true, false},
    {Op::kGetGift, "GetGift_", "/users/{uid}/gifts/{arg}", kBoth, true, false},
    {Op::kDownloadStage, "DownloadStageRequest_", "downloadStage.php", kBoth, false, false},
}};

// Runs at compile time. A row left out in the middle shifts the later ones, so the first shifted
// index no longer matches its op and the build stops.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (static_cast<std::size_t>(kRows[i].op) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "one row per operation, in the order of ServerManager::Op");

// The search resumes after the inserted value, so a value that itself contains the placeholder is
// not expanded again and the loop ends. The placeholder must not be empty, since an empty one
// matches everywhere.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

// at() throws for a value outside the table, such as kCount. The reference points into the
// constant table and stays valid for the whole run.
const ServerManager::OpRow& ServerManager::Row(Op op) { return kRows.at(static_cast<std::size_t>(op)); }

// With uid 42 and arg 7, "/users/{uid}/gift/{arg}" becomes "/users/42/gift/7". An endpoint without
// a brace comes back as written and arg is ignored. With no user record, the ids are filled in
// from an empty string.
std::string ServerManager::EndpointOf(Op op, std::string_view arg) {
  std::string endpoint(Row(op).endpoint);
  if (endpoint.find('{') == std::string::npos) return endpoint;
  const UserManager* user = Singleton<UserManager>::Instance();
  // Ids become path and query parts only percent-encoded, so that no id can change what is asked.
  ReplaceAll(endpoint, "{user_id}", engine::net::PercentEncode(user ? user->userId : std::string()));
  ReplaceAll(endpoint, "{uid}", engine::net::PercentEncode(user ? user->uid() : std::string()));
  ReplaceAll(endpoint, "{arg}", engine::net::PercentEncode(arg));
  return endpoint;
}

// Starts the request and returns without waiting. The caller awaits out.request->Wait() and then
// passes the same Outgoing to Finish, which undoes the count and the spinner hold taken here.
ServerManager::Outgoing ServerManager::Send(Op op, const engine::net::FormFields& fields, std::string_view arg) {
  const OpRow& row = Row(op);
  Outgoing out;
  out.op = op;
  // kShow and kShowAndHide act alike here; they differ only when Finish releases the spinner.
  if (row.spinner != Spinner::kNone) ShowSpinner(out);

  const std::string url = GameManager::kServerUrl() + EndpointOf(op, arg);
  engine::net::Headers headers;
  if (row.identity_headers) {
    // Without a user record the request still goes out, with no identity headers.
    if (const UserManager* user = Singleton<UserManager>::Instance()) headers = user->MakeHeaders();
  }
  auto& http = engine::net::http();
  // A GET drops the form fields, so whatever it must carry has to be in the URL.
  out.request = row.get ? http.Get(url, std::move(headers)) : http.PostForm(url, fields, std::move(headers));
  ++requests_out_;
  return out;
}

// Call it once per Send, after the wait: the count goes down on each call, with no check for a
// repeat. It only logs the outcome; callers judge the answer themselves through Accepted or
// Settle.
void ServerManager::Finish(Outgoing& out) {
  --requests_out_;
  const OpRow& row = Row(out.op);
  // A request that leaves the spinner shown still lets go of it, so that a later request that hides
  // it when it ends is not kept waiting for this one.
  ReleaseSpinner(out, row.spinner == Spinner::kShowAndHide);

  // The answer itself may carry the record and ids: only its status and length are logged.
  const Answer& answer = out.request->response();
  // The endpoint as the table writes it: with its placeholders, never the ids put in their place.
  const std::string what = std::string(row.routine) + " " + std::string(row.endpoint);
  // The count and the spinner are already settled, so the early returns from here on skip nothing
  // but logging.
  if (!answer.ok()) {
    engine::Log::Warning(what + " failed: " + answer.error);
    return;
  }
  const auto object = AnswerObject(answer);
  if (!object) {
    engine::Log::Warning(what + " answered with no JSON object, length " + std::to_string(answer.text.size()));
    return;
  }
  const json_util::json* status = json_util::Find(*object, "status");
  engine::Log::Info(what + " answered: status " + (status ? std::to_string(json_util::AsInt(*status)) : "none") +
                    ", length " + std::to_string(answer.text.size()));
}

// Gives nothing for a failed request, an empty body, text that does not parse, or valid JSON of
// another kind, such as the array [1].
std::optional<json_util::json> ServerManager::AnswerObject(const Answer& answer) {
  if (!answer.ok() || answer.text.empty()) return std::nullopt;
  std::optional<json_util::json> parsed = json_util::Parse(answer.text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

bool ServerManager::Accepted(const Answer& answer) {
  const auto object = AnswerObject(answer);
  if (!object) return false;
  const json_util::json* status = json_util::Find(*object, "status");
  // {"status":0} and {"gold":5} are both accepted; {"status":3} is refused.
  return status == nullptr || json_util::AsInt(*status) == 0;
}

void ServerManager::ShowSpinner(Outgoing& out) {
  LoadingSpinner* spinner = world().FindObjectOfType<LoadingSpinner>();
  // Casting a null pointer gives null, so the one check below covers both a missing spinner and
  // one that is not a component.
  auto* component = dynamic_cast<engine::Component*>(spinner);
  // Without the menu scene the spinner is neither shown nor hidden.
  if (component == nullptr) return;
  const engine::Ref<engine::Component> ref = component->ref();
  if (!spinner_ || spinner_ != ref) {
    // A new menu scene: the holders counted for the old one do not hold this one.
    spinner_ = ref;
    spinner_holders_ = 0;
  }
  ++spinner_holders_;
  out.spinner = ref;
  out.holds_spinner = true;
  spinner->ShowLoading(true);
}

// With two kShowAndHide requests out, the first to end lowers the holders from 2 to 1 and the
// spinner stays; the second reaches 0 and hides it. If a kShow request is the last to end, the
// spinner stays visible with no holders.
void ServerManager::ReleaseSpinner(Outgoing& out, bool hide) {
  if (!out.holds_spinner) return;
  // Cleared first, so that a second release of the same Outgoing cannot take away another
  // request's hold.
  out.holds_spinner = false;
  // A hold on a spinner that is gone or replaced was dropped from the count when the new one was
  // adopted, so it must not lower the new count.
  if (!out.spinner || out.spinner != spinner_) return;
  // The decrement stands first so that a request that does not hide the spinner is still counted
  // out.
  if (--spinner_holders_ > 0 || !hide) return;
  if (auto* spinner = dynamic_cast<LoadingSpinner*>(out.spinner.get())) spinner->ShowLoading(false);
}
