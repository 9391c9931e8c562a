/*
 * Switches scenes, formats numbers with the device's digit grouping, draws gameplay random
 * numbers, places copies of objects under a parent and keeps the overlay canvas with its spinner.
 * A BWKCanvasComponent hands its template to AttachCanvas when it wakes; the copy made there
 * becomes the shared canvas, and BWK::ShowLoadingAnimation passes its calls on to it. Without an
 * installed canvas that call does nothing. Scene switches and copies go through the current world,
 * while the formatter copes without one and uses commas.
 */
#include "core/bwk.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {

// Thousands separators of the device's number format, by its system language; the rest group with commas.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kGroupSeparators = {{
    {"German", "."},
    {"Italian", "."},
    {"Spanish", "."},
    {"Indonesian", "."},
    {"Portuguese", "."},
    {"Vietnamese", "."},
    {"Turkish", "."},
    {"French", "\u202F"},
    {"Russian", "\u00A0"},
}};

std::string_view GroupSeparator() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return ",";
  const std::string language = world->device().SystemLanguage();
  for (const auto& [name, separator] : kGroupSeparators)
    if (name == language) return separator;
  return ",";
}

}  // namespace

void BWK::LoadScene(std::string_view name) {
  // Resources are read on demand and never cached, so there is nothing left over to release first.
  engine::world().LoadScene(name);
}

std::string BWK::ToCommaString(int value) {
  // Widened so that the smallest int keeps its magnitude.
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  std::string digits = std::to_string(magnitude);
  const std::string_view separator = GroupSeparator();
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the number of digits left is a multiple of three: 1234567 has 6
    // left at i = 1 and 3 left at i = 4. The i > 0 test keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string BWK::ToCommaStringDec(int value) { return ToCommaString(value); }

int BWK::Random(int max) { return engine::gameplay_random().Range(0, max); }

bool BWK::RandomBool() { return engine::gameplay_random().Range(0, 2) == 1; }

namespace {
// Without a parent the child is returned as it was made, with its own transform and layer; a null
// child passes through as null.
engine::SceneObject* PlaceUnder(engine::SceneObject* parent, engine::SceneObject* child) {
  if (parent == nullptr || child == nullptr) return child;
  child->SetParent(parent);
  engine::Transform& t = child->transform();
  // Set after SetParent, because local values are measured against the parent the object has by
  // then.
  t.set_localPosition({0, 0, 0});
  t.set_localEulerAngles({0, 0, 0});
  t.set_localScale({1, 1, 1});
  child->set_layer(parent->layer());
  return child;
}
}  // namespace

engine::SceneObject* BWK::AddChild(engine::SceneObject* parent, const engine::SceneObject* prefab) {
  if (prefab == nullptr) return nullptr;
  return PlaceUnder(parent, engine::world().Instantiate(*prefab));
}

engine::SceneObject* BWK::AddChild(engine::SceneObject* parent, std::string_view resource_path) {
  return PlaceUnder(parent, engine::world().Instantiate(resource_path));
}

// A null template leaves the installed canvas in place. Otherwise the old one is destroyed first,
// and a copy that lacks a BWKCanvas leaves no canvas installed.
void BWK::AttachCanvas(BWKCanvas* canvasTemplate, bool /*showVersion*/, bool /*showLog*/) {
  if (canvasTemplate == nullptr) return;
  if (BWKCanvas* old = canvas.get()) engine::world().Destroy(old->gameObject());
  engine::SceneObject* copy = engine::world().Instantiate(canvasTemplate->gameObject());
  // Scene data keeps its templates switched off; the installed copy is a live canvas.
  if (copy) copy->SetActive(true);
  BWKCanvas* installed = copy ? copy->GetComponent<BWKCanvas>() : nullptr;
  canvas = installed ? installed->ref_as<BWKCanvas>() : engine::Ref<BWKCanvas>();
}

void BWK::ShowLoadingAnimation(bool show) {
  if (BWKCanvas* installed = canvas.get()) installed->ShowLoadingAnimation(show);
}

// ---------------------------------------------------------------- BWKCanvas

void BWKCanvas::Awake() {
  // The child is looked up once, here, so a spinner added later is not picked up. Without one both
  // references are empty and the other methods do nothing.
  engine::SceneObject* spinner = gameObject().FindChild("Loading");
  spinner_ = spinner ? spinner->ref() : engine::Ref<engine::SceneObject>();
  engine::ui::Sprite* picture = spinner ? spinner->GetComponent<engine::ui::Sprite>() : nullptr;
  loading = picture ? picture->ref_as<engine::ui::Sprite>() : engine::Ref<engine::ui::Sprite>();
  if (spinner) spinner->SetActive(false);
}

void BWKCanvas::Update() {
  engine::SceneObject* spinner = spinner_.get();
  // activeInHierarchy also covers the objects above, so the spinner stands still while it or a
  // parent is switched off.
  if (spinner == nullptr || !spinner->activeInHierarchy()) return;
  // One full turn a second, clockwise as seen by the viewer.
  spinner->transform().Rotate({0, 0, static_cast<float>(-360.0 * engine::Time::deltaTime())});
}

void BWKCanvas::ShowLoadingAnimation(bool show) {
  if (engine::SceneObject* spinner = spinner_.get()) spinner->SetActive(show);
}

// ---------------------------------------------------------------- BWKCanvasComponent

void BWKCanvasComponent::Awake() { BWK::AttachCanvas(canvasTemplate.get(), false, false); }
