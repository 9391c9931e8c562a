/*
 * Fills the board from the player's attendance index. Init picks the page of thirty entries that
 * holds the index, draws each cell's reward, stamps the days before today and leaves today's cell
 * to the Stamp_ routine, which waits before it animates. Reward is the one reading of the table,
 * so cells, header and credit agree. Closing runs through the base class, whose completion message
 * reaches OnClose here. The builder at the end creates the child objects that Awake and Init look
 * up by name, so both sides must keep the same names.
 */
#include "frontend/attendance_popup.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_scale.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::SetSpriteName;
using scene_build::SetObjectShown;

namespace {

// Four repeats of the six-entry week fill entries 0 to 23, and the six rows of kRest fill 24 to
// 59. Entry 29 (24 + 0 * 6 + 5) is 20, the last of the first page; entry 30 is 1 and opens the
// second.
constexpr std::array<int, AttendancePopup::kRewardCount> MakeRewards() {
  std::array<int, AttendancePopup::kRewardCount> r{};
  constexpr std::array<int, 6> kWeek = {1000, 1000, 3000, 1000, 1000, 5};
  for (int block = 0; block < 4; ++block)
    for (int k = 0; k < 6; ++k) r[static_cast<std::size_t>(block * 6 + k)] = kWeek[static_cast<std::size_t>(k)];
  constexpr std::array<std::array<int, 6>, 6> kRest = {{
      {1000, 1000, 3000, 1000, 1000, 20},
      {1, 3, 1, 2, 1, 2},
      {1000, 1000, 2000, 3000, 1000, 2000},
      {2, 1, 2, 1, 2, 1},
      {1000, 3000, 2000, 1000, 1000, 5000},
      {1, 3, 1, 2, 1, 3},
  }};
  for (std::size_t block = 0; block < kRest.size(); ++block)
    for (std::size_t k = 0; k < 6; ++k) r[24 + block * 6 + k] = kRest[block][k];
  return r;
}

}  // namespace

// MakeRewards is constexpr, so the table is filled before any dynamic initialiser runs.
const std::array<int, AttendancePopup::kRewardCount> AttendancePopup::kRewards = MakeRewards();

std::optional<GiftItem> AttendancePopup::Reward(int n) {
  if (n < 0 || n >= kRewardCount) return std::nullopt;
  const int amount = kRewards[static_cast<std::size_t>(n)];
  GiftItem item;
  // The amount alone decides the kind: entry 2 (3000) becomes gold, entry 5 (5) becomes cash. A
  // new cash reward must therefore stay below 1000.
  item.Init(amount >= 1000 ? "gold" : "cash", amount, 1);
  return item;
}

// The base step runs first because it sets panel_, the root of these lookups. A child that is not
// found leaves its reference empty.
void AttendancePopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  auto find = [&](std::string_view name, engine::Ref<SceneObject>& into) {
    if (SceneObject* o = panel->FindChild(name)) into = o->ref();
  };
  find("Grid", grid_);
  find("Kor", Kor);
  find("Jap", Jap);
  find("Eng", Eng);
  find("CloseButton", CloseButton);
}

void AttendancePopup::Init() {
  // A stamp still waiting from an earlier opening would otherwise land on a cell of the board
  // about to be redrawn.
  StopRoutine("Stamp_");
  shown_index_.reset();
  const auto* user = UserManager::Instance();
  // Without a user the index is -1, which takes the same blank path as an unknown index but logs
  // no warning.
  const int a = user ? user->attend_index : -1;
  // The table has 60 entries: an index past it (or below it) shows the first page with nothing stamped,
  // no reward in the header, no animation and no credit.
  const bool known = a >= 0 && a < kRewardCount;
  if (!known && a >= 0)
    engine::Log::Warning("AttendancePopup: attendance index " + std::to_string(a) +
                         " is past the 60 rewards; the board shows no reward, stamp or credit");
  // Index 35 gives first = 30 and stamped = 5: cells 0 to 4 show as stamped, and cell 5, today's,
  // is left to the routine.
  const int first = known && a >= kPageCells ? kPageCells : 0;
  const int stamped = known ? a % kPageCells : 0;

  std::vector<SceneObject*> cells;
  if (SceneObject* grid = grid_.get())
    for (SceneObject* cell : grid->children()) cells.push_back(cell);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SceneObject* cell = cells[i];
    const int entry = first + static_cast<int>(i);
    // Cells are matched to entries by their order in the grid. An entry past the table gives no
    // reward, and the cell's icon and label are cleared.
    const std::optional<GiftItem> reward = Reward(entry);
    SetSpriteName(cell->FindChild("Icon"), reward ? reward->GetSpriteIconName() : std::string());
    GameManager::SetLabel(cell->FindChild("Label"), reward ? reward->ToLabelString() : std::string());
    if (SceneObject* stamp = cell->FindChild("Stamp")) {
      // An earlier animation may have been cut off midway, so the tween is stopped and the scale
      // put back to full size before the stamp is shown or hidden.
      if (auto* tween = stamp->GetComponent<engine::ui::TweenScale>()) tween->set_enabled(false);
      stamp->transform().set_localScale({1, 1, 1});
      stamp->SetActive(static_cast<int>(i) < stamped);
    }
  }

  SceneObject* panel = panel_.get();
  SceneObject* header_item = panel ? panel->FindChild("Item") : nullptr;
  SceneObject* header_name = panel ? panel->FindChild("ItemName") : nullptr;
  if (known) {
    // Dereferenced without a test because known has already confined the index to the range Reward
    // accepts.
    const GiftItem reward = *Reward(a);
    shown_index_ = a;
    SetSpriteName(header_item, reward.GetSpriteIconName());
    GameManager::SetLabel(header_name, reward.ToLabelString());
    const std::size_t today = static_cast<std::size_t>(a % kPageCells);
    if (today < cells.size()) {
      if (SceneObject* stamp = cells[today]->FindChild("Stamp")) StartRoutine(Stamp_(stamp->ref()), "Stamp_");
    } else {
      engine::Log::Warning("AttendancePopup: the board has no cell " + std::to_string(today) + " to stamp");
    }
    // The credit belongs to opening the board, not to the stamp: it does not wait for the
    // animation, and closing early does not cancel it.
    if (GameConfigManager::DBMoved() == 1) Credit(reward);
  } else {
    SetSpriteName(header_item, std::string());
    GameManager::SetLabel(header_name, std::string());
  }
  SetLanguage();
}

void AttendancePopup::Credit(const GiftItem& reward) {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // Lives until the function returns, so the new balance and the changed flag are both set within
  // the one batch.
  engine::PrefsBatch batch(engine::prefs());
  if (reward.Is("gold")) {
    // Added in 64 bits and then clamped, so a balance near INT_MAX stops there instead of
    // overflowing.
    const std::int64_t gold = static_cast<std::int64_t>(user->gold()) + reward.value;
    user->set_gold(static_cast<int>(std::clamp<std::int64_t>(gold, INT_MIN, INT_MAX)));
  } else {
    user->add_cash(reward.value);
  }
  GameConfigManager::SetDBDataChanged(true);
}

// All three titles are hidden first, since an earlier call may have shown another one. Any
// language but Korean, or no game manager, gets the English title and button.
void AttendancePopup::SetLanguage() {
  SetObjectShown(Kor, false);
  SetObjectShown(Jap, false);
  SetObjectShown(Eng, false);
  const auto* game = GameManager::Instance();
  const bool korean = game != nullptr && game->multiLang == GameManager::KOREAN_LANG;
  SetSpriteName(CloseButton.get(), korean ? "messagebox_ok_brown" : "en_messagebox_ok_brown");
  SetObjectShown(korean ? Kor : Eng, true);
}

// Takes a Ref, not a pointer, because the cell can be destroyed during the wait; the routine then
// ends without a sound.
engine::Routine AttendancePopup::Stamp_(engine::Ref<SceneObject> stamp) {
  co_await engine::WaitSeconds(kStampDelay);
  SceneObject* o = stamp.get();
  if (o == nullptr) co_return;
  o->SetActive(true);
  // Starts from nothing; the tween then takes the stamp from 2.5 times its size down to 1.
  o->transform().set_localScale({0, 0, 0});
  if (auto* tween = o->GetComponent<engine::ui::TweenScale>()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundClearStamp);
}

void AttendancePopup::OnClose() {
  auto* game = GameManager::Instance();
  MenuScene* menu = menuScene_.get();
  // The waiting login event reward is shown here, once; the menu's first frame left it for the board.
  if (game != nullptr && menu != nullptr && game->login_event_item) {
    // Copied before the reset, which destroys the stored item. Clearing it ahead of the popup
    // means a later close finds nothing left to show.
    const GiftItem item = *game->login_event_item;
    game->login_event_item.reset();
    menu->StartPopup(MenuScene::kPopupGambleResult);
    if (auto* result = menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult))
      result->Init2(item, GambleResultPopup::LoginEventItem, "");
  }
  // The board goes; the dimming stays while the reward popup is up and lifts when it closes.
  BasePopup::OnClose();
}

// ---------------------------------------------------------------- scene data

void BuildAttendancePopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have its Panel child: the result is dereferenced untested.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "attendance_bg", {900, 660});
  SpriteChild(panel, "Kor", "attendance_title_kr", {506, 76}, {0, 290, 0});
  SpriteChild(panel, "Jap", "attendance_title_jp", {506, 76}, {0, 290, 0});
  SpriteChild(panel, "Eng", "attendance_title_en", {506, 76}, {0, 290, 0});
  SpriteChild(panel, "Item", "", {64, 64}, {-120, 220, 0});
  LabelChild(panel, "ItemName", {}, {40, 220, 0});
  SceneObject& grid = Child(panel, "Grid", {-325, 140, 0});
  for (int i = 0; i < AttendancePopup::kPageCells; ++i) {
    // Six columns by five rows, laid out from the grid's origin. Cell 29 sits at x 650, y -312;
    // with the grid at -325 the columns run from -325 to 325, centred on the panel.
    const float x = 130.0f * static_cast<float>(i % 6);
    const float y = -78.0f * static_cast<float>(i / 6);
    SceneObject& cell = SpriteChild(grid, "Day" + std::to_string(i + 1), "attendance_cell", {120, 72}, {x, y, 0});
    SpriteChild(cell, "Icon", "", {40, 40}, {-30, 6, 0});
    LabelChild(cell, "Label", {}, {10, -22, 0});
    SceneObject& stamp = SpriteChild(cell, "Stamp", "attendance_stamp", {72, 72});
    auto& tween = stamp.AddComponent<engine::ui::TweenScale>();
    tween.from = {2.5f, 2.5f, 1};
    tween.to = {1, 1, 1};
    tween.duration = 0.25f;
    // Off until Stamp_ plays it, so that showing an already earned stamp does not animate it.
    tween.set_enabled(false);
    stamp.SetActive(false);
  }
  SceneObject& close = ButtonChild(panel, "CloseButton", "messagebox_ok_brown", {264, 90}, {0, -280, 0});
  LabelChild(close, "ButtonLabel");
  // Added after the children, so that the lookups in Awake have them to find.
  auto& board = popup.AddComponent<AttendancePopup>();
  OnClick(close, [self = board.ref_as<AttendancePopup>()] {
    if (AttendancePopup* p = self.get()) p->ButtonClose();
  });
}
