// The weekly ranking board (menu popup 15): loads the week's top three and the player's own place from
// "loadRanking.php" (or reuses the ranking loaded less than a minute ago), hands out last week's reward
// when the answer reports one, and its Ready button starts one of the ten ranking stages through the hub.
#pragma once
#include <string>
#include <vector>

#include "core/json_util.hpp"
#include "engine/clock.hpp"
#include "engine/routine.hpp"
#include "engine/ui/endless_list.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/ranking_friend_slot.hpp"

class RankingBoardPopup : public BasePopup {
 public:
  static constexpr int kRankingStages = 10;  // stages 10000 to 10009
  // A stored ranking is reused while less than this has passed since it was loaded.
  static constexpr double kFreshSeconds = 60.0;

  engine::Ref<engine::SceneObject> Background, Title, ReadyButton;
  bool openAni = false;
  int week_rank = 0;
  int award_week_rank_gold = 0;
  int update_gold = 0;

  void Init() override;
  void Open(bool ani) override;
  engine::Routine BuildAppFriends_();
  void PrevLoadedBuildAppFriends();
  void ButtonReady();
  void ButtonInvite();
  void OnCloseReady();
  void OnCloseInvite();

  // The freshness test of an opening: the whole time since the last load, under one minute.
  static bool Fresh(const engine::DateTime& loaded_at, const engine::DateTime& now);
  // The reward message of a week rank: "[주간랭킹 " + rank + " 등]".
  static std::string WeekRankMessage(int week_rank);

  // The rows the list shows, in order.
  const std::vector<RankingFriendSlot::RankingData>& rows() const { return rows_; }
  // A load is under way (the board slides in once it has ended).
  bool loading() const { return loading_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Applies an accepted answer: the stored ranking, the rows and the reward values.
  void ApplyAnswer(const json_util::json& root);
  void GiveWeeklyReward();
  RankingFriendSlot::RankingData Row(int rank, int score, std::string user_id, std::string nick) const;
  void ShowRows();
  void HideSpinner();

  std::vector<RankingFriendSlot::RankingData> rows_;
  engine::Ref<engine::ui::EndlessList> list_;
  bool loading_ = false;
  bool reward_gold_present_ = false;  // the last answer with a week rank carried "gold"
};

// The popup object at its menu index: the board's panel content and this class.
void BuildRankingBoardPopup(engine::SceneObject& popup);
