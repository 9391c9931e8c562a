/*
 * Turns JSON data into kitchen templates that the world can instantiate. RegisterKitchenContent
 * reads the data, registers clips, then sprite names, then sizes, and last a builder per template
 * path; these builders call BuildKitchenNode, which recurses through the children. Components
 * named in the data are made by factories kept in one shared map, which other code can extend
 * through RegisterKitchenComponent. The parsed document is shared between Content, which serves
 * KitchenNode, and the template builders, so it outlives the registration call.
 */
#include "kitchen/kitchen_content.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/sprite2d/clip_library.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/sprite2d/text_mesh.hpp"
#include "engine/sprite2d/touch_button.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/ui/tween_scale.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/hp_control.hpp"
#include "kitchen/hp_text_control.hpp"
#include "kitchen/wexo_sprite_anim.hpp"

namespace {

using nlohmann::json;

// The map is built on first use, so a factory can be registered during static initialisation too,
// whatever the order of the source files.
std::map<std::string, KitchenComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, KitchenComponentFactory, std::less<>> factories;
  return factories;
}

// A value that is no array, or has fewer than two entries, gives the whole fallback; otherwise a
// missing or non-numeric entry falls back alone. With fallback (1, 1, 1), [2, 3] gives (2, 3, 1).
engine::Vec3 ReadVec3(const json& v, engine::Vec3 fallback) {
  if (!v.is_array() || v.size() < 2) return fallback;
  auto at = [&](std::size_t i, float d) { return i < v.size() && v[i].is_number() ? v[i].get<float>() : d; };
  return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z)};
}

// Unlike in ReadVec3, one non-numeric entry among the first two drops the whole value.
engine::Vec2 ReadVec2(const json& v, engine::Vec2 fallback) {
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>()};
}

// A missing key and a value that is not a string both read as an empty string, so callers need no
// check of their own.
std::string Text(const json& spec, std::string_view key) {
  auto it = spec.find(key);
  return it != spec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void AddUi(engine::SceneObject& node, const json& ui) {
  const std::string type = Text(ui, "type");
  if (type == "label") {
    auto& label = node.AddComponent<engine::ui::Label>();
    label.set_text(Text(ui, "text"));
    if (ui.contains("size")) label.set_size(ReadVec2(ui["size"], label.size()));
    return;
  }
  // A type other than label, even a missing one, becomes a sprite; only filled and sliced set its
  // drawing type.
  auto& sprite = node.AddComponent<engine::ui::Sprite>();
  sprite.set_atlas(Text(ui, "atlas"));
  sprite.set_spriteName(Text(ui, "sprite"));
  if (type == "filled") {
    sprite.set_type(engine::ui::Sprite::Type::Filled);
    if (ui.contains("fill") && ui["fill"].is_number()) sprite.set_fillAmount(ui["fill"].get<float>());
  } else if (type == "sliced") {
    sprite.set_type(engine::ui::Sprite::Type::Sliced);
  }
  if (ui.contains("size")) sprite.set_size(ReadVec2(ui["size"], sprite.size()));
  if (auto it = ui.find("alpha"); it != ui.end() && it->is_number()) sprite.set_alpha(it->get<float>());
}

// Stops at the first malformed row; rows before it stay registered although the result is false.
bool RegisterClips(const json& libraries) {
  if (!libraries.is_object()) return false;
  auto& clips = engine::sprite2d::Clips();
  auto& collections = engine::sprite2d::Collections();
  for (const auto& [library, list] : libraries.items()) {
    if (!list.is_array()) return false;
    for (const json& row : list) {
      // [name, frames, fps, "loop" | "once"]
      if (!row.is_array() || row.size() < 4 || !row[0].is_string() || !row[1].is_number_integer() ||
          !row[2].is_number() || !row[3].is_string())
        return false;
      const auto wrap = row[3].get<std::string>() == "once" ? engine::sprite2d::AnimationClip::Wrap::Once
                                                            : engine::sprite2d::AnimationClip::Wrap::Loop;
      auto clip = engine::sprite2d::MakeClip(row[0].get<std::string>(), row[1].get<int>(), row[2].get<float>(), wrap);
      // The frames are read before the clip is moved into the library; their sprite names must be
      // in the collection by the time the sizes are applied.
      for (const auto& frame : clip.frames) collections.Register(library, frame.sprite);
      clips.Register(library, std::move(clip));
    }
  }
  return true;
}

// Unlike clip rows, malformed entries here are skipped and the rest still load.
void RegisterSprites(const json& spec) {
  if (auto it = spec.find("collections"); it != spec.end() && it->is_object())
    for (const auto& [collection, names] : it->items())
      for (const json& name : names)
        if (name.is_string()) engine::sprite2d::Collections().Register(collection, name.get<std::string>());
  if (auto it = spec.find("atlases"); it != spec.end() && it->is_object())
    for (const auto& [atlas, rows] : it->items())
      for (const json& row : rows) {
        // [name, width, height]
        if (!row.is_array() || row.size() < 3 || !row[0].is_string() || !row[1].is_number() || !row[2].is_number())
          continue;
        engine::ui::Atlases().Register(atlas, row[0].get<std::string>(),
                                       {row[1].get<float>(), row[2].get<float>()});
      }
}

// The committed size table (tools/make_sprite_sizes.py) gives every registered sprite its size and pivot.
void ApplySpriteSizes(engine::World& world) {
  const auto text = world.resources().LoadText("Sprites/sizes");
  const auto data = text ? engine::ParseJson(*text) : std::nullopt;
  // A failed size table is logged but does not stop the registration: the templates are still
  // registered, without these sizes.
  if (!data || !data->is_object() || !data->contains("rows") || !(*data)["rows"].is_array()) {
    engine::Log::Error("Sprites/sizes is missing or malformed");
    return;
  }
  std::vector<engine::sprite2d::SizeRow> rows;
  for (const json& r : (*data)["rows"]) {
    // [collection, sprite, width, height, pivot x, pivot y]
    if (!r.is_array() || r.size() < 6 || !r[0].is_string() || !r[1].is_string()) continue;
    bool numbers = true;
    for (std::size_t i = 2; i < 6; ++i) numbers = numbers && r[i].is_number();
    if (!numbers) continue;
    rows.push_back({r[0].get<std::string>(), r[1].get<std::string>(), {r[2].get<float>(), r[3].get<float>()},
                    {r[4].get<float>(), r[5].get<float>()}});
  }
  for (const std::string& name : engine::sprite2d::Collections().ApplySizes(rows))
    engine::Log::Warning("Sprites/sizes has no row for " + name);
}

// The layout template: children named as the places they give, at their world positions.
void BuildStorePos(engine::SceneObject& root) {
  // Runs as a template builder, so bad layout data shows up when the template is built, not in
  // RegisterKitchenContent, and leaves the root without children.
  const auto text = engine::World::Get().resources().LoadText("Store_Pos/store_pos");
  const auto data = text ? engine::ParseJson(*text) : std::nullopt;
  if (!data || !data->is_object() || !data->contains("children") || !(*data)["children"].is_object()) {
    engine::Log::Error("Store_Pos/store_pos is missing or malformed");
    return;
  }
  for (const auto& [name, pos] : (*data)["children"].items()) {
    engine::SceneObject& child = engine::World::Get().CreateObject(name, &root);
    child.transform().set_localPosition(ReadVec3(pos, {}));
  }
}

std::shared_ptr<const json>& Content() {
  static std::shared_ptr<const json> content;
  return content;
}

float Number(const json& spec, std::string_view key, float fallback) {
  auto it = spec.find(key);
  return it != spec.end() && it->is_number() ? it->get<float>() : fallback;
}

void RegisterBuiltInComponents() {
  // Scene tweens start switched off: their owners play them.
  RegisterKitchenComponent("TweenScale", [](engine::SceneObject& n, const json& spec) {
    auto& t = n.AddComponent<engine::ui::TweenScale>();
    t.from = ReadVec3(spec.value("from", json()), t.from);
    t.to = ReadVec3(spec.value("to", json()), t.to);
    t.duration = Number(spec, "duration", t.duration);
    t.set_enabled(false);
  });
  RegisterKitchenComponent("TweenAlpha", [](engine::SceneObject& n, const json& spec) {
    auto& t = n.AddComponent<engine::ui::TweenAlpha>();
    t.from = Number(spec, "from", t.from);
    t.to = Number(spec, "to", t.to);
    t.duration = Number(spec, "duration", t.duration);
    t.set_enabled(false);
  });
  RegisterKitchenComponent("Hp_control", [](engine::SceneObject& n, const json&) { n.AddComponent<Hp_control>(); });
  RegisterKitchenComponent("HP_Text_control",
                           [](engine::SceneObject& n, const json&) { n.AddComponent<HP_Text_control>(); });
  RegisterKitchenComponent("GameUserInterface",
                           [](engine::SceneObject& n, const json&) { n.AddComponent<GameUserInterface>(); });
  RegisterKitchenComponent("WexoSpriteAnim", [](engine::SceneObject& n, const json& spec) {
    auto& anim = n.AddComponent<WexoSpriteAnim>();
    anim.NamePrefix = Text(spec, "prefix");
    if (spec.contains("seconds") && spec["seconds"].is_number()) anim.showTimePerPicture = spec["seconds"].get<float>();
  });
}

}  // namespace

// The result points into the document held by Content. A registration for a newer world replaces
// that document, so look the node up again rather than keep the pointer.
const nlohmann::json* KitchenNode(std::string_view name) {
  const auto& content = Content();
  if (!content || !content->contains("nodes")) return nullptr;
  auto it = (*content)["nodes"].find(name);
  return it == (*content)["nodes"].end() ? nullptr : &*it;
}

// A second registration under the same name replaces the first. The built-in names are registered
// during RegisterKitchenContent, so they replace factories set under those names before it.
void RegisterKitchenComponent(std::string name, KitchenComponentFactory factory) {
  Factories()[std::move(name)] = std::move(factory);
}

// Works in a fixed order: the node's own parts, then its children, then the named components, so a
// factory finds the finished children below the node.
void BuildKitchenNode(engine::SceneObject& node, const json& spec) {
  if (!spec.is_object()) return;
  if (spec.contains("pos")) node.transform().set_localPosition(ReadVec3(spec["pos"], {}));
  if (spec.contains("scale")) node.transform().set_localScale(ReadVec3(spec["scale"], {1, 1, 1}));
  if (auto it = spec.find("sprite"); it != spec.end() && it->is_string()) {
    auto& sprite = node.AddComponent<engine::sprite2d::Sprite>();
    const std::string value = it->get<std::string>();
    // Splits at the first slash: "food/cake" means sprite cake of collection food, and "a/b/c"
    // gives b/c in a. Without a slash only the sprite name is set.
    const auto slash = value.find('/');
    if (slash == std::string::npos) {
      sprite.SetSprite(value);
    } else {
      sprite.set_collection(value.substr(0, slash));
      sprite.SetSprite(value.substr(0, slash), value.substr(slash + 1));
    }
  }
  if (auto it = spec.find("anim"); it != spec.end() && it->is_object()) {
    auto& animator = node.AddComponent<engine::sprite2d::Animator>();
    animator.library = Text(*it, "library");
    animator.defaultClip = Text(*it, "clip");
    // A sprite given by the "sprite" key wins over the clip's first picture; only a node without
    // one gets its sprite here.
    if (!node.GetComponent<engine::sprite2d::Sprite>()) {
      auto& sprite = node.AddComponent<engine::sprite2d::Sprite>();
      sprite.set_collection(animator.library);
      // The first picture of the starting clip, until the animator plays one: a station waits for its
      // first order without playing anything.
      if (const auto* clip = engine::sprite2d::Clips().Find(animator.library, animator.defaultClip);
          clip && !clip->frames.empty())
        sprite.SetSprite(animator.library, clip->frames.front().sprite);
    }
    auto& item = node.AddComponent<Anim_Item>();
    item._saveClipName = animator.defaultClip;
    item._clipName = animator.defaultClip;
  }
  // The key's presence is enough: a collider value that is not a size still adds a box, which
  // keeps its default size.
  if (auto it = spec.find("collider"); it != spec.end()) {
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.size = ReadVec2(*it, box.size);
  }
  if (spec.value("button", false)) node.AddComponent<engine::sprite2d::TouchButton>();
  if (auto it = spec.find("text"); it != spec.end() && it->is_string())
    node.AddComponent<engine::sprite2d::TextMesh>().set_text(it->get<std::string>());
  if (auto it = spec.find("ui"); it != spec.end() && it->is_object()) AddUi(node, *it);
  if (auto it = spec.find("children"); it != spec.end() && it->is_array())
    for (const json& child_spec : *it) {
      engine::SceneObject& child = engine::World::Get().CreateObject(Text(child_spec, "name"), &node);
      // The child is built completely, with its own children and components, before the next
      // sibling is created.
      BuildKitchenNode(child, child_spec);
    }
  if (auto it = spec.find("components"); it != spec.end() && it->is_array())
    for (const json& c : *it) {
      // An entry is either a bare name or an object with a "type"; the whole entry goes to the
      // factory, which can read its settings from it.
      const std::string name = c.is_string() ? c.get<std::string>() : Text(c, "type");
      auto f = Factories().find(name);
      if (f == Factories().end()) {
        engine::Log::Error("kitchen template component " + name + " is unknown");
        continue;
      }
      f->second(node, c);
    }
  // Comes last, so the node is switched off only after its parts are attached.
  if (spec.contains("active") && !spec.value("active", true)) node.SetActive(false);
}

bool RegisterKitchenContent(engine::World& world) {
  // One registration per world: the world's generation tells a newer world apart.
  static std::uint64_t registered_generation = 0;
  // A matching generation alone is not enough: if the layout template is absent from the world,
  // everything is registered again.
  if (registered_generation == world.generation() && world.HasTemplate("Store_Pos/store_pos")) return true;

  // The comma expression runs the built-in registration once per process, as the factory map is
  // not tied to a world.
  static const bool built_in = (RegisterBuiltInComponents(), true);
  (void)built_in;
  const auto text = world.resources().LoadText("Kitchen/templates");
  const auto data = text ? engine::ParseJson(*text) : std::nullopt;
  if (!data || !data->is_object() || !data->contains("templates") || !(*data)["templates"].is_array()) {
    engine::Log::Error("Kitchen/templates is missing or malformed");
    return false;
  }
  // Data without "clips" passes as an empty object; a value that is present but not an object
  // fails.
  if (!RegisterClips(data->value("clips", json::object()))) {
    engine::Log::Error("Kitchen/templates has a malformed clip row");
    return false;
  }
  RegisterSprites(*data);
  // Needs the clips and sprites registered first, as the sizes are applied to names already in the
  // collections.
  ApplySpriteSizes(world);
  auto shared = std::make_shared<const json>(*data);
  Content() = shared;
  for (std::size_t i = 0; i < (*shared)["templates"].size(); ++i) {
    const json& spec = (*shared)["templates"][i];
    const std::string path = Text(spec, "path");
    if (path.empty()) continue;
    // The lambda holds the shared document and an index into it, so the JSON stays alive as long
    // as the registered builder does.
    world.RegisterTemplate(path, [shared, i](engine::SceneObject& root) {
      BuildKitchenNode(root, (*shared)["templates"][i]);
    });
  }
  world.RegisterTemplate("Store_Pos/store_pos", BuildStorePos);
  // Set only on success, so after a failed load the next call tries again.
  registered_generation = world.generation();
  return true;
}
