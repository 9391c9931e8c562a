/*
 * Runs the popup in which the player buys pets and raises their levels. Init dresses it for the
 * language and calls ViewPet, which draws the pet chosen in tab_pet from the user's data: figure,
 * gauge, text, stat bars and, through ViewPrices, costs and buttons. A purchase is paid on the
 * spot when DBMoved() is 1 and otherwise goes to the server, whose accepted answer updates the
 * user; both ways end in ViewPet. Update follows balance changes and lets the bars grow.
 * BuildUpgradePetPopup creates the scene and connects the buttons.
 */
#include "frontend/upgrades/upgrade_pet_popup.hpp"

#include <cstdio>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/user_manager.hpp"
#include "frontend/upgrades/upgrade_popup_common.hpp"

using engine::SceneObject;
using scene_build::ComponentAtPath;
using scene_build::SetObjectShown;
using scene_build::SetSpriteName;
using scene_build::ShowPrice;
using upgrade_popup::Skin;

namespace {

// Cards needed for the next upgrade, indexed by the level before it: the first costs 1. A list
// shorter than MAX_UPGRADE_PET would compile and fill up with prices of 0.
constexpr std::array<int, UpgradePetPopup::MAX_UPGRADE_PET> kLevelCards = {
    1,  2,  3,  5,  5,  7,  7,  10, 10, 12, 15, 15, 17, 17, 20, 25, 27, 30, 32, 35, 37, 40, 42,
    45, 47, 50, 52, 55, 57, 60, 62, 65, 67, 70, 72, 75, 77, 80, 82, 85, 87, 90, 92, 95, 100};

std::array<int, UpgradePetPopup::kPriceLevels> CardRow() {
  std::array<int, UpgradePetPopup::kPriceLevels> row{};
  // Entries past the card list repeat 100, so that a row read at the last level still finds a
  // price.
  for (int l = 0; l < UpgradePetPopup::kPriceLevels; ++l) row[l] = l < UpgradePetPopup::MAX_UPGRADE_PET ? kLevelCards[l] : 100;
  return row;
}

std::array<int, UpgradePetPopup::kPriceLevels> GoldRow() {
  std::array<int, UpgradePetPopup::kPriceLevels> row{};
  // The gold price climbs in sections: row 3 costs 20000, row 39 costs 20000 + 5000 * 36 = 200000,
  // row 40 jumps to 300000 and row 44 reaches 700000, where it stays.
  for (int l = 0; l < UpgradePetPopup::kPriceLevels; ++l) {
    if (l == 0) row[l] = 1000;
    else if (l == 1) row[l] = 5000;
    else if (l == 2) row[l] = 10000;
    else if (l <= 39) row[l] = 20000 + 5000 * (l - 3);
    else if (l <= 44) row[l] = 300000 + 100000 * (l - 40);
    else row[l] = 700000;
  }
  return row;
}

std::string Decimal(float value) {
  std::array<char, 32> text{};
  // The %g format drops trailing zeros, so 3.0 reads 3 and 2.50 reads 2.5.
  std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
  return text.data();
}

// Indexed by pet number, so the order must match the pet_0, pet_1 and pet_2 prefabs.
constexpr std::array<std::string_view, UpgradePetPopup::MAX_PET> kIdleClips = {"ice_idle", "prin_idle", "ggang_idle"};

}  // namespace

// The pets share one price row at present, but callers look up by pet and row, so a pet can be
// given its own row here.
const std::array<std::array<int, UpgradePetPopup::kPriceLevels>, UpgradePetPopup::MAX_PET> UpgradePetPopup::kPetCard = {
    CardRow(), CardRow(), CardRow()};
const std::array<std::array<int, UpgradePetPopup::kPriceLevels>, UpgradePetPopup::MAX_PET> UpgradePetPopup::kPetGold = {
    GoldRow(), GoldRow(), GoldRow()};

void UpgradePetPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  labelDiaUI_ = ComponentAtPath<engine::ui::Label>(panel, "CashUI/Label");
  labelGoldUI_ = ComponentAtPath<engine::ui::Label>(panel, "GoldUI/Label");
  labelCardUI_ = ComponentAtPath<engine::ui::Label>(panel, "CardUI/Label");
  // Remembers the gold label's own colour, which ViewPrices hands to ShowPrice with each price.
  if (engine::ui::Label* gold = labelGold_.get()) saveColor = gold->color();
  for (int i = 0; i < MAX_PET; ++i) {
    Prefab& prefab = petPrefabs[static_cast<std::size_t>(i)];
    // A prefab that is already set is kept; otherwise it is loaded by pet number.
    if (!prefab) prefab = Prefab::Load("Game/Pet/pet_" + std::to_string(i));
    // The figures are made once and kept; changing tabs only shows, hides and places them. A
    // figure that could not be made leaves its reference empty, and SetPetAnim skips it.
    if (SceneObject* figure = upgrade_popup::MakeFigure(prefab, panel, kFigureScale))
      petAnimators[static_cast<std::size_t>(i)] = figure->ref();
  }
}

void UpgradePetPopup::Init(const std::string& name) {
  product_id = UserManager::GetProductIdFromName(name);
  auto* game = GameManager::Instance();
  // Without a GameManager the popup falls back to Korean.
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  if (lang == GameManager::KOREAN_LANG) {
    Skin(Title.get(), "pet_title", false, {}, {});
    Skin(Upgrade_Button.get(), "level_up_kr", false, {}, {});
    Skin(Back_Button.get(), "level_up_off_kr", false, {}, {});
    Skin(Buy_Button.get(), "pet_buy", false, {}, {});
    Skin(Back_Buy_Button.get(), "pet_buy_gray", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    Skin(Title.get(), "pet_title_en", false, {}, {});
    Skin(Upgrade_Button.get(), "level_up_en", false, {}, {});
    Skin(Back_Button.get(), "level_up_off_en", false, {}, {});
    Skin(Buy_Button.get(), "pet_buy_en", false, {}, {});
    Skin(Back_Buy_Button.get(), "pet_buy_gray_en", false, {}, {});
  } else {
    // Korean and English have sprites of their own and pass no text. Other languages share plain
    // plates, and the words come from the string table.
    const std::string level_up = GameManager::GetUiString(UiStringData::kStringLevelupButton);
    const std::string buy = GameManager::GetUiString(UiStringData::kStringPetBuyButton);
    Skin(Title.get(), "none_blue_title_912x80", true, {100, 0, 100, 0}, GameManager::GetUiString(UiStringData::kStringPetTitle));
    Skin(Upgrade_Button.get(), "none_green_button_270x80", false, {}, level_up);
    Skin(Back_Button.get(), "none_gray_button_270x80", false, {}, level_up);
    Skin(Buy_Button.get(), "none_blue_button_216x80", false, {}, buy);
    Skin(Back_Buy_Button.get(), "none_gray_button_270x80", false, {}, buy);
  }
  if (const auto* user = UserManager::Instance()) {
    // The balances are remembered as they are shown, so that Update redraws only after a real
    // change.
    cash_old = user->cash();
    gold_old = user->gold();
    card_old = user->upgrade_ticket();
    if (auto* l = labelDiaUI_.get()) l->set_text(BWK::ToCommaString(cash_old));
    if (auto* l = labelCardUI_.get()) l->set_text(BWK::ToCommaString(card_old));
    if (auto* l = labelGoldUI_.get()) l->set_text(BWK::ToCommaString(gold_old));
  }
  ViewPet();
}

// The comma keeps the order: the tab is set first, because ViewPet reads it.
void UpgradePetPopup::Tab_Pet_0() { tab_pet = PET_0, ViewPet(); }
void UpgradePetPopup::Tab_Pet_1() { tab_pet = PET_1, ViewPet(); }
void UpgradePetPopup::Tab_Pet_2() { tab_pet = PET_2, ViewPet(); }

void UpgradePetPopup::SetTabButton() {
  for (int i = 0; i < MAX_PET; ++i)
    if (SceneObject* tab = petTabButton[static_cast<std::size_t>(i)].get())
      if (SceneObject* outline = tab->FindChild("Outline")) outline->SetActive(i == tab_pet);
}

// Switches the scene to the chosen pet and points Stat_Back at that pet's bars. It must run before
// Stat_Bar, which writes through those references.
void UpgradePetPopup::SetPetAnim() {
  SetTabButton();
  for (int i = 0; i < MAX_PET; ++i) {
    SetObjectShown(petSkillPack[static_cast<std::size_t>(i)], i == tab_pet);
    SetObjectShown(petAnimators[static_cast<std::size_t>(i)], i == tab_pet);
  }
  // Cleared first, so that a bar missing from the new pack does not leave a reference to the
  // previous pet's bar.
  Stat_Back = {};
  if (SceneObject* pack = petSkillPack[static_cast<std::size_t>(tab_pet)].get())
    for (int k = 0; k < MAX_STAT; ++k)
      if (SceneObject* back = pack->Find("Stat_" + std::to_string(k + 1) + "/Back")) Stat_Back[static_cast<std::size_t>(k)] = back->ref();
  if (SceneObject* figure = petAnimators[static_cast<std::size_t>(tab_pet)].get()) {
    // Position and scale are local to the parent, so they are set after the figure has been moved
    // under PetPosition.
    if (SceneObject* place = PetPosition.get()) figure->SetParent(place);
    figure->transform().set_localPosition({0, 0, 0});
    figure->transform().set_localScale({kFigureScale, kFigureScale, kFigureScale});
    figure->SetActive(true);
    if (auto* animator = figure->GetComponent<engine::sprite2d::Animator>())
      animator->Play(kIdleClips[static_cast<std::size_t>(tab_pet)]);
  }
  SetSpriteName(Current_Char.get(), "pet_" + std::to_string(static_cast<int>(tab_pet)) + "_66x66");
  const auto* user = UserManager::Instance();
  const int level = user ? user->GetUpgradePet(tab_pet) : 0;
  // Level 3 lights Rect1 to Rect3 and leaves the rest dark. Without a user the level is 0 and the
  // whole gauge is dark.
  if (SceneObject* gauge = Guage_Char.get())
    for (int n = 1; n <= MAX_UPGRADE_PET; ++n)
      SetSpriteName(gauge->FindChild("Rect" + std::to_string(n)), n <= level ? "level_up_unit" : "level_up_unit_back");
}

// Redraws everything for the chosen pet. It also restarts the stat bars from zero, so for a mere
// balance change Update calls ViewPrices instead.
void UpgradePetPopup::ViewPet() {
  const auto* user = UserManager::Instance();
  const auto* game = GameManager::Instance();
  if (user == nullptr) return;
  const int i = tab_pet;
  const int level = user->GetUpgradePet(i);
  const int row = PriceLevel(level);
  const bool owned = user->GetPet(i) >= 1;
  SetPetAnim();
  using FP = FoodPetStringData;
  // Each pet has three upgrade texts in a row, used in turn as the price row rises: pet 1 at row 5
  // takes offset 3 + 2 = 5. The double remainder keeps the offset from going negative. The strings
  // must stay consecutive in the table.
  const auto text_id = owned ? static_cast<FP::ID>(FP::kString_Pet_0_Upgrade_0 + 3 * i + ((row % 3) + 3) % 3)
                             : static_cast<FP::ID>(FP::kString_Buy_Pet_0 + i);
  if (auto* detail = UpgradeDetailText_.get()) detail->set_text(GameManager::GetFoodPetString(text_id));
  ViewPrices();
  // Prices need only the user and are drawn by now; the stat values below need the GameManager.
  if (game == nullptr) return;
  // A shorter charging time is better, so the bar shows the time saved against the maximum and
  // grows with improvement.
  Stat_Bar(0, GameManager::GetFoodPetString(FP::kStirng_Pet_ChargingSpeed),
           GameManager::MAX_CHARGING_TIME - game->GetChargingTime(i), GameManager::MAX_CHARGING_TIME, "");
  const std::string skill = GameManager::GetFoodPetString(static_cast<FP::ID>(FP::kString_Pet_Skill_0 + i));
  // The second bar has its own unit and scale for each pet. For PET_1 the time factor becomes a
  // percentage saved: 0.75 shows as 25 of 100.
  if (i == PET_0) Stat_Bar(1, skill, game->GetPetIceTime(), 15, "s");
  else if (i == PET_1) Stat_Bar(1, skill, (1 - game->GetPetEatingSpeedUpTime()) * 100, 100, "%");
  else Stat_Bar(1, skill, game->GetPetAlarmTime(), 10, "s");
  Stat_Bar(2, GameManager::GetFoodPetString(FP::kString_Pet_GoldMining), static_cast<float>(game->GetPetGold(i)), 20, "");
}

// Shows cost and buttons for the chosen pet: cash and gold while it is not owned, cards and gold
// afterwards. It leaves the stat bars alone, so it can be called at any time without restarting
// them.
void UpgradePetPopup::ViewPrices() {
  const auto* user = UserManager::Instance();
  if (user == nullptr) return;
  const int i = tab_pet;
  const int level = user->GetUpgradePet(i);
  const int row = PriceLevel(level);
  const bool owned = user->GetPet(i) >= 1;
  if (!owned) {
    SetObjectShown(CostDia, true);
    SetObjectShown(CostCard, false);
    ShowPrice(labelDia_.get(), kPetBuyCash[i], user->cash(), saveColor);
    ShowPrice(labelGold_.get(), kPetBuyGold[i], user->gold(), saveColor);
    // Both currencies must suffice. Exactly one of the button and its grey twin is shown, and the
    // grey one answers a touch with a message.
    const bool enough = user->cash() >= kPetBuyCash[i] && user->gold() >= kPetBuyGold[i];
    SetObjectShown(Buy_Button, enough);
    SetObjectShown(Back_Buy_Button, !enough);
    SetObjectShown(Upgrade_Button, false);
    SetObjectShown(Back_Button, false);
  } else {
    SetObjectShown(CostDia, false);
    SetObjectShown(CostCard, true);
    // The row comes from the level before the upgrade, the same lookup with which ButtonUpgradePet
    // pays, so the price shown and the price taken agree.
    const int cards = kPetCard[i][row], gold = kPetGold[i][row];
    ShowPrice(labelCard_.get(), cards, user->upgrade_ticket(), saveColor);
    ShowPrice(labelGold_.get(), gold, user->gold(), saveColor);
    SetObjectShown(Buy_Button, false);
    SetObjectShown(Back_Buy_Button, false);
    const bool enough = user->upgrade_ticket() >= cards && user->gold() >= gold;
    SetObjectShown(Upgrade_Button, enough);
    SetObjectShown(Back_Button, !enough);
  }
  // Must come after the branches above, since it hides the upgrade button they may just have shown
  // when no level is left.
  if (level > MAX_UPGRADE_PET - 1) {
    SetObjectShown(Upgrade_Button, false);
    SetObjectShown(Back_Button, false);
    SetObjectShown(Max_Level, true);
    SetSpriteName(Max_Rect.get(), "pet_max");
  } else {
    SetObjectShown(Max_Level, false);
    SetSpriteName(Max_Rect.get(), "pet_max_gray");
  }
}

void UpgradePetPopup::Stat_Bar(int id, const std::string& detail, float value, float max_value,
                               const std::string& post_string) {
  // An id without a bar is ignored, which keeps the array accesses below in range.
  if (id < 0 || id >= MAX_STAT) return;
  const auto k = static_cast<std::size_t>(id);
  // The bar starts from empty each time, and Update lets it grow to the end value.
  update_start_value[k] = 0;
  // Bars count in half units, so that halves survive as whole numbers: 7.5 of 15 becomes 15 of 30.
  update_end_value[k] = static_cast<int>(value * 2);
  update_max_value[k] = static_cast<int>(max_value * 2);
  SceneObject* back = Stat_Back[k].get();
  if (back == nullptr) return;
  if (auto label = ComponentAtPath<engine::ui::Label>(back, "Value")) label->set_text(Decimal(value) + post_string);
  if (auto label = ComponentAtPath<engine::ui::Label>(back, "Detail")) label->set_text(detail);
}

bool UpgradePetPopup::GetEnoughTicketAndGold() const {
  const auto* user = UserManager::Instance();
  if (user == nullptr) return false;
  // Compares against the next upgrade of the chosen pet only; neither ownership nor the last level
  // is tested here.
  const int row = PriceLevel(user->GetUpgradePet(tab_pet));
  return user->upgrade_ticket() >= kPetCard[tab_pet][row] && user->gold() >= kPetGold[tab_pet][row];
}

void UpgradePetPopup::NotEnoughCashGold() {
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringNotEnoughCashGoldMessage);
}

void UpgradePetPopup::NotEnoughCardGold() {
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringNotEnoughCardGoldMessage);
}

void UpgradePetPopup::ButtonBuyPet() {
  // Ignores touches while a request is under way, so that a quick second touch cannot start
  // another purchase.
  if (!IsTouchable() || request_out_) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  const int i = tab_pet;
  // The balance as it is when the purchase pays, not when the button was drawn.
  if (user->GetPet(i) >= 1) return;
  if (user->cash() < kPetBuyCash[i] || user->gold() < kPetBuyGold[i]) {
    // The prices are redrawn before the message, so that the button matches the balance that was
    // just found too low.
    ViewPrices();
    NotEnoughCashGold();
    return;
  }
  // With DBMoved() at 1 the purchase is settled here on the device; otherwise nothing is deducted
  // locally and the server decides.
  if (GameConfigManager::DBMoved() == 1) {
    // The batch opens before the first deduction and lasts until the return, so payment and pet
    // are written within the same one.
    engine::PrefsBatch batch(engine::prefs());
    user->set_cash(user->cash() - kPetBuyCash[i]);
    user->set_gold(user->gold() - kPetBuyGold[i]);
    user->SetPet(i, 1);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kVoiceAmazing);
    ViewPet();
    GameConfigManager::SetDBDataChanged(true);
    return;
  }
  SendRequest(true, i);
}

void UpgradePetPopup::ButtonUpgradePet() {
  if (!IsTouchable() || request_out_) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  const int i = tab_pet;
  // Read once and used for the limit, the price and the new level, so that all three refer to the
  // same step.
  const int level = user->GetUpgradePet(i);
  // The balance as it is when the upgrade pays, not when the button was drawn.
  if (user->GetPet(i) < 1 || level > MAX_UPGRADE_PET - 1) return;
  if (user->upgrade_ticket() < kPetCard[i][PriceLevel(level)] || user->gold() < kPetGold[i][PriceLevel(level)]) {
    ViewPrices();
    NotEnoughCardGold();
    return;
  }
  if (GameConfigManager::DBMoved() == 1) {
    // The price belongs to the level being left: row 0 costs 1 card and 1000 gold.
    const int row = PriceLevel(level);
    engine::PrefsBatch batch(engine::prefs());
    user->set_upgrade_ticket(user->upgrade_ticket() - kPetCard[i][row]);
    user->set_gold(user->gold() - kPetGold[i][row]);
    // Raises the level only after the cost has been taken. ViewPet then reads the new level and
    // shows the next price.
    user->SetUpgradePet(i, level + 1);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kVoiceAmazing);
    ViewPet();
    GameConfigManager::SetDBDataChanged(true);
    return;
  }
  SendRequest(false, i);
}

void UpgradePetPopup::SendRequest(bool buy, int pet) {
  // The choice and the pet number are captured by value, so a change of tab afterwards does not
  // alter which pet the request is for.
  auto send = [buy, pet](ServerManager& server, auto complete, auto error) {
    if (buy) server.BuyPet(pet, std::move(complete), std::move(error));
    else server.UpgradePet(pet, std::move(complete), std::move(error));
  };
  // The two branches differ only in their answer handlers. Both hand over request_out_, the member
  // that the buttons and the back key test.
  if (buy)
    upgrade_popup::SendRequest(*this, &UpgradePetPopup::request_out_, menuScene_.get(), send,
                               &UpgradePetPopup::OnBuyPetRequestComplete, &UpgradePetPopup::OnBuyPetRequestError);
  else
    upgrade_popup::SendRequest(*this, &UpgradePetPopup::request_out_, menuScene_.get(), send,
                               &UpgradePetPopup::OnUpgradePetRequestComplete, &UpgradePetPopup::OnUpgradePetRequestError);
}

void UpgradePetPopup::ApplyAnswer(const ServerManager::Answer& answer) {
  const auto root = ServerManager::AnswerObject(answer);
  // User data changes only if the answer can be read and was accepted. A refusal leaves it
  // untouched and plays no voice.
  if (root && ServerManager::Accepted(answer)) {
    if (auto* user = UserManager::Instance()) user->ParsingUserData(*root);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kVoiceAmazing);
  }
  // Redraws in either case, for the tab chosen now, which need not be the pet the request was for.
  ViewPet();
}

void UpgradePetPopup::OnBuyPetRequestComplete(const ServerManager::Answer& answer) { ApplyAnswer(answer); }
void UpgradePetPopup::OnUpgradePetRequestComplete(const ServerManager::Answer& answer) { ApplyAnswer(answer); }

void UpgradePetPopup::Update() {
  // The back key closes at once, but only the topmost popup and only while it takes touches.
  if (BackKeyForThis() && IsTouchable() && !request_out_) {
    BasePopup::OnClose();
    return;
  }
  if (const auto* user = UserManager::Instance()) {
    // Compared before the blocks below overwrite the remembered balances; taken afterwards, it
    // would never report a change.
    const bool changed = user->upgrade_ticket() != card_old || user->cash() != cash_old || user->gold() != gold_old;
    if (user->upgrade_ticket() != card_old) {
      card_old = user->upgrade_ticket();
      if (auto* l = labelCardUI_.get()) l->set_text(BWK::ToCommaString(card_old));
    }
    if (user->cash() != cash_old) {
      cash_old = user->cash();
      if (auto* l = labelDiaUI_.get()) l->set_text(BWK::ToCommaString(cash_old));
    }
    if (user->gold() != gold_old) {
      gold_old = user->gold();
      if (auto* l = labelGoldUI_.get()) l->set_text(BWK::ToCommaString(gold_old));
    }
    // A balance that changed under the popup (a grant, an answer, another screen) redraws its prices.
    if (changed) ViewPrices();
  }
  for (int id = 0; id < MAX_STAT; ++id) {
    const auto k = static_cast<std::size_t>(id);
    // Moves by one half unit per frame, and by two while more than 20 remain. Towards an end of 30
    // the bar takes double steps up to 10 and single steps from there, so it slows down near its
    // goal. The pace depends on the frame rate.
    if (update_start_value[k] < update_end_value[k]) {
      ++update_start_value[k];
      if (update_start_value[k] + 20 < update_end_value[k]) ++update_start_value[k];
    }
    // A maximum of 0 gives an empty bar instead of a division by zero. With 11 of 30 half units,
    // the bar is filled by about 37 percent.
    if (SceneObject* back = Stat_Back[k].get())
      if (auto bar = ComponentAtPath<engine::ui::Sprite>(back, "Value_Bar"))
        bar->set_fillAmount(update_max_value[k] > 0 ? static_cast<float>(update_start_value[k]) / static_cast<float>(update_max_value[k]) : 0.0f);
  }
}

// ---------------------------------------------------------------- scene data

void BuildUpgradePetPopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have a child named Panel, as the result is used without a test.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "popup_bg_912x600", {912, 600});
  auto ref = [](SceneObject& o) { return o.ref(); };
  // Only for objects that carry a Label, such as those made by LabelChild.
  auto label = [](SceneObject& o) { return o.GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>(); };
  SceneObject& title = SpriteChild(panel, "Title", "pet_title", {912, 80}, {0, 260, 0});
  LabelChild(title, "TitleLabel");
  // The names and the Label child must match the paths that Awake looks up.
  for (std::string_view name : {"CashUI", "GoldUI", "CardUI"}) {
    const float x = name == "CashUI" ? -300.0f : name == "GoldUI" ? -100.0f : 100.0f;
    LabelChild(SpriteChild(panel, std::string(name), "balance_bar", {180, 50}, {x, 200, 0}), "Label", "0");
  }
  // Built before the component so that its creation step finds the panel complete.
  SceneObject& cost_dia = Child(panel, "CostDia", {200, -120, 0});
  SceneObject& dia = LabelChild(cost_dia, "Dia", "0", {-60, 0, 0});
  SceneObject& cost_card = Child(panel, "CostCard", {200, -120, 0});
  SceneObject& card = LabelChild(cost_card, "Card", "0", {-60, 0, 0});
  SceneObject& gold = LabelChild(panel, "Gold", "0", {260, -120, 0});
  SceneObject& detail = LabelChild(panel, "Detail", {}, {200, -60, 0});
  SceneObject& max_rect = SpriteChild(panel, "MaxRect", "pet_max_gray", {100, 40}, {-200, -200, 0});
  SceneObject& max_level = SpriteChild(panel, "MaxLevel", "max_level", {200, 80}, {200, -200, 0});
  SceneObject& position = Child(panel, "PetPosition", {-200, 0, 0});
  SceneObject& current = SpriteChild(panel, "CurrentChar", "pet_0_66x66", {66, 66}, {-380, -200, 0});
  SceneObject& gauge = Child(panel, "Guage", {-100, -240, 0});
  // SetPetAnim finds these cells by name, counting from 1. They are 8 wide and 9 apart, which
  // leaves a gap of 1.
  for (int n = 1; n <= UpgradePetPopup::MAX_UPGRADE_PET; ++n)
    SpriteChild(gauge, "Rect" + std::to_string(n), "level_up_unit_back", {8, 16}, {static_cast<float>(n * 9), 0, 0});
  std::array<SceneObject*, UpgradePetPopup::MAX_PET> packs{}, tabs{};
  for (int i = 0; i < UpgradePetPopup::MAX_PET; ++i) {
    SceneObject& pack = Child(panel, "SkillPack" + std::to_string(i), {200, 60, 0});
    for (int k = 1; k <= UpgradePetPopup::MAX_STAT; ++k) {
      // The three rows stand at heights 50, 10 and -30. SetPetAnim looks for the names Stat_1 to
      // Stat_3 and the Back below them.
      SceneObject& stat = Child(pack, "Stat_" + std::to_string(k), {0, static_cast<float>(90 - 40 * k), 0});
      SceneObject& back = SpriteChild(stat, "Back", "stat_back", {300, 30});
      LabelChild(back, "Value", {}, {120, 0, 0});
      LabelChild(back, "Detail", {}, {-100, 0, 0});
      // The filled type makes the fill amount that Update sets visible as the length of the bar.
      SpriteChild(back, "Value_Bar", "stat_bar", {200, 20}).GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
    }
    packs[static_cast<std::size_t>(i)] = &pack;
  }
  UpgradePetPopup& pet = popup.AddComponent<UpgradePetPopup>();
  // The callbacks hold this reference and not a plain pointer, and test it at each call, so one
  // that outlives the popup does nothing.
  auto self = pet.ref_as<UpgradePetPopup>();
  // Init runs only if the message carries a string; other arguments are ignored.
  pet.RegisterMessage("Init", [self](const engine::MessageArg& arg) {
    if (const auto* name = std::get_if<std::string>(&arg))
      if (UpgradePetPopup* p = self.get()) p->Init(*name);
  });
  auto bind = [&](SceneObject& button, void (UpgradePetPopup::*handler)()) {
    OnClick(button, [self, handler] {
      if (UpgradePetPopup* p = self.get()) (p->*handler)();
    });
  };
  for (int i = 0; i < UpgradePetPopup::MAX_PET; ++i) {
    SceneObject& tab = ButtonChild(panel, "Tab" + std::to_string(i), "pet_tab", {120, 60},
                                   {-380.0f + 130.0f * static_cast<float>(i), 150, 0});
    // Hidden until SetTabButton shows the outline of the chosen tab.
    SpriteChild(tab, "Outline", "tab_outline", {124, 64}).SetActive(false);
    tabs[static_cast<std::size_t>(i)] = &tab;
  }
  bind(*tabs[0], &UpgradePetPopup::Tab_Pet_0);
  bind(*tabs[1], &UpgradePetPopup::Tab_Pet_1);
  bind(*tabs[2], &UpgradePetPopup::Tab_Pet_2);
  // These four buttons share one place on the panel. ViewPrices shows at most one of them, and
  // none for a pet at its last level.
  SceneObject& upgrade = ButtonChild(panel, "UpgradeButton", "level_up_kr", {270, 80}, {250, -200, 0});
  SceneObject& back = ButtonChild(panel, "BackButton", "level_up_off_kr", {270, 80}, {250, -200, 0});
  SceneObject& buy = ButtonChild(panel, "BuyButton", "pet_buy", {216, 80}, {250, -200, 0});
  SceneObject& back_buy = ButtonChild(panel, "BackBuyButton", "pet_buy_gray", {270, 80}, {250, -200, 0});
  // Each button gets a label for the languages in which Init passes its caption as text.
  for (SceneObject* b : {&upgrade, &back, &buy, &back_buy}) LabelChild(*b, "ButtonLabel");
  bind(upgrade, &UpgradePetPopup::ButtonUpgradePet);
  // The grey buttons stay touchable and explain what is lacking instead of ignoring the player.
  bind(back, &UpgradePetPopup::NotEnoughCardGold);
  bind(buy, &UpgradePetPopup::ButtonBuyPet);
  bind(back_buy, &UpgradePetPopup::NotEnoughCashGold);
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {420, 260, 0}), &UpgradePetPopup::ButtonClose);
  // The component does not look these objects up by itself, so they must be handed over before the
  // first Init draws. An element added to the panel needs its own line here.
  pet.Title = ref(title);
  pet.Upgrade_Button = ref(upgrade);
  pet.Back_Button = ref(back);
  pet.Buy_Button = ref(buy);
  pet.Back_Buy_Button = ref(back_buy);
  pet.Max_Rect = ref(max_rect);
  pet.Max_Level = ref(max_level);
  pet.PetPosition = ref(position);
  pet.CostDia = ref(cost_dia);
  pet.CostCard = ref(cost_card);
  pet.Current_Char = ref(current);
  pet.Guage_Char = ref(gauge);
  pet.labelDia_ = label(dia);
  pet.labelCard_ = label(card);
  pet.labelGold_ = label(gold);
  pet.UpgradeDetailText_ = label(detail);
  // Tab and skill pack share the pet's number as index, which is how one value of tab_pet selects
  // both.
  for (int i = 0; i < UpgradePetPopup::MAX_PET; ++i) {
    pet.petTabButton[static_cast<std::size_t>(i)] = tabs[static_cast<std::size_t>(i)]->ref();
    pet.petSkillPack[static_cast<std::size_t>(i)] = packs[static_cast<std::size_t>(i)]->ref();
  }
}
