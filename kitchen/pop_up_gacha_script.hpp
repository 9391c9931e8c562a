// The bonus roulette of the stage result screen: eight prizes on a board that the player spins once;
// the board stops on the slot the stage settlement named, and "Get" hands back to the result screen.
#pragma once
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

class PopUpGachaScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_oControl;
  bool touch_enabled_ = false;
  bool ticket_ = false;
  engine::Ref<engine::SceneObject> pin_;
  engine::Ref<engine::SceneObject> board_;
  engine::Ref<engine::SceneObject> item_back_;
  engine::Ref<engine::ui::Sprite> item_;
  engine::Ref<engine::SceneObject> button_get_;
  engine::Ref<engine::ui::Sprite> button_gamble_;
  engine::Ref<engine::ui::Label> label_;

  void Awake() override;
  void Start() override;
  void ButtonGamble();
  void ButtonGet();
  void OnSpinComplete();
  void SetControl(engine::Ref<engine::SceneObject> control) { m_oControl = std::move(control); }

 private:
  void Spin(int slot);
  engine::Routine PlaySound_();
  engine::Routine GetRewardRequest_();
};
