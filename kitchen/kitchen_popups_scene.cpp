/*
 * Builds the object trees of the kitchen's popups in code and joins them through references and
 * method names. BuildKitchenPopups makes one hidden screen after another with Screen, and a Build
 * function fills each with pictures, labels, buttons and its script component. The small helpers
 * look a child up by name before they create it, so prepared objects are completed in place.
 * Screens that refer to one another are made in an order that has the needed objects ready. LayOut
 * runs last, because it finds the finished parts by name and gives them their places and sizes
 * from the tables.
 */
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

// Length of the stamp animation, shared by the result stars and the NewRecord mark.
constexpr float kStampTime = 0.3f;
// Length of the slide with which the MissionSuccess and RankingResult screens enter.
constexpr float kEntranceTime = 0.5f;

// Returns the child of that name, or creates it under the parent when the lookup gives null. The
// active flag is applied in both cases, so a child that already exists is switched to the
// requested state too.
SceneObject& Node(SceneObject& parent, std::string_view name, bool active = true) {
  SceneObject* found = parent.FindChild(name);
  SceneObject& o = found != nullptr ? *found : engine::world().CreateObject(std::string(name), &parent);
  o.SetActive(active);
  return o;
}

// The object's name doubles as its sprite name, so Picture(o, "Star1") shows the sprite "Star1". A
// sprite that is already there keeps its own picture, because the name is set only on a newly
// added one.
SceneObject& Picture(SceneObject& parent, std::string_view name, bool active = true) {
  SceneObject& o = Node(parent, name, active);
  if (o.GetComponent<engine::ui::Sprite>() == nullptr) o.AddComponent<engine::ui::Sprite>().set_spriteName(std::string(name));
  return o;
}

// A new label gets no text here; the name passed in is the object's name, by which the label is
// looked up later. An existing label is left as it is.
SceneObject& Text(SceneObject& parent, std::string_view name, bool active = true) {
  SceneObject& o = Node(parent, name, active);
  if (o.GetComponent<engine::ui::Label>() == nullptr) o.AddComponent<engine::ui::Label>();
  return o;
}

// A touchable button whose click sends each method to the target.
SceneObject& Button(SceneObject& parent, std::string_view name, SceneObject& target,
                    std::initializer_list<std::string_view> methods, std::string_view caption = {}) {
  SceneObject& o = Picture(parent, name);
  // The box gets no size here. Put later gives it the width and height of the button's row in
  // kPlaces, so a new button needs a row there for its touch area to match its picture.
  o.AddComponent<engine::BoxCollider>();
  auto& button = o.AddComponent<engine::ui::Button>();
  // Methods are bound by name, so renaming one in the target's script means changing the string
  // here as well; the compiler won't notice a mismatch. An empty list leaves the click to the
  // caller, as BuildMessagePopup does.
  for (std::string_view method : methods) button.Bind(target.ref(), std::string(method));
  // The caption is the name of the child label, such as "ButtonLabel", not the text it shows.
  if (!caption.empty()) Text(o, caption);
  return o;
}

// Makes the title picture with its label as a child, so the label moves with the picture. Callers
// keep the returned object for the Title field of their script.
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

// Builds the experience bar for both result screens and hands its sprite and labels to
// UserLevelScript. The bar object itself is a plain node, which is why its rows in kPlaces carry
// no size; kLevelBar places the parts inside it.
void LevelBar(SceneObject& parent) {
  SceneObject& bar = Node(parent, "UserLevel");
  auto& level = bar.AddComponent<UserLevelScript>();
  auto& fill = *Picture(bar, "Bar").GetComponent<engine::ui::Sprite>();
  // The Filled type lets the sprite draw just a part of its picture, as a progress bar needs.
  fill.set_type(engine::ui::Sprite::Type::Filled);
  level.SpriteBar = fill.ref_as<engine::ui::Sprite>();
  level.LabelExp = Text(bar, "Exp").GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
  level.LabelLevel = Text(bar, "Level").GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
  // The LevelUp mark starts hidden, unlike the other parts of the bar.
  Picture(bar, "LevelUp", false);
}

// Where a screen's parts stand and how large they are, in UI pixels of a 1280 x 720 screen around its
// middle; a size of 0 keeps the part's own. Buttons take touches over their whole picture.
struct Place {
  // Name of the screen under the "Ui" object. It is empty in kLevelBar and kGachaSlot, whose rows
  // are applied to a parent that LayOut has already found.
  std::string_view screen;
  // Path below the screen, with a slash between parent and child.
  std::string_view path;
  // The position is local to the part's direct parent. "HighPanel/Score" at (0, -34) under
  // HighPanel at (80, 100) therefore stands at (80, 66) on its screen.
  float x, y, width, height;
};

// The names must match those used in the Build functions, since LayOut skips a row whose object it
// can't find. Rows that belong together share their steps: Star1 to Star5 stand 100 apart from
// -200 to 200, and each StarAni has the same centre but measures 80 instead of 64. The six stage
// buttons of the pause screen stand 150 apart at a width of 130, which leaves gaps of 20.
constexpr Place kPlaces[] = {
    {"MessagePopup", "Message", 0, 50, 560, 120},
    {"MessagePopup", "OK", 0, -130, 220, 80},
    {"Gacha", "GambleBoard", -170, 0, 400, 400},
    {"Gacha", "Pin", -170, 215, 48, 48},
    {"Gacha", "ItemBack", 230, 90, 170, 170},
    {"Gacha", "Item", 230, 90, 120, 120},
    {"Gacha", "Label", 230, -20, 300, 40},
    {"Gacha", "Get", 230, -110, 220, 80},
    {"Gacha", "Gamble", 230, -210, 220, 80},
    {"Congra", "Title", 0, 200, 500, 80},
    {"Congra", "IconBack", 0, 40, 160, 160},
    {"Congra", "Label", 0, -80, 560, 40},
    {"Congra", "CloseButton", 0, -190, 220, 80},
    {"CongraGold", "Title", 0, 200, 500, 80},
    {"CongraGold", "IconBack", 0, 40, 160, 160},
    {"CongraGold", "Label", 0, -80, 560, 40},
    {"CongraGold", "CloseButton", 0, -190, 220, 80},
    {"ReviewPopup", "Title", 0, 200, 500, 80},
    {"ReviewPopup", "Message", 0, 40, 560, 160},
    {"ReviewPopup", "Cancel", -150, -180, 220, 80},
    {"ReviewPopup", "OK", 150, -180, 220, 80},
    {"PopUpRankingChange", "Title", 0, 210, 500, 80},
    {"PopUpRankingChange", "Highgrade", -220, 100, 120, 40},
    {"PopUpRankingChange", "HighPanel", 80, 100, 0, 0},
    {"PopUpRankingChange", "Lowgrade", -220, -10, 120, 40},
    {"PopUpRankingChange", "LowPanel", 80, -10, 0, 0},
    {"PopUpRankingChange", "HighPanel/Score", 0, -34, 0, 0},
    {"PopUpRankingChange", "LowPanel/Score", 0, -34, 0, 0},
    {"PopUpRankingChange", "CloseButton", -150, -200, 220, 80},
    {"PopUpRankingChange", "Boast", 150, -200, 220, 80},
    {"MissionSuccess", "Title", 0, 230, 500, 80},
    {"MissionSuccess", "Score", 0, 160, 400, 40},
    {"MissionSuccess", "Star1", -200, 90, 64, 64},
    {"MissionSuccess", "Star2", -100, 90, 64, 64},
    {"MissionSuccess", "Star3", 0, 90, 64, 64},
    {"MissionSuccess", "Star4", 100, 90, 64, 64},
    {"MissionSuccess", "Star5", 200, 90, 64, 64},
    {"MissionSuccess", "StarAni1", -200, 90, 80, 80},
    {"MissionSuccess", "StarAni2", -100, 90, 80, 80},
    {"MissionSuccess", "StarAni3", 0, 90, 80, 80},
    {"MissionSuccess", "StarAni4", 100, 90, 80, 80},
    {"MissionSuccess", "StarAni5", 200, 90, 80, 80},
    {"MissionSuccess", "Score1", -200, 44, 96, 28},
    {"MissionSuccess", "Score2", -100, 44, 96, 28},
    {"MissionSuccess", "Score3", 0, 44, 96, 28},
    {"MissionSuccess", "Score4", 100, 44, 96, 28},
    {"MissionSuccess", "Score5", 200, 44, 96, 28},
    {"MissionSuccess", "FailedText", 0, 90, 400, 80},
    {"MissionSuccess", "FailTextLabel", 0, 90, 400, 40},
    {"MissionSuccess", "NewRecord", 300, 160, 130, 56},
    {"MissionSuccess", "Card", 330, 50, 90, 120},
    {"MissionSuccess", "Card/Quantity", 0, -45, 80, 28},
    {"MissionSuccess", "Event", 330, -70, 80, 80},
    {"MissionSuccess", "UserLevel", 0, -10, 0, 0},
    {"MissionSuccess", "HelpTextBG", 0, -80, 540, 48},
    {"MissionSuccess", "GetGoldTextBG", 0, -80, 540, 48},
    {"MissionSuccess", "GetGoldViewButton", 0, -150, 260, 64},
    {"MissionSuccess", "Girl", -470, -40, 180, 300},
    {"MissionSuccess", "CloseButton", -270, -230, 200, 80},
    {"MissionSuccess", "Replay", 0, -230, 200, 80},
    {"MissionSuccess", "Next", 270, -230, 200, 80},
    {"MissionFailed", "Title", 0, 210, 500, 80},
    {"MissionFailed", "Stage", 0, 140, 400, 40},
    {"MissionFailed", "FailedText", 0, 60, 420, 80},
    {"MissionFailed", "FailTextLabel", 0, 60, 420, 40},
    {"MissionFailed", "HelpTextBG", 0, -50, 540, 56},
    {"MissionFailed", "Girl", -470, -40, 180, 300},
    {"MissionFailed", "Girl/Sweat", 60, 110, 40, 40},
    {"MissionFailed", "HomeButton", -150, -200, 220, 80},
    {"MissionFailed", "RetryButton", 150, -200, 220, 80},
    {"RankingResult", "Title", 0, 220, 500, 80},
    {"RankingResult", "Score", 0, 150, 400, 40},
    {"RankingResult", "Gold", 0, 100, 400, 40},
    {"RankingResult", "UserLevel", 0, 30, 0, 0},
    {"RankingResult", "Treasure", -150, -80, 120, 120},
    {"RankingResult", "TreasureItem", 150, -80, 96, 96},
    {"RankingResult", "TreasureItem/Quantity", 0, -60, 80, 28},
    {"RankingResult", "NewRecord", 300, 160, 130, 56},
    {"RankingResult", "Event", 330, 60, 80, 80},
    {"RankingResult", "OK", -150, -210, 220, 80},
    {"RankingResult", "Exit", 150, -210, 220, 80},
    {"GameContinue", "Kor", 0, 150, 520, 120},
    {"GameContinue", "Jap", 0, 150, 520, 120},
    {"GameContinue", "Eng", 0, 150, 520, 120},
    {"GameContinue", "MLang/TitleLabel", 0, 210, 500, 40},
    {"GameContinue", "MLang/AskLabel", 0, 60, 560, 40},
    {"GameContinue", "MLang/ExplLabel", 0, 10, 560, 40},
    {"GameContinue", "MLang/DiaLabel", -150, -110, 240, 32},
    {"GameContinue", "LabelDiamond", -150, -110, 240, 32},
    {"GameContinue", "Continue", -150, -190, 240, 90},
    {"GameContinue", "Quit", 150, -190, 240, 90},
    {"Pause", "Title", 0, 200, 500, 80},
    {"Pause", "Resume", 0, 70, 280, 84},
    {"Pause", "Quit", 0, -40, 280, 84},
    {"Pause", "ToggleMusic", -70, -150, 80, 80},
    {"Pause", "ToggleSound", 70, -150, 80, 80},
    {"Pause", "StageClear1", -375, -235, 130, 48},
    {"Pause", "StageClear2", -225, -235, 130, 48},
    {"Pause", "StageClear3", -75, -235, 130, 48},
    {"Pause", "StageClear4", 75, -235, 130, 48},
    {"Pause", "StageClear5", 225, -235, 130, 48},
    {"Pause", "StageFailed", 375, -235, 130, 48},
    {"RankingChange", "OK", 0, -150, 220, 80},
};

// The parts of a level bar, wherever a screen puts the bar.
constexpr Place kLevelBar[] = {
    {"", "Level", -220, 0, 100, 32},
    {"", "Bar", 0, 0, 300, 24},
    {"", "Exp", 0, -32, 300, 28},
    {"", "LevelUp", 220, 0, 100, 40},
};

// Offsets inside one roulette slot, measured from the board's middle: the icon is outermost at
// 140, then the value at 96 and the quantity at 72. The slot's own rotation carries them to their
// spoke.
constexpr Place kGachaSlot[] = {
    {"", "Icon", 0, 140, 64, 64},
    {"", "Value", 0, 96, 90, 26},
    {"", "Quantity", 0, 72, 90, 26},
};

// Moves one part to its place and, if the row has a size, resizes the picture or label and the
// touch box together so that they can't drift apart.
void Put(SceneObject& o, const Place& place) {
  o.transform().set_localPosition({place.x, place.y, 0});
  // Both measures must be above 0. A row such as UserLevel with 0, 0 sets the position and leaves
  // the size alone.
  if (!(place.width > 0 && place.height > 0)) return;
  if (auto* widget = o.GetComponent<engine::ui::Widget>()) widget->set_size({place.width, place.height});
  if (auto* box = o.GetComponent<engine::BoxCollider>()) box->size = {place.width, place.height};
}

// Must run after the screens are filled, because a part that doesn't exist yet is passed over
// without a message. Parts that existed before the build are moved to the table's places as well.
void LayOut(SceneObject& ui) {
  for (const Place& place : kPlaces) {
    SceneObject* screen = ui.FindChild(place.screen);
    // The screen is looked up as one child name, but the part goes through Find because its path
    // can have several steps, as in "MLang/TitleLabel".
    SceneObject* o = screen ? screen->Find(place.path) : nullptr;
    if (o) Put(*o, place);
  }
  // The roulette's slots turn around the board's middle: each slot's parts stand out along its spoke.
  if (SceneObject* board = ui.Find("Gacha/GambleBoard"))
    for (SceneObject* slot : board->children())
      for (const Place& place : kGachaSlot)
        if (SceneObject* o = slot->FindChild(place.path)) Put(*o, place);
  // These are the two screens whose builders call LevelBar. Another screen with a bar has to be
  // named here, or the bar's parts keep the positions they were made with.
  for (std::string_view name : {"MissionSuccess", "RankingResult"})
    if (SceneObject* bar = ui.Find(std::string(name) + "/UserLevel"))
      for (const Place& place : kLevelBar)
        if (SceneObject* o = bar->FindChild(place.path)) Put(*o, place);
}

SceneObject& Screen(SceneObject& ui, std::string_view name) {
  // Made (or completed) while hidden, so that the components wake only when the screen is shown.
  SceneObject& o = Node(ui, name, false);
  // Called before the Build function adds its parts, so that on a new screen Dim and Board come
  // first among the children.
  AddBackdrop(o);
  return o;
}

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and opened again after it,
// because the header offers this function to other code.
void AddBackdrop(SceneObject& o) {
  // A modal screen dims the kitchen behind its board; both lie under every other part of the screen.
  auto& dim = *Picture(o, "Dim").GetComponent<engine::ui::Sprite>();
  // The dim sprite covers the full 1280 x 720 screen with black at 55 percent opacity, so the
  // kitchen stays faintly visible.
  dim.set_size({1280, 720});
  dim.set_color({0, 0, 0, 0.55f});
  // The lower depth puts the dimming behind the board, which has -10.
  dim.set_depth(-20);
  auto& board = *Picture(o, "Board").GetComponent<engine::ui::Sprite>();
  // Replaces the name "Board" that Picture took from the object. At 960 x 600 the board leaves 160
  // pixels free at each side and 60 above and below.
  board.set_spriteName("popup_board");
  board.set_size({960, 600});
  board.set_depth(-10);
}

namespace {

void BuildMessagePopup(SceneObject& o) {
  Text(o, "Message");
  auto& popup = o.AddComponent<MessagePopup>();
  SceneObject& ok = Button(o, "OK", o, {}, "ButtonLabel");
  // The click is a listener on the component instead of a bound method name. It captures a
  // reference, which is tested at each click, so a click after the popup component is gone does
  // nothing. The component has to be added before the button for this reference to exist.
  ok.GetComponent<engine::ui::Button>()->AddListener([panel = popup.ref_as<MessagePopup>()] {
    if (panel) panel->CloseMessage();
  });
}

void BuildGacha(SceneObject& o) {
  Picture(o, "Pin");
  SceneObject& board = Picture(o, "GambleBoard");
  // Eight slots at 45 degrees each fill the full circle. The count and the angle must change
  // together.
  for (int k = 0; k < 8; ++k) {
    SceneObject& slot = Node(board, "Slot" + std::to_string(k));
    // The slot turns around the board's middle and takes its parts along. Slot2 is turned by -90
    // degrees, so its icon at local (0, 140) lands at (140, 0) on the board.
    slot.transform().set_localEulerAngles({0, 0, -45.0f * static_cast<float>(k)});
    Picture(slot, "Icon");
    Text(slot, "Value");
    Text(slot, "Quantity");
  }
  Picture(o, "ItemBack");
  SceneObject& item = Picture(o, "Item");
  // The prize picture can pop from half to full size with a bounce at the end.
  auto& pop = item.AddComponent<engine::ui::TweenScale>();
  pop.from = {0.5f, 0.5f, 1.0f};
  pop.to = {1.0f, 1.0f, 1.0f};
  pop.duration = 0.3f;
  pop.method = engine::tween::Ease::easeOutBounce;
  // Switched off so that the pop doesn't play as soon as the screen is shown; it has to be enabled
  // when the prize is to appear.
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
  // This is the "Ui" object that holds the screens, not the Congra screen itself.
  congra.CurrentPopup = ui.ref();
}

void BuildCongraGold(SceneObject& o, SceneObject& success) {
  Picture(o, "IconBack");
  Text(o, "Label");
  SceneObject& title = Titled(o);
  // The close hides the panel and hands back to the result screen.
  SceneObject& close = Button(o, "CloseButton", o, {"ButtonClose"}, "ButtonLabel");
  // A second binding on the same button, after ButtonClose. It needs just the object and a method
  // name, so the success screen may still be without its script here; BuildMissionSuccess adds
  // that later.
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
  // Both rows have the same parts, so the script can treat them alike. The nickname has no row in
  // kPlaces and keeps its position in the panel, while the score is put 34 pixels off it.
  for (std::string_view row : {"HighPanel", "LowPanel"}) {
    SceneObject& panel = Node(o, row);
    Text(panel, "Nickname");
    Text(panel, "Score");
  }
  SceneObject& title = Titled(o);
  SceneObject& close = Button(o, "CloseButton", o, {"PressOK"}, "ButtonLabel");
  // The boast button is made without a caption label and is also handed to the script as
  // boastPopup.
  SceneObject& boast = Button(o, "Boast", o, {"BoastOk"});
  auto& change = o.AddComponent<PopUpRankingChange>();
  change.Title = title.ref();
  change.CloseButton = close.ref();
  change.boastPopup = boast.ref();
}

// Fills the stage result screen and gives its script the other popups it works with. Those are
// passed in as objects and kept as references, so they must have been made before this call,
// though they needn't be filled yet.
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
    // Each star starts hidden and plays its stamp when it is switched on. At the end it calls the
    // method with its own number on this screen: Star3 sends MakeStarEffect_3. The script
    // therefore needs one such method for each of the five stars.
    Animate(Picture(o, "Star" + n, false), ShowAnimation::Kind::Stamp, kStampTime, o, "MakeStarEffect_" + n);
    // The effect picture for the same star also starts hidden; it shares the star's centre in
    // kPlaces.
    Picture(o, "StarAni" + n, false);
  }
  LevelBar(o);
  Picture(o, "Girl");
  // This child and the one under GetGoldTextBG have the same name, so a lookup must start from the
  // right background. Both backgrounds also share one place on the screen.
  Text(Picture(o, "HelpTextBG"), "LabelHelp");
  Text(Picture(o, "GetGoldTextBG"), "LabelHelp");
  Text(Picture(o, "Card"), "Quantity");
  // The end of the stamp calls Inc_Exp on the screen, so showing this mark also sets off that
  // step.
  Animate(Picture(o, "NewRecord", false), ShowAnimation::Kind::Stamp, kStampTime, o, "Inc_Exp");
  Picture(o, "Event", false);
  // The animation sits on the screen object itself: showing the screen starts the slide, and its
  // end calls CompleteMove on the script of the same object.
  Animate(o, ShowAnimation::Kind::SlideIn, kEntranceTime, o, "CompleteMove");

  // The fields below are the script's links to its parts and to the other popups. The parts have
  // to be built first, since each field takes a reference to an existing object.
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
  // Despite the button's name, its click calls ButtonClose.
  SceneObject& home = Button(o, "HomeButton", o, {"ButtonClose"}, "ButtonLabel");
  Button(o, "RetryButton", o, {"ButtonRetry"});
  SceneObject& fail_label = Text(o, "FailTextLabel");
  Text(o, "Stage");
  Picture(o, "FailedText");
  Text(Picture(o, "HelpTextBG"), "LabelHelp");
  // Sweat is a child of Girl, so its place (60, 110) counts from her middle and it moves with her.
  // It starts hidden.
  Picture(Picture(o, "Girl"), "Sweat", false);
  auto& screen = o.AddComponent<PopUpMissionFailedScript>();
  screen.Title = title.ref();
  screen.HomeButton = home.ref();
  screen.FailTextLabel = fail_label.ref();
}

// Fills the ranking result screen. It shares the level bar, the slide and the NewRecord stamp with
// the success screen, so its script must also offer Inc_Exp and CompleteMove.
void BuildRankingResult(SceneObject& o, SceneObject& congra) {
  SceneObject& title = Titled(o);
  Text(o, "Score");
  Text(o, "Gold");
  LevelBar(o);
  // The chest turns through its pictures; the screen names them by the treasure's kind.
  auto& chest = Picture(o, "Treasure", false).AddComponent<WexoSpriteAnim>();
  // Each picture of the chest stays for 0.1, so ten pictures make up one unit of time.
  chest.showTimePerPicture = 0.1f;
  // The quantity label hangs under the hidden item, so both appear together when the item is
  // switched on.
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
  // Three pictures stand at the same place, and the script gets a reference to each so that it can
  // choose between them.
  SceneObject& kor = Picture(o, "Kor");
  SceneObject& jap = Picture(o, "Jap");
  SceneObject& eng = Picture(o, "Eng");
  // A plain node that gathers the four text labels, so one reference is enough to reach or switch
  // them together.
  SceneObject& mlang = Node(o, "MLang");
  for (std::string_view label : {"TitleLabel", "DiaLabel", "AskLabel", "ExplLabel"}) Text(mlang, label);
  auto& offer = o.AddComponent<PopUpContinueScript>();
  offer.ContinueButton = cont.ref();
  offer.QuitButton = quit.ref();
  offer.Kor = kor.ref();
  offer.Jap = jap.ref();
  offer.Eng = eng.ref();
  offer.MLang = mlang.ref();
  // The message screen must already have its MessagePopup component; otherwise the field is left
  // unset. BuildKitchenPopups therefore fills the message screen first.
  if (auto* panel = message.GetComponent<MessagePopup>()) offer.messagePopup = panel->ref_as<MessagePopup>();
}

void BuildPause(SceneObject& o) {
  SceneObject& title = Titled(o);
  SceneObject& resume = Button(o, "Resume", o, {"PressContinue"}, "ButtonLabel");
  SceneObject& quit = Button(o, "Quit", o, {"PressExit"}, "ButtonLabel");
  Button(o, "ToggleMusic", o, {"PressBtnMusic"});
  Button(o, "ToggleSound", o, {"PressBtnSound"});
  for (std::string_view test : {"StageClear1", "StageClear2", "StageClear3", "StageClear4", "StageClear5", "StageFailed"}) {
    // The name serves twice, as the object's name and as the method to call: the button
    // StageClear3 calls StageClear3 on the pause script.
    Button(o, test, o, {test});
  }
  auto& pause = o.AddComponent<PopUpPauseScript>();
  pause.Title = title.ref();
  pause.ResumeButton = resume.ref();
  pause.QuitButton = quit.ref();
}

// Fills the screen "RankingChange" with RankingChangeScript. It is easily confused with
// BuildRankingChange, which fills the separate screen "PopUpRankingChange".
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
  // Made after the success screen and before either of the two is filled, because they point at
  // each other: the gold popup's close button calls the success screen, and the success script
  // refers to the gold popup.
  SceneObject& congra_gold = Screen(ui, "CongraGold");
  BuildCongraGold(congra_gold, success);
  BuildMissionSuccess(success, gacha, congra, congra_gold, review, ranking_change);
  BuildMissionFailed(Screen(ui, "MissionFailed"));
  BuildRankingResult(Screen(ui, "RankingResult"), congra);
  BuildContinue(Screen(ui, "GameContinue"), message);
  BuildPause(Screen(ui, "Pause"));
  BuildRankingChangeNotice(Screen(ui, "RankingChange"));
  // Stays last, since a part added after this call would not get its place or touch size.
  LayOut(ui);
}

}  // namespace kitchen_popups_scene
