#include "kitchen/kitchen_popups_scene.hpp"

#include <string>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/tween_scale.hpp"
#include "engine/world.hpp"
#include "screens/review_popup.hpp"
#include "screens/user_level_script.hpp"
#include "kitchen/congra_popup.hpp"
#include "kitchen/pop_up_continue_script.hpp"
#include "kitchen/pop_up_pause_script.hpp"
#include "kitchen/ranking_change_script.hpp"
#include "screens/message_popup.hpp"
#include "kitchen/pop_up_gacha_script.hpp"
#include "kitchen/pop_up_mission_failed_script.hpp"
#include "kitchen/pop_up_mission_success_script.hpp"
#include "kitchen/pop_up_ranking_change.hpp"
#include "kitchen/ranking_result_script.hpp"
#include "kitchen/show_animation.hpp"
#include "kitchen/wexo_sprite_anim.hpp"

namespace kitchen_popups_scene {
namespace {

using engine::SceneObject;

constexpr float kStampTime = 0.3f;
constexpr float kEntranceTime = 0.5f;

SceneObject& Node(SceneObject& parent, std::string_view name, bool active = true) {
  SceneObject* found = parent.FindChild(name);
  SceneObject& o = found != nullptr ? *found : engine::world().CreateObject(std::string(name), &parent);
  o.SetActive(active);
  return o;
}

SceneObject& Picture(SceneObject& parent, std::string_view name, bool active = true) {
  SceneObject& o = Node(parent, name, active);
  if (o.GetComponent<engine::ui::Sprite>() == nullptr) o.AddComponent<engine::ui::Sprite>().set_spriteName(std::string(name));
  return o;
}

SceneObject& Text(SceneObject& parent, std::string_view name, bool active = true) {
  SceneObject& o = Node(parent, name, active);
  if (o.GetComponent<engine::ui::Label>() == nullptr) o.AddComponent<engine::ui::Label>();
  return o;
}

// A touchable button whose click sends each method to the target.
SceneObject& Button(SceneObject& parent, std::string_view name, SceneObject& target,
                    std::initializer_list<std::string_view> methods, std::string_view caption = {}) {
  SceneObject& o = Picture(parent, name);
  o.AddComponent<engine::BoxCollider>();
  auto& button = o.AddComponent<engine::ui::Button>();
  for (std::string_view method : methods) button.Bind(target.ref(), std::string(method));
  if (!caption.empty()) Text(o, caption);
  return o;
}

SceneObject& Titled(SceneObject& parent) {
  SceneObject& title = Picture(parent, "Title");
  Text(title, "TitleLabel");
  return title;
}

// Plays when shown and sends `method` to `target` at its end.
void Animate(SceneObject& o, ShowAnimation::Kind kind, float time, SceneObject& target, std::string_view method) {
  auto& animation = o.AddComponent<ShowAnimation>();
  animation.kind = kind;
  animation.time = time;
  animation.target = target.ref();
  animation.method = std::string(method);
}

void LevelBar(SceneObject& parent) {
  SceneObject& bar = Node(parent, "UserLevel");
  auto& level = bar.AddComponent<UserLevelScript>();
  auto& fill = *Picture(bar, "Bar").GetComponent<engine::ui::Sprite>();
  fill.set_type(engine::ui::Sprite::Type::Filled);
  level.SpriteBar = fill.ref_as<engine::ui::Sprite>();
  level.LabelExp = Text(bar, "Exp").GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
  level.LabelLevel = Text(bar, "Level").GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
  Picture(bar, "LevelUp", false);
}

SceneObject& Screen(SceneObject& ui, std::string_view name) {
  // Made (or completed) while hidden, so that the components wake only when the screen is shown.
  return Node(ui, name, false);
}

void BuildMessagePopup(SceneObject& o) {
  Text(o, "Message");
  auto& popup = o.AddComponent<MessagePopup>();
  SceneObject& ok = Button(o, "OK", o, {}, "ButtonLabel");
  ok.GetComponent<engine::ui::Button>()->AddListener([panel = popup.ref_as<MessagePopup>()] {
    if (panel) panel->CloseMessage();
  });
}

void BuildGacha(SceneObject& o) {
  Picture(o, "Pin");
  SceneObject& board = Picture(o, "GambleBoard");
  for (int k = 0; k < 8; ++k) {
    SceneObject& slot = Node(board, "Slot" + std::to_string(k));
    slot.transform().set_localEulerAngles({0, 0, -45.0f * static_cast<float>(k)});
    Picture(slot, "Icon");
    Text(slot, "Value");
    Text(slot, "Quantity");
  }
  Picture(o, "ItemBack");
  SceneObject& item = Picture(o, "Item");
  auto& pop = item.AddComponent<engine::ui::TweenScale>();
  pop.from = {0.5f, 0.5f, 1.0f};
  pop.to = {1.0f, 1.0f, 1.0f};
  pop.duration = 0.3f;
  pop.method = engine::tween::Ease::easeOutBounce;
  pop.set_enabled(false);
  Text(o, "Label");
  Button(o, "Get", o, {"ButtonGet"});
  Button(o, "Gamble", o, {"ButtonGamble"});
  o.AddComponent<PopUpGachaScript>();
}

void BuildCongra(SceneObject& o, SceneObject& ui) {
  Picture(o, "IconBack");
  Text(o, "Label");
  SceneObject& title = Titled(o);
  SceneObject& close = Button(o, "CloseButton", o, {"ButtonClose"}, "ButtonLabel");
  auto& congra = o.AddComponent<CongraPopup>();
  congra.Title = title.ref();
  congra.CloseButton = close.ref();
  congra.CurrentPopup = ui.ref();
}

void BuildCongraGold(SceneObject& o, SceneObject& success) {
  Picture(o, "IconBack");
  Text(o, "Label");
  SceneObject& title = Titled(o);
  // The close hides the panel and hands back to the result screen.
  SceneObject& close = Button(o, "CloseButton", o, {"ButtonClose"}, "ButtonLabel");
  close.GetComponent<engine::ui::Button>()->Bind(success.ref(), "ExitGoldCongra");
  auto& congra = o.AddComponent<CongraGoldPopup>();
  congra.Title = title.ref();
  congra.CloseButton = close.ref();
}

void BuildReview(SceneObject& o) {
  Text(o, "Message");
  SceneObject& title = Titled(o);
  SceneObject& cancel = Button(o, "Cancel", o, {"ButtonCancel"}, "ButtonLabel");
  SceneObject& ok = Button(o, "OK", o, {"ButtonOK"}, "ButtonLabel");
  auto& review = o.AddComponent<ReviewPopup>();
  review.Title = title.ref();
  review.CancelButton = cancel.ref();
  review.OKButton = ok.ref();
}

void BuildRankingChange(SceneObject& o) {
  Text(o, "Highgrade");
  Text(o, "Lowgrade");
  for (std::string_view row : {"HighPanel", "LowPanel"}) {
    SceneObject& panel = Node(o, row);
    Text(panel, "Nickname");
    Text(panel, "Score");
  }
  SceneObject& title = Titled(o);
  SceneObject& close = Button(o, "CloseButton", o, {"PressOK"}, "ButtonLabel");
  SceneObject& boast = Button(o, "Boast", o, {"BoastOk"});
  auto& change = o.AddComponent<PopUpRankingChange>();
  change.Title = title.ref();
  change.CloseButton = close.ref();
  change.boastPopup = boast.ref();
}

void BuildMissionSuccess(SceneObject& o, SceneObject& gacha, SceneObject& congra, SceneObject& congra_gold,
                         SceneObject& review, SceneObject& ranking_change) {
  SceneObject& title = Titled(o);
  SceneObject& close = Button(o, "CloseButton", o, {"ButtonClose"}, "ButtonLabel");
  Button(o, "Replay", o, {"ButtonReplay"});
  Button(o, "Next", o, {"ButtonNextStage"});
  SceneObject& get_gold = Button(o, "GetGoldViewButton", o, {"ButtonGetGold"});
  SceneObject& failed_text = Picture(o, "FailedText");
  SceneObject& fail_label = Text(o, "FailTextLabel");
  Text(o, "Score");
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    Text(o, "Score" + n);
    Animate(Picture(o, "Star" + n, false), ShowAnimation::Kind::Stamp, kStampTime, o, "MakeStarEffect_" + n);
    Picture(o, "StarAni" + n, false);
  }
  LevelBar(o);
  Picture(o, "Girl");
  Text(Picture(o, "HelpTextBG"), "LabelHelp");
  Text(Picture(o, "GetGoldTextBG"), "LabelHelp");
  Text(Picture(o, "Card"), "Quantity");
  Animate(Picture(o, "NewRecord", false), ShowAnimation::Kind::Stamp, kStampTime, o, "Inc_Exp");
  Picture(o, "Event", false);
  Animate(o, ShowAnimation::Kind::SlideIn, kEntranceTime, o, "CompleteMove");

  auto& screen = o.AddComponent<PopUpMissionSuccessScript>();
  screen.m_oGacha = gacha.ref();
  screen.m_oCongra = congra.ref();
  screen.m_oCongraGold = congra_gold.ref();
  screen.review_popup = review.ref();
  screen.m_PopUpResultRankingChange = ranking_change.ref();
  screen.Title = title.ref();
  screen.CloseButton = close.ref();
  screen.FailedText = failed_text.ref();
  screen.GetGoldViewButton = get_gold.ref();
  screen.FailTextLabel = fail_label.ref();
  // Its buttons take no touch until the screen switches them on after its steps, not even in the frame
  // in which the kitchen shows it.
  engine::ui::SetTouchEnabled(o, false, true);
}

void BuildMissionFailed(SceneObject& o) {
  SceneObject& title = Titled(o);
  SceneObject& home = Button(o, "HomeButton", o, {"ButtonClose"}, "ButtonLabel");
  Button(o, "RetryButton", o, {"ButtonRetry"});
  SceneObject& fail_label = Text(o, "FailTextLabel");
  Text(o, "Stage");
  Picture(o, "FailedText");
  Text(Picture(o, "HelpTextBG"), "LabelHelp");
  Picture(Picture(o, "Girl"), "Sweat", false);
  auto& screen = o.AddComponent<PopUpMissionFailedScript>();
  screen.Title = title.ref();
  screen.HomeButton = home.ref();
  screen.FailTextLabel = fail_label.ref();
}

void BuildRankingResult(SceneObject& o, SceneObject& congra) {
  SceneObject& title = Titled(o);
  Text(o, "Score");
  Text(o, "Gold");
  LevelBar(o);
  // The chest turns through its pictures; the screen names them by the treasure's kind.
  auto& chest = Picture(o, "Treasure", false).AddComponent<WexoSpriteAnim>();
  chest.showTimePerPicture = 0.1f;
  Text(Picture(o, "TreasureItem", false), "Quantity");
  Picture(o, "Event", false);
  Animate(Picture(o, "NewRecord", false), ShowAnimation::Kind::Stamp, kStampTime, o, "Inc_Exp");
  Button(o, "OK", o, {"PressOK"});
  Button(o, "Exit", o, {"PressExit"});
  Animate(o, ShowAnimation::Kind::SlideIn, kEntranceTime, o, "CompleteMove");
  auto& screen = o.AddComponent<RankingResultScript>();
  screen.Title = title.ref();
  screen.m_oCongra = congra.ref();
}

void BuildContinue(SceneObject& o, SceneObject& message) {
  SceneObject& cont = Button(o, "Continue", o, {"PressContinue"});
  Text(cont, "Label");
  SceneObject& quit = Button(o, "Quit", o, {"PressExit"});
  Text(o, "LabelDiamond");
  SceneObject& kor = Picture(o, "Kor");
  SceneObject& jap = Picture(o, "Jap");
  SceneObject& eng = Picture(o, "Eng");
  SceneObject& mlang = Node(o, "MLang");
  for (std::string_view label : {"TitleLabel", "DiaLabel", "AskLabel", "ExplLabel"}) Text(mlang, label);
  auto& offer = o.AddComponent<PopUpContinueScript>();
  offer.ContinueButton = cont.ref();
  offer.QuitButton = quit.ref();
  offer.Kor = kor.ref();
  offer.Jap = jap.ref();
  offer.Eng = eng.ref();
  offer.MLang = mlang.ref();
  if (auto* panel = message.GetComponent<MessagePopup>()) offer.messagePopup = panel->ref_as<MessagePopup>();
}

void BuildPause(SceneObject& o) {
  SceneObject& title = Titled(o);
  SceneObject& resume = Button(o, "Resume", o, {"PressContinue"}, "ButtonLabel");
  SceneObject& quit = Button(o, "Quit", o, {"PressExit"}, "ButtonLabel");
  Button(o, "ToggleMusic", o, {"PressBtnMusic"});
  Button(o, "ToggleSound", o, {"PressBtnSound"});
  for (std::string_view test : {"StageClear1", "StageClear2", "StageClear3", "StageClear4", "StageClear5", "StageFailed"}) {
    Button(o, test, o, {test});
  }
  auto& pause = o.AddComponent<PopUpPauseScript>();
  pause.Title = title.ref();
  pause.ResumeButton = resume.ref();
  pause.QuitButton = quit.ref();
}

void BuildRankingChangeNotice(SceneObject& o) {
  Button(o, "OK", o, {"PressOK"});
  o.AddComponent<RankingChangeScript>();
}

}  // namespace

void BuildKitchenPopups(SceneObject& ui) {
  SceneObject& message = Screen(ui, "MessagePopup");
  BuildMessagePopup(message);
  SceneObject& gacha = Screen(ui, "Gacha");
  BuildGacha(gacha);
  SceneObject& congra = Screen(ui, "Congra");
  BuildCongra(congra, ui);
  SceneObject& review = Screen(ui, "ReviewPopup");
  BuildReview(review);
  SceneObject& ranking_change = Screen(ui, "PopUpRankingChange");
  BuildRankingChange(ranking_change);
  SceneObject& success = Screen(ui, "MissionSuccess");
  SceneObject& congra_gold = Screen(ui, "CongraGold");
  BuildCongraGold(congra_gold, success);
  BuildMissionSuccess(success, gacha, congra, congra_gold, review, ranking_change);
  BuildMissionFailed(Screen(ui, "MissionFailed"));
  BuildRankingResult(Screen(ui, "RankingResult"), congra);
  BuildContinue(Screen(ui, "GameContinue"), message);
  BuildPause(Screen(ui, "Pause"));
  BuildRankingChangeNotice(Screen(ui, "RankingChange"));
}

}  // namespace kitchen_popups_scene
