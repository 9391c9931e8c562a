// Guest traits and energy: the patience drain with its last-moment rescues, noise, waves, smell, fear,
// changes of mind, the baby and the math guest, the freesia, the bear's transformations, the DJ wing and
// tree items, and the small effects (emoticons, energy-up, blinking) other parts of the kitchen reuse.
#include <string>

#include "engine/log.hpp"
#include "engine/routine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "kitchen/tween_color.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using Brasswick::ColorType;
using F = _Food_Type;
using ID = BWKGuest::ID;

namespace {

// Kinds that a frightening guest cannot frighten (an alarm pet protects the others too).
bool FearProof(ID kind) {
  // The kind is tested here; the alarm pet is a flag on the single guest, so callers also check
  // petAlarm.
  return kind == ID::prin || kind == ID::fellow || kind == ID::fellow_prin || kind == ID::t1000 ||
         kind == ID::telephone;
}

// Whether an object's local scale is (s, s, 1) already.
bool ScaleIs(const engine::SceneObject& o, float s) {
  // The comparison is exact, without tolerance, so a scale halfway through a tween counts as
  // different.
  const engine::Vec3 v = o.transform().localScale();
  return v.x == s && v.y == s && v.z == 1;
}

// makeEmoticon indexes this table with the numeric value of _Emoti_Type, so the order of the clips
// must follow that enum.
constexpr std::array<std::string_view, 4> kEmotiClips = {"emoti_dirty", "emoti_fear", "emoti_police", "emoti_angry"};

}  // namespace

// ---- energy

bool SpriteManager::reduceEnergy(GuestInfo& targetSprite) {
  // Returns true when the guest has run out of patience and nothing saves him. The drain comes
  // first and the rescues after it, so a rescue is spent at the last moment and not before.
  if (targetSprite.isfreezeEnergy) return false;
  const bool empty = targetSprite.MinusHealth(FrameTime(), false);
  // In the tutorial health still falls, but running empty is not reported to the caller.
  if (!empty || tutorialOn) return false;
  // This mission returns before the rescues are looked at, so neither the wing nor the tree is
  // used up in it.
  if (stageData && stageData->mission == Brasswick::MISSION_NO_GAMEOVER) return true;
  // One rescue per call: an active wing is taken first and the tree stays for a later guest who
  // runs empty.
  if (engine::SceneObject* wing = Live(wingButton); wing && wing->activeSelf()) {
    GameWingButton(*wing);
    return false;
  }
  if (engine::SceneObject* tree = Live(treeButton); tree && tree->activeSelf()) {
    ClickTreeButton(*tree);
    return false;
  }
  return true;
}

// Reached from a press and from reduceEnergy. Hiding the wing is what marks it as spent, because
// reduceEnergy looks for an active one. The refill happens at once, while PlayDjEffect runs on as
// a routine for five seconds.
void SpriteManager::GameWingButton(engine::SceneObject& source) {
  if (isGameOver() || source.name() != "djbutton") return;
  if (engine::SceneObject* wing = Live(wingButton)) wing->SetActive(false);
  GuestEnergyFullUp();
  StartRoutine(PlayDjEffect(5.0f), "PlayDjEffect");
}

// useTreeCount blocks a second use: once it is above 0, a click plays the miss sound and gives
// nothing. The count goes up before the energy is handed out.
void SpriteManager::ClickTreeButton(engine::SceneObject& /*source*/) {
  if (isGameOver() || useTreeCount > 0 || !Shown(treeButton)) {
    PlayClip(SoundId::MISS);
    return;
  }
  ++useTreeCount;
  GuestEnergyHelp(15, true);
  if (engine::SceneObject* tree = Live(treeButton)) tree->SetActive(false);
}

// With isInLine set, guests in a state other than IN_LINE are passed over; without it, whoever
// exists gets the energy. The sound plays once after the loop, even if nobody qualified.
void SpriteManager::GuestEnergyHelp(float energyUp, bool isInLine) {
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist || (isInLine && g.state != BWKGuest::IN_LINE)) continue;
    g.AddHealth(energyUp, true);
    MakeIncreaseEnergyEffect(g);
  }
  PlayEffect(SoundData::kSoundEnergyAutoUp);
}

// No upper limit is applied here: 1000 goes to AddHealth as it is, whatever the guest has left.
void SpriteManager::GuestEnergyFullUp() {
  for (GuestInfo& g : Guest_Sprite)
    if (g.exist) g.AddHealth(1000, false);
}

void SpriteManager::MakeIncreaseEnergyEffect(GuestInfo& Sprite) {
  engine::SceneObject* effect = life_up.Instantiate(Sprite.pos + engine::Vec3{0, 4, -0.02f});
  if (!effect) return;
  PlayOnceAndDestroy(*effect, "life_up_once");
  // Scale one is the end of the animation: ScaleFrom starts at (3, 3, 1) and runs back to the
  // scale the object has at this point, so this must come first.
  effect->transform().set_localScale(engine::Vec3::One());
  engine::tween::ScaleFrom(*effect, engine::tween::Args().with_value({3, 3, 1}).with_time(3));
}

// Guests with make_freesia are left out, so the giver gains nothing from his own effect and two of
// them in line do not feed each other. UpdateGuestLogic limits how often this runs.
void SpriteManager::FreesiaGuests() {
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist || g.state != BWKGuest::IN_LINE || g.make_freesia) continue;
    g.AddHealth(3, true);
    MakeIncreaseEnergyEffect(g);
  }
}

// Gives energy in two portions: a guest present throughout is given 30 at the start and 5 at the
// end, 35 in the call amounts. The life-up mark stays visible between the two.
engine::Routine SpriteManager::PlayDjEffect(float time) {
  PlayEffect(SoundData::kSoundEnergyItemUp);
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist) continue;
    if (engine::SceneObject* mark = Live(g.gameObjectLifeUp)) mark->SetActive(true);
    g.AddHealth(30, true, false);
  }
  // Guests may come and go during the wait, so the second loop tests exist and looks up the mark
  // again. Someone who arrives meanwhile gets just the closing 5.
  co_await engine::WaitSeconds(time);
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist) continue;
    if (engine::SceneObject* mark = Live(g.gameObjectLifeUp)) mark->SetActive(false);
    g.AddHealth(5, true, false);
  }
}

// ---- noise and waves

void SpriteManager::HitNeighbours(int table, float amount, bool wave) {
  // The wave flag chooses which immunity protects a neighbour: immun_wave for waves, immun_noise
  // for noise. The flag hit gathers both sides, so the device vibrates once even if two guests are
  // struck.
  bool hit = false;
  for (int n : {table - 1, table + 1}) {
    // At the ends n runs out of range, for example -1 for table 0, so this test has to come before
    // n is used as a table number.
    if (!IsNeighbourTable(table, n)) continue;
    GuestInfo* other = SeatedGuest(n);
    if (!other || (wave ? other->immun_wave : other->immun_noise)) continue;
    other->AddHealth(-amount, true);
    makeEmoticon(n, _Emoti_Type::ANGRY);
    // Health is read after the loss, so a guest left with 3 or less gets the emoticon but does not
    // jump. The table number must be turned into a guest index here.
    if (other->health > 3) makeSurpriseAction(Table[n].guestObjectIndex);
    hit = true;
  }
  if (hit)
    if (SoundManager* s = Sound()) s->Vibrate();
}

// Despite its name, noiseStartTime holds the moment the next noise is due. A guest acts when
// currentTime has reached it.
void SpriteManager::makeNoiseProcess() {
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || g->make_noise <= 0 || g->noiseStartTime > currentTime) continue;
    // The next due time counts from now and not from the missed one, so a long frame leads to one
    // noise and not to several in a row.
    g->noiseStartTime = currentTime + Game_Info::MAKE_NOISE_INTERVAL;
    g->PlaySpecialAction();
    if (g->guestId == ID::rich_girl_musician) PlayEffect(SoundData::kVoiceRichGirlMSpecial);
    if (g->guestId == ID::h_musician) PlayClip(SoundId::HONGDAE);
    HitNeighbours(t, g->make_noise, false);
  }
}

// Works like makeNoiseProcess but with its own clock, waveStartTime, so a guest with both traits
// keeps two independent rhythms.
void SpriteManager::makeWaveProcess() {
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || g->make_wave <= 0 || g->waveStartTime > currentTime) continue;
    g->waveStartTime = currentTime + Game_Info::MAKE_WAVE_INTERVAL;
    g->PlaySpecialAction();
    if (g->guestId == ID::drunken_man) PlayEffect(SoundData::kVoiceDrunkenManSpecial);
    HitNeighbours(t, static_cast<float>(g->make_wave), true);
  }
}

// Takes an index into Guest_Sprite, not a table number. A bad index or an empty slot skips the
// jump, but the sound is still played.
void SpriteManager::makeSurpriseAction(int index) {
  if (index >= 0 && index < MAX_GUEST && Guest_Sprite[index].exist) {
    if (engine::SceneObject* o = Live(Guest_Sprite[index].gameObject)) {
      engine::tween::ScaleTo(*o, engine::tween::Args().with_value({1.3f, 1.3f, 1}).with_time(0.25f).with_ease(
                                     engine::tween::Ease::linear));
      // The delay equals the length of the first tween, so shrinking starts when growing ends and
      // the whole jump takes half a second. Without it both tweens would pull at the scale
      // together.
      engine::tween::ScaleTo(*o, engine::tween::Args()
                                     .with_value({1, 1, 1})
                                     .with_time(0.25f)
                                     .with_delay(0.25f)
                                     .with_ease(engine::tween::Ease::linear));
    }
  }
  PlayEffect(SoundData::kSoundIyong);
}

void SpriteManager::makeEmoticon(int tableNum, _Emoti_Type emoti) {
  if (tableNum < 0 || tableNum >= MAX_TABLE) return;
  // Counts on the seat cells following SEAT_1 in table order: table 2 uses SEAT_1 + 2. The cell
  // centre is the fallback for a table whose chair object is gone.
  const Cell_Pos_Class& seat = Cell_Pos[EnumValue(_Cell_Type::SEAT_1) + tableNum];
  engine::Vec3 chair{seat.center_x, seat.center_y, 0};
  if (engine::SceneObject* c = Live(Table[tableNum].chair)) chair = c->transform().position();
  engine::SceneObject* effect = food_effect.Instantiate({chair.x - 4, chair.y + 5, -1});
  if (!effect) return;
  const int e = EnumValue(emoti);
  // Any value other than these three falls back to the fear clip, which also keeps the index
  // inside the four entries of kEmotiClips.
  const bool named = e == EnumValue(_Emoti_Type::SMELL) || e == EnumValue(_Emoti_Type::POLICE) ||
                     e == EnumValue(_Emoti_Type::ANGRY);
  PlayOnceAndDestroy(*effect, kEmotiClips[named ? e : EnumValue(_Emoti_Type::FEAR)]);
}

// ---- smell

void SpriteManager::MakeDirtyTable(int tableIndex) {
  if (tableIndex < 0 || tableIndex >= MAX_TABLE) return;
  SetTableColor(tableIndex, ColorType::SMELL);
  for (int n : {tableIndex - 1, tableIndex + 1}) {
    if (!IsNeighbourTable(tableIndex, n) || !Table[n].exist) continue;
    // A neighbour coloured V or T keeps its colour and shows no emoticon; makeCleanTableProcess
    // leaves the same two colours alone.
    if (Table[n].color == ColorType::V || Table[n].color == ColorType::T) continue;
    SetTableColor(n, ColorType::SMELL);
    const GuestInfo* other = SeatedGuest(n);
    // A neighbour who smells himself is not bothered, though his table is still painted.
    if (other && !other->make_smell) makeEmoticon(n, _Emoti_Type::SMELL);
  }
}

void SpriteManager::makeCleanTableProcess() {
  // Two passes are needed: first the reach of the smelling guests is marked, then the rest is
  // cleaned. In a single pass table 1 could be cleaned before the smelling guest at table 2 is
  // seen.
  std::array<bool, MAX_TABLE> smelly{};
  for (int t = 0; t < MAX_TABLE; ++t) {
    const GuestInfo* g = SeatedGuest(t);
    if (!g || !g->make_smell) continue;
    smelly[t] = true;
    for (int n : {t - 1, t + 1})
      if (IsNeighbourTable(t, n)) smelly[n] = true;
  }
  for (int t = 0; t < MAX_TABLE; ++t) {
    const Table_Class& table = Table[t];
    if (!table.exist || smelly[t] || table.color == ColorType::V || table.color == ColorType::T) continue;
    if (ShowsSmellSkin(table)) SetTableColor(t, ColorType::B);
  }
}

// Skinning a table replays its clips, so a table that already shows the normal skin keeps it as it is.
bool SpriteManager::ShowsSmellSkin(const Table_Class& table) {
  // The pairs hold pointers into the table, so the component found is cached in the table's own
  // fields. Those fields can be written through a const table because they are mutable.
  const std::pair<const engine::Ref<engine::SceneObject>*, engine::Ref<Anim_Item>*> parts[] = {
      {&table.tableColor, &table.tableColorItem}, {&table.chair, &table.chairItem}};
  for (const auto& [ref, item_cache] : parts) {
    const engine::SceneObject* o = Live(*ref);
    if (!o) continue;
    const Anim_Item* item = engine::GetComponentCached(*item_cache, *o);
    // Without an Anim_Item the clip cannot be read, so the part counts as smelly and the caller
    // repaints the table.
    if (!item || item->IsThisClipIncludeString("smell")) return true;
  }
  return false;
}

// ---- changes of mind, fear, the baby, the math guest

void SpriteManager::makeChangeMindProcess() {
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || !g->change_order || g->state != BWKGuest::READY_TO_ORDER || g->changeMindStartTime > currentTime)
      continue;
    // Sets the next due time; until then the guest keeps the new order even when he is
    // READY_TO_ORDER again.
    g->changeMindStartTime = currentTime + makeChangeMindInterval;
    g->state = BWKGuest::THINK_ORDER;  // its state clock runs on
    g->orderFood = makeRandomFood(EnumValue(g->orderFood));
    // Going back to THINK_ORDER is paired with one step back in orderFoodIndex, as for the math
    // guest in UpdateGuestLogic.
    --g->orderFoodIndex;
    g->questionChangeOn = true;
  }
}

// The table must have a seated guest, since its guestObjectIndex is used unchecked; both callers
// make sure of that. Without makeQuestionOnlyTwo the result includes the frightener's own table,
// so callers must leave him out themselves.
std::array<bool, SpriteManager::MAX_TABLE> SpriteManager::FearTargets(int frightener) const {
  std::array<bool, MAX_TABLE> targets{};
  const GuestInfo& g = Guest_Sprite[Table[frightener].guestObjectIndex];
  for (int t = 0; t < MAX_TABLE; ++t)
    targets[t] = g.makeQuestionOnlyTwo ? IsNeighbourTable(frightener, t) : true;
  return targets;
}

// A policeman already marked deleteGuest no longer counts.
bool SpriteManager::PoliceSeated() {
  for (int t = 0; t < MAX_TABLE; ++t) {
    const GuestInfo* g = SeatedGuest(t);
    if (g && g->guestId == ID::police && !g->deleteGuest) return true;
  }
  return false;
}

void SpriteManager::setQuestionOrderProcess() {
  // The first pass joins the targets of the frightening guests into one set and looks for a
  // policeman; the second applies the result. With neighbours only, frighteners at tables 0 and 2
  // both reach table 1, which is still handled once.
  std::array<bool, MAX_TABLE> targets{};
  bool anyFrightener = false;
  bool police = false;
  for (int t = 0; t < MAX_TABLE; ++t) {
    const GuestInfo* g = SeatedGuest(t);
    if (!g) continue;
    if (g->guestId == ID::police) police = true;
    if (!g->makeQuestion) continue;
    anyFrightener = true;
    const std::array<bool, MAX_TABLE> mine = FearTargets(t);
    for (int i = 0; i < MAX_TABLE; ++i) targets[i] = targets[i] || mine[i];
  }

  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || g->state != BWKGuest::READY_TO_ORDER) continue;
    engine::SceneObject* order = Live(g->gameObjectOrderFood);
    engine::SceneObject* question = Live(g->gameObjectQuestion);
    // Every frame asks for the order picture's scale; a picture already at that scale needs no new tween
    // (one a frame would pile up for as long as the guest waits).
    if (police || !anyFrightener) {
      if (order && !ScaleIs(*order, 1))
        engine::tween::ScaleTo(*order, engine::tween::Args().with_value({1, 1, 1}).with_time(0.3f).with_ease(
                                           engine::tween::Ease::easeInElastic));
      // One policeman anywhere cancels the fear at all tables, so the question mark goes away
      // along with the return of the order picture.
      if (question) question->SetActive(false);
      continue;
    }
    // A frightening guest is not frightened by others: his picture and question mark stay as they
    // are.
    if (g->makeQuestion) continue;
    if (targets[t] && !FearProof(g->guestId) && !g->petAlarm) {
      // The order is hidden by scaling it to zero, at once, since the time is 0; its return above
      // takes 0.3 s. The object itself stays alive, so it can be brought back.
      if (order && !ScaleIs(*order, 0))
        engine::tween::ScaleTo(*order, engine::tween::Args().with_value({0, 0, 1}).with_time(0).with_ease(
                                           engine::tween::Ease::easeInElastic));
      if (question) question->SetActive(true);
    } else if (question) {
      question->SetActive(false);
    }
  }
}

// Shows the emoticons for the guest at this table, who is either a frightener or a policeman. No
// order picture is touched here; setQuestionOrderProcess does that on its own.
void SpriteManager::PoliceAndFellow(int tableIndex) {
  const GuestInfo* g = SeatedGuest(tableIndex);
  if (!g) return;
  if (g->makeQuestion) {
    const std::array<bool, MAX_TABLE> targets = FearTargets(tableIndex);
    const bool police = PoliceSeated();
    if (police) engine::Log::Info("Police");
    for (int t = 0; t < MAX_TABLE; ++t) {
      if (t == tableIndex || !targets[t]) continue;
      const GuestInfo* other = SeatedGuest(t);
      // Leaves out the same fear-proof kinds and pet owners as setQuestionOrderProcess, and
      // policemen too, so those whom fear cannot reach show no reaction.
      if (!other || other->guestId == ID::police || FearProof(other->guestId) || other->petAlarm) continue;
      makeEmoticon(t, police ? _Emoti_Type::POLICE : _Emoti_Type::FEAR);
    }
    return;
  }
  if (g->guestId != ID::police) return;
  // A policeman causes a reaction just when some seated guest is frightening; otherwise the method
  // ends without emoticons.
  bool frightener = false;
  for (int t = 0; t < MAX_TABLE; ++t) {
    const GuestInfo* other = SeatedGuest(t);
    if (other && other->makeQuestion) frightener = true;
  }
  if (!frightener) return;
  for (int t = 0; t < MAX_TABLE; ++t) {
    if (t == tableIndex) continue;
    const GuestInfo* other = SeatedGuest(t);
    // This list is shorter than FearProof: fellow and fellow_prin pass it, and if they are
    // frightening they show fear of the policeman on the next line, while ordinary guests show the
    // police clip.
    if (!other || other->guestId == ID::prin || other->guestId == ID::police || other->guestId == ID::t1000) continue;
    makeEmoticon(t, other->makeQuestion ? _Emoti_Type::FEAR : _Emoti_Type::POLICE);
  }
}

void SpriteManager::setBabyProcess() {
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || g->guestId != ID::baby || !g->angry()) continue;
    if (g->state != BWKGuest::READY_TO_ORDER && g->state != BWKGuest::CHECK_PLEASE) continue;
    // An extra loss on top of the normal drain, scaled by frame time to 4 per second: a frame of
    // 0.05 s passes -0.2.
    g->AddHealth(-FrameTime() * 4, true);
  }
}

void SpriteManager::UpdateGuestLogic() {
  const float dt = FrameTime();
  // The cooldown is shared by all guests, so it is lowered once per frame, outside the loop. It
  // keeps falling below zero while nobody uses it, so a freesia guest who joins the line later can
  // act right away.
  BWKGuest::freesiaCooldown -= dt;
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist) continue;
    g.stateTime += dt;
    if (g.state == BWKGuest::IN_LINE && g.make_freesia && BWKGuest::freesiaCooldown <= 0) {
      FreesiaGuests();
      // Set inside the loop, so a second freesia guest in the same frame finds it above zero and
      // has to wait.
      BWKGuest::freesiaCooldown = 1;
    }
    if (g.guestId == ID::math && g.state == BWKGuest::READY_TO_ORDER) {
      g.specialActionTimer += dt;
      // The math guest holds an order for a little over 3 seconds of READY_TO_ORDER before he
      // thinks again.
      if (g.specialActionTimer > 3) {
        // This goes through SetState, while makeChangeMindProcess writes the state directly to let
        // the state clock run on.
        g.SetState(BWKGuest::THINK_ORDER);
        DestroyRef(g.gameObjectSpeechBubble);
        DestroyRef(g.gameObjectOrderFood);
        DestroyRef(g.gameObjectQuestion);
        g.specialActionTimer = 0;
        --g.orderFoodIndex;
      }
    }
  }
}

// ---- transformations of the bears

void SpriteManager::BeginTransformation(int tableIndex, int index, std::string_view effectClip) {
  GuestInfo& g = Guest_Sprite[index];
  if (engine::SceneObject* effect = food_effect.Instantiate(g.pos + engine::Vec3{0, 0, -0.01f}))
    PlayOnceAndDestroy(*effect, effectClip);
  PlayEffect(SoundData::kVoiceBearChange);
  // Course 0 survives, because the callers chain from it or copy it. The later courses are wiped
  // before the new kind is chosen, so this must run ahead of the switch that refills them.
  for (int i = 1; i < Brasswick::BWKStage::kMaxGuestFood; ++i) g.orderFoodArray[i] = F::NONE_FOOD;
  (void)tableIndex;
}

// Each pick is given the food before it, so the courses must be filled in rising order. The bound
// is inclusive: last = 4 fills courses 1 to 4, and it must stay below kMaxGuestFood.
void SpriteManager::ChainRandomFoods(GuestInfo& g, int last) {
  for (int i = 1; i <= last; ++i) g.orderFoodArray[i] = makeRandomFood(EnumValue(g.orderFoodArray[i - 1]));
}

void SpriteManager::randomChangeGuest(int tableIndex, int index) {
  if (index < 0 || index >= MAX_GUEST) return;
  // The upper bound is exclusive, so r runs from 0 to 8. Two of the nine values lead to sports
  // through the default branch.
  const int r = engine::world().gameplay_random().Range(0, 9);
  BeginTransformation(tableIndex, index, "bear_change");
  engine::Log::Info(std::to_string(r) + "_" + std::to_string(index));
  GuestInfo& g = Guest_Sprite[index];
  auto& courses = g.orderFoodArray;
  switch (r) {
    case 0:
      changeGuestAttr(EnumValue(ID::diet), g);
      courses[1] = F::FRUIT_COM_1;
      courses[2] = F::FRUIT_COM_2;
      break;
    case 1: changeGuestAttr(EnumValue(ID::fellow), g); break;
    case 2:
      changeGuestAttr(EnumValue(ID::h_musician), g);
      ChainRandomFoods(g, 1);
      break;
    case 3:
      changeGuestAttr(EnumValue(ID::iron_bag), g);
      ChainRandomFoods(g, 4);
      break;
    case 4: changeGuestAttr(EnumValue(ID::prin), g); break;
    case 5: changeGuestAttr(EnumValue(ID::police), g); break;
    case 7:
      changeGuestAttr(EnumValue(ID::m_rectal), g);
      // Set by hand because changeGuestAttr evens out just those courses that are not NONE_FOOD,
      // and BeginTransformation has emptied them.
      courses[1] = courses[2] = courses[0];
      MakeDirtyTable(tableIndex);
      break;
    default:  // 6 and 8
      changeGuestAttr(EnumValue(ID::sports), g);
      ChainRandomFoods(g, 4);
      break;
  }
}

void SpriteManager::randomChangeGuest_2(int tableIndex, int index) {
  if (index < 0 || index >= MAX_GUEST) return;
  // r runs from 0 to 7 here; 3 and 7 share the default branch, which makes prin twice as likely as
  // another kind.
  const int r = engine::world().gameplay_random().Range(0, 8);
  BeginTransformation(tableIndex, index, "bear_change_2");
  GuestInfo& g = Guest_Sprite[index];
  auto& courses = g.orderFoodArray;
  switch (r) {
    case 0: changeGuestAttr(EnumValue(ID::fellow_prin), g); break;
    case 1:
      changeGuestAttr(EnumValue(ID::iron_bag), g);
      ChainRandomFoods(g, 4);
      break;
    case 2: changeGuestAttr(EnumValue(ID::police), g); break;
    case 4:
      changeGuestAttr(EnumValue(ID::m_rectal), g);
      courses[1] = courses[2] = courses[0];
      MakeDirtyTable(tableIndex);
      break;
    case 5: changeGuestAttr(EnumValue(ID::t1000), g); break;
    case 6:
      changeGuestAttr(EnumValue(ID::drunken_man), g);
      courses[1] = courses[2] = F::FISH_CAKE;
      break;
    default:  // 3 and 7
      changeGuestAttr(EnumValue(ID::prin), g);
      break;
  }
}

void SpriteManager::changeGuestAttr(int id, GuestInfo& Sprite) {
  engine::Vec3 barLocal{0.3f, 4.4f, -0.01f};
  // The bar's place is read before the old figure is destroyed; the fixed offset serves a guest
  // who has no live bar.
  if (engine::SceneObject* bar = Live(Sprite.gameObjectHp)) barLocal = bar->transform().localPosition();
  // Energy is saved around SetGuestId, so the new kind carries on with the patience the old one
  // had left.
  const float energy = Sprite.health;
  Sprite.SetGuestId(id, 0);
  Sprite.health = energy;

  DestroyRef(Sprite.gameObject);
  // The old bar and mark are merely forgotten here; MakeEnergyBar and SetUpLifeUpMark below supply
  // new ones once the new figure has been set.
  Sprite.gameObjectHp.reset();
  Sprite.gameObjectLifeUp.reset();
  Sprite.currentAnimationName.clear();  // the new figure gets its state's clip on the next pass
  // Kinds count from 1 and templates from 0, so kind 1 uses GuestPrefabs[0].
  if (id >= 1 && id <= kGuestKinds) {
    if (engine::SceneObject* o = GuestPrefabs[id - 1].Instantiate(Sprite.pos)) Sprite.gameObject = o->ref();
  } else {
    engine::Log::Warning("guest kind " + std::to_string(id) + " has no template");
  }

  Sprite.makeQuestion = Sprite.make_fear;
  // Whatever kind comes out, a transformed guest frightens neighbouring tables at most, not the
  // whole room.
  Sprite.makeQuestionOnlyTwo = true;
  // The kind's factor multiplies the time of the dish: 0.5 with a dish of 4 gives 2. It must
  // follow SetGuestId, which brings in the new kind.
  Sprite.eatingTime = Sprite.eating_time * FoodRecord(Sprite.orderFood).eatingTime;
  Sprite.questionChangeOn = false;
  Sprite.hurryOn = false;
  MakeEnergyBar(Sprite, hp, barLocal);
  SetUpLifeUpMark(Sprite);
  // The first noise or wave is due a full interval after the change, not in the same moment.
  if (Sprite.make_noise > 0) Sprite.noiseStartTime = currentTime + Game_Info::MAKE_NOISE_INTERVAL;
  if (Sprite.make_wave > 0) Sprite.waveStartTime = currentTime + Game_Info::MAKE_WAVE_INTERVAL;
  if (Sprite.make_smell) {
    for (int i = 1; i < Brasswick::BWKStage::kMaxGuestFood; ++i)
      if (Sprite.orderFoodArray[i] != F::NONE_FOOD) Sprite.orderFoodArray[i] = Sprite.orderFoodArray[0];
  }
}

// ---- blinking

void SpriteManager::setHurryColor(engine::SceneObject& object, bool hurry) {
  // Turning it off sets plain white, so a tint the object had before blinking does not come back.
  if (hurry) {
    SetColorTween(object, {0, 1, 0, 1}, _Tween_Color_Type::COLOR_PINGPONG, 0.1f);
  } else {
    SetColorTween(object, engine::Color::White(), _Tween_Color_Type::COLOR_SET, 0.01f);
  }
}

// Same scheme as setHurryColor, but the blink runs through the alpha and leaves the colour white.
void SpriteManager::setNotiAlpha(engine::SceneObject& object, bool noti) {
  if (noti) {
    SetColorTween(object, {1, 1, 1, 0.1f}, _Tween_Color_Type::COLOR_PINGPONG, 0.1f);
  } else {
    SetColorTween(object, engine::Color::White(), _Tween_Color_Type::COLOR_SET, 0.1f);
  }
}
