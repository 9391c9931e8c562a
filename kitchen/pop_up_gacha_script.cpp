/*
 * Runs the bonus roulette, whose prize is fixed before the wheel moves: slots and result are read
 * from the game manager. Start fills the slots and grants one ticket, ButtonGamble spends it, and
 * Spin turns the board so that it stops on the result. The end of that turn comes back as the
 * message OnSpinComplete, which reveals the prize and the Get button. ButtonGet then sends
 * "ExitGacha" to the control object. touch_enabled_ locks the buttons during the turn and after
 * Get.
 */
#include "kitchen/pop_up_gacha_script.hpp"

#include <string>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/tween_scale.hpp"
#include "screens/popup_support.hpp"

using popup_support::Game;
using popup_support::SetActive;
using popup_support::SetText;

namespace {

constexpr float kSpinTime = 3.0f;
constexpr double kFastSoundSeconds = 1.5;
constexpr double kLeaveSeconds = 0.2;
// An eighth of a full turn per slot, so slot 3 begins at 0.375 of a turn.
constexpr float kTurnsPerSlot = 0.125f;

engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
  return object != nullptr ? object->ref() : engine::Ref<engine::SceneObject>();
}

// A missing object or component gives an empty reference, so a scene without that piece is handled
// by the tests at each use.
template <class T>
engine::Ref<T> ComponentRef(engine::SceneObject* object) {
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  return component != nullptr ? component->template ref_as<T>() : engine::Ref<T>();
}

// "Value" and "Quantity" of a slot by the reward's kind word.
void FillSlotLabels(engine::SceneObject* slot, const GiftItem& reward) {
  // Both texts are written even when they stay empty, which clears what the slot showed before. A
  // heart reward of 1 gets no text and one of 3 gets "X 3"; an item is counted by its quantity,
  // not its value.
  std::string value;
  std::string quantity;
  if (reward.Is("gold") || reward.Is("point") || reward.Is("exp")) {
    value = BWK::ToCommaString(reward.value);
  } else if (reward.Is("heart") || reward.Is("chocolate") || reward.Is("cash") || reward.Is("point_gamble_ticket") ||
             reward.Is("magic_capsule") || reward.Is("cash_gamble_ticket")) {
    if (reward.value > 1) quantity = "X " + BWK::ToCommaString(reward.value);
  } else if (reward.Is("item")) {
    if (reward.quantity > 1) quantity = "X " + BWK::ToCommaString(reward.quantity);
  }
  SetText(popup_support::Child(slot, "Value"), value);
  SetText(popup_support::Child(slot, "Quantity"), quantity);
}

}  // namespace

void PopUpGachaScript::Awake() {
  RegisterMessage("ButtonGamble", [this] { ButtonGamble(); });
  RegisterMessage("ButtonGet", [this] { ButtonGet(); });
  RegisterMessage("OnSpinComplete", [this] { OnSpinComplete(); });
  // An argument that is not an object reference is ignored and the previous control stays.
  RegisterMessage("SetControl", [this](const engine::MessageArg& arg) {
    if (const auto* control = std::get_if<engine::Ref<engine::SceneObject>>(&arg)) SetControl(*control);
  });

  engine::SceneObject& self = gameObject();
  pin_ = RefOf(self.Find("Pin"));
  board_ = RefOf(self.Find("GambleBoard"));
  item_back_ = RefOf(self.Find("ItemBack"));
  item_ = ComponentRef<engine::ui::Sprite>(self.Find("Item"));
  button_get_ = RefOf(self.Find("Get"));
  button_gamble_ = ComponentRef<engine::ui::Sprite>(self.Find("Gamble"));
  label_ = ComponentRef<engine::ui::Label>(self.Find("Label"));
  popup_support::SetSprite(board_.get(), "board_point");
  if (item_back_) {
    engine::tween::Args spin;
    // The amount is in turns, as in Spin: ten turns in 30 seconds, or one every three seconds.
    spin.z = -10.0f;
    spin.with_time(30.0f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::loop).local();
    engine::tween::RotateBy(*item_back_, spin);
  }
}

void PopUpGachaScript::Start() {
  touch_enabled_ = true;
  // The single ticket. ButtonGamble takes it away and nothing but Start gives it back, so the
  // wheel turns at most once for each Start.
  ticket_ = true;
  SetActive(item_back_.get(), false);
  if (item_) SetActive(&item_->gameObject(), false);
  SetActive(button_get_.get(), false);
  if (label_) label_->set_text("Great Job!\nA free Spin has arrived.\nSpin and claim your reward!");

  const GameManager& game = Game();
  for (int k = 0; k < GameManager::kGambleSlots; ++k) {
    engine::SceneObject* slot = popup_support::Child(board_, "Slot" + std::to_string(k));
    const auto& reward = game.stage_gamble_items[k];
    // A slot without a scene object or without a reward is skipped and keeps the look it has in
    // the scene.
    if (slot == nullptr || !reward) continue;
    popup_support::SetSprite(slot->Find("Icon"), reward->GetSpriteIconName());
    FillSlotLabels(slot, *reward);
  }
}

void PopUpGachaScript::ButtonGamble() {
  if (!touch_enabled_) return;
  popup_support::PlaySound(SoundData::kSoundButton);
  if (!ticket_) return;
  ticket_ = false;
  Spin(Game().stage_gamble_result);
}

void PopUpGachaScript::Spin(int slot) {
  const GameManager& game = Game();
  if (slot < 0 || slot >= GameManager::kGambleSlots || !game.stage_gamble_items[slot]) {
    // Nothing to stop on: the roulette hands back at once instead of showing a prize nobody grants.
    engine::Log::Warning("bonus roulette: slot " + std::to_string(slot) + " holds no prize");
    if (m_oControl) m_oControl->SendMessage("ExitGacha");
    return;
  }
  touch_enabled_ = false;
  if (pin_) {
    pin_->transform().set_localPosition({-198.0f, 178.0f, 0.0f});
    engine::tween::Args bob;
    bob.y = 0.01f;
    bob.with_time(0.2f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::pingPong);
    engine::tween::MoveBy(*pin_, bob);
  }
  engine::Random& random = engine::cosmetic_random();
  // a is a whole number of extra turns, there for show only. r moves the stop by up to one slot's
  // width, so the wheel halts at varying points inside the slot instead of on its edge; a larger r
  // could show the neighbour's prize.
  const int a = random.Range(5, 10);
  const float r = random.Range(0.001f, 0.125f);
  if (board_) {
    const float z0 = board_->transform().localEulerAngles().z;
    engine::tween::Args turn;
    // The last term cancels the board's present angle. For slot 3, a = 6, r = 0.05 and z0 = 90 the
    // sum is 0.05 + 6.375 - 0.25 = 6.175 turns. Added to the quarter turn already there, this
    // makes 6.425, which is 0.425 past a whole turn and inside slot 3's span of 0.375 to 0.5.
    turn.z = r + (static_cast<float>(slot) * kTurnsPerSlot + static_cast<float>(a)) + z0 / -360.0f;
    turn.with_time(kSpinTime).with_ease(engine::tween::Ease::easeInOutQuad).local();
    // The name must match the message registered in Awake, since this is what brings the Get
    // button up.
    turn.on_complete_message("OnSpinComplete", gameObject().ref());
    engine::tween::RotateBy(*board_, turn);
  }
  StartRoutine(PlaySound_(), "PlaySound_");
}

engine::Routine PopUpGachaScript::PlaySound_() {
  popup_support::PlaySound(SoundData::kRoulettePoint, true);
  // The switch to the slow sound comes after 1.5 seconds, halfway through the three-second turn;
  // changing the spin time calls for changing this too.
  co_await engine::WaitSeconds(kFastSoundSeconds);
  popup_support::StopSound(SoundData::kRoulettePoint);
  popup_support::PlaySound(SoundData::kRouletteSlow);
}

void PopUpGachaScript::OnSpinComplete() {
  if (pin_) engine::tween::Stop(*pin_);
  popup_support::PlaySound(SoundData::kRouletteGift);
  // Unlocks the Get button. The Gamble button cannot start another turn, as the ticket is spent
  // and the button is hidden below.
  touch_enabled_ = true;
  SetActive(item_back_.get(), true);
  const GameManager& game = Game();
  const int slot = game.stage_gamble_result;
  // Checked again because the slot is read afresh from the game manager; without a valid prize the
  // icon and the text are left as they were.
  const bool valid = slot >= 0 && slot < GameManager::kGambleSlots && game.stage_gamble_items[slot].has_value();
  if (item_) {
    SetActive(&item_->gameObject(), true);
    if (valid) item_->set_spriteName(game.stage_gamble_items[slot]->GetSpriteIconName());
    if (auto* scale = item_->gameObject().GetComponent<engine::ui::TweenScale>()) scale->PlayForward();
  }
  SetActive(button_get_.get(), true);
  if (label_ && valid) label_->set_text(game.stage_gamble_items[slot]->ToLabelString() + "\nCongratulations!");
  if (button_gamble_) button_gamble_->gameObject().SetActive(false);
}

void PopUpGachaScript::ButtonGet() {
  if (!touch_enabled_) return;
  popup_support::PlaySound(SoundData::kSoundButton);
  // Locked for good until the next Start, so a second press cannot send "ExitGacha" twice.
  touch_enabled_ = false;
  StartRoutine(GetRewardRequest_(), "GetRewardRequest_");
}

// No request is sent here: the loading sign shows for 0.2 seconds and then the control object is
// told to leave. Granting the prize is not part of this step.
engine::Routine PopUpGachaScript::GetRewardRequest_() {
  popup_support::ShowLoading(true);
  co_await engine::WaitSeconds(kLeaveSeconds);
  popup_support::ShowLoading(false);
  if (m_oControl) m_oControl->SendMessage("ExitGacha");
}
