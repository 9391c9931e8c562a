/*
 * Builds the rows of a ranking list and fills them with data. RegisterRankingFriendSlot makes the
 * row template known to the world and has to run before a list makes its rows; BuildRankingList
 * then sets up the clipped, scrolling list that creates rows from it. The list's owner supplies
 * fillRow and passes each row with its data to FillRankingRow, which hands it to the row's slot
 * component. The slot finds its parts by name once, in Awake, and writes them anew at each fill.
 */
#include "frontend/ranking_friend_slot.hpp"

#include <array>

#include "core/bwk.hpp"
#include "engine/camera.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/texture.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "profile/profile_image_cache.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::ComponentAtPath;

namespace {

// Indexed by rank minus 1, so the order matters.
constexpr std::array<std::string_view, 3> kMedals = {"ranking1", "ranking2", "ranking3"};

void BuildRow(SceneObject& row) {
  using namespace scene_build;
  row.AddComponent<engine::BoxCollider>().size = {760, 100};
  row.AddComponent<engine::ui::DragScrollView>();
  SpriteChild(row, "Background", "ranking_slot_bg", {760, 100});
  SpriteChild(row, "MyRank", "ranking_me", {60, 40}, {-350, 30, 0}).SetActive(false);
  SpriteChild(row, "Rank", "ranking1", {70, 70}, {-300, 0, 0});
  LabelChild(row, "RankLabel", {}, {-300, 0, 0});
  SceneObject& picture = Child(row, "ProfileImage", {-200, 0, 0});
  SceneObject& face = Child(picture, "Face");
  face.AddComponent<engine::ui::Texture>().set_size({80, 80});
  // The face starts hidden, so a new row shows no blank picture.
  face.SetActive(false);
  picture.AddComponent<ProfileImageScript>();
  SpriteChild(row, "CharacterIcon", "char00", {80, 80}, {-110, 0, 0});
  LabelChild(row, "LabelNickname", {}, {50, 0, 0});
  LabelChild(row, "LabelScore", {}, {270, 0, 0});
  // Added last, so that the children exist whenever the slot's Awake looks them up.
  row.AddComponent<RankingFriendSlot>();
}

}  // namespace

// The names must match those in BuildRow. A part that is not found leaves its reference empty, and
// the fill passes over it.
void RankingFriendSlot::Awake() {
  SceneObject& row = gameObject();
  profileImage_ = ComponentAtPath<ProfileImageScript>(&row, "ProfileImage");
  bg_ = ComponentAtPath<engine::ui::Sprite>(&row, "Background");
  if (SceneObject* me = row.FindChild("MyRank")) my_rank_ = me->ref();
  rank_number_ = ComponentAtPath<engine::ui::Sprite>(&row, "Rank");
  rank_label_ = ComponentAtPath<engine::ui::Label>(&row, "RankLabel");
  char_icon_ = ComponentAtPath<engine::ui::Sprite>(&row, "CharacterIcon");
  label_nickname_ = ComponentAtPath<engine::ui::Label>(&row, "LabelNickname");
  label_score_ = ComponentAtPath<engine::ui::Label>(&row, "LabelScore");
}

void RankingFriendSlot::Init(const RankingData& data) { InitRankingFriend(data); }

// A row is the player's own when the user ids match. Rows of the top three carry the nickname as
// id, so for these, known by id and nickname being equal, the nickname decides. Empty values never
// match; otherwise a player without an id would own every row without one.
bool RankingFriendSlot::IsOwnRow(const RankingData& data, const std::string& user_id, const std::string& nick) {
  if (!data.userId.empty() && data.userId == user_id) return true;
  return data.userId == data.nickName && !data.nickName.empty() && data.nickName == nick;
}

void RankingFriendSlot::InitRankingFriend(const RankingData& data) {
  const UserManager* user = UserManager::Instance();
  const bool mine = user != nullptr && IsOwnRow(data, user->userId, user->nick());
  if (engine::ui::Sprite* bg = bg_.get()) bg->set_spriteName(mine ? "ranking_slot_me_bg" : "ranking_slot_bg");
  if (SceneObject* me = my_rank_.get()) me->SetActive(mine);

  engine::ui::Sprite* medal = rank_number_.get();
  engine::ui::Label* number = rank_label_.get();
  // Both branches set the medal and the number, so a row filled again for another place keeps
  // nothing of the last: rank 2 shows "ranking2" and no text, rank 12 hides the medal and shows
  // "12".
  if (data.rank >= 1 && data.rank <= 3) {
    if (medal) {
      medal->gameObject().SetActive(true);
      medal->set_spriteName(std::string(kMedals[static_cast<std::size_t>(data.rank - 1)]));
    }
    if (number) number->set_text({});
  } else {
    if (medal) medal->gameObject().SetActive(false);
    // Rank 0 stands for no place and is left blank.
    if (number) number->set_text(data.rank == 0 ? std::string() : std::to_string(data.rank));
  }

  if (engine::ui::Label* nick = label_nickname_.get()) nick->set_text(data.nickName);
  if (engine::ui::Label* score = label_score_.get()) score->set_text(BWK::ToCommaString(data.score));
  // serve counts from 1 and the pictures from 0: 3 gives "char02", while 0 or less falls back to
  // "char00".
  if (engine::ui::Sprite* icon = char_icon_.get())
    icon->set_spriteName("char0" + std::to_string(data.serve > 0 ? data.serve - 1 : 0));
  if (ProfileImageScript* picture = profileImage_.get()) {
    const ProfileImageCache* cache = ProfileImageCache::Instance();
    // Set at each fill, with an empty picture when there is no cache, so the row does not keep the
    // face of the player it showed before.
    picture->Init(cache ? cache->GetTexture(data.userId) : ProfileImageCache::Picture{});
  }
}

void RegisterRankingFriendSlot(engine::World& world) {
  world.RegisterTemplate(std::string(RankingFriendSlot::kTemplate), BuildRow);
}

// The clip region is centred below the origin by half of what exceeds one row. For a clip of four
// rows of height h that is -(4h - h) / 2 = -1.5h, which puts its top edge at +0.5h, the upper edge
// of a row centred on 0.
engine::ui::EndlessList& BuildRankingList(SceneObject& panel, engine::Vec3 position, engine::Vec2 clip_size) {
  using namespace scene_build;
  SceneObject& view = Child(panel, "ScrollView", position);
  auto& clip = view.AddComponent<engine::ui::Panel>();
  clip.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  // The first row sits at the top of the clip region.
  clip.SetClipRegion({0, -(clip_size.y - RankingFriendSlot::kRowHeight) / 2}, clip_size);
  view.AddComponent<engine::ui::ScrollView>().movement = engine::ui::ScrollView::Movement::Vertical;
  SceneObject& list_object = Child(view, "List");
  auto& list = list_object.AddComponent<engine::ui::EndlessList>();
  // The spacing equals the row height that the clip offset is worked out from; change them
  // together.
  list.itemSize = RankingFriendSlot::kRowHeight;
  // Rows take the board's layer, so that the popups' camera draws them.
  list.makeRow = [](SceneObject& parent) {
    // Null when no row could be made, so the layer is set only on a real row.
    SceneObject* row = parent.world().Instantiate(RankingFriendSlot::kTemplate, &parent);
    if (row != nullptr) scene_build::SetLayer(*row, parent.layer());
    return row;
  };
  return list;
}

void FillRankingRow(SceneObject& row, const RankingFriendSlot::RankingData& data) {
  if (auto* slot = row.GetComponent<RankingFriendSlot>()) slot->Init(data);
}
