// The lasting values: each reads its "MURV" key (with its default when absent) and writes it at once.
#include "profile/user_manager.hpp"

#include <algorithm>

#include "engine/world.hpp"

// The quoted name is part of the saved data: after a rename the old value is no longer found, and
// the player gets the default. Getter and setter must use the same name.
int UserManager::level() const { return ReadInt("level", 1); }
void UserManager::set_level(int v) { WriteInt("level", v); }
int UserManager::exp() const { return ReadInt("exp", 0); }
void UserManager::set_exp(int v) { WriteInt("exp", v); }
// A record that has never stored gold starts with 1000; a stored 0 stays 0.
int UserManager::gold() const { return ReadInt("gold", 1000); }
void UserManager::set_gold(int v) { WriteInt("gold", v); }
int UserManager::first_order() const { return ReadInt("first_order", 0); }
void UserManager::set_first_order(int v) { WriteInt("first_order", v); }
int UserManager::income() const { return ReadInt("income", 0); }
void UserManager::set_income(int v) { WriteInt("income", v); }
int UserManager::upgrade_ticket() const { return ReadInt("upgrade_ticket", 0); }
void UserManager::set_upgrade_ticket(int v) { WriteInt("upgrade_ticket", v); }
// Kept as the server sent it. CharacterStatSetting limits it to 0 to 15 when it reads it, so other
// readers need their own limit.
int UserManager::upgrade_char() const { return ReadInt("upgrade_char", 0); }
void UserManager::set_upgrade_char(int v) { WriteInt("upgrade_char", v); }
int UserManager::slow_motion_gauge() const { return ReadInt("slow_motion_gauge", 0); }
void UserManager::set_slow_motion_gauge(int v) { WriteInt("slow_motion_gauge", v); }
int UserManager::cash() const { return ReadInt("cash", 0); }
void UserManager::set_cash(int v) { WriteInt("cash", v); }
// The parser does not put the answer's "pcash" here: it sets this value to 0 and writes the number
// to daily_free_cash and daily_free_item.
int UserManager::pcash() const { return ReadInt("pcash", 0); }
void UserManager::set_pcash(int v) { WriteInt("pcash", v); }
int UserManager::heart() const { return ReadInt("heart", 5); }
void UserManager::set_heart(int v) { WriteInt("heart", v); }
// The parser stores one more than the highest stage id, so 0 means none yet. The number is not
// limited to the stage slots; code that indexes by it goes through ClampedStageProgress.
int UserManager::stage_progress() const { return ReadInt("stage_progress", 0); }
void UserManager::set_stage_progress(int v) { WriteInt("stage_progress", v); }
int UserManager::stage_lock() const { return ReadInt("stage_lock", 60); }
void UserManager::set_stage_lock(int v) { WriteInt("stage_lock", v); }
int UserManager::get_app_open_bonus() const { return ReadInt("get_app_open_bonus", 0); }
void UserManager::set_get_app_open_bonus(int v) { WriteInt("get_app_open_bonus", v); }
int UserManager::daily_free_cash() const { return ReadInt("daily_free_cash", 0); }
void UserManager::set_daily_free_cash(int v) { WriteInt("daily_free_cash", v); }
int UserManager::daily_free_item() const { return ReadInt("daily_free_item", 0); }
void UserManager::set_daily_free_item(int v) { WriteInt("daily_free_item", v); }
int UserManager::ranking_score() const { return ReadInt("ranking_score", 0); }
void UserManager::set_ranking_score(int v) { WriteInt("ranking_score", v); }
int UserManager::events_stage_progress() const { return ReadInt("events_stage_progress", 0); }
void UserManager::set_events_stage_progress(int v) { WriteInt("events_stage_progress", v); }
int UserManager::mission_lock() const { return ReadInt("mission_lock", 0); }
void UserManager::set_mission_lock(int v) { WriteInt("mission_lock", v); }
// The limit of 5 is applied by the parser before it calls the setter, so another caller has to
// apply it too.
int UserManager::stage_mission_progress() const { return ReadInt("stage_mission_progress", 0); }
void UserManager::set_stage_mission_progress(int v) { WriteInt("stage_mission_progress", v); }
int UserManager::language() const { return ReadInt("language", 0); }
void UserManager::set_language(int v) { WriteInt("language", v); }
// A value of its own under its own key, with default 3; it does not follow heart, which defaults
// to 5.
int UserManager::newHeart() const { return ReadInt("newHeart", 3); }
void UserManager::set_newHeart(int v) { WriteInt("newHeart", v); }
// The default of -1 keeps "never stored" apart from a stored 0.
int UserManager::gameMessageRead() const { return ReadInt("gameMessageRead", -1); }
void UserManager::set_gameMessageRead(int v) { WriteInt("gameMessageRead", v); }
// From here on several keys are spelled differently from their methods. The key decides where the
// value lives, so do not bring it in line with the method name.
int UserManager::lastPlayMusic() const { return ReadInt("last_play_music", 1); }
void UserManager::set_lastPlayMusic(int v) { WriteInt("last_play_music", v); }
int UserManager::reviewRewardCount() const { return ReadInt("review_reward_count", 0); }
void UserManager::set_reviewRewardCount(int v) { WriteInt("review_reward_count", v); }
int UserManager::heartUse() const { return ReadInt("heart_use", 0); }
void UserManager::set_heartUse(int v) { WriteInt("heart_use", v); }
int UserManager::adFreeItem() const { return ReadInt("ad_free_item", -1); }
void UserManager::set_adFreeItem(int v) { WriteInt("ad_free_item", v); }
// The parser can write this twice for one answer, first from "char_4" and then from
// "review_reward", and the later write stands.
bool UserManager::review_reward() const { return ReadBool("review_reward", false); }
void UserManager::set_review_reward(bool v) { WriteBool("review_reward", v); }
// Reads true on an empty store and goes on doing so until false is written.
bool UserManager::firstAppInstalled() const { return ReadBool("firstAppInstalled", true); }
void UserManager::set_firstAppInstalled(bool v) { WriteBool("firstAppInstalled", v); }
bool UserManager::upgradeScreenOn() const { return ReadBool("upgrade_screen_on", false); }
void UserManager::set_upgradeScreenOn(bool v) { WriteBool("upgrade_screen_on", v); }
// The method name and the key differ in spelling. Renaming the method is harmless to saved data,
// but changing the key would make a stored acceptance read as false again.
bool UserManager::accpetPolicy() const { return ReadBool("accept_policy", false); }
void UserManager::set_accpetPolicy(bool v) { WriteBool("accept_policy", v); }
bool UserManager::accpetPolicyGDPR() const { return ReadBool("accept_policy_GDPR", false); }
void UserManager::set_accpetPolicyGDPR(bool v) { WriteBool("accept_policy_GDPR", v); }
// The four option switches down to high_quality are on until the player's choice is stored.
bool UserManager::optionMusic() const { return ReadBool("music_enabled", true); }
void UserManager::set_optionMusic(bool v) { WriteBool("music_enabled", v); }
bool UserManager::optionSound() const { return ReadBool("sound_enabled", true); }
void UserManager::set_optionSound(bool v) { WriteBool("sound_enabled", v); }
bool UserManager::optionVibration() const { return ReadBool("vibration_enabled", true); }
void UserManager::set_optionVibration(bool v) { WriteBool("vibration_enabled", v); }
bool UserManager::optionGraphicQuality() const { return ReadBool("high_quality", true); }
void UserManager::set_optionGraphicQuality(bool v) { WriteBool("high_quality", v); }
std::string UserManager::nick() const { return ReadText("nick"); }
void UserManager::set_nick(std::string_view v) { WriteText("nick", v); }
// Empty until an id has been stored. MakeHeaders sends it with each request and blanks it there if
// it holds a control character; the setter does not look at the content.
std::string UserManager::uid() const { return ReadText("uid"); }
void UserManager::set_uid(std::string_view v) { WriteText("uid", v); }
std::string UserManager::lastCheckSpeicalPopup() const { return ReadText("last_check_special_popup"); }
void UserManager::set_lastCheckSpeicalPopup(std::string_view v) { WriteText("last_check_special_popup", v); }
// The date helpers take the finished key, so Key() is applied here, whereas the number, flag and
// text helpers take the bare name. Getter and setter must both wrap it to meet at the same entry.
engine::DateTime UserManager::free_dia_time_end() const { return ReadDate(Key("free_dia_time_end")); }
void UserManager::set_free_dia_time_end(const engine::DateTime& v) { WriteDate(Key("free_dia_time_end"), v); }
engine::DateTime UserManager::free_item_time_end() const { return ReadDate(Key("free_item_time_end")); }
void UserManager::set_free_item_time_end(const engine::DateTime& v) { WriteDate(Key("free_item_time_end"), v); }
// Health is derived from this date: 30 minutes ahead reads as kMaxHealth - 30, and a past date as
// full. GetHealth moves a past date up to now, and ReduceHealth depends on that, since it calls
// GetHealth before adding minutes; added to an old date, the cost would vanish.
engine::DateTime UserManager::health_time_end() const { return ReadDate(Key("health_time_end")); }
void UserManager::set_health_time_end(const engine::DateTime& v) { WriteDate(Key("health_time_end"), v); }

// Limited on reading, so it never points past the current progress even if that was lowered later:
// a stored 40 with progress 12 gives 12. The stored number itself is unchanged. With nothing
// stored it is -1 for any progress of 0 or more.
int UserManager::lastPlayStage() const { return std::min(ReadInt("last_play_stage", -1), stage_progress()); }
void UserManager::set_lastPlayStage(int v) { WriteInt("last_play_stage", v); }

// Reads, adds and writes back, so a negative n takes cash away. The sum is not limited at either
// end; the caller checks the balance first. Unlike the parser, this leaves ui_cash alone.
void UserManager::add_cash(int n) { set_cash(cash() + n); }
void UserManager::add_pcash(int n) { set_pcash(pcash() + n); }
