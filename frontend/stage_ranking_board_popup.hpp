// The stage ranking board (menu popup 16): before a normal stage from stage 20 on, the ten best scores of
// that stage from "rankingRequest.php", kept in the game state for the kitchen's result settlement; its
// Ready button goes on to the pre-stage hub. Offline it closes itself as it opens.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/json_util.hpp"
#include "core/store_type.hpp"
#include "engine/routine.hpp"
#include "engine/ui/endless_list.hpp"
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/ranking_friend_slot.hpp"

class StageRankingBoardPopup : public BasePopup {
 public:
  static constexpr int kListed = 10;
  // Stages below this id are not ranked outside the steak house theme.
  static constexpr int kFirstRankedStage = 20;

  engine::Ref<engine::SceneObject> Background, Title, ReadyButton;
  engine::Ref<engine::ui::Label> StageLabel;
  bool openAni = false;

  void Init() override;
  void Open(bool ani) override;
  engine::Routine BuildAppRanking_();
  void PrevLoadedBuildAppRanking();
  void ButtonReady();
  void OnCloseReady();

  // (nickname, score) pairs in their board order: the sign of b's score compared with a's.
  using Entry = std::pair<std::string, int>;
  static int Compare2(const Entry& a, const Entry& b);
  // "Stage " + (id + 1) below the mission ids, else "Mission " + (id - 99999).
  static std::string StageText(int stage_id);

  const std::vector<RankingFriendSlot::RankingData>& rows() const { return rows_; }
  bool loading() const { return loading_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyAnswer(const json_util::json& root, int stage, StoreType store);
  void BuildRows();
  void HideSpinner();

  std::vector<RankingFriendSlot::RankingData> rows_;
  engine::Ref<engine::ui::EndlessList> list_;
  bool loading_ = false;
};

void BuildStageRankingBoardPopup(engine::SceneObject& popup);
