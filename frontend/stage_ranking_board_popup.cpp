/*
 * Shows the ranking of the stage about to be played, then hands over to the hub. Open picks the
 * path: leave at once when offline, reuse the ranking kept in GameManager, open without a request,
 * or fetch first in a routine. A fetched answer goes through ApplyAnswer into GameManager's lists,
 * BuildRows copies those into rows_, and the endless list draws its rows from there. The ready
 * button and the offline path both end in OnCloseReady, which raises showSpinMenu for the menu to
 * pick up.
 */
#include "frontend/stage_ranking_board_popup.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "frontend/popup_skin.hpp"
#include "screens/scene_build.hpp"
#include "core/bwk_stage.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

constexpr std::string_view kEndpoint = "rankingRequest.php";

// Gives the log the status and size of an answer without its content. A JSON object without a
// status reads as 0, which differs from the text used when the answer is no JSON object.
std::string Summary(const engine::net::Request& request) {
  const auto root = ServerManager::AnswerObject(request.response());
  const std::string status = root ? std::to_string(json_util::GetInt(*root, "status", 0)) : "none (not JSON)";
  return "status " + status + ", " + std::to_string(request.text().size()) + " bytes";
}

std::string StoreName(StoreType store) { return store == StoreType::kSteakHouse ? "Steak" : "Ppoki"; }

}  // namespace

void StageRankingBoardPopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get()) {
    auto find = [&](std::string_view name, engine::Ref<SceneObject>& into) {
      if (SceneObject* o = panel->FindChild(name)) into = o->ref();
    };
    find("Background", Background);
    find("Title", Title);
    find("ReadyButton", ReadyButton);
    if (SceneObject* label = panel->FindChild("StageLabel"))
      if (auto* l = label->GetComponent<engine::ui::Label>()) StageLabel = l->ref_as<engine::ui::Label>();
    if (SceneObject* list = panel->Find("ScrollView/List"))
      if (auto* endless = list->GetComponent<engine::ui::EndlessList>()) {
        list_ = endless->ref_as<engine::ui::EndlessList>();
        // The list asks for rows by index, so the callback reads rows_ at that moment and ignores
        // an index past its end. It holds a Ref and checks it, because the list could call after
        // the board is gone.
        endless->fillRow = [self = ref_as<StageRankingBoardPopup>()](SceneObject& row, std::size_t index) {
          if (StageRankingBoardPopup* board = self.get(); board && index < board->rows_.size())
            FillRankingRow(row, board->rows_[index]);
        };
      }
  }
  // ButtonReady passes this same name to Hide, so the two strings must stay equal.
  RegisterMessage("OnCloseReady", [this] { OnCloseReady(); });
}

void StageRankingBoardPopup::OnEnable() { loading_ = false; }

void StageRankingBoardPopup::OnDisable() {
  // Closing in the middle of a request must also take down the spinner that the routine raised.
  // With loading_ false, this does nothing, so a spinner already hidden is not hidden twice.
  if (loading_) {
    loading_ = false;
    HideSpinner();
  }
  BasePopup::OnDisable();
}

void StageRankingBoardPopup::Init() {
  BasePopup::Init();
  const GameManager* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  using popup_skin::Apply;
  // Korean and English have sprites of their own and pass no text; any other language takes a
  // shared sprite and passes the wording as a string.
  if (lang == GameManager::KOREAN_LANG) {
    Apply(Title.get(), "TitleLabel", "title_stage_ready", false, {}, {});
    Apply(ReadyButton.get(), "ButtonLabel", "ranking_ready", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    Apply(Title.get(), "TitleLabel", "en_title_ranking_board", false, {}, {});
    Apply(ReadyButton.get(), "ButtonLabel", "en_ranking_ready", false, {}, {});
  } else {
    Apply(Title.get(), "TitleLabel", "none_title_936x84", true, popup_skin::kTitleBorder,
          GameManager::GetUiString(UiStringData::kStringRankingBoardTitle));
    Apply(ReadyButton.get(), "ButtonLabel", "none_button_366x126", false, {},
          GameManager::GetUiString(UiStringData::kStringRankingReadyButton));
  }
  // Offline there is no ranking to show: straight on to the hub.
  if (!engine::device().InternetReachable()) OnCloseReady();
}

// Orders by score, highest first: for 300 against 500 the result is 1, which puts 500 ahead.
// Comparing instead of subtracting avoids overflow with extreme scores.
int StageRankingBoardPopup::Compare2(const Entry& a, const Entry& b) {
  return (b.second > a.second) - (b.second < a.second);
}

// Ids count from 0 and the shown numbers from 1, so id 0 gives "Stage 1". Missions restart the
// count: kMissionStageId itself gives "Mission 1".
std::string StageRankingBoardPopup::StageText(int stage_id) {
  if (stage_id < Brasswick::BWKStage::kMissionStageId) return "Stage " + std::to_string(stage_id + 1);
  return "Mission " + std::to_string(stage_id - (Brasswick::BWKStage::kMissionStageId - 1));
}

void StageRankingBoardPopup::Open(bool ani) {
  if (loading_) return;
  openAni = ani;
  const UserManager* user = UserManager::Instance();
  const GameManager* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  // Offline, Init closes the board before anything is shown or loaded.
  if (!engine::device().InternetReachable()) {
    Init();
    return;
  }
  const int stage = user->saveStageId;
  // Stage and store must both match, as the same stage has a separate ranking in each store. On a
  // match no request is sent.
  if (game->rankingLoadedStage == stage && game->rankingLoadedStore == game->storeType) {
    PrevLoadedBuildAppRanking();
    return;
  }
  // These stages open without a request and without rebuilding the rows: the ids from
  // kRankingStageId up to the missions, and the early stages in stores other than kSteakHouse.
  const bool ranking_id = stage >= Brasswick::BWKStage::kRankingStageId && stage < Brasswick::BWKStage::kMissionStageId;
  if (ranking_id || (stage < kFirstRankedStage && game->storeType != StoreType::kSteakHouse)) {
    BasePopup::Open(openAni);
    return;
  }
  // Set before the routine starts, so that a second Open during the request returns at once.
  loading_ = true;
  StartRoutine(BuildAppRanking_(), "BuildAppRanking_");
}

engine::Routine StageRankingBoardPopup::BuildAppRanking_() {
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(true);
  const UserManager* user = UserManager::Instance();
  const GameManager* game = GameManager::Instance();
  if (user != nullptr && game != nullptr) {
    // Stage and store are copied before the wait, so the answer is filed under what was asked even
    // if the player's choice changes meanwhile.
    const int stage = user->saveStageId;
    const StoreType store = game->storeType;
    auto request = engine::net::http().PostForm(GameManager::kServerUrl() + std::string(kEndpoint),
                                                {{"stage_id", std::to_string(stage)}, {"store", StoreName(store)}},
                                                user->MakeHeaders());
    co_await request->Wait();
    // A failed or refused request leaves the loaded stage and store as they were, so a later Open
    // does not take this stage for loaded on its account. The board still opens below.
    if (!request->ok()) {
      engine::Log::Warning(std::string(kEndpoint) + ": " + request->error() + "; the board shows what it had");
    } else if (const auto root = ServerManager::AnswerObject(request->response());
               root && ServerManager::Accepted(request->response())) {
      engine::Log::Info(std::string(kEndpoint) + ": " + Summary(*request));
      ApplyAnswer(*root, stage, store);
    } else {
      engine::Log::Warning(std::string(kEndpoint) + ": refused (" + Summary(*request) +
                           "); nothing applied, the board shows what it had");
    }
  }
  co_await engine::NextFrame{};
  // Cleared before any closing further down, because OnDisable would otherwise hide the spinner a
  // second time.
  loading_ = false;
  HideSpinner();
  // Offline by now: Init closes the board as it would have at the opening.
  if (!engine::device().InternetReachable()) {
    Init();
    co_return;
  }
  BasePopup::Open(openAni);
}

void StageRankingBoardPopup::ApplyAnswer(const json_util::json& root, int stage, StoreType store) {
  GameManager* game = GameManager::Instance();
  const UserManager* user = UserManager::Instance();
  if (game == nullptr || user == nullptr) return;
  // Rank 0 means the player is not among the listed entries.
  game->myRanking = 0;
  game->rankingLoadedStage = stage;
  game->rankingLoadedStore = store;
  std::vector<Entry> pairs;
  for (int i = 1; i <= kListed; ++i) {
    std::string nick;
    int score = 0;
    const std::string n = std::to_string(i);
    // An entry counts only with both its nick and its score. If score_2 is missing, entry 2 is
    // dropped and those after it move up, leaving no gap in the ranks.
    if (json_util::ReadString(root, "nick_" + n, nick) && json_util::ReadInt(root, "score_" + n, score))
      pairs.emplace_back(std::move(nick), score);
  }
  // The sort is stable, so equal scores keep the order in which the server numbered them.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Entry& a, const Entry& b) { return Compare2(a, b) < 0; });
  const std::string me = user->nick();
  for (int k = 1; k <= kListed; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    // Ranks run from 1 and serve directly as indices, so slot 0 of the lists is not used here.
    // Slots beyond the received entries are cleared, or names from the stage loaded before would
    // remain.
    if (static_cast<std::size_t>(k) <= pairs.size()) {
      const Entry& entry = pairs[slot - 1];
      game->rankingListNick[slot] = entry.first;
      game->rankingListScore[slot] = entry.second;
      // If the same nick appears more than once, the last and therefore lowest place is kept.
      if (!me.empty() && entry.first == me) game->myRanking = k;
    } else {
      game->rankingListNick[slot].clear();
      game->rankingListScore[slot] = 0;
    }
  }
  BuildRows();
  if (engine::ui::Label* label = StageLabel.get()) label->set_text(StageText(stage));
}

void StageRankingBoardPopup::PrevLoadedBuildAppRanking() {
  BuildRows();
  if (const GameManager* game = GameManager::Instance())
    if (engine::ui::Label* label = StageLabel.get()) label->set_text(StageText(game->rankingLoadedStage));
  // The menu hid the spinner as it opened the board; nothing of it is counted here.
  BasePopup::Open(openAni);
}

void StageRankingBoardPopup::BuildRows() {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  rows_.clear();
  // Builds kListed rows even when fewer entries exist; the spare ones carry an empty nick and
  // score 0.
  for (int k = 1; k <= kListed; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    rows_.push_back({k, game->rankingListScore[slot], game->rankingListNick[slot], game->rankingListNick[slot],
                     game->main_serve + 1});
  }
  if (SceneObject* panel = panel_.get())
    if (SceneObject* view = panel->FindChild("ScrollView"))
      if (auto* scroll = view->GetComponent<engine::ui::ScrollView>()) scroll->ResetPosition();
  // Comes after rows_ is filled, since the row callback reads from it.
  if (engine::ui::EndlessList* list = list_.get()) list->SetData(rows_.size());
}

void StageRankingBoardPopup::HideSpinner() {
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(false);
}

void StageRankingBoardPopup::ButtonReady() {
  // Touches during the slide are ignored, which also keeps a double tap from starting a second
  // Hide.
  if (!IsTouchable() || moving()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  Hide(kCloseDuration, gameObject().ref(), "OnCloseReady");
}

// Also called directly by Init when offline, so it must not rely on a closing animation having
// run.
void StageRankingBoardPopup::OnCloseReady() {
  UserManager* user = UserManager::Instance();
  if (GameManager* game = GameManager::Instance(); game && user) game->game_stage = user->saveStageId;
  // The hub opens over the dimming on the menu's next frame.
  gameObject().SetActive(false);
  if (user != nullptr) user->showSpinMenu = true;
}

void BuildStageRankingBoardPopup(SceneObject& popup) {
  using namespace scene_build;
  RegisterRankingFriendSlot(popup.world());
  // The popup must already have its "Panel" child, as the result is used unchecked. The names
  // given to the children below are the ones Awake searches for.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "ranking_board_bg", {960, 660});
  SceneObject& title = SpriteChild(panel, "Title", "title_stage_ready", {936, 84}, {0, 290, 0});
  LabelChild(title, "TitleLabel");
  LabelChild(panel, "StageLabel", {}, {0, 225, 0});
  BuildRankingList(panel, {0, 160, 0}, {800, 4 * RankingFriendSlot::kRowHeight});
  SceneObject& ready = ButtonChild(panel, "ReadyButton", "ranking_ready", {366, 126}, {0, -250, 0});
  LabelChild(ready, "ButtonLabel");
  SceneObject& close = ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {450, 300, 0});
  // Added after the children, so they exist whenever Awake looks for them.
  StageRankingBoardPopup& board = popup.AddComponent<StageRankingBoardPopup>();
  OnClick(ready, [self = board.ref_as<StageRankingBoardPopup>()] {
    if (StageRankingBoardPopup* p = self.get()) p->ButtonReady();
  });
  OnClick(close, [self = board.ref_as<StageRankingBoardPopup>()] {
    if (StageRankingBoardPopup* p = self.get()) p->ButtonClose();
  });
}
