/*
 * Builds template paths and clip names from a cell or a state, the store theme and the player's
 * upgrade levels. The path functions only return strings, with an empty one meaning that the cell
 * has no template. The Set functions choose a plain clip name and send it through Play or
 * PlayOnce, which add the theme prefix and hand it to the object's Anim_Item. Nothing is cached:
 * theme and levels are read from the game and user managers at each call, so a change shows at the
 * next call.
 */
#include "kitchen/load_store_texture.hpp"

#include <array>

#include "core/constants.hpp"
#include "core/game_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "profile/user_manager.hpp"

namespace {

bool SteakHouse() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->storeType == StoreType::kSteakHouse;
}

std::string StoreFolder() { return SteakHouse() ? "Store_Data/Store_1/" : "Store_Data/Store_0/"; }

// Callers pass the clip name without a theme prefix, since it is added here; adding it earlier
// would double it. A null object or one without an Anim_Item is skipped, which lets SetTable pass
// its pointers unchecked.
void Play(engine::SceneObject* o, std::string_view clip) {
  if (!o) return;
  if (auto* item = o->GetComponent<Anim_Item>()) item->SetClip(Load_Store_Texture::ThemeClip(clip));
}

void PlayOnce(engine::SceneObject* o, std::string_view clip) {
  if (!o) return;
  if (auto* item = o->GetComponent<Anim_Item>()) item->SetClipOnce(Load_Store_Texture::ThemeClip(clip));
}

// One station place with a fixed path; the product's upgrade level may add a suffix to that path.
struct TouchRow {
  _Cell_Type cell;
  std::string_view path;
  int product;  // -1: no upgrade suffix
};

// TouchTexturePath scans these rows in order and takes the first match. Change the array size
// together with the rows: too small a number of rows would still compile and leave blank rows at
// the end, whose product is 0 and not -1.
constexpr std::array<TouchRow, 31> kTouchRows = {{
    {_Cell_Type::CENTER_FOOD_LEFT, "Food_Data/Soondae/soondae_panel", Constants::UPGRADE_SOONDAE},
    {_Cell_Type::CENTER_FOOD_RIGHT, "Food_Data/Kimbob/kimbob_panel", Constants::UPGRADE_KIMBAP},
    {_Cell_Type::CENTER_FOOD_READY, "Store_Data/System/center_table_ready", -1},
    {_Cell_Type::CENTER_FOOD_READY_2, "Store_Data/System/center_table_ready_2", -1},
    {_Cell_Type::CENTER_FOOD_READY_3, "Store_Data/System/center_table_ready_3", -1},
    {_Cell_Type::CENTER_FOOD_READY_4, "Store_Data/System/center_table_ready_4", -1},
    {_Cell_Type::BOTTOM_FOOD_READY, "Store_Data/System/bottom_table_ready", -1},
    {_Cell_Type::BOTTOM_FOOD_READY_2, "Store_Data/System/bottom_table_ready_2", -1},
    {_Cell_Type::BOTTOM_FOOD_READY_3, "Store_Data/System/bottom_table_ready_3", -1},
    {_Cell_Type::BOTTOM_FOOD_READY_4, "Store_Data/System/bottom_table_ready_4", -1},
    {_Cell_Type::LEFTSIDE_FOOD_TABLE_1, "Food_Data/Fry_1/fry_panel_1_0", Constants::UPGRADE_FRY_FOOD_0},
    {_Cell_Type::LEFTSIDE_FOOD_TABLE_2, "Food_Data/Fry_2/fry_panel_2_0", Constants::UPGRADE_FRY_FOOD_1},
    {_Cell_Type::LEFTSIDE_FOOD_TABLE_3, "Food_Data/Fry_3/fry_panel_3_0", -1},
    {_Cell_Type::RIGHTSIDE_FOOD_TABLE_1, "Food_Data/Noodle_1/noodle_panel_1_0", Constants::UPGRADE_BOIL_FOOD_0},
    {_Cell_Type::RIGHTSIDE_FOOD_TABLE_2, "Food_Data/Noodle_2/noodle_panel_2_0", Constants::UPGRADE_BOIL_FOOD_1},
    {_Cell_Type::RIGHTSIDE_FOOD_TABLE_3, "Food_Data/Noodle_3/noodle_panel_3_0", -1},
    {_Cell_Type::PPOKI_MAKER, "Food_Data/Ppoki/ppoki_panel", -1},
    {_Cell_Type::FISH_CAKE_MAKER, "Food_Data/Fish_Cake/fish_cake_panel", -1},
    {_Cell_Type::RICE_MAKER, "Food_Data/Rice/rice_panel_0", -1},
    {_Cell_Type::SERVICE_FOOD_MAKER, "Food_Data/System/Service_Food/service_food_maker_2", -1},
    {_Cell_Type::MIXER_1, "Food_Data/System/Mixer/mixer", -1},
    {_Cell_Type::MIXER_2, "Food_Data/System/Mixer/mixer", -1},
    {_Cell_Type::FRUIT_1, "Food_Data/Fruit_1/fruit_panel_1_0", Constants::UPGRADE_FRUIT_0},
    {_Cell_Type::FRUIT_2, "Food_Data/Fruit_2/fruit_panel_2_0", Constants::UPGRADE_FRUIT_1},
    {_Cell_Type::MAGIC_SAUCE, "Food_Data/System/magic_sauce", -1},
    {_Cell_Type::ICECREAM_MAKER, "Food_Data/System/Icecream/icecream_panel_0", Constants::UPGRADE_ICECREAM},
    {_Cell_Type::COKE_MAKER, "Food_Data/System/Coke/coke_panel_0", -1},
    {_Cell_Type::SPRITE_MAKER, "Food_Data/System/Sprite/sprite_panel_0", -1},
    {_Cell_Type::HOTDOG_MAKER, "Food_Data/Hotdog/hotdog_panel_0", Constants::UPGRADE_HOTDOG},
    {_Cell_Type::SKEWER_MAKER, "Food_Data/Skewer/skewer_panel_0", Constants::UPGRADE_SKEWER},
    {_Cell_Type::TRASHBIN, "Store_Data/System/trashbin", -1},
}};

// The three boilers and the three fryers: plain and special-timer templates.
constexpr std::array<std::string_view, 3> kBoil = {"Store_Data/System/boil_maker", "Store_Data/System/boil_maker_2",
                                                   "Store_Data/System/boil_maker_3"};
constexpr std::array<std::string_view, 3> kFry = {"Store_Data/System/fry_maker", "Store_Data/System/fry_maker_2",
                                                  "Store_Data/System/fry_maker_3"};

}  // namespace

std::string Load_Store_Texture::ThemeClip(std::string_view name) {
  return SteakHouse() ? "steak_" + std::string(name) : std::string(name);
}

std::string Load_Store_Texture::TexturePath(_Cell_Type cell) {
  switch (cell) {
    case _Cell_Type::IN_LINE_1: return SteakHouse() ? "Game/chef_grandma_1" : "Game/chef_grandma";
    case _Cell_Type::SEAT_1: return StoreFolder() + "chair";
    case _Cell_Type::TABLE_1: return StoreFolder() + "table_color";
    case _Cell_Type::BACK: return StoreFolder() + "back_0";
    case _Cell_Type::BACK_DOWN: return StoreFolder() + "back_down";
    case _Cell_Type::BACK_MID: return StoreFolder() + "back_mid";
    case _Cell_Type::CENTER_TABLE: return StoreFolder() + "center_table";
    default: return {};
  }
}

// The ranges and the blender case are tested before the table, so a row for one of their cells
// would never be reached. The timer type matters only to the boilers and fryers.
std::string Load_Store_Texture::TouchTexturePath(_Cell_Type cell, _Timer_Type timerType) {
  // The steak-house theme has no station templates among the game's resources.
  if (SteakHouse()) return {};
  const int v = EnumValue(cell);
  const char* special = timerType == _Timer_Type::SPECIAL_TYPE ? "_s" : "";
  // The distance from the first cell is the index into kBoil, so the enum must keep these cells
  // consecutive and no more than three. The third one with the special timer gives
  // "Store_Data/System/boil_maker_3_s". The fryers below depend on their own range in the same
  // way.
  if (v >= EnumValue(_Cell_Type::LEFTSIDE_COOK_LEFT) && v <= EnumValue(_Cell_Type::LEFTSIDE_COOK_EXTRA))
    return std::string(kBoil[v - EnumValue(_Cell_Type::LEFTSIDE_COOK_LEFT)]) + special;
  if (v >= EnumValue(_Cell_Type::RIGHTSIDE_COOK_LEFT) && v <= EnumValue(_Cell_Type::RIGHTSIDE_COOK_EXTRA))
    return std::string(kFry[v - EnumValue(_Cell_Type::RIGHTSIDE_COOK_LEFT)]) + special;
  // This place follows the blender's level and has just two looks: level 2 and above take the
  // second template, while lower levels or a missing user take the first.
  if (cell == _Cell_Type::CENTER_FOOD_BINGSU) {
    UserManager* user = UserManager::Instance();
    return user && user->upgradeBlender > 1 ? "Food_Data/System/Bingsu/center_food_bingsu_2"
                                            : "Food_Data/System/Bingsu/center_food_bingsu";
  }
  // Every cell in this range shares a single template.
  if (v >= EnumValue(_Cell_Type::RED_BEANS) && v <= EnumValue(_Cell_Type::BLUE_SAUCE))
    return "Food_Data/System/red_beans";
  // For FRUIT_1 at upgrade level 2 the result is "Food_Data/Fruit_1/fruit_panel_1_0_up2"; at level
  // 0 the path stays without a suffix.
  for (const TouchRow& row : kTouchRows)
    if (row.cell == cell) return std::string(row.path) + (row.product >= 0 ? GetUpgradeString(row.product) : "");
  return {};
}

// The value looked up for the product is used as its level. Without a user it counts as 0, and
// anything outside 1 to 3 gives no suffix, so the base template is used.
std::string Load_Store_Texture::GetUpgradeString(int productId) {
  UserManager* user = UserManager::Instance();
  const int level = user ? user->GetProductId(productId) : 0;
  if (level >= 1 && level <= 3) return "_up" + std::to_string(level);
  return {};
}

void Load_Store_Texture::SetGrandmaAni(engine::SceneObject& grandma, Brasswick::GrandmaAni ani) {
  using Brasswick::GrandmaAni;
  switch (ani) {
    case GrandmaAni::IDLE: Play(&grandma, "idle"); break;
    case GrandmaAni::MAKING: Play(&grandma, "making"); break;
    case GrandmaAni::GOODJOB: PlayOnce(&grandma, "goodjob"); break;
  }
}

// A MID value goes into the clip name as its own number, followed by the upgrade: 2 with upgrade 1
// asks for "mid_2_up1". Renumbering the enum would therefore ask for other clips. A state that is
// neither MID nor END leaves the present clip alone.
void Load_Store_Texture::SetFoodAni(engine::SceneObject& food, int ani, int upgrade) {
  const std::string suffix = upgrade >= 1 && upgrade <= 3 ? "_up" + std::to_string(upgrade) : "";
  using Brasswick::FoodAni;
  if (ani >= static_cast<int>(FoodAni::MID_0) && ani <= static_cast<int>(FoodAni::MID_3))
    Play(&food, "mid_" + std::to_string(ani) + suffix);
  else if (ani == static_cast<int>(FoodAni::END))
    Play(&food, "end" + suffix);
}

void Load_Store_Texture::SetCookingAni(engine::SceneObject& cook, Brasswick::CookAni ani) {
  using Brasswick::CookAni;
  // The position in this list is the numeric value of the CookAni, so value 8 plays "done_2". The
  // enum and the list must be reordered together.
  static constexpr std::array<std::string_view, 13> kClips = {
      "ready", "ing", "done", "burnt", "ing_1", "ing_2", "", "done_1", "done_2", "", "burnt_1", "burnt_2", ""};
  const int v = static_cast<int>(ani);
  if (v < 0 || v >= static_cast<int>(kClips.size()) || kClips[v].empty()) return;  // the _3 forms keep the clip
  Play(&cook, kClips[v]);
}

void Load_Store_Texture::SetTable(engine::SceneObject* table, engine::SceneObject* chair, int index,
                                  Brasswick::ColorType color) {
  using Brasswick::ColorType;
  // These two colours return early: the chair level is not consulted and the chair's "dirty" child
  // keeps the state it had.
  if (color == ColorType::T || color == ColorType::V) {
    Play(chair, "chair_empty");
    Play(table, color == ColorType::T ? "desk_telephone" : "desk_vip");
    return;
  }
  // Six tables share five chair levels: a table past them has the plain chair.
  int level = 0;
  // A missing user or an index outside the stored levels leaves level 0.
  if (UserManager* user = UserManager::Instance();
      user && index >= 0 && index < static_cast<int>(user->upgradeChair.size()))
    level = user->upgradeChair[static_cast<std::size_t>(index)];
  // Levels 0 and 1 look the same, and everything from 4 up shares "chair4". A smelling table with
  // a level 3 chair gets "chair3_smell", so each of the four chair names needs a smell clip too.
  std::string name = level >= 4 ? "chair4" : level == 3 ? "chair3" : level == 2 ? "chair2" : "chair";
  const bool smell = color == ColorType::SMELL;
  if (smell) name += "_smell";
  Play(chair, name);
  Play(table, smell ? "desk_smell" : "desk");
  // Set in both directions, so the dirt disappears again when the table gets a colour other than
  // SMELL.
  if (chair)
    if (engine::SceneObject* dirty = chair->FindChild("dirty")) dirty->SetActive(smell);
}
