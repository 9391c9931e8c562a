// The hub's roulette: its table and price ladder, arming a spin with gold or a video, the spin and its
// result, the typed help line and the preset marks of a won booster.
#include <algorithm>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/roulette_spin.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

// A price holds from its own start up to the start of the row above it in the table.
struct PriceRow {
  int from;  // the first stage id of the row
  int gold;
};

// Highest row first: the first row whose start the stage id reaches gives the price.
constexpr std::array<PriceRow, 11> kSpinPrices = {{
    {30000, 15000},
    {20000, 12000},
    {10000, 8000},
    {630, 7000},
    {540, 6000},
    {450, 5000},
    {360, 4000},
    {195, 2000},
    {105, 1500},
    {45, 1000},
    {std::numeric_limits<int>::min(), 500},
}};

// The slots whose reward does not depend on the stage.
constexpr std::array<GamblePopup::SlotReward, GamblePopup::kSlotCount> kFixedSlots = {{
    {"score100", 22, 1, 0},
    {"speed", 8, 2, 1},
    {"lifeUp", 9, 2, 2},
    {"coffee", 22, 1, 3},
    {"moreTime", 18, 1, 4},
    {"threeHands", 19, 2, 5},
    {"flyingDish", 20, 2, 6},
    {"tree", 21, 1, 7},
}};

// Stage ids whose slot 4 holds the snowman.
bool SnowmanStage(int stage_id) { return stage_id % 1000 % 3 == 2; }

// On these missions slot 4 carries coffee instead of moreTime; Slot and BoosterId both ask here,
// so the picture and the booster agree.
bool CoffeeMission(Brasswick::MissionType mission) {
  return mission == Brasswick::MISSION_FIXED_CHAIR || mission == Brasswick::MISSION_DONOT_DROP;
}

// Preset button marked free by a booster: booster id, button.
constexpr std::array<std::pair<int, int>, 6> kFreePresets = {{{1, 0}, {2, 2}, {5, 4}, {6, 1}, {7, 3}, {9, 5}}};

}  // namespace

// Stage 400 misses the rows down to 450 and stops at 360, which costs 4000 gold.
int GamblePopup::SpinCost(int stage_id) {
  for (const PriceRow& row : kSpinPrices)
    if (stage_id >= row.from) return row.gold;
  // The last row starts at the smallest int and so catches every stage id; this return only gives
  // the function a value on every path.
  return kSpinPrices.back().gold;
}

// Starts from the fixed table and replaces two slots: slot 0 while ggang is set, and slot 4 by
// stage or mission. Stage 1005 gives 1005 % 1000 = 5 and 5 % 3 = 2, so slot 4 is the snowman,
// whatever the mission. A slot outside the board is clamped to the nearest end of the table.
GamblePopup::SlotReward GamblePopup::Slot(int slot, int stage_id, Brasswick::MissionType mission, bool ggang) {
  if (slot == 0 && ggang) return {"item07", 7, 2, 9};
  if (slot == 4) {
    if (SnowmanStage(stage_id)) return {"ulaf_item", 23, 3, 10};
    if (CoffeeMission(mission)) return {"coffee", 22, 1, 3};
  }
  return kFixedSlots[std::clamp(slot, 0, kSlotCount - 1)];
}

// Has to make the same choices, in the same order, as Slot: the ids returned here equal the last
// field of the entry Slot returns. If only one is changed, the board shows one reward and the
// player receives another.
int GamblePopup::BoosterId(int index, int stage_id, Brasswick::MissionType mission, bool ggang) {
  if (index == 0) return ggang ? 9 : 0;
  if (index == 4) {
    if (SnowmanStage(stage_id)) return 10;
    if (CoffeeMission(mission)) return 3;
    return 4;
  }
  // Indices 8 to 12 lie beyond the board but pass through as ids; anything else outside the range
  // falls back to kLastBoosterText.
  if (index < 0 || index > 12) return kLastBoosterText;
  return index;
}

// ---------------------------------------------------------------- buy buttons and check marks

void GamblePopup::Spin_Dia_Appear() {
  for (int s = 0; s < kSlotCount; ++s) {
    SceneObject* check = Spin_Check[s].get();
    // The won and the bought slot get a check mark and are skipped, so neither is offered for sale
    // again.
    if (s == spinGiftIndex || s == getItemIndex) {
      if (check) check->SetActive(true);
      continue;
    }
    if (check) check->SetActive(false);
    SceneObject* button = Spin_Dia_Button[s].get();
    if (button == nullptr) continue;
    button->SetActive(true);
    // All marks go off before the right one comes on, so a mark from an earlier cost does not
    // stay. Most slots have no "Dia_3", hence the null test.
    for (std::string_view name : {"Dia_1", "Dia_2", "Dia_3"})
      if (SceneObject* mark = button->FindChild(name)) mark->SetActive(false);
    if (SceneObject* mark = button->FindChild("Dia_" + std::to_string(spinDiaCost[s]))) mark->SetActive(true);
  }
}

void GamblePopup::Spin_Dia_Disappear() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (SceneObject* button = Spin_Dia_Button[s].get()) button->SetActive(false);
    // Check marks stay up while the buttons go, so the player still sees what was won or bought.
    if (SceneObject* check = Spin_Check[s].get()) check->SetActive(s == spinGiftIndex || s == getItemIndex);
  }
}

// ---------------------------------------------------------------- arming

void GamblePopup::ButtonGetUseGold() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr || !IsTouchable() || Busy()) return;
  // Tested before the local and server ways part. When gold is short the hub hides itself and
  // leaves the gold popup in front.
  if (user->gold() < spinCost) {
    if (menu) {
      menu->MessageBox(StringData::kStringNotEnoughGold);
      menu->StartPopup(MenuScene::kPopupGold);
    }
    gameObject().SetActive(false);
    return;
  }
  if (GameConfigManager::DBMoved() == 1) {
    engine::PrefsBatch batch(engine::prefs());
    // The price is deducted here only for a local profile; on the server way the new balance
    // arrives with the answer's user data.
    user->set_gold(user->gold() - spinCost);
    OnSpinRequestMain();
    GameConfigManager::SetDBDataChanged(true);
    user->rewardSpin = true;
  } else {
    if (!engine::device().InternetReachable()) {
      if (menu) menu->MessageBox(StringData::kStringNetworkError);
      return;
    }
    ServerManager* server = ServerManager::Instance();
    if (server == nullptr) return;
    server->SpinRequest(Answered(&GamblePopup::OnSpinRequestComplete), Failed(&GamblePopup::OnSpinRequestError));
    // Sending the request does not arm the spin yet; OnSpinRequestMain does that when an accepted
    // answer comes.
    user->rewardSpin = false;
  }
  // Hidden as soon as the spin is paid for or asked for, so that no second offer can be taken up
  // meanwhile.
  Spin_Dia_Disappear();
  ShowChild("GetButton", false);
  ShowChild("GetButtonUseGold", false);
}

// Arms the spin for both ways of paying with gold: at once for a local profile, or after an
// accepted answer.
void GamblePopup::OnSpinRequestMain() {
  reward_asked_ = true;
  if (auto* user = UserManager::Instance()) user->rewardSpin = true;
  Spin_Dia_Disappear();
}

void GamblePopup::OnSpinRequestComplete(const ServerManager::Answer& answer) {
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  const auto root = ServerManager::AnswerObject(answer);
  // A refused spin charges nothing and arms nothing.
  if (!root || !ServerManager::Accepted(answer)) {
    engine::Log::Warning("GamblePopup: spinRequest.php refused (status " +
                         std::to_string(root ? json_util::GetInt(*root, "status", 0) : -1) + ")");
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    // Brings back the buy buttons that ButtonGetUseGold hid when it sent the request.
    Spin_Dia_Appear();
    return;
  }
  // Applied before OnSpinRequestMain, so that the arming flag is set on the user after the
  // answer's data has gone in.
  if (user) user->ParsingUserData(*root);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  OnSpinRequestMain();
}

void GamblePopup::OnSpinRequestError() {
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

void GamblePopup::ButtonGet() {
  // A direct purchase sets this flag, after which no video is offered for a spin.
  if (alreadyShowAd) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (!IsTouchable() || Busy()) return;
  auto* user = UserManager::Instance();
  if (AdmobManager* ads = Ads(); ads != nullptr && ads->RewardVideoAdReady()) {
    // Only the reward this video earns may arm the spin.
    if (user) user->rewardSpin = false;
    reward_asked_ = true;
    ads->ShowRewardVideo();
  }
  Spin_Dia_Disappear();
  ShowChild("GetButton", false);
  ShowChild("GetButtonUseGold", false);
}

// ---------------------------------------------------------------- spinning

void GamblePopup::ButtonGamble() {
  if (!IsTouchable() || Busy()) return;
  // Locks the hub for the whole turn; OnSpinComplete gives touch back, so each way out of Spin has
  // to reach it.
  touch_enabled_ = false;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  ShowChild("GambleButton", false);
  // The result is settled before the board moves; the animation is only told which slot to stop
  // at.
  spinGiftIndex = engine::gameplay_random().Range(0, kSlotCount);
  Spin(spinGiftIndex);
}

void GamblePopup::Spin(int slot) {
  const bool turning = roulette::Spin(pin_.get(), {-242, 278, 0}, board_.get(), slot, gameObject());
  StartRoutine(PlaySound_(), "PlaySound_");
  // Without a board there is nothing to wait for.
  if (!turning) OnSpinComplete();
}

engine::Routine GamblePopup::PlaySound_() {
  // Chosen once and kept, so that the sound stopped after the wait is the one that was started,
  // even if gamble_type changes meanwhile.
  const SoundData::ID loop = gamble_type == kGambleCash ? SoundData::kRouletteCash : SoundData::kRoulettePoint;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(loop, true);
  co_await engine::WaitSeconds(1.5);
  // The manager is fetched again because it may have gone during the wait.
  if (auto* sound = SoundManager::Instance()) {
    sound->StopSound(loop);
    sound->PlaySound(SoundData::kRouletteSlow);
  }
}

void GamblePopup::OnSpinComplete() {
  if (SceneObject* pin = pin_.get()) engine::tween::Stop(*pin);
  if (auto* sound = SoundManager::Instance()) {
    sound->Play(SoundId::AWESOME);
    if (spinGiftIndex == 1 || spinGiftIndex == 2 || spinGiftIndex == 6) sound->PlaySound(SoundData::kVoiceWow);
  }
  if (auto* user = UserManager::Instance()) {
    // Stores the booster id, not the slot: a win on slot 4 of a snowman stage is kept as 10.
    user->randomGift = SetItemText(spinGiftIndex);
    SetFreeItemText(user->randomGift);
  }
  touch_enabled_ = true;
  ShowChild("StartButton", true);
  ShowChild("GetButton", false);
  ShowChild("GetButtonUseGold", false);
  // Runs with spinGiftIndex set, so the won slot is ticked and the others are put up for sale.
  Spin_Dia_Appear();
  // StartLoadedStage treats any mark of 0 or more as a free game, so the 1 here makes the next
  // start free.
  if (auto* game = GameManager::Instance()) game->free_stage = 1;
}

// ---------------------------------------------------------------- help line and preset marks

int GamblePopup::SetItemText(int index) {
  auto* user = UserManager::Instance();
  const int id = BoosterId(index, user ? user->saveStageId : 0, mission, ggang);
  // The id is added to the first string's number, so the booster texts must stay consecutive and
  // in id order.
  typer = GameManager::GetGameString(static_cast<GameStringData::ID>(GameStringData::kString_Gamble_Item_0 + id));
  // typeHelp appends to whatever the label shows, so the label is emptied first. The old routine
  // is stopped as well, or two texts would mix letter by letter.
  if (engine::ui::Label* text = text_.get()) text->set_text("");
  StopRoutine("typeHelp");
  StartRoutine(typeHelp(), "typeHelp");
  return id;
}

engine::Routine GamblePopup::typeHelp() {
  // One character (code point) at a time, so that a character of several bytes never shows in halves.
  const std::string text = typer;
  std::size_t at = 0;
  while (at < text.size()) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For the two bytes
    // C3 A9, next moves past A9 and both are added together.
    std::size_t next = at + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    if (engine::ui::Label* label = text_.get()) label->set_text(label->text() + text.substr(at, next - at));
    at = next;
    // At 0.075 seconds a character, a text of 20 characters takes about 1.5 seconds.
    co_await engine::WaitSeconds(0.075);
  }
}

// Only boosters with a preset button of their own have a row. Id 5 marks button 4, while an id
// without a row, such as 3, changes nothing.
void GamblePopup::SetFreeItemText(int id) {
  for (const auto& [booster, button] : kFreePresets)
    if (booster == id) Item_Button_Free(button);
}

void GamblePopup::Item_Button_Free(int index) {
  if (index < 0 || index >= kPresetCount) return;
  // Replaces the stock count with the word that Item_Button_Core looks for when it decides whether
  // to open the shop.
  if (SceneObject* button = Item_Button[index].get()) GameManager::SetLabel(button->FindChild("unit"), "FREE");
}
