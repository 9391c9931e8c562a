// The free diamond roulette (menu popup 12): a watched rewarded video arms one spin of an eight-slot
// board of one or two diamonds, granted on the device in the local mode and by "freeDiaAwardRequest.php"
// otherwise, and shown in the reward popup, which starts the 30-minute cool-down.
#pragma once
#include <array>
#include <string>

#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"
#include "screens/roulette_spin.hpp"
#include "core/gift_item.hpp"

class AdmobManager;

class GambleFreePopup : public BasePopup {
 public:
  static constexpr int kSlotCount = roulette::kSlotCount;
  static constexpr std::string_view kAwardEndpoint = "freeDiaAwardRequest.php";

  // ---------------------------------------------------------------- fields (scene data and state)
  engine::Ref<AdmobManager> zeltoAd_;
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> GambleButton;
  engine::Ref<engine::SceneObject> GetButton;
  bool touch_enabled_ = true;
  engine::Ref<engine::SceneObject> result_popup_;
  engine::Ref<engine::SceneObject> pin_;
  engine::Ref<engine::SceneObject> board_;
  engine::Ref<engine::ui::Label> text_;
  std::array<GiftItem, kSlotCount> list{};
  bool alreadyShowAd = false;
  int spinGiftIndex = -1;
  bool adSpinButtonOn = false;
  // This opening showed the video whose reward arms the spin; a reward of any other video arms nothing.
  bool reward_asked_ = false;
  const std::array<std::string, kSlotCount> gamble_item = {"cash", "cash", "cash", "cash",
                                                           "cash", "cash", "cash", "cash"};
  static constexpr std::array<int, kSlotCount> gamble_digit = {2, 1, 1, 1, 2, 1, 1, 1};

  // ---------------------------------------------------------------- opening, buttons, spin
  void Init() override;
  void OnOpen() override { BasePopup::OnOpen(); }
  bool IsTouchable() override;
  void ButtonGet();
  void ButtonGamble();
  void Spin(int slot);
  void OnSpinComplete();
  engine::Routine PlaySound_();
  // Asks the server for the prize of the won slot and shows it only when the answer accepts.
  engine::Routine FreeDiaAward_(int amount);

  // The award request is out: the buttons refuse until it has ended.
  bool request_out() const { return request_out_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  AdmobManager* Ads() const { return zeltoAd_.get(); }
  void SetHelp(std::string text);
  void Skins();

  bool request_out_ = false;
};

// The popup object at its menu index: its panel content and this class.
void BuildGambleFreePopup(engine::SceneObject& popup);
