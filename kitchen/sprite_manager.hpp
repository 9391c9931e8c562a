// The kitchen controller of "GameScene": one component on the scene's root object holding the whole state of
// the stage being played (floor, guests, stations, serving, pets, items, tutorial, clocks, end state).
// Its behaviour is split by concern over sprite_manager_<concern>.cpp; the records live in headers of their own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/texture2d.hpp"
#include "core/bwk_stage.hpp"
#include "kitchen/cell_pos_class.hpp"
#include "core/color_type.hpp"
#include "kitchen/food_class.hpp"
#include "kitchen/guest_info.hpp"
#include "kitchen/kitchen_types.hpp"
#include "kitchen/pet_class.hpp"
#include "kitchen/prefab.hpp"
#include "kitchen/serve_class.hpp"
#include "kitchen/sprite_manager_types.hpp"
#include "kitchen/table_class.hpp"
#include "kitchen/touch_class.hpp"
#include "kitchen/tween_color.hpp"

class GameUserInterface;
class Load_Store_Texture;
class load_stage;

class SpriteManager : public engine::Component {
 public:
  using Serve_Class = ::Serve_Class;
  using Table_Class = ::Table_Class;
  using Touch_Class = ::Touch_Class;
  using Food_Class = ::Food_Class;
  using Pet_Class = ::Pet_Class;
  using _Dir = ::_Dir;
  using _Serve_State = ::_Serve_State;
  using _Pet_State = ::_Pet_State;
  using _Pet_Type = ::_Pet_Type;
  using _Combo_Type = ::_Combo_Type;
  using _Stage_Level = ::_Stage_Level;
  using _Tutor_Buffer_Status = ::_Tutor_Buffer_Status;

  // ---- class limits
  static constexpr int MAX_MOVE_BUFFER = 500;
  // A move target is a station index, or a table index above kTableTargetBase.
  static constexpr int kTableTargetBase = 1000;
  static constexpr int TableTarget(int table) { return kTableTargetBase + table; }
  static constexpr bool IsTableTarget(int target) { return target >= kTableTargetBase; }
  static constexpr int TableOfTarget(int target) { return target - kTableTargetBase; }
  // A guest's walk to its table names both to its end in one number: the guest plus 100 per table.
  static constexpr int kGuestWalkTableStep = 100;
  static constexpr int GuestWalkParam(int guest, int table) { return guest + kGuestWalkTableStep * table; }
  static constexpr int TableOfGuestWalk(int param) { return param / kGuestWalkTableStep; }
  static constexpr int GuestOfGuestWalk(int param) { return param % kGuestWalkTableStep; }
  static constexpr int MAX_GRANDMA_FOOD_BUFFER = Serve_Class::kGrandmaFood;
  static constexpr int MAX_BOTTOM_FOOD_BUFFER = Serve_Class::kBottomFood;
  static constexpr int STATIC_MAX_HANDS = Serve_Class::kHands;
  static constexpr int FIRST_HAND = 0;
  static constexpr int SECOND_HAND = 1;
  static constexpr int THIRD_HAND = 2;
  static constexpr int MAX_PET = 3;
  static constexpr float TABLE_GAB_Y = 4.0f;
  static constexpr float TABLE_GAB_X = 1.1f;
  static constexpr int MAX_GUEST = 17;
  static constexpr int MAX_CELL_POS = EnumValue(_Cell_Type::MAX_CELL_TYPE);
  static constexpr int MAX_SEAT = 6;
  static constexpr int MAX_TABLE = 6;
  static constexpr int MAX_TOUCH_OBJECT = EnumValue(_Cell_Type::MAX_CELL_TYPE);
  static constexpr int MAX_FOOD = EnumValue(_Food_Type::MAX_FOOD_TYPE);
  static constexpr float ENERGY_UP = 10.0f;
  static constexpr float FREEZE_TIME = 10.0f;
  // The shortest time a dish is made in: one frame. A station that cooks, with a time of 0, would hand its
  // dish out again on every visit, as a supply station does (whose food has a making time of 0 on purpose).
  static constexpr float MIN_MAKING_TIME = 1.0f / 60.0f;
  static constexpr float FlooredMakingTime(float seconds) {
    return seconds < MIN_MAKING_TIME ? MIN_MAKING_TIME : seconds;
  }
  static constexpr int kMaxTreasureGuests = 11;
  static constexpr int kMaxTutorTouchBuffer = 20;
  static constexpr int kCharacterCount = 9;
  static constexpr int kGuestKinds = 23;
  static constexpr int kFlyingDishes = 6;
  static constexpr int kRandomIndexCount = 100;

  // The colour offsets that guest colours are shifted by, walked by GameManager::game_random_index.
  static constexpr std::array<int, kRandomIndexCount> kRandomIndex = {
      1, 1, 0, 1, 0, 0, 2, 1, 0, 1, 1, 2, 0, 1, 0, 2, 0, 1, 0, 1,  //
      1, 1, 0, 1, 0, 0, 2, 1, 0, 1, 1, 2, 0, 1, 2, 3, 0, 1, 0, 1,  //
      1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1,  //
      1, 4, 3, 1, 0, 3, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1,  //
      1, 1, 0, 1, 0, 0, 2, 1, 0, 1, 1, 1, 0, 2, 0, 0, 0, 1, 0, 1};

  // Rows by chair count - 1: x offset, y offset and spacing factor of the chair and table rows.
  static constexpr std::array<std::array<float, 3>, MAX_TABLE> kTablePos = {{
      {TABLE_GAB_X * 2.5f, TABLE_GAB_Y * 2.5f, 1.0f},
      {TABLE_GAB_X * 1.5f, TABLE_GAB_Y * 1.5f, 2.0f},
      {TABLE_GAB_X * 0.5f, TABLE_GAB_Y * 0.5f, 2.0f},
      {TABLE_GAB_X * 0.25f, TABLE_GAB_Y * 0.25f, 1.5f},
      {0.0f, 0.0f, 1.25f},
      {0.0f, 0.0f, 1.0f},
  }};
  static constexpr std::array<float, 10> kNextGuestTime_0_99 = {2, 5, 5, 4, 2, 5, 4, 7, 4, 5};
  static constexpr std::array<float, 10> kNextGuestTime_100_1000 = {2, 6, 7, 7, 5, 6, 7, 7, 6, 5};

  // The kitchen's busy spinner "_Loading"; weak, so it reads as none once the scene has gone.
  static inline engine::Ref<engine::SceneObject> loading;

  SpriteManager();

  // Letter case does not count; any other text is NONE_FOOD.
  static _Food_Type ParseFoodType(std::string_view text);

  // ---- Layout: places, stations, the cell grid (sprite_manager_layout.cpp)
  engine::Vec3 GetStorePos(_Cell_Type type);
  void setCellVar();
  void MakeTable();
  void MakeTouchObject(_Cell_Type touchObject, _Food_Type food, _Cooking_Type cookingType, _Timer_Type timerType,
                       float minusMakingTime, float minusGap, int upgradeLevel);
  void SetTouchObjectPosition(int index, engine::SceneObject& sprite);
  void AttachFoodSteamToObject(engine::SceneObject& dest, int size);
  void SetTableColor(int index, Brasswick::ColorType color);
  // Reads the serve lines and the grid anchors of the layout template into the corridor fields.
  void ReadServeLines();

  // ---- Guests: arrival, seating, traits, misses, guest passes
  // Emoticons shown over a table; any value but SMELL, POLICE and ANGRY shows the fear clip.
  enum class _Emoti_Type : int { SMELL = 0, FEAR, POLICE, ANGRY, NONE, MAX_EMOTI_TYPE };
  // What the second guest pass tells the frame step.
  struct GuestPassReport {
    bool hurrying = false;  // some guest is hurried (below BWKGuest::kHurryHealth)
    bool onlyPrin = true;   // every present guest is a prin or a fellow_prin (also when none is present)
  };

  // Arrival and the waiting line (sprite_manager_guests_arrival.cpp)
  bool NextGuest(int level = 0);
  void DeleteInLine(int delLine);
  void setSpriteAttr(int id, GuestInfo& Sprite, int boss);
  void ReplaceGuestFigure(GuestInfo& Sprite, int id);
  static int ParseFoodDetailType(std::string_view str);
  _Food_Type makeRandomFood(int food);
  _Food_Type makeEasyRandomFood(_Food_Type food) const;
  static _Food_Type DeleteOldFood(_Food_Type food);
  // Set-up: one more guest number that carries a treasure; false (with a warning) once the table is full.
  bool AddTreasureGuest(int guestNumber);

  // Seating (sprite_manager_guests_seating.cpp)
  void SearchSeatAndGiveTable();
  bool EscapeDirtyTable(int table_index, int guest_index);
  void GiveTableToGuest(int tableIndex, int guestIndex);
  void OnCompleteGuestMoving(int param);
  bool CheckTableEmpty();
  bool IsQuestionSeat(int tableIndex);
  void OnCompleteDeleteGuest(int index);
  void CleanDestroyGuest(int index);
  // The neighbour rule of tables: t - 1 (t > 0) and t + 1 (t below MAX_SEAT - 2).
  static bool IsNeighbourTable(int t, int n);

  // Traits and energy (sprite_manager_guests_traits.cpp)
  bool reduceEnergy(GuestInfo& targetSprite);
  void makeCleanTableProcess();
  void makeNoiseProcess();
  void makeWaveProcess();
  void makeChangeMindProcess();
  void setQuestionOrderProcess();
  void setBabyProcess();
  void UpdateGuestLogic();
  void MakeDirtyTable(int tableIndex);
  void PoliceAndFellow(int tableIndex);
  void makeEmoticon(int tableNum, _Emoti_Type emoti);
  void makeSurpriseAction(int index);
  void randomChangeGuest(int tableIndex, int index);
  void randomChangeGuest_2(int tableIndex, int index);
  void changeGuestAttr(int id, GuestInfo& Sprite);
  void GuestEnergyHelp(float energyUp, bool isInLine);
  void GuestEnergyFullUp();
  void MakeIncreaseEnergyEffect(GuestInfo& Sprite);
  void FreesiaGuests();
  void GameWingButton(engine::SceneObject& source);
  void ClickTreeButton(engine::SceneObject& source);
  engine::Routine PlayDjEffect(float time);
  void setHurryColor(engine::SceneObject& object, bool hurry);
  void setNotiAlpha(engine::SceneObject& object, bool noti);

  // Misses, the end test, the mission timer and notices (sprite_manager_guests_miss.cpp)
  void missGuestLastAction(int index);
  void DeleteMissGuest(int index);
  void PlayFreezeEffect();
  void EndFreezeEffect();
  void MakeMissionTimer();
  void UpdateMissionTimer();
  void UpdateGuestNumber(bool plus1);
  void StartMissionNoti();
  void StartMissionFailed();
  void Pause(float current, float prev);
  // A pure query: it changes nothing.
  bool isGameOver();
  bool isMissGuest();
  void MissPlayer(int index);
  // Frame step, before the end test: once every wave is delivered and no guest is left, a normal stage
  // notes the moment (guestOver, guestOverTime) and a ranking or time-limit stage plays its waves again.
  void UpdateStageEmptied();
  bool IsGuestExists(int id);

  // Per-frame guest passes, hands, food pictures and the hint arrow (sprite_manager_guests_passes.cpp)
  // False when a missed guest ends the frame step.
  bool GuestFirstPass();
  GuestPassReport GuestSecondPass();
  bool IsEqualWithServeHands(_Food_Type food);
  bool IsGiftBoxWithServeHands();
  void SetFoodSpriteToObject(engine::Ref<engine::SceneObject>& dest, _Food_Type ft, float x, float y, float z);
  void SetFoodSpriteToTableFood(engine::Ref<engine::SceneObject>& dest, _Food_Type ft, float x, float y, float z);
  void CheckFoodSteamAvailable(engine::Ref<engine::SceneObject>& dest, _Food_Type ft);
  void DetatchFoodSteam(engine::SceneObject& source);
  void showTutorialArrowOnceAndDestroy(_Cell_Type touchObject, float x, float y);

 private:
  // The steps of making a station, in order.
  const Prefab& TouchPrefab(_Cell_Type touchObject, _Timer_Type timerType);
  void SetStationMakingTime(Touch_Class& station, _Food_Type food, _Cooking_Type cookingType, _Timer_Type timerType,
                            float minusMakingTime, float minusGap);
  void SetStationServePoint(Touch_Class& station);
  void NoteStationInKitchen(_Cell_Type touchObject, engine::SceneObject& sprite);
  // The steps of an arrival: the waiting rows move on, each guest of the wave steps into the front row,
  // the front guest is heard, and the server greets the line when a table is free.
  std::array<float, 2> LineColumnOffsets() const;
  void MoveWaitingRowsOn();
  void StepIntoLine(int slot, int column, const Brasswick::BWKStage::GuestWave::StageGuest& sg);
  void GreetArrival(Brasswick::BWKGuest::ID front);
  void GreetFromTheCounter();
  // The tables a pair of guests (left at table, right at table + 1 unless crossed) or a lone guest would take.
  struct PairSeats {
    int table = -1;
    bool crossed = false;
  };
  PairSeats TablesForPair(int A, int B);
  int TableForGuest(int A);
  // The waiting and eating steps of the first pass for guest i; false when a miss ends the frame step.
  bool WaitingStep(int i, bool noGameOver);
  bool EatingStep(int i, bool noGameOver);
  // The steps of the second pass for one guest.
  bool UpdateGuestHurry(GuestInfo& g);
  void ShowQuestionChange(GuestInfo& g);
  void AnimateGuestState(GuestInfo& g);
  void RegisterGuestMessages();
  void RegisterPetMessages();
  void RegisterItemMessages();
  // The gift box (0) or the energy drink (1): into a free hand, then the item is spent.
  void UseHandItem(int index);
  // Shows or hides the pause button and the item buttons that can still be used.
  void SetItemButtonsShown(bool shown);
  // A station's finished dish: the arrow points at it, or at the trash bin when every hand is full.
  void PointAtReadyDish(_Cell_Type cell);
  int NextRandomValue();
  bool IsFoodLoaded(_Food_Type food) const;
  _Food_Type OrderRules(_Food_Type food, int drawn, Brasswick::BWKGuest::ID kind) const;
  const Food_Class& FoodRecord(_Food_Type food) const;
  void MakeEnergyBar(GuestInfo& g, const Prefab& bar, engine::Vec3 local);
  void SetUpLifeUpMark(GuestInfo& g);
  bool TableFree(int t) const;
  GuestInfo* SeatedGuest(int t);
  bool GuestReady(int g) const;
  void HitNeighbours(int table, float amount, bool wave);
  static bool ShowsSmellSkin(const Table_Class& table);
  std::array<bool, MAX_TABLE> FearTargets(int frightener) const;
  bool PoliceSeated();
  void BeginTransformation(int tableIndex, int index, std::string_view effectClip);
  void ChainRandomFoods(GuestInfo& g, int last);
  int StageMission() const;
  int StageWaveCount() const;
  bool AnyGuestExists() const;
  void ShowOrderBubble(int index);
  void PresentBill(int index);
  void RestartNoiseAndWave(GuestInfo& g) const;
  void PlayObjectClip(const engine::Ref<engine::SceneObject>& object, std::string_view clip);
  void SetColorTween(engine::SceneObject& object, engine::Color color, _Tween_Color_Type type, float time);

 public:

  // ---- Server character, walk, stations, serving
  // Hands and the serving character (sprite_manager_serve.cpp).
  void SetServeFood(int hand, _Food_Type food);
  void SetServeTrash(int hand, _Food_Type food);
  void SetServeFoodSecondToFirst();
  void SetServeHandAnimation();
  void SetServeAnimation();
  void SetServeSprite(int index, float x, float y, float z);
  // Touches and the walk (sprite_manager_walk.cpp). StartServeWalk is the frame step's stamina rest and
  // walk start, MoveServeSegment its one walking leg; the frame loop calls them in that order.
  bool TouchObject(float sx, float sy);
  bool TouchTable(float sx, float sy);
  void GetServePositionToMove();
  void StartServeWalk();
  void MoveServeSegment();
  void MakeHealthEffectOnServe();
  // Stations (sprite_manager_stations.cpp) and their per-frame update (sprite_manager_stations_update.cpp).
  void InsertFood(int index, _Food_Type ft);
  void MakingFoodProcess(int objectNum);
  void MakeTimer(int objectNum, float height_y);
  void FastTimer(int objectNum);
  void ResetTouchObjectFood(int objectNum);
  void AttachMagicStoneEffect(engine::Ref<engine::SceneObject>& dest, int level);
  void AttachMagicSauceEffect(engine::Ref<engine::SceneObject>& dest);
  bool MakeMagicFood(bool initMagicSauceTime);
  void TrashBinAnimation();
  void SetRandomFood(Brasswick::BWKStage::GuestWave::StageGuest& sg, int level);
  void OnCompleteBendingMachine();
  void GrandMa();
  // A no-waste failure at the bin while the kitchen was disabled: charged and shown by the next frame step.
  void CompletePendingNoWasteFailure();
  // Arrivals, serving and payment (sprite_manager_serving.cpp).
  void OnCompleteServeMoving();
  void AddScore(int score);
  void SetLastAction(_Serve_State action);
  void DeleteGuest(int index);
  void OnCompleteFlyingDishAndDestroyObject(int param);
  int GetHelpTime(_Food_Type food);
  // The notices that tweens and scene data address to the kitchen by name.
  void RegisterServeMessages();

  bool pendingNoWasteFailure = false;

 private:
  // How each kind of station starts making at a touch.
  void StartCooking(int objectNum, Touch_Class& station);
  void StartMixing(int objectNum, Touch_Class& station);
  void StartMachine(int objectNum, Touch_Class& station);
  void OrderFromGrandma(const Touch_Class& station);
  void FillBottomShelf(const Touch_Class& station);
  engine::Vec3 HandLocalPosition(int hand) const;
  bool IsUsableHand(int hand) const;
  void ShowHandPicture(int hand, _Food_Type picture, bool emptyPlate);
  bool QueueMoveTarget(int target);
  bool MoveTargetServePoint(int target, float& x, float& y) const;
  Touch_Class* Station(int n);
  const Food_Class& FoodOf(_Food_Type food) const;
  int FirstEmptyHand() const;
  int FirstHandOfKind(_Cooking_Type kind) const;
  void ArriveAtStation(int n);
  void TrashBinVisit();
  void FailNoWaste();
  void StationTimerStep(int n);
  void StationFinishStep(int n);
  // The guest slot a table names, seated or not.
  GuestInfo* TableGuest(int t);
  void ArriveAtTable(int t);
  void ServeAtTable(int t);
  // The steps of a serving, in order.
  GuestInfo* TransformBeforeServing(int t);
  void DrawServingHelps();
  int ServedHand(const GuestInfo& g, bool& gift) const;
  void ScoreServing(const Table_Class& table, const GuestInfo& g, _Food_Type order);
  void StartEating(const Table_Class& table, GuestInfo& g, _Food_Type order, bool gift, float pace);
  void SetDishOnTable(const Table_Class& table, GuestInfo& g, _Food_Type order);
  void PayAtTable(int t);
  void ClearTable(int t);

 public:

  // ---- Pets, gifts, items, pause, tutorial arrow
  // Pets (sprite_manager_pets.cpp).
  void SetPetSprite(int index, float x, float y, float z);
  void StartPetCharging(int index);
  void UpdatePetUsable();
  void petIceProcess(int pet_index, float petFreezeTime);
  void petEatingSpeedProcess(int pet_index, float petEatingTime);
  void petAlarmProcess(int pet_index, float petAlarmTime);
  void petIceffect(int index, float petFreezeTime);
  void petEndIceEffect();
  void petEndAlarmEffect();
  void petSkillAction(int pet_index, GuestInfo& sprite);
  void OnCompletePetMoving(int param);
  void AddPetScore(int score);

  // Stage-start gifts, boosters and the item report (sprite_manager_items.cpp).
  void SpinRandomGiftStart(int random_gift);
  void SpinRandomGiftEnd();
  // Takes one item of that id from the player record, never below 0 (false when none was owned).
  bool DBMovedUseGameItem(int item_id);
  engine::Routine UseGameItemRequest_(int item_id);
  void MakeAllBoosterEffect();
  void MakeBoosterEffect(Touch_Class& station);
  void MakeBoosterEffectOnServe();

  // In-stage items and their effects (sprite_manager_items_stage.cpp).
  void GameSlowMotionButton(engine::SceneObject& source);
  void GameAlarmButton(engine::SceneObject& source);
  void PlayAlarmEffect(float time);
  void PlayEffectAdditionalTime();
  engine::Routine SetDelayColor(engine::Ref<engine::SceneObject> object, float r, float g, float b, float a,
                                float time);
  engine::Routine DelayActiveObject(engine::Ref<engine::SceneObject> object, bool active, float time);
  // Spends one item: on the device in the local authority mode, reported to the server otherwise.
  void ReportItemUse(int item_id);
  // The gift-box and energy-drink items and the continue (sprite_manager_items_hands.cpp).
  void GameGiftboxButton(engine::SceneObject& source);
  void GameEnergyDrinkButton(engine::SceneObject& source);
  bool SetServeEquipFood(int index);
  void SetExtraGuestBoost(bool bContinue);

  // Pause and resume (sprite_manager_pause.cpp).
  void RegisterPauseMessages();
  // Opens the pause popup; nothing once the stage's end has begun (the end decision taken, or the result
  // report started), so that the end screen that is due always comes.
  void Pause();
  bool StageEndBegun() const { return gameOverFlag || finishStarted; }
  void GamePauseButton(engine::SceneObject& source);
  void Resume();
  // The test hook of the pause popup's failure button: does nothing.
  void TestGameOver() {}
  void OnApplicationPause(bool paused) override;
  // Restarts the station timers' and the cooks' clips that the game-over freeze paused, and the audio.
  void Play();
  // The frames of the last Pause and Resume: a popup and the kitchen that read the same back-key release
  // must not undo each other's step in that frame.
  std::uint64_t pausedFrame = ~std::uint64_t{0};
  std::uint64_t resumedFrame = ~std::uint64_t{0};

  // The tutorial arrow (sprite_manager_tutorial.cpp).
  void AIArrowTutor();
  bool IsReadyToOrderTutor();
  bool IsCheckPleaseTutor();
  bool CheckAllHandsFullTutor();
  bool CheckHandsFoodTutor(_Food_Type food);
  bool CheckAllTrashInHandsTutor();
  bool IsEmptyMachineTutor(_Cell_Type cell);
  bool IsMakingOrNotTutor(_Food_Type food, _Cell_Type cell);
  bool IsMakingProcessTutor(_Food_Type food);
  bool CheckHandsRecipeTutor(_Food_Type food);
  bool CheckAllMachineOccupiedTutor(_Food_Type food);
  void PickRecipeTutor(_Food_Type food);
  void showTutorialArrow(_Cell_Type cell);
  void hideTutorialArrow();

  // ---- Set-up, reset, frame loop, stage end
  // The set-up (sprite_manager_setup.cpp) and the frame step (sprite_manager_loop.cpp). A kitchen that tests
  // drive piece by piece, without its scene, switches sceneDriven off so that neither runs by itself.
  bool sceneDriven = true;
  void Start() override;
  void Update() override;
  bool CreationStep();
  void FirstFrame();
  void FrameStep();
  // The end decision, taken once the end test has held long enough.
  void EndDecision();
  static engine::Texture2D ScaleTexture(const engine::Texture2D& source, int targetWidth, int targetHeight);
  // The difficulty of a stage by its tries, and the serving character by the chosen one.
  static _Stage_Level DifficultyFor(int stage, Brasswick::StageType type, int tries);
  static int ServeIndexFor(int main_serve, bool snowman);

  // The per-stage reset and the food table (sprite_manager_reset.cpp).
  void InitVariable();
  void setFoodVar();
  void FoodPara(int type, bool haveDish, _Cooking_Type cookType, _Food_Type doneFood, std::string_view objectFile);
  void FoodNoPara(int type, bool haveDish, std::string_view objectFile);
  std::string GetUpgradeStringAndPrice(int upgrade_food_id, int type, int i);

  // The stage end, the result report and the local settlement (sprite_manager_end.cpp).
  void StartMissionSuccess();
  void StartRankingResult();
  void StartGameContinue();
  void StartRankingChange();
  void StartMissionGuide();
  void StartGameResult();
  engine::Routine NextPopUp();
  void GameFinish();
  engine::Routine StageFinishRequest_();
  void UpdateRanking();
  engine::Routine UpdateRanking_();
  void eventFinish();
  engine::Routine EventFinishRequest_();
  void OnLoadGameFriendsComplete();
  void DBMovedNormalMissionStageFinishRequest();
  void DBMovedStageFinishRequest(int grade);
  // The notices that popups send the kitchen by name ("GameFinish", "StartGameResult").
  void RegisterEndMessages();
  // 5..1 for the highest of the stage's thresholds star5..star1 that the score reaches, else 0.
  static int StarGrade(int score, const Brasswick::BWKStage& stage);

  // The stage end's report, kept across the retries of one stage end: the free-game flag as it stood at
  // the end, whether the new heart was given, and whether the ranking update was decided.
  bool finishStarted = false;
  bool finishFreeGame = false;
  bool finishHeartGiven = false;
  bool finishRankingDecided = false;
  bool finishRequestOut = false;

  // ======== records and pools
  Serve_Class Serve_Sprite;
  std::array<GuestInfo, MAX_GUEST> Guest_Sprite{};
  std::array<Table_Class, MAX_TABLE> Table{};
  std::array<Touch_Class, MAX_TOUCH_OBJECT> Touch_Object{};
  std::array<Cell_Pos_Class, MAX_CELL_POS> Cell_Pos{};
  std::array<Food_Class, MAX_FOOD> Food_Sprite{};
  std::array<Pet_Class, MAX_PET> Pet_Sprite{};
  std::array<int, MAX_TABLE> tableReadyToOrder{};
  std::array<int, MAX_TABLE> tableCheckPlease{};

  // ======== stage, difficulty and variant
  Brasswick::BWKStage* stageData = nullptr;  // GameManager's record, taken at set-up
  int storeNum = 0;
  int gameLevel = 0;
  _Stage_Level gameStageLevel = _Stage_Level::NORMAL;
  bool nightMap = false;
  bool randomMenuOn = true;
  float makeChangeMindInterval = 0;
  float helpMakingTime = 0;
  std::array<bool, MAX_FOOD> loadFoodType{};
  float playtime = 0;
  int getTreasure = 0;
  std::array<int, kMaxTreasureGuests> treasureGuestArray{};
  int maxTreasureGuestIndex = 0;
  int treasureGuestIndex = 0;
  bool readyToStartMission = false;
  bool tutorialOn = false;
  bool tutorGirlGuideOn = false;
  int tutorTextNumberIndex = 0;
  bool tutorialArrowOn = false;
  _Cell_Type prevTouchObj = _Cell_Type::IN_LINE_1;
  bool arrowSpriteShow = false;
  int currentArrowIndex = -1;
  std::array<_Cell_Type, kMaxTutorTouchBuffer> tutorialTouchBuffer{};
  std::array<_Tutor_Buffer_Status, kMaxTutorTouchBuffer> tutorialTouchBufferStatus{};

  // ======== guest arrival and the waiting line
  std::array<std::array<int, 2>, 5> inLineGuest{};
  int MAX_IN_LINE = 2;
  int maxInLine = 0;
  int guestArrayIndex = 0;
  int guestNumberIndex = 0;
  int MAX_NEXT_GUEST_TIME = 10;
  std::array<float, 10> nextGuestTime = kNextGuestTime_0_99;
  std::array<float, 10> nextGuestTime_0_99 = kNextGuestTime_0_99;
  std::array<float, 10> nextGuestTime_100_1000 = kNextGuestTime_100_1000;
  int nextGuestTimeIndex = 0;
  float oldGuestTime = 0;
  std::array<int, kRandomIndexCount> randomIndex = kRandomIndex;
  bool guestOver = false;
  float guestOverTime = 0;
  bool lastEscape = true;
  int missGuest = 0;
  int missGuestIndex = 0;
  engine::Ref<engine::SceneObject> missGuestGo;
  bool closeDoorFlag = false;

  // ======== the server character's walking
  std::array<int, MAX_MOVE_BUFFER> moveBuffer{};
  int startMoveIndex = 0;
  int endMoveIndex = 0;
  std::array<std::array<float, 2>, 5> detailMoveBuffer{};
  int detailMoveBufferIndex = 0;
  int detailMoveBufferFollowerIndex = 0;
  bool glidrMoving = false;
  bool glidrGuestMoving = false;
  int MAX_HANDS = 2;
  _Serve_State lastAction = _Serve_State::IDLE;
  int sameAction = 1;
  float HIGHEST_SERVE_Y = 0;
  float HIGH_SERVE_Y = 0;
  float LOW_SERVE_Y = 0;
  float CENTER_SERVE_Y = 0;
  float LOW_SERVE_X = 0;
  float HIGH_SERVE_X = 0;
  float CENTER_SERVE_X = 0;
  float TABLE_START_X = 0;
  float TABLE_START_Y = 0;
  float CHAIR_START_X = 0;
  float CHAIR_START_Y = 0;
  std::array<std::array<float, 3>, MAX_TABLE> Table_Pos = kTablePos;
  int STEAM_SMALL = 0;
  int STEAM_MID = 1;
  int STEAM_LARGE = 2;
  int trashBinObjNum = 0;
  int serveIndex = 0;
  float cooking_speed = 0;
  std::array<engine::Vec3, MAX_PET> Pet_Start_Pos = {
      engine::Vec3{5.8f, 11.5f, 0}, engine::Vec3{10.0f, 11.5f, 0}, engine::Vec3{14.2f, 11.5f, 0}};

  // ======== clocks, timers and end state
  float currentTime = 0;
  float prevTime = 0;
  bool gameOverFlag = false;
  float gameOverStartTime = 0;
  float missionSecond = 0;
  float startMissionTime = 0;
  int missionHurryTime = 0;
  bool timeOverFlag = false;
  float helpGuideArrowTime = 0;
  float freezeTimer = 0;
  float petFreezeTimer = 0;
  float petAlarmTimer = 0;
  float slowMotionTimer = 0;
  float saveMovingSpeed = 0;
  int health_touch_index = 0;
  int max_health_touch = 0;
  bool health_touch_full = false;
  float healthTime = 0;
  bool haveContinue = false;
  bool availGameContinue = true;
  bool bPaused = false;

  // ======== boosters, items and their effects
  int addMovingSpeed = 0;
  int addStartScore = 0;
  float addMoreTime = 0;
  bool addDjButton = false;
  bool addFlyingDish = false;
  int addGrandmaSpace = 0;
  int addSkipLevel = 0;
  int addFastMagicSause = 0;
  int addFastServiceFood = 0;
  int addEquipUpgrade = 0;
  int addEquipUpgrade_2 = 0;
  int addBlenderUpgrade = 0;
  int addOneTimeTrashbin = 0;
  int addOneTimeMagicSauce = 0;
  int addSnowman = 0;
  int addAlarm = 0;
  bool freeAlarm = false;
  float bonusEnergy = 0;
  float bonusSitEnergy = 0;
  int addMagicSauseHelp = 0;
  int addMagicSauseHelpIndex = 0;
  int addServiceFoodHelp = 10;
  int addGuestEnergyHelp = 0;
  int addGuestEnergyFreezeHelp = 0;
  int addGuestEnergyHelpIndex = 0;
  int addGuestEnergyFreezeHelpIndex = 0;
  // Servings an upgrade help rests after it came; a quick serving's points above the dish's price.
  static constexpr int kServingHelpRest = 10;
  static constexpr int kAwesomeBonus = 3;
  static constexpr int kGreatBonus = 2;
  int useTreeCount = 0;
  bool ableto_use_giftbox_button = false;
  bool ableto_use_energy_drink_button = false;

  // ======== scene objects (found at set-up) and scene data
  engine::Ref<engine::SceneObject> m_cCamera;
  engine::Ref<engine::SceneObject> m_oPopUpPause;
  engine::Ref<engine::SceneObject> m_oPopUpContinue;
  engine::Ref<engine::SceneObject> m_oPopUpMissionNoti;
  engine::Ref<engine::SceneObject> m_oPopUpMissionGuide;
  engine::Ref<engine::SceneObject> m_oPopUpMissionFailed;
  engine::Ref<engine::SceneObject> m_oPopUpMissionSuccess;
  engine::Ref<engine::SceneObject> m_oPopUpRankingChange;
  engine::Ref<engine::SceneObject> m_oPopUpRankingResult;
  engine::Ref<engine::SceneObject> m_oPopupNetworkRetry;
  engine::Ref<engine::SceneObject> screen;
  engine::Ref<GameUserInterface> gameUI;
  std::array<Prefab, kCharacterCount> CharacterPrefabs{};
  std::array<Prefab, MAX_PET> PetPrefabs{};
  std::array<Prefab, kGuestKinds> GuestPrefabs{};  // guest kind k at k - 1
  std::array<Prefab, MAX_TOUCH_OBJECT> Touch_Prefab{};
  engine::Ref<load_stage> stageLoader;
  engine::Ref<Load_Store_Texture> loadStoreTexture;

  // Templates loaded at set-up, by role.
  Prefab hp, hp_boss, hp_boss2, mission_timer, text_message, combo_bonus, check_mark, food_steam, life_up,
      speech_bubble, food_effect, awesome_effect, cook_timer, pause_button, slow_motion_button, dj_button,
      alarm_button, giftbox_button, energy_drink_button, focus_panel, arrow_sprite, tree_button, sign_board;
  Prefab store_pos;
  Prefab chef_grandma, chair, table_color;
  // The loaded layout: a template instance kept out of play, read by child name.
  engine::Ref<engine::SceneObject> storePosObject;

  // Live buttons and effects.
  engine::Ref<engine::SceneObject> pauseButton;
  engine::Ref<engine::SceneObject> slowMotionButton;
  engine::Ref<engine::SceneObject> treeButton;
  engine::Ref<engine::SceneObject> wingButton;
  engine::Ref<engine::SceneObject> alarmButton;
  engine::Ref<engine::SceneObject> giftboxButton;
  engine::Ref<engine::SceneObject> energyDrinkButton;
  engine::Ref<engine::SceneObject> focusPanel;
  engine::Ref<engine::SceneObject> arrowSprite;
  engine::Ref<engine::SceneObject> missionTimer;
  std::array<engine::Ref<engine::SceneObject>, kFlyingDishes> flyingDishSprite{};

 private:
  // Steps of the frame step.
  static constexpr int kFullFeverGauge = 100;
  static constexpr float kGameOverHold = 3;    // seconds the end test holds before the end decision
  static constexpr float kFreezeWarning = 3;   // seconds before the freeze ends that the bars blink
  static constexpr float kLastGuestsPace = 5;
  void ShowFeverButton();
  void FreezeStep(float dt);
  void FeverStep(float dt);
  void TouchAt(engine::Vec2 screen_point);
  void HurryTheLastGuests();
  // The layout template's child by name, world position; none when the layout or the child is missing.
  engine::SceneObject* StorePosChild(std::string_view name);
};
