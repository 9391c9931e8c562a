/*
 * Plays a stage's tutorial lines through one label. SetText turns a scene and line number into a
 * table row, keeps the full line in typer and starts a routine that reveals it bit by bit. Update
 * compares the label with typer to tell whether a press should finish the line or fetch the next.
 * When the lines run out, or the first cannot be found, PressOK stops the voice, resumes the
 * kitchen and hides the popup.
 */
#include "kitchen/popup_mission_guide_script.hpp"

#include <array>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui/utf.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "kitchen/kitchen_popup_skin.hpp"
#include "kitchen/sprite_manager.hpp"

namespace {

// Row offset of each talk scene's lines; scenes without lines are absent (scene 10 has a table of its own).
struct SceneOffset {
  int scene;
  int offset;
};
constexpr std::array<SceneOffset, 25> kSceneOffsets = {{
    {1, -1},   {2, 3},    {3, 33},   {4, 35},   {5, 38},   {8, 40},   {9, 43},   {11, 49},  {17, 71},  {20, 79},
    {22, 83},  {23, 87},  {24, 90},  {25, 93},  {26, 97},  {27, 101}, {28, 104}, {30, 106}, {31, 110}, {32, 114},
    {33, 117}, {34, 122}, {35, 127}, {36, 130}, {37, 133},
}};

void StopTutorVoice() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayTutorAudio(std::nullopt);
}

}  // namespace

std::optional<MissionStringData::ID> PopupMissionGuideScript::LineRow(int textScene, int textNum) {
  int id = -1;
  if (textScene == 10) {
    constexpr std::array<std::array<int, 2>, 4> kScene10 = {{{1, 46}, {3, 47}, {4, 48}, {5, 49}}};
    for (const auto& [line, row] : kScene10)
      if (line == textNum) id = row;
  } else {
    for (const SceneOffset& s : kSceneOffsets)
      if (s.scene == textScene) id = textNum + s.offset;
  }
  // A line number beyond its scene's rows may name another scene's row; one outside the table names none.
  if (id < 0 || id >= MissionStringData::Count) return std::nullopt;
  return static_cast<MissionStringData::ID>(id);
}

bool PopupMissionGuideScript::SetText(int textScene, int textNum) {
  typer.clear();
  if (text) text->set_text("");
  if (const auto row = LineRow(textScene, textNum)) typer = GameManager::GetMissionString(*row);
  if (typer.empty()) return false;
  // The previous routine is stopped first, as two of them would write to the same label in turn.
  if (co) StopRoutine(co);
  co = StartRoutine(typeMissionGuide(), "typeMissionGuide");
  return true;
}

void PopupMissionGuideScript::Start() {
  GameManager* gm = GameManager::Instance();
  stageData = gm ? &gm->stageData : nullptr;
  // The kitchen is looked up before the first SetText, because the PressOK below needs it to
  // resume play.
  if (auto* kitchen = GetComponentInParent<SpriteManager>()) spriteManager_ = kitchen->ref_as<SpriteManager>();
  if (engine::SceneObject* o = gameObject().FindChild("text"))
    if (auto* label = o->GetComponent<engine::ui::Label>()) text = label->ref_as<engine::ui::Label>();
  tutorTextNumberIndex = 1;
  // tutor_text holds the scene at index 0 and line numbers from index 1. With {2, 1, 2, 0} the
  // guide shows rows 4 and 5, then closes at the 0.
  if (!stageData || !SetText(stageData->tutor_text[0], stageData->tutor_text[1])) {
    PressOK();
    return;
  }
  engine::SceneObject* close = CloseButton.get();
  if (!close) return;
  close->SetActive(true);
  kitchen_popup_skin::EmptyCaption(close, "ButtonLabel");
  // gm cannot be null here, since stageData is set only when it exists.
  kitchen_popup_skin::Apply(close, gm->multiLang,
                            {"close", "en_close", "none_button_264x90", kitchen_popup_skin::kButtonBorder,
                             UiStringData::kStringClose, "ButtonLabel"});
}

void PopupMissionGuideScript::Update() {
  if (!stageData) return;
  const engine::Input& in = engine::input();
  if (!in.GetMouseButtonDown() && !in.BackReleased()) return;
  if (!text || text->text() != typer) {
    if (co) StopRoutine(co);
    if (text) text->set_text(typer);
    StopTutorVoice();
    return;
  }
  const auto& lines = stageData->tutor_text;
  const int next = tutorTextNumberIndex + 1;
  if (next >= static_cast<int>(lines.size())) {
    PressOK();
    return;
  }
  const int n = lines[static_cast<std::size_t>(next)];
  if (n <= 0 || !SetText(lines[0], n)) {
    PressOK();
    return;
  }
  // The index moves on only after SetText has accepted the line.
  tutorTextNumberIndex = next;
}

void PopupMissionGuideScript::PressOK() {
  StopTutorVoice();
  if (SpriteManager* kitchen = spriteManager_.get()) kitchen->Resume();
  gameObject().SetActive(false);
}

engine::Routine PopupMissionGuideScript::typeMissionGuide() {
  // Cutting UTF-8 by bytes could split a character, so the line is cut in UTF-16 units. A line of
  // 20 units takes about 2 seconds.
  const std::u16string units = engine::ui::Utf8ToUtf16(typer);
  for (std::size_t shown = 1; shown <= units.size(); ++shown) {
    if (!text) co_return;
    text->set_text(engine::ui::Utf16ToUtf8(std::u16string_view(units).substr(0, shown)));
    co_await engine::WaitSeconds(0.1);
  }
}

void BuildMissionGuidePopup(engine::SceneObject& popup) {
  using namespace scene_build;
  auto& script = popup.AddComponent<PopupMissionGuideScript>();
  LabelChild(popup, "text", {}, {0, -120, 0});
  engine::SceneObject& close = ButtonChild(popup, "CloseButton", "close", {264, 90}, {420, -250, 0},
                                           [r = script.ref_as<PopupMissionGuideScript>()] {
                                             if (PopupMissionGuideScript* s = r.get()) s->PressOK();
                                           });
  LabelChild(close, "ButtonLabel");
  // The button stays hidden until Start has a line to show.
  close.SetActive(false);
  script.CloseButton = close.ref();
}
