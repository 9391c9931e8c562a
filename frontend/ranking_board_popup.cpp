/*
 * Shows the ranking either from a new request or from the copy kept in UserManager. Open picks the
 * path: a usable copy is turned straight into rows, otherwise a routine shows the menu's spinner,
 * posts the request, applies an accepted answer, hands out a reward and only then slides the board
 * in. New rows replace rows_ as a whole before ShowRows, and the list reads them back by index
 * through the callback set in Awake. loading_ spans the routine and keeps a second opening out.
 * The Ready and Invite buttons hide the board first and do their work in the message named to
 * Hide.
 */
#include "frontend/ranking_board_popup.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "frontend/popup_skin.hpp"
#include "screens/scene_build.hpp"
#include "core/bwk_stage.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

constexpr std::string_view kEndpoint = "loadRanking.php";

// The answer as a log line: its status and length, never its text.
std::string Summary(const engine::net::Request& request) {
  const auto root = ServerManager::AnswerObject(request.response());
  const std::string status = root ? std::to_string(json_util::GetInt(*root, "status", 0)) : "none (not JSON)";
  return "status " + status + ", " + std::to_string(request.text().size()) + " bytes";
}

// Builds a numbered field name of the answer: "nick_" and 2 give "nick_2".
std::string Key(std::string_view name, int n) { return std::string(name) + std::to_string(n); }

// Adds in 64 bits and clamps to the int range, so a huge balance stops at the top instead of
// overflowing: 2147483600 + 100 gives 2147483647.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void RankingBoardPopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get()) {
    auto find = [&](std::string_view name, engine::Ref<SceneObject>& into) {
      if (SceneObject* o = panel->FindChild(name)) into = o->ref();
    };
    find("Background", Background);
    find("Title", Title);
    find("ReadyButton", ReadyButton);
    if (SceneObject* list = panel->Find("ScrollView/List"))
      if (auto* endless = list->GetComponent<engine::ui::EndlessList>()) {
        list_ = endless->ref_as<engine::ui::EndlessList>();
        // The callback holds a reference to the board rather than a bare pointer and tests it at
        // each call, so a list that outlives the board fills nothing. The index test covers a row
        // asked for after rows_ has become shorter.
        endless->fillRow = [self = ref_as<RankingBoardPopup>()](SceneObject& row, std::size_t index) {
          if (RankingBoardPopup* board = self.get(); board && index < board->rows_.size())
            FillRankingRow(row, board->rows_[index]);
        };
      }
  }
  // These names must stay equal to the ones that ButtonReady and ButtonInvite pass to Hide, or the
  // step after closing never runs.
  RegisterMessage("OnCloseReady", [this] { OnCloseReady(); });
  RegisterMessage("OnCloseInvite", [this] { OnCloseInvite(); });
}

// A flag left set would make Open return at once, and the board would not slide in again.
void RankingBoardPopup::OnEnable() { loading_ = false; }

void RankingBoardPopup::Init() {
  BasePopup::Init();
  const GameManager* game = GameManager::Instance();
  // Without a game manager the Korean pictures are used.
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  using popup_skin::Apply;
  if (lang == GameManager::KOREAN_LANG) {
    Apply(Title.get(), "TitleLabel", "title_ranking_board", false, {}, {});
    Apply(ReadyButton.get(), "ButtonLabel", "ranking_ready", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    Apply(Title.get(), "TitleLabel", "en_title_ranking_board", false, {}, {});
    Apply(ReadyButton.get(), "ButtonLabel", "en_ranking_ready", false, {}, {});
  } else {
    Apply(Title.get(), "TitleLabel", "none_title_936x84", true, popup_skin::kTitleBorder,
          GameManager::GetUiString(UiStringData::kStringRankingBoardTitle));
    // Unlike the title, the neutral button picture is not sliced, so Apply ignores the empty
    // border given here.
    Apply(ReadyButton.get(), "ButtonLabel", "none_button_366x126", false, {},
          GameManager::GetUiString(UiStringData::kStringRankingReadyButton));
  }
}

// A negative span, as after the device clock was set back, counts as stale; otherwise the stored
// ranking could stay in use until the clock caught up. So 59.9 seconds is fresh, while 60 and -5
// are not.
bool RankingBoardPopup::Fresh(const engine::DateTime& loaded_at, const engine::DateTime& now) {
  const double elapsed = (now - loaded_at).TotalSeconds();
  return elapsed >= 0 && elapsed < kFreshSeconds;
}

std::string RankingBoardPopup::WeekRankMessage(int rank) { return "[주간랭킹 " + std::to_string(rank) + " 등]"; }

void RankingBoardPopup::Open(bool ani) {
  // The board slides in once its load has ended; an opening meanwhile changes nothing.
  if (loading_) return;
  // Kept in a field because the routine opens the board frames later, when the argument is gone.
  openAni = ani;
  const UserManager* user = UserManager::Instance();
  // The copy also has to cover the player's present score: stored with 500, it is reused at 500
  // but loaded anew at 520, since the place may have changed.
  if (user != nullptr && user->ranking_loaded && Fresh(user->prev_ranking_req_time, engine::clock().Now()) &&
      user->prev_my_rankig_score >= user->ranking_score()) {
    PrevLoadedBuildAppFriends();
    return;
  }
  // Set before the routine starts, so that another Open during the load is turned away.
  loading_ = true;
  StartRoutine(BuildAppFriends_(), "BuildAppFriends_");
}

engine::Routine RankingBoardPopup::BuildAppFriends_() {
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(true);
  // Cleared before the request, so that a failed or refused answer cannot hand out the reward of
  // an earlier load again.
  week_rank = 0;
  if (const UserManager* user = UserManager::Instance()) {
    auto request = engine::net::http().PostForm(GameManager::kServerUrl() + std::string(kEndpoint),
                                                {{"user_id", user->userId}}, user->MakeHeaders());
    // The routine is suspended here until the request ends; if the board is deactivated meanwhile,
    // nothing below runs and OnDisable takes the spinner down.
    co_await request->Wait();
    if (!request->ok()) {
      engine::Log::Warning(std::string(kEndpoint) + ": " + request->error() + "; the board shows what it had");
    } else if (const auto root = ServerManager::AnswerObject(request->response());
               root && ServerManager::Accepted(request->response())) {
      engine::Log::Info(std::string(kEndpoint) + ": " + Summary(*request));
      ApplyAnswer(*root);
    } else {
      engine::Log::Warning(std::string(kEndpoint) + ": refused (" + Summary(*request) +
                           "); nothing applied, the board shows what it had");
    }
  }
  // Positive only when the answer just applied reported a week rank.
  if (week_rank > 0) GiveWeeklyReward();
  co_await engine::NextFrame{};
  // Cleared before the board opens, so that a later OnDisable does not hide the spinner a second
  // time.
  loading_ = false;
  HideSpinner();
  BasePopup::Open(openAni);
}

void RankingBoardPopup::ApplyAnswer(const json_util::json& root) {
  UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  // Cleared for each answer, so that GiveWeeklyReward cannot write a balance left in update_gold
  // by an earlier one.
  reward_gold_present_ = false;
  if (json_util::Has(root, "week_rank")) {
    week_rank = json_util::GetInt(root, "week_rank", 0);
    // A reward is what this answer reports: none when it names no amount, and never a negative one.
    award_week_rank_gold = std::max(0, json_util::GetInt(root, "award_week_rank_gold", 0));
    if (json_util::ReadInt(root, "gold", update_gold)) reward_gold_present_ = true;
  }

  std::vector<RankingFriendSlot::RankingData> rows;
  for (int n = 1; n <= 3; ++n) {
    std::string nick;
    // A place without a nickname is left out and the others keep their numbers: with only nick_1
    // and nick_3 the rows show ranks 1 and 3.
    if (!json_util::ReadString(root, Key("nick_", n), nick)) continue;
    const int score = json_util::GetInt(root, Key("score_", n), 0);
    // Both lists are indexed by rank itself, 1 to 3, so index 0 is not used here.
    user->ranking_nick_list[static_cast<std::size_t>(n)] = nick;
    user->ranking_scores_list[static_cast<std::size_t>(n)] = score;
    // The top three are reported by nickname only, so it stands in for the user id too;
    // RankingFriendSlot::IsOwnRow relies on the two being equal.
    rows.push_back(Row(n, score, nick, nick));
  }
  user->my_rank = 0;
  if (json_util::Has(root, "my_rank")) {
    int score = 0;
    // Taken over before the row is built and before the score is stored below, since both read it
    // back from the user.
    if (json_util::ReadInt(root, "my_score", score)) user->set_ranking_score(score);
    const int rank = json_util::GetInt(root, "my_rank", 0);
    // Ranks 1 to 3 already have their row above, so my_rank stays 0 for them and no second row is
    // added.
    if (rank >= 4) {
      user->my_rank = rank;
      rows.push_back(Row(rank, user->ranking_score(), user->userId, user->nick()));
    }
  }
  // The stored ranking belongs to the score it was loaded with, the answer's own included.
  user->ranking_loaded = true;
  user->prev_ranking_req_time = engine::clock().Now();
  user->prev_my_rankig_score = user->ranking_score();
  rows_ = std::move(rows);
  ShowRows();
}

void RankingBoardPopup::GiveWeeklyReward() {
  UserManager* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr) return;
  if (GameConfigManager::DBMoved() == 1) {
    // The device is the authority: the reward is added to its own balance.
    engine::PrefsBatch batch(engine::prefs());
    // Adds to the device's balance: 500 with a reward of 300 becomes 800. The batch lives to the
    // end of this block, so the balance and the changed mark are both written within it.
    user->set_gold(SaturatingAdd(user->gold(), award_week_rank_gold));
    GameConfigManager::SetDBDataChanged(true);
  } else if (reward_gold_present_) {
    // Here the answer's "gold" is the new balance, not an amount to add, so it replaces the old
    // one.
    user->set_gold(update_gold);
  } else {
    engine::Log::Warning(std::string(kEndpoint) + ": week rank " + std::to_string(week_rank) +
                         " without a gold balance; the balance stays as it is");
  }
  user->ui_gold = 0;
  // The balance is settled by now; without a menu only the reward popup is left out.
  if (menu == nullptr) return;
  menu->StartPopup(MenuScene::kPopupGambleResult);
  if (auto* result = menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult)) {
    GiftItem item;
    item.Init("gold", award_week_rank_gold, 1);
    result->Init2(item, GambleResultPopup::LoginEventItem, WeekRankMessage(week_rank));
  }
}

// Rebuilds the rows from the ranking stored in UserManager, with no request and no reward. A place
// with a score of 0 gets no row, and the player's own row is added only from rank 4 on.
void RankingBoardPopup::PrevLoadedBuildAppFriends() {
  const UserManager* user = UserManager::Instance();
  if (user != nullptr) {
    std::vector<RankingFriendSlot::RankingData> rows;
    for (int n = 1; n <= 3; ++n) {
      const auto k = static_cast<std::size_t>(n);
      if (user->ranking_scores_list[k] > 0)
        rows.push_back(Row(n, user->ranking_scores_list[k], user->ranking_nick_list[k], user->ranking_nick_list[k]));
    }
    if (user->my_rank > 3) rows.push_back(Row(user->my_rank, user->ranking_score(), user->userId, user->nick()));
    rows_ = std::move(rows);
    ShowRows();
  }
  // The menu hid the spinner as it opened the board; nothing of it is counted here.
  BasePopup::Open(openAni);
}

RankingFriendSlot::RankingData RankingBoardPopup::Row(int rank, int score, std::string user_id, std::string nick) const {
  const GameManager* game = GameManager::Instance();
  // The character number is stored one higher than main_serve and the slot takes the 1 off again:
  // main_serve 2 becomes 3 and is drawn as "char02".
  return {rank, score, std::move(user_id), std::move(nick), (game ? game->main_serve : 0) + 1};
}

// Call this after rows_ has been replaced: the list gets only the row count and fetches the
// contents through fillRow. The scroll position is reset so that the new ranking starts at its
// top.
void RankingBoardPopup::ShowRows() {
  if (SceneObject* panel = panel_.get())
    if (SceneObject* view = panel->FindChild("ScrollView"))
      if (auto* scroll = view->GetComponent<engine::ui::ScrollView>()) scroll->ResetPosition();
  if (engine::ui::EndlessList* list = list_.get()) list->SetData(rows_.size());
}

void RankingBoardPopup::HideSpinner() {
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(false);
}

void RankingBoardPopup::OnDisable() {
  // Deactivated while loading (the load's routine ends with it): the spinner it showed goes too.
  if (loading_) {
    loading_ = false;
    HideSpinner();
  }
  BasePopup::OnDisable();
}

void RankingBoardPopup::ButtonReady() {
  if (!IsTouchable() || moving()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  Hide(kCloseDuration, gameObject().ref(), "OnCloseReady");
}

void RankingBoardPopup::OnCloseReady() {
  if (GameManager* game = GameManager::Instance()) {
    game->free_game_on = true;
    game->free_stage = -1;
    game->game_stage = Brasswick::BWKStage::kRankingStageId;
  }
  if (UserManager* user = UserManager::Instance()) {
    // The hub is given one stage drawn from the ten: a draw of 7 on the first stage, 10000, gives
    // 10007.
    user->saveStageId = Brasswick::BWKStage::kRankingStageId + engine::gameplay_random().Range(0, kRankingStages);
    user->showSpinMenu = true;
  }
  // The hub opens over the dimming on the menu's next frame.
  gameObject().SetActive(false);
}

void RankingBoardPopup::ButtonInvite() {
  if (!IsTouchable() || moving()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  Hide(kCloseDuration, gameObject().ref(), "OnCloseInvite");
}

// No invitation is sent. The board closes as the close button closes it: leaving the dimming up with
// nothing above it would leave the map untouchable.
void RankingBoardPopup::OnCloseInvite() { BasePopup::OnClose(); }

// The popup must already have a child named "Panel", which is used without a test. The child names
// given here are the ones that Awake and Init look up, so rename them together.
void BuildRankingBoardPopup(SceneObject& popup) {
  using namespace scene_build;
  // Must come before rows are made, because the list creates them from this template.
  RegisterRankingFriendSlot(popup.world());
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "ranking_board_bg", {960, 660});
  SceneObject& title = SpriteChild(panel, "Title", "title_ranking_board", {936, 84}, {0, 290, 0});
  LabelChild(title, "TitleLabel");
  // Four row heights hold the longest list the board builds: the top three and the player's own
  // place.
  BuildRankingList(panel, {0, 170, 0}, {800, 4 * RankingFriendSlot::kRowHeight});
  SceneObject& ready = ButtonChild(panel, "ReadyButton", "ranking_ready", {366, 126}, {200, -250, 0});
  LabelChild(ready, "ButtonLabel");
  SceneObject& invite = ButtonChild(panel, "InviteButton", "ranking_invite", {366, 126}, {-200, -250, 0});
  SceneObject& close = ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {450, 300, 0});
  // Added after the panel's content, so that the children exist whenever Awake looks for them.
  RankingBoardPopup& board = popup.AddComponent<RankingBoardPopup>();
  auto bind = [self = board.ref_as<RankingBoardPopup>()](SceneObject& button, void (RankingBoardPopup::*handler)()) {
    OnClick(button, [self, handler] {
      if (RankingBoardPopup* p = self.get()) (p->*handler)();
    });
  };
  bind(ready, &RankingBoardPopup::ButtonReady);
  bind(invite, &RankingBoardPopup::ButtonInvite);
  bind(close, &RankingBoardPopup::ButtonClose);
}
