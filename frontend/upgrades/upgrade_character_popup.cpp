/*
 * Levels up a character and refills its health, both for the player's currency. Init picks the
 * product and the skins, then ViewCharacter redraws the figure, the texts, the stats and, through
 * ViewPrices, the price and buttons. A level-up or refill tests the balance again before paying,
 * then either pays here, when DBMoved() is 1, or goes out through SendRequest, and request_out_
 * refuses further presses while it is set. Update compares the balances with cash_old and gold_old
 * and redraws the prices when they move.
 */
#include "frontend/upgrades/upgrade_character_popup.hpp"

#include "core/bwk.hpp"
#include "core/character_data.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/sprite2d/animator.hpp"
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

// The price in upgrade tickets (the cards), by character and then by step. The last column pays
// for moving on to the next character: character 0 pays 2 at its first step and 15 at its last.
const std::array<std::array<int, UpgradeCharacterPopup::kSteps>, UpgradeCharacterPopup::kCharacters>
    UpgradeCharacterPopup::kCharacterCash = {{
        {2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 15},
        {5, 5, 5, 5, 5, 7, 7, 7, 7, 9, 9, 9, 10, 10, 30},
        {10, 10, 12, 12, 12, 15, 15, 15, 17, 17, 20, 20, 20, 20, 50},
        {20, 20, 20, 20, 20, 22, 22, 22, 22, 25, 25, 25, 25, 25, 70},
        {25, 25, 25, 27, 27, 27, 30, 30, 30, 32, 32, 35, 35, 35, 100},
        {35, 35, 35, 37, 37, 37, 40, 40, 40, 42, 42, 45, 45, 45, 150},
        {50, 50, 55, 55, 60, 60, 65, 65, 70, 70, 75, 75, 80, 80, 200},
        {80, 80, 85, 85, 90, 90, 95, 95, 100, 100, 110, 110, 120, 120, 300},
    }};

// The gold part of the same price, read with the same two indexes, so the two tables must keep the
// same shape. Character 0 pays 100 at its first step and 20000 at its last.
const std::array<std::array<int, UpgradeCharacterPopup::kSteps>, UpgradeCharacterPopup::kCharacters>
    UpgradeCharacterPopup::kCharacterGold = {{
        {100, 500, 700, 700, 1000, 1000, 1500, 1500, 1500, 1500, 2000, 2000, 3000, 3000, 20000},
        {3000, 3000, 3000, 3500, 3500, 4000, 4000, 4500, 4500, 5000, 5000, 5500, 5500, 6000, 30000},
        {6000, 6000, 7000, 7000, 8000, 8000, 9000, 9000, 10000, 10000, 12000, 13000, 15000, 15000, 50000},
        {15000, 15000, 17000, 17000, 20000, 20000, 22000, 22000, 25000, 25000, 27000, 27000, 30000, 30000, 70000},
        {30000, 30000, 32000, 32000, 32000, 35000, 35000, 35000, 37000, 37000, 40000, 40000, 42000, 42000, 100000},
        {45000, 45000, 47000, 47000, 47000, 50000, 50000, 50000, 52000, 52000, 55000, 55000, 55000, 55000, 200000},
        {60000, 65000, 65000, 70000, 70000, 75000, 75000, 80000, 80000, 85000, 85000, 90000, 90000, 95000, 300000},
        {100000, 105000, 105000, 110000, 110000, 120000, 120000, 130000, 130000, 140000, 140000, 150000, 150000,
         160000, 500000},
    }};

// The pair is handed to the random pick of a voice. Characters 4 and 6 share one range, 5 and 7
// another; 0, 1 and any value without a case use the default.
std::pair<int, int> UpgradeCharacterPopup::VoiceRange(int c) {
  switch (c) {
    case 2: return {44, 48};
    case 3: return {48, 52};
    case 4:
    case 6: return {52, 56};
    case 5:
    case 7: return {56, 60};
    case 8: return {60, 62};
    default: return {38, 44};
  }
}

void UpgradeCharacterPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  labelDiaUI_ = ComponentAtPath<engine::ui::Label>(panel, "CashUI/Label");
  labelGoldUI_ = ComponentAtPath<engine::ui::Label>(panel, "GoldUI/Label");
  // The gold label's own colour is kept here; ViewPrices passes it to ShowPrice for both prices.
  if (engine::ui::Label* gold = labelGold_.get()) saveColor = gold->color();
  // Prefabs that are already set are kept. Otherwise they are loaded in id order, because the
  // place in the list is the character id.
  if (CharacterPrefabs.empty())
    for (int i = 0; i < CharacterData::Count; ++i)
      CharacterPrefabs.push_back(Prefab::Load("Game/Character/character_" + std::to_string(i)));
  // A figure that could not be made still gets an empty ref, so that place and character id stay
  // in step for SetCharacterAnim.
  for (const Prefab& prefab : CharacterPrefabs) {
    SceneObject* figure = upgrade_popup::MakeFigure(prefab, panel, kFigureScale);
    characterAnimators.push_back(figure ? figure->ref() : engine::Ref<SceneObject>{});
  }
  SetHealthButton();
}

// The name decides product_id, which the price, the upgrade and the request all use, so Init must
// come before any of them.
void UpgradeCharacterPopup::Init(const std::string& name) {
  product_id = UserManager::GetProductIdFromName(name);
  auto* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  if (lang == GameManager::KOREAN_LANG) {
    Skin(Title.get(), "title_character_kr", false, {}, {});
    Skin(Upgrade_Button.get(), "level_up_kr", false, {}, {});
    Skin(Back_Button.get(), "level_up_off_kr", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    Skin(Title.get(), "title_character_en", false, {}, {});
    Skin(Upgrade_Button.get(), "level_up_en", false, {}, {});
    Skin(Back_Button.get(), "level_up_off_en", false, {}, {});
  } else {
    const std::string level_up = GameManager::GetUiString(UiStringData::kStringLevelupButton);
    Skin(Title.get(), "none_blue_title_912x80", true, {100, 0, 100, 0},
         GameManager::GetUiString(UiStringData::kStringCharacterTitle));
    Skin(Upgrade_Button.get(), "none_green_button_270x80", false, {}, level_up);
    Skin(Back_Button.get(), "none_gray_button_270x80", false, {}, level_up);
  }
  if (const auto* user = UserManager::Instance()) {
    // cash_old holds upgrade tickets, not cash. Both values are what the two bars show, and Update
    // compares against them to notice a change.
    cash_old = user->upgrade_ticket();
    gold_old = user->gold();
    if (auto* l = labelDiaUI_.get()) l->set_text(BWK::ToCommaString(cash_old));
    if (auto* l = labelGoldUI_.get()) l->set_text(BWK::ToCommaString(gold_old));
  }
  ViewCharacter();
}

// Redraws the whole popup from the user data. It runs on opening, after an upgrade paid here and
// after the server's answer to one.
void UpgradeCharacterPopup::ViewCharacter() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  const int stored_c = user->GetProductId(product_id);
  // Figure and prices go by the index from PriceCharacter, while the voice below goes by the
  // stored value itself.
  const int c = PriceCharacter(stored_c);
  const int s = PriceStep(user->upgrade_char());
  // All figures are hidden first, because SetCharacterAnim shows one and does not hide the one
  // before it.
  for (const auto& figure : characterAnimators) SetObjectShown(figure, false);
  SetCharacterAnim(c);
  auto* game = GameManager::Instance();
  if (auto* sound = SoundManager::Instance()) {
    // Stops the voices from the first id to the last, both included, so that a new line does not
    // sound over an older one after quick upgrades.
    for (int v = SoundData::kVoiceCharacter0; v <= SoundData::kVoiceCharacter6_End; ++v)
      sound->StopSound(static_cast<SoundData::ID>(v));
    // A voice is played in Korean only; in other languages the old ones are just stopped.
    if (game && game->multiLang == GameManager::KOREAN_LANG) {
      const auto [first, end] = VoiceRange(stored_c);
      sound->PlaySound(static_cast<SoundData::ID>(engine::gameplay_random().Range(first, end)));
    }
  }
  // The text id is the first one plus the step, so these ids must follow one another in step
  // order: step 3 reads kString_Character_Upgrade_0 + 3.
  if (auto* detail = UpgradeDetailText_.get())
    detail->set_text(GameManager::GetGameString(static_cast<GameStringData::ID>(GameStringData::kString_Character_Upgrade_0 + s)));
  ViewPrices();
  using G = GameStringData;
  // The fourth argument is the value at which a bar is full: an energy chance of 5 against 10
  // fills half of it.
  Stat_Bar(0, GameManager::GetGameString(G::kString_Character_Moving_Speed), user->charinfo_moving_speed, 100, "");
  Stat_Bar(1, GameManager::GetGameString(G::kString_Character_Energy_Up), user->charinfo_enery_up_chance, 10, "%");
  Stat_Bar(2, GameManager::GetGameString(G::kString_Character_Magic_Sauce), user->charinfo_magic_sause_chance, 30, "%");
  Stat_Bar(3, GameManager::GetGameString(G::kString_Character_Bonus_Gold), user->charinfo_bonus_gold, 50, "%");
  Stat_Bar(4, GameManager::GetGameString(G::kString_Character_Slow_Motion), user->charinfo_slow_motion, 50, "%");
  // An upgrade changes both the balance and the next price, so the menu is told as well.
  if (MenuScene* menu = menuScene_.get()) menu->SetCharactersPopupNew();
}

UpgradeCharacterPopup::LevelUpPrice UpgradeCharacterPopup::PriceNow() const {
  LevelUpPrice price;
  const auto* user = UserManager::Instance();
  if (user == nullptr) return price;
  const int c = PriceCharacter(user->GetProductId(product_id));
  const int s = PriceStep(user->upgrade_char());
  // Character 3 at step 4 costs 20 cards and 20000 gold. With 25 cards and 19999 gold it is not
  // affordable, since both parts must be covered.
  price.cards = kCharacterCash[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
  price.gold = kCharacterGold[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
  // The end is the last step of the last character; the last step of an earlier one still leads on
  // to the next character.
  price.at_max = c >= kLastCharacter && s >= kLastStep;
  price.affordable = user->upgrade_ticket() >= price.cards && user->gold() >= price.gold;
  return price;
}

void UpgradeCharacterPopup::ViewPrices() {
  const auto* user = UserManager::Instance();
  if (user == nullptr) return;
  const LevelUpPrice price = PriceNow();
  // Kept in the members because ButtonUpgrade charges these two values.
  need_dia = price.cards;
  need_gold = price.gold;
  ShowPrice(labelDia_.get(), need_dia, user->upgrade_ticket(), saveColor);
  ShowPrice(labelGold_.get(), need_gold, user->gold(), saveColor);
  // Exactly one of the three shows: the maximum mark at the end, otherwise the live button when
  // the price can be paid and the grey one when it cannot.
  SetObjectShown(Upgrade_Button, price.affordable && !price.at_max);
  SetObjectShown(Back_Button, !price.affordable && !price.at_max);
  SetObjectShown(Max_Level, price.at_max);
}

void UpgradeCharacterPopup::SetCharacterAnim(int id) {
  SetObjectShown(char_stat, true);
  // An id outside the list shows no figure, but the icons and the gauge below are still set.
  if (id >= 0 && id < static_cast<int>(characterAnimators.size()))
    if (SceneObject* figure = characterAnimators[static_cast<std::size_t>(id)].get()) {
      // The figure is moved under its stand before position and scale are set, as both are
      // relative to the parent.
      if (SceneObject* stat = char_stat.get())
        if (SceneObject* pos = stat->Find("Background/pos")) figure->SetParent(pos);
      figure->transform().set_localPosition({0, 0, 0});
      figure->transform().set_localScale({kStandScale, kStandScale, kStandScale});
      figure->SetActive(true);
      if (auto* animator = figure->GetComponent<engine::sprite2d::Animator>()) animator->Play("idle");
    }
  if (auto* current = Current_Char.get()) current->set_spriteName("char_" + std::to_string(id));
  if (auto* next = Next_Char.get()) next->set_spriteName(id <= 4 ? "char_" + std::to_string(id + 1) : "char_8");
  const auto* user = UserManager::Instance();
  const int filled = user ? (PriceStep(user->upgrade_char()) * kSteps) / kSteps : 0;
  // Rectangles up to the filled count are lit and the rest get the back picture, so a gauge that
  // was fuller for the last character empties again at step 0.
  if (SceneObject* gauge = Guage_Char.get())
    for (int n = 1; n <= kLastStep; ++n)
      SetSpriteName(gauge->FindChild("Rect" + std::to_string(n)), n <= filled ? "level_up_unit" : "level_up_unit_back");
}

// Sets up one stat row. The text shows the final value at once, while the bar starts again from 0
// and Update moves it up to the value.
void UpgradeCharacterPopup::Stat_Bar(int id, const std::string& detail, int value, int max_value,
                                     const std::string& post_string) {
  if (id < 0 || id >= kStats) return;
  const auto k = static_cast<std::size_t>(id);
  update_start_value[k] = 0;
  update_end_value[k] = value;
  update_max_value[k] = max_value;
  SceneObject* back = Stat_Back[k].get();
  if (back == nullptr) return;
  if (auto label = ComponentAtPath<engine::ui::Label>(back, "Value")) label->set_text(std::to_string(value) + post_string);
  if (auto label = ComponentAtPath<engine::ui::Label>(back, "Detail")) label->set_text(detail);
}

// Drawn in Awake and again on each Update, since health and the time left can change while the
// popup is open.
void UpgradeCharacterPopup::SetHealthButton() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  if (auto* time = ChargeTime_.get()) time->set_text(user->HealthTimeLeftString());
  const int h = user->GetHealth();
  // The picture goes by the last mark reached: 79 shows charge_60, 80 shows charge_80, and
  // anything below 20 shows charge_0. The percent label keeps the exact number.
  const char* bar = h >= 100 ? "charge_100" : h >= 80 ? "charge_80" : h >= 60 ? "charge_60"
                  : h >= 40  ? "charge_40"  : h >= 20 ? "charge_20" : "charge_0";
  if (auto* sprite = Charge_Bar.get()) sprite->set_spriteName(bar);
  if (auto* percent = ChargePercent_.get()) percent->set_text(std::to_string(h) + "%");
}

// Tells whether the menu's badge should show. Product 11 is named outright because the badge can
// be asked for before Init has set product_id.
bool UpgradeCharacterPopup::GetEnoughTicketAndGold() const {
  const auto* user = UserManager::Instance();
  if (user == nullptr) return false;
  const auto c = static_cast<std::size_t>(PriceCharacter(user->GetProductId(11)));
  const auto s = static_cast<std::size_t>(PriceStep(user->upgrade_char()));
  return user->upgrade_ticket() >= kCharacterCash[c][s] && user->gold() >= kCharacterGold[c][s];
}

void UpgradeCharacterPopup::NotEnoughCardGold() {
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringNotEnoughCardGoldMessage);
}

// Pays for one level-up, here or through the server. A press is dropped while a request is out, so
// one price is not paid twice.
void UpgradeCharacterPopup::ButtonUpgrade() {
  if (!IsTouchable() || request_out_) return;
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // The price and the balance as they are now: either may have changed since the button was drawn.
  ViewPrices();
  // ViewPrices has just refreshed need_dia and need_gold, so the amounts charged below are the
  // ones tested here.
  const LevelUpPrice price = PriceNow();
  if (price.at_max) return;
  if (!price.affordable) {
    NotEnoughCardGold();
    return;
  }
  if (GameConfigManager::DBMoved() == 1) {
    // The batch covers the charge and the new level together, so that they are written as one.
    engine::PrefsBatch batch(engine::prefs());
    user->set_upgrade_ticket(user->upgrade_ticket() - need_dia);
    user->set_gold(user->gold() - need_gold);
    // Below the last step only the step rises. At the last step the character goes up by one and
    // the step starts again at 0. The last character cannot go past its end, since at_max has
    // returned above.
    if (user->upgrade_char() < kLastStep) {
      user->set_upgrade_char(user->upgrade_char() + 1);
    } else {
      user->AddProductId(product_id, 1);
      user->set_upgrade_char(0);
    }
    if (auto* game = GameManager::Instance()) game->main_serve = user->GetProductId(product_id);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kVoiceAmazing);
    // Runs before ViewCharacter, which puts the charinfo values on the stat bars.
    user->CharacterStatSetting();
    ViewCharacter();
    GameConfigManager::SetDBDataChanged(true);
    return;
  }
  // SendRequest gets the flag and both handlers as member pointers. The product is copied into the
  // call, so the request keeps the one chosen at the press.
  upgrade_popup::SendRequest(
      *this, &UpgradeCharacterPopup::request_out_, menuScene_.get(),
      [product = product_id](ServerManager& server, auto complete, auto error) {
        server.UpgradeEquip(product, std::move(complete), std::move(error));
      },
      &UpgradeCharacterPopup::OnUpgradeEquipRequestComplete, &UpgradeCharacterPopup::OnUpgradeEquipRequestError);
}

void UpgradeCharacterPopup::OnUpgradeEquipRequestComplete(const ServerManager::Answer& answer) {
  const auto root = ServerManager::AnswerObject(answer);
  // An answer that is not accepted leaves the user data alone, and the redraw below then shows the
  // old level and price.
  if (root && ServerManager::Accepted(answer)) {
    auto* user = UserManager::Instance();
    if (user) user->ParsingUserData(*root);
    // Set after the parse, so that main_serve takes the character from the new data.
    if (product_id == 11)
      if (auto* game = GameManager::Instance(); game && user) game->main_serve = user->GetProductId(product_id);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kVoiceAmazing);
  }
  ViewCharacter();
}

// Opens the confirm box for a full refill. No gold is taken before ButtonChargeYes.
void UpgradeCharacterPopup::ChargeFullButton() {
  if (!IsTouchable() || request_out_) return;
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr || menu == nullptr) return;
  const int price = user->GetGoldForFullHealth();
  // A price of 0 means there is nothing to refill, so no box opens.
  if (price == 0) {
    menu->MessageBox(StringData::kStringFullHealthMessage);
  } else if (user->gold() < price) {
    menu->MessageBox(StringData::kStringNotEnoughGold);
    menu->StartPopup(MenuScene::kPopupGold);
  } else {
    menu->ConfirmBoxChargeFull(
        StringData::kStringFullChargeRequestMessage,
        [self = ref_as<UpgradeCharacterPopup>()](SceneObject& go) {
          if (UpgradeCharacterPopup* p = self.get()) p->ButtonChargeYes(go);
        },
        price, true);
  }
}

void UpgradeCharacterPopup::ButtonChargeYes(SceneObject& /*go*/) {
  MenuScene* menu = menuScene_.get();
  if (menu) menu->ButtonCloseConfirmBox();
  auto* user = UserManager::Instance();
  // A confirmation that arrives while another request is out is dropped, after its box has been
  // closed.
  if (user == nullptr || request_out_) return;
  // The refill's price and the gold as they are when it pays, not when the box opened.
  const int price = user->GetGoldForFullHealth();
  // Nothing is charged when there is nothing left to refill, as can happen while the box stands
  // open.
  if (price <= 0) {
    if (menu) menu->MessageBox(StringData::kStringFullHealthMessage);
    return;
  }
  if (user->gold() < price) {
    if (menu) menu->MessageBox(StringData::kStringNotEnoughGold);
    return;
  }
  if (GameConfigManager::DBMoved() == 1) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
    // Opened before both changes, so that the gold taken and the health given are written
    // together.
    engine::PrefsBatch batch(engine::prefs());
    user->set_gold(user->gold() - price);
    user->FullHealth();
    GameConfigManager::SetDBDataChanged(true);
    // The character is the same after a refill, so only the prices and buttons are redrawn and no
    // voice plays.
    ViewPrices();
    return;
  }
  // The price is worked out once more when the request is made, so it fits the health of that
  // moment.
  upgrade_popup::SendRequest(
      *this, &UpgradeCharacterPopup::request_out_, menu,
      [user](ServerManager& server, auto complete, auto error) {
        server.ChargeHealthRequest(user->GetGoldForFullHealth(), std::move(complete), std::move(error));
      },
      &UpgradeCharacterPopup::OnChargeHealthRequestComplete, &UpgradeCharacterPopup::OnChargeHealthRequestError);
}

void UpgradeCharacterPopup::OnChargeHealthRequestComplete(const ServerManager::Answer& answer) {
  // Only an accepted answer refills: a refusal leaves health and gold as they were.
  const auto root = ServerManager::AnswerObject(answer);
  if (!root || !ServerManager::Accepted(answer)) return;
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // Parsed first and filled after; the other way round, the answer's data could overwrite the full
  // health.
  user->ParsingUserData(*root);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  user->FullHealth();
  ViewPrices();
}

void UpgradeCharacterPopup::OnChargeHealthRequestError() {
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

void UpgradeCharacterPopup::Update() {
  // The back key is refused while a request is out, so that the popup is still open when the
  // answer comes.
  if (BackKeyForThis() && IsTouchable() && !request_out_) {
    BasePopup::OnClose();
    return;
  }
  if (const auto* user = UserManager::Instance()) {
    // Worked out before the two blocks below overwrite the old values, or the change would no
    // longer be seen.
    const bool changed = user->upgrade_ticket() != cash_old || user->gold() != gold_old;
    if (user->upgrade_ticket() != cash_old) {
      cash_old = user->upgrade_ticket();
      if (auto* l = labelDiaUI_.get()) l->set_text(BWK::ToCommaString(cash_old));
    }
    if (user->gold() != gold_old) {
      gold_old = user->gold();
      if (auto* l = labelGoldUI_.get()) l->set_text(BWK::ToCommaString(gold_old));
    }
    // A balance that changed under the popup (a refill, a grant, an answer) redraws its price and button.
    if (changed) ViewPrices();
  }
  SetHealthButton();
  for (int id = 0; id < kStats; ++id) {
    const auto k = static_cast<std::size_t>(id);
    // The bar grows by one unit per update: a value of 30 against 100 needs 30 updates to reach a
    // fill of 0.3. A maximum of 0 gives an empty bar and avoids the division.
    if (update_start_value[k] < update_end_value[k]) ++update_start_value[k];
    if (SceneObject* back = Stat_Back[k].get())
      if (auto bar = ComponentAtPath<engine::ui::Sprite>(back, "Value_Bar"))
        bar->set_fillAmount(update_max_value[k] > 0 ? static_cast<float>(update_start_value[k]) / static_cast<float>(update_max_value[k]) : 0.0f);
  }
}

// ---------------------------------------------------------------- scene data

void BuildUpgradeCharacterPopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "popup_bg_912x600", {912, 600});
  // Both helpers use the component without a test, so they may be given only objects built with a
  // sprite or a label.
  auto sprite = [](SceneObject& o) { return o.GetComponent<engine::ui::Sprite>()->ref_as<engine::ui::Sprite>(); };
  auto label = [](SceneObject& o) { return o.GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>(); };
  SceneObject& title = SpriteChild(panel, "Title", "title_character_kr", {912, 80}, {0, 260, 0});
  LabelChild(title, "TitleLabel");
  LabelChild(SpriteChild(panel, "CashUI", "card_bar", {180, 50}, {-300, 200, 0}), "Label", "0");
  LabelChild(SpriteChild(panel, "GoldUI", "gold_bar", {180, 50}, {-100, 200, 0}), "Label", "0");
  SceneObject& dia = LabelChild(panel, "CostCard", "0", {140, -120, 0});
  SceneObject& gold = LabelChild(panel, "CostGold", "0", {260, -120, 0});
  SceneObject& detail = LabelChild(panel, "Detail", {}, {200, -60, 0});
  // Stands in the same place as the two upgrade buttons, as ViewPrices shows just one of the
  // three.
  SceneObject& max_level = SpriteChild(panel, "MaxLevel", "max_level", {200, 80}, {250, -200, 0});
  SceneObject& stat = Child(panel, "CharStat", {-250, 0, 0});
  Child(Child(stat, "Background"), "pos");
  SceneObject& current = SpriteChild(panel, "CurrentChar", "char_0", {66, 66}, {-380, -200, 0});
  SceneObject& next = SpriteChild(panel, "NextChar", "char_1", {66, 66}, {-120, -200, 0});
  SceneObject& gauge = Child(panel, "Guage", {-300, -240, 0});
  // Rect1 stands at 14, Rect2 at 28 and so on. The names and the count must match the loop in
  // SetCharacterAnim.
  for (int n = 1; n <= UpgradeCharacterPopup::kLastStep; ++n)
    SpriteChild(gauge, "Rect" + std::to_string(n), "level_up_unit_back", {12, 16}, {static_cast<float>(n * 14), 0, 0});
  std::array<SceneObject*, UpgradeCharacterPopup::kStats> stats{};
  for (int k = 0; k < UpgradeCharacterPopup::kStats; ++k) {
    // The rows go down by 36 each: 150, 114, 78 and on. Names count from 1, while Stat_Back and
    // Stat_Bar count from 0.
    SceneObject& back = SpriteChild(panel, "Stat_" + std::to_string(k + 1), "stat_back", {300, 30},
                                    {200, static_cast<float>(150 - 36 * k), 0});
    LabelChild(back, "Value", {}, {120, 0, 0});
    LabelChild(back, "Detail", {}, {-100, 0, 0});
    // The bar needs the Filled type for the fill amount set in Update to show.
    SpriteChild(back, "Value_Bar", "stat_bar", {200, 20}).GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
    stats[static_cast<std::size_t>(k)] = &back;
  }
  SceneObject& charge_bar = SpriteChild(panel, "ChargeBar", "charge_100", {160, 30}, {-250, 150, 0});
  SceneObject& charge_time = LabelChild(panel, "ChargeTime", {}, {-250, 120, 0});
  SceneObject& charge_percent = LabelChild(panel, "ChargePercent", {}, {-150, 150, 0});
  UpgradeCharacterPopup& character = popup.AddComponent<UpgradeCharacterPopup>();
  auto self = character.ref_as<UpgradeCharacterPopup>();
  // Registered here: the menu asks for the badge while the popup object is still inactive.
  character.RegisterMessage("Init", [self](const engine::MessageArg& arg) {
    // A message whose argument is not a string is ignored.
    if (const auto* name = std::get_if<std::string>(&arg))
      if (UpgradeCharacterPopup* p = self.get()) p->Init(*name);
  });
  // The message carries the badge object itself, which is shown or hidden by what the player can
  // afford.
  character.RegisterMessage("SetCharactersPopupNew", [self](const engine::MessageArg& arg) {
    if (const auto* badge = std::get_if<engine::Ref<SceneObject>>(&arg))
      if (SceneObject* b = badge->get())
        if (UpgradeCharacterPopup* p = self.get()) b->SetActive(p->GetEnoughTicketAndGold());
  });
  // Ties a button to a handler through a ref, so that a click after the popup is gone does
  // nothing.
  auto bind = [&](SceneObject& button, void (UpgradeCharacterPopup::*handler)()) {
    OnClick(button, [self, handler] {
      if (UpgradeCharacterPopup* p = self.get()) (p->*handler)();
    });
  };
  SceneObject& upgrade = ButtonChild(panel, "UpgradeButton", "level_up_kr", {270, 80}, {250, -200, 0});
  SceneObject& back = ButtonChild(panel, "BackButton", "level_up_off_kr", {270, 80}, {250, -200, 0});
  for (SceneObject* b : {&upgrade, &back}) LabelChild(*b, "ButtonLabel");
  SceneObject& charge = ButtonChild(panel, "ChargeButton", "charge_button", {120, 60}, {-250, 80, 0});
  bind(upgrade, &UpgradeCharacterPopup::ButtonUpgrade);
  // The grey button still takes a press and answers with the message about what is missing.
  bind(back, &UpgradeCharacterPopup::NotEnoughCardGold);
  bind(charge, &UpgradeCharacterPopup::ChargeFullButton);
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {420, 260, 0}), &UpgradeCharacterPopup::ButtonClose);
  character.Title = title.ref();
  character.Upgrade_Button = upgrade.ref();
  character.Back_Button = back.ref();
  character.Max_Level = max_level.ref();
  character.char_stat = stat.ref();
  for (int k = 0; k < UpgradeCharacterPopup::kStats; ++k) character.Stat_Back[static_cast<std::size_t>(k)] = stats[static_cast<std::size_t>(k)]->ref();
  character.Charge_Button = charge.ref();
  character.Charge_Bar = sprite(charge_bar);
  character.ChargeTime_ = label(charge_time);
  character.ChargePercent_ = label(charge_percent);
  character.UpgradeDetailText_ = label(detail);
  character.Current_Char = sprite(current);
  character.Next_Char = sprite(next);
  character.Guage_Char = gauge.ref();
  character.labelDia_ = label(dia);
  // Needed before Awake runs, which takes saveColor from this label.
  character.labelGold_ = label(gold);
}
