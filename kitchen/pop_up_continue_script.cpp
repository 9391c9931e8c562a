/*
 * Offers to play on for diamonds and either resumes the stage or goes to its result. PressContinue
 * has three ways out: a purchase when the diamonds fall short, a deduction on the device, or a
 * revive request to the server. The last two meet in ContinueStage, which raises the continue
 * count, enables the kitchen again and hides the panel. While the request is out, request_out_
 * blocks both buttons and the back key. PressExit leaves the kitchen disabled and starts the game
 * result.
 */
#include "kitchen/pop_up_continue_script.hpp"

#include <string>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/world.hpp"
#include "kitchen/kitchen_calls.hpp"
#include "screens/message_popup.hpp"
#include "screens/popup_support.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/iap_manager.hpp"
#include "profile/user_manager.hpp"

using popup_support::Child;
using popup_support::Game;
using popup_support::SetActive;
using popup_support::User;

void PopUpContinueScript::Awake() {
  RegisterMessage("PressContinue", [this] { PressContinue(); });
  RegisterMessage("PressExit", [this] { PressExit(); });
}

// With a configured cost of 10 and a continue_count of 2 the price is 20. A count of 0 or a
// missing configuration makes it 0.
int PopUpContinueScript::Price() {
  const GameConfigManager* config = Singleton<GameConfigManager>::Instance();
  const int cost = config != nullptr ? config->gameContinueCost : 0;
  return cost * Game().continue_count;
}

// Update calls this every frame, so the balance and the price follow a purchase without any
// notification.
void PopUpContinueScript::Refresh() {
  if (label_diamond_) label_diamond_->set_text(BWK::ToCommaString(User().cash()));
  popup_support::SetText(Child(&gameObject(), "Continue/Label"), "-" + std::to_string(Price()));
}

void PopUpContinueScript::Start() {
  // The reference stays empty when no parent has a SpriteManager, which is why each later use
  // tests it.
  if (SpriteManager* kitchen = GetComponentInParent<SpriteManager>()) spriteManager_ = kitchen->ref_as<SpriteManager>();
  label_diamond_ = popup_support::LabelRef(Child(&gameObject(), "LabelDiamond"));
  Refresh();
  purchasable = true;
  // All panels are hidden first, so whatever the scene left visible cannot show beside the one
  // chosen below.
  for (auto* panel : {Kor.get(), Jap.get(), Eng.get(), MLang.get()}) SetActive(panel, false);
  const int lang = Game().multiLang;
  if (lang == GameManager::KOREAN_LANG) {
    SetActive(Kor.get(), true);
    popup_support::SetSprite(ContinueButton.get(), "continue");
    popup_support::SetSprite(QuitButton.get(), "quit");
  } else {
    // Japanese has no panel of its own: it shares the filled one with the other languages.
    SetActive(lang == GameManager::AMERICAN_LANG ? Eng.get() : MLang.get(), true);
    popup_support::SetSprite(ContinueButton.get(), "en_continue");
    popup_support::SetSprite(QuitButton.get(), "en_quit");
    if (lang != GameManager::AMERICAN_LANG) {
      popup_support::SetText(Child(MLang, "TitleLabel"), GameManager::GetGameString(GameStringData::kString_Continue_Title));
      popup_support::SetText(Child(MLang, "DiaLabel"), GameManager::GetGameString(GameStringData::kString_Continue_Owned_Dia));
      popup_support::SetText(Child(MLang, "AskLabel"), GameManager::GetGameString(GameStringData::kString_Continue_Ask));
      popup_support::SetText(Child(MLang, "ExplLabel"), GameManager::GetGameString(GameStringData::kString_Continue_Expl));
    }
  }
  // Start may set up the store only once for this component, even if it is run again.
  if (!store_started_) {
    store_started_ = true;
    if (IAPManager* store = IAPManager::Instance()) store->InitZeltoIAP();
  }
}

void PopUpContinueScript::Update() {
  // The back key counts as Exit, except while the loading spinner is shown or the revive request
  // is out.
  const bool spinner_shown = SpriteManager::loading && SpriteManager::loading->activeSelf();
  if (engine::input().BackReleased() && !spinner_shown && !request_out_) PressExit();
  Refresh();
  GameManager& game = Game();
  // The flag is shared through the game manager and cleared before the message, so one purchase is
  // announced once and not on every frame.
  if (game.successfulBuy) {
    game.successfulBuy = false;
    if (messagePopup) messagePopup->OnMessage(GameManager::GetString(StringData::kStringPurchaseDiamond));
  }
}

void PopUpContinueScript::PressContinue() {
  if (request_out_) return;
  popup_support::PlaySound(SoundData::kSoundButton);
  // In local mode the payment is booked on the device and needs no connection. Otherwise a press
  // without internet ends here, before any price check or purchase.
  const bool local = GameConfigManager::DBMoved() == 1;
  if (!local && !engine::device().InternetReachable()) return;
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->PlayMusic();
  engine::Log::Info(sku_string);
  const int price = Price();
  UserManager& user = User();
  // The purchase does not lead on to the continue: the player has to press again once the balance
  // covers the price. Having exactly the price is enough.
  if (user.cash() < price) {
    popup_support::ShowLoading(true);
    if (IAPManager* store = IAPManager::Instance()) store->Purchase(IAPManager::BUY_CASH, selected_);
    popup_support::ShowLoading(false);
    return;
  }
  if (local) {
    {
      // The inner braces end the batch before ContinueStage runs, so it spans just the deduction
      // and the data-changed mark.
      engine::PrefsBatch batch(engine::prefs());
      user.add_cash(-price);
      GameConfigManager::SetDBDataChanged(true);
    }
    ContinueStage();
    return;
  }
  StartRoutine(GameReviveRequest_(), "GameReviveRequest_");
}

void PopUpContinueScript::ContinueStage() {
  // Raised only after a continue has gone through, so a failed request leaves the price alone. At
  // a cost of 10, going from 2 to 3 lifts the next price from 20 to 30.
  Game().continue_count += 1;
  if (spriteManager_) {
    spriteManager_->set_enabled(true);
    kitchen_calls::SetExtraGuestBoost(*spriteManager_, false);
  }
  gameObject().SetActive(false);
}

engine::Routine PopUpContinueScript::GameReviveRequest_() {
  // Set before the wait so that a second press cannot send another request, and cleared before the
  // answer is examined, so every failure exit below leaves the buttons usable.
  request_out_ = true;
  popup_support::ShowLoading(true);
  UserManager& user = User();
  auto request = engine::net::http().PostForm(
      GameManager::kServerUrl() + "revive.php",
      {{"user_id", user.userId}, {"continue_count", std::to_string(Game().continue_count)}}, user.MakeHeaders());
  co_await request->Wait();
  popup_support::ShowLoading(false);
  request_out_ = false;
  // A request that failed is only logged, while a refused answer also shows the player a message.
  // In both cases the panel stays open.
  if (!request->ok()) {
    engine::Log::Warning("revive request failed: " + request->error());
    co_return;
  }
  const auto answer = popup_support::AcceptedAnswer(*request);
  if (!answer) {
    engine::Log::Warning("revive refused: status " + std::to_string(popup_support::AnswerStatus(*request).value_or(-1)));
    if (messagePopup) messagePopup->OnMessage(GameManager::GetString(StringData::kStringErrorUnknown));
    co_return;
  }
  // Unlike the local path, nothing is subtracted here; the user data is taken from the server's
  // answer.
  User().ParsingUserData(*answer);
  ContinueStage();
}

void PopUpContinueScript::PressExit() {
  if (request_out_) return;
  popup_support::PlaySound(SoundData::kSoundButton);
  // The kitchen stays disabled until the next screen opens a frame later: its frame step, a pause or an item
  // button must not run in between.
  if (spriteManager_) spriteManager_->StartGameResult();
  gameObject().SetActive(false);
  if (spriteManager_) spriteManager_->availGameContinue = false;
}
