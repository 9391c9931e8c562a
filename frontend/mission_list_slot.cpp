/*
 * Builds the rows of the mission list from a template registered with the world, and fills a row
 * with its title and state icon. BuildRow lays out the object tree and adds the component, Awake
 * resolves the title label inside that tree, and Init writes the title and picks the icon. The
 * parts meet only through child names, so a name changed in BuildRow must change in Awake and Init
 * too.
 */
#include "frontend/mission_list_slot.hpp"

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"

using engine::SceneObject;

namespace {

void BuildRow(SceneObject& row) {
  using namespace scene_build;
  row.AddComponent<engine::BoxCollider>().size = {400, 80};
  auto& button = row.AddComponent<engine::ui::Button>();
  row.AddComponent<engine::ui::DragScrollView>();
  SceneObject& background = SpriteChild(row, "Background", "mission_list_slot", {400, 80});
  LabelChild(background, "LabelSubject");
  SpriteChild(background, "Clear", "mission_list_clear", {60, 60}, {160, 0, 0}).SetActive(false);
  SpriteChild(background, "Lock", "mission_list_lock", {60, 60}, {160, 0, 0}).SetActive(false);
  // Added after the children, so the label path that Awake looks up exists whenever Awake runs.
  MissionListSlot& slot = row.AddComponent<MissionListSlot>();
  button.AddListener([self = slot.ref_as<MissionListSlot>()] {
    if (MissionListSlot* s = self.get()) s->OnClick();
  });
}

}  // namespace

void MissionListSlot::Awake() {
  if (SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menu_scene_ = menu->ref_as<MenuScene>();
  if (SceneObject* label = gameObject().Find("Background/LabelSubject"))
    if (auto* l = label->GetComponent<engine::ui::Label>()) label_message_ = l->ref_as<engine::ui::Label>();
}

// Clear wins over locked: with both true only the clear icon shows, with both false neither does.
// Both icons are set on each call, so a row can be filled again.
void MissionListSlot::Init(std::string title, int stage_number, bool clear, bool locked) {
  stageNum = stage_number;
  if (engine::ui::Label* label = label_message_.get()) label->set_text(std::move(title));
  SceneObject* background = gameObject().FindChild("Background");
  if (background == nullptr) return;
  if (auto* sprite = background->GetComponent<engine::ui::Sprite>()) sprite->set_spriteName("mission_list_slot");
  if (SceneObject* o = background->FindChild("Clear")) o->SetActive(clear);
  if (SceneObject* o = background->FindChild("Lock")) o->SetActive(locked && !clear);
}

void RegisterMissionListSlot(engine::World& world) { world.RegisterTemplate(std::string(MissionListSlot::kTemplate), BuildRow); }
