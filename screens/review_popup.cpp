/*
 * Takes one answer from the player and always ends by loading "MenuScene". Awake sets the texts
 * and skins, and both buttons lead to Answer, which locks the panel and then picks one of two
 * paths. When DBMoved() is 1 the reward flag is written locally at once; otherwise
 * ReviewRewardRequest_ posts to the server and sets the flag only if the answer is accepted. The
 * choice of button travels to that routine in showReviewPage.
 */
#include "screens/review_popup.hpp"

#include "core/bwk.hpp"
#include "core/constants.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/ui/touch.hpp"
#include "engine/world.hpp"
#include "screens/popup_support.hpp"
#include "profile/user_manager.hpp"

using popup_support::User;

void ReviewPopup::Awake() {
  RegisterMessage("ButtonOK", [this] { ButtonOK(); });
  RegisterMessage("ButtonCancel", [this] { ButtonCancel(); });
  popup_support::SetText(gameObject().Find("Message"), GameManager::GetString(StringData::kStringReviewPlease));
  // Captions are emptied before the skins go on, since ApplySkin fills them only for languages
  // other than Korean and English.
  popup_support::EmptyCaption(Title.get(), "TitleLabel");
  popup_support::EmptyCaption(CancelButton.get(), "ButtonLabel");
  popup_support::EmptyCaption(OKButton.get(), "ButtonLabel");
  const int lang = popup_support::Game().multiLang;
  popup_support::ApplySkin(Title.get(),
                           {"messagebox_title_brown", "en_messagebox_title_blue", "none_title_506x76", true,
                            popup_support::kTitleBorder, UiStringData::kStringReview, "TitleLabel"},
                           lang);
  popup_support::ApplySkin(CancelButton.get(),
                           {"messagebox_cancel_brown", "en_messagebox_cancel_brown", "none_button_264x90", true,
                            popup_support::kButtonBorder, UiStringData::kStringCancelButton, "ButtonLabel"},
                           lang);
  popup_support::ApplySkin(OKButton.get(),
                           {"messagebox_ok_brown", "en_messagebox_ok_brown", "none_button_264x90", true,
                            popup_support::kButtonBorder, UiStringData::kStringOkButton, "ButtonLabel"},
                           lang);
}

void ReviewPopup::ButtonOK() { Answer(true); }

void ReviewPopup::ButtonCancel() { Answer(false); }

void ReviewPopup::Answer(bool open_page) {
  // The flag is set before anything else happens, so a second press, on either button, cannot
  // start another request or scene load.
  if (answered_) return;
  answered_ = true;
  engine::ui::SetTouchEnabled(gameObject(), false, true);
  popup_support::PlaySound(SoundData::kSoundButton);
  // Kept in a member because the routine reads it only after the server has answered.
  showReviewPage = open_page;
  if (GameConfigManager::DBMoved() != 1) {
    StartRoutine(ReviewRewardRequest_(), "ReviewRewardRequest_");
    return;
  }
  engine::PrefsBatch batch(engine::prefs());
  User().set_review_reward(true);
  if (open_page) {
    ShowMarketReviewPage();
  } else {
    GameConfigManager::SetDBDataChanged(true);
  }
  // The spinner is left on while the menu scene loads.
  popup_support::ShowLoading(true);
  BWK::LoadScene("MenuScene");
  GameConfigManager::SetDBDataChanged(true);
}

void ReviewPopup::ShowMarketReviewPage() { engine::device().OpenURL(Constants::StoreUrl()); }

engine::Routine ReviewPopup::ReviewRewardRequest_() {
  popup_support::ShowLoading(true);
  UserManager& user = User();
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + "review.php", {{"user_id", user.userId}},
                                              user.MakeHeaders());
  co_await request->Wait();
  popup_support::ShowLoading(false);
  if (const auto answer = popup_support::AcceptedAnswer(*request)) {
    // The record is fetched again after the wait, not reused from before it.
    UserManager& record = User();
    // The answer is read in first, so the two values set next hold whatever it carried.
    record.ParsingUserData(*answer);
    record.set_reviewRewardCount(0);
    record.set_review_reward(true);
    engine::Log::Info("REVIEW");
    if (showReviewPage) ShowMarketReviewPage();
  } else if (request->ok()) {
    // Reached when the transport worked but the answer was not accepted; -1 is logged when no
    // status can be read.
    engine::Log::Warning("review refused: status " + std::to_string(popup_support::AnswerStatus(*request).value_or(-1)));
  } else {
    engine::Log::Warning("review request failed: " + request->error());
  }
  // Refused and failed requests come here too, so the player returns to the menu without the
  // reward flag being set.
  popup_support::ShowLoading(true);
  BWK::LoadScene("MenuScene");
}
