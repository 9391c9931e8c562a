// The hub's scene data: the board and its slots, the buy buttons, the presets, the health gauge, the
// event strip and the buttons, bound to the hub's handlers.
#include "engine/ui/atlas.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/gamble_popup.hpp"
#include "screens/scene_build.hpp"

using engine::SceneObject;

namespace {

using Handler = void (GamblePopup::*)();

// The click closure holds a reference instead of a raw pointer and resolves it at each click, so a
// click that arrives when the hub can no longer be reached does nothing.
void Bind(SceneObject& button, GamblePopup& hub, Handler handler) {
  scene_build::OnClick(button, [self = hub.ref_as<GamblePopup>(), handler] {
    if (GamblePopup* p = self.get()) (p->*handler)();
  });
}

// Entry s is bound to both currency buttons of slot s, so the order here must follow the slot
// numbers used by the board, the costs and the check marks.
constexpr std::array<Handler, GamblePopup::kSlotCount> kBuyHandlers = {
    &GamblePopup::ButtonGetUseDia_0, &GamblePopup::ButtonGetUseDia_1, &GamblePopup::ButtonGetUseDia_2,
    &GamblePopup::ButtonGetUseDia_3, &GamblePopup::ButtonGetUseDia_4, &GamblePopup::ButtonGetUseDia_5,
    &GamblePopup::ButtonGetUseDia_6, &GamblePopup::ButtonGetUseDia_7};

// The handler names count from 1 but the entries from 0: entry 0 is Item_Button_1 and goes to the
// object named "Item0".
constexpr std::array<Handler, GamblePopup::kPresetCount> kPresetHandlers = {
    &GamblePopup::Item_Button_1, &GamblePopup::Item_Button_2, &GamblePopup::Item_Button_3,
    &GamblePopup::Item_Button_4, &GamblePopup::Item_Button_5, &GamblePopup::Item_Button_6,
    &GamblePopup::Item_Button_7, &GamblePopup::Item_Button_8};

// Shares its index with kPresetHandlers: sprite i is drawn on the button that runs handler i, so
// the two tables must be reordered together.
constexpr std::array<std::string_view, GamblePopup::kPresetCount> kPresetSprites = {
    "item_speed", "item_flyingDish", "item_lifeUp", "item_tree", "item_threeHands", "item_alarm", "item_giftbox",
    "item_drink"};

}  // namespace

void BuildGamblePopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have a child named "Panel"; the result is dereferenced without a test.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "gamble_bg", {1100, 680});
  // Added before the buttons are built, because Bind and the refill closure need the component to
  // take a reference to.
  GamblePopup& hub = popup.AddComponent<GamblePopup>();
  // The board's reward icons that are not reward kinds of other screens.
  for (const char* icon : {"moreTime", "ulaf_item"})
    if (!engine::ui::Atlases().Has("UI", icon)) engine::ui::Atlases().Register("UI", icon, {80, 80});

  // The turning board with the eight rewards, its pointers and the buy buttons around it.
  SceneObject& board = SpriteChild(panel, "GambleBoard", "gamble_board", {440, 440}, {-242, 40, 0});
  // A sibling of the board at the same position, not its child, so that turning the board moves
  // the rewards and leaves the buy buttons and check marks where they are.
  SceneObject& buttons = Child(panel, "GameBoard", {-242, 40, 0});
  for (int s = 0; s < GamblePopup::kSlotCount; ++s) {
    // The same name is used under both parents: "Slot3" is a reward on the board and also the
    // button group beside it.
    const std::string name = "Slot" + std::to_string(s);
    SceneObject& reward = Child(board, name);
    SpriteChild(reward, "Icon", "", {80, 80});
    LabelChild(reward, "Value", {}, {0, -40, 0});
    LabelChild(reward, "Quantity", {}, {30, -40, 0});
    const float x = s < 4 ? -260.0f : 260.0f;
    // Slots 0 to 3 form the left column and 4 to 7 the right, each running down from y 150 in
    // steps of 100. Slot 6 has s % 4 = 2, so it sits at x 260, y -50.
    SceneObject& slot = Child(buttons, name, {x, 150.0f - 100.0f * static_cast<float>(s % 4), 0});
    // Spin_Dia_Appear shows the one mark whose number equals the slot's cost, so a slot needs as
    // many marks as its highest cost. Only slot 4 gets a third.
    const int marks = s == 4 ? 3 : 2;
    for (std::string_view currency : {"Dia", "Heart"}) {
      SceneObject& buy = ButtonChild(slot, std::string(currency), currency == "Dia" ? "buy_dia" : "buy_heart", {120, 60});
      // The marks are named "Dia_" under the heart button too and only their sprites differ, which
      // lets one lookup by name serve either currency.
      for (int m = 1; m <= marks; ++m)
        SpriteChild(buy, "Dia_" + std::to_string(m), std::string(currency == "Dia" ? "dia_" : "heart_") + std::to_string(m),
                    {40, 40});
      // Both currencies run the same handler; ButtonGetUseDiaExec later chooses between hearts and
      // cash by heartOn.
      Bind(buy, hub, kBuyHandlers[s]);
    }
    SpriteChild(slot, "Check", "check_mark", {60, 60}).SetActive(false);
  }
  // Both pins stand at the position that GamblePopup::Spin passes along with the pin, so a move
  // here has to be repeated there.
  SpriteChild(panel, "Pin", "gamble_pin", {60, 80}, {-242, 278, 0});
  SpriteChild(panel, "PinMission", "gamble_pin_mission", {60, 80}, {-242, 278, 0});

  SceneObject& help = SpriteChild(panel, "ItemBG", "item_bg", {500, 80}, {250, 200, 0});
  LabelChild(help, "text");

  // Presets.
  SceneObject& items = Child(panel, "Items", {250, 60, 0});
  for (int i = 0; i < GamblePopup::kPresetCount; ++i) {
    // Two rows of four, 120 apart: item 5 has i % 4 = 1 and lands at x -60, y -110.
    SceneObject& item = ButtonChild(items, "Item" + std::to_string(i), std::string(kPresetSprites[i]), {100, 100},
                                    {-180.0f + 120.0f * static_cast<float>(i % 4), i < 4 ? 0.0f : -110.0f, 0});
    // The children "selected" and "unit" are looked up by these names in the preset code, and
    // "unit" holds either the stock count or the word FREE.
    SpriteChild(item, "selected", "item_selected", {100, 100}).SetActive(false);
    LabelChild(item, "unit", {}, {30, -35, 0});
    Bind(item, hub, kPresetHandlers[i]);
  }

  // Health gauge and refill.
  SceneObject& charge = ButtonChild(panel, "Charge_Button", "charge_button", {120, 60}, {440, -120, 0});
  SpriteChild(charge, "Help", "charge_help", {160, 60}, {0, 60, 0}).SetActive(false);
  // ChargeFullButton takes an argument and so does not fit Handler; it gets its own closure. The
  // false picks the plain question, while Start passes true for the one with the low health
  // notice.
  scene_build::OnClick(charge, [self = hub.ref_as<GamblePopup>()] {
    if (GamblePopup* p = self.get()) p->ChargeFullButton(false);
  });
  SpriteChild(panel, "Charge_Bar", "charge_100", {200, 40}, {250, -120, 0});
  LabelChild(panel, "ChargeTime", {}, {250, -150, 0});
  LabelChild(panel, "ChargePercent", {}, {250, -90, 0});

  // Event strip.
  SceneObject& strip = Child(panel, "EventUI", {250, -200, 0});
  LabelChild(strip, "StatusStage");
  SceneObject& bar = SpriteChild(strip, "Progress", "event_progress", {400, 20}, {0, -25, 0});
  bar.GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
  for (std::string_view mark : {"1st", "2nd", "3rd"}) {
    SceneObject& m = Child(strip, std::string(mark), {mark == "1st" ? -130.0f : mark == "2nd" ? 0.0f : 130.0f, 10, 0});
    SpriteChild(m, "Star", "event_star", {40, 40}).SetActive(false);
    LabelChild(m, "Label", std::string(mark));
  }
  // Hidden only as a starting state; the children are built all the same, so they can be found by
  // name before the strip is shown.
  strip.SetActive(false);

  // The roulette's buttons and Start.
  SceneObject& gamble = ButtonChild(panel, "GambleButton", "gamble_stage", {216, 80}, {-242, -260, 0});
  LabelChild(gamble, "ButtonLabel");
  Bind(gamble, hub, &GamblePopup::ButtonGamble);
  Bind(ButtonChild(panel, "GetButton", "ad_view", {216, 80}, {-360, -260, 0}), hub, &GamblePopup::ButtonGet);
  SceneObject& use_gold = ButtonChild(panel, "GetButtonUseGold", "gamble_gold", {216, 80}, {-120, -260, 0});
  LabelChild(use_gold, "GoldAmount");
  Bind(use_gold, hub, &GamblePopup::ButtonGetUseGold);
  SpriteChild(panel, "Currency", "cash", {40, 40}, {-200, -260, 0});
  Bind(ButtonChild(panel, "StartButton", "start_game", {264, 90}, {250, -270, 0}), hub, &GamblePopup::ButtonStart);
  Bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {510, 300, 0}), hub, &GamblePopup::ButtonCloseConfirm);
}
