// The pre-stage hub (menu popup 11): an eight-slot booster roulette spun once per opening for gold or
// after a rewarded video, each booster for sale with diamonds or hearts, the item presets, the health
// gauge with its gold refill, and the Start button that takes the chosen stage into the kitchen.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/gamble_type.hpp"
#include "core/json_util.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/base_popup.hpp"
#include "core/bwk_stage.hpp"
#include "core/gift_item.hpp"
#include "profile/server_manager.hpp"

class AdmobManager;

class GamblePopup : public BasePopup {
 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kPresetCount = 8;
  // Booster ids run 0..12; 13 is the text shown for anything else.
  static constexpr int kLastBoosterText = 13;
  // Health below this at Start offers the refill instead; below the warning level the hub warns.
  static constexpr int kStartHealth = 10;
  static constexpr int kWarningHealth = 60;

  // One roulette slot as the table gives it for the chosen stage.
  struct SlotReward {
    std::string_view type;
    int value = 0;
    int tier = 1;     // diamonds of a direct purchase
    int booster = 0;  // what the kitchen receives
  };

  // ---------------------------------------------------------------- fields (scene data and state)
  engine::Ref<AdmobManager> admob_;
  engine::Ref<AdmobManager> zeltoAd_;
  std::array<engine::Ref<engine::SceneObject>, kSlotCount> Spin_Dia_Button{};
  std::array<engine::Ref<engine::SceneObject>, kSlotCount> Spin_Check{};
  std::array<engine::Ref<engine::SceneObject>, kPresetCount> Item_Button{};
  engine::Ref<engine::SceneObject> GameBoard;
  engine::Ref<engine::SceneObject> GambleButton, GetButton, StartButton;
  engine::Ref<engine::SceneObject> EventUI;
  engine::Ref<engine::ui::Label> StatusStage;
  engine::Ref<engine::ui::Sprite> Progress;
  engine::Ref<engine::ui::Label> GoldAmount;
  engine::Ref<engine::SceneObject> Charge_Button;
  engine::Ref<engine::ui::Sprite> Charge_Bar;
  engine::Ref<engine::ui::Label> ChargeTime_;
  engine::Ref<engine::ui::Label> ChargePercent_;
  const int MAX_HEART_USE = 7;
  const int NORMAL_HEART_USE = 3;
  bool heartOn = false;
  bool closePopup = false;
  GambleType gamble_type = kGambleCash;
  bool touch_enabled_ = true;
  bool ticket_ = false;
  engine::Ref<engine::SceneObject> result_popup_;
  engine::Ref<engine::SceneObject> pin_;
  engine::Ref<engine::SceneObject> board_;
  engine::Ref<engine::ui::Label> text_;
  json_util::json result_;
  Brasswick::MissionType mission = Brasswick::MISSION_NONE;
  bool ggang = false;
  std::string typer;
  std::array<GiftItem, kSlotCount> list{};
  bool alreadyShowAd = false;
  int spinCost = 500;
  std::array<int, kSlotCount> spinDiaCost{1, 1, 1, 1, 1, 1, 1, 1};
  bool getItem = false;
  int beforeGetItemIndex = -1;
  int getItemIndex = -1;
  int spinGiftIndex = -1;
  engine::Ref<engine::SceneObject> useGold;
  bool adSpinButtonOn = false;
  // This opening showed the video, or paid the spin, that arms it; a reward of any other video arms nothing.
  bool reward_asked_ = false;

  // ---------------------------------------------------------------- tables
  // Gold price of a spin for the chosen stage id.
  static int SpinCost(int stage_id);
  // The reward, tier and booster of a slot (0..7) for a stage id, its mission and its ggang flag.
  static SlotReward Slot(int slot, int stage_id, Brasswick::MissionType mission, bool ggang);
  // The booster id a slot index (or a preset's text index) stands for.
  static int BoosterId(int index, int stage_id, Brasswick::MissionType mission, bool ggang);
  // Hearts a direct purchase of a slot of that tier costs.
  int HeartPrice(int tier) const { return tier == 1 ? NORMAL_HEART_USE : MAX_HEART_USE; }

  // ---------------------------------------------------------------- opening and roulette
  void Init() override;
  void OnOpen() override;
  bool IsTouchable() override;
  void ButtonGetUseGold();
  void ButtonGet();
  void ButtonGamble();
  void Spin(int slot);
  void OnSpinComplete();
  void OnSpinRequestMain();
  void OnSpinRequestComplete(const ServerManager::Answer& answer);
  void OnSpinRequestError();
  int SetItemText(int index);
  void SetFreeItemText(int id);
  void Item_Button_Free(int index);
  void Spin_Dia_Appear();
  void Spin_Dia_Disappear();
  engine::Routine typeHelp();
  engine::Routine PlaySound_();
  void ButtonCloseConfirm();
  void ButtonCloseYes(engine::SceneObject& button);
  void CheckTicket();

  // ---------------------------------------------------------------- purchase, presets, health, start
  void ButtonGetUseDia_0() { ButtonGetUseDia(0); }
  void ButtonGetUseDia_1() { ButtonGetUseDia(1); }
  void ButtonGetUseDia_2() { ButtonGetUseDia(2); }
  void ButtonGetUseDia_3() { ButtonGetUseDia(3); }
  void ButtonGetUseDia_4() { ButtonGetUseDia(4); }
  void ButtonGetUseDia_5() { ButtonGetUseDia(5); }
  void ButtonGetUseDia_6() { ButtonGetUseDia(6); }
  void ButtonGetUseDia_7() { ButtonGetUseDia(7); }
  void ButtonGetUseDia(int slot);
  void ButtonBuyConfirm(int slot);
  void ButtonBuyYes(engine::SceneObject& button);
  void ButtonGetUseDiaExec();
  void OnItemRequestMain();
  void OnItemRequestComplete(const ServerManager::Answer& answer);
  void OnItemRequestError();

  void Item_Button_1() { Item_Button_Core(0); SetItemText(1); }
  void Item_Button_2() { Item_Button_Core(1); SetItemText(6); }
  void Item_Button_3() { Item_Button_Core(2); SetItemText(2); }
  void Item_Button_4() { Item_Button_Core(3); SetItemText(7); }
  void Item_Button_5() { Item_Button_Core(4); SetItemText(5); }
  void Item_Button_6() { Item_Button_Core(5); SetItemText(9); }
  void Item_Button_7() { Item_Button_Core(6); SetItemText(11); }
  void Item_Button_8() { Item_Button_Core(7); SetItemText(12); }
  void Item_Button_Core(int item);
  void Item_Button_Invalide() {}

  void SetHealthButton();
  void ChargeFullButton(bool low_battery_notice);
  void ButtonChargeYes(engine::SceneObject& button);
  void OnChargeHealthRequestComplete(const ServerManager::Answer& answer);
  void OnChargeHealthRequestError();

  void ButtonStart();

  // A request of the hub is out, or Start waits for its stage: every spend and Start are refused.
  bool Busy() const { return request_out_ || waiting_start_; }
  bool waiting_start() const { return waiting_start_; }

  void Awake() override;
  void Update() override;

 private:
  AdmobManager* Ads() const;
  void ShowChild(std::string_view name, bool shown);
  void PresetsAtOpening();
  void EventStrip();
  void Skins();
  // Settles the new-heart rule and the try count and leaves for the kitchen: the stage is loaded.
  void StartLoadedStage(int stage, int free_stage);
  // Start is waiting for the stage's download: proceeds or gives up once it has ended.
  void PollStageLoad();
  // Wraps a hub callback so that it runs only while the hub still exists, and marks the request ended.
  ServerManager::CommonComplete Answered(void (GamblePopup::*handler)(const ServerManager::Answer&));
  ServerManager::CommonError Failed(void (GamblePopup::*handler)());

  bool request_out_ = false;
  bool waiting_start_ = false;
  int waiting_stage_ = -1;
  int waiting_free_stage_ = -1;
};

// The popup object at its menu index: its panel content and this class.
void BuildGamblePopup(engine::SceneObject& popup);
