// The requests whose answers nobody reads: the whole-record upload, the purchase report that follows
// it, and the rewarded-video count. None of them takes the retry slot: they open no retry box, so a
// failed request stored there by a screen must stay there.
#include <algorithm>

#include "core/game_config_manager.hpp"
#include "engine/log.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

std::string Text(int value) { return std::to_string(value); }

// Keeps the upload counted as under way until its routine ends, also when it is stopped.
class UploadInFlight {
 public:
  UploadInFlight(std::vector<std::uint64_t>& uploads, std::uint64_t upload) : uploads_(uploads), upload_(upload) {}
  ~UploadInFlight() { std::erase(uploads_, upload_); }
  UploadInFlight(const UploadInFlight&) = delete;
  UploadInFlight& operator=(const UploadInFlight&) = delete;

 private:
  std::vector<std::uint64_t>& uploads_;
  std::uint64_t upload_;
};

}  // namespace

engine::net::FormFields ServerManager::DBDataUpdateFields() {
  engine::net::FormFields fields;
  const UserManager* user = Singleton<UserManager>::Instance();
  if (user == nullptr) return fields;
  fields.reserve(69);
  fields.emplace_back("user_id", user->userId);
  fields.emplace_back("nick", user->nick());
  fields.emplace_back("exp", Text(user->exp()));
  fields.emplace_back("level", Text(user->level()));
  fields.emplace_back("cash", Text(user->cash()));
  fields.emplace_back("gold", Text(user->gold()));
  fields.emplace_back("heart", Text(user->heart()));
  fields.emplace_back("upgrade_char", Text(user->upgrade_char()));
  fields.emplace_back("upgrade_ticket", Text(user->upgrade_ticket()));
  // The server keeps the last stage cleared; logins give it back as progress minus 1.
  fields.emplace_back("stage_id", Text(user->stage_progress() - 1));
  fields.emplace_back("stage_lock", Text(user->stage_lock()));
  fields.emplace_back("mission_lock", Text(user->mission_lock()));
  // These travel under the names the server's answers return them by.
  fields.emplace_back("ranking_score2", Text(user->stage_mission_progress()));
  fields.emplace_back("char_4", user->review_reward() ? "1" : "0");
  fields.emplace_back("char_2", Text(user->get_app_open_bonus()));
  fields.emplace_back("char_equip", Text(user->first_order()));
  fields.emplace_back("sun_stage_id", Text(user->events_stage_progress()));
  for (int k = 0; k < UserManager::MAX_PRODUCT_ID; ++k) {
    fields.emplace_back("product_" + Text(k), Text(user->GetProductId(k)));
  }
  for (int j = 0; j < UserManager::MAX_ITEM_ID; ++j) {
    fields.emplace_back("item_" + Text(j), Text(user->GetItemId(j)));
  }
  fields.emplace_back("award_income", Text(user->income()));
  for (int j = 0; j < UserManager::MAX_PET; ++j) {
    fields.emplace_back("pet_" + Text(j), Text(user->GetPet(j)));
    fields.emplace_back("upgrade_pet_" + Text(j), Text(user->GetUpgradePet(j)));
  }
  return fields;
}

void ServerManager::DBDataUpdate() {
  const std::uint64_t upload = ++uploads_started_;
  uploads_in_flight_.push_back(upload);
  StartRoutine(DBDataUpdate_(upload, GameConfigManager::DBDataChangeCount()),
               std::string(Row(Op::kDBDataUpdate).routine));
}

engine::Routine ServerManager::DBDataUpdate_(std::uint64_t upload, std::uint64_t changes_at_send) {
  const UploadInFlight in_flight(uploads_in_flight_, upload);
  Outgoing out = Send(Op::kDBDataUpdate, DBDataUpdateFields());
  co_await out.request->Wait();
  Finish(out);
  // The flag says the server lacks something of the device's record: it may only go once the server
  // took this upload, and only if nothing changed after the form was read.
  if (!Accepted(out.request->response())) {
    engine::Log::Warning("DBDataUpdate_: the upload did not arrive; DBDataChanged kept");
  } else if (GameConfigManager::DBDataChangeCount() != changes_at_send) {
    engine::Log::Info("DBDataUpdate_: the record changed while the upload was out; DBDataChanged kept");
  } else {
    GameConfigManager::SetDBDataChanged(false);
  }
}

void ServerManager::BuyUpdate(std::string sku, std::function<void(bool arrived)> reported) {
  StartRoutine(BuyUpdate_(std::move(sku), uploads_started_, std::move(reported)),
               std::string(Row(Op::kBuyUpdate).routine));
}

engine::Routine ServerManager::BuyUpdate_(std::string sku, std::uint64_t after_upload,
                                          std::function<void(bool)> reported) {
  // An upload that ended after the report would put back the record from before the grant.
  co_await engine::WaitUntil([this, after_upload] {
    return std::none_of(uploads_in_flight_.begin(), uploads_in_flight_.end(),
                        [after_upload](std::uint64_t upload) { return upload <= after_upload; });
  });
  const UserManager* user = Singleton<UserManager>::Instance();
  Outgoing out = Send(Op::kBuyUpdate, {{"sku", sku}, {"user_id", user ? user->userId : std::string()}});
  co_await out.request->Wait();
  Finish(out);
  // The report's answer is not read: once it has arrived, a refusal would be refused again on every launch
  // and keep the store from selling that product, so arrival finishes the purchase.
  if (reported) reported(out.request->response().ok());
}

void ServerManager::AdViewIncRequest() {
  StartRoutine(AdViewIncRequest_(), std::string(Row(Op::kAdViewInc).routine));
}

engine::Routine ServerManager::AdViewIncRequest_() {
  const UserManager* user = Singleton<UserManager>::Instance();
  Outgoing out = Send(Op::kAdViewInc, {{"user_id", user ? user->userId : std::string()}});
  co_await out.request->Wait();
  Finish(out);
}
