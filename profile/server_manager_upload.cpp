// The requests that no screen waits for: the whole-record upload, the purchase report that follows it,
// and the rewarded-video count. Their answers only say whether the server took them. None of them takes
// the retry slot: they open no retry box, so a failed request stored there by a screen must stay there.
#include <utility>

#include "core/game_config_manager.hpp"
#include "engine/log.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

std::string Text(int value) { return std::to_string(value); }

// Ends the upload's turn when its routine ends, also when the routine is stopped before its answer.
class UploadTurn {
 public:
  explicit UploadTurn(std::function<void()> end) : end_(std::move(end)) {}
  ~UploadTurn() {
    if (end_) end_();
  }
  UploadTurn(const UploadTurn&) = delete;
  UploadTurn& operator=(const UploadTurn&) = delete;
  // Ends the turn now.
  void End() {
    if (auto end = std::exchange(end_, nullptr)) end();
  }

 private:
  std::function<void()> end_;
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

void ServerManager::DBDataUpdate(std::function<void(bool accepted)> done) {
  if (upload_out_) {
    // Two uploads out together could arrive in either order, and the older would overwrite the newer.
    upload_queued_ = true;
    if (done) queued_done_.push_back(std::move(done));
    return;
  }
  std::vector<std::function<void(bool)>> carried;
  if (done) carried.push_back(std::move(done));
  SendUpload(std::move(carried));
}

void ServerManager::SendUpload(std::vector<std::function<void(bool)>> done) {
  // Calls left folded by an upload that was stopped before its answer ride with this one.
  for (auto& waiting : queued_done_) done.push_back(std::move(waiting));
  queued_done_.clear();
  upload_queued_ = false;
  upload_out_ = true;
  const std::uint64_t upload = ++uploads_started_;
  StartRoutine(DBDataUpdate_(upload, GameConfigManager::DBDataChangeCount(), std::move(done)),
               std::string(Row(Op::kDBDataUpdate).routine));
}

void ServerManager::UploadEnded(std::uint64_t upload) {
  upload_out_ = false;
  uploads_ended_ = upload;
}

engine::Routine ServerManager::DBDataUpdate_(std::uint64_t upload, std::uint64_t changes_at_send,
                                             std::vector<std::function<void(bool)>> done) {
  UploadTurn turn([this, upload] { UploadEnded(upload); });
  Outgoing out = Send(Op::kDBDataUpdate, DBDataUpdateFields());
  co_await out.request->Wait();
  Finish(out);
  // The flag says the server lacks something of the device's record: it may only go once the server
  // took this upload, and only if nothing changed after the form was read.
  const bool accepted = Accepted(out.request->response());
  if (!accepted) {
    engine::Log::Warning("DBDataUpdate_: the upload did not arrive; DBDataChanged kept");
  } else {
    ++accepted_uploads_;
    if (GameConfigManager::DBDataChangeCount() != changes_at_send) {
      engine::Log::Info("DBDataUpdate_: the record changed while the upload was out; DBDataChanged kept");
    } else {
      GameConfigManager::SetDBDataChanged(false);
    }
  }
  turn.End();
  // The folded calls go before the completions run, so that an upload a completion asks for queues
  // behind them rather than overtaking them.
  if (upload_queued_) SendUpload({});
  for (const auto& report : done) {
    if (report) report(accepted);
  }
}

void ServerManager::BuyUpdate(std::string sku, std::function<void(bool arrived)> reported) {
  // The upload that carries the purchase: the one due after the one out, else the last one sent.
  const std::uint64_t after_upload = uploads_started_ + (upload_queued_ ? 1 : 0);
  StartRoutine(BuyUpdate_(std::move(sku), after_upload, std::move(reported)),
               std::string(Row(Op::kBuyUpdate).routine));
}

engine::Routine ServerManager::BuyUpdate_(std::string sku, std::uint64_t after_upload,
                                          std::function<void(bool)> reported) {
  // An upload that ended after the report would put back the record from before the grant.
  co_await engine::WaitUntil([this, after_upload] {
    return uploads_ended_ >= after_upload || (!upload_out_ && !upload_queued_);
  });
  const UserManager* user = Singleton<UserManager>::Instance();
  Outgoing out = Send(Op::kBuyUpdate, {{"sku", sku}, {"user_id", user ? user->userId : std::string()}});
  co_await out.request->Wait();
  Finish(out);
  // Arrived means the game server answered with a JSON object; a proxy's or a web server's page is not
  // the game server's answer. A "status" refusal still counts as arrived: it would be refused again on
  // every try and keep the store from selling that product again.
  const auto answer = AnswerObject(out.request->response());
  if (answer && !Accepted(out.request->response())) {
    engine::Log::Warning("BuyUpdate_: the server refused the report of " + sku + "; the purchase is finished");
  }
  if (reported) reported(answer.has_value());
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
