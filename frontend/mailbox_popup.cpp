/*
 * Shows the waiting mail, sends a claim for it and turns the answer into credited goods.
 * InitMailBox copies the amounts into the DB_ fields, and Claim works from those, so it has
 * nothing to send until they are filled. With DBMoved at 1 the popup adds the amounts to the
 * player's record itself; otherwise the record is parsed anew from the server's answer. Both
 * success paths zero the DB_ fields, while a refusal or a failed request leaves them for another
 * try. request_out_ spans the time from sending to the answer and keeps claims from overlapping.
 */
#include "frontend/mailbox_popup.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::BindClick;
using scene_build::ComponentAtPath;
using scene_build::ObjectAtPath;

namespace {

// Adds in 64 bits and limits the sum to the int range, so a large gift stops at INT_MAX instead of
// overflowing: 2147483000 + 10000 gives 2147483647.
int AddClamped(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT_MIN, INT_MAX));
}

// The place in this list is the item index, so the order must not change: index 2 gives
// "item_energy".
constexpr std::array<std::string_view, 7> kItemSprites = {"item_speed", "item_flying_dish", "item_energy",
                                                          "item_tree",  "item_three_hand",  "item_alarm",
                                                          "item_giftbox"};

}  // namespace

std::string_view MailboxPopup::ItemSprite(int item_index) {
  if (item_index < 0 || item_index >= static_cast<int>(kItemSprites.size())) return "item_drink";
  return kItemSprites[static_cast<std::size_t>(item_index)];
}

void MailboxPopup::Awake() {
  BasePopup::Awake();
  Bind();
}

void MailboxPopup::Bind() {
  if (bound_) return;
  SceneObject* panel = gameObject().FindChild("Panel");
  if (panel == nullptr) return;
  // Set only once the panel is found. A call made before the panel exists changes nothing, and the
  // next one, from Awake or InitMailBox, tries again.
  bound_ = true;
  Gm_Dia = ObjectAtPath(panel, "Gm_Dia");
  Gm_Gold = ObjectAtPath(panel, "Gm_Gold");
  Gm_Card = ObjectAtPath(panel, "Gm_Card");
  Gm_Item = ObjectAtPath(panel, "Gm_Item");
  diaLabel = ComponentAtPath<engine::ui::Label>(panel, "Gm_Dia/Label");
  goldLabel = ComponentAtPath<engine::ui::Label>(panel, "Gm_Gold/Label");
  ticketLabel = ComponentAtPath<engine::ui::Label>(panel, "Gm_Card/Label");
  itemLabel = ComponentAtPath<engine::ui::Label>(panel, "Gm_Item/Label");
  messageLabel = ComponentAtPath<engine::ui::Label>(panel, "Message");
  claimLabel = ComponentAtPath<engine::ui::Label>(panel, "ClaimButton/ClaimLabel");
}

void MailboxPopup::Init() { BasePopup::Init(); }

void MailboxPopup::InitMailBox(int event_j, int dia, int gold, int card, int item, int item_index) {
  Bind();
  event_join = event_j == 1;
  // The event reward replaces whatever amounts were passed in: 20 diamonds and 10000 gold, with no
  // cards or items.
  if (event_join) {
    dia = GM_DIA;
    gold = GM_GOLD;
    card = 0;
    item = 0;
  }
  struct Row {
    engine::Ref<SceneObject>& row;
    engine::Ref<engine::ui::Label>& label;
    int amount;
  };
  const std::array<Row, 4> rows = {{{Gm_Dia, diaLabel, dia}, {Gm_Gold, goldLabel, gold},
                                     {Gm_Card, ticketLabel, card}, {Gm_Item, itemLabel, item}}};
  // Collects only the rows that are visible and really exist, in the order of the list above, so
  // that the layout below leaves no gap for a hidden or absent one.
  std::array<SceneObject*, 4> shown{};
  std::size_t count = 0;
  for (const Row& r : rows) {
    SceneObject* row = r.row.get();
    const bool show = r.amount >= 1;
    if (row != nullptr) row->SetActive(show);
    if (!show) continue;
    if (engine::ui::Label* label = r.label.get()) label->set_text("+" + std::to_string(r.amount));
    if (row != nullptr) shown[count++] = row;
  }
  if (item >= 1)
    if (SceneObject* row = Gm_Item.get())
      if (auto* sprite = row->GetComponent<engine::ui::Sprite>()) sprite->set_spriteName(std::string(ItemSprite(item_index)));
  if (engine::ui::Label* l = messageLabel.get()) l->set_text(GameManager::GetString(StringData::kStringMailDelivered));
  if (engine::ui::Label* l = claimLabel.get()) l->set_text(GameManager::GetString(StringData::kStringMailClaim));
  // The number of visible rows picks the line of kRowX. With gold 500 and 2 cards, count is 2 and
  // the rows stand at -90 and 90. With no rows the loop does not run, so count - 1 is never used
  // at zero.
  for (std::size_t k = 0; k < count; ++k)
    shown[k]->transform().set_localPosition({kRowX[count - 1][k], kRowY, 0});
  DB_dia = dia;
  DB_gold = gold;
  DB_card = card;
  DB_item = item;
  DB_item_index = item_index;
}

void MailboxPopup::Claim() {
  // One claim per mail: not while a box, the spinner, the slide-out or an earlier claim is under way.
  if (!IsTouchable() || closing() || request_out_ || !gameObject().activeInHierarchy()) return;
  // Credited mail leaves nothing to claim until the menu fills the mailbox again.
  if (DB_dia <= 0 && DB_gold <= 0 && DB_card <= 0 && DB_item <= 0) return;
  MenuScene* menu = menuScene_.get();
  if (!engine::device().InternetReachable()) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  auto* server = ServerManager::Instance();
  if (server == nullptr) return;
  request_out_ = true;
  // Read when the claim is sent and captured, so the answer is handled in the mode the claim was
  // made in, even if DBMoved changes meanwhile.
  const bool local = GameConfigManager::DBMoved() == 1;
  auto self = ref_as<MailboxPopup>();
  server->GMRequest(
      [self, local](const ServerManager::Answer& answer) {
        MailboxPopup* popup = self.get();
        if (popup == nullptr) {
          engine::Log::Warning("MailboxPopup: a mail answer came after the mailbox was gone; it is dropped");
          return;
        }
        // Cleared before the handler runs, so that after a refusal or an error the player can
        // claim again.
        popup->request_out_ = false;
        if (local) popup->OnDBMovedGMRequestComplete(answer);
        else popup->OnGMRequestComplete(answer);
      },
      [self] {
        if (MailboxPopup* popup = self.get()) {
          popup->request_out_ = false;
          popup->OnGMRequestError();
        }
      });
}

void MailboxPopup::Refused() {
  engine::Log::Warning("MailboxPopup: the server refused the mail claim; the mail stays");
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringErrorUnknown);
}

void MailboxPopup::OnDBMovedGMRequestComplete(const ServerManager::Answer& answer) {
  if (!ServerManager::Accepted(answer)) {
    Refused();
    return;
  }
  // The credit and its unsent-changes mark are kept together or not at all.
  engine::PrefsBatch batch(engine::prefs());
  auto* user = UserManager::Instance();
  if (user != nullptr) {
    user->event_join = 0;
    user->gm_dia = user->gm_gold = user->gm_card = user->gm_item = user->gm_item_index = 0;
    // These calls read the DB_ fields, which are zeroed only after the credit.
    user->add_cash(DB_dia);
    user->set_gold(AddClamped(user->gold(), DB_gold));
    user->set_upgrade_ticket(AddClamped(user->upgrade_ticket(), DB_card));
    if (DB_item != 0) {
      // An index outside the items is moved to the nearest valid one rather than losing the gift:
      // -1 becomes 0, and anything too large becomes MAX_ITEM_ID - 1.
      const int index = std::clamp(DB_item_index, 0, UserManager::MAX_ITEM_ID - 1);
      if (index != DB_item_index)
        engine::Log::Warning("MailboxPopup: mail item " + std::to_string(DB_item_index) + " is no item; credited to item " +
                             std::to_string(index));
      user->AddItemId(index, DB_item);
    }
  }
  // Credited once: a second answer (or a second claim) finds nothing left to credit.
  DB_dia = DB_gold = DB_card = DB_item = DB_item_index = 0;
  event_join = false;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  ButtonClose();
  // Still inside the batch, which lasts to the end of the method, so the mark is stored along with
  // the credit.
  GameConfigManager::SetDBDataChanged(true);
}

void MailboxPopup::OnGMRequestComplete(const ServerManager::Answer& answer) {
  const auto root = ServerManager::AnswerObject(answer);
  if (!root || !ServerManager::Accepted(answer)) {
    Refused();
    return;
  }
  // The answer carries the player's data, so nothing is added by hand here; adding the DB_ amounts
  // as well would credit the mail twice.
  if (auto* user = UserManager::Instance()) user->ParsingUserData(*root);
  DB_dia = DB_gold = DB_card = DB_item = DB_item_index = 0;
  event_join = false;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  ButtonClose();
}

void MailboxPopup::OnGMRequestError() {
  // The retry box's OK sends the same claim again; the mail stays until a success.
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

// ---------------------------------------------------------------- scene data

void BuildMailboxPopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "messagebox_bg_blue", {700, 440});
  LabelChild(SpriteChild(panel, "Title", "title_mailbox", {506, 76}, {0, 190, 0}), "TitleLabel");
  LabelChild(panel, "Message", {}, {0, 70, 0});
  struct RowArt {
    std::string_view name, sprite;
  };
  for (const RowArt& r : {RowArt{"Gm_Dia", "cash"}, RowArt{"Gm_Gold", "gold"}, RowArt{"Gm_Card", "ticket"},
                          RowArt{"Gm_Item", "item_drink"}}) {
    SceneObject& row = SpriteChild(panel, std::string(r.name), std::string(r.sprite), {96, 96}, {0, MailboxPopup::kRowY, 0});
    LabelChild(row, "Label", {}, {0, -60, 0});
    // Rows start hidden, and InitMailBox turns on those with an amount of at least 1.
    row.SetActive(false);
  }
  SceneObject& claim = ButtonChild(panel, "ClaimButton", "messagebox_ok_brown", {264, 90}, {0, -170, 0});
  LabelChild(claim, "ClaimLabel");
  SceneObject& close = ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {320, 190, 0});
  auto& mailbox = popup.AddComponent<MailboxPopup>();
  BindClick(claim, mailbox, &MailboxPopup::Claim);
  BindClick(close, mailbox, &MailboxPopup::ButtonClose);
}
