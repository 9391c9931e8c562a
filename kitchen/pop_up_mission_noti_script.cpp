/*
 * Fills the mission notice from the data of the current stage, types out the mission caption and
 * lets the kitchen go on when the player confirms. Start does the filling and launches the typing;
 * the OK button and the back key both lead to PressOK, which resumes the SpriteManager and hides
 * the popup. BuildMissionNotiPopup creates the children that Start later finds by name, so a name
 * changed in one place must change in the other.
 */
#include "kitchen/pop_up_mission_noti_script.hpp"

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/utf.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "kitchen/kitchen_popup_skin.hpp"
#include "kitchen/sprite_manager.hpp"

void PopUpMissionNotiScript::Start() {
  // A reference set beforehand is kept; otherwise the kitchen is looked up among the parents.
  // PressOK needs it to resume play, and without it only hides the popup.
  if (!spriteManager_) {
    if (auto* kitchen = GetComponentInParent<SpriteManager>()) spriteManager_ = kitchen->ref_as<SpriteManager>();
  }
  kitchen_popup_skin::EmptyCaption(Title.get(), "TitleLabel");
  kitchen_popup_skin::EmptyCaption(OKButton.get(), "ButtonLabel");
  const GameManager* gm = GameManager::Instance();
  // Without a GameManager the title and the button still get American captions, but the stage
  // fields are skipped and nothing is typed.
  const int lang = gm ? gm->multiLang : GameManager::AMERICAN_LANG;
  kitchen_popup_skin::Apply(Title.get(), lang, {"title_mission", "en_title_mission", "none_title_nox_624x80",
                                                kitchen_popup_skin::kTitleBorder, UiStringData::kStringMissionNoti,
                                                "TitleLabel"});
  kitchen_popup_skin::Apply(OKButton.get(), lang, {"ok", "en_ok", "none_button_264x90",
                                                   kitchen_popup_skin::kButtonBorder, UiStringData::kStringOkButton,
                                                   "ButtonLabel"});
  if (!gm) return;
  const Brasswick::BWKStage& stage = gm->stageData;
  const auto mission = static_cast<Brasswick::MissionType>(stage.mission);
  if (gm->stageType == Brasswick::kNormal) GameManager::SetLabel(gameObject().FindChild("Stage"), gm->stageName());
  GameManager::SetLabel(gameObject().FindChild("txtScore"), BWK::ToCommaString(stage.star1));
  typer = GameManager::GetMissionSubject(mission);
  if (engine::SceneObject* o = gameObject().FindChild("LabelMission"))
    if (auto* label = o->GetComponent<engine::ui::Label>()) labelMission = label->ref_as<engine::ui::Label>();
  if (engine::SceneObject* o = gameObject().FindChild("TextMission"))
    if (auto* label = o->GetComponent<engine::ui::Label>()) labelSubMission = label->ref_as<engine::ui::Label>();
  if (labelMission) labelMission->set_text("");
  if (labelSubMission) labelSubMission->set_text(GameManager::GetSubMissionSubject(mission));
  // The girl is hidden for MISSION_NO_GAMEOVER alone.
  if (engine::SceneObject* girl = gameObject().FindChild("Girl"))
    girl->SetActive(stage.mission != Brasswick::MISSION_NO_GAMEOVER);
  StartRoutine(typeMissionTitle(), "typeMissionTitle");
}

void PopUpMissionNotiScript::Update() {
  if (engine::input().BackReleased()) PressOK();
}

void PopUpMissionNotiScript::PressOK() {
  if (SpriteManager* kitchen = spriteManager_.get()) kitchen->Resume();
  gameObject().SetActive(false);
}

engine::Routine PopUpMissionNotiScript::typeMissionTitle() {
  // Cutting the UTF-8 text by bytes could split a character; in UTF-16 a Korean syllable is one
  // unit and appears whole. The first unit shows at once because the wait comes after it, and an
  // empty caption skips the loop.
  const std::u16string units = engine::ui::Utf8ToUtf16(typer);
  for (std::size_t shown = 1; shown <= units.size(); ++shown) {
    // Tested on every step, since the label may be gone after a wait.
    if (!labelMission) co_return;
    labelMission->set_text(engine::ui::Utf16ToUtf8(std::u16string_view(units).substr(0, shown)));
    co_await engine::WaitSeconds(0.125);
  }
}

void BuildMissionNotiPopup(engine::SceneObject& popup) {
  using namespace scene_build;
  auto& script = popup.AddComponent<PopUpMissionNotiScript>();
  engine::SceneObject& title = SpriteChild(popup, "Title", "title_mission", {624, 80}, {0, 200, 0});
  LabelChild(title, "TitleLabel");
  LabelChild(popup, "Stage", {}, {0, 120, 0});
  LabelChild(popup, "txtScore", {}, {0, 60, 0});
  LabelChild(popup, "LabelMission", {}, {0, 0, 0});
  LabelChild(popup, "TextMission", {}, {0, -50, 0});
  SpriteChild(popup, "Girl", "girl", {200, 300}, {-360, -40, 0});
  // The handler keeps a reference instead of a raw pointer and tests it at the press, so a press
  // after the script is gone does nothing.
  engine::SceneObject& ok = ButtonChild(popup, "OKButton", "ok", {264, 90}, {0, -200, 0},
                                        [r = script.ref_as<PopUpMissionNotiScript>()] {
                                          if (PopUpMissionNotiScript* s = r.get()) s->PressOK();
                                        });
  LabelChild(ok, "ButtonLabel");
  // Start reads these two through the fields and not by name, so they have to be set before it
  // runs.
  script.Title = title.ref();
  script.OKButton = ok.ref();
}
