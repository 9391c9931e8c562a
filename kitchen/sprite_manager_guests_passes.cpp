// The two per-frame walks over the guest slots (fading in, patience, ordering, eating, the bill with its
// treasures; removal, hurry, voices, animations and trait timers), and the food pictures and the hint
// arrow they use.
#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "kitchen/tween_color.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using Brasswick::ColorType;
using F = _Food_Type;
using ID = BWKGuest::ID;

namespace {

// Carries every guest from the line to the bill in two walks over Guest_Sprite. GuestFirstPass
// changes the states: WaitingStep and EatingStep drain or check energy, THINK_ORDER leads to an
// order bubble, and a finished meal leads to the next course or PresentBill; it returns false as
// soon as a miss ends the step. GuestSecondPass removes guests whose fade is over and fits
// colours, voices, clips and timers to the state. orderFoodIndex ties the courses together, and
// the picture helpers destroy what a reference held before they fill it again.
bool SteamingFood(F food) {
  switch (food) {
    case F::SERVICE_FOOD:
    case F::FRY_COM_1:
    case F::FRY_COM_2:
    case F::FRY_COM_3:
    case F::NOODLE_COM_1:
    case F::NOODLE_COM_2:
    case F::NOODLE_COM_3: return true;
    default: return false;
  }
}

// The plate a dish is shown on at a guest's table.
F TablePlate(F food) {
  // A dish without a table version of its own comes back unchanged, so the result can be looked up
  // like any other food.
  switch (food) {
    case F::FRY_COM_1: return F::FRY_COM_1_TABLE;
    case F::FRY_COM_2: return F::FRY_COM_2_TABLE;
    case F::KIMBOB: return F::KIMBOB_TABLE;
    case F::SOONDAE: return F::SOONDAE_TABLE;
    case F::PPOKI: return F::PPOKI_TABLE;
    case F::FISH_CAKE: return F::FISH_CAKE_TABLE;
    default: return food;
  }
}

// The states in which WaitingStep drains patience. Walking and thinking cost none there, and
// eating guests are handled by EatingStep.
bool Patient(BWKGuest::States s) {
  return s == BWKGuest::IN_LINE || s == BWKGuest::SIT || s == BWKGuest::READY_TO_ORDER || s == BWKGuest::CHECK_PLEASE;
}

// GuestFirstPass raises orderFoodIndex as soon as a course is ordered, so from then on it points
// at the following one. With two courses and an index starting at 0, it is 1 during the first and
// finds the second; during the second it is 2 and finds NONE_FOOD or the end of the array.
bool NextCourseFollows(const GuestInfo& g) {
  return g.orderFoodIndex >= 0 && g.orderFoodIndex < Brasswick::BWKStage::kMaxGuestFood &&
         g.orderFoodArray[g.orderFoodIndex] != F::NONE_FOOD;
}

// The eating-progress frame shown at a moment of the meal (-1 before the first fifth).
int EatingFrame(float elapsed, float eatingTime) {
  // A meal without length would otherwise divide by zero below.
  if (eatingTime <= 0) return -1;
  // For a meal of 10, each fifth lasts 2: at 1 the result is -1, at 5 it is frame 1, and from 8 on
  // it is frame 3, the highest.
  const int fifth = static_cast<int>(std::floor(elapsed / (eatingTime / 5)));
  return fifth < 1 ? -1 : std::min(fifth - 1, 3);
}

void SetLocalScaleXY(engine::SceneObject* o, float s, float z) {
  if (o) o->transform().set_localScale({s, s, z});
}

}  // namespace

// ---- messages, clips and colour tweens of the guests' objects

void SpriteManager::RegisterGuestMessages() {
  // Receives the walk's end from the tween started in GiveTableToGuest. The number packs guest and
  // table together; a message with another kind of argument is ignored.
  RegisterMessage("OnCompleteGuestMoving", [this](const engine::MessageArg& arg) {
    if (const int* param = std::get_if<int>(&arg)) OnCompleteGuestMoving(*param);
  });
}

void SpriteManager::SetColorTween(engine::SceneObject& object, engine::Color color, _Tween_Color_Type type,
                                  float time) {
  // Without a Tween_Color component on the manager the call does nothing, and the object keeps its
  // colour.
  if (Tween_Color* tweens = GetComponent<Tween_Color>()) tweens->SetTweenColor(object, color, type, time);
}

// ---- hands

// (IsEqualWithServeHands and IsGiftBoxWithServeHands are with the end test.)

// ---- food pictures

void SpriteManager::SetFoodSpriteToObject(engine::Ref<engine::SceneObject>& dest, _Food_Type ft, float x, float y,
                                          float z) {
  // The old picture goes first, so when the food has none the reference does not keep showing the
  // previous dish.
  DestroyRef(dest);
  const Food_Class& record = FoodRecord(ft);
  if (!record.food) {
    engine::Log::Error("no picture for food " + std::to_string(EnumValue(ft)) + " " + std::string(FoodTypeName(ft)));
    return;
  }
  if (engine::SceneObject* o = record.food.Instantiate({x, y, z})) {
    o->transform().set_localEulerAngles({0, 0, 0});
    dest = o->ref();
  }
}

void SpriteManager::SetFoodSpriteToTableFood(engine::Ref<engine::SceneObject>& dest, _Food_Type ft, float x,
                                             float y, float z) {
  DestroyRef(dest);
  // The dish itself must have a picture, even where its table version would be the one shown.
  if (!FoodRecord(ft).food) {
    engine::Log::Error("no picture for food " + std::to_string(EnumValue(ft)) + " " + std::string(FoodTypeName(ft)));
    return;
  }
  const Food_Class& plate = FoodRecord(TablePlate(ft));
  // Falls back to the dish's ordinary picture when its table version has none.
  const Prefab& picture = plate.food ? plate.food : FoodRecord(ft).food;
  if (engine::SceneObject* o = picture.Instantiate({x, y, z})) {
    o->transform().set_localEulerAngles({0, 0, 0});
    dest = o->ref();
  }
}

void SpriteManager::CheckFoodSteamAvailable(engine::Ref<engine::SceneObject>& dest, _Food_Type ft) {
  if (!SteamingFood(ft)) return;
  if (engine::SceneObject* o = Live(dest)) AttachFoodSteamToObject(*o, STEAM_SMALL);
}

void SpriteManager::DetatchFoodSteam(engine::SceneObject& source) {
  // Destroys every child, not just steam, so the object must not carry children that are still
  // needed.
  for (engine::SceneObject* child : source.children()) engine::world().Destroy(*child);
}

// ---- the hint arrow

void SpriteManager::showTutorialArrowOnceAndDestroy(_Cell_Type touchObject, float x, float y) {
  // At most one arrow a second, and none during the tutorial. After an arrow at 20, the next can
  // come once the clock has passed 21.
  if (tutorialOn || helpGuideArrowTime >= currentTime - 1) return;
  // Service food is pointed out just when a seated guest is hurried; one hurrying in line does not
  // count.
  if (touchObject == _Cell_Type::SERVICE_FOOD_MAKER) {
    bool weak = false;
    for (int t = 0; t < MAX_TABLE && !weak; ++t) {
      const GuestInfo* g = SeatedGuest(t);
      weak = g && g->hurried();
    }
    if (!weak) return;
  } else if (touchObject == _Cell_Type::MAGIC_SAUCE) {
    bool plain = false;
    // Looks for a dish in hand that has no sauce yet; with none, the sauce has nothing to go on.
    for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS && !plain; ++h)
      plain = FoodRecord(Serve_Sprite.food[h]).haveDish && !Serve_Sprite.magicSauce[h];
    const GameManager* gm = Game();
    const bool late = gm && gm->stageType == Brasswick::kNormal && gm->game_stage > 989;
    if (!plain || late) return;
  }
  if (engine::SceneObject* arrow = arrow_sprite.Instantiate({x, y, -5})) {
    PlayOnceAndDestroy(*arrow, "on_once");
    float angle = 0;
    switch (touchObject) {
      case _Cell_Type::CENTER_FOOD_BINGSU:
      case _Cell_Type::COKE_MAKER:
      case _Cell_Type::SPRITE_MAKER:
      case _Cell_Type::SLOW_MOTION: angle = 270; break;
      case _Cell_Type::TRASHBIN:
      case _Cell_Type::ALARM: angle = 90; break;
      default: break;
    }
    arrow->transform().set_localEulerAngles({0, 0, angle});
    // Set before the tween, because ScaleFrom runs from 3 to the scale the arrow has at that
    // moment.
    arrow->transform().set_localScale(engine::Vec3::One());
    engine::tween::ScaleFrom(*arrow, engine::tween::Args().with_value({3, 3, 1}).with_time(1));
  }
  // The wait starts even if no arrow could be made, whereas the early returns above leave it
  // untouched.
  helpGuideArrowTime = currentTime;
}

// ---- first pass

bool SpriteManager::GuestFirstPass() {
  const bool noGameOver = StageMission() == Brasswick::MISSION_NO_GAMEOVER;
  for (int i = 0; i < MAX_GUEST; ++i) {
    GuestInfo& g = Guest_Sprite[i];
    if (!g.exist) continue;

    // Ends the fade-in by setting full white. GiveTableToGuest also sets fadeIn, so a guest seated
    // early skips this.
    if (!g.fadeIn && currentTime > g.fadeInTime + Game_Info::IN_LINE_FADE_IN_TIME) {
      g.fadeIn = true;
      if (engine::SceneObject* o = Live(g.gameObject))
        SetColorTween(*o, engine::Color::White(), _Tween_Color_Type::COLOR_SET, 0.01f);
    }
    // Tested before the thinking step, so a guest that becomes ready to order in this call starts
    // losing patience in the next one.
    if (Patient(g.state) && !WaitingStep(i, noGameOver)) return false;
    if (g.state == BWKGuest::THINK_ORDER && g.stateTime >= g.thinking_time) {
      // The index must move on before ShowOrderBubble, which uses it to tell whether another
      // course follows. orderFood already holds the dish being ordered now.
      ++g.orderFoodIndex;
      g.SetState(BWKGuest::READY_TO_ORDER);
      g.orderStartTime = currentTime;
      g.VoiceReadyToOrder();
      ShowOrderBubble(i);
    }
    if ((g.state == BWKGuest::EATING_MEAL || g.state == BWKGuest::FAST_EATING_MEAL) && !EatingStep(i, noGameOver))
      return false;
  }
  return true;
}

// A waiting guest loses patience; one that runs out is missed (its telephone table rings off). A guest
// ready to order shows its bubble larger while the server holds what it wants. False when the miss ends
// the frame step.
bool SpriteManager::WaitingStep(int i, bool noGameOver) {
  GuestInfo& g = Guest_Sprite[i];
  if (reduceEnergy(g)) {
    // Has to run before MissPlayer: DeleteMissGuest marks the table empty, and this search skips
    // empty tables.
    for (int k = 0; k < MAX_TABLE; ++k) {
      const Table_Class& table = Table[k];
      if (!table.exist || table.empty || table.guestObjectIndex != i || table.color != ColorType::T) continue;
      PlayObjectClip(table.tableColor, "desk_telephone");
      engine::Log::Info("K = " + std::to_string(k) + " i = " + std::to_string(i));
    }
    // A guest already leaving is not missed again, and does not hold up the frame.
    if (!g.deleteGuest) {
      const bool telephone = g.telephone;
      MissPlayer(i);
      // In a mission without game over, or for a telephone guest, the miss costs just that guest
      // and the walk goes on with the others.
      if (!noGameOver && !telephone) return false;
    }
  } else if (g.state == BWKGuest::READY_TO_ORDER) {
    const bool more = NextCourseFollows(g);
    // A gift box in hand counts as a match for any order.
    const bool held = IsEqualWithServeHands(g.orderFood) || IsGiftBoxWithServeHands();
    const float s = held ? 1.2f : 1.0f;
    engine::SceneObject* bubble = Live(g.gameObjectSpeechBubble);
    engine::SceneObject* order = Live(g.gameObjectOrderFood);
    // The clip shows two things at once: "on" or "off" for a match in hand, and the "_2" form when
    // another course follows.
    KeepClipOn(bubble, held ? (more ? "on_2" : "on") : (more ? "off_2" : "off"));
    const float z = order ? order->transform().localScale().z : 1.0f;
    SetLocalScaleXY(order, s, z);
    SetLocalScaleXY(bubble, s, z);
  }
  return true;
}

// An eating guest that runs out of energy is missed; one that has eaten goes on to its next course or
// asks for the bill; meanwhile its dish empties frame by frame. False when the miss ends the frame step.
bool SpriteManager::EatingStep(int i, bool noGameOver) {
  GuestInfo& g = Guest_Sprite[i];
  // Energy is just read here, not drained, unlike in WaitingStep.
  if (g.health <= 0) {
    if (!g.deleteGuest) {
      MissPlayer(i);
      if (!noGameOver) return false;
    }
  } else if (currentTime >= g.eatingStartTime + g.eatingTime) {
    if (NextCourseFollows(g)) {
      g.SetState(BWKGuest::THINK_ORDER);
      // The next dish is taken before the index moves; GuestFirstPass raises it when the thinking
      // time is over.
      g.orderFood = g.orderFoodArray[g.orderFoodIndex];
    } else {
      PresentBill(i);
    }
  } else if (!g.take_out) {
    const int frame = EatingFrame(currentTime - g.eatingStartTime, g.eatingTime);
    // Comparing with the frame at prevTime changes the picture once per step. In a meal of 10,
    // going from 3.9 to 4.1 moves from frame 0 to 1 and redraws; going from 4.1 to 4.3 does
    // nothing.
    const int before = EatingFrame(prevTime - g.eatingStartTime, g.eatingTime);
    engine::SceneObject* dish = Live(g.gameObjectOrderFood);
    if (frame >= 0 && frame != before && dish) {
      Load_Store_Texture::SetFoodAni(*dish, frame, FoodRecord(g.orderFood).upgrade);
      // A dish that has been started loses its steam.
      DetatchFoodSteam(*dish);
    }
  }
  return true;
}

void SpriteManager::ShowOrderBubble(int index) {
  GuestInfo& g = Guest_Sprite[index];
  DestroyRef(g.gameObjectSpeechBubble);
  // Chairs are counted to find the last table; the guest there gets a fixed bubble depth instead
  // of one taken from its own position.
  const int lastTable = stageData ? static_cast<int>(stageData->chairs.size()) - 1 : -1;
  const bool atLastTable = lastTable >= 0 && lastTable < MAX_TABLE && Table[lastTable].exist &&
                           !Table[lastTable].empty && Table[lastTable].guestObjectIndex == index;
  const float z = atLastTable ? -1.2f : g.pos.z - 0.001f;
  engine::SceneObject* bubble = speech_bubble.Instantiate({g.pos.x + 5.2f, g.pos.y + 1.5f, z});
  if (!bubble) return;
  g.gameObjectSpeechBubble = bubble->ref();
  KeepClipOn(bubble, NextCourseFollows(g) ? "off_2" : "off");
  const engine::SceneObject* food = bubble->FindChild("food");
  // Order and question mark are placed at the bubble's "food" child, or at the bubble itself when
  // it has no such child.
  const engine::Vec3 f = food ? food->transform().position() : bubble->transform().position();
  const float zb = bubble->transform().position().z;
  SetFoodSpriteToObject(g.gameObjectOrderFood, g.orderFood, f.x, f.y, zb - 0.001f);
  SetFoodSpriteToObject(g.gameObjectQuestion, F::QUESTION, f.x, f.y, zb - 0.001f);
  // Both pictures share one place, so the question mark stays hidden at first.
  if (engine::SceneObject* question = Live(g.gameObjectQuestion)) question->SetActive(false);
  engine::tween::Args bob =
      engine::tween::Args().with_time(1.5f).with_delay(2).with_ease(engine::tween::Ease::easeOutBounce).with_loop(
          engine::tween::LoopType::pingPong);
  bob.x = f.x + 0.5f;
  for (engine::Ref<engine::SceneObject>* ref : {&g.gameObjectSpeechBubble, &g.gameObjectOrderFood, &g.gameObjectQuestion})
    if (engine::SceneObject* o = Live(*ref)) engine::tween::MoveTo(*o, bob);
}

void SpriteManager::PresentBill(int index) {
  GuestInfo& g = Guest_Sprite[index];
  g.SetState(BWKGuest::CHECK_PLEASE);
  DestroyRef(g.gameObjectOrderFood);
  int k = -1;
  for (int t = 0; t < MAX_TABLE && k < 0; ++t)
    if (Table[t].exist && !Table[t].empty && Table[t].guestObjectIndex == index) k = t;
  // A guest without a table is already in CHECK_PLEASE by now, but gets no bill, treasure or dirty
  // dish.
  if (k < 0) return;
  Table_Class& table = Table[k];
  const float cx = table.center_x;
  const float cy = table.center_y;

  SetFoodSpriteToObject(g.gameObjectOrderFood, F::PAY_MONEY, cx, cy, Map_Info::FloorDepth(cy) - 0.0001f);

  // Each paying guest counts the next treasure down; the table holds at most kMaxTreasureGuests of them.
  int entry = -1;
  // An entry counts paying guests since the previous treasure. Entries 3 and 2 give treasures to
  // the third and the fifth: the first falls 3, 2, 1, 0, then the index moves on and the second
  // falls 2, 1, 0.
  if (treasureGuestIndex >= 0 && treasureGuestIndex < kMaxTreasureGuests) {
    int& e = treasureGuestArray[treasureGuestIndex];
    if (e >= 1) --e;
    entry = e;
  }
  const GameManager* gm = Game();
  const Brasswick::StageType type = gm ? gm->stageType : Brasswick::kNormal;
  std::string_view clip = "money";
  bool treasure = false;
  // The order of the cases matters. In a ranking stage a thief can get the treasure; in a normal
  // stage the thief's own bill comes first, and since the entry stays at 0, the next paying guest
  // who is no thief gets the card.
  if (type == Brasswick::kRanking && entry == 0) {
    clip = gm && gm->treasureType == 1 ? "event1" : "event0";
    treasure = true;
  } else if (g.guestId == ID::thief) {
    clip = IsGuestExists(EnumValue(ID::police)) ? "gold1" : "stone";
  } else if (type == Brasswick::kNormal && entry == 0) {
    clip = "card";
    treasure = true;
  }
  engine::SceneObject* bill = Live(g.gameObjectOrderFood);
  KeepClipOn(bill, clip);
  if (treasure) {
    g.treasureOn = true;
    // The index moves on just when a treasure is handed out, so an entry at 0 waits until then.
    ++treasureGuestIndex;
    PlayEffect(SoundData::kSoundTreasure2);
  }
  if (bill) {
    engine::tween::Args bob =
        engine::tween::Args().with_time(0.2f).with_ease(engine::tween::Ease::linear).with_loop(
            engine::tween::LoopType::pingPong);
    bob.y = cy + 0.2f;
    engine::tween::MoveTo(*bill, bob);
  }

  // Guests who take food out or order by telephone leave no dish behind.
  if (FoodRecord(g.orderFood).haveDish && !g.take_out && !g.telephone) {
    SetFoodSpriteToTableFood(table.trashSprite, g.orderFood, cx, cy, Map_Info::FloorDepth(cy));
    table.orderFood = g.orderFood;
    if (engine::SceneObject* dish = Live(table.trashSprite))
      Load_Store_Texture::SetFoodAni(*dish, EnumValue(Brasswick::FoodAni::END), 0);
    // Keeps TableFree from offering the table again, and holds up the end of the stage, until the
    // dish is cleared.
    table.trashEmpty = false;
  }
}

// guestNumber is a distance from the previous treasure, not a place in the whole stage, because
// PresentBill counts down one entry at a time. Returns false and drops the number when the array
// is full.
bool SpriteManager::AddTreasureGuest(int guestNumber) {
  if (maxTreasureGuestIndex >= kMaxTreasureGuests) {
    engine::Log::Warning("treasure guest " + std::to_string(guestNumber) + " dropped: at most " +
                         std::to_string(kMaxTreasureGuests) + " treasures in a stage");
    return false;
  }
  treasureGuestArray[maxTreasureGuestIndex++] = guestNumber;
  return true;
}

// ---- second pass

SpriteManager::GuestPassReport SpriteManager::GuestSecondPass() {
  GuestPassReport report;
  for (int i = 0; i < MAX_GUEST; ++i) {
    GuestInfo& g = Guest_Sprite[i];
    if (!g.exist) continue;

    // Comes before the removal, so a guest cleared away in this call still counts in the report.
    if (g.guestId != ID::prin && g.guestId != ID::fellow_prin) report.onlyPrin = false;

    if (g.deleteGuest && currentTime >= g.deleteGuestTime + Game_Info::DELETE_GUEST_TIME) {
      OnCompleteDeleteGuest(i);
      // The slot has been emptied, so nothing below may touch it. For a guest still in line the
      // removal takes the other one of its pair too.
      continue;
    }

    if (UpdateGuestHurry(g)) report.hurrying = true;
    ShowQuestionChange(g);
    AnimateGuestState(g);
  }
  return report;
}

// A hurried guest's bar turns red; the first one also starts the hurry sound, the chef's call and the hint
// at a ready service food. True while the guest is hurried.
bool SpriteManager::UpdateGuestHurry(GuestInfo& g) {
  if (g.hurried()) {
    // One index shared by all guests, so a second hurried guest does not start the sound and the
    // call again.
    if (Serve_Sprite.hurryTimeIndex == 0) {
      Serve_Sprite.hurryTimeIndex = 1;
      PlayClip(SoundId::TIME);
      const int r = engine::world().cosmetic_random().Range(0, 100);
      ChefVoice(r >= 51 ? SoundId::SHE_HURRY_1 : SoundId::SHE_HURRY_2, true);
      const Touch_Class& maker = Touch_Object[EnumValue(_Cell_Type::SERVICE_FOOD_MAKER)];
      // The arrow function makes its own check for a seated hurried guest, so hurry in the line
      // alone shows no arrow.
      if (maker.exist && maker.foodReady)
        showTutorialArrowOnceAndDestroy(_Cell_Type::SERVICE_FOOD_MAKER, maker.center_x, maker.center_y);
    }
    // Each guest remembers its bar colour, so the bar is recoloured on a change and not in every
    // pass.
    if (!g.hurryOn) {
      g.hurryOn = true;
      if (engine::SceneObject* bar = Live(g.gameObjectHp)) setHurryColor(*bar, true);
    }
    return true;
  }
  // A guest whose energy has recovered gets its normal bar back.
  if (g.hurryOn) {
    g.hurryOn = false;
    if (engine::SceneObject* bar = Live(g.gameObjectHp)) setHurryColor(*bar, false);
  }
  return false;
}

// A guest that changed its mind shows the change once over its question mark.
void SpriteManager::ShowQuestionChange(GuestInfo& g) {
  if (!g.questionChangeOn) return;
  // Cleared even if there is no question mark to show it on; the effect is then dropped, not kept
  // for later.
  g.questionChangeOn = false;
  if (engine::SceneObject* question = Live(g.gameObjectQuestion)) {
    const engine::Vec3 p = question->transform().position();
    PlayOnceAndDestroy(food_effect.Instantiate({p.x, p.y, p.z - 0.001f}), "change_food");
  }
}

// The guest's clip for its state (angry ones grumble), and the noise and wave timers that restart with it.
void SpriteManager::AnimateGuestState(GuestInfo& g) {
  const bool angry = g.angry();
  const std::string& playing = g.currentAnimationName;
  // Checked before the switch sets a new clip. Once the switch has put on an angry clip, this test
  // fails in the next pass, so the grumble goes with the change of mood.
  if (angry && playing != "eating" && playing != "fast_eating" && playing != "angry_sit" &&
      playing != "angry_in_line_waiting")
    g.VoiceAngry();

  switch (g.state) {
    case BWKGuest::IN_LINE:
      // Repeated in every pass, this keeps both start times a full interval ahead for as long as
      // the guest stands in line.
      RestartNoiseAndWave(g);
      g.SetAnimation(angry ? "angry_in_line_waiting" : "in_line_waiting");
      break;
    case BWKGuest::WALK: g.SetAnimation(angry ? "angry_in_line_waiting" : "in_line_waiting"); break;
    case BWKGuest::THINK_ORDER:
      // GiveTableToGuest sets the flag, and it is used up here, so the interval restarts once at
      // the table and then runs on through the thinking. Noise comes first: a guest with both
      // traits has just its noise timer restarted.
      if (g.makeNoiseWaveOnce && g.make_noise > 0) {
        g.noiseStartTime = currentTime + Game_Info::MAKE_NOISE_INTERVAL;
        g.makeNoiseWaveOnce = false;
      }
      if (g.makeNoiseWaveOnce && g.make_wave > 0) {
        g.waveStartTime = currentTime + Game_Info::MAKE_WAVE_INTERVAL;
        g.makeNoiseWaveOnce = false;
      }
      // Moved ahead in every pass while the guest thinks, so the interval for changing its mind
      // really starts when the order is ready.
      if (g.change_order) g.changeMindStartTime = currentTime + makeChangeMindInterval;
      g.SetAnimation(angry ? "angry_sit" : "think_order");
      break;
    case BWKGuest::READY_TO_ORDER: g.SetAnimation(angry ? "angry_sit" : "sit_ready_to_order"); break;
    case BWKGuest::CHECK_PLEASE: g.SetAnimation(angry ? "angry_sit" : "check_please"); break;
    case BWKGuest::EATING_MEAL:
      RestartNoiseAndWave(g);
      // lastEscape puts all eating guests on the fast clip; the length of the meal is not changed
      // here.
      g.SetAnimation(lastEscape || g.fast_eating ? "fast_eating" : "eating");
      break;
    case BWKGuest::FAST_EATING_MEAL:
      RestartNoiseAndWave(g);
      g.SetAnimation("fast_eating");
      break;
    // These states keep whatever clip is playing.
    case BWKGuest::SIT:
    case BWKGuest::HAPPY: break;
  }
}

// Sets the timers afresh from the current time, and just for traits the guest has; the start times
// of the others stay as they were.
void SpriteManager::RestartNoiseAndWave(GuestInfo& g) const {
  if (g.make_noise > 0) g.noiseStartTime = currentTime + Game_Info::MAKE_NOISE_INTERVAL;
  if (g.make_wave > 0) g.waveStartTime = currentTime + Game_Info::MAKE_WAVE_INTERVAL;
}
