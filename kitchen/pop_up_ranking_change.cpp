/*
 * Shows the player overtaking a ranking entry by letting two panels trade places. Init fills in
 * the places, names and scores, Start launches the two moves and dresses the captions, and
 * CompleteMove plays the closing sounds when the swap ends. PressOK hides the popup and raises
 * show_gacha in the shared game state, which the ranking result screen polls to carry on.
 */
#include "kitchen/pop_up_ranking_change.hpp"

#include <string>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "screens/popup_support.hpp"
#include "profile/user_manager.hpp"

using popup_support::Child;
using popup_support::Game;
using popup_support::SetText;

namespace {

constexpr float kSwapTime = 0.7f;
constexpr float kSwapDelay = 0.7f;

}  // namespace

void PopUpRankingChange::Awake() {
  RegisterMessage("CompleteMove", [this] { CompleteMove(); });
  RegisterMessage("PressOK", [this] { PressOK(); });
  RegisterMessage("BoastOk", [this] { BoastOk(); });
}

void PopUpRankingChange::Init(int rank) {
  const GameManager& game = Game();
  // rank also indexes the ranking lists below, so it has to stay under kRankingRows; a rejected
  // place leaves the labels as they were.
  if (rank < 1 || rank >= GameManager::kRankingRows) {
    engine::Log::Warning("ranking overtake: place " + std::to_string(rank) + " is outside 1 to 10");
    return;
  }
  // For rank 3 the labels read "3" and "4", the low panel shows the player and the high panel
  // shows entry 3 of the ranking lists.
  SetText(Child(&gameObject(), "Highgrade"), std::to_string(rank));
  SetText(Child(&gameObject(), "Lowgrade"), std::to_string(rank + 1));
  SetText(Child(&gameObject(), "LowPanel/Nickname"), popup_support::User().nick());
  SetText(Child(&gameObject(), "LowPanel/Score"), BWK::ToCommaString(game.score));
  SetText(Child(&gameObject(), "HighPanel/Nickname"), game.rankingListNick[rank]);
  SetText(Child(&gameObject(), "HighPanel/Score"), BWK::ToCommaString(game.rankingListScore[rank]));
}

void PopUpRankingChange::Start() {
  engine::SceneObject* high = Child(&gameObject(), "HighPanel");
  engine::SceneObject* low = Child(&gameObject(), "LowPanel");
  if (high != nullptr && low != nullptr) {
    // Both positions are read before either move starts, so each panel heads for the other's
    // starting point and not for a moving target.
    const engine::Vec3 high_at = high->transform().position();
    const engine::Vec3 low_at = low->transform().position();
    engine::tween::Args up;
    // Delay and time add up, so the panels settle about 1.4 seconds after the tween begins. The
    // completion message hangs on this move alone, which keeps CompleteMove from running twice.
    up.with_value(low_at).with_time(kSwapTime).with_delay(kSwapDelay).with_ease(engine::tween::Ease::easeOutBounce);
    // The scene's binding of the swap's end.
    up.on_complete_message("CompleteMove", gameObject().ref());
    engine::tween::MoveTo(*high, up);
    engine::tween::Args down;
    down.with_value(high_at).with_time(kSwapTime).with_delay(kSwapDelay).with_ease(engine::tween::Ease::easeOutBounce);
    engine::tween::MoveTo(*low, down);
  }

  popup_support::EmptyCaption(Title.get(), "TitleLabel");
  popup_support::EmptyCaption(CloseButton.get(), "ButtonLabel");
  const int lang = Game().multiLang;
  popup_support::ApplySkin(Title.get(),
                           {"title_ranking_change", "en_title_ranking_result", "none_title_nox_624x80", true,
                            popup_support::kTitleBorder, UiStringData::kStringRankingChange, "TitleLabel"},
                           lang);
  popup_support::ApplySkin(CloseButton.get(),
                           {"close", "en_close", "none_button_264x90", true, popup_support::kButtonBorder,
                            UiStringData::kStringClose, "ButtonLabel"},
                           lang);
  popup_support::PlayClip(SoundId::AWESOME);
}

void PopUpRankingChange::CompleteMove() {
  popup_support::PlayClip(SoundId::AWESOME);
  popup_support::PlayClip(SoundId::GREAT);
}

void PopUpRankingChange::PressOK() {
  // A second press on a popup that is already hidden must not raise show_gacha again.
  if (!gameObject().activeSelf()) return;
  popup_support::PlaySound(SoundData::kSoundButton);
  gameObject().SetActive(false);
  Game().show_gacha = true;
}

void PopUpRankingChange::BoastOk() { PressOK(); }
