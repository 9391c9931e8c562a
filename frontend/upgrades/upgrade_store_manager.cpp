/*
 * Shows the player's kitchen as a live preview of the upgrade record, in a window with its own
 * camera and layer. BuildUpgradeStoreWindow makes the object tree, and Start then finds its parts
 * by name, loads the templates and places the background. UpdateStoreWindow redraws the preview
 * from the record: it recounts the chairs, lets setCellVar work out the seat and table places,
 * then replaces the cook, tables and stations, so it can run again after a purchase. Positions
 * come from a hidden layout prefab through GetStorePos. LateUpdate handles the back key and keeps
 * the two balances current.
 */
#include "frontend/upgrades/upgrade_store_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/input.hpp"
#include "engine/layers.hpp"
#include "engine/log.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/kitchen_places.hpp"
#include "kitchen/map_info.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using C = _Cell_Type;

namespace {

constexpr std::string_view kStorePosPath = "Store_Pos/store_pos";
constexpr std::string_view kSignBoardPath = "Store_Data/Store_0/sign_board";

// The ref may already be dead, and it is reset either way, so a second call does nothing. The
// rebuild methods call this before making a replacement, otherwise old and new pieces would pile
// up on one spot.
void DestroyIfAlive(engine::Ref<SceneObject>& ref) {
  if (SceneObject* o = ref.get()) engine::World::Get().Destroy(*o);
  ref.reset();
}

C Cell(int v) { return static_cast<C>(v); }

// Used for log lines; a value outside the place table is printed as its number instead of being
// used as an index.
std::string CellName(C cell) {
  const int v = EnumValue(cell);
  return v >= 0 && v < static_cast<int>(kKitchenPlaces.size()) ? std::string(kKitchenPlaces[v].name)
                                                                 : std::to_string(v);
}

// There is no range check here, so the product must be a valid index of upgrade_effect.
int Effect(const UserManager& user, int product) { return user.upgrade_effect[static_cast<std::size_t>(product)]; }

engine::ui::Label* LabelOf(SceneObject* o) { return o ? o->GetComponent<engine::ui::Label>() : nullptr; }

}  // namespace

// An empty result means the cell has no place of its own; GetStorePos relies on that to log and
// fall back.
std::string_view UpgradeStoreManager::StorePosChildName(C cell) {
  const int v = EnumValue(cell);
  if (v < EnumValue(C::BACK) || v >= MAX_CELL_POS) return {};
  // The store window has a place of its own for each sauce.
  if (cell == C::RED_SAUCE) return "red_sauce_pos";
  if (cell == C::BLUE_SAUCE) return "blue_sauce_pos";
  return kKitchenPlaces[static_cast<std::size_t>(v)].layoutChild;
}

// Screens narrower than 1.6 need a larger view to keep the width: an aspect of 4:3 gives 31.9986 /
// 1.3333, rounded to 24, and a minimum height of 1152 / 1.3333 = 864. From 1.6 up the pair is
// fixed. The test for a positive aspect also keeps a zero out of the division.
std::pair<float, int> UpgradeStoreManager::CameraSizing(float aspect) {
  if (aspect > 0 && aspect < 1.6f)
    return {std::nearbyint(31.9986f / aspect), static_cast<int>(std::nearbyint(1152.0f / aspect))};
  return {18.0f, 720};
}

// The layout is instantiated on the first request and reused while it lives, so a lookup before
// Start has loaded the prefab also works. Null means that the prefab made nothing or has no child
// of that name.
SceneObject* UpgradeStoreManager::StorePosChild(std::string_view name) {
  if (!store_pos_object_) {
    if (!store_pos) store_pos = Prefab::Load(kStorePosPath);
    if (SceneObject* layout = store_pos.Instantiate(&gameObject())) {
      // Read by child name only.
      layout->SetActive(false);
      store_pos_object_ = layout->ref();
    }
  }
  SceneObject* layout = store_pos_object_.get();
  return layout ? layout->FindChild(name) : nullptr;
}

// Adds the floor depth for the child's height to its own z, so pieces are layered by where they
// stand. A cell without a place, or with its child missing, yields the origin rather than a
// failure.
engine::Vec3 UpgradeStoreManager::GetStorePos(C cell) {
  const std::string_view child_name = StorePosChildName(cell);
  if (child_name.empty()) {
    engine::Log::Info("undefinded var Error " + CellName(cell));
    return {};
  }
  SceneObject* child = StorePosChild(child_name);
  if (!child) return {};
  const engine::Vec3 p = child->transform().position();
  return {p.x, p.y, p.z + Map_Info::FloorDepth(p.y)};
}

// Walks up from the parent, not from the window itself, and remembers the first hit. A miss is not
// remembered, so a later call searches again.
MenuScene* UpgradeStoreManager::FindMenuScene() {
  if (MenuScene* m = menuScene_.get()) return m;
  for (SceneObject* o = gameObject().parent(); o != nullptr; o = o->parent())
    if (auto* m = o->GetComponent<MenuScene>()) {
      menuScene_ = m->ref_as<MenuScene>();
      return m;
    }
  return nullptr;
}

// The order matters: the decoration flags, templates and start points must be in place before
// UpdateStoreWindow, which reads all of them.
void UpgradeStoreManager::Start() {
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  auto* config = GameConfigManager::Instance();
  if (game) game->upgraded = false;
  if (config && user && config->eventsDay == 1) {
    // The thresholds are tested separately, so a player past the last one gets every flag even
    // when the earlier ones were never set. Flags are only switched on here. InitVariableOnlyStore
    // reads 1 and 2 for the cook's outfit, and 3 puts up the sign board at the end of Start.
    const int progress = user->events_stage_progress();
    if (progress >= config->eventsFirstStage) user->decorations[2] = true;
    if (progress >= config->eventsSecondStage) user->decorations[1] = true;
    if (progress >= config->eventsLastStage) user->decorations[3] = true;
  }

  if (SceneObject* cam = gameObject().FindChild("Camera"))
    if (auto* c = cam->GetComponent<engine::Camera>()) m_cCamera = c->ref_as<engine::Camera>();
  SceneObject* ui = gameObject().FindChild("Ui");
  if (ui) {
    ui_ = ui->ref();
    if (SceneObject* s = ui->FindChild("Screen"))
      if (auto* sprite = s->GetComponent<engine::ui::Sprite>()) screen = sprite->ref_as<engine::ui::Sprite>();
    if (SceneObject* o = ui->FindChild("ItemShop")) m_itemShop = o->ref();
    if (SceneObject* o = ui->FindChild("Cash")) m_cash_button = o->ref();
    if (SceneObject* o = ui->FindChild("Gold")) m_gold_button = o->ref();
  }
  if (auto* loader = gameObject().GetComponent<Load_Store_Texture>())
    loadStoreTexture = loader->ref_as<Load_Store_Texture>();

  if (SceneObject* exit = m_itemShop.get()) {
    // Cleared first because the two drawn skins carry their caption in the picture; only the
    // neutral sliced skin below gets text. Without a GameManager the language counts as 0.
    if (auto* label = LabelOf(exit->Find("ButtonLabel"))) label->set_text("");
    if (auto* sprite = exit->GetComponent<engine::ui::Sprite>()) {
      const int lang = game ? game->multiLang : 0;
      if (lang == 1) {
        sprite->set_spriteName("quit");
      } else if (lang == 0) {
        sprite->set_spriteName("en_quit");
      } else {
        sprite->set_spriteName("none_button_264x90");
        sprite->set_type(engine::ui::Sprite::Type::Sliced);
        sprite->set_border({30, 30, 30, 30});
        if (auto* label = LabelOf(exit->Find("ButtonLabel"))) label->set_text(GameManager::GetUiString(UiStringData::kStringExit));
      }
    }
  }

  // The camera fade layer of the value-tween library draws nothing in this engine.
  if (engine::Camera* cam = m_cCamera.get()) {
    const auto [size, min_height] = CameraSizing(cam->aspect());
    cam->orthographicSize = size;
    if (ui)
      if (auto* root = ui->GetComponent<engine::ui::UIRoot>()) root->minimumHeight = min_height;
  }

  // This drops the refs without destroying what they point to, so it has to come before the first
  // pieces are made; afterwards DestroyIfAlive could no longer find them.
  Serve_Sprite = Serve_Class{};
  Cell_Pos = {};
  Table = {};
  Touch_Object = {};

  // Without the component on the window a local default loader does the work, so the loading calls
  // below need no null checks.
  const Load_Store_Texture* loader = loadStoreTexture.get();
  Load_Store_Texture fallback;
  if (!loader) loader = &fallback;
  chef_grandma = loader->loadTexture(C::IN_LINE_1);
  check_mark = Prefab::Load("Game/check_mark");
  food_steam = Prefab::Load("Game/food_steam");
  life_up = Prefab::Load("Game/life_up");
  food_effect = Prefab::Load("Game/food_effect");
  upgrade_new = Prefab::Load("Game/upgrade_new");
  upgrade_recom = Prefab::Load("Game/upgrade_recom");
  arrow_sprite = Prefab::Load("Game/arrow");
  store_pos = Prefab::Load(kStorePosPath);
  // These four are placed once and are not touched by UpdateStoreWindow.
  for (C piece : {C::BACK, C::BACK_DOWN, C::BACK_MID, C::CENTER_TABLE}) {
    const Prefab prefab = loader->loadTexture(piece);
    SceneObject* o = prefab.Instantiate(GetStorePos(piece), &gameObject());
    if (o && piece == C::BACK)
      if (SceneObject* lid = o->Find("kimbob_lid")) lid->SetActive(false);
  }
  // Kept as templates: MakeTableOnlyStore instantiates them again on each redraw.
  chair = loader->loadTexture(C::SEAT_1);
  table_color = loader->loadTexture(C::TABLE_1);

  // setCellVar measures all seats and tables from these two start points, so they must be read
  // before the first UpdateStoreWindow.
  if (SceneObject* c = StorePosChild("chair_start_pos")) {
    CHAIR_START_X = c->transform().position().x;
    CHAIR_START_Y = c->transform().position().y;
  }
  if (SceneObject* t = StorePosChild("table_start_pos")) {
    TABLE_START_X = t->transform().position().x;
    TABLE_START_Y = t->transform().position().y;
  }

  UpdateStoreWindow();

  if (user && user->upgradeScreenOn())
    if (MenuScene* menu = FindMenuScene()) menu->ButtonUpgradeWindow();
  if (user && user->decorations[3]) Prefab::Load(kSignBoardPath).Instantiate(GetStorePos(C::SIGN_BOARD), &gameObject());
  // UpdateStoreWindow has already set the layer once, but the sign board is made after it and
  // would stay invisible to the window's camera without this second pass.
  scene_build::SetLayer(gameObject(), gameObject().layer());
}

// Safe to repeat, but keep the order: the product mapping runs before the upgrade fields are read,
// setCellVar needs the new chair count, and the tables need the places setCellVar writes.
void UpgradeStoreManager::UpdateStoreWindow() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  for (int id = 0; id < UserManager::MAX_PRODUCT_ID; ++id) user->UpgradeEquipMappingFromProductId(id);
  // Counts owned chairs, not their levels: levels 2, 1, 0 give 2.
  const int n = static_cast<int>(std::count_if(user->upgradeChair.begin(), user->upgradeChair.end(),
                                               [](int level) { return level > 0; }));
  engine::Log::Info("CHAIR = " + std::to_string(n));
  user->upgradeChairCount = n;
  setCellVar();
  InitVariableOnlyStore();
  // The pieces come from the kitchen's templates on their own layer: the window's camera sees only its layer.
  scene_build::SetLayer(gameObject(), gameObject().layer());
}

// The flag also decides whether LateUpdate listens to the back key, so hiding the buttons turns
// the key off as well.
void UpgradeStoreManager::SetAllButton(bool on) {
  windowActive = on;
  for (auto* ref : {&m_itemShop, &m_cash_button, &m_gold_button})
    if (SceneObject* o = ref->get()) o->SetActive(on);
}

// Leaves the two balance bars as they were, unlike SetAllButton.
void UpgradeStoreManager::SetExitButton(bool on) {
  windowActive = on;
  if (SceneObject* o = m_itemShop.get()) o->SetActive(on);
}

// Lays out one place more than the chairs owned, up to MAX_TABLE, and picks the spacing row by
// that number. With 2 chairs and room for more, row index 2 is used and places 0 to 2 are filled,
// while MakeTableOnlyStore draws only the first two.
void UpgradeStoreManager::setCellVar() {
  const auto* user = UserManager::Instance();
  const int n = user ? user->upgradeChairCount : 0;
  const int count = std::clamp(n + 1, 1, MAX_TABLE);
  const auto& row = Table_Pos[static_cast<std::size_t>(count - 1)];
  const float X = row[0], Y = row[1], F = row[2];
  for (int j = 0; j < count; ++j) {
    const float fj = static_cast<float>(j);
    Cell_Pos_Class& s = Cell_Pos[static_cast<std::size_t>(EnumValue(C::SEAT_1) + j)];
    s.width = s.height = 3;
    // Each further seat moves by 1.1 * F in x and 4 * F in y; with F = 1, seat 2 sits 2.2 left of
    // and 8 below seat 0. The 1.5 is half the side of 3, which puts the centre on the computed
    // point and sx, sy on the lower corner.
    s.sx = CHAIR_START_X - X - 1.1f * F * fj - 1.5f;
    s.sy = CHAIR_START_Y - Y - 4 * F * fj - 1.5f;
    s.center_x = s.sx + s.width / 2;
    s.center_y = s.sy + s.height / 2;
    Cell_Pos_Class& t = Cell_Pos[static_cast<std::size_t>(EnumValue(C::TABLE_1) + j)];
    t.width = 4.5f;
    t.height = 4;
    // The same steps as for the seats, so a table stays beside its chair; 2.25 and 2 are the
    // halves of 4.5 and 4.
    t.sx = TABLE_START_X - X - 1.1f * F * fj - 2.25f;
    t.sy = TABLE_START_Y - Y - 4 * F * fj - 2;
    t.center_x = t.sx + t.width / 2;
    t.center_y = t.sy + t.height / 2;
  }
}

// Remakes the cook, the tables and the stations from the record. A positive entry in
// upgrade_effect generally marks a piece as just bought and makes it pulse; the chairs and extra
// serving places compare the entry with their own number instead.
void UpgradeStoreManager::InitVariableOnlyStore() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  for (Touch_Class& t : Touch_Object) t.exist = false;

  DestroyIfAlive(Serve_Sprite.gameObjectGrandma);
  if (SceneObject* grandma = chef_grandma.Instantiate(&gameObject())) {
    // The cook keeps the position stored in her prefab; only the depth is recomputed from her
    // height.
    engine::Vec3 p = grandma->transform().position();
    p.z = Map_Info::FloorDepth(p.y);
    grandma->transform().set_position(p);
    Load_Store_Texture::SetGrandmaAni(*grandma, Brasswick::GrandmaAni::IDLE);
    if (SceneObject* o = grandma->Find("effect")) o->SetActive(user->upgradeChef > 1);
    if (SceneObject* o = grandma->Find("santa")) o->SetActive(user->decorations[1]);
    if (SceneObject* o = grandma->Find("rudolph")) o->SetActive(user->decorations[2]);
    if (Effect(*user, 9) > 0) purchaseObject(*grandma);
    Serve_Sprite.gameObjectGrandma = grandma->ref();
  }

  MakeTableOnlyStore();

  using F = _Food_Type;
  using K = _Cooking_Type;
  const auto N = _Timer_Type::NORMAL_TYPE;
  // `draw` decides whether the station is made at all and `pulse` whether it is shown as bought;
  // with `draw` false the pulse has no effect.
  auto make = [&](C cell, bool draw, bool pulse, _Timer_Type timer = _Timer_Type::NORMAL_TYPE) {
    if (draw) MakeTouchObject(cell, F::NONE_FOOD, K::NONE, timer, pulse, "", false);
  };
  auto e = [&](int product) { return Effect(*user, product); };
  auto* game = GameManager::Instance();
  // Without a GameManager the side tables are drawn too.
  const bool easy_or_later = game == nullptr || game->game_stage >= 0;
  make(C::LEFTSIDE_FOOD_TABLE_1, easy_or_later, e(25) > 0);
  make(C::LEFTSIDE_FOOD_TABLE_2, easy_or_later, e(26) > 0);
  make(C::RIGHTSIDE_FOOD_TABLE_1, easy_or_later, e(27) > 0);
  make(C::RIGHTSIDE_FOOD_TABLE_2, easy_or_later, e(28) > 0);
  make(C::CENTER_FOOD_LEFT, true, e(22) > 0);
  make(C::CENTER_FOOD_RIGHT, true, e(21) > 0);
  make(C::HOTDOG_MAKER, true, e(17) > 0);
  make(C::SKEWER_MAKER, true, e(18) > 0);
  make(C::FRUIT_1, true, e(23) > 0);
  make(C::FRUIT_2, true, e(24) > 0);
  make(C::MIXER_1, user->upgradeMixer[0] > 0, e(6) > 0);
  make(C::MIXER_2, user->upgradeMixer[1] > 0, e(29) > 0);
  make(C::PPOKI_MAKER, true, e(12) >= 1 || e(15) > 0);
  // The station may have no sprite, when its prefab or instance is missing, so the clip is set
  // only on one that exists. Levels other than 1 to 3 play the basic clip.
  if (SceneObject* ppoki = Touch_Object[EnumValue(C::PPOKI_MAKER)].touchSprite.get())
    if (auto* anim = ppoki->GetComponent<Anim_Item>()) {
      switch (user->upgradeFoodPpoki) {
        case 1: anim->SetClip("on_up1"); break;
        case 2: anim->SetClip("on_up2"); break;
        case 3: anim->SetClip("on_up3"); break;
        default: anim->SetClip("on"); break;
      }
    }
  make(C::FISH_CAKE_MAKER, true, e(13) >= 1 || e(16) > 0);
  make(C::CENTER_FOOD_BINGSU, true, e(5) > 0);
  make(C::ICECREAM_MAKER, true, e(19) > 0);
  make(C::RED_BEANS, true, e(20) > 0);
  make(C::TRASHBIN, true, false);
  if (SceneObject* bin = Touch_Object[EnumValue(C::TRASHBIN)].touchSprite.get())
    if (SceneObject* grinder = bin->Find("grinder")) grinder->SetActive(false);
  make(C::CENTER_FOOD_READY, true, false);
  // Place k is drawn once the space reaches k, and pulses only if the effect names that very
  // place. A space of 3 draws places 2 and 3 but not 4, and an effect of 3 pulses the third alone.
  for (int k = 2; k <= 4; ++k)
    make(Cell(EnumValue(C::CENTER_FOOD_READY) + k - 1), user->upgradeBottomFoodSpace > k - 1, e(3) == k);
  make(C::BOTTOM_FOOD_READY, true, false);
  for (int k = 2; k <= 4; ++k)
    make(Cell(EnumValue(C::BOTTOM_FOOD_READY) + k - 1), user->upgradeKimSoonSpace > k - 1, e(4) == k);
  const std::array<C, 3> fryers = {C::RIGHTSIDE_COOK_LEFT, C::RIGHTSIDE_COOK_RIGHT, C::RIGHTSIDE_COOK_EXTRA};
  // Product numbers in the order of the fryers; they do not run on from each other, so both arrays
  // must be changed together.
  const std::array<int, 3> fry_products = {0, 30, 31};
  const std::array<C, 3> boilers = {C::LEFTSIDE_COOK_LEFT, C::LEFTSIDE_COOK_RIGHT, C::LEFTSIDE_COOK_EXTRA};
  const std::array<int, 3> boil_products = {1, 32, 33};
  for (std::size_t k = 0; k < 3; ++k) {
    // Level 0 draws nothing, level 1 the normal fryer and anything above the special one; the
    // boilers below follow the same rule.
    const int fry = user->upgradeFry[k];
    make(fryers[k], fry > 0, e(fry_products[k]) >= 1, fry > 1 ? _Timer_Type::SPECIAL_TYPE : N);
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const int boil = user->upgradeBoil[k];
    make(boilers[k], boil > 0, e(boil_products[k]) >= 1, boil > 1 ? _Timer_Type::SPECIAL_TYPE : N);
  }
}

// Draws only owned chairs with their tables, and relies on setCellVar having filled their places.
void UpgradeStoreManager::MakeTableOnlyStore() {
  const auto* user = UserManager::Instance();
  const int count = std::min(MAX_TABLE, user ? user->upgradeChairCount : 0);
  // Values 1 to 5 pulse the single chair with that number, so 3 marks index 2; anything above 5
  // pulses all the drawn chairs, and 0 matches none.
  const int chair_effect = user ? Effect(*user, 2) : 0;
  for (int j = 0; j < count; ++j) {
    Table_Class& t = Table[static_cast<std::size_t>(j)];
    t.color = Brasswick::ColorType::P;
    DestroyIfAlive(t.tableColor);
    DestroyIfAlive(t.chair);
    auto place = [&](const Prefab& prefab, C cell) -> SceneObject* {
      const Cell_Pos_Class& c = Cell_Pos[static_cast<std::size_t>(EnumValue(cell) + j)];
      // Dividing the height by 100 turns it into a small depth step: a table 8 units lower gets a
      // z smaller by 0.08, which keeps the rows in order.
      return prefab.Instantiate({c.center_x, c.center_y, c.center_y / 100 + Map_Info::field_sprite_z + 1 + 0.1f},
                                &gameObject());
    };
    if (SceneObject* o = place(table_color, C::TABLE_1)) t.tableColor = o->ref();
    if (SceneObject* o = place(chair, C::SEAT_1)) t.chair = o->ref();
    SetTableColor(j, Brasswick::ColorType::P);
    if (SceneObject* c = t.chair.get())
      if (chair_effect > 5 || j == chair_effect - 1) purchaseObject(*c);
  }
}

void UpgradeStoreManager::SetTableColor(int index, Brasswick::ColorType color) {
  if (index < 0 || index >= MAX_TABLE) return;
  Table_Class& t = Table[static_cast<std::size_t>(index)];
  Load_Store_Texture::SetTable(t.tableColor.get(), t.chair.get(), index, color);
}

// Puts one station into its slot, replacing the sprite of the previous redraw. `exist` turns true
// as soon as a prefab is found, before it is instantiated, so callers still have to check
// touchSprite.
void UpgradeStoreManager::MakeTouchObject(C cell, _Food_Type /*food*/, _Cooking_Type /*cookingType*/,
                                          _Timer_Type timerType, bool purchase, std::string_view /*name*/,
                                          bool /*arrowHelp*/) {
  const int index = EnumValue(cell);
  if (index < 0 || index >= MAX_TOUCH_OBJECT) return;
  Touch_Class& station = Touch_Object[static_cast<std::size_t>(index)];
  station.exist = false;
  const Load_Store_Texture* loader = loadStoreTexture.get();
  Load_Store_Texture fallback;
  Prefab& prefab = Touch_Prefab[static_cast<std::size_t>(index)];
  // The timer type takes part in choosing the prefab, which is how an upgraded fryer or boiler
  // gets its other look.
  prefab = (loader ? loader : &fallback)->loadTouchTexture(cell, timerType);
  if (!prefab) return;
  station.exist = true;
  station.touchObject = cell;
  DestroyIfAlive(station.touchSprite);
  SceneObject* sprite = prefab.Instantiate(GetStorePos(cell), &gameObject());
  if (!sprite) return;
  station.touchSprite = sprite->ref();
  SetTouchObjectPosition(index, *sprite);
  if (purchase) {
    purchaseObject(*sprite);
    engine::Log::Info("*** PURCHASE = " + CellName(cell));
  }
  // Holds the 1-based number of the last place made. The caller makes them in ascending order, so
  // with three places the value ends at 3; another order would leave a wrong maximum.
  if (index >= EnumValue(C::CENTER_FOOD_READY) && index <= EnumValue(C::CENTER_FOOD_READY_4))
    Serve_Sprite.grandmaMaxPutTableIndex = index - EnumValue(C::CENTER_FOOD_READY) + 1;
  if (index >= EnumValue(C::BOTTOM_FOOD_READY) && index <= EnumValue(C::BOTTOM_FOOD_READY_4))
    Serve_Sprite.bottomMaxPutTableIndex = index - EnumValue(C::BOTTOM_FOOD_READY) + 1;
  if (cell == C::SERVICE_FOOD_MAKER) AttachFoodSteamToObject(*sprite, STEAM_SMALL);
}

// Takes the touch area from the world positions of two marker children, "sp" at the upper left and
// "ep" at the lower right. With sp at (2, 5) and ep at (6, 2) the area starts at (2, 2) and is 4
// wide and 3 high. If a marker is missing, the stored area is left alone.
void UpgradeStoreManager::SetTouchObjectPosition(int index, SceneObject& sprite) {
  if (index < 0 || index >= MAX_TOUCH_OBJECT) return;
  Touch_Class& station = Touch_Object[static_cast<std::size_t>(index)];
  SceneObject* sp_child = sprite.FindChild("sp");
  SceneObject* ep_child = sprite.FindChild("ep");
  if (!sp_child || !ep_child) return;
  const engine::Vec3 sp = sp_child->transform().position();
  const engine::Vec3 ep = ep_child->transform().position();
  station.sx = sp.x;
  station.sy = ep.y;
  station.width = ep.x - sp.x;
  station.height = sp.y - ep.y;
}

// Marks a piece as bought by making it slightly transparent and swinging its scale from 1.1 in
// steps of 0.3 seconds. Nothing here undoes it; a redraw replaces the piece with a plain one.
void UpgradeStoreManager::purchaseObject(SceneObject& object) {
  if (auto* sprite = object.GetComponent<engine::sprite2d::Sprite>()) sprite->set_color({1, 1, 1, 0.75f});
  engine::tween::Args args;
  args.value = engine::Vec3{1.1f, 1.1f, 1.0f};
  args.time = 0.3f;
  args.ease = engine::tween::Ease::linear;
  args.loop = engine::tween::LoopType::pingPong;
  engine::tween::ScaleFrom(object, args);
}

// The steam is a child of the object, so it goes away with it, and it takes the object's layer to
// be seen by the same camera. An unknown size keeps the prefab's own clip.
void UpgradeStoreManager::AttachFoodSteamToObject(SceneObject& object, int size) {
  if (!food_steam) food_steam = Prefab::Load("Game/food_steam");
  SceneObject* steam = food_steam.Instantiate(&object);
  if (!steam) return;
  scene_build::SetLayer(*steam, object.layer());
  // The tiny z offset keeps the steam from sharing the depth of the object it rises from.
  steam->transform().set_localPosition({0, 1, -0.001f});
  auto* item = steam->GetComponent<Anim_Item>();
  if (!item) return;
  if (size == STEAM_SMALL)
    item->SetClip("steam_small");
  else if (size == STEAM_MID)
    item->SetClip("steam_mid");
  else if (size == STEAM_LARGE)
    item->SetClip("steam_large");
}

// The balances are written on every frame, so a purchase needs no call to refresh them. The frame
// in which the back key leaves the window skips that step.
void UpgradeStoreManager::LateUpdate() {
  if (windowActive && engine::input().BackReleased()) {
    MenuScene* menu = FindMenuScene();
    // The back key belongs to a dialog box or a popup over the window first.
    if (menu && !menu->BackKeyTaken() && !menu->AnyPopupOpen() && !menu->AnyBoxOrSpinnerShown()) {
      engine::Log::Info("EXIT");
      menu->ButtonMenuWindow();
      return;
    }
  }
  const auto* user = UserManager::Instance();
  if (user == nullptr) return;
  if (auto* label = label_diamond.get()) label->set_text(BWK::ToCommaString(user->cash()));
  if (auto* label = label_gold.get()) label->set_text(BWK::ToCommaString(user->gold()));
}

// The child names are a contract with Start, which looks up "Camera", "Ui", "Screen", "ItemShop",
// "Cash", "Gold" and "ButtonLabel" by them; a renamed child would simply not be found.
SceneObject& BuildUpgradeStoreWindow(SceneObject& root) {
  using namespace scene_build;
  SceneObject& window = Child(root, "UpgradeStoreWindow");
  // Start and UpdateStoreWindow copy this layer to everything below the window, and the camera's
  // mask admits no other.
  window.set_layer(engine::Layer("StoreWindow"));
  auto& cam = Child(window, "Camera").AddComponent<engine::Camera>();
  // A starting value; Start replaces it with the size that fits the camera's aspect.
  cam.orthographicSize = 18;
  cam.culling_mask = engine::Layers({"StoreWindow"});
  SceneObject& ui = Child(window, "Ui");
  ui.AddComponent<engine::ui::UIRoot>();
  SpriteChild(ui, "Screen", "black", {1280, 720}).GetComponent<engine::ui::Sprite>()->set_alpha(0.0f);
  window.AddComponent<Load_Store_Texture>();
  auto& store = window.AddComponent<UpgradeStoreManager>();
  engine::Ref<UpgradeStoreManager> self = store.ref_as<UpgradeStoreManager>();
  // Despite its name this is the exit button. It holds a ref rather than a pointer, so a click
  // that arrives after the window is gone does nothing.
  SceneObject& exit = ButtonChild(ui, "ItemShop", "en_quit", {264, 90}, {520, -300, 0}, [self] {
    if (UpgradeStoreManager* s = self.get())
      if (MenuScene* menu = s->FindMenuScene()) menu->ButtonMenuWindow();
  });
  LabelChild(exit, "ButtonLabel");
  SceneObject& cash = SpriteChild(ui, "Cash", "cash_bar", {180, 50}, {400, 320, 0});
  store.label_diamond = LabelChild(cash, "Label", "0").GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
  SceneObject& gold = SpriteChild(ui, "Gold", "gold_bar", {180, 50}, {200, 320, 0});
  store.label_gold = LabelChild(gold, "Label", "0").GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
  // Hidden until SetAllButton or SetExitButton shows them.
  exit.SetActive(false);
  cash.SetActive(false);
  gold.SetActive(false);
  return window;
}
