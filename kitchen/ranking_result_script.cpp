/*
 * Runs the ranking result as a small state machine in mode: 0 waits for the CompleteMove message,
 * 1 counts the score up in Update, and 2 means the count is done. The buttons stay locked from
 * Start until show_gacha is raised in the shared game state, which this screen and the overtake
 * popup both do. Update consumes that flag and either unlocks the buttons or opens the
 * congratulation first. PressOK and PressExit both end in Leave, which works once.
 */
#include "kitchen/ranking_result_script.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/ui/touch.hpp"
#include "screens/user_level_script.hpp"
#include "screens/popup_support.hpp"
#include "kitchen/wexo_sprite_anim.hpp"
#include "profile/user_manager.hpp"

using popup_support::Child;
using popup_support::Game;
using popup_support::SetActive;
using popup_support::SetText;
using popup_support::User;

namespace {

constexpr int kCountSteps = 50;

// Type 2 gives "treasure2_ani_00", the first frame of the "treasure2_ani_" prefix that Start hands
// to the animation.
std::string TreasureSprite(int type) { return "treasure" + std::to_string(type) + "_ani_00"; }

}  // namespace

void RankingResultScript::Awake() {
  RegisterMessage("CompleteMove", [this] { CompleteMove(); });
  RegisterMessage("Make_Event", [this] { Make_Event(); });
  RegisterMessage("Make_NewRecord", [this] { Make_NewRecord(); });
  RegisterMessage("Inc_Exp", [this] { Inc_Exp(); });
  RegisterMessage("ExitCongra", [this] { ExitCongra(); });
  RegisterMessage("PressOK", [this] { PressOK(); });
  RegisterMessage("PressExit", [this] { PressExit(); });
}

void RankingResultScript::Start() {
  GameManager& game = Game();
  popup_support::EmptyCaption(Title.get(), "TitleLabel");
  popup_support::ApplySkin(Title.get(),
                           {"title_ranking_finish", "en_title_ranking_finish", "none_title_624x80", true,
                            popup_support::kTitleBorder, UiStringData::kStringRankingResult, "TitleLabel"},
                           game.multiLang);
  SetButton(false);
  // A flag left raised by an earlier popup would unlock the buttons before the count.
  game.show_gacha = false;
  mode = scorePlus = scorePlusInc = scoreText = 0;
  SetText(Child(&gameObject(), "Score"), BWK::ToCommaString(game.score));
  if (auto* bar = Child(&gameObject(), "UserLevel")) {
    if (auto* level = bar->GetComponent<UserLevelScript>()) level->Init(game.old_level, game.old_percentage);
  }
  SetText(Child(&gameObject(), "Gold"), BWK::ToCommaString(game.ranking_get_gold));
  if (!game.treasures.empty()) {
    engine::SceneObject* treasure = Child(&gameObject(), "Treasure");
    SetActive(treasure, true);
    popup_support::SetSprite(treasure, TreasureSprite(game.treasureType));
    if (auto* frames = treasure != nullptr ? treasure->GetComponent<WexoSpriteAnim>() : nullptr) {
      frames->NamePrefix = "treasure" + std::to_string(game.treasureType) + "_ani_";
    }
    popup_support::SetSprite(Child(&gameObject(), "TreasureItem"), game.treasures.front().GetSpriteIconName());
    SetText(Child(&gameObject(), "TreasureItem/Quantity"), "x" + std::to_string(game.treasures.front().quantity));
  }
}

void RankingResultScript::Update() {
  GameManager& game = Game();
  // While the congratulation is open the back key must not leave the screen.
  if (engine::input().BackReleased() && !popup_support::IsActive(m_oCongra.get())) PressExit();

  if (mode == 1 && scorePlus != 0) {
    // The last step adds what remains instead of a full increment, so the label ends exactly on
    // the score and EndCount runs once.
    if (std::abs(scorePlusInc) < std::abs(scorePlus)) {
      scoreText += scorePlusInc;
      scorePlus -= scorePlusInc;
    } else {
      scoreText += scorePlus;
      scorePlus = 0;
      EndCount();
    }
    SetText(Child(&gameObject(), "Score"), BWK::ToCommaString(scoreText));
  }

  if (game.show_gacha) {
    game.show_gacha = false;
    // old_level is the level before the stage, so a difference from the profile means the player
    // has levelled up.
    if (User().level() == game.old_level) {
      SetButton(true);
    } else {
      StartCongra();
    }
  }
}

void RankingResultScript::CompleteMove() {
  // A repeated message must not restart a count that is running or finished.
  if (mode != 0) return;
  SetScoreData();
  // Update skips counting when scorePlus is 0, so EndCount would not be reached; the flag is
  // raised here to unlock the buttons.
  if (Game().score <= 0) {
    // Nothing to count: "0" at once, and the buttons without the bar.
    scorePlus = 0;
    SetText(Child(&gameObject(), "Score"), "0");
    mode = 2;
    Game().show_gacha = true;
    return;
  }
  mode = 1;
  popup_support::PlaySound(SoundData::kSoundScoreCount, true);
}

void RankingResultScript::SetScoreData() {
  const int score = Game().score;
  scorePlus += score;
  // A score of 1234 steps by 24 and ends on the 52nd update, with 10 left for the last one. A
  // score of 30 would divide to 0, so the minimum of 1 keeps the count moving.
  scorePlusInc = std::max(1, score / kCountSteps);
  scoreText = 0;
}

void RankingResultScript::EndCount() {
  GameManager& game = Game();
  mode = 2;
  popup_support::StopSound(SoundData::kSoundScoreCount);
  if (game.event_double_on) Make_Event();
  // With a new record the bar is not filled from here; Inc_Exp can still be triggered through its
  // registered message.
  if (game.isBestScore) {
    Make_NewRecord();
  } else {
    Inc_Exp();
  }
  if (!game.treasures.empty()) {
    popup_support::PlayClip(SoundId::AWESOME);
    SetActive(Child(&gameObject(), "Treasure"), false);
    SetActive(Child(&gameObject(), "TreasureItem"), true);
  }
}

void RankingResultScript::Make_Event() { SetActive(Child(&gameObject(), "Event"), true); }

void RankingResultScript::Make_NewRecord() {
  SetActive(Child(&gameObject(), "NewRecord"), true);
  popup_support::PlayClip(SoundId::AWESOME);
  popup_support::PlaySound(SoundData::kVoiceNice);
}

void RankingResultScript::Inc_Exp() {
  const GameManager& game = Game();
  if (auto* bar = Child(&gameObject(), "UserLevel")) {
    if (auto* level = bar->GetComponent<UserLevelScript>()) {
      // The bar gets both ends of the change: the stored values from before the stage and the
      // profile's current ones.
      level->Init(game.old_level, game.old_percentage, User().level(), User().GetExpPercentage());
    }
  }
}

void RankingResultScript::StartCongra() {
  // The script is disabled while the congratulation is up, and ExitCongra has to enable it again.
  set_enabled(false);
  SetActive(m_oCongra.get(), true);
}

void RankingResultScript::ExitCongra() {
  set_enabled(true);
  SetButton(true);
  SetActive(m_oCongra.get(), false);
}

void RankingResultScript::SetButton(bool on) { engine::ui::SetTouchEnabled(gameObject(), on, true); }

void RankingResultScript::PressOK() {
  // Checked before nextStage is written, so a late press cannot alter the choice once the screen
  // is leaving.
  if (leaving_) return;
  Game().nextStage = Game().game_stage;
  Leave();
}

void RankingResultScript::PressExit() { Leave(); }

void RankingResultScript::Leave() {
  if (leaving_) return;
  leaving_ = true;
  SetButton(false);
  Game().stage_gamble_result = -1;
  // The click follows the stop, which would otherwise silence it.
  popup_support::AllAudioStop();
  popup_support::PlaySound(SoundData::kSoundButton);
  popup_support::ShowLoading(true);
  BWK::LoadScene("MenuScene");
}
