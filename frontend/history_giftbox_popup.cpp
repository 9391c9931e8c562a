/*
 * Builds a column of milestone rows from fixed tables and the player's current stage progress,
 * level and income. Init clears the old rows and adds the three groups in turn, each group
 * starting at the row number where the one before it stopped. That number becomes the row's gift
 * id, its name and its place in the column. The rows are HistoryGiftSlot objects made from a
 * template that BuildHistoryGiftboxPopup registers, so the builder has to run before the list is
 * filled.
 */
#include "frontend/history_giftbox_popup.hpp"

#include <vector>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/log.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/world.hpp"
#include "frontend/history_gift_slot.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/profile_image_script.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

// Thresholds and gold amounts are parallel tables: entry i of one belongs to entry i of the other,
// so stage 10 at index 2 pays 3000 and stage 100 at index 26 pays 10000. Insert or remove in both
// at the same index. A table with too few entries still compiles and is padded with zeros, and a
// threshold of zero would show as reached at once.
constexpr std::array<int, HistoryGiftboxPopup::kStageMilestones> kStageThresholds = {
    5,  9,  10, 14, 15, 16, 20, 21, 24,  27,  30,  32,  36,  40,  41,  44,  49,  50,
    57, 60, 65, 70, 73, 80, 86, 90, 100, 101, 112, 150, 200, 250, 300, 350, 400, 450};
constexpr std::array<int, HistoryGiftboxPopup::kStageMilestones> kStageGold = {
    2000, 2000, 3000, 2000, 3000, 2000, 3000, 2000,  2000,  2000,  3000,  2000,
    2000, 3000, 5000, 2000, 2000, 5000, 2000, 5000,  2000,  5000,  2000,  3000,
    2000, 3000, 10000, 2000, 2000, 10000, 10000, 10000, 10000, 10000, 10000, 10000};
constexpr std::array<int, HistoryGiftboxPopup::kLevelMilestones> kLevelThresholds = {5, 10, 15, 20, 25, 30};
constexpr std::array<int, HistoryGiftboxPopup::kIncomeMilestones> kIncomeThresholds = {1000,  5000,  10000,
                                                                                      20000, 50000, 100000};
// The level and the income milestones pay the same six amounts.
constexpr std::array<int, 6> kLevelIncomeGold = {2500, 5000, 7500, 10000, 12500, 15000};

void PlayButton() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
}

}  // namespace

// ---------------------------------------------------------------- the list

HistoryGiftboxPopup::HistoryGiftboxPopup() {
  // The rows are built from these member copies, not from the constants, so a changed member takes
  // effect at the next OnFetchGifts.
  award_stage = kStageThresholds;
  award_stage_gold = kStageGold;
  award_level = kLevelThresholds;
  award_level_gold = kLevelIncomeGold;
  award_income = kIncomeThresholds;
  award_income_gold = kLevelIncomeGold;
}

// Without a panel or a grid the container reference stays unset, and AddRow then adds nothing.
void HistoryGiftboxPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  if (SceneObject* grid = panel->Find("ScrollView/Grid")) gifts_container_ = grid->ref();
  if (SceneObject* title = panel->FindChild("Title")) Title = title->ref();
}

// The list is rebuilt on each call, so the marks and gauges show the progress of that moment; they
// do not follow later changes by themselves.
void HistoryGiftboxPopup::Init() {
  BasePopup::Init();
  OnFetchGifts();
  SetTitle();
}

bool HistoryGiftboxPopup::IsTouchable() { return BasePopup::IsTouchable(); }

// Each group returns the next free row number: stages take rows 0 to 35, levels 36 to 41 and
// incomes 42 to 47. The scroll position is reset last, once the new rows are in place.
void HistoryGiftboxPopup::OnFetchGifts() {
  ClearGifts();
  int k = AwardStage(0);
  k = AwardLevel(k);
  AwardIncome(k);
  if (SceneObject* panel = panel_.get())
    if (SceneObject* view = panel->FindChild("ScrollView"))
      if (auto* scroll = view->GetComponent<engine::ui::ScrollView>()) scroll->ResetPosition();
}

void HistoryGiftboxPopup::ClearGifts() {
  if (SceneObject* container = gifts_container_.get()) {
    // The child pointers are copied first, so the loop does not depend on the container's child
    // list staying unchanged while rows are destroyed.
    std::vector<SceneObject*> rows;
    for (SceneObject* row : container->children()) rows.push_back(row);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) world().Destroy(**it);
  }
  // The count is set to zero even when there is no container: milestone rows do not count as
  // gifts.
  if (auto* user = UserManager::Instance()) user->gift_count = 0;
}

// Without a user the progress is 0, so the rows are still listed, all of them open. The same holds
// for levels and incomes.
int HistoryGiftboxPopup::AwardStage(int index) {
  const auto* user = UserManager::Instance();
  const int progress = user ? user->stage_progress() : 0;
  int k = index;
  for (int i = 0; i < kStageMilestones; ++i, ++k) {
    const int threshold = award_stage[static_cast<std::size_t>(i)];
    // Stages 5 and 15 and the multiples of ten get a caption ending in their number; the others
    // share the new guest caption, which has none. So 20 is numbered, while 21 and 65 are not.
    const bool titled = threshold == 5 || threshold == 15 || threshold % 10 == 0;
    const std::string caption =
        titled ? GameManager::GetGameString(GameStringData::kString_Stage) + std::to_string(threshold)
               : GameManager::GetGameString(GameStringData::kString_NewGuestAward);
    AddRow(k, caption, award_stage_gold[static_cast<std::size_t>(i)], threshold, progress);
  }
  return k;
}

int HistoryGiftboxPopup::AwardLevel(int index) {
  const auto* user = UserManager::Instance();
  const int progress = user ? user->level() : 0;
  int k = index;
  for (int i = 0; i < kLevelMilestones; ++i, ++k) {
    const int threshold = award_level[static_cast<std::size_t>(i)];
    AddRow(k, GameManager::GetGameString(GameStringData::kString_ReachLevel) + std::to_string(threshold),
           award_level_gold[static_cast<std::size_t>(i)], threshold, progress);
  }
  return k;
}

int HistoryGiftboxPopup::AwardIncome(int index) {
  const auto* user = UserManager::Instance();
  const int progress = user ? user->income() : 0;
  int k = index;
  for (int i = 0; i < kIncomeMilestones; ++i, ++k) {
    const int threshold = award_income[static_cast<std::size_t>(i)];
    AddRow(k, GameManager::GetGameString(GameStringData::kString_Revenue) + std::to_string(threshold),
           award_income_gold[static_cast<std::size_t>(i)], threshold, progress);
  }
  return k;
}

// Turns one milestone into a gold Gift and lets the row's slot display it. The row number k must
// be unique within the list, since two rows with the same k would share a name and lie on top of
// each other.
void HistoryGiftboxPopup::AddRow(int k, const std::string& caption, int gold, int threshold, int progress) {
  Gift gift;
  gift.id = std::to_string(k);
  gift.message = caption;
  gift.item.Init("gold", gold, k);
  SceneObject* container = gifts_container_.get();
  if (container == nullptr) return;
  SceneObject* row = world().Instantiate(GiftSlotPrefab, container);
  if (row == nullptr) {
    engine::Log::Warning("HistoryGiftboxPopup: no row template \"" + GiftSlotPrefab + "\"; the milestone list is empty");
    return;
  }
  // Named by the row number, so that each row has a path of its own.
  row->set_name(gift.id);
  scene_build::SetLayer(*row, container->layer());
  // Rows go downwards from the grid's origin: row 0 is at y 0 and the first level row, number 36,
  // is at -2880.
  row->transform().set_localPosition({0, -kRowHeight * static_cast<float>(k), 0});
  auto* slot = row->GetComponent<HistoryGiftSlot>();
  if (slot == nullptr) return;
  // Reaching the threshold exactly counts as cleared. With progress 7, threshold 5 is cleared and
  // threshold 9 fills the gauge to 7/9, about 0.78; the casts matter, as an integer division would
  // give 0.
  if (progress >= threshold) slot->Init(gift, true, 0.0f);
  else slot->Init(gift, false, static_cast<float>(progress) / static_cast<float>(threshold));
}

// Korean and American use a title sprite of their own, while other languages get a plain banner
// with the title written on it. The label is emptied first so that no text from an earlier
// language stays over the title sprite. Without a game manager the American title is used.
void HistoryGiftboxPopup::SetTitle() {
  SceneObject* title = Title.get();
  if (title == nullptr) return;
  SceneObject* label = title->FindChild("TitleLabel");
  GameManager::SetLabel(label, "");
  auto* sprite = title->GetComponent<engine::ui::Sprite>();
  if (sprite == nullptr) return;
  const auto* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::AMERICAN_LANG;
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    sprite->set_type(engine::ui::Sprite::Type::Simple);
    sprite->set_spriteName(lang == GameManager::KOREAN_LANG ? "title_giftbox" : "en_title_giftbox");
    return;
  }
  sprite->set_spriteName("none_blue_title_nox_630x80");
  sprite->set_type(engine::ui::Sprite::Type::Sliced);
  // The borders at left and right keep the banner's ends unstretched when it is drawn sliced.
  sprite->set_border({100, 0, 100, 0});
  GameManager::SetLabel(label, GameManager::GetUiString(UiStringData::kStringHistoryTitle));
}

void HistoryGiftboxPopup::ButtonTab(menu::PopupIndex popup_id) {
  PlayButton();
  MenuScene* menu = menuScene_.get();
  // The target is checked before anything changes, so a tab to a missing popup does not hide the
  // list and leave the player with neither.
  if (menu == nullptr || menu->GetPopupGameObject(popup_id) == nullptr) {
    engine::Log::Warning("HistoryGiftboxPopup: tab to popup " + std::to_string(static_cast<int>(popup_id)) +
                         ", which the menu has not; the list stays");
    return;
  }
  menu->Popup(popup_id, false);
  gameObject().SetActive(false);
  auto* game = GameManager::Instance();
  const auto* user = UserManager::Instance();
  // Records the current gift count as the last one seen; it is 0 after a refill unless something
  // has set it since.
  if (game && user) game->last_gift_count = user->gift_count;
}

// ---------------------------------------------------------------- scene data

namespace {

constexpr std::string_view kRowTemplate = "Menu/GiftSlot";

// The child names are the contract with HistoryGiftSlot: Bind, Init and SetDisable find the parts
// by these names, and a renamed part would silently stop being updated.
void BuildGiftRow(SceneObject& row) {
  using namespace scene_build;
  row.AddComponent<engine::ui::DragScrollView>();
  SpriteChild(row, "Background", "gift_slot_bg", {760, 76});
  SpriteChild(row, "Mark", "gift_mark", {40, 40}, {-350, 0, 0});
  SceneObject& picture = Child(row, "ProfileImage", {-300, 0, 0});
  SpriteChild(picture, "Face", "", {64, 64}).AddComponent<engine::ui::Texture>();
  LabelChild(row, "LabelSubject", {}, {-120, 14, 0});
  LabelChild(row, "LabelName", {}, {-120, -14, 0});
  SpriteChild(row, "GiftIcon", "gold", {48, 48}, {80, 0, 0});
  LabelChild(row, "GiftValue", {}, {130, 0, 0});
  LabelChild(row, "LabelExpire", {}, {200, -24, 0});
  SpriteChild(row, "Clear", "clear_mark", {80, 40}, {200, 0, 0});
  SceneObject& bar = SpriteChild(row, "AwardBar", "award_bar_bg", {140, 16}, {200, 0, 0});
  SceneObject& gauge = SpriteChild(bar, "Gauge", "award_bar", {140, 16});
  // The gauge has to be of the filled type for the slot's fill amount to show.
  gauge.GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
  SceneObject& get = ButtonChild(row, "GetGift", "get_gift", {100, 60}, {320, 0, 0});
  SceneObject& status = SpriteChild(row, "Status", "gift_close_blue", {48, 48}, {320, 0, 0});
  // The closed gift icon fades between full and 0.3 alpha, back and forth, until SetDisable stops
  // it.
  auto& blink = status.AddComponent<engine::ui::TweenAlpha>();
  blink.from = 1.0f;
  blink.to = 0.3f;
  blink.duration = 0.6f;
  blink.style = engine::ui::Tweener::Style::PingPong;
  picture.AddComponent<ProfileImageScript>();
  auto& slot = row.AddComponent<HistoryGiftSlot>();
  // The handler holds a reference and resolves it at the click, so a press after the slot is gone
  // does nothing.
  OnClick(get, [self = slot.ref_as<HistoryGiftSlot>()] {
    if (HistoryGiftSlot* s = self.get()) s->ButtonGet();
  });
}

}  // namespace

// The popup object must already have a "Panel" child, as it is dereferenced unchecked.
void BuildHistoryGiftboxPopup(SceneObject& popup) {
  using namespace scene_build;
  popup.world().RegisterTemplate(std::string(kRowTemplate), BuildGiftRow);
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "giftbox_bg", {840, 640});
  SceneObject& title = SpriteChild(panel, "Title", "title_giftbox", {630, 80}, {0, 280, 0});
  LabelChild(title, "TitleLabel");
  SceneObject& view = Child(panel, "ScrollView", {0, 200, 0});
  auto& clip = view.AddComponent<engine::ui::Panel>();
  clip.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  clip.SetClipRegion({0, -220}, {780, 480});
  view.AddComponent<engine::ui::ScrollView>().movement = engine::ui::ScrollView::Movement::Vertical;
  Child(view, "Grid");
  // The component is added after the title and the grid, so both exist by the time its Awake looks
  // for them.
  auto& list = popup.AddComponent<HistoryGiftboxPopup>();
  list.GiftSlotPrefab = kRowTemplate;
  OnClick(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {400, 280, 0}),
          [self = list.ref_as<HistoryGiftboxPopup>()] {
            if (HistoryGiftboxPopup* p = self.get()) p->ButtonClose();
          });
}
