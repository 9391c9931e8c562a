// Guest arrival: taking a stage's waves into the two-row waiting line, the guests' colours and courses
// (menu swaps, old foods, easy stages, the drunken guest), and the guest records' set-up.
#include <string>

#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/food_detail_type.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "kitchen/tween_color.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using Brasswick::BWKStage;
using F = _Food_Type;
using ID = BWKGuest::ID;

namespace {

// The colours a guest may be drawn in: P, G, R, Y and B, the first five of Brasswick::ColorType.
constexpr int kGuestColours = 5;

// A drawn menu swap: an order of `food` becomes `becomes` when `when_loaded` is on the stage's menu.
struct MenuSwap {
  F food;
  F when_loaded;
  F becomes;
};

constexpr std::array<MenuSwap, 17> kMenuSwaps = {{
    {F::PPOKI, F::FISH_CAKE, F::FISH_CAKE},
    {F::FISH_CAKE, F::PPOKI, F::PPOKI},
    {F::SOONDAE, F::KIMBOB, F::KIMBOB},
    {F::KIMBOB, F::SOONDAE, F::SOONDAE},
    {F::FRY_COM_1, F::FRY_COM_2, F::FRY_COM_2},
    {F::FRY_COM_2, F::FRY_COM_3, F::FRY_COM_1},
    {F::FRY_COM_3, F::FRY_COM_1, F::FRY_COM_1},
    {F::NOODLE_COM_1, F::NOODLE_COM_2, F::NOODLE_COM_2},
    {F::NOODLE_COM_2, F::NOODLE_COM_3, F::NOODLE_COM_1},
    {F::NOODLE_COM_3, F::NOODLE_COM_1, F::NOODLE_COM_1},
    {F::COKE, F::SPRITE, F::FRUIT_COM_2},
    {F::SPRITE, F::COKE, F::FRUIT_COM_1},
    {F::FRUIT_COM_1, F::FRUIT_COM_2, F::FRUIT_COM_2},
    {F::FRUIT_COM_2, F::FRUIT_COM_1, F::FRUIT_COM_1},
    {F::HOTDOG_COM, F::SKEWER_COM, F::SKEWER_COM},
    {F::SKEWER_COM, F::POTBINGSU, F::POTBINGSU},
    {F::RICE, F::HOTDOG_COM, F::HOTDOG_COM},
}};

struct FoodChange {
  F from;
  F to;
};

// Foods no longer on the menu; the first three rows are DeleteOldFood, the order rule adds the drinks.
constexpr std::array<FoodChange, 5> kOldFoods = {{
    {F::FRY_COM_3, F::FRY_COM_1},
    {F::NOODLE_COM_3, F::NOODLE_COM_1},
    {F::RICE, F::PPOKI},
    {F::COKE, F::FRUIT_COM_1},
    {F::SPRITE, F::FRUIT_COM_2},
}};
constexpr int kDeleteOldFoodRows = 3;

constexpr std::array<FoodChange, 3> kEasyFoods = {{
    {F::FRY_COM_1, F::PPOKI},
    {F::FRY_COM_2, F::FISH_CAKE},
    {F::FRY_COM_3, F::POTBINGSU},
}};
constexpr std::array<FoodChange, 3> kVeryEasyFoods = {{
    {F::NOODLE_COM_1, F::PPOKI},
    {F::NOODLE_COM_2, F::FISH_CAKE},
    {F::NOODLE_COM_3, F::POTBINGSU},
}};

constexpr std::array<F, 19> kOrderableDishes = {
    F::FRY_COM_1, F::FRY_COM_2, F::FRY_COM_3, F::NOODLE_COM_1, F::NOODLE_COM_2, F::NOODLE_COM_3, F::FRUIT_COM_1,
    F::FRUIT_COM_2, F::KIMBOB, F::SOONDAE, F::PPOKI, F::FISH_CAKE, F::RICE, F::POTBINGSU, F::ICECREAM,
    F::COKE, F::SPRITE, F::HOTDOG_COM, F::SKEWER_COM};

// makeRandomFood walks the random table; a stage with no other orderable dish on its menu would walk it
// for ever, so the search gives up after this many steps and keeps the food.
constexpr int kRandomFoodSearchSteps = 32 * 100;

template <std::size_t N>
F Apply(const std::array<FoodChange, N>& table, F food, std::size_t rows = N) {
  for (std::size_t i = 0; i < rows; ++i)
    if (table[i].from == food) return table[i].to;
  return food;
}

bool Orderable(F food) {
  for (F f : kOrderableDishes)
    if (f == food) return true;
  return false;
}

// The greeting voices of each serving character (none for character 8).
struct Greeting {
  SoundData::ID first;
  SoundData::ID last;
};

std::optional<Greeting> GreetingOf(int serveIndex) {
  switch (serveIndex) {
    case 0:
    case 5: return Greeting{SoundData::kVoiceChar0Hello, SoundData::kVoiceChar0Hello_End};
    case 1: return Greeting{SoundData::kVoiceChar1Hello, SoundData::kVoiceChar1Hello_End};
    case 2: return Greeting{SoundData::kVoiceChar2Hello, SoundData::kVoiceChar2Hello_End};
    case 3:
    case 6: return Greeting{SoundData::kVoiceChar3Hello, SoundData::kVoiceChar3Hello_End};
    case 4:
    case 7: return Greeting{SoundData::kVoiceChar4Hello, SoundData::kVoiceChar4Hello_End};
    default: return std::nullopt;
  }
}

// The arrival voice of a wave, by the kind of its front guest; nothing means the kitchen's GUEST_IN clip.
std::optional<SoundData::ID> ArrivalVoice(ID kind) {
  switch (kind) {
    case ID::prin:
    case ID::fellow_prin: return SoundData::kVoicePrinGuestIn;
    case ID::police: return SoundData::kVoicePoliceGuestIn;
    case ID::iron_bag: return SoundData::kVoiceIronBagGuestIn;
    case ID::bear:
    case ID::bear_2: return SoundData::kVoiceBearGuestIn;
    case ID::drunken_man: return SoundData::kVoiceDrunkenManGuestIn;
    case ID::t1000: return SoundData::kVoiceT1000GuestIn;
    case ID::baby: return SoundData::kVoiceBabyGuestIn;
    default: return std::nullopt;
  }
}

}  // namespace

int SpriteManager::NextRandomValue() {
  GameManager* gm = Game();
  int cursor = gm ? gm->game_random_index : 0;
  cursor = (cursor + 1) % Game_Info::MAX_GAME_RANDOM_INDEX;
  if (cursor < 0) cursor += Game_Info::MAX_GAME_RANDOM_INDEX;
  if (gm) gm->game_random_index = cursor;
  return randomIndex[cursor];
}

bool SpriteManager::IsFoodLoaded(_Food_Type food) const {
  const int f = EnumValue(food);
  return f >= 0 && f < MAX_FOOD && static_cast<bool>(Food_Sprite[f].food);
}

int SpriteManager::ParseFoodDetailType(std::string_view str) {
  const std::optional<_Food_Detail_Type> detail = ParseFoodDetailName(str);
  return detail ? EnumValue(*detail) : -1;
}

_Food_Type SpriteManager::DeleteOldFood(_Food_Type food) { return Apply(kOldFoods, food, kDeleteOldFoodRows); }

_Food_Type SpriteManager::makeEasyRandomFood(_Food_Type food) const {
  if (gameStageLevel == _Stage_Level::NORMAL) return food;
  food = Apply(kEasyFoods, food);
  if (gameStageLevel == _Stage_Level::VERY_EASY) food = Apply(kVeryEasyFoods, food);
  return food;
}

_Food_Type SpriteManager::OrderRules(_Food_Type food, int drawn, BWKGuest::ID kind) const {
  bool swapped = false;
  if (drawn != 0 && randomMenuOn) {
    for (const MenuSwap& swap : kMenuSwaps) {
      if (swap.food != food) continue;
      if (IsFoodLoaded(swap.when_loaded)) {
        food = swap.becomes;
        swapped = true;
      }
      break;
    }
  }
  if (!swapped) food = Apply(kOldFoods, food);
  food = makeEasyRandomFood(food);
  if (kind == ID::drunken_man && food != F::NONE_FOOD) {
    food = F::FISH_CAKE;
    engine::Log::Info("drunken FISH_CAKE");
  }
  return food;
}

_Food_Type SpriteManager::makeRandomFood(int food) {
  const int start = food;
  int a = food;
  bool found = false;
  for (int step = 0; step < kRandomFoodSearchSteps; ++step) {
    const int drawn = NextRandomValue();
    if (drawn == 0) continue;
    const int cursor = Game() ? Game()->game_random_index : 0;
    a = ((a + cursor) % 32 + 32) % 32;
    const F candidate = static_cast<F>(a);
    if (a == start || !IsFoodLoaded(candidate) || !Orderable(candidate)) continue;
    found = true;
    break;
  }
  if (!found) return static_cast<F>(start);
  return DeleteOldFood(makeEasyRandomFood(static_cast<F>(a)));
}

void SpriteManager::DeleteInLine(int delLine) {
  if (delLine < 0 || delLine >= static_cast<int>(inLineGuest.size())) return;
  inLineGuest[delLine] = {-1, -1};
  if (maxInLine > 0) --maxInLine;
}

bool SpriteManager::NextGuest(int /*level*/) {
  if (!stageData) return false;
  const auto& waves = stageData->guests;
  if (guestArrayIndex >= static_cast<int>(waves.size()) || maxInLine >= MAX_IN_LINE) return false;

  const BWKStage::GuestWave& wave = waves[guestArrayIndex];
  // A lone second guest stands in the front column, so that seating (which reads column 0) takes it.
  std::array<const BWKStage::GuestWave::StageGuest*, 2> columns{&wave.guest1, &wave.guest2};
  if (wave.guest1.guest_id == EnumValue(ID::NONE)) columns = {&wave.guest2, &wave.guest1};
  const int needed = (columns[0]->guest_id != EnumValue(ID::NONE)) + (columns[1]->guest_id != EnumValue(ID::NONE));
  if (needed == 0) {
    // Nobody comes with this wave: it is used up and takes no row.
    ++guestArrayIndex;
    return false;
  }

  std::array<int, 2> freeSlots{-1, -1};
  int found = 0;
  for (int i = 0; i < MAX_GUEST && found < 2; ++i)
    if (!Guest_Sprite[i].exist) freeSlots[found++] = i;
  if (found < needed) return false;  // the wave waits until enough guests have left

  MoveWaitingRowsOn();
  int taken = 0;
  for (int f = 0; f < 2; ++f) {
    const BWKStage::GuestWave::StageGuest& sg = *columns[f];
    if (sg.guest_id == EnumValue(ID::NONE)) {
      inLineGuest[0][f] = -1;
      continue;
    }
    const int slot = freeSlots[taken++];
    inLineGuest[0][f] = slot;
    StepIntoLine(slot, f, sg);
  }
  GreetArrival(static_cast<ID>(columns[0]->guest_id));

  ++guestArrayIndex;
  ++maxInLine;

  if (CheckTableEmpty()) GreetFromTheCounter();

  engine::Log::Info("LINE " + std::to_string(inLineGuest[0][0]) + " " + std::to_string(inLineGuest[0][1]) + " | " +
                    std::to_string(inLineGuest[1][0]) + " " + std::to_string(inLineGuest[1][1]));
  return true;
}

std::array<float, 2> SpriteManager::LineColumnOffsets() const {
  const Cell_Pos_Class& line0 = Cell_Pos[EnumValue(_Cell_Type::IN_LINE_1)];
  return {-line0.width / 4, line0.width / 4};
}

// The waiting row moves on, within the line's rows and only into an empty row.
void SpriteManager::MoveWaitingRowsOn() {
  const std::array<float, 2> side = LineColumnOffsets();
  for (int r = MAX_IN_LINE - 1; r >= 1; --r) {
    if (inLineGuest[r - 1][0] == -1 || inLineGuest[r][0] != -1 || inLineGuest[r][1] != -1) continue;
    inLineGuest[r] = inLineGuest[r - 1];
    const Cell_Pos_Class& cell = Cell_Pos[EnumValue(_Cell_Type::IN_LINE_1) + r];
    for (int f = 0; f < 2; ++f) {
      const int slot = inLineGuest[r][f];
      if (slot < 0) continue;
      GuestInfo& g = Guest_Sprite[slot];
      g.pos = {cell.center_x + side[f], cell.center_y, Map_Info::FloorDepth(cell.center_y)};
      if (engine::SceneObject* o = Live(g.gameObject))
        engine::tween::MoveTo(*o, engine::tween::Args().with_value(g.pos).with_speed(40).with_ease(
                                      engine::tween::Ease::linear));
    }
  }
}

// A wave's guest takes its slot in the front row's column: colour, courses and kind drawn in that
// order from the stage's random row, then it fades in at the head of the line.
void SpriteManager::StepIntoLine(int slot, int column, const BWKStage::GuestWave::StageGuest& sg) {
  GuestInfo& g = Guest_Sprite[slot];
  g.exist = true;
  g.color = sg.chair;
  const int drawn = NextRandomValue();
  if (!stageData->fixed_color) g.color = static_cast<Brasswick::ColorType>((EnumValue(g.color) + drawn) % kGuestColours);
  g.readyToStartTime = currentTime;
  const ID kind = static_cast<ID>(sg.guest_id);
  for (int i = 0; i < BWKStage::kMaxGuestFood; ++i) {
    const int course = NextRandomValue();
    const std::optional<_Food_Detail_Type> detail = ParseFoodDetailName(sg.foods[i]);
    const F m = detail ? FoodOfDetail(*detail) : F::NONE_FOOD;
    g.orderFoodArray[i] = OrderRules(m, course, kind);
  }
  g.orderFood = g.orderFoodArray[0];
  g.orderFoodIndex = 0;
  engine::Log::Info("Boss [" + std::to_string(column) + "] = " + std::to_string(sg.boss));
  setSpriteAttr(sg.guest_id, g, sg.boss);

  const Cell_Pos_Class& line0 = Cell_Pos[EnumValue(_Cell_Type::IN_LINE_1)];
  g.pos = {line0.center_x + LineColumnOffsets()[column], line0.center_y, Map_Info::FloorDepth(line0.center_y)};
  DestroyRef(g.gameObjectSpeechBubble);
  if (engine::SceneObject* o = Live(g.gameObject)) {
    o->transform().set_position(g.pos);
    SetSpriteColor(*o, engine::Color::Clear());
    SetColorTween(*o, engine::Color::Clear(), _Tween_Color_Type::COLOR_FADEIN, Game_Info::IN_LINE_FADE_IN_TIME);
  }
  g.fadeIn = false;
  g.fadeInTime = currentTime;
}

// The front guest's own voice, or the door sound for a kind without one.
void SpriteManager::GreetArrival(ID front) {
  if (const std::optional<SoundData::ID> voice = ArrivalVoice(front)) {
    PlayEffect(*voice);
  } else {
    PlayClip(SoundId::GUEST_IN);
  }
}

// With a table free, the server greets the line in the player's language where it has greetings.
void SpriteManager::GreetFromTheCounter() {
  GameManager* gm = Game();
  const std::optional<Greeting> greeting = GreetingOf(serveIndex);
  if (greeting && gm && gm->multiLang == 1) {
    const int voice = engine::world().cosmetic_random().Range(greeting->first, greeting->last + 1);
    if (SoundManager* s = Sound()) s->PlayServeSound(static_cast<SoundData::ID>(voice));
  }
}

// The guest's figure of kind id takes the place of the one it had; its bar and life-up mark, children of
// the old figure, go with it.
void SpriteManager::ReplaceGuestFigure(GuestInfo& Sprite, int id) {
  DestroyRef(Sprite.gameObject);
  Sprite.gameObjectHp.reset();
  Sprite.gameObjectLifeUp.reset();
  Sprite.currentAnimationName.clear();  // the new figure gets its state's clip on the next pass
  if (id >= 1 && id <= kGuestKinds) {
    if (engine::SceneObject* o = GuestPrefabs[id - 1].Instantiate(Sprite.pos)) Sprite.gameObject = o->ref();
  } else {
    engine::Log::Warning("guest kind " + std::to_string(id) + " has no template");
  }
}

void SpriteManager::setSpriteAttr(int id, GuestInfo& Sprite, int boss) {
  Sprite.Init();
  Sprite.SetGuestId(id, boss);

  ReplaceGuestFigure(Sprite, id);

  Sprite.isfreezeEnergy = false;
  Sprite.notiFreeze = false;
  Sprite.max_health += bonusEnergy;
  Sprite.health = Sprite.max_health;
  Sprite.makeQuestion = Sprite.make_fear;
  Sprite.petAlarm = false;
  Sprite.eatingTime = Sprite.eating_time * FoodRecord(Sprite.orderFood).eatingTime;
  Sprite.questionChangeOn = false;
  Sprite.hurryOn = false;
  Sprite.treasureOn = false;
  Sprite.deleteGuest = false;
  Sprite.makeQuestionOnlyTwo = id == EnumValue(ID::fellow) || id == EnumValue(ID::fellow_prin);

  MakeEnergyBar(Sprite, boss == 1 ? hp_boss : boss == 2 ? hp_boss2 : hp, {0.3f, 4.4f, -0.01f});
  SetUpLifeUpMark(Sprite);

  Sprite.SetState(BWKGuest::IN_LINE);

  if (Sprite.make_smell) {
    for (int i = 1; i < BWKStage::kMaxGuestFood; ++i)
      if (Sprite.orderFoodArray[i] != F::NONE_FOOD) Sprite.orderFoodArray[i] = Sprite.orderFoodArray[0];
  }
}

const Food_Class& SpriteManager::FoodRecord(_Food_Type food) const {
  static const Food_Class kNone{};
  const int f = EnumValue(food);
  return f >= 0 && f < MAX_FOOD ? Food_Sprite[f] : kNone;
}

void SpriteManager::MakeEnergyBar(GuestInfo& g, const Prefab& bar, engine::Vec3 local) {
  DestroyRef(g.gameObjectHp);
  engine::SceneObject* figure = Live(g.gameObject);
  engine::SceneObject* o = figure ? bar.Instantiate(figure) : nullptr;
  if (!o) return;
  o->transform().set_localPosition(local);
  g.gameObjectHp = o->ref();
  if (GuestInfo::setEnergyBar) GuestInfo::setEnergyBar(*o, g.health, g.max_health);
}

void SpriteManager::SetUpLifeUpMark(GuestInfo& g) {
  const engine::Vec3 local{0, 4, -0.02f};
  if (engine::SceneObject* mark = Live(g.gameObjectLifeUp)) {
    mark->transform().set_localPosition(local);
  } else if (life_up) {
    g.InstantiateLifeUp(life_up.path(), local);
  }
}
