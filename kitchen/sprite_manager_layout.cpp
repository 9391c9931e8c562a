// The kitchen floor: station positions from the layout template, the queue, chair and table rectangles,
// the tables, the stations with their touch rectangles and serve points, and steam clouds.
#include <algorithm>
#include <string>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/float_text.hpp"
#include "kitchen/kitchen_places.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"

namespace {

// Turns marker positions in a layout prefab into the rectangles and serve points of the kitchen.
// StorePosChild keeps one hidden copy of the layout; ReadServeLines takes the serve lines and
// start points from it, setCellVar works out the queue, chair and table cells from those, and
// MakeTable builds the tables from the cells, so the three must run in that order. MakeTouchObject
// builds one station at a time: making time, picture, touch rectangle, then serve point. It too
// needs the serve lines, and the making times in Food_Sprite, to be there first.
constexpr std::string_view kStorePosPath = "Store_Pos/store_pos";

int ChairCount(const Brasswick::BWKStage* stage) {
  // A count of 0 makes setCellVar leave the chair and table cells alone and MakeTable build
  // nothing.
  if (!stage) return 0;
  // The stage loader refuses more than six chairs; the pools hold six.
  return std::min(static_cast<int>(stage->chairs.size()), SpriteManager::MAX_TABLE);
}

}  // namespace

using namespace kitchen_guests;

engine::SceneObject* SpriteManager::StorePosChild(std::string_view name) {
  // The layout is created on first use and then reused. If Instantiate fails, storePosObject stays
  // empty and the next call tries again; the caller gets null meanwhile.
  if (!storePosObject) {
    if (!store_pos) store_pos = Prefab::Load(kStorePosPath);
    if (engine::SceneObject* layout = store_pos.Instantiate()) {
      // Read by child name only; never part of the scene's play.
      layout->SetActive(false);
      storePosObject = layout->ref();
    }
  }
  engine::SceneObject* layout = storePosObject.get();
  return layout ? layout->FindChild(name) : nullptr;
}

void SpriteManager::ReadServeLines() {
  auto pos = [&](std::string_view name) {
    engine::SceneObject* child = StorePosChild(name);
    // A missing marker reads as the origin, without a log line, so its serve line or start point
    // becomes 0.
    return child ? child->transform().position() : engine::Vec3{};
  };
  const engine::Vec3 high_x_low_y = pos("serve_high_x_low_y");
  const engine::Vec3 low_x_high_y = pos("serve_low_x_high_y");
  const engine::Vec3 centre = pos("serve_center_x_center_y");
  // Two opposite corner markers give all four outer lines, each supplying one x and one y.
  HIGH_SERVE_X = high_x_low_y.x;
  LOW_SERVE_Y = high_x_low_y.y;
  LOW_SERVE_X = low_x_high_y.x;
  HIGH_SERVE_Y = low_x_high_y.y;
  CENTER_SERVE_X = centre.x;
  CENTER_SERVE_Y = centre.y;
  HIGHEST_SERVE_Y = pos("serve_highest_y").y;
  const engine::Vec3 chair_start = pos("chair_start_pos");
  CHAIR_START_X = chair_start.x;
  CHAIR_START_Y = chair_start.y;
  const engine::Vec3 table_start = pos("table_start_pos");
  TABLE_START_X = table_start.x;
  TABLE_START_Y = table_start.y;
}

engine::Vec3 SpriteManager::GetStorePos(_Cell_Type type) {
  const int v = EnumValue(type);
  // The range is checked before kKitchenPlaces is indexed; an unknown type, or a place with no
  // layout child, ends up at the origin with a log line.
  const KitchenPlace* place = v >= 0 && v < MAX_CELL_POS ? &kKitchenPlaces[v] : nullptr;
  if (!place || place->layoutChild.empty()) {
    engine::Log::Info("undefinded var Error " + std::string(place ? place->name : std::to_string(v)));
    return {};
  }
  engine::SceneObject* child = StorePosChild(place->layoutChild);
  if (!child) {
    engine::Log::Warning("store_pos has no " + std::string(place->layoutChild));
    return {};
  }
  const engine::Vec3 p = child->transform().position();
  // The marker's own z is kept and a depth worked out from its y is added to it.
  return {p.x, p.y, p.z + Map_Info::FloorDepth(p.y)};
}

void SpriteManager::setCellVar() {
  // Here k is itself the index into Cell_Pos, so the second limit keeps the queue from writing
  // over cells past IN_LINE_2.
  for (int k = 0; k < MAX_IN_LINE && k <= EnumValue(_Cell_Type::IN_LINE_2); ++k) {
    Cell_Pos_Class& c = Cell_Pos[k];
    c.sx = -29;
    // The queue cells are stacked downwards without a gap: k = 0 starts at 10 - 6.2 = 3.8 and k =
    // 1 at -2.4, and each is 6.2 high, so the second one ends where the first begins.
    c.sy = 10 - 6.2f * static_cast<float>(k + 1);
    // The right edge lies at -20 - TABLE_GAB_X * (k + 1); taking sx away turns that edge into a
    // width.
    c.width = -20 - TABLE_GAB_X * static_cast<float>(k + 1) - c.sx;
    c.height = 6.2f;
    c.center_x = c.sx + c.width / 2;
    c.center_y = c.sy + c.height / 2;
  }
  const int n = ChairCount(stageData);
  // Without this return, n - 1 would wrap round to a huge index into Table_Pos.
  if (n == 0) return;
  // The row depends on how many chairs the stage has: three chairs use row 2, which gives the
  // shift of the whole group and the factor that scales the gaps between tables.
  const auto& row = Table_Pos[static_cast<std::size_t>(n - 1)];
  const float offset_x = row[0], offset_y = row[1], factor = row[2];
  for (int k = 0; k < n; ++k) {
    const float step_x = TABLE_GAB_X * factor * static_cast<float>(k);
    const float step_y = TABLE_GAB_Y * factor * static_cast<float>(k);
    Cell_Pos_Class& s = Cell_Pos[EnumValue(_Cell_Type::SEAT_1) + k];
    s.width = s.height = 3;
    // The 1.5 is half the seat's size, so the seat's centre falls exactly on start - offset -
    // step. The table below does the same with 2.25 and 2, the halves of 4.5 and 4.
    s.sx = CHAIR_START_X - offset_x - step_x - 1.5f;
    s.sy = CHAIR_START_Y - offset_y - step_y - 1.5f;
    s.center_x = s.sx + s.width / 2;
    s.center_y = s.sy + s.height / 2;
    Cell_Pos_Class& t = Cell_Pos[EnumValue(_Cell_Type::TABLE_1) + k];
    t.width = 4.5f;
    t.height = 4;
    t.sx = TABLE_START_X - offset_x - step_x - 2.25f;
    t.sy = TABLE_START_Y - offset_y - step_y - 2;
    t.center_x = t.sx + t.width / 2;
    t.center_y = t.sy + t.height / 2;
  }
}

void SpriteManager::MakeTable() {
  const int n = ChairCount(stageData);
  for (int t = 0; t < n; ++t) {
    const Cell_Pos_Class& T = Cell_Pos[EnumValue(_Cell_Type::TABLE_1) + t];
    const Cell_Pos_Class& S = Cell_Pos[EnumValue(_Cell_Type::SEAT_1) + t];
    Table_Class& table = Table[static_cast<std::size_t>(t)];
    table.exist = table.empty = table.trashEmpty = true;
    table.color = Brasswick::BWKStage::ParseColorType(stageData->chairs[static_cast<std::size_t>(t)]);
    table.sameColorTimes = 1;
    // The table's rectangle is wider than its cell: 5 more on the left, 3 on the right and 1 above
    // and below, so a 4.5 by 4 cell becomes 12.5 by 6. The centre is still the cell's, not the
    // middle of this rectangle.
    table.sx = T.sx - 5;
    table.sy = T.sy - 1;
    table.width = T.width + 8;
    table.height = T.height + 2;
    table.center_x = T.center_x;
    table.center_y = T.center_y;
    table.serve_x = T.center_x + 5;
    // The server stands 3 below the centre but not under LOW_SERVE_Y: with that line at -8, a
    // centre y of -6 gives max(-9, -8) = -8.
    table.serve_y = std::max(T.center_y - 3, LOW_SERVE_Y);

    // Depth follows height on the floor, so tables at different heights do not share a z: a centre
    // y of 5 gives 20.15 and one of -5 gives 20.05.
    engine::SceneObject* colour = table_color.Instantiate({T.center_x, T.center_y, 20.1f + T.center_y / 100});
    table.tableColor = colour ? colour->ref() : engine::Ref<engine::SceneObject>{};
    // Check marks sit 1.2 lower in z than their own table's picture, except the last table's,
    // which has a fixed z.
    const float check_z = t == n - 1 ? -1.3f : 18.9f + T.center_y / 100;
    engine::SceneObject* check = check_mark.Instantiate({T.center_x, T.center_y, check_z});
    if (check) check->SetActive(false);
    table.check = check ? check->ref() : engine::Ref<engine::SceneObject>{};
    engine::SceneObject* seat = chair.Instantiate({S.center_x, S.center_y, 20.1f + S.center_y / 100});
    table.chair = seat ? seat->ref() : engine::Ref<engine::SceneObject>{};

    // This reads tableColor and chair from the table, so both refs must be stored before it.
    SetTableColor(t, table.color);
    DestroyRef(table.trashSprite);
  }
}

void SpriteManager::SetTableColor(int index, Brasswick::ColorType color) {
  if (index < 0 || index >= MAX_TABLE) return;
  Table_Class& table = Table[static_cast<std::size_t>(index)];
  Load_Store_Texture::SetTable(table.tableColor.get(), table.chair.get(), index, color);
}

void SpriteManager::MakeTouchObject(_Cell_Type touchObject, _Food_Type food, _Cooking_Type cookingType,
                                    _Timer_Type timerType, float minusMakingTime, float minusGap, int upgradeLevel) {
  const int index = EnumValue(touchObject);
  if (index < 0 || index >= MAX_TOUCH_OBJECT) return;
  const Prefab& prefab = TouchPrefab(touchObject, timerType);
  if (!prefab) return;  // this store has no such station
  Touch_Class& station = Touch_Object[static_cast<std::size_t>(index)];
  // Asking twice for the same station changes nothing: the first call's food, timer type and
  // upgrade level stay.
  if (station.exist) return;

  station.exist = true;
  station.maxUpgrade = upgradeLevel;
  // Set before the making time is worked out, because SetStationMakingTime and
  // SetStationServePoint both read the station's type from here.
  station.touchObject = touchObject;
  station.timerOn = station.foodReady = station.making = false;
  DestroyRef(station.cookTimer);
  DestroyRef(station.touchSprite);
  DestroyRef(station.food);
  DestroyRef(station.check);

  SetStationMakingTime(station, food, cookingType, timerType, minusMakingTime, minusGap);

  engine::SceneObject* sprite = prefab.Instantiate(GetStorePos(touchObject));
  if (!sprite) return;
  station.touchSprite = sprite->ref();
  // The order matters: this sets the serve point to the centre of the rectangle, and
  // SetStationServePoint then replaces it where the place has a rule. The other way round, the
  // rule's result would be lost.
  SetTouchObjectPosition(index, *sprite);
  SetStationServePoint(station);
  NoteStationInKitchen(touchObject, *sprite);
}

// A station's picture, loaded from the store's textures the first time it is asked for.
const Prefab& SpriteManager::TouchPrefab(_Cell_Type touchObject, _Timer_Type timerType) {
  // The index is not checked here, so the caller must have done it. The slot is keyed by station
  // alone, so timerType counts only for the load that fills it; a load that yields nothing is
  // tried again on the next call.
  Prefab& prefab = Touch_Prefab[static_cast<std::size_t>(EnumValue(touchObject))];
  if (!prefab) {
    Load_Store_Texture* loader = loadStoreTexture.get();
    if (!loader) loader = GetComponent<Load_Store_Texture>();
    if (loader) prefab = loader->loadTouchTexture(touchObject, timerType);
  }
  return prefab;
}

// The making time: the dish's own, less the upgrade's minus steps, less the share the making-time help
// takes (held below 1), floored at one frame for every station but a supply station.
void SpriteManager::SetStationMakingTime(Touch_Class& station, _Food_Type food, _Cooking_Type cookingType,
                                         _Timer_Type timerType, float minusMakingTime, float minusGap) {
  const int food_index = EnumValue(food);
  const float food_making_time =
      food_index >= 0 && food_index < MAX_FOOD ? Food_Sprite[static_cast<std::size_t>(food_index)].makingTime : 0;
  station.makeFood = food;
  station.cookingType = cookingType;
  station.helpMakingTime = helpMakingTime;
  station.makingTime = food_making_time;
  // The first step takes nothing off. With minusMakingTime 3 and minusGap 0.5, (3 - 1) * 0.5 = 1
  // second goes, and a 4 second dish takes 3. The station's helpMakingTime then holds these
  // seconds instead of the shared fraction.
  if (minusMakingTime > 0) {
    station.helpMakingTime = (minusMakingTime - 1) * minusGap;
    station.makingTime = food_making_time - station.helpMakingTime;
  }
  station.timerType = timerType;
  if (helpMakingTime > 0) {
    // A share of 1 or more would make the time zero or negative. The cap is written to the shared
    // member, so stations made later use 0.9 as well.
    if (helpMakingTime >= 1) {
      engine::Log::Info("helpMakingTime value is too high... under 1.0f  but you want to set value " +
                        FloatText(helpMakingTime));
      engine::Log::Info("helpMakingTime value " + FloatText(helpMakingTime) + " -> 0.9f");
      helpMakingTime = 0.9f;
    }
    // The share is taken from what the upgrade has left: 3 seconds with a share of 0.2 become 2.4.
    station.makingTime = (1 - helpMakingTime) * station.makingTime;
    if (station.touchObject == _Cell_Type::MAGIC_SAUCE)
      engine::Log::Info("MAGIC TIME : " + FloatText(station.makingTime) + " HELP TIME " + FloatText(helpMakingTime));
  }
  // Only a supply station hands out its food with no making time.
  if (cookingType != _Cooking_Type::NONE) station.makingTime = FlooredMakingTime(station.makingTime);
}

// Where the server stands to use the station, by the place's serve rule; kNone and kCentre keep the
// centre that the touch rectangle gave.
void SpriteManager::SetStationServePoint(Touch_Class& station) {
  const float centre_x = station.center_x, centre_y = station.center_y;
  switch (PlaceOf(station.touchObject).serve) {
    case ServeRule::kNone:
    case ServeRule::kCentre: break;
    case ServeRule::kCentreXHighY: station.serve_x = centre_x, station.serve_y = HIGH_SERVE_Y; break;
    case ServeRule::kHighXHighY: station.serve_x = HIGH_SERVE_X, station.serve_y = HIGH_SERVE_Y; break;
    case ServeRule::kMaxCentreLowXLowY:
      // The server follows the station's centre but does not go left of LOW_SERVE_X: with the line
      // at -10, a centre of -14 gives -10.
      station.serve_x = std::max(centre_x, LOW_SERVE_X), station.serve_y = LOW_SERVE_Y;
      break;
    case ServeRule::kHighXMinCentreHighY:
      station.serve_x = HIGH_SERVE_X, station.serve_y = std::min(centre_y, HIGH_SERVE_Y);
      break;
    case ServeRule::kCentreXCentreY: station.serve_x = centre_x, station.serve_y = CENTER_SERVE_Y; break;
    case ServeRule::kLowXHighestY: station.serve_x = LOW_SERVE_X, station.serve_y = HIGHEST_SERVE_Y; break;
    case ServeRule::kHighXLowY: station.serve_x = HIGH_SERVE_X, station.serve_y = LOW_SERVE_Y; break;
  }
}

// What the kitchen keeps of particular stations: how many put tables the grandma and the bottom shelf
// reach, the service food's steam, the trash bin and, on a no-drop mission, its pulsing no-food sign.
void SpriteManager::NoteStationInKitchen(_Cell_Type touchObject, engine::SceneObject& sprite) {
  const int index = EnumValue(touchObject);
  // The count comes from the station's place in the run, so CENTER_FOOD_READY + 2 gives 3. Each
  // call overwrites the last, so the number stands for the station made most recently, not for the
  // highest one. The bottom shelf works the same way.
  if (index >= EnumValue(_Cell_Type::CENTER_FOOD_READY) && index <= EnumValue(_Cell_Type::CENTER_FOOD_READY_4))
    Serve_Sprite.grandmaMaxPutTableIndex = index - EnumValue(_Cell_Type::CENTER_FOOD_READY) + 1;
  if (index >= EnumValue(_Cell_Type::BOTTOM_FOOD_READY) && index <= EnumValue(_Cell_Type::BOTTOM_FOOD_READY_4))
    Serve_Sprite.bottomMaxPutTableIndex = index - EnumValue(_Cell_Type::BOTTOM_FOOD_READY) + 1;
  if (touchObject == _Cell_Type::SERVICE_FOOD_MAKER) AttachFoodSteamToObject(sprite, STEAM_SMALL);
  if (touchObject == _Cell_Type::TRASHBIN) {
    trashBinObjNum = EnumValue(_Cell_Type::TRASHBIN);
    if (stageData && stageData->mission == Brasswick::MISSION_DONOT_DROP)
      if (engine::SceneObject* nofood = sprite.FindChild("nofood")) {
        nofood->SetActive(true);
        engine::tween::Args args;
        // With the ping-pong loop the sign swings between this scale and its own, 0.3 seconds each
        // way.
        args.value = engine::Vec3{1.1f, 1.1f, 1.0f};
        args.time = 0.3f;
        args.ease = engine::tween::Ease::linear;
        args.loop = engine::tween::LoopType::pingPong;
        engine::tween::ScaleFrom(*nofood, args);
      }
  }
}

void SpriteManager::SetTouchObjectPosition(int index, engine::SceneObject& sprite) {
  if (index < 0 || index >= MAX_TOUCH_OBJECT) return;
  Touch_Class& station = Touch_Object[static_cast<std::size_t>(index)];
  engine::SceneObject* sp_child = sprite.FindChild("sp");
  engine::SceneObject* ep_child = sprite.FindChild("ep");
  // Without both markers the rectangle, serve point and check mark are left as they were.
  if (!sp_child || !ep_child) {
    engine::Log::Warning(sprite.name() + " has no sp or ep");
    return;
  }
  // These are world positions, so the sprite must already stand in its place. The marker sp is the
  // top left corner and ep the bottom right: sp (2, 5) and ep (6, 3) give sx 2, sy 3, width 4,
  // height 2 and the centre (4, 4).
  const engine::Vec3 sp = sp_child->transform().position();
  const engine::Vec3 ep = ep_child->transform().position();
  station.sx = sp.x;
  station.sy = ep.y;
  station.width = ep.x - sp.x;
  station.height = sp.y - ep.y;
  station.center_x = station.sx + station.width / 2;
  station.center_y = station.sy + station.height / 2;
  station.serve_x = station.center_x;
  station.serve_y = station.center_y;
  engine::SceneObject* check = check_mark.Instantiate({station.center_x, station.center_y, -1});
  if (check) check->SetActive(false);
  station.check = check ? check->ref() : engine::Ref<engine::SceneObject>{};
}

void SpriteManager::AttachFoodSteamToObject(engine::SceneObject& dest, int size) {
  engine::SceneObject* steam = food_steam.Instantiate(&dest);
  if (!steam) return;
  // The small z offset keeps the steam from sharing a depth with the object it hangs on.
  steam->transform().set_localPosition({0, 1, -0.001f});
  auto* item = steam->GetComponent<Anim_Item>();
  if (!item) return;
  // A size other than these three leaves the clip that the prefab came with.
  if (size == STEAM_SMALL)
    item->SetClip("steam_small");
  else if (size == STEAM_MID)
    item->SetClip("steam_mid");
  else if (size == STEAM_LARGE)
    item->SetClip("steam_large");
}
