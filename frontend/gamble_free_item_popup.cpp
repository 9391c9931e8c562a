// The free booster items' opening, per-frame display (count-down, ticks, bar, stars), the video button
// and the grant of the day's next item, and its scene data.
#include "frontend/gamble_free_item_popup.hpp"

#include <algorithm>
#include <cstdio>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/game_string_data.hpp"
#include "core/sound_manager.hpp"
#include "core/string_data.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::SetObjectShown;
using scene_build::SetSpriteName;

namespace {

// The grants exist only on the device: the server has no request for them.
bool LocalMode() { return GameConfigManager::DBMoved() == 1; }

}  // namespace

// Keeps refs to the children made by BuildGambleFreeItemPopup, so names such as "Items/Item0" and
// "Stars/Star3" must match the ones given there. A child that is not found leaves its ref empty,
// and later code skips it.
void GambleFreeItemPopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get()) {
    if (SceneObject* timer = panel->FindChild("AdTimer")) AdTimer = timer->ref();
    if (SceneObject* get = panel->FindChild("GetButton")) GetButton = get->ref();
    if (SceneObject* bar = panel->FindChild("AdProgress"))
      if (auto* sprite = bar->GetComponent<engine::ui::Sprite>()) AdProgress = sprite->ref_as<engine::ui::Sprite>();
    for (int k = 0; k < kGrants; ++k)
      if (SceneObject* item = panel->Find("Items/Item" + std::to_string(k))) Item_Button[k] = item->ref();
    for (int j = 0; j < kStars; ++j)
      if (SceneObject* star = panel->Find("Stars/Star" + std::to_string(j))) Star[j] = star->ref();
  }
  if (SceneObject* ads = world().FindObject(AdmobManager::kObjectName, true))
    if (auto* component = ads->GetComponent<AdmobManager>()) zeltoAd_ = component->ref_as<AdmobManager>();
}

// Adds two conditions to the base check: the popup's own flag, and that the result popup is not
// open on top. A result popup that was never found counts as closed.
bool GambleFreeItemPopup::IsTouchable() {
  if (!BasePopup::IsTouchable() || !touch_enabled_) return false;
  SceneObject* result = result_popup_.get();
  return result == nullptr || !result->activeSelf();
}

void GambleFreeItemPopup::SetHelp(const std::string& text) {
  // Update calls this every frame, so the label is written only when its text differs.
  if (engine::ui::Label* label = text_.get())
    if (label->text() != text) label->set_text(text);
}

// The result is used as an index and as a count for five-entry tables, hence the clamp: a stored 7
// reads as 5 and a stored -2 as 0.
int GambleFreeItemPopup::TakenToday() {
  const UserManager* user = UserManager::Instance();
  const int stored = user ? user->daily_free_item() : 0;
  const int taken = std::clamp(stored, 0, kGrants);
  // Update asks every frame, so a bad value is logged once and again only when it changes. The
  // initial warned_count_ of 0 is itself in range and so hides no warning.
  if (taken != stored && stored != warned_count_) {
    warned_count_ = stored;
    engine::Log::Warning("GambleFreeItemPopup: daily_free_item " + std::to_string(stored) + " outside 0..5, read as " +
                         std::to_string(taken));
  }
  return taken;
}

std::string GambleFreeItemPopup::TimerText(const engine::TimeSpan& left) {
  char text[32];
  // One minute and five seconds give "1 : 05". Negative parts are shown as zero, so a pause that
  // has run out never displays a minus sign.
  std::snprintf(text, sizeof text, "%d : %02d", std::max(left.Minutes(), 0), std::max(left.Seconds(), 0));
  return text;
}

void GambleFreeItemPopup::Init() {
  BasePopup::Init();
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  SceneObject* panel = panel_.get();
  if (user == nullptr || game == nullptr || panel == nullptr) return;

  if (SceneObject* help = panel->Find("ItemBG/text"))
    if (auto* label = help->GetComponent<engine::ui::Label>()) text_ = label->ref_as<engine::ui::Label>();
  SetHelp(GameManager::GetGameString(GameStringData::kString_Gamble_Free_Ad));
  touch_enabled_ = true;
  if (MenuScene* menu = menuScene_.get())
    if (SceneObject* result = menu->GetPopupGameObject(MenuScene::kPopupGambleResult)) result_popup_ = result->ref();

  // Each opening starts with no video asked for and no reward pending. The reward flag lives on
  // the shared user object, so one left there earlier has to be cleared here too.
  adSpinButtonOn = false;
  alreadyShowAd = false;
  reward_asked_ = false;
  user->rewardSpin = false;
  // Both start hidden; Update then shows the timer during a pause or the button once a video is
  // ready.
  SetObjectShown(GetButton, false);
  SetObjectShown(AdTimer, false);
  user->randomGift = -1;
  user->buyPrevItem = -1;
  game->free_stage = -1;
  GameManager::SetLabel(AdTimer.get() ? AdTimer.get()->FindChild("Label") : nullptr, "12:12");
  SetSpriteName(GetButton.get(), game->multiLang == GameManager::KOREAN_LANG ? "ad_view" : "en_ad_view");

  // The row of today's calendar weekday (the menu's day runs from 04:00; the row changes at midnight).
  const int day = engine::clock().Now().DayOfWeek();
  // The clamp keeps the weekday a valid row number; Wednesday is 3 and gives {3, 0, 4, 2, 0}. The
  // row is chosen only here, so a popup left open past midnight keeps it until the next Init.
  gamble_item = gamble_item_week[static_cast<std::size_t>(std::clamp(day, 0, kWeekdays - 1))];
  for (int k = 0; k < kGrants; ++k) {
    // The numbers in the weekday table index kItemSprites directly and must therefore stay within
    // 0 to 7.
    const std::string_view sprite = kItemSprites[static_cast<std::size_t>(gamble_item[k])];
    SetSpriteName(Item_Button[k].get(), std::string(sprite));
    engine::Log::Info("GambleFreeItemPopup: grant " + std::to_string(k + 1) + " is " + std::string(sprite));
  }
}

// Redraws the whole display from the stored count and the end of the pause each frame, so a grant
// or newly parsed user data shows up without a notification. The video offer and the reward check
// come last and are reached only in the local mode.
void GambleFreeItemPopup::Update() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  MenuScene* menu = menuScene_.get();
  const engine::TimeSpan left = user->free_item_time_end() - engine::clock().Now();
  const int taken = TakenToday();
  engine::SceneObject* timer_label = AdTimer.get() ? AdTimer.get()->FindChild("Label") : nullptr;

  // The day's limit is tested before the time, because after the fifth item neither the button nor
  // the timer applies, whatever time is left.
  if (taken >= kGrants) {
    SetObjectShown(GetButton, false);
    SetObjectShown(AdTimer, false);
    SetHelp(GameManager::GetString(StringData::kStringFreeDiaLimit));
  } else if (left.TotalSeconds() <= 0) {
    // Cleared on each frame without a pause, which lets the check further down show the button as
    // soon as a video is ready.
    adSpinButtonOn = false;
    GameManager::SetLabel(timer_label, TimerText({}));
    SetHelp(GameManager::GetGameString(GameStringData::kString_Gamble_Free_Ad));
  } else {
    SetObjectShown(GetButton, false);
    SetObjectShown(AdTimer, true);
    GameManager::SetLabel(timer_label, TimerText(left));
    SetHelp(GameManager::GetString(StringData::kStringFreeDiaCharging));
  }

  // Each of the five grants fills a fifth of the bar: 3 taken give 0.6.
  if (engine::ui::Sprite* bar = AdProgress.get()) bar->set_fillAmount(static_cast<float>(taken) * 0.2f);
  for (int k = 0; k < kGrants; ++k)
    if (SceneObject* item = Item_Button[k].get())
      if (SceneObject* selected = item->FindChild("selected")) selected->SetActive(k < taken);
  for (int j = 0; j < kStars; ++j) {
    SceneObject* star = Star[j].get();
    if (star == nullptr) continue;
    // Star j lights up once more than j items are taken, and the others keep their plus_1 mark:
    // with 2 taken, stars 0 and 1 are lit. Four and five taken look the same here, as there are
    // only four stars.
    SetSpriteName(star, j < taken ? "star_on" : "star_off");
    if (SceneObject* plus = star->FindChild("plus_1")) plus->SetActive(j >= taken);
  }
  for (int k = 0; k < kGrants; ++k)
    if (SceneObject* item = Item_Button[k].get()) GameManager::SetLabel(item->FindChild("unit"), user->GetItemId(gamble_item[k]));

  // Only the topmost popup answers the back key, so one press does not also close a popup
  // underneath. Without a menu there is no order to ask for and the popup closes.
  if (engine::input().BackPressed() && (menu == nullptr || menu->IsTopmostPopup(gameObject()))) ButtonClose();

  // No video in the server mode: it would grant nothing there.
  if (!LocalMode()) return;
  if (taken < kGrants && !adSpinButtonOn)
    if (AdmobManager* ads = Ads(); ads != nullptr && ads->RewardVideoAdReady()) {
      adSpinButtonOn = true;
      SetObjectShown(GetButton, true);
      SetObjectShown(AdTimer, false);
    }
  // The reward is polled rather than delivered by a call. Both flags are cleared before
  // OnAdComplete runs, so one reward leads to one grant.
  if (user->rewardSpin && reward_asked_) {
    user->rewardSpin = false;
    reward_asked_ = false;
    alreadyShowAd = true;
    OnAdComplete();
  }
}

void GambleFreeItemPopup::ButtonGet() {
  if (alreadyShowAd || !IsTouchable()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (AdmobManager* ads = Ads(); ads != nullptr && ads->RewardVideoAdReady() && LocalMode()) {
    // Only the reward of this video may grant: the flag is cleared before it shows.
    if (auto* user = UserManager::Instance()) user->rewardSpin = false;
    reward_asked_ = true;
    ads->ShowRewardVideo();
  }
  // Hidden even when no video could be shown; the next Update decides again which of the two
  // belongs on screen.
  SetObjectShown(GetButton, false);
  SetObjectShown(AdTimer, false);
}

void GambleFreeItemPopup::OnAdComplete() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  SetObjectShown(AdTimer, true);
  alreadyShowAd = false;
  // Read before the count is raised, because the number already taken is also the index of the
  // next grant: with 2 taken, entry 2 is granted and the count becomes 3.
  const int a = TakenToday();
  if (!LocalMode()) {
    engine::Log::Info("GambleFreeItemPopup: a video reward in the server mode grants no item");
  } else if (a >= kGrants) {
    engine::Log::Info("GambleFreeItemPopup: five items were taken today; the video grants nothing");
  } else {
    const std::size_t grant = static_cast<std::size_t>(a);
    // The batch lives until the end of this block, so it spans both the added item and the raised
    // count, which belong together.
    engine::PrefsBatch batch(engine::prefs());
    user->AddItemId(gamble_item[grant], gamble_digit[grant]);
    if (MenuScene* menu = menuScene_.get()) menu->AwardItemPopupReq(gamble_item[grant], gamble_digit[grant]);
    user->set_daily_free_item(a + 1);
    // Marks the record as holding changes that have not been sent yet.
    GameConfigManager::SetDBDataChanged(true);
  }
  if (LocalMode() && user->daily_free_spin) {
    SetObjectShown(GetButton, true);
    alreadyShowAd = false;
    user->daily_free_spin = false;
  }
}

// ---------------------------------------------------------------- scene data

void BuildGambleFreeItemPopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have a child named Panel; the result is dereferenced at once.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "gamble_free_item_bg", {1000, 640});
  GambleFreeItemPopup& items_popup = popup.AddComponent<GambleFreeItemPopup>();
  auto bind = [&items_popup](SceneObject& button, void (GambleFreeItemPopup::*handler)()) { BindClick(button, items_popup, handler); };

  SpriteChild(panel, "Title", "title_free_item", {506, 76}, {0, 280, 0});
  SceneObject& help = SpriteChild(panel, "ItemBG", "item_bg", {700, 80}, {0, 180, 0});
  LabelChild(help, "text");

  SceneObject& items = Child(panel, "Items", {0, 40, 0});
  for (int k = 0; k < GambleFreeItemPopup::kGrants; ++k) {
    // The five items stand 150 apart around the middle, at x = -300, -150, 0, 150 and 300.
    SceneObject& item = SpriteChild(items, "Item" + std::to_string(k), "item_speed", {110, 110},
                                    {-300.0f + 150.0f * static_cast<float>(k), 0, 0});
    SpriteChild(item, "selected", "item_selected", {110, 110}).SetActive(false);
    LabelChild(item, "unit", {}, {30, -40, 0});
  }

  SceneObject& bar = SpriteChild(panel, "AdProgress", "free_item_progress", {600, 24}, {0, -90, 0});
  bar.GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
  bar.GetComponent<engine::ui::Sprite>()->set_fillAmount(0);
  SceneObject& stars = Child(panel, "Stars", {0, -90, 0});
  for (int j = 0; j < GambleFreeItemPopup::kStars; ++j) {
    // The stars stand at -180, -60, 60 and 180, which are the inner fifths of the 600 wide bar at
    // the same height. That is where the fill for one to four items ends.
    SceneObject& star = SpriteChild(stars, "Star" + std::to_string(j), "star_off", {48, 48},
                                    {-180.0f + 120.0f * static_cast<float>(j), 0, 0});
    SpriteChild(star, "plus_1", "plus_1", {32, 32}, {0, 36, 0});
  }

  bind(ButtonChild(panel, "GetButton", "ad_view", {216, 80}, {0, -210, 0}), &GambleFreeItemPopup::ButtonGet);
  // Takes exactly the place of GetButton, which is why the code shows one and hides the other.
  SceneObject& timer = SpriteChild(panel, "AdTimer", "ad_timer_bg", {216, 80}, {0, -210, 0});
  LabelChild(timer, "Label", "12:12");
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {460, 280, 0}), &GambleFreeItemPopup::ButtonClose);
}
