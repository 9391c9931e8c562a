// The hub's spends outside the roulette and its way out: buying a booster directly, the item presets,
// the health gauge and refill, and Start.
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

// One step of the gauge: the sprite applies from this health up to the start of the row above it.
struct HealthSprite {
  int from;
  std::string_view sprite;
};

// Must stay in descending order, since the first row the health reaches wins: 85 misses 100 and
// stops at 80. The last row starts at the smallest int, so some row matches for every value.
constexpr std::array<HealthSprite, 6> kHealthSprites = {{
    {100, "charge_100"},
    {80, "charge_80"},
    {60, "charge_60"},
    {40, "charge_40"},
    {20, "charge_20"},
    {std::numeric_limits<int>::min(), "charge_0"},
}};

}  // namespace

// ---------------------------------------------------------------- direct purchase

void GamblePopup::ButtonGetUseDia(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // One purchase per opening, and none while a request of the hub is out.
  if (!IsTouchable() || Busy() || getItem) return;
  // Opens the question only; nothing is charged until the player answers yes and
  // ButtonGetUseDiaExec runs.
  ButtonBuyConfirm(slot);
  // The asked slot is kept apart from getItemIndex, which the check marks read, so a question
  // answered with no does not tick the slot as bought.
  beforeGetItemIndex = slot;
}

void GamblePopup::ButtonBuyConfirm(int slot) {
  // Must come before the box is opened: it fills typer, which is the text of the question, and
  // also starts typing the same text into the help line.
  SetItemText(slot);
  if (MenuScene* menu = menuScene_.get())
    menu->ConfirmBox(
        typer,
        [self = ref_as<GamblePopup>()](SceneObject& go) {
          if (GamblePopup* hub = self.get()) hub->ButtonBuyYes(go);
        },
        false);
}

// The box is closed first, so that a message or popup opened by the purchase does not have to
// share the screen with the question.
void GamblePopup::ButtonBuyYes(SceneObject& /*button*/) {
  if (MenuScene* menu = menuScene_.get()) menu->ButtonCloseConfirmBox();
  ButtonGetUseDiaExec();
}

// Carries out the purchase for the slot kept in beforeGetItemIndex. It pays in hearts or cash, and
// either changes the local profile at once or sends a request whose answer comes back in
// OnItemRequestComplete. Both ways end in OnItemRequestMain.
void GamblePopup::ButtonGetUseDiaExec() {
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  // Tested again although ButtonGetUseDia did so, because the confirm box was up in between and a
  // request or a purchase may have happened since.
  if (user == nullptr || Busy() || getItem || beforeGetItemIndex < 0 || beforeGetItemIndex >= kSlotCount) return;
  // Set before any payment, because OnItemRequestMain reads it to tick the slot and to find the
  // booster. The network failure below and a refused answer set it back to -1.
  getItemIndex = beforeGetItemIndex;
  const int tier = spinDiaCost[getItemIndex];
  const bool local = GameConfigManager::DBMoved() == 1;
  ServerManager* server = ServerManager::Instance();
  // A local profile needs neither the network nor the server, so only the server way can fail
  // here.
  if (!local && (!engine::device().InternetReachable() || server == nullptr)) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    getItemIndex = -1;
    return;
  }
  if (heartOn) {
    // The slot's cost is a cash amount; HeartPrice turns it into the heart price, and that
    // converted figure is what is deducted or sent.
    const int price = HeartPrice(tier);
    if (local) {
      // Opened before the first change and held to the end of the branch, so the payment and the
      // booster marks are written within the same batch.
      engine::PrefsBatch batch(engine::prefs());
      user->set_heart(user->heart() - price);
      OnItemRequestMain();
      GameConfigManager::SetDBDataChanged(true);
    } else {
      server->ItemUseHeartRequest(price, Answered(&GamblePopup::OnItemRequestComplete),
                                  Failed(&GamblePopup::OnItemRequestError));
    }
  } else if (user->cash() < tier) {
    // Cash is tested before the local and server ways part, so no request is sent for a price the
    // player cannot pay. The hub then hides itself and leaves the diamond popup in front.
    if (menu) {
      menu->MessageBox(StringData::kStringNotEnoughDiamond);
      menu->StartPopup(MenuScene::kPopupDiamond);
    }
    gameObject().SetActive(false);
    return;
  } else if (local) {
    engine::PrefsBatch batch(engine::prefs());
    user->add_cash(-tier);
    OnItemRequestMain();
    GameConfigManager::SetDBDataChanged(true);
  } else {
    server->ItemRequest(tier, Answered(&GamblePopup::OnItemRequestComplete), Failed(&GamblePopup::OnItemRequestError));
  }
  // A direct purchase is not a spin, so the flag that arms the roulette is taken back. The early
  // returns above leave it as it was.
  user->rewardSpin = false;
}

void GamblePopup::OnItemRequestComplete(const ServerManager::Answer& answer) {
  MenuScene* menu = menuScene_.get();
  const auto root = ServerManager::AnswerObject(answer);
  // A refused purchase marks nothing bought; the buy buttons stay for another try.
  if (!root || !ServerManager::Accepted(answer)) {
    // The log tells the cases apart: -1 means the answer held no readable object, 0 that it had no
    // status field.
    engine::Log::Warning("GamblePopup: booster purchase refused (status " +
                         std::to_string(root ? json_util::GetInt(*root, "status", 0) : -1) + ")");
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    getItemIndex = -1;
    return;
  }
  // The answer's profile goes in before OnItemRequestMain, which then writes the bought booster
  // and the cleared spin flag onto the same user.
  if (auto* user = UserManager::Instance()) user->ParsingUserData(*root);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  OnItemRequestMain();
}

void GamblePopup::OnItemRequestError() {
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

// The common end of local and server purchases. It closes the roulette for this opening, leaves
// Start as the way on and hands the booster to the user. getItemIndex must already hold the bought
// slot.
void GamblePopup::OnItemRequestMain() {
  alreadyShowAd = true;
  ShowChild("GambleButton", false);
  ShowChild("GetButton", false);
  ShowChild("GetButtonUseGold", false);
  // Hides the buy buttons and, through getItemIndex, ticks the slot just bought.
  Spin_Dia_Disappear();
  ShowChild("StartButton", true);
  // From here ButtonGetUseDia and ButtonGetUseDiaExec both turn back, which holds the hub to one
  // purchase.
  getItem = true;
  StopRoutine("typeHelp");
  if (auto* user = UserManager::Instance()) {
    // SetItemText returns the booster id, not the slot, and that id is what is stored. Slot 5
    // gives id 5, for which SetFreeItemText marks preset button 4 as FREE.
    user->buyPrevItem = SetItemText(getItemIndex);
    SetFreeItemText(user->buyPrevItem);
    user->rewardSpin = false;
  }
}

// ---------------------------------------------------------------- item presets

void GamblePopup::PresetsAtOpening() {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  for (int i = 0; i < kPresetCount; ++i) {
    SceneObject* button = Item_Button[i].get();
    SceneObject* selected = button ? button->FindChild("selected") : nullptr;
    const int count = user->GetItemId(i);
    const bool favourite = user->IsFavoriteItem(i) && count > 0;
    // A favourite that has run out is cleared in the profile too, so it does not select itself
    // again when the stock is refilled.
    if (!favourite) user->SetFavoriteItem(i, false);
    if (selected) selected->SetActive(favourite);
    if (i < static_cast<int>(game->preset_item.size())) game->preset_item[i] = favourite;
    if (button) GameManager::SetLabel(button->FindChild("unit"), count);
  }
}

// Toggles a preset. A selected one is switched off, an unselected one with stock is switched on,
// and one with no stock opens the item shop unless a booster has made it free.
void GamblePopup::Item_Button_Core(int item) {
  if (!IsTouchable() || item < 0 || item >= kPresetCount) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  SceneObject* button = Item_Button[item].get();
  SceneObject* selected = button ? button->FindChild("selected") : nullptr;
  const int count = user->GetItemId(item);
  // Without an entry in preset_item the toggle is skipped, because the profile and the game's list
  // have to change together; the press can then only lead to the shop.
  if (item < static_cast<int>(game->preset_item.size())) {
    // Comes before the stock test, so a selected preset can be switched off even when its count is
    // 0.
    if (user->IsFavoriteItem(item)) {
      user->SetFavoriteItem(item, false);
      if (selected) selected->SetActive(false);
      game->preset_item[item] = false;
      return;
    }
    if (count >= 1) {
      user->SetFavoriteItem(item, true);
      if (selected) selected->SetActive(true);
      game->preset_item[item] = true;
      return;
    }
  }
  SceneObject* unit = button ? button->FindChild("unit") : nullptr;
  auto* unit_label = unit ? unit->GetComponent<engine::ui::Label>() : nullptr;
  // The label text itself is the mark that Item_Button_Free leaves. Changing or translating "FREE"
  // in one place only would send the player to the shop for a booster already won.
  const bool free = unit_label != nullptr && unit_label->text() == "FREE";
  if (count < 1 && !free)
    if (MenuScene* menu = menuScene_.get()) menu->StartPopup(MenuScene::kPopupItemShop);
}

// ---------------------------------------------------------------- health

void GamblePopup::SetHealthButton() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  if (engine::ui::Label* time = ChargeTime_.get()) time->set_text(user->HealthTimeLeftString());
  const int h = user->GetHealth();
  if (engine::ui::Sprite* bar = Charge_Bar.get())
    for (const HealthSprite& row : kHealthSprites)
      if (h >= row.from) {
        bar->set_spriteName(std::string(row.sprite));
        // Lower rows match as well, so without the break a health of 100 would run on and end at
        // "charge_0".
        break;
      }
  if (engine::ui::Label* percent = ChargePercent_.get()) percent->set_text(std::to_string(h) + "%");
  // This only takes the hint away; health below the limit does not bring it up here.
  if (h >= kWarningHealth)
    if (SceneObject* charge = Charge_Button.get())
      if (SceneObject* help = charge->FindChild("Help")) help->SetActive(false);
}

// Asks before refilling and charges nothing itself. The argument changes only the wording of the
// question.
void GamblePopup::ChargeFullButton(bool low_battery_notice) {
  if (!IsTouchable() || Busy()) return;
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr || menu == nullptr) return;
  const int cost = user->GetGoldForFullHealth();
  // A price of 0 stands for health that is already full, so there is nothing to sell.
  if (cost == 0) {
    menu->MessageBox(StringData::kStringFullHealthMessage);
    return;
  }
  if (user->gold() < cost) {
    menu->MessageBox(StringData::kStringNotEnoughGold);
    menu->StartPopup(MenuScene::kPopupGold);
    return;
  }
  menu->ConfirmBoxChargeFull(
      low_battery_notice ? StringData::kStringFullChargeRequestWithNoticeMessage : StringData::kStringFullChargeRequestMessage,
      [self = ref_as<GamblePopup>()](SceneObject& go) {
        if (GamblePopup* hub = self.get()) hub->ButtonChargeYes(go);
      },
      cost, true);
}

void GamblePopup::ButtonChargeYes(SceneObject& /*button*/) {
  MenuScene* menu = menuScene_.get();
  if (menu) menu->ButtonCloseConfirmBox();
  auto* user = UserManager::Instance();
  if (user == nullptr || Busy()) return;
  // Worked out afresh instead of carried over from the question, since health and gold may have
  // changed while the box was open.
  const int cost = user->GetGoldForFullHealth();
  if (GameConfigManager::DBMoved() == 1) {
    // Health may have risen while the box was up; the price is the one of now, and never more than the
    // gold the player has.
    if (cost <= 0 || user->gold() < cost) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
    engine::PrefsBatch batch(engine::prefs());
    user->set_gold(user->gold() - cost);
    user->FullHealth();
    GameConfigManager::SetDBDataChanged(true);
    return;
  }
  ServerManager* server = ServerManager::Instance();
  if (!engine::device().InternetReachable() || server == nullptr) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  server->ChargeHealthRequest(cost, Answered(&GamblePopup::OnChargeHealthRequestComplete),
                              Failed(&GamblePopup::OnChargeHealthRequestError));
}

void GamblePopup::OnChargeHealthRequestComplete(const ServerManager::Answer& answer) {
  const auto root = ServerManager::AnswerObject(answer);
  if (!root || !ServerManager::Accepted(answer)) {
    engine::Log::Warning("GamblePopup: chargeRequest.php refused (status " +
                         std::to_string(root ? json_util::GetInt(*root, "status", 0) : -1) + ")");
    if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  auto* user = UserManager::Instance();
  if (user) user->ParsingUserData(*root);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  // Runs after ParsingUserData so that a health value in the answer cannot undo the refill.
  if (user) user->FullHealth();
}

void GamblePopup::OnChargeHealthRequestError() {
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

// ---------------------------------------------------------------- start

void GamblePopup::ButtonStart() {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  // Not while a request of the hub is out, a box or the spinner is up, or the board turns: the
  // booster of an answer still to come would not reach the kitchen.
  if (Busy() || !IsTouchable()) return;
  if (user->GetHealth() < kStartHealth) {
    // The refill does not resume the start; once health is restored the player presses Start
    // again.
    ChargeFullButton(true);
    return;
  }
  const int stage = user->saveStageId;
  // The won spin's free-play mark survives a start that cannot go ahead.
  const int free_stage = game->free_stage;
  const auto& record = game->stageData;
  // The opening already asked for this stage; a second request would only throw the first away.
  const bool downloading = record.load_state == Brasswick::StageLoadState::kDownloading && record.download_stage_id == stage;
  // Init is skipped only when the running download is for this very stage. With stage 12 saved, a
  // download of 12 is waited for, while a download of 11 leads to Init(12).
  const Brasswick::StageLoadState state = downloading ? record.load_state : game->Init(stage);
  // Put back after Init and before either way on, so that a change Init makes to the mark does not
  // last.
  game->free_stage = free_stage;
  // Ready alone is not enough: the record might hold another stage, so the loaded id is compared
  // as well.
  if (state == Brasswick::StageLoadState::kReady && game->stageData.loaded_stage_id == stage) {
    StartLoadedStage(stage, free_stage);
    return;
  }
  if (state == Brasswick::StageLoadState::kDownloading) {
    // The stage and its free-play mark are kept as they were at the press, and PollStageLoad
    // finishes the start with them.
    waiting_start_ = true;
    waiting_stage_ = stage;
    waiting_free_stage_ = free_stage;
    if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(true);
    return;
  }
  engine::Log::Warning("GamblePopup: stage " + std::to_string(stage) + " could not be loaded; the stage does not start");
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringErrorUnknown);
}

// Finishes a start that ButtonStart left waiting. It returns at once while the download runs, so
// it can be called repeatedly.
void GamblePopup::PollStageLoad() {
  auto* game = GameManager::Instance();
  if (game == nullptr) return;
  const auto& record = game->stageData;
  if (record.load_state == Brasswick::StageLoadState::kDownloading) return;
  // Cleared as soon as the download has ended, before success or failure is known, so that one
  // press leads to one outcome.
  waiting_start_ = false;
  MenuScene* menu = menuScene_.get();
  if (menu) menu->ShowLoading(false);
  if (record.load_state == Brasswick::StageLoadState::kReady && record.loaded_stage_id == waiting_stage_) {
    StartLoadedStage(waiting_stage_, waiting_free_stage_);
    return;
  }
  engine::Log::Warning("GamblePopup: stage " + std::to_string(waiting_stage_) +
                       " did not arrive; the stage does not start");
  if (menu) menu->MessageBox(StringData::kStringNetworkError);
}

// The point where the start is paid for and cannot be taken back. It expects the game's record to
// hold this stage already.
void GamblePopup::StartLoadedStage(int stage, int free_stage) {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  // No new heart left: the stage is played for free.
  if (user->newHeart() <= 0 && free_stage < 0) free_stage = stage;
  // Any mark of 0 or more means a free game. With no hearts left a mark of -1 is replaced by the
  // stage id above; with 3 hearts it stays -1 and the game is not free.
  game->free_game_on = free_stage >= 0;
  game->free_stage = -1;
  // Lowered after the free-play test, so the last heart still pays for its own stage and only the
  // next one counts as free.
  user->DecNewHeart();
  user->IncreaseTryCount(stage);
  // The record already holds this stage, loaded by the hub just now.
  game->game_stage = stage;
  game->stageType = Brasswick::BWKStage::GetStageType(stage);
  // Called once the stage id, its type and the free-play mark are set, so the game starts with the
  // values of this stage.
  if (MenuScene* menu = menuScene_.get()) menu->StartGame();
  user->set_upgradeScreenOn(true);
  // Leaving: nothing of the hub answers a touch while the menu fades out.
  touch_enabled_ = false;
}
