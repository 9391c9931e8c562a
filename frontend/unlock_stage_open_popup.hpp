// The stage unlock (menu popup 17): offers the next block of 15 normal stages for 5 diamonds, for a gold
// price that grows with the player's progress, or for 25 recipe cards; asks for confirmation, pays once,
// raises the lock and reloads the menu scene.
#pragma once
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"
#include "profile/server_manager.hpp"

class UnlockStageOpenPopup : public BasePopup {
 public:
  static constexpr int kDiamondCost = 5;
  static constexpr int kCardCost = 25;
  static constexpr int kStagesPerBlock = 15;
  // unlockStageUsingDia: the way the player pays.
  static constexpr int kPayDiamonds = 1;
  static constexpr int kPayGold = 0;
  static constexpr int kPayCards = -1;

  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> UnlockCash, UnlockGold, UnlockCard;
  engine::Ref<engine::ui::Label> MessageText;

  // The gold price of an unlock at a stage progress.
  static int GoldCost(int stage_progress);

  void Init() override;
  void ButtonOpen();
  void ButtonOpenGold();
  void ButtonOpenCard();
  void UnlockStage(engine::SceneObject& go);
  void OnUnlockStageRequestComplete(const ServerManager::Answer& answer);
  void OnUnlockStageRequestError();

  // An unlock has been confirmed and is being paid or is out: nothing more is offered.
  bool unlocking() const { return unlocking_; }

  void Awake() override;

 private:
  // Tests the chosen balance: short, the message and the shop; else the confirm box.
  void Offer(int using_dia);
  // The balance the chosen way pays from, and its price.
  static int Balance(int using_dia);
  static int Price(int using_dia);
  void SetCosts();

  bool unlocking_ = false;
};

void BuildUnlockStageOpenPopup(engine::SceneObject& popup);
