// The free diamond roulette's opening, per-frame step, video and spin buttons, the prize on the device or
// through the server, and its scene data.
#include "frontend/gamble_free_popup.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/game_string_data.hpp"
#include "core/sound_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/admob_manager.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::SetObjectShown;
using scene_build::SetSpriteSkin;

namespace {

void PlaySound(SoundData::ID id) {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

// Where the pointer stands while the board turns.
constexpr engine::Vec3 kPinAt{-198, 178, 0};

}  // namespace

// Keeps refs to the children by the names BuildGambleFreePopup gives them; a missing one leaves
// its ref empty. Init later points pin_ at another child.
void GambleFreePopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get()) {
    if (SceneObject* pin = panel->FindChild("Pin")) pin_ = pin->ref();
    if (SceneObject* board = panel->FindChild("GambleBoard")) board_ = board->ref();
    if (SceneObject* title = panel->FindChild("Title")) Title = title->ref();
    if (SceneObject* gamble = panel->FindChild("GambleButton")) GambleButton = gamble->ref();
    if (SceneObject* get = panel->FindChild("GetButton")) GetButton = get->ref();
  }
  if (SceneObject* ads = world().FindObject(AdmobManager::kObjectName, true))
    if (auto* component = ads->GetComponent<AdmobManager>()) zeltoAd_ = component->ref_as<AdmobManager>();
  // Makes the method reachable by its name on this object, which Spin hands to the roulette
  // helper. Spin also calls it directly when nothing turns.
  RegisterMessage("OnSpinComplete", [this] { OnSpinComplete(); });
}

// touch_enabled_ is false from ButtonGamble until OnSpinComplete, so the handlers that ask here
// ignore taps while the board turns. An open result popup blocks them as well.
bool GambleFreePopup::IsTouchable() {
  if (!BasePopup::IsTouchable() || !touch_enabled_) return false;
  SceneObject* result = result_popup_.get();
  return result == nullptr || !result->activeSelf();
}

void GambleFreePopup::SetHelp(std::string text) {
  if (engine::ui::Label* label = text_.get()) label->set_text(std::move(text));
}

void GambleFreePopup::Init() {
  BasePopup::Init();
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  SceneObject* panel = panel_.get();
  if (user == nullptr || game == nullptr || panel == nullptr) return;

  // Both pointers stand at the same place and only this one is shown. pin_ moves over to it so
  // that Spin acts on the visible pointer.
  if (SceneObject* mission = panel->FindChild("PinMission")) {
    mission->SetActive(true);
    pin_ = mission->ref();
  }
  if (SceneObject* pin = panel->FindChild("Pin")) pin->SetActive(false);
  if (SceneObject* help = panel->Find("ItemBG/text"))
    if (auto* label = help->GetComponent<engine::ui::Label>()) text_ = label->ref_as<engine::ui::Label>();
  SetHelp(GameManager::GetGameString(GameStringData::kString_Gamble_Free_Ad));

  touch_enabled_ = true;
  if (MenuScene* menu = menuScene_.get())
    if (SceneObject* result = menu->GetPopupGameObject(MenuScene::kPopupGambleResult)) result_popup_ = result->ref();

  for (int k = 0; k < kSlotCount; ++k) {
    // The pictures come from the same two tables OnSpinComplete pays from, so what slot k shows is
    // what slot k gives.
    list[k].Init(gamble_item[k], gamble_digit[k], 1);
    SceneObject* slot = board_.get() ? board_.get()->FindChild("Slot" + std::to_string(k)) : nullptr;
    if (slot == nullptr) continue;
    if (SceneObject* icon = slot->FindChild("Icon"))
      if (auto* sprite = icon->GetComponent<engine::ui::Sprite>()) sprite->set_spriteName(list[k].GetSpriteIconName());
    GameManager::SetLabel(slot->FindChild("Value"), list[k].value);
    GameManager::SetLabel(slot->FindChild("Quantity"), "");
  }

  // Every opening starts without an armed spin: no video asked for, no reward pending on the
  // shared user object, and both buttons hidden until Update shows them.
  adSpinButtonOn = false;
  alreadyShowAd = false;
  reward_asked_ = false;
  user->rewardSpin = false;
  SetObjectShown(GetButton, false);
  SetObjectShown(GambleButton, false);
  // -1 stands for no slot, and OnSpinComplete refuses it.
  spinGiftIndex = -1;
  user->randomGift = -1;
  user->buyPrevItem = -1;
  game->free_stage = -1;
  Skins();
}

void GambleFreePopup::Skins() {
  auto* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  SceneObject* title = Title.get();
  SceneObject* gamble = GambleButton.get();
  // Both labels are emptied first because the Korean and English skins are used without label
  // text; only the other languages fill them again below. A change of language thus leaves no old
  // words over a picture.
  GameManager::SetLabel(title ? title->FindChild("TitleLabel") : nullptr, "");
  GameManager::SetLabel(gamble ? gamble->FindChild("ButtonLabel") : nullptr, "");
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    const std::string prefix = lang == GameManager::KOREAN_LANG ? "" : "en_";
    SetSpriteSkin(title, prefix + "title_cash_gamble");
    SetSpriteSkin(gamble, prefix + "gamble_stage");
    SetSpriteSkin(GetButton.get(), prefix + "ad_view");
    return;
  }
  SetSpriteSkin(title, "none_title_506x76", engine::ui::Border{100, 0, 100, 0});
  GameManager::SetLabel(title ? title->FindChild("TitleLabel") : nullptr,
                        GameManager::GetUiString(UiStringData::kStringGambleFreeTitle));
  SetSpriteSkin(gamble, "none_blue_button_216x80", engine::ui::Border{30, 30, 30, 30});
  GameManager::SetLabel(gamble ? gamble->FindChild("ButtonLabel") : nullptr,
                        GameManager::GetUiString(UiStringData::kStringSpinButton));
  SetSpriteSkin(GetButton.get(), "en_ad_view");
}

void GambleFreePopup::Update() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  MenuScene* menu = menuScene_.get();
  if (engine::input().BackPressed() && (menu == nullptr || menu->IsTopmostPopup(gameObject()))) ButtonClose();
  // adSpinButtonOn lets this happen once per opening, the first time a video is ready. After
  // ButtonGet has hidden the button, only OnSpinComplete can bring it back before the next Init.
  if (AdmobManager* ads = Ads(); ads != nullptr && ads->RewardVideoAdReady() && !adSpinButtonOn) {
    adSpinButtonOn = true;
    SetObjectShown(GetButton, true);
  }
  // The reward flag is shared through the user object, so it counts only together with
  // reward_asked_, which says that this popup showed the video. Clearing both arms one spin per
  // reward.
  if (user->rewardSpin && reward_asked_) {
    user->rewardSpin = false;
    reward_asked_ = false;
    // Makes ButtonGet ignore further taps until OnSpinComplete allows another video or the popup
    // is opened again.
    alreadyShowAd = true;
    SetObjectShown(GambleButton, true);
    SetHelp(GameManager::GetGameString(GameStringData::kString_Gamble_Free_Congra_Spin));
  }
}

void GambleFreePopup::ButtonGet() {
  // request_out_ is asked as well because touch is already enabled again while the server is still
  // answering for the last prize.
  if (alreadyShowAd || request_out_ || !IsTouchable()) return;
  PlaySound(SoundData::kSoundButton);
  if (AdmobManager* ads = Ads(); ads != nullptr && ads->RewardVideoAdReady()) {
    // Only the reward of this video may arm the spin: the flag is cleared before it shows.
    if (auto* user = UserManager::Instance()) user->rewardSpin = false;
    reward_asked_ = true;
    ads->ShowRewardVideo();
  }
  // Hidden whether or not a video could be shown.
  SetObjectShown(GetButton, false);
}

void GambleFreePopup::ButtonGamble() {
  if (!IsTouchable() || request_out_) return;
  // Closed before the draw so that a second tap cannot draw again during the turn; OnSpinComplete
  // opens it again.
  touch_enabled_ = false;
  PlaySound(SoundData::kSoundButton);
  SetObjectShown(GambleButton, false);
  // The prize is settled before the board moves. The turn only leads to this slot, and
  // OnSpinComplete pays from the same index.
  spinGiftIndex = engine::gameplay_random().Range(0, kSlotCount);
  Spin(spinGiftIndex);
}

void GambleFreePopup::Spin(int slot) {
  const bool turning = roulette::Spin(pin_.get(), kPinAt, board_.get(), slot, gameObject());
  StartRoutine(PlaySound_(), "PlaySound_");
  // When nothing turns, no end of a turn will be reported. The direct call still pays the prize
  // and enables touch, which would otherwise stay off.
  if (!turning) OnSpinComplete();
}

// Plays the pointer sound for 1.5 seconds and then changes to the slowing one. The manager is
// fetched again after the wait because it may be gone by then.
engine::Routine GambleFreePopup::PlaySound_() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRoulettePoint, true);
  co_await engine::WaitSeconds(1.5);
  if (auto* sound = SoundManager::Instance()) {
    sound->StopSound(SoundData::kRoulettePoint);
    sound->PlaySound(SoundData::kRouletteSlow);
  }
}

// Ends the turn: stops the pointer, opens touch and pays the prize of spinGiftIndex. In the local
// mode the cash is added on the device at once; otherwise FreeDiaAward_ asks the server and shows
// the prize only after it accepts.
void GambleFreePopup::OnSpinComplete() {
  if (SceneObject* pin = pin_.get()) engine::tween::Stop(*pin);
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  touch_enabled_ = true;
  if (spinGiftIndex < 0 || spinGiftIndex >= kSlotCount) {
    engine::Log::Warning("GambleFreePopup: spin slot " + std::to_string(spinGiftIndex) + " is not a slot; no prize");
    return;
  }
  const std::size_t slot = static_cast<std::size_t>(spinGiftIndex);
  user->randomGift = spinGiftIndex;
  const int amount = gamble_digit[slot];
  if (gamble_item[slot] == "cash" && amount > 1) PlaySound(SoundData::kVoiceWow);
  if (GameConfigManager::DBMoved() == 1) {
    // The batch spans the day's count and the cash, so the writes for one prize stay together.
    engine::PrefsBatch batch(engine::prefs());
    // The day's count came from a server answer: it counts on from within 0..5.
    const int used = std::clamp(user->daily_free_cash(), 0, 5);
    if (used != user->daily_free_cash())
      engine::Log::Warning("GambleFreePopup: daily_free_cash " + std::to_string(user->daily_free_cash()) +
                           " outside 0..5, counted from " + std::to_string(used));
    user->set_daily_free_cash(used + 1);
    user->add_cash(amount);
    if (MenuScene* menu = menuScene_.get()) menu->AwardPopupReq("cash", amount);
    GameConfigManager::SetDBDataChanged(true);
  } else {
    StartRoutine(FreeDiaAward_(amount), "FreeDiaAward_");
  }
  // A one-time permission for another video in this opening. alreadyShowAd has to be cleared along
  // with it, or ButtonGet would return at once although its button is visible.
  if (user->daily_free_spin) {
    SetObjectShown(GetButton, true);
    alreadyShowAd = false;
    user->daily_free_spin = false;
  }
  SetHelp(GameManager::GetGameString(GameStringData::kString_Congratulation));
}

// Reports the prize to the server and waits behind the loading spinner. A failed or refused
// request leaves a message ID in refusal, which is shown only after the spinner is hidden.
engine::Routine GambleFreePopup::FreeDiaAward_(int amount) {
  // Blocks both buttons during the wait, and tells OnDisable that a spinner is up and has to be
  // hidden.
  request_out_ = true;
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(true);
  auto* user = UserManager::Instance();
  const engine::net::FormFields fields = {{"user_id", user ? user->userId : std::string()},
                                          {"reward_digit", std::to_string(amount)}};
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + std::string(kAwardEndpoint), fields,
                                              user ? user->MakeHeaders() : engine::net::Headers{});
  co_await request->Wait();

  const ServerManager::Answer& answer = request->response();
  const auto root = ServerManager::AnswerObject(answer);
  const std::string what = "GambleFreePopup: " + std::string(kAwardEndpoint);
  // The menu and the user are looked up again, since either may have gone while the request was
  // out.
  MenuScene* menu = menuScene_.get();
  user = UserManager::Instance();
  std::optional<StringData::ID> refusal;
  if (!answer.ok()) {
    engine::Log::Warning(what + " failed: " + answer.error + "; no prize");
    refusal = StringData::kStringNetworkError;
  } else if (!root || !ServerManager::Accepted(answer)) {
    // A refusal grants nothing: no prize shown, no cool-down.
    const json_util::json* status = root ? json_util::Find(*root, "status") : nullptr;
    engine::Log::Warning(what + " refused: status " + (status ? std::to_string(json_util::AsInt(*status)) : "none") +
                         ", length " + std::to_string(answer.text.size()) + "; no prize");
    refusal = StringData::kStringErrorUnknown;
  } else {
    engine::Log::Info(what + " answered: status 0, length " + std::to_string(answer.text.size()));
    // The device adds no cash of its own on this path; the user data is taken from the server's
    // answer.
    if (user) user->ParsingUserData(*root);
    if (menu) menu->AwardPopupReq("cash", amount);
  }
  co_await engine::NextFrame();
  // The spinner is let go before a box opens, so that the box's own hide cannot count twice.
  request_out_ = false;
  // Another frame has passed, so the menu is fetched once more. request_out_ is already false
  // here, which keeps OnDisable from hiding the same spinner a second time.
  menu = menuScene_.get();
  if (menu == nullptr) co_return;
  menu->ShowLoading(false);
  if (refusal) menu->MessageBox(*refusal);
}

void GambleFreePopup::OnDisable() {
  // The award routine ends with the popup: it lets go of the spinner it showed.
  if (request_out_) {
    // Cleared here because the stopped routine no longer reaches its own reset; left set, it would
    // block both buttons at the next opening.
    request_out_ = false;
    engine::Log::Warning("GambleFreePopup: closed while " + std::string(kAwardEndpoint) + " was out; its answer is dropped");
    if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(false);
  }
  BasePopup::OnDisable();
}

// ---------------------------------------------------------------- scene data

void BuildGambleFreePopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have a child named Panel; the result is dereferenced at once.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "gamble_free_bg", {1000, 640});
  GambleFreePopup& roulette = popup.AddComponent<GambleFreePopup>();
  auto bind = [&roulette](SceneObject& button, void (GambleFreePopup::*handler)()) { BindClick(button, roulette, handler); };

  SceneObject& title = SpriteChild(panel, "Title", "title_cash_gamble", {506, 76}, {0, 280, 0});
  LabelChild(title, "TitleLabel");

  // The turning board with the eight prizes around its centre, and its two pointers above it.
  SceneObject& board = SpriteChild(panel, "GambleBoard", "gamble_board", {440, 440}, {-198, -42, 0});
  for (int k = 0; k < GambleFreePopup::kSlotCount; ++k) {
    // Starts at a quarter turn, the top, and goes clockwise by an eighth of a turn per slot at a
    // radius of 150: slot 0 lies at (0, 150), slot 2 at (150, 0) and slot 4 at (0, -150).
    const float angle = 1.5707964f - 0.7853982f * static_cast<float>(k);
    SceneObject& slot = Child(board, "Slot" + std::to_string(k), {150.0f * std::cos(angle), 150.0f * std::sin(angle), 0});
    SpriteChild(slot, "Icon", "", {80, 80});
    LabelChild(slot, "Value", {}, {0, -40, 0});
    LabelChild(slot, "Quantity", {}, {30, -40, 0});
  }
  // The board's centre is at y = -42 and it is 440 high, so its top edge is at -42 + 220 = 178.
  // That is the height of kPinAt, and both pointers therefore stand on the edge above slot 0.
  SpriteChild(panel, "Pin", "gamble_pin", {60, 80}, kPinAt);
  SpriteChild(panel, "PinMission", "gamble_pin_mission", {60, 80}, kPinAt);

  SceneObject& help = SpriteChild(panel, "ItemBG", "item_bg", {420, 120}, {250, 100, 0});
  LabelChild(help, "text");

  bind(ButtonChild(panel, "GetButton", "ad_view", {216, 80}, {250, -60, 0}), &GambleFreePopup::ButtonGet);
  SceneObject& gamble = ButtonChild(panel, "GambleButton", "gamble_stage", {216, 80}, {250, -170, 0});
  LabelChild(gamble, "ButtonLabel");
  bind(gamble, &GambleFreePopup::ButtonGamble);
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {460, 280, 0}), &GambleFreePopup::ButtonClose);
}
