// The request operations: each starts its routine, whose first step reads the form from the player
// record and sends it within the call, and whose second step reports the finished exchange.
#include "core/game_config_manager.hpp"
#include "engine/log.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

using Fields = engine::net::FormFields;

// The player record; none only once the game has begun to quit.
const UserManager* User() { return Singleton<UserManager>::Instance(); }
// With no record this is an empty string, so building a form while the game quits gives an empty
// user_id instead of reading through null.
std::string UserIdText() {
  const UserManager* user = User();
  return user ? user->userId : std::string();
}

// Form fields are text, so numbers pass through here: 25 becomes "25" and -1 becomes "-1".
std::string Text(int value) { return std::to_string(value); }

// The form of the operations that send no more than the player's id. The id is read on each call,
// so a retry sends the id as it is then.
Fields UserIdOnly() { return {{"user_id", UserIdText()}}; }

// The one product id that UpgradeEquip_ sends as a character upgrade; other ids go as equipment
// upgrades.
constexpr int kServingCharacterProduct = 11;
// Compared with >=, so a stage progress of 999 takes the ordinary unlock and 1000 the one that
// also sends a gold cost.
constexpr int kUnlockOver1000From = 1000;

}  // namespace

// The common end of the routines here. It takes one of two ways: complete with the answer, or
// error once the retry is stored; an empty callback is skipped. Success means only that the
// exchange worked. The body is not looked at here, so a completion that cares about a refusal has
// to test the answer itself, for example with Accepted.
void ServerManager::Report(const Ticket& ticket, Outgoing& out, const CommonComplete& complete,
                           const CommonError& error) {
  // Goes first and for both outcomes, so the spinner and the count of requests are already dealt
  // with when a callback runs and perhaps starts the next request.
  Finish(out);
  // Settle fills the retry slot on a failure, so it has to run before error(): a box opened from
  // that callback then finds this request to send again.
  if (Settle(ticket, out)) {
    if (complete) complete(out.request->response());
  } else if (error) {
    error();
  }
}

// ---------------------------------------------------------------- logins

void ServerManager::Login(bool welcomeBackMode, CommonComplete complete, CommonError error) {
  // The first lambda may run long after this call, from the retry slot, so it holds copies of the
  // arguments. It calls the public operation, which goes through Start again, so a retry that
  // fails can itself be stored and repeated.
  Start(
      Op::kLogin, [=, this] { Login(welcomeBackMode, complete, error); },
      [&](const Ticket& ticket) { return RequestLogin_(ticket, complete, error); });
}

void ServerManager::LoginDaily(bool welcomeBackMode, CommonComplete complete, CommonError error) {
  // The second lambda may capture by reference because it is only needed while Start runs. The
  // routine takes its parameters by value, so the coroutine owns copies that outlive this call;
  // reference parameters would dangle after the first suspension.
  Start(
      Op::kLoginDaily, [=, this] { LoginDaily(welcomeBackMode, complete, error); },
      [&](const Ticket& ticket) { return RequestLoginDaily_(ticket, complete, error); });
}

namespace {
// The device identity is not written to the log; whether there is one is what a reader needs.
void LogUserId() {
  const std::string id = UserIdText();
  // An id of 36 characters is logged as "USER_ID = (set, 36 characters)" and an empty one as
  // "USER_ID = (none)". The cast is there because Text takes an int.
  const std::string shown = id.empty() ? "(none)" : "(set, " + Text(static_cast<int>(id.size())) + " characters)";
  engine::Log::Info("USER_ID = " + shown);
}
}  // namespace

engine::Routine ServerManager::RequestLogin_(Ticket ticket, CommonComplete complete, CommonError error) {
  LogUserId();
  // A local of the coroutine lives on across the wait, so the shared pointer in out keeps the
  // request alive until Report has read the response.
  Outgoing out = Send(Op::kLogin, UserIdOnly());
  // Control goes back to the caller here. The routine goes on once the exchange has ended, whether
  // it worked or not, which is why Report has to tell the two apart.
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// Differs from RequestLogin_ only in the operation it sends, and so in the row that sets endpoint,
// spinner and headers.
engine::Routine ServerManager::RequestLoginDaily_(Ticket ticket, CommonComplete complete, CommonError error) {
  LogUserId();
  Outgoing out = Send(Op::kLoginDaily, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- shop fetch and stage start

void ServerManager::FetchShops(PopupIndex index, FechShopsCompelete complete, CommonError error) {
  Start(
      Op::kFetchShops, [=, this] { FetchShops(index, complete, error); },
      [&](const Ticket& ticket) { return FetchShops_(ticket, index, complete, error); });
}

engine::Routine ServerManager::FetchShops_(Ticket ticket, PopupIndex index, FechShopsCompelete complete,
                                           CommonError error) {
  // The form is empty, so anything that tells the server who asks has to come from the operation's
  // row, as identity headers or an id in the endpoint.
  Outgoing out = Send(Op::kFetchShops, {});
  co_await out.request->Wait();
  // Report knows only a one-argument completion, so this wrapper adds the index. The wrapper
  // itself is never empty, so the test for an empty complete has to be made inside it. Capturing
  // by reference works because Report calls it before returning, while the coroutine's parameters
  // still exist.
  Report(
      ticket, out,
      [&](const Answer& answer) {
        if (complete) complete(index, answer);
      },
      error);
}

void ServerManager::StartGameRequest(int stageId, CommonComplete complete, CommonError error) {
  // This overload sends an empty form, without the "ok" field that the other two send even when
  // they have no items.
  Start(
      Op::kStartGame, [=, this] { StartGameRequest(stageId, complete, error); },
      [&](const Ticket& ticket) { return StartGameRequest_(ticket, {}, complete, error); });
}

void ServerManager::StartGameRequest(std::vector<int> items, int stageId, CommonComplete complete,
                                     CommonError error) {
  // Items {3, 5} give ok=1, items[]=3, items[]=5: one field per item under the same name, in the
  // order given, with duplicates kept. A retry calls this overload again and rebuilds the form
  // from its copied list.
  Fields fields = {{"ok", "1"}};
  for (int item : items) fields.emplace_back("items[]", Text(item));
  Start(
      Op::kStartGame, [=, this] { StartGameRequest(items, stageId, complete, error); },
      [&](const Ticket& ticket) { return StartGameRequest_(ticket, fields, complete, error); });
}

void ServerManager::StartGameRequest(std::string friendId, std::vector<int> items, int stageId,
                                     CommonComplete complete, CommonError error) {
  Fields fields = {{"ok", "1"}};
  // An empty friend id leaves the field out, and the form is then the same as from the overload
  // without a friend. With friend "abc" and item 2 it is ok=1, help_game_friend=abc, items[]=2.
  if (!friendId.empty()) fields.emplace_back("help_game_friend", friendId);
  for (int item : items) fields.emplace_back("items[]", Text(item));
  Start(
      Op::kStartGame, [=, this] { StartGameRequest(friendId, items, stageId, complete, error); },
      [&](const Ticket& ticket) { return StartGameRequest_(ticket, fields, complete, error); });
}

// Takes the form ready-made, since the three overloads that share this routine differ only there;
// the ticket brings each one's own retry.
engine::Routine ServerManager::StartGameRequest_(Ticket ticket, Fields fields, CommonComplete complete,
                                                 CommonError error) {
  Outgoing out = Send(Op::kStartGame, fields);
  co_await out.request->Wait();
  // Logged for a failed exchange too, as the outcome is only looked at in Report.
  engine::Log::Info("json");
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- upgrades and pets

void ServerManager::UpgradeEquip(int product_id, UpgradeEquipComplete complete, CommonError error) {
  // Start is given kUpgradeEquip for every product; the routine decides from the product id which
  // operation is really sent.
  Start(
      Op::kUpgradeEquip, [=, this] { UpgradeEquip(product_id, complete, error); },
      [&](const Ticket& ticket) { return UpgradeEquip_(ticket, product_id, complete, error); });
}

engine::Routine ServerManager::UpgradeEquip_(Ticket ticket, int product_id, UpgradeEquipComplete complete,
                                             CommonError error) {
  // Product 11 goes out as kUpgradeCharacter and, say, product 3 as kUpgradeEquip. The form has
  // the same two fields in both cases, so the choice affects only the row used and the log text.
  const bool character = product_id == kServingCharacterProduct;
  engine::Log::Info(character ? "Character UPGRADE PHP" : "UPGRADE 1 PHP");
  Outgoing out = Send(character ? Op::kUpgradeCharacter : Op::kUpgradeEquip,
                      {{"user_id", UserIdText()}, {"product_id", Text(product_id)}});
  co_await out.request->Wait();
  // UpgradeEquipComplete and CommonComplete are the same function type, so the callback goes to
  // Report without a wrapper.
  Report(ticket, out, complete, error);
}

void ServerManager::UpgradePet(int pet_id, UpgradeEquipComplete complete, CommonError error) {
  Start(
      Op::kUpgradePet, [=, this] { UpgradePet(pet_id, complete, error); },
      [&](const Ticket& ticket) { return UpgradePet_(ticket, pet_id, complete, error); });
}

engine::Routine ServerManager::UpgradePet_(Ticket ticket, int pet_id, UpgradeEquipComplete complete,
                                           CommonError error) {
  engine::Log::Info("Pet UPGRADE PHP");
  // A pet id travels under the name product_id, as equipment does, so the operation has to tell
  // them apart. The test for product 11 does not apply here: pet 11 is still a pet upgrade.
  Outgoing out = Send(Op::kUpgradePet, {{"user_id", UserIdText()}, {"product_id", Text(pet_id)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::BuyPet(int pet_id, UpgradeEquipComplete complete, CommonError error) {
  Start(
      Op::kBuyPet, [=, this] { BuyPet(pet_id, complete, error); },
      [&](const Ticket& ticket) { return BuyPet_(ticket, pet_id, complete, error); });
}

engine::Routine ServerManager::BuyPet_(Ticket ticket, int pet_id, UpgradeEquipComplete complete,
                                       CommonError error) {
  engine::Log::Info("Pet BUY PHP");
  // The form is the same as for an upgrade of that pet; kBuyPet alone makes it a purchase.
  Outgoing out = Send(Op::kBuyPet, {{"user_id", UserIdText()}, {"product_id", Text(pet_id)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- account

void ServerManager::DeviceTransferRequest(CommonComplete complete, CommonError error) {
  Start(
      Op::kDeviceTransfer, [=, this] { DeviceTransferRequest(complete, error); },
      [&](const Ticket& ticket) { return DeviceTransferRequest_(ticket, complete, error); });
}

engine::Routine ServerManager::DeviceTransferRequest_(Ticket ticket, CommonComplete complete, CommonError error) {
  // The id is read before the wait, so a change of id during the exchange does not affect what was
  // sent.
  Outgoing out = Send(Op::kDeviceTransfer, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::ResetRequest(CommonComplete complete, CommonError error) {
  Start(
      Op::kReset, [=, this] { ResetRequest(complete, error); },
      [&](const Ticket& ticket) { return ResetRequest_(ticket, complete, error); });
}

engine::Routine ServerManager::ResetRequest_(Ticket ticket, CommonComplete complete, CommonError error) {
  // This routine clears nothing in the local record itself; what a reset means on this device is
  // left to the completion.
  Outgoing out = Send(Op::kReset, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::RequestNickName(std::string value, CommonComplete complete, CommonError error) {
  Start(
      Op::kNickName, [=, this] { RequestNickName(value, complete, error); },
      [&](const Ticket& ticket) { return RequestNickName_(ticket, value, complete, error); });
}

engine::Routine ServerManager::RequestNickName_(Ticket ticket, std::string value, CommonComplete complete,
                                                CommonError error) {
  // The name goes out as given, without trimming or a length check here, so an empty one is sent
  // as an empty nick.
  Outgoing out = Send(Op::kNickName, {{"user_id", UserIdText()}, {"nick", value}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::RequestTRCode(std::string value, CommonComplete complete, CommonError error) {
  Start(
      Op::kTRCode, [=, this] { RequestTRCode(value, complete, error); },
      [&](const Ticket& ticket) { return RequestTRCode_(ticket, value, complete, error); });
}

engine::Routine ServerManager::RequestTRCode_(Ticket ticket, std::string value, CommonComplete complete,
                                              CommonError error) {
  // If the server turns the code down in the body of its answer, that comes through complete and
  // not error, as long as the exchange itself succeeded.
  Outgoing out = Send(Op::kTRCode, {{"user_id", UserIdText()}, {"tr_code", value}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- bonuses and links

void ServerManager::RequestAdjustUnlockStage(CommonComplete complete, CommonError error) {
  Start(
      Op::kAdjustUnlockStage, [=, this] { RequestAdjustUnlockStage(complete, error); },
      [&](const Ticket& ticket) { return RequestAdjustUnlockStage_(ticket, complete, error); });
}

engine::Routine ServerManager::RequestAdjustUnlockStage_(Ticket ticket, CommonComplete complete,
                                                         CommonError error) {
  // The form names no stage, only the player.
  Outgoing out = Send(Op::kAdjustUnlockStage, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::AppLinkBounsRequest(CommonComplete complete, CommonError error) {
  Start(
      Op::kAppLinkBonus, [=, this] { AppLinkBounsRequest(complete, error); },
      [&](const Ticket& ticket) { return AppLinkBounsRequest_(ticket, complete, error); });
}

engine::Routine ServerManager::AppLinkBounsRequest_(Ticket ticket, CommonComplete complete, CommonError error) {
  Outgoing out = Send(Op::kAppLinkBonus, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::FirstAppRequest(std::string code, CommonComplete complete, CommonError error) {
  // The retry holds its own copy of the code, so the caller need not keep it for a second try.
  Start(
      Op::kFirstApp, [=, this] { FirstAppRequest(code, complete, error); },
      [&](const Ticket& ticket) { return FirstAppRequest_(ticket, code, complete, error); });
}

engine::Routine ServerManager::FirstAppRequest_(Ticket ticket, std::string code, CommonComplete complete,
                                                CommonError error) {
  Outgoing out = Send(Op::kFirstApp, {{"user_id", UserIdText()}, {"code", code}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::RequestEventBonus(CommonComplete complete, CommonError error) {
  Start(
      Op::kEventBonus, [=, this] { RequestEventBonus(complete, error); },
      [&](const Ticket& ticket) { return RequestEventBonus_(ticket, complete, error); });
}

engine::Routine ServerManager::RequestEventBonus_(Ticket ticket, CommonComplete complete, CommonError error) {
  // The form names no bonus, and the routine adds nothing to the record; complete gets the answer
  // to act on.
  Outgoing out = Send(Op::kEventBonus, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::BuyCharacterRequest(int charId, CommonComplete complete, CommonError error) {
  Start(
      Op::kBuyCharacter, [=, this] { BuyCharacterRequest(charId, complete, error); },
      [&](const Ticket& ticket) { return BuyCharacterRequest_(ticket, charId, complete, error); });
}

engine::Routine ServerManager::BuyCharacterRequest_(Ticket ticket, int charId, CommonComplete complete,
                                                    CommonError error) {
  // Unlike most forms here, this one has no user_id field; whether the identity goes along is up
  // to the operation's row.
  Outgoing out = Send(Op::kBuyCharacter, {{"charId", Text(charId)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- spends in the server authority mode

void ServerManager::SpinRequest(CommonComplete complete, CommonError error) {
  Start(
      Op::kSpin, [=, this] { SpinRequest(complete, error); },
      [&](const Ticket& ticket) { return SpinRequest_(ticket, complete, error); });
}

engine::Routine ServerManager::SpinRequest_(Ticket ticket, CommonComplete complete, CommonError error) {
  // The stage is the record's saveStageId at the moment of sending, so a retry sends the stage as
  // it is then. With no record the form has an empty user_id and stage 0.
  Outgoing out = Send(Op::kSpin, {{"user_id", UserIdText()}, {"stage", Text(User() ? User()->saveStageId : 0)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::GMRequest(CommonComplete complete, CommonError error) {
  Start(
      Op::kGM, [=, this] { GMRequest(complete, error); },
      [&](const Ticket& ticket) { return GMRequest_(ticket, complete, error); });
}

engine::Routine ServerManager::GMRequest_(Ticket ticket, CommonComplete complete, CommonError error) {
  Outgoing out = Send(Op::kGM, UserIdOnly());
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::ChargeHealthRequest(int spend_gold, CommonComplete complete, CommonError error) {
  Start(
      Op::kChargeHealth, [=, this] { ChargeHealthRequest(spend_gold, complete, error); },
      [&](const Ticket& ticket) { return ChargeHealthRequest_(ticket, spend_gold, complete, error); });
}

engine::Routine ServerManager::ChargeHealthRequest_(Ticket ticket, int spend_gold, CommonComplete complete,
                                                    CommonError error) {
  // A spend_gold of 500 goes out as gold_cost=500. The routine takes no gold from the record; it
  // hands the answer to complete, where a new balance can be applied.
  Outgoing out = Send(Op::kChargeHealth, {{"user_id", UserIdText()}, {"gold_cost", Text(spend_gold)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::EquipItemRequest(int item_index, CommonComplete complete, CommonError error) {
  Start(
      Op::kEquipItem, [=, this] { EquipItemRequest(item_index, complete, error); },
      [&](const Ticket& ticket) { return EquipItemRequest_(ticket, item_index, complete, error); });
}

engine::Routine ServerManager::EquipItemRequest_(Ticket ticket, int item_index, CommonComplete complete,
                                                 CommonError error) {
  // The index is turned into text unchanged, with no offset added: 0 stays "0".
  Outgoing out = Send(Op::kEquipItem, {{"user_id", UserIdText()}, {"equip_item", Text(item_index)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::ItemRequest(int spend_dia, CommonComplete complete, CommonError error) {
  Start(
      Op::kItem, [=, this] { ItemRequest(spend_dia, complete, error); },
      [&](const Ticket& ticket) { return ItemRequest_(ticket, spend_dia, complete, error); });
}

engine::Routine ServerManager::ItemRequest_(Ticket ticket, int spend_dia, CommonComplete complete,
                                            CommonError error) {
  // The amount is set by the caller and copied into the retry, so sending again asks for the same
  // dia even if the record has changed meanwhile.
  Outgoing out = Send(Op::kItem, {{"user_id", UserIdText()}, {"dia", Text(spend_dia)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::ItemUseHeartRequest(int spend_heart, CommonComplete complete, CommonError error) {
  Start(
      Op::kItemUseHeart, [=, this] { ItemUseHeartRequest(spend_heart, complete, error); },
      [&](const Ticket& ticket) { return ItemUseHeartRequest_(ticket, spend_heart, complete, error); });
}

engine::Routine ServerManager::ItemUseHeartRequest_(Ticket ticket, int spend_heart, CommonComplete complete,
                                                    CommonError error) {
  // Unlike the stage in SpinRequest_, the heart amount comes from the argument and not from the
  // record, so only the user_id is read anew on a retry.
  Outgoing out = Send(Op::kItemUseHeart, {{"user_id", UserIdText()}, {"heart", Text(spend_heart)}});
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::UnlockStageRequest(CommonComplete complete, CommonError error) {
  // Start gets kUnlockStage in either case. A retry runs the routine from its beginning, so it
  // reads the record again and may choose the other operation if the progress has passed the limit
  // by then.
  Start(
      Op::kUnlockStage, [=, this] { UnlockStageRequest(complete, error); },
      [&](const Ticket& ticket) { return UnlockStageRequest_(ticket, complete, error); });
}

engine::Routine ServerManager::UnlockStageRequest_(Ticket ticket, CommonComplete complete, CommonError error) {
  // This pointer may be null, so each use below tests it; with no record both numbers are 0 and
  // the ordinary unlock is chosen.
  const UserManager* user = User();
  Fields fields = {{"user_id", UserIdText()},
                   {"unlockStage", Text(user ? user->stage_lock() : 0)},
                   {"usingDia", Text(user ? user->unlockStageUsingDia : 0)}};
  // The choice looks at stage_progress(), while the form sends stage_lock(). The null test comes
  // first, so && skips the read when there is no record.
  const bool over1000 = user && user->stage_progress() >= kUnlockOver1000From;
  // Progress 999 sends three fields as kUnlockStage; progress 1000 adds usingGold as a fourth and
  // goes out as kUnlockStageOver1000. One flag steers both lines, so the field and the operation
  // cannot disagree.
  if (over1000) fields.emplace_back("usingGold", Text(GameConfigManager::UnlockStageGoldCost()));
  Outgoing out = Send(over1000 ? Op::kUnlockStageOver1000 : Op::kUnlockStage, fields);
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- friends and gifts

void ServerManager::SendPointRequest(std::string friendId, CommonComplete complete, CommonError error) {
  Start(
      Op::kSendPoint, [=, this] { SendPointRequest(friendId, complete, error); },
      [&](const Ticket& ticket) { return SendPointRequest_(ticket, friendId, complete, error); });
}

engine::Routine ServerManager::SendPointRequest_(Ticket ticket, std::string friendId, CommonComplete complete,
                                                 CommonError error) {
  // The friend id is passed as the text for "{arg}" in the endpoint and the form stays empty.
  // Percent-encoding turns an id such as "a b" into "a%20b", so it cannot break up the path.
  Outgoing out = Send(Op::kSendPoint, {}, friendId);
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::SendInvitationRequest(std::string friendId, CommonComplete complete, CommonError error) {
  Start(
      Op::kSendInvitation, [=, this] { SendInvitationRequest(friendId, complete, error); },
      [&](const Ticket& ticket) { return SendInvitationRequest_(ticket, friendId, complete, error); });
}

engine::Routine ServerManager::SendInvitationRequest_(Ticket ticket, std::string friendId,
                                                      CommonComplete complete, CommonError error) {
  // Built like SendPointRequest_: moving the id into the form would leave "{arg}" without its
  // text.
  Outgoing out = Send(Op::kSendInvitation, {}, friendId);
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

void ServerManager::GetGift(std::string giftId, CommonComplete complete, CommonError error) {
  Start(
      Op::kGetGift, [=, this] { GetGift(giftId, complete, error); },
      [&](const Ticket& ticket) { return GetGift_(ticket, giftId, complete, error); });
}

engine::Routine ServerManager::GetGift_(Ticket ticket, std::string giftId, CommonComplete complete,
                                        CommonError error) {
  // The gift id stays a string all the way to the endpoint argument, so leading zeros survive:
  // "007" is not turned into 7.
  Outgoing out = Send(Op::kGetGift, {}, giftId);
  co_await out.request->Wait();
  Report(ticket, out, complete, error);
}

// ---------------------------------------------------------------- stage download

void ServerManager::DownloadStageRequest(int stage_id, CommonComplete complete, CommonError error) {
  Start(
      Op::kDownloadStage, [=, this] { DownloadStageRequest(stage_id, complete, error); },
      [&](const Ticket& ticket) { return DownloadStageRequest_(ticket, stage_id, complete, error); });
}

engine::Routine ServerManager::DownloadStageRequest_(Ticket ticket, int stage_id, CommonComplete complete,
                                                     CommonError error) {
  // Stage 12 goes out as stage_id=12 beside a store name that is the same for each download; the
  // form has no user_id.
  Outgoing out = Send(Op::kDownloadStage, {{"stage_id", Text(stage_id)}, {"store", "Ppoki"}});
  co_await out.request->Wait();
  // The stage data is neither parsed nor saved by this routine; complete receives it as the body
  // of the response.
  Report(ticket, out, complete, error);
}

