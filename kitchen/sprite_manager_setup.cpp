// The kitchen's set-up: the creation step (is the game started properly, the decorations of an events day,
// the spinner, the chairs) and the first-frame step (boosters, items, difficulty, screen fit, music,
// treasures, background, layout, food table, buttons, the per-stage reset and the mission notice).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/bwk.hpp"
#include "core/constants.hpp"
#include "core/game_config_manager.hpp"
#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/touch_button.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/load_stage.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;
using C = _Cell_Type;

namespace {

// Indexed by the numeric value of _Stage_Level for the log line in FirstFrame, so the order must
// follow that enumeration.
constexpr std::array<std::string_view, 3> kLevelNames = {"VERY_EASY", "EASY", "NORMAL"};

// Tries above which a stage gets easier, by stage: (easy, very easy).
struct TryThresholds {
  // Exclusive: the row with 60 covers stages up to 59.
  int below_stage;
  int easy;
  int very_easy;
};
// The rows must stay in ascending order of below_stage, because DifficultyFor uses the first one
// that fits. The INT32_MAX row catches the remaining stages.
constexpr std::array<TryThresholds, 5> kTryThresholds = {
    {{30, 3, 7}, {60, 5, 9}, {90, 7, 12}, {150, 8, 13}, {INT32_MAX, 10, 15}}};

// Does nothing when there is no live object or it carries no Sprite, so pieces that a store lacks
// need no test by the caller.
void Tint(const engine::Ref<engine::SceneObject>& ref, engine::Color c) {
  engine::SceneObject* o = Live(ref);
  if (!o) return;
  if (auto* sprite = o->GetComponent<engine::sprite2d::Sprite>()) sprite->set_color(c);
}

// Keeps the current x and replaces both y and z. A button that was not created is skipped, which
// lets the screen fit address optional buttons directly.
void SetY(const engine::Ref<engine::SceneObject>& ref, float y, float z) {
  if (engine::SceneObject* o = Live(ref)) {
    const engine::Vec3 p = o->transform().position();
    o->transform().set_position({p.x, y, z});
  }
}

void Place(const engine::Ref<engine::SceneObject>& ref, engine::Vec3 p) {
  if (engine::SceneObject* o = Live(ref)) o->transform().set_position(p);
}

}  // namespace

// Only normal stages up to 999 get easier with failed tries. Stage 45 uses the row {60, 5, 9}: up
// to 5 tries stay NORMAL, 6 to 9 give EASY and 10 or more give VERY_EASY.
_Stage_Level SpriteManager::DifficultyFor(int stage, Brasswick::StageType type, int tries) {
  if (type != Brasswick::kNormal || stage > 999) return _Stage_Level::NORMAL;
  for (const TryThresholds& row : kTryThresholds) {
    if (stage >= row.below_stage) continue;
    // The higher limit is tested first, because a count above it is above the lower one too.
    if (tries > row.very_easy) return _Stage_Level::VERY_EASY;
    if (tries > row.easy) return _Stage_Level::EASY;
    // Without this, a stage with few tries would go on to the rows meant for later stages.
    break;
  }
  return _Stage_Level::NORMAL;
}

// Maps the chosen character to the index used for kThanksVoices: 0 stays 0, 1 becomes 5, 2 to 5
// become 1 to 4, and from 6 on the number is kept but capped at kCharacterCount - 1. Negative
// values give 0, and the snowman overrides any choice.
int SpriteManager::ServeIndexFor(int main_serve, bool snowman) {
  if (snowman) return 8;
  if (main_serve >= 6) return std::min(main_serve, kCharacterCount - 1);
  if (main_serve == 1) return 5;
  if (main_serve >= 2) return main_serve - 1;
  return 0;
}

engine::Texture2D SpriteManager::ScaleTexture(const engine::Texture2D& source, int targetWidth, int targetHeight) {
  engine::Texture2D result(std::max(targetWidth, 0), std::max(targetHeight, 0));
  // A width or height of 0 or less gives a count of 0, so the loop and its division by targetWidth
  // never run.
  const int count = targetWidth > 0 && targetHeight > 0 ? targetWidth * targetHeight : 0;
  for (int i = 0; i < count; ++i) {
    // One counter walks the picture row by row: with a width of 4, pixel 6 is x 2, y 1. The source
    // is sampled at x / width, here 0, 0.25, 0.5 and 0.75, so the coordinate stays below 1.
    const int x = i % targetWidth;
    const int y = i / targetWidth;
    result.SetPixel(x, y,
                    source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(targetWidth),
                                            static_cast<float>(y) / static_cast<float>(targetHeight)));
  }
  return result;
}

// The creation step runs when the kitchen starts rather than when its component is added: the scene's
// builder adds the controller before it makes the spinner, the camera and the popups that this step finds.
bool SpriteManager::CreationStep() {
  // False tells Start to stop before FirstFrame, either because the game state or the user is
  // absent or because the start scene has to come first.
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user) return false;
  user->ProductIdSetting();
  // A kitchen opened without passing the start scene sends the player there and switches its own
  // object off.
  if (!gm->passStartScene) {
    BWK::LoadScene(std::string(Constants::SCENE_START));
    gameObject().SetActive(false);
    return false;
  }
  // The decorations are granted by progress before FirstFrame runs, which reads decorations[3] for
  // the sign board and for bonusEnergy.
  if (const GameConfigManager* config = Singleton<GameConfigManager>::Instance(); config && config->eventsDay == 1) {
    const int p = user->events_stage_progress();
    if (p >= config->eventsFirstStage) user->decorations[2] = true;
    if (p >= config->eventsSecondStage) user->decorations[1] = true;
    if (p >= config->eventsLastStage) user->decorations[3] = true;
  }
  // The endless rotation is attached once here and the spinner is then hidden; the loading
  // reference lets it be shown later without setting it up again.
  if (engine::SceneObject* spinner = engine::world().FindObject("_Loading", true)) {
    loading = spinner->ref();
    engine::tween::RotateBy(*spinner, engine::tween::Args()
                                          .with_value({0, 0, -1})
                                          .with_time(1.0f)
                                          .with_ease(engine::tween::Ease::linear)
                                          .with_loop(engine::tween::LoopType::loop));
    spinner->SetActive(false);
  }
  // Missions with a fixed number of chairs keep the stage's own count; every other stage takes the
  // one from the user's upgrades.
  if (stageData && stageData->mission != Brasswick::MISSION_FIXED_CHAIR &&
      stageData->mission != Brasswick::MISSION_FIXED_CHAIR_TIME) {
    // A stage always has a table: a chair count of 0 from an answer would lose every guest.
    stageData->ResetChairCount(std::max(1, user->upgradeChairCount));
  }
  return true;
}

void SpriteManager::Start() {
  // A controller that is not driven by the scene skips both set-up steps.
  if (!sceneDriven) return;
  GameManager* gm = Game();
  // Set before CreationStep, which adjusts the chair count through this pointer. One that was
  // already supplied is kept for that step.
  if (gm && !stageData) stageData = &gm->stageData;
  if (!CreationStep()) return;
  FirstFrame();
}

// The sequence matters: gifts and presets come first because hands and buttons depend on them,
// templates are loaded before anything is made from them, and the screen fit moves buttons that
// must already exist. One-stage gifts end last.
void SpriteManager::FirstFrame() {
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user || !stageData) return;
  engine::Log::Info("START***");
  const bool ranked = IsRankingOrTimeLimit(gm->stageType);
  const bool normal = gm->stageType == Brasswick::kNormal;

  // 1-5. Hands, the ad counter, the stage-start gifts, the alarm, the serving character.
  gm->continue_count = 1;
  // The base values come first, since the presets below test them: item 1 applies only while
  // addFlyingDish is false, and item 4 only while there are exactly 2 hands.
  MAX_HANDS = 2;
  addFlyingDish = false;
  GameConfigManager::set_adShowRate(GameConfigManager::adShowRate() + 1);
  engine::Log::Info("ADSHOWRATE = " + std::to_string(GameConfigManager::adShowRate()));
  engine::Log::Info("randomGift = " + std::to_string(user->randomGift));
  engine::Log::Info("buyPrevItem = " + std::to_string(user->buyPrevItem));
  // Both gifts start before the presets are looked at, so an effect that a gift has already
  // switched on does not cost the player an item.
  SpinRandomGiftStart(user->randomGift);
  SpinRandomGiftStart(user->buyPrevItem);
  // An owned item 5 supplies the alarm only when none is there yet, and that alarm is marked as
  // not free.
  if (addAlarm == 0 && user->GetItemId(5) > 0) {
    addAlarm = 1;
    freeAlarm = false;
  }
  serveIndex = ServeIndexFor(gm->main_serve, addSnowman == 1);

  // 6. Item presets: an effect the kitchen lacks is applied and its item spent, when one is owned.
  for (int k = 0; k < GameManager::MAX_PRESET_ITEM; ++k) {
    // A preset needs both its switch and at least one owned item.
    if (!gm->preset_item[static_cast<std::size_t>(k)] || user->GetItemId(k) <= 0) continue;
    // Stays false when the effect is already present, and then the item is kept. With
    // addMovingSpeed already at 30, for example, item 0 is not spent.
    bool applied = false;
    switch (k) {
      case 0:
        if (addMovingSpeed == 0) addMovingSpeed = 30, applied = true;
        break;
      case 1:
        if (!addFlyingDish) addFlyingDish = true, applied = true;
        break;
      case 2:
        if (!addDjButton) addDjButton = true, applied = true;
        break;
      case 3:
        // This one is written to the user's record and not to the controller; the tree button
        // below is created from the same value.
        if (user->upgradeTree == 0) user->upgradeTree = 1, applied = true;
        break;
      case 4:
        if (MAX_HANDS == 2) MAX_HANDS = 3, applied = true;
        break;
      default:
        break;
    }
    if (!applied) continue;
    // While the device holds the record, the item is spent locally, and the batch keeps the
    // spending and the unsent-changes mark together. Otherwise a routine asks the server.
    if (GameConfigManager::DBMoved() == 1) {
      engine::PrefsBatch batch(engine::prefs());
      DBMovedUseGameItem(k);
      GameConfigManager::SetDBDataChanged(true);
    } else {
      StartRoutine(UseGameItemRequest_(k), "UseGameItemRequest_");
    }
  }

  // 7-9. Arrival gaps, the stage, difficulty.
  nextGuestTime = gm->game_stage < 100 ? nextGuestTime_0_99 : nextGuestTime_100_1000;
  stageData = &gm->stageData;
  // The component is looked up only when no loader was supplied. Both loaders may stay null, so
  // the later steps test them before use.
  if (!stageLoader) stageLoader = GetComponent<load_stage>() ? GetComponent<load_stage>()->ref_as<load_stage>() : nullptr;
  if (!loadStoreTexture)
    loadStoreTexture = GetComponent<Load_Store_Texture>() ? GetComponent<Load_Store_Texture>()->ref_as<Load_Store_Texture>()
                                                          : nullptr;
  // The settlement clears this count when a normal stage is finished, so the easing below rests on
  // the tries since then.
  const int tries = user->GetTryCount(gm->game_stage);
  engine::Log::Info("GAME STAGE = " + std::to_string(gm->game_stage));
  engine::Log::Info("GAME STAGE TRY = " + std::to_string(tries));
  gameStageLevel = DifficultyFor(gm->game_stage, gm->stageType, tries);
  engine::Log::Info("COUNT " + std::to_string(tries) + " LEVEL " +
                    std::string(kLevelNames[static_cast<std::size_t>(EnumValue(gameStageLevel))]));

  // 10-11. Camera, popups and the screen fit.
  engine::Camera* camera = nullptr;
  if (engine::SceneObject* cam = gameObject().FindChild("Camera")) {
    m_cCamera = cam->ref();
    camera = cam->GetComponent<engine::Camera>();
  }
  engine::SceneObject* ui = gameObject().FindChild("Ui");
  // A missing Ui object or child gives an empty reference instead of stopping the set-up.
  auto find = [&](std::string_view name) {
    engine::SceneObject* o = ui ? ui->FindChild(name) : nullptr;
    return o ? o->ref() : engine::Ref<engine::SceneObject>{};
  };
  screen = find("Screen");
  m_oPopUpPause = find("Pause");
  m_oPopUpContinue = find("GameContinue");
  m_oPopUpMissionNoti = find("MissionNoti");
  m_oPopUpMissionGuide = find("MissionGuide");
  m_oPopUpMissionFailed = find("MissionFailed");
  m_oPopUpMissionSuccess = find("MissionSuccess");
  m_oPopUpRankingChange = find("RankingChange");
  m_oPopUpRankingResult = find("RankingResult");
  m_oPopupNetworkRetry = find("NetworkRetryPopup");
  if (engine::SceneObject* dim = Live(screen)) {
    if (auto* widget = dim->GetComponent<engine::ui::Widget>()) widget->set_alpha(0);
    dim->SetActive(false);
  }
  gm->mission_failed_type = _Mission_Failed_Type::GAUGE_OVER;
  // Without a camera a 16:9 picture is assumed, which takes the fixed values below.
  const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
  const bool taller = aspect < 1.6f;
  // On screens narrower than 16:10 the view grows in height so that its width is kept. At 4:3,
  // 31.9986 / 1.333 rounds to 24, and 24 * 1.333 is 32 units of half width, the same as 18 at
  // 16:9.
  if (camera) camera->orthographicSize = taller ? static_cast<float>(std::lround(31.9986f / aspect)) : 18.0f;
  if (ui)
    if (auto* root = ui->GetComponent<engine::ui::UIRoot>())
      root->minimumHeight = taller ? static_cast<int>(std::lround(1152.0f / aspect)) : 720;

  // 12. Music.
  SoundManager::MusicIds music = SoundManager::kRankingMode;
  if (normal) {
    user->set_lastPlayStage(gm->game_stage);
    engine::Log::Info("SAVE LAST stage " + std::to_string(gm->game_stage));
    // Only this mission swaps tracks. The stored flag alternates: 0 plays kStageMode1 and stores
    // 1, and the next time kStageMode2 plays and 0 is stored. Other normal stages keep the
    // kRankingMode default.
    if (stageData->mission == Brasswick::MISSION_NO_GAMEOVER) {
      const int f = user->lastPlayMusic();
      music = f != 0 ? SoundManager::kStageMode2 : SoundManager::kStageMode1;
      user->set_lastPlayMusic(f != 0 ? 0 : 1);
    }
  }
  if (SoundManager* sound = Sound()) sound->PlayMusic(music);

  // 13. Clocks of the result and the review count.
  playtime = 0;
  getTreasure = 0;
  // The count goes up once per kitchen start until review_reward is set.
  if (!user->review_reward()) {
    user->set_reviewRewardCount(user->reviewRewardCount() + 1);
    engine::Log::Info("REVIEW ON");
  } else {
    engine::Log::Info("REVIEW OFF");
  }
  // Level and percentage are noted now, because the settlement at the end of the stage may change
  // both.
  gm->old_level = user->level();
  gm->old_percentage = user->GetExpPercentage();
  gm->isBestScore = false;

  // 14. Fresh records.
  Serve_Sprite = Serve_Class{};
  Pet_Sprite = {};
  Guest_Sprite = {};
  Cell_Pos = {};
  Table = {};
  Touch_Object = {};
  Food_Sprite = {};

  // 15. Templates, food statistics, the store.
  // The store's grandma is its picture of place 0.
  chef_grandma = loadStoreTexture ? loadStoreTexture->loadTexture(C::IN_LINE_1) : Prefab{};
  // These calls only load templates; the objects are made from them later. The buttons, the focus
  // panel and the arrow further down need theirs loaded by then.
  hp = Prefab::Load("Game/hp_bg");
  hp_boss = Prefab::Load("Game/hp_bg_boss");
  hp_boss2 = Prefab::Load("Game/hp_bg_boss2");
  mission_timer = Prefab::Load("Game/mission_timer");
  text_message = Prefab::Load("Game/text_message");
  combo_bonus = Prefab::Load("Game/combo_bonus");
  check_mark = Prefab::Load("Game/check_mark");
  food_steam = Prefab::Load("Game/food_steam");
  life_up = Prefab::Load("Game/life_up");
  speech_bubble = Prefab::Load("Game/speech_bubble");
  food_effect = Prefab::Load("Game/food_effect");
  awesome_effect = Prefab::Load("Game/awesome_effect");
  cook_timer = Prefab::Load("Game/timer");
  pause_button = Prefab::Load("Game/pause_button");
  slow_motion_button = Prefab::Load("Game/slow_motion_button");
  dj_button = Prefab::Load("Game/dj_button");
  alarm_button = Prefab::Load("Game/alarm_button");
  giftbox_button = Prefab::Load("Game/giftbox_button");
  energy_drink_button = Prefab::Load("Game/energy_drink_button");
  focus_panel = Prefab::Load("Game/focus_panel");
  arrow_sprite = Prefab::Load("Game/arrow");
  if (load_stage* loader = stageLoader.get()) loader->loadSystemFood();
  storeNum = 1;
  randomMenuOn = gm->game_stage >= Game_Info::EASY_STAGE;

  // 16. Levels, menus and treasure guests.
  maxTreasureGuestIndex = 0;
  treasureGuestIndex = 0;
  // -1 marks a slot without a treasure guest.
  treasureGuestArray.fill(-1);
  engine::Random& random = engine::gameplay_random();
  if (ranked) {
    // Read here while booster_skip_level still holds its value; it is set to 0 a few steps below.
    // Ranked play also opens every food type.
    gameLevel = std::clamp(gm->booster_skip_level, 0, 4);
    loadFoodType.fill(true);
    // Each treasure has its own range of guest numbers, and from the fifth on the range is the
    // wide one. The loop ends as soon as AddTreasureGuest refuses one. The gameplay stream is
    // used, so a replayed stage hides them in the same places.
    for (int k = 0; k < gm->treasure; ++k) {
      int guest = 0;
      switch (k) {
        case 0: guest = random.Range(3, 7); break;
        case 1: guest = random.Range(7, 14); break;
        case 2: guest = random.Range(15, 22); break;
        case 3: guest = random.Range(23, 40); break;
        default: guest = random.Range(1, 40); break;
      }
      if (!AddTreasureGuest(guest)) break;
    }
  } else {
    tutorGirlGuideOn = stageData->tutor_text[0] > 0;
    // Treasure guests come only on the stage at the edge of the player's progress. A first clear
    // moves stage_progress to stage + 1, so playing the same stage again brings none.
    if (gm->game_stage == user->stage_progress()) {
      AddTreasureGuest(random.Range(2, 6));
      AddTreasureGuest(random.Range(7, 14));
    }
  }

  // 17-18. The continue, and the boosters moved out of the game state.
  haveContinue = false;
  availGameContinue = true;
  if (gm->booster_grandma_space > 0) addGrandmaSpace = 1;
  if (gm->booster_moving_speed_flag) addMovingSpeed = 30;
  // The skip-level start score is 100000 a count; four counts are the most a stage starts with.
  if (gm->booster_skip_level) addSkipLevel = std::clamp(gm->booster_skip_level, 0, 4);
  if (gm->booster_fast_magic_sauce) addFastMagicSause = 1;
  if (gm->booster_fast_service_food) addFastServiceFood = 1;
  if (gm->booster_equip_upgrade) addEquipUpgrade = 1;
  if (gm->booster_equip_upgrade_2) addEquipUpgrade_2 = 1;
  if (gm->booster_blender_upgrade) addBlenderUpgrade = 1;
  if (gm->booster_one_time_trashbin) addOneTimeTrashbin = 1;
  if (gm->booster_one_time_magic_sauce) addOneTimeMagicSauce = 1;
  // The boosters have been copied into the controller by now, so clearing them here makes each
  // last for one stage only.
  gm->booster_grandma_space = gm->booster_moving_speed_flag = gm->booster_skip_level = 0;
  gm->booster_fast_magic_sauce = gm->booster_fast_service_food = gm->booster_equip_upgrade = 0;
  gm->booster_equip_upgrade_2 = gm->booster_blender_upgrade = gm->booster_one_time_trashbin = 0;
  gm->booster_one_time_magic_sauce = 0;

  // 19-21. Background, night tint, sign board.
  engine::Ref<engine::SceneObject> back, back_down, back_mid;
  for (C cell : {C::BACK, C::BACK_DOWN, C::BACK_MID, C::CENTER_TABLE}) {
    const Prefab piece = loadStoreTexture ? loadStoreTexture->loadTexture(cell) : Prefab{};
    engine::SceneObject* o = piece.Instantiate(GetStorePos(cell));
    // A piece the store does not have is left out, and its reference stays empty for the tint
    // below.
    if (!o) continue;
    if (cell == C::BACK) {
      back = o->ref();
      if (engine::SceneObject* lid = o->FindChild("kimbob_lid")) lid->SetActive(false);
    } else if (cell == C::BACK_DOWN) {
      back_down = o->ref();
    } else if (cell == C::BACK_MID) {
      back_mid = o->ref();
    }
  }
  // Only the templates for the chairs and table colours are fetched here, which is why they are
  // not part of the loop above.
  if (loadStoreTexture) {
    chair = loadStoreTexture->loadTexture(C::SEAT_1);
    table_color = loadStoreTexture->loadTexture(C::TABLE_1);
  }
  // Normal stages are played at night except for the MISSION_NO_GAMEOVER ones. The tint halves the
  // three colour channels and keeps the pieces opaque.
  nightMap = normal && stageData->mission != Brasswick::MISSION_NO_GAMEOVER;
  if (nightMap)
    for (const auto* piece : {&back, &back_down, &back_mid}) Tint(*piece, {0.5f, 0.5f, 0.5f, 1});
  if (user->decorations[3]) {
    sign_board = Prefab::Load("Store_Data/Store_0/sign_board");
    sign_board.Instantiate(GetStorePos(C::SIGN_BOARD));
  }

  // 22-23. Corridors, the cell grid, the food table.
  ReadServeLines();
  setCellVar();
  setFoodVar();

  // 24. Buttons, each bound to the kitchen handler of its kind.
  const engine::Ref<SpriteManager> self = ref_as<SpriteManager>();
  using Handler = void (SpriteManager::*)(engine::SceneObject&);
  // Replaces any earlier button in the slot. When the template gives no object the slot is not
  // filled, and later steps find that out through Live.
  auto button = [&](engine::Ref<engine::SceneObject>& slot, const Prefab& prefab, const char* name, Handler handler) {
    DestroyRef(slot);
    engine::SceneObject* o = prefab.Instantiate();
    if (!o) return;
    o->set_name(name);
    // The handler is a member function pointer, so one routine serves every button. The
    // subscription is tied to life_token, and a template without a TouchButton is still placed,
    // only without a reaction.
    if (auto* touch = o->GetComponent<engine::sprite2d::TouchButton>(); touch && handler)
      touch->pressed.Add(
          [self, handler](engine::sprite2d::TouchButton& b) {
            // The kitchen is looked up through its reference at each press and not through a raw
            // pointer, so a press after it is gone does nothing.
            if (SpriteManager* k = self.get()) (k->*handler)(b.gameObject());
          },
          life_token());
    slot = o->ref();
  };
  button(pauseButton, pause_button, "pause", &SpriteManager::GamePauseButton);
  button(slowMotionButton, slow_motion_button, "slow_motion", &SpriteManager::GameSlowMotionButton);
  // The pulse between normal size and 1.1 is set up in advance, while the button itself stays
  // hidden.
  if (engine::SceneObject* slow = Live(slowMotionButton)) {
    slow->SetActive(false);
    engine::tween::ScaleTo(*slow, engine::tween::Args()
                                      .with_value({1.1f, 1.1f, 1})
                                      .with_time(0.25f)
                                      .with_ease(engine::tween::Ease::linear)
                                      .with_loop(engine::tween::LoopType::pingPong));
  }
  // upgradeTree can be 1 merely through preset item 3 above, so this has to follow the presets.
  if (user->upgradeTree > 0) {
    tree_button = Prefab::Load("Game/tree_button");
    button(treeButton, tree_button, "tree", &SpriteManager::ClickTreeButton);
  }
  if (addDjButton) button(wingButton, dj_button, "djbutton", &SpriteManager::GameWingButton);
  if (addAlarm > 0) button(alarmButton, alarm_button, "alarm", &SpriteManager::GameAlarmButton);
  // Unlike the alarm, these two buttons depend on owning the item at this moment and on nothing
  // else.
  if (user->GetItemId(6) > 0) button(giftboxButton, giftbox_button, "giftbox", &SpriteManager::GameGiftboxButton);
  if (user->GetItemId(7) > 0) button(energyDrinkButton, energy_drink_button, "energy_drink", &SpriteManager::GameEnergyDrinkButton);
  for (const auto* b : {&wingButton, &alarmButton, &giftboxButton, &energyDrinkButton})
    if (engine::SceneObject* o = Live(*b)) o->SetActive(true);
  DestroyRef(focusPanel);
  // Panel and arrow are made once and kept hidden, so showing them later needs no new object.
  if (engine::SceneObject* panel = focus_panel.Instantiate()) {
    panel->SetActive(false);
    focusPanel = panel->ref();
  }
  DestroyRef(arrowSprite);
  if (engine::SceneObject* arrow = arrow_sprite.Instantiate()) {
    arrow->SetActive(false);
    arrowSprite = arrow->ref();
  }

  // 25-27. The per-stage reset, the start of play or the notice, and the start clip.
  InitVariable();
  // Ranked and time-limit play begins at once with its booster effects. The other stages hold back
  // until the mission notice has been shown.
  if (ranked) {
    readyToStartMission = true;
    MakeAllBoosterEffect();
  } else {
    readyToStartMission = false;
    StartMissionNoti();
    PlayEffect(SoundData::kVoiceCheckMission);
  }
  PlayClip(SoundId::GAME_START);

  // 28. Buttons along the edges of a taller screen.
  if (taller && camera) {
    // v is half the view height, so the offsets measure from the top or bottom edge. At 4:3 v is
    // 24: the alarm sits at 21.22, the wing button at -20.22 and the tree at -13.3. On wider
    // screens the templates keep their own places.
    const float v = camera->orthographicSize;
    SetY(wingButton, -(v - 3.78f), -1);
    Place(alarmButton, {12, v - 2.78f, -1});
    Place(giftboxButton, {17.5f, v - 2.78f, -1});
    Place(energyDrinkButton, {22, v - 2.78f, -1});
    Place(slowMotionButton, {-10.3f, v - 2.78f, -1});
    SetY(missionTimer, v - 2.14f, 0);
    SetY(treeButton, -(v - 10.7f), 0);
    SetY(pauseButton, v - 2.78f, 0);
  }

  // 29-31. The display, the energy bonuses and the end of the one-stage gifts.
  if (GameUserInterface* display = gameUI.get()) {
    display->Init(50);
    display->SetScore(gm->score);
    // Star goals exist only for normal stages; other kinds show the score without them.
    if (normal) display->SetScoreGoal(stageData->star1, stageData->star2, stageData->star3);
  }
  UpdateGuestNumber(false);
  bonusSitEnergy = static_cast<float>(user->GetProductId(Constants::UPGRADE_CHAIR) - MAX_SEAT);
  // Each signboard step counts 5 and the events decoration 1, so a value of 2 with the decoration
  // gives 11.
  bonusEnergy = static_cast<float>(user->GetProductId(Constants::UPGRADE_SIGNBOARD) * 5 + (user->decorations[3] ? 1 : 0));
  // Ended last, so every step above still saw the effects of the one-stage gifts.
  SpinRandomGiftEnd();
}
