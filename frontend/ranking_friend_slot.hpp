// One row of the two ranking boards (the weekly board, popup 15, and the stage board, popup 16): place
// medal or number, nickname, score, the player's character and profile picture, and the own-row look.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/endless_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "profile/profile_image_script.hpp"

class RankingFriendSlot : public engine::Component {
 public:
  // One row: other players' rows carry their nickname as `userId`; `serve` is the character plus 1.
  struct RankingData {
    int rank = 0;
    int score = 0;
    std::string userId;
    std::string nickName;
    int serve = 0;
  };

  static constexpr std::string_view kTemplate = "Popup/RankingFriendSlot";
  static constexpr float kRowHeight = 110.0f;

  engine::Ref<ProfileImageScript> profileImage_;
  engine::Ref<engine::ui::Sprite> bg_;
  engine::Ref<engine::SceneObject> my_rank_;
  engine::Ref<engine::ui::Sprite> rank_number_;
  engine::Ref<engine::ui::Label> rank_label_;
  engine::Ref<engine::ui::Sprite> char_icon_;
  engine::Ref<engine::ui::Label> label_nickname_;
  engine::Ref<engine::ui::Label> label_score_;

  // The endless list's fill call.
  void Init(const RankingData& data);
  void InitRankingFriend(const RankingData& data);

  // Whether a row is the player's own: a row that carries the player's user id, or a row that carries
  // only a nickname (its id is the nickname) when that nickname is the player's. Empty names match nothing.
  static bool IsOwnRow(const RankingData& data, const std::string& user_id, const std::string& nick);

  void Awake() override;
};

// The row template (registered once per world) and a board's list: a clipped scroll view "ScrollView"
// under the panel holding an endless list "List" whose rows show `rows`.
void RegisterRankingFriendSlot(engine::World& world);
engine::ui::EndlessList& BuildRankingList(engine::SceneObject& panel, engine::Vec3 position, engine::Vec2 clip_size);
// The list's fill of one row object.
void FillRankingRow(engine::SceneObject& row, const RankingFriendSlot::RankingData& data);
