// Menu popup 26: the operator mail waiting in the player record (diamonds, gold, cards and one kind of
// booster item), or the fixed event-join reward, claimed with the game server's "gmRequest.php".
#pragma once
#include <array>
#include <string_view>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"
#include "profile/server_manager.hpp"

class MailboxPopup : public BasePopup {
 public:
  static constexpr int GM_DIA = 20;
  static constexpr int GM_GOLD = 10000;
  static constexpr float kRowY = -60.0f;
  // x of the shown rows, by the number shown (row) and the place among them (column).
  static constexpr std::array<std::array<float, 4>, 4> kRowX = {{
      {0, 0, 0, 0},
      {-90, 90, 0, 0},
      {-180, 0, 180, 0},
      {-270, -90, 90, 270},
  }};

  engine::Ref<engine::SceneObject> Gm_Dia, Gm_Gold, Gm_Card, Gm_Item;
  engine::Ref<engine::ui::Label> diaLabel, goldLabel, ticketLabel, itemLabel;
  engine::Ref<engine::ui::Label> messageLabel, claimLabel;
  bool event_join = false;
  int DB_dia = 0, DB_gold = 0, DB_card = 0, DB_item = 0, DB_item_index = 0;

  // The sprite of a booster item by its index ("item_drink" for any index outside 0 to 6).
  static std::string_view ItemSprite(int item_index);

  void Init() override;
  void InitMailBox(int event_j, int dia, int gold, int card, int item, int item_index);
  void Claim();
  void OnDBMovedGMRequestComplete(const ServerManager::Answer& answer);
  void OnGMRequestComplete(const ServerManager::Answer& answer);
  void OnGMRequestError();

  // A claim is on its way to the server.
  bool request_out() const { return request_out_; }

  void Awake() override;

 private:
  // Finds the rows and labels under the panel; the menu fills the mailbox before its first opening.
  void Bind();
  void Refused();

  bool bound_ = false;
  bool request_out_ = false;
};

// Builds popup 26's content on its object.
void BuildMailboxPopup(engine::SceneObject& popup);
