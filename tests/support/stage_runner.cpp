/*
 * Enters one stage in a fresh harness world, steps it frame by frame until an end screen shows,
 * and gathers score, event log and record changes into a StageRun. The constructor puts the player
 * record and the stage data in place and loads the kitchen scene; Step then gives one frame its
 * touch, advances the world and looks at what came of it. RunStage drives both and fills in the
 * totals while the session, and with it the world, is still alive. A set-up step that fails leaves
 * ready() false, so callers ask it before they step.
 */
#include "tests/support/stage_runner.hpp"

#include <iomanip>
#include <sstream>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "frontend/game_scenes.hpp"
#include "kitchen/bwk_guest.hpp"
#include "core/bwk_stage.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/play_bot.hpp"

namespace dorvana::testing {

namespace {

// Taken twice in a run, before the scene loads and after the last frame, so that the difference is
// what the stage's settlement changed. The grade is that of the given stage alone.
RecordSnapshot Snapshot(const UserManager& user, int stage) {
  RecordSnapshot r;
  r.gold = user.gold();
  r.diamonds = user.cash();
  r.cards = user.upgrade_ticket();
  r.hearts = user.heart();
  r.exp = user.exp();
  r.level = user.level();
  r.income = user.income();
  r.progress = user.stage_progress();
  r.grade = user.GetStageScore(0, stage);
  return r;
}

}  // namespace

// Unchanged values are printed as well, for instance "gold 500 -> 500", so the settlement has the
// same layout in every run and two runs can be compared as plain text.
std::string StageRun::Text() const {
  std::string out;
  for (const auto& line : log) out += line + "\n";
  out += "score " + std::to_string(score) + " playtime " + std::to_string(playtime) + " stars " +
         std::to_string(stars) + " ending " + ending + "\n";
  auto change = [](const char* what, int from, int to) {
    return std::string(what) + " " + std::to_string(from) + " -> " + std::to_string(to);
  };
  out += "settlement " + change("gold", before.gold, after.gold) + ", " +
         change("diamonds", before.diamonds, after.diamonds) + ", " + change("cards", before.cards, after.cards) +
         ", " + change("hearts", before.hearts, after.hearts) + ", " + change("exp", before.exp, after.exp) + ", " +
         change("level", before.level, after.level) + ", " + change("income", before.income, after.income) +
         ", " + change("progress", before.progress, after.progress) + ", " +
         change("grade", before.grade, after.grade) + "\n";
  return out;
}

KitchenSession::KitchenSession(const StageRunOptions& options) : options_(options) {
  HarnessOptions ho;
  ho.seed = options.seed;
  ho.file_prefs = options.file_prefs;
  ho.resources_dir = options.resources_dir;
  harness_ = std::make_unique<Harness>(ho);
  events_ = std::make_unique<KitchenEventLog>();
  bot_ = std::make_unique<PlayBot>();
  bot_->set_use_items(options.bot_items);
  if (options.cosmetic_seed) harness_->world().cosmetic_random().Seed(*options.cosmetic_seed);
  RegisterGameScenes(harness_->world());
  GameManager* game = GameManager::Instance();
  UserManager* user = UserManager::Instance();
  if (!game || !user) return;
  game->passStartScene = true;
  game->game_random_index = options.colour_cursor;
  // A static member, which outlives the session: set here so that a run does not depend on what an
  // earlier one in the same process left.
  Brasswick::BWKGuest::freesiaCooldown = 1;
  GameConfigManager::SetDBMoved(1);
  user->FullHealth();
  for (const auto& [id, level] : options.products) user->SetProductId(id, level);
  user->set_stage_progress(options.stage + 1);
  // The set-up the title runs after its login in the local mode: the upgrade mirrors and the serving
  // character's bonuses (the fever's length among them).
  user->SettingUserData();
  // As the title does: the result screen's Next reads the stage index.
  Brasswick::BWKStage::LoadStageIndex();
  if (game->Init(options.stage) != Brasswick::StageLoadState::kReady) return;
  // Parsed over the data that Init has just loaded, so the text replaces the resource. A true
  // result here means failure and leaves the session not ready.
  if (options.stage_text && game->stageData.ParseStageText(*options.stage_text, options.stage)) return;
  user->saveStageId = options.stage;
  // Runs before the star goals and the first snapshot are read, so whatever the callback changes
  // belongs to the starting state and not to the settlement.
  if (options.prepare) options.prepare(*game, *user);
  out_.star1 = game->stageData.star1;
  out_.star5 = game->stageData.star5;
  out_.mission = game->stageData.mission;
  out_.before = Snapshot(*user, options.stage);
  harness_->LoadSceneNow("GameScene");
  ready_ = true;
}

// Defined here because the header only forward-declares Harness, KitchenEventLog and PlayBot, and
// unique_ptr needs the complete types to delete them.
KitchenSession::~KitchenSession() = default;

bool KitchenSession::Step(bool bot) {
  ++frame_;
  Harness& h = *harness_;
  const double now = static_cast<double>(frame_ - 1) * h.dt();
  if (bot) {
    // Frame 2 is the first that can know the kitchen, which is looked for after the step of frame
    // 1.
    if (kitchen_ && frame_ == 2) {
      h.TapObject("Kitchen/Ui/MissionNoti/OKButton");
      out_.touches.push_back("at 0.016 tap Kitchen/Ui/MissionNoti/OKButton");
    } else if (kitchen_ && kitchen_->m_oPopUpMissionGuide && kitchen_->m_oPopUpMissionGuide->activeSelf()) {
      // The tutorial talk: one touch completes a line, the next moves on.
      if (frame_ % 10 == 0) {
        std::ostringstream line;
        line << std::setprecision(10) << "at " << now << " tap 640 360";
        out_.touches.push_back(line.str());
        h.Tap({640, 360});
      }
    } else if (kitchen_ && frame_ % options_.bot_every_frames == 0) {
      // With bot_every_frames at 4 the bot is asked on frames 4, 8, 12 and so on, and not while
      // the tutorial talk is up, which the branch above takes.
      if (auto p = bot_->NextScreenTouch(*kitchen_)) {
        std::ostringstream line;
        line << std::setprecision(10) << "at " << now << " tap " << p->x << " " << p->y;
        out_.touches.push_back(line.str());
        // Tapped as the script reads it back, so that a replay taps the very same pixels.
        std::string error;
        auto again = engine::ParseInputScript(line.str(), error);
        if (again && !again->empty()) h.Tap((*again)[0].position);
      }
    }
  } else if (options_.script) {
    const auto& script = *options_.script;
    // Events must be in time order: the loop stops at the first one still to come. Several that
    // are due go out in the same frame, and 1e-9 absorbs rounding in the times.
    while (next_ < script.size() && script[next_].at <= now + 1e-9) {
      const engine::ScriptEvent& e = script[next_++];
      if (!e.path.empty()) h.TapObject(e.path);
      else h.Tap(e.position);
    }
  }
  h.Step();
  out_.frames = frame_;
  if (!kitchen_) {
    kitchen_ = h.world().FindObjectOfType<SpriteManager>(true);
    if (kitchen_) {
      // Noted once, when the kitchen is first found; RunStage compares it with the end to count
      // the items spent.
      giftbox_at_start_ = kitchen_->ableto_use_giftbox_button;
      energy_drink_at_start_ = kitchen_->ableto_use_energy_drink_button;
    }
  }
  if (!kitchen_) return true;
  events_->Observe(*kitchen_, static_cast<std::uint64_t>(frame_));
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); };
  if (shown(kitchen_->m_oPopUpMissionSuccess)) out_.ending = "success";
  else if (shown(kitchen_->m_oPopUpMissionFailed)) out_.ending = "failed";
  else if (shown(kitchen_->m_oPopUpContinue)) out_.ending = "continue";
  else if (shown(kitchen_->m_oPopUpRankingResult)) out_.ending = "ranking";
  return out_.ending.empty();
}

StageRun RunStage(const StageRunOptions& options) {
  KitchenSession session(options);
  // A session that never got ready gives a StageRun with an empty ending, unlike a run that
  // reached the frame limit, whose ending is "none".
  if (!session.ready()) return {};
  const bool bot = options.script == nullptr;
  for (int frame = 1; frame <= options.max_frames; ++frame)
    if (!session.Step(bot)) break;
  StageRun out = session.out_;
  if (out.ending.empty()) out.ending = "none";
  out.log = session.events_->lines();
  const GameManager* game = GameManager::Instance();
  out.score = game ? game->score : 0;
  out.playtime = session.kitchen() ? static_cast<int>(session.kitchen()->playtime) : 0;
  out.stars = game ? SpriteManager::StarGrade(game->score, game->stageData) : 0;
  out.missed = session.kitchen() ? session.kitchen()->missGuest : 0;
  if (const UserManager* user = UserManager::Instance()) out.after = Snapshot(*user, options.stage);
  if (const SpriteManager* k = session.kitchen())
    out.items = (session.giftbox_at_start_ && !k->ableto_use_giftbox_button ? 1 : 0) +
                (session.energy_drink_at_start_ && !k->ableto_use_energy_drink_button ? 1 : 0);
  return out;
}

StageRunOptions CurveRunOptions(int stage, int run) {
  StageRunOptions options;
  options.stage = stage;
  options.products = {kFiveChairs};
  // Run 3, for example, gets seed 12348 and colour cursor 111 % 100 = 11.
  options.seed = 12345 + static_cast<std::uint64_t>(run);
  options.colour_cursor = (run * 37) % 100;
  return options;
}

}  // namespace dorvana::testing
