/*
 * Draws a world, one frame per call to Draw, as placeholder pictures, text, textures and
 * particles. Draw ranks the cameras into views; for each view Collect gathers and sorts items and
 * Prepare gives them clips and screen boxes. Cull then goes through all views from the top down
 * and hides what later opaque pictures cover, which is why nothing is drawn before it. DrawItem
 * renders the rest, and the rectangles it returns fill drawn_, the list TopmostAt searches. Looks,
 * fitted text, ellipses and uploaded textures are kept between frames.
 */
#include "engine/window/scene_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/camera.hpp"
#include "engine/particles/particle_effect.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/sprite2d/text_mesh.hpp"
#include "engine/texture2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"

namespace engine::window {

// What one camera's pass needs. Positions go through ToScreen; pixels_per_unit is used for text
// heights only, and layer_mask decides in Collect which objects take part.
struct SceneRenderer::View {
  const Camera* camera = nullptr;  // none: world and screen coincide
  float pixels_per_unit = 1;
  int layer_mask = -1;
  float screen_h = 720;

  // A world point to renderer pixels (origin top left).
  SDL_FPoint ToScreen(Vec3 world) const {
    const Vec2 p = camera ? camera->WorldToScreenPoint(world) : world.xy();
    // The point's y counts up from the bottom, SDL's down from the top: 700 on a screen 720 high
    // becomes 20.
    return {p.x, screen_h - p.y};
  }
};

// One component to be drawn in one view. The fields from sorting to order make up Collect's sort
// key; Prepare and Cull set the rest. component is a bare pointer, so an item is good only during
// the Draw that collected it.
struct SceneRenderer::Item {
  enum class Kind : std::uint8_t { Picture, Label, Texture, Sprite2D, TextMesh, Particles };
  Kind kind;
  const Component* component;
  int sorting;
  int panel;
  int widget;
  float z;
  std::uint32_t order;
  // Filled in before drawing: where the item lands on the screen (pictures and textures), the panels'
  // clipping, whether an opaque picture drawn later hides it wholly, and whether it hides what lies below.
  SDL_FRect box{};
  bool has_box = false;
  bool hidden = false;  // clipped away, or wholly under a later opaque picture
  bool opaque = false;
  bool clipped = false;
  SDL_Rect clip{};
};

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Clamped first, because a value outside 0 to 1 would wrap in the cast to a byte. 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
// Alpha comes from the tint alone; the base colour's alpha is ignored.
Color Tinted(Color base, Color tint) { return {base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a}; }

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A convex fan (first point shared) filled with one colour.
void FillFan(SDL_Renderer* r, const std::vector<SDL_FPoint>& points, SDL_Color c) {
  // Fewer than three points have no area, and size() - 2 below would wrap round for them. The
  // empty shape of a fill at 0 ends here.
  if (points.size() < 3) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (SDL_FPoint p : points) vertices.push_back({p, c, {0, 0}});
  std::vector<int> indices;
  indices.reserve((points.size() - 2) * 3);
  // n points make n - 2 triangles: four corners give 0 1 2 and 0 2 3.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// The point where a ray from `o` (inside or on the rectangle lo..hi) along angle `a` leaves it.
Vec2 RayToEdge(Vec2 o, Vec2 lo, Vec2 hi, float degrees) {
  // The ray leaves through whichever side it reaches first, so the smaller of the two distances
  // counts. An axis along which it hardly moves gets a huge distance and drops out. From the
  // centre of a square from -1 to 1, 45 degrees gives 1.414 on both axes and the point (1, 1).
  const float dx = std::cos(degrees * kDegToRad), dy = std::sin(degrees * kDegToRad);
  constexpr float kInf = 1e30f;
  const float tx = dx > 1e-6f ? (hi.x - o.x) / dx : dx < -1e-6f ? (lo.x - o.x) / dx : kInf;
  const float ty = dy > 1e-6f ? (hi.y - o.y) / dy : dy < -1e-6f ? (lo.y - o.y) / dy : kInf;
  const float t = std::min(tx, ty);
  return {o.x + dx * t, o.y + dy * t};
}

// The part of the rectangle lo..hi that a fill shows, as a fan in local coordinates.
std::vector<Vec2> FillShape(Vec2 lo, Vec2 hi, const ui::Sprite* filled) {
  using Dir = ui::Sprite::FillDirection;
  const float amount = filled ? filled->fillAmount() : 1.0f;
  // Corners run from the bottom left counterclockwise. DrawPicture relies on this order, and on
  // there being four of them, to recognise a rectangle that it can fill without triangles.
  if (!filled || amount >= 1.0f) return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  if (amount <= 0.0f) return {};
  const bool invert = filled->invert();
  switch (filled->fillDirection()) {
    case Dir::Horizontal: {
      // An amount of 0.25 on a width of 200 leaves 50 units, at the left side, or at the right
      // side when inverted.
      const float w = (hi.x - lo.x) * amount;
      if (invert) lo.x = hi.x - w;
      else hi.x = lo.x + w;
      return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    }
    case Dir::Vertical: {
      const float h = (hi.y - lo.y) * amount;
      if (invert) lo.y = hi.y - h;
      else hi.y = lo.y + h;
      return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    }
    case Dir::Radial90:
    case Dir::Radial180:
    case Dir::Radial360: break;
  }
  // Radial fills sweep clockwise (inverted: the other way) from the top (360), the left (180) or the
  // top of the bottom-left corner (90), around the centre, the bottom middle or that corner.
  const Dir d = filled->fillDirection();
  const float range = d == Dir::Radial90 ? 90.0f : d == Dir::Radial180 ? 180.0f : 360.0f;
  const float start = d == Dir::Radial180 ? (invert ? 0.0f : 180.0f) : d == Dir::Radial90 ? (invert ? 0.0f : 90.0f)
                                                                                           : 90.0f;
  const Vec2 origin = d == Dir::Radial90    ? lo
                      : d == Dir::Radial180 ? Vec2{(lo.x + hi.x) / 2, lo.y}
                                            : Vec2{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  // Angles grow counterclockwise, so a negative sweep runs clockwise. Radial360 at 0.25 goes from
  // 90 to 0 degrees, which is the top right quarter.
  const float sweep = range * amount * (invert ? 1.0f : -1.0f);
  // Steps of at most one degree let the edge follow the rectangle closely. Each triangle starts at
  // the origin, so the fan also works past 180 degrees, where the shape is no longer convex.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep))));
  std::vector<Vec2> fan{origin};
  for (int k = 0; k <= steps; ++k) fan.push_back(RayToEdge(origin, lo, hi, start + sweep * k / steps));
  return fan;
}

// The pieces are views into text, which must outlive them. There is at least one, even for empty
// text, and a final newline adds an empty last line, which keeps its height in DrawText.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

// The smallest upright rectangle around the points.
SDL_FRect BoundsOf(const SDL_FPoint* points, std::size_t count) {
  if (count == 0) return {};
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (std::size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x), y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x), y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Visual counterclockwise rotation of a screen offset (y down) by `degrees`.
SDL_FPoint RotateScreen(SDL_FPoint v, float degrees) {
  // (10, 0) turned by 90 degrees gives (0, -10): to the right becomes up, as screen y runs down.
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

}  // namespace

Color PlaceholderColor(std::string_view name) { return PictureTable::Game().Look(name).colour; }

const SceneRenderer::Drawn* SceneRenderer::TopmostAt(float x, float y) const {
  // drawn_ is in drawing order, so the search from the back meets the topmost first. Left and top
  // edges belong to a rectangle, right and bottom ones do not, so neighbours that touch never both
  // claim a point. The result points into drawn_ and lasts until the next Draw.
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    const SDL_FRect& r = it->rect;
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return &*it;
  }
  return nullptr;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::vector<FontFile> fonts)
    : renderer_(renderer), text_(renderer, std::move(fonts)), glyphs_(renderer) {}

// Frees the textures made directly by this class; GlyphPainter frees its own. The SDL renderer
// must still exist at this point.
SceneRenderer::~SceneRenderer() {
  for (auto& [key, t] : ellipses_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SceneRenderer::Draw(World& world) {
  screen_w_ = std::max(1, world.device().ScreenWidth());
  screen_h_ = std::max(1, world.device().ScreenHeight());
  // Higher depths draw over lower ones. At one depth the camera that takes touches first draws last, on top:
  // touches try the cameras of UI trees before the others, each group in creation order.
  struct Ranked {
    const Camera* camera;
    bool ui;
    std::uint32_t order;
  };
  std::vector<Ranked> cameras;
  std::uint32_t order = 0;
  world.VisitObjects([&](SceneObject& o) {
    ++order;
    if (!o.activeInHierarchy()) return;
    for (const Camera* c : o.GetComponents<Camera>())
      if (c->enabled()) cameras.push_back({c, o.GetComponentInParent<ui::UIRoot>() != nullptr, order});
  });
  // Example at one depth: a world camera, and UI cameras visited third and fifth. They draw in the
  // order world, fifth, third, so the third ends on top.
  std::sort(cameras.begin(), cameras.end(), [](const Ranked& a, const Ranked& b) {
    if (a.camera->depth != b.camera->depth) return a.camera->depth < b.camera->depth;
    if (a.ui != b.ui) return !a.ui;
    return a.order > b.order;
  });

  std::vector<View> views;
  for (const Ranked& ranked : cameras) {
    const Camera* camera = ranked.camera;
    const float size = camera->orthographicSize;
    // The orthographic size is half the visible height in world units: 720 pixels at size 5 make
    // 72 pixels a unit. Size 0 falls back to 1 instead of dividing by zero.
    views.push_back({camera, size != 0 ? static_cast<float>(screen_h_) / (2 * size) : 1.0f, camera->culling_mask,
                     static_cast<float>(screen_h_)});
  }
  // A world without an enabled camera is still drawn, with all layers and one pixel to the unit.
  if (cameras.empty()) views.push_back({nullptr, 1.0f, -1, static_cast<float>(screen_h_)});

  last_items_ = 0;
  drawn_.clear();
  std::uint32_t drawn_order = 0;
  // Every camera's items first, so that what a later camera's opaque pictures hide is left out too.
  if (view_items_.size() < views.size()) view_items_.resize(views.size());
  // view_items_ does not shrink, so slots past views.size() may hold items of an earlier frame
  // whose components are gone. Every loop over it must stop at views.size().
  for (std::size_t v = 0; v < views.size(); ++v) {
    Collect(world, views[v]);
    Prepare(views[v]);
    // Swapping hands the sorted list over and gives Collect an old buffer to clear and fill again,
    // so steady frames need few allocations.
    std::swap(items_, view_items_[v]);
    // Counted before Cull, so hidden items are included.
    last_items_ += view_items_[v].size();
  }
  const bool covered = Cull(views.size());

  // The bars around the game's screen (when the output is larger) are black, the screen itself the
  // background colour, unless opaque pictures cover it whole.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  // SDL_RenderClear ignores the viewport and so reaches the bars as well. When the game's screen
  // fills the whole output there are no bars, and the clear is saved.
  if (out_w != screen_w_ || out_h != screen_h_ || viewport.x != 0 || viewport.y != 0) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    const SDL_FRect screen{0, 0, static_cast<float>(screen_w_), static_cast<float>(screen_h_)};
    SDL_RenderFillRectF(renderer_, &screen);
  }
  // Blending is the resting state while items are drawn: FillRect and DrawPicture switch it off
  // for opaque colours and must switch it on again, since DrawParticles sets a translucent colour
  // without setting the mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (std::size_t v = 0; v < views.size(); ++v) {
    const View& view = views[v];
    for (const Item& item : view_items_[v]) {
      if (item.hidden) continue;
      const SceneObject& o = item.component->gameObject();
      // clipped_ and clip_ repeat the item's clip as floats for the cut below. The renderer keeps
      // its clip rectangle from one item to the next, so each item has to set or clear it.
      clipped_ = item.clipped;
      if (clipped_) {
        clip_ = {static_cast<float>(item.clip.x), static_cast<float>(item.clip.y), static_cast<float>(item.clip.w),
                 static_cast<float>(item.clip.h)};
        SDL_RenderSetClipRect(renderer_, &item.clip);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      SDL_FRect box = DrawItem(item, view);
      // Particles leave no entry in drawn_. Written as a negation, the size test also drops a box
      // whose size is not a number.
      if (item.kind == Item::Kind::Particles || !(box.w > 0 && box.h > 0)) continue;
      if (clipped_) {
        // Only the part inside the clip is recorded, so TopmostAt does not answer for a row that
        // is scrolled out of its panel.
        const float x0 = std::max(box.x, clip_.x), y0 = std::max(box.y, clip_.y);
        const float x1 = std::min(box.x + box.w, clip_.x + clip_.w), y1 = std::min(box.y + box.h, clip_.y + clip_.h);
        if (!(x1 > x0 && y1 > y0)) continue;
        box = {x0, y0, x1 - x0, y1 - y0};
      }
      const bool text = item.kind == Item::Kind::Label || item.kind == Item::Kind::TextMesh;
      // The order counts recorded items across all views. The object's address is stored beside
      // its id and is good only while the object lives.
      drawn_.push_back({&o, o.id(), box, drawn_order++, text});
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);

  text_.EndFrame();
  ++frame_;
  for (auto it = fits_.begin(); it != fits_.end();) {
    // frame_ has just been raised, so an entry used in this frame is 1 behind. It goes after 120
    // frames without use. Fit's references stay valid through a frame because entries are erased
    // here, after all drawing.
    if (frame_ - it->second.used > 120) it = fits_.erase(it);
    else ++it;
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    // An expired source goes at once, as its address is the key and may soon belong to another
    // texture.
    if (it->second.source.expired() || frame_ - it->second.used > 120) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::Collect(World& world, const View& view) {
  items_.clear();
  std::uint32_t order = 0;
  world.VisitObjects([&](SceneObject& o) {
    ++order;
    // The mask has one bit for each layer: 5 shows layers 0 and 2. A mask of -1 shows all, because
    // the shift copies the sign bit.
    if (!o.activeInHierarchy() || !((view.layer_mask >> o.layer()) & 1)) return;
    const float z = o.transform().position().z;
    for (const auto& owned : o.components()) {
      const Component* c = owned.get();
      // A component marked as destroyed can still be in its object's list, so the mark is checked
      // before anything else is read.
      if (c->destroyed() || !c->enabled()) continue;
      // An object with several drawable components gives an item for each. They share one order
      // number, and the stable sort keeps them in component order.
      Item item{Item::Kind::Picture, c, o.sortingOrder(), 0, 0, z, order};
      // Widgets are sorted out first: they take their depths from the panel and themselves. Items
      // of the other kinds keep 0 for both and compete with widgets by sorting order, then by
      // those zeros.
      if (const auto* w = dynamic_cast<const ui::Widget*>(c)) {
        if (!w->isVisible()) continue;
        if (dynamic_cast<const ui::Sprite*>(w)) item.kind = Item::Kind::Picture;
        else if (dynamic_cast<const ui::Label*>(w)) item.kind = Item::Kind::Label;
        else if (dynamic_cast<const ui::Texture*>(w)) item.kind = Item::Kind::Texture;
        else continue;
        const ui::Panel* panel = o.GetComponentInParent<ui::Panel>();
        // The nearest panel counts, including one on the object itself; without a panel the depth
        // is 0.
        item.panel = panel ? panel->depth() : 0;
        item.widget = w->depth();
      } else if (const auto* s = dynamic_cast<const sprite2d::Sprite*>(c)) {
        if (!(s->color().a > 0)) continue;
        item.kind = Item::Kind::Sprite2D;
      } else if (const auto* t = dynamic_cast<const sprite2d::TextMesh*>(c)) {
        if (!(t->color().a > 0) || t->text().empty()) continue;
        item.kind = Item::Kind::TextMesh;
      } else if (const auto* p = dynamic_cast<const particles::ParticleEffect*>(c)) {
        if (p->particleCount() == 0) continue;
        item.kind = Item::Kind::Particles;
      } else {
        continue;
      }
      items_.push_back(item);
    }
  });
  // The first key that differs decides: sorting order, panel depth, widget depth, distance, then
  // visit order. A widget of depth 50 in a panel of depth 1 therefore lies under a widget of depth
  // 0 in a panel of depth 2.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // Farther (larger z) draws first, as the nearer one is in front.
    return std::tie(a.sorting, a.panel, a.widget, b.z, a.order) < std::tie(b.sorting, b.panel, b.widget, a.z, b.order);
  });
}

// Intersects the clip regions of the clipping panels on the object and above it, in screen pixels.
// Returns 0 when nothing clips, 1 when rect holds the clip, and -1 when no area is left. rect is
// written only in the second case, so callers must look at the result first.
int SceneRenderer::ClipOf(const View& view, const SceneObject& object, SDL_Rect& rect) const {
  float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
  bool clipped = false;
  for (const SceneObject* p = &object; p; p = p->parent()) {
    const ui::Panel* panel = p->GetComponent<ui::Panel>();
    if (!panel || panel->clipping() == ui::Panel::Clipping::None) continue;
    const ui::Rect r = panel->finalClipRegion();
    float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
    // World y and screen y run in opposite directions, so bottom left and top right arrive swapped
    // in y. Collecting the minimum and maximum puts them in order again.
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y + r.height}}) {
      const SDL_FPoint s = view.ToScreen(p->transform().TransformPoint({corner.x, corner.y, 0}));
      bx0 = std::min(bx0, s.x), by0 = std::min(by0, s.y), bx1 = std::max(bx1, s.x), by1 = std::max(by1, s.y);
    }
    // Each further panel can only narrow the region: x from 10 to 200 and x from 50 to 300 leave
    // 50 to 200.
    x0 = std::max(x0, bx0), y0 = std::max(y0, by0), x1 = std::min(x1, bx1), y1 = std::min(y1, by1);
    clipped = true;
  }
  if (!clipped) return 0;
  if (!(x1 > x0 && y1 > y0)) return -1;
  // Rounded outwards so that pixels partly inside stay visible: 10.4 to 20.2 becomes x = 10 with a
  // width of 11.
  rect = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
          static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
  return 1;
}

// Fills in what Cull needs, from the list Collect has just sorted. Labels, text meshes and
// particles get a clip but no box, so Cull neither hides them nor lets them hide others.
void SceneRenderer::Prepare(const View& view) {
  for (Item& item : items_) {
    const SceneObject& o = item.component->gameObject();
    const int clip = ClipOf(view, o, item.clip);
    item.hidden = clip < 0;
    item.clipped = clip > 0;
    if (item.hidden) continue;
    Vec2 lo, hi;
    float alpha = 1;
    bool solid = false;  // drawn as an opaque rectangle when upright
    if (item.kind == Item::Kind::Picture) {
      const auto& s = static_cast<const ui::Sprite&>(*item.component);
      const ui::Rect r = s.localRect();
      lo = {r.x, r.y}, hi = {r.x + r.width, r.y + r.height};
      alpha = s.finalAlpha() * s.color().a;
      // A cover must fill its whole box. A filled sprite may show a part of it, and a round one
      // leaves the corners open.
      solid = s.type() != ui::Sprite::Type::Filled && LookOf(PictureName(item), o).shape != PictureShape::Round;
    } else if (item.kind == Item::Kind::Sprite2D) {
      const auto& s = static_cast<const sprite2d::Sprite&>(*item.component);
      const auto& library = o.world().GetSystem<sprite2d::CollectionLibrary>();
      // A sprite the library has no size for is treated as one unit square. DrawItem uses the same
      // fallback.
      const Vec2 size = library.SizeOf(s.collection(), s.spriteName()).value_or(Vec2{1, 1});
      const Vec2 pivot = library.PivotOf(s.collection(), s.spriteName());
      // lo is assigned first because hi is worked out from it. A size of 2 by 1 with a pivot of
      // (0.5, 0) runs from (-1, 0) to (1, 1).
      lo = {-size.x * pivot.x, -size.y * pivot.y}, hi = {lo.x + size.x, lo.y + size.y};
      alpha = s.color().a;
      solid = LookOf(PictureName(item), o).shape != PictureShape::Round;
    } else if (item.kind == Item::Kind::Texture) {
      // A texture can be hidden but does not hide others, since its pixels may be transparent:
      // solid stays false.
      const ui::Rect r = static_cast<const ui::Texture&>(*item.component).localRect();
      lo = {r.x, r.y}, hi = {r.x + r.width, r.y + r.height};
    } else {
      continue;
    }
    const Transform& t = o.transform();
    std::array<SDL_FPoint, 4> p{view.ToScreen(t.TransformPoint({lo.x, lo.y, 0})),
                                view.ToScreen(t.TransformPoint({hi.x, lo.y, 0})),
                                view.ToScreen(t.TransformPoint({hi.x, hi.y, 0})),
                                view.ToScreen(t.TransformPoint({lo.x, hi.y, 0}))};
    item.box = BoundsOf(p.data(), p.size());
    item.has_box = true;
    // A turned picture is smaller than the box around it, so it must not count as a cover. A
    // hundredth of a pixel is allowed for rounding.
    const bool upright = std::abs(p[0].y - p[1].y) < 0.01f && std::abs(p[1].x - p[2].x) < 0.01f;
    item.opaque = solid && upright && alpha >= 1.0f;
  }

}

bool SceneRenderer::Cull(std::size_t views) {
  // From the top down: what lies wholly under an opaque picture drawn later is not drawn at all.
  std::vector<SDL_FRect>& covers = covers_;
  // The list is a member for the sake of its buffer; what it holds belongs to one frame and is
  // cleared here.
  covers.clear();
  auto visible = [](const Item& item) {
    SDL_FRect b = item.box;
    if (item.clipped) {
      const float x0 = std::max(b.x, static_cast<float>(item.clip.x)), y0 = std::max(b.y, static_cast<float>(item.clip.y));
      const float x1 = std::min(b.x + b.w, static_cast<float>(item.clip.x + item.clip.w));
      const float y1 = std::min(b.y + b.h, static_cast<float>(item.clip.y + item.clip.h));
      // A clip that misses the box gives a width or height of 0 instead of a negative one.
      b = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return b;
  };
  auto inside = [](const SDL_FRect& b, const SDL_FRect& c) {
    // Edges may coincide, so a rectangle counts as inside itself.
    return b.x >= c.x && b.y >= c.y && b.x + b.w <= c.x + c.w && b.y + b.h <= c.y + c.h;
  };
  // Bounds the work at 24 comparisons an item. Once the list is full, further pictures can still
  // be hidden but hide nothing themselves, so the cost is some extra drawing and not a missing
  // picture.
  constexpr std::size_t kMaxCovers = 24;
  // Counts from views - 1 down to 0; the decrement inside the test keeps the unsigned index from
  // wrapping within the loop.
  for (std::size_t v = views; v-- > 0;) {
    for (auto it = view_items_[v].rbegin(); it != view_items_[v].rend(); ++it) {
      Item& item = *it;
      if (item.hidden || !item.has_box) continue;
      // The clipped part is compared, not the whole box: a long list in a small panel is hidden by
      // anything that covers the panel, and hides no more than it shows.
      const SDL_FRect b = visible(item);
      for (const SDL_FRect& c : covers) {
        // Each cover is tried alone. An item that two covers hide only together is still drawn.
        if (inside(b, c)) {
          item.hidden = true;
          break;
        }
      }
      if (item.hidden || !item.opaque || covers.size() >= kMaxCovers) continue;
      // A pixel in from each edge: the fill's own edge pixels may round either way.
      const SDL_FRect c{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
      // Small pictures hide too little to be worth one of the places: the visible part must be at
      // least 10 pixels each way before the inset.
      if (c.w >= 8 && c.h >= 8) covers.push_back(c);
    }
  }
  const SDL_FRect screen{0, 0, static_cast<float>(screen_w_), static_cast<float>(screen_h_)};
  // (The screen's own edge pixels are not checked: a cover is a pixel in from its picture's edges.)
  const SDL_FRect inner{1, 1, screen.w - 2, screen.h - 2};
  // One cover alone has to contain the screen for the background to be left out. On 1280 by 720
  // the inner area is 1278 by 718 from (1, 1), exactly the cover a full-screen opaque picture
  // makes.
  return std::any_of(covers.begin(), covers.end(), [&](const SDL_FRect& c) { return inside(inner, c); });
}

// Draws one item and returns the screen rectangle it took up; the rectangle is empty for particles
// and when nothing was drawn. The static casts trust kind, which Collect chose by a dynamic cast
// of the same component, so the two must be set together.
SDL_FRect SceneRenderer::DrawItem(const Item& item, const View& view) {
  const SceneObject& o = item.component->gameObject();
  switch (item.kind) {
    case Item::Kind::Picture: {
      const auto& s = static_cast<const ui::Sprite&>(*item.component);
      const ui::Rect r = s.localRect();
      Color tint = s.color();
      // finalAlpha already contains the widget's own alpha, so it replaces that value.
      tint.a = s.finalAlpha();
      const bool filled = s.type() == ui::Sprite::Type::Filled;
      return DrawPicture(view, o, PictureName(item), {r.x, r.y}, {r.x + r.width, r.y + r.height}, tint,
                         filled ? &s : nullptr);
    }
    case Item::Kind::Label: {
      const auto& l = static_cast<const ui::Label&>(*item.component);
      Color color = l.color();
      color.a = l.finalAlpha();
      // Font size 20 at a world scale of 0.5 and 2 pixels a unit gives 20 pixels. The absolute
      // value keeps mirrored labels readable.
      const float px = static_cast<float>(l.fontSize()) * std::abs(o.transform().lossyScale().y) * view.pixels_per_unit;
      return DrawText(view, o, l.text(), px, color, l.pivotOffset(), BoxWidthOf(view, o));
    }
    case Item::Kind::Texture: return DrawTexture(view, item);
    case Item::Kind::Sprite2D: {
      const auto& s = static_cast<const sprite2d::Sprite&>(*item.component);
      const auto& library = o.world().GetSystem<sprite2d::CollectionLibrary>();
      // Size, pivot and fallback must stay the same as in Prepare; otherwise Cull decides by a box
      // that differs from the picture drawn here.
      const Vec2 size = library.SizeOf(s.collection(), s.spriteName()).value_or(Vec2{1, 1});
      const Vec2 pivot = library.PivotOf(s.collection(), s.spriteName());
      const Vec2 lo{-size.x * pivot.x, -size.y * pivot.y};
      return DrawPicture(view, o, PictureName(item), lo, {lo.x + size.x, lo.y + size.y}, s.color(), nullptr);
    }
    case Item::Kind::TextMesh: {
      const auto& t = static_cast<const sprite2d::TextMesh&>(*item.component);
      // A text mesh line is one world unit high at scale 1.
      const float px = std::abs(o.transform().lossyScale().y) * view.pixels_per_unit;
      return DrawText(view, o, t.text(), px, t.color(), {0.5f, 0.5f});
    }
    case Item::Kind::Particles: DrawParticles(view, item); break;
  }
  return {};
}

// Draws a picture in layers: the shape with its edge, then the glyph, then the name. filled is
// null unless only a part is to show. The returned bounds are those of the whole rectangle even
// then, and also when glyph or name is left out.
SDL_FRect SceneRenderer::DrawPicture(const View& view, const SceneObject& object, std::string_view name, Vec2 lo,
                                     Vec2 hi, Color tint, const ui::Sprite* filled) {
  const Transform& t = object.transform();
  auto screen = [&](Vec2 local) { return view.ToScreen(t.TransformPoint({local.x, local.y, 0})); };
  const PictureLook& look = LookOf(name, object);
  const Color base = Tinted(look.colour, tint);

  // The first corner is repeated at the end so that the line drawn along the points closes; the
  // bounds need only the first four.
  const std::array<SDL_FPoint, 5> outline{screen(lo), screen({hi.x, lo.y}), screen(hi), screen({lo.x, hi.y}),
                                          screen(lo)};
  const SDL_FRect bounds = BoundsOf(outline.data(), 4);
  const SDL_Color fill = ToSdl(base);
  const SDL_Color edge = ToSdl({base.r * 0.45f, base.g * 0.45f, base.b * 0.45f, tint.a});
  // Most pictures stand upright: those are filled and outlined as rectangles, which renderers draw much
  // faster than triangles (and an opaque one needs no blending).
  const auto upright = [](const SDL_FPoint* p) {
    return std::abs(p[0].y - p[1].y) < 0.01f && std::abs(p[1].x - p[2].x) < 0.01f &&
           std::abs(p[2].y - p[3].y) < 0.01f && std::abs(p[3].x - p[0].x) < 0.01f;
  };
  const auto box = [](const SDL_FPoint* p) {
    const float x0 = std::min(p[0].x, p[2].x), y0 = std::min(p[0].y, p[2].y);
    return SDL_FRect{x0, y0, std::max(p[0].x, p[2].x) - x0, std::max(p[0].y, p[2].y) - y0};
  };
  const bool rectangle = upright(outline.data());
  // The ellipse texture cannot be cut to a fill, so a round picture with a fill takes the polygon
  // branch.
  const bool round = look.shape == PictureShape::Round && !filled;
  if (round) {
    // An outlined ellipse inside the rectangle: a white one made once per size, in the fill's colour.
    const float w = Distance(outline[0], outline[1]), h = Distance(outline[0], outline[3]);
    // Close sizes share a texture, while dst below keeps the exact size and SDL stretches the
    // rest: a circle 50 pixels wide uses the texture for 48.
    if (SDL_Texture* ellipse = EllipseTexture(QuantizedSize(w), QuantizedSize(h))) {
      const SDL_FPoint mid{(outline[0].x + outline[2].x) / 2, (outline[0].y + outline[2].y) / 2};
      const SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
      // The texture is white with a grey rim, so multiplying by the fill colour gives the fill
      // with a darker rim.
      SDL_SetTextureColorMod(ellipse, fill.r, fill.g, fill.b);
      SDL_SetTextureAlphaMod(ellipse, fill.a);
      // SDL turns clockwise for positive angles and the scene counterclockwise, hence the minus.
      // With no centre given, the turn is about the middle of dst.
      SDL_RenderCopyExF(renderer_, ellipse, nullptr, &dst, -t.worldRotationZ(), nullptr, SDL_FLIP_NONE);
    }
  } else {
    std::vector<SDL_FPoint>& shape = scratch_points_;
    shape.clear();
    for (Vec2 p : FillShape(lo, hi, filled)) shape.push_back(screen(p));
    // Horizontal and vertical fills keep four corners and stay rectangles. Radial fans go to
    // FillFan; the test on the points themselves catches a narrow fan that also happens to have
    // four.
    if (rectangle && shape.size() == 4 && upright(shape.data())) {
      const SDL_FRect r = box(shape.data());
      FillRect(r, fill);
    } else {
      FillFan(renderer_, shape, fill);
    }
    // Below 16 pixels the two bands would take up too much of the button. A height of 50 gives
    // bands of 3 pixels.
    if (look.shape == PictureShape::Button && rectangle && !filled && bounds.h >= 16) {
      // A raised edge: lighter along the top, darker along the bottom.
      const float band = std::clamp(bounds.h * 0.06f, 2.0f, 4.0f);
      const auto mix = [&](float k, float toward) {
        // Moves each channel the share k of the way to toward. A red of 0.4 with k = 0.45 and
        // toward = 1 becomes 0.67.
        return ToSdl({base.r + (toward - base.r) * k, base.g + (toward - base.g) * k, base.b + (toward - base.b) * k,
                      tint.a});
      };
      FillRect({bounds.x, bounds.y, bounds.w, band}, mix(0.45f, 1.0f));
      FillRect({bounds.x, bounds.y + bounds.h - band, bounds.w, band}, mix(0.35f, 0.0f));
    }
    // The edge follows the rule of FillRect: no blending when opaque, and blending restored
    // afterwards.
    SDL_SetRenderDrawBlendMode(renderer_, edge.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
    if (rectangle) {
      const SDL_FRect r = box(outline.data());
      SDL_RenderDrawRectF(renderer_, &r);
    } else {
      SDL_RenderDrawLinesF(renderer_, outline.data(), static_cast<int>(outline.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  // Measured along the picture's own sides, so a turned picture has the same room for glyph and
  // name as an upright one; bounds would grow with the angle.
  const float width = Distance(outline[0], outline[1]), height = Distance(outline[0], outline[3]);
  const SDL_FPoint centre{(outline[0].x + outline[2].x) / 2, (outline[0].y + outline[2].y) / 2};
  const float degrees = t.worldRotationZ();
  const Uint8 alpha = Byte(tint.a);
  float name_top = -1;  // where the name goes below a glyph (a distance from the centre); -1: across the middle
  if (!look.glyph.empty() && std::min(width, height) >= 12) {
    // The glyph fills most of the picture; a name below it keeps a strip when the picture is tall enough.
    const bool with_name = height >= 44 && width >= 36;
    // A height of 60 gives a strip of 15.6 pixels and leaves the glyph at most 60 - 15.6 - 4 =
    // 40.4.
    const float strip = with_name ? std::clamp(height * 0.26f, 10.0f, 22.0f) : 0.0f;
    // At most the font's own bitmap size: larger it would only blur.
    const float room = std::min({width * 0.86f, with_name ? height - strip - 4 : height * 0.86f,
                                 static_cast<float>(GlyphPainter::kBitmapHeight)});
    // The rounded size keeps the number of stored glyph textures low while a picture changes its
    // scale.
    const int px = QuantizedSize(room);
    const GlyphPainter::Glyph& g = glyphs_.Get(look.glyph, px);
    // Without a texture name_top stays -1, and the name is placed as if the table had given no
    // glyph.
    if (g.texture) {
      // Brings the rounded texture to the exact room, limited by its longer side: a square glyph
      // of 40 pixels in a room of 40.4 is stretched by 1.01.
      const float k = std::min(room / static_cast<float>(g.width), room / static_cast<float>(g.height));
      const float w = static_cast<float>(g.width) * k, h = static_cast<float>(g.height) * k;
      // Half a strip up, in the picture's own direction, centres the glyph in what the strip
      // leaves free.
      const SDL_FPoint at = RotateScreen({0, -strip / 2}, degrees);
      const SDL_FRect dst{centre.x + at.x - w / 2, centre.y + at.y - h / 2, w, h};
      SDL_SetTextureAlphaMod(g.texture, alpha);
      SDL_RenderCopyExF(renderer_, g.texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
      if (!with_name) return bounds;
      // For a height of 60 and a strip of 15.6 the name starts 14.4 below the centre and ends at
      // the bottom edge.
      name_top = height * 0.5f - strip;
    }
  }

  // The name, small: under the glyph, else along the top of a picture tall enough (labels of the scene
  // go in the middle), else across the middle. Shrunk and wrapped to fit; left out where it cannot be.
  if (name.empty() || width < 12 || height < 8) return bounds;
  // top holds for pictures at least 40 high without a drawn glyph. name_top is still -1 for them
  // here and gets its real value after the fit, since max_h and max_px test its sign.
  const bool top = name_top < 0 && height >= 40;
  const float max_w = width >= 90 ? width - 16 : width - 4;  // corners stay clear on larger pictures
  const float max_h = name_top >= 0 ? height * 0.5f - name_top : top ? std::min(height * 0.34f, 30.0f) : height - 2;
  // Sizes stay small: under a glyph with a strip of 15.6 the limit is min(12, 12.48) = 12. The
  // call below raises anything under 7 to 7, the smallest size tried.
  const int max_px = static_cast<int>(name_top >= 0 || top ? std::min(12.0f, max_h * 0.8f) : std::min(14.0f, max_h * 0.45f));
  const Fitted& fit = Fit(name, max_w, max_h, std::max(max_px, 7), 7, std::min(width, height) < 24);
  if (fit.lines.empty()) return bounds;
  if (top) name_top = -height * 0.5f + 2;
  // The eye's weights for red, green and blue. The plain red of the table comes to about 0.44 and
  // gets white ink; light yellows lie above 0.55 and get black.
  const float luminance = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
  const std::uint8_t ink = luminance > 0.55f ? 0 : 255;
  const float line_h = static_cast<float>(fit.line_height);
  const float block_h = line_h * static_cast<float>(fit.lines.size());
  // In the middle case the block is centred by starting half its height above the centre.
  const float block_top = name_top >= 0 || top ? name_top : -block_h / 2;
  for (std::size_t i = 0; i < fit.lines.size(); ++i) {
    const TextPainter::Line& line = text_.Render(fit.lines[i], fit.px);
    if (!line.texture) continue;
    // A word too wide even at the smallest size is cut at its right end: src takes only the part
    // that fits.
    const float shown = std::min(static_cast<float>(line.width), max_w);
    const SDL_Rect src{0, 0, static_cast<int>(shown), line.height};
    const float y = block_top + line_h * static_cast<float>(i) + line_h / 2;
    const SDL_FPoint at = RotateScreen({0, y}, degrees);
    // The line's centre is turned about the picture's centre and dst is laid around it, because
    // SDL then turns dst about its own middle.
    const SDL_FRect dst{centre.x + at.x - shown / 2, centre.y + at.y - line.height / 2.0f, shown,
                        static_cast<float>(line.height)};
    SDL_SetTextureColorMod(line.texture, ink, ink, ink);
    SDL_SetTextureAlphaMod(line.texture, alpha);
    SDL_RenderCopyExF(renderer_, line.texture, &src, &dst, -degrees, nullptr, SDL_FLIP_NONE);
  }
  return bounds;
}

const PictureLook& SceneRenderer::LookOf(std::string_view name, const SceneObject& object) {
  // A buffer separate from name_buffer_, because name may be a view into that one. It is reused so
  // that a look already known costs no new string.
  key_buffer_.assign(name);
  // The separator keeps the pairs "ab", "c" and "a", "bc" apart.
  key_buffer_.push_back('\x1f');
  key_buffer_.append(object.name());
  auto it = looks_.find(key_buffer_);
  if (it == looks_.end()) it = looks_.emplace(key_buffer_, PictureTable::Game().Look(name, object.name())).first;
  return it->second;
}

// For pictures and 2D sprites only: any other kind would reach the second cast, which does not fit
// it. The view may point into name_buffer_ and is then overwritten by the next call, so it must be
// used or copied before that.
std::string_view SceneRenderer::PictureName(const Item& item) {
  const SceneObject& o = item.component->gameObject();
  if (item.kind == Item::Kind::Picture) {
    const auto& s = static_cast<const ui::Sprite&>(*item.component);
    return s.spriteName().empty() ? std::string_view(o.name()) : std::string_view(s.spriteName());
  }
  const auto& s = static_cast<const sprite2d::Sprite&>(*item.component);
  // A sprite without a name goes by its object's name, and a sprite without a collection by its
  // bare name.
  if (s.spriteName().empty()) return o.name();
  if (s.collection().empty()) return s.spriteName();
  name_buffer_.assign(s.collection());
  name_buffer_.push_back('/');
  name_buffer_.append(s.spriteName());
  return name_buffer_;
}

void SceneRenderer::FillRect(const SDL_FRect& r, SDL_Color c) {
  // Copying without blending gives the same pixels for an opaque colour and is faster. The last
  // line returns to the blending that the other drawing code counts on.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Makes a white ellipse with a grey rim once for each size and keeps it. A failure is kept as
// null, so it is not tried again and the caller draws no ellipse.
SDL_Texture* SceneRenderer::EllipseTexture(int w, int h) {
  const auto key = std::make_pair(w, h);
  if (auto it = ellipses_.find(key); it != ellipses_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // Four samples a pixel: the share inside gives the alpha, the share on the rim darkens it.
    const float rx = w / 2.0f, ry = h / 2.0f, rim = 1.5f;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) {
        int inside = 0, edge = 0;
        for (float sy : {0.25f, 0.75f})
          for (float sx : {0.25f, 0.75f}) {
            const float dx = (x + sx - rx) / rx, dy = (y + sy - ry) / ry;
            // Distance from the centre in radii: 1 is the outline, whatever the width and height.
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) continue;
            ++inside;
            // Scaled by the smaller radius, the distance to the outline is about in pixels, so the
            // rim is roughly 1.5 pixels wide.
            if ((1 - d) * std::min(rx, ry) < rim) ++edge;
          }
        // With all samples on the rim the shade is 0.45, the factor DrawPicture uses for the edges
        // of rectangles. max keeps a pixel outside the ellipse from dividing by zero.
        const float shade = 1.0f - 0.55f * static_cast<float>(edge) / std::max(1, inside);
        const auto v = static_cast<std::uint32_t>(std::lround(255 * shade));
        // Two of four samples inside give an alpha of 127, which smooths the outline.
        const auto a = static_cast<std::uint32_t>(inside * 255 / 4);
        row[x] = (a << 24) | (v << 16) | (v << 8) | v;
      }
    }
    texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  ellipses_.emplace(key, texture);
  return texture;
}

// Rounds down to a limited set of sizes for the texture caches: exact up to 32, steps of 4 up to
// 96, steps of 16 beyond. 50 becomes 48, 100 becomes 96, and nothing goes below 4.
int SceneRenderer::QuantizedSize(float pixels) {
  const int px = std::max(4, static_cast<int>(pixels));
  return px <= 32 ? px : px <= 96 ? px / 4 * 4 : px / 16 * 16;
}

// Looks for the largest size, from max_px down to min_px, at which the wrapped text fits the box,
// and remembers the answer. max_h limits the number of lines; DrawText passes a huge one to limit
// the width alone.
const SceneRenderer::Fitted& SceneRenderer::Fit(std::string_view text, float max_w, float max_h, int max_px,
                                                int min_px, bool may_cut) {
  // Everything the result depends on is in the key. Widths are cut to whole pixels, so 80.2 and
  // 80.9 share an entry while a picture changes size slowly.
  std::string key = std::to_string(static_cast<int>(max_w)) + ',' + std::to_string(static_cast<int>(max_h)) + ',' +
                    std::to_string(max_px) + ',' + std::to_string(min_px) + (may_cut ? "c" : "") + '\x1f';
  key.append(text);
  auto it = fits_.find(key);
  if (it != fits_.end()) {
    it->second.used = frame_;
    return it->second;
  }
  Fitted out;
  out.used = frame_;
  for (int px = max_px; px >= min_px; --px) {
    const int line_h = text_.LineHeight(px);
    // One row is allowed even when the box is lower than a line.
    const int rows = std::max(1, static_cast<int>(max_h / static_cast<float>(line_h)));
    std::vector<std::string> lines = WrapText(text, px, max_w);
    bool fits = static_cast<int>(lines.size()) <= rows;
    // WrapText cannot break inside a piece, so a long word may leave a line wider than max_w; the
    // number of lines alone does not prove a fit.
    for (const std::string& l : lines) fits = fits && static_cast<float>(text_.Width(l, px)) <= max_w;
    if (fits || px == min_px) {
      if (!fits && !may_cut) {
        // Not even the smallest size holds it whole: what fits is shown, whole lines first.
        lines.resize(static_cast<std::size_t>(std::min<int>(rows, static_cast<int>(lines.size()))));
      }
      // On a very small picture one cut line says more than several: only the first is kept, and
      // DrawPicture trims its right end.
      if (!fits && may_cut) lines.resize(1);
      out.lines = std::move(lines);
      out.px = px;
      out.line_height = line_h;
      break;
    }
  }
  return fits_.emplace(std::move(key), std::move(out)).first->second;
}

std::vector<std::string> SceneRenderer::WrapText(std::string_view text, int px, float max_w) {
  // Breaks after a space, '_', '/' or '-', as many pieces to a line as fit.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '_' || c == '/' || c == '-' || c == '\n') {
      // The separator stays with the piece before it: "coin_gold" gives "coin_" and "gold", and no
      // character is lost where a line breaks.
      pieces.emplace_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  std::vector<std::string> lines;
  std::string line;
  for (std::string& piece : pieces) {
    const bool forced = !piece.empty() && piece.back() == '\n';
    if (forced) piece.pop_back();
    // The test needs something on the line already. A piece too wide by itself thus gets a line of
    // its own instead of an empty line before it.
    if (!line.empty() && static_cast<float>(text_.Width(line + piece, px)) > max_w) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(std::move(line));
      // A moved-from string may hold anything, so it is cleared before it is used again.
      line.clear();
    }
    line += piece;
    if (forced) {
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // Empty text still gives one empty line, which Fit counts on when it keeps the first line.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

// Draws text of one or more lines, with the point of the block named by pivot on the object's
// position. A max_width of 0 means no limit. Returns the upright rectangle around what was drawn,
// or an empty one.
SDL_FRect SceneRenderer::DrawText(const View& view, const SceneObject& object, std::string_view text,
                                  float pixel_size, Color color, Vec2 pivot, float max_width) {
  int px = static_cast<int>(std::lround(pixel_size));
  if (px < 2) return {};
  std::vector<std::string_view> lines = SplitLines(text);
  auto render = [&](int size, std::vector<const TextPainter::Line*>& out) {
    out.clear();
    float widest = 0;
    for (std::string_view l : lines) {
      // These pointers are kept while further lines are rendered, so Render must not move or drop
      // earlier lines within a frame.
      out.push_back(&text_.Render(l, size));
      widest = std::max(widest, static_cast<float>(out.back()->width));
    }
    return widest;
  };
  std::vector<const TextPainter::Line*> rendered;
  rendered.reserve(lines.size());
  float block_w = render(px, rendered);
  if (max_width > 0 && block_w > max_width) {
    // Too wide for its picture: the largest size down to half that fits, wrapped after that.
    const int min_px = std::max(7, px / 2);
    const Fitted& fit = Fit(text, max_width, 1e6f, px, min_px, false);
    px = fit.px;
    // From here the views point into the cached fit instead of text; Draw erases fits only after
    // all items are drawn.
    lines.assign(fit.lines.begin(), fit.lines.end());
    block_w = render(px, rendered);
  }
  const float line_height = static_cast<float>(text_.LineHeight(px));
  const float block_h = line_height * static_cast<float>(lines.size());
  const float degrees = object.transform().worldRotationZ();
  const SDL_FPoint origin = view.ToScreen(object.transform().position());
  // The pivot's y counts from the bottom and the offsets here from the top, hence 1 - pivot.y. A
  // top left pivot (0, 1) gives 0 for both, and the block extends right and down from the origin.
  const float left = -pivot.x * block_w, top = -(1 - pivot.y) * block_h;
  const SDL_Color c = ToSdl(color);
  SDL_FPoint lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const TextPainter::Line& line = *rendered[i];
    if (!line.texture) continue;
    const float w = static_cast<float>(line.width), h = static_cast<float>(line.height);
    // The pivot also aligns the lines: in a block 100 wide, a line of 60 starts at 0, 20 or 40 for
    // a pivot on the left, in the middle or on the right.
    const float x = left + pivot.x * (block_w - w);
    const float y = top + line_height * static_cast<float>(i) + (line_height - h) / 2;
    const SDL_FPoint centre = RotateScreen({x + w / 2, y + h / 2}, degrees);
    const SDL_FRect dst{origin.x + centre.x - w / 2, origin.y + centre.y - h / 2, w, h};
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
    for (SDL_FPoint corner : {SDL_FPoint{x, y}, SDL_FPoint{x + w, y}, SDL_FPoint{x, y + h}, SDL_FPoint{x + w, y + h}}) {
      // All four turned corners count, since any of them can be the outermost one at some angle.
      const SDL_FPoint turned = RotateScreen(corner, degrees);
      lo = {std::min(lo.x, origin.x + turned.x), std::min(lo.y, origin.y + turned.y)};
      hi = {std::max(hi.x, origin.x + turned.x), std::max(hi.y, origin.y + turned.y)};
    }
  }
  // When no line had a texture, lo and hi still hold their huge starting values, and the result is
  // empty.
  if (!(hi.x > lo.x)) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The width in pixels a label may take inside the UI sprite on its direct parent, or 0 for no
// limit, as DrawText understands it.
float SceneRenderer::BoxWidthOf(const View& view, const SceneObject& label) const {
  const SceneObject* parent = label.parent();
  const ui::Sprite* box = parent ? parent->GetComponent<ui::Sprite>() : nullptr;
  if (!box || !box->enabled()) return 0;
  const ui::Rect r = box->localRect();
  const Transform& t = parent->transform();
  const SDL_FPoint a = view.ToScreen(t.TransformPoint({r.x, r.y, 0}));
  const SDL_FPoint b = view.ToScreen(t.TransformPoint({r.x + r.width, r.y, 0}));
  // The length of the bottom edge, which stays right when the picture is turned.
  const float width = Distance(a, b);
  // A label only fits a picture it starts inside; a picture under 24 px holds no text worth shrinking.
  const SDL_FPoint at = view.ToScreen(label.transform().position());
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  if (width < 24 || at.x < x0 || at.x > x1) return 0;
  // Leaves 2 pixels free on each side: a picture of 100 gives the text 96.
  return width - 4;
}

// Uploads a pixel buffer at first use and returns the kept texture after that. Pixels are read at
// upload only, so a new picture needs a new Texture2D. Null means SDL could not create the
// texture; that is not stored, and the next frame tries again.
SDL_Texture* SceneRenderer::TextureOf(const std::shared_ptr<const Texture2D>& source) {
  auto it = textures_.find(source.get());
  // The key is an address, which does not prove that it is the same buffer. The weak reference
  // does: for a buffer that is gone, lock gives null and the old texture is replaced.
  if (it != textures_.end() && it->second.source.lock() != source) {
    SDL_DestroyTexture(it->second.texture);  // the address was reused by another buffer
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    const int w = source->width(), h = source->height();
    // RGBA32 means the bytes R, G, B, A in memory on any machine, the order in which they are
    // written below.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const std::vector<Color>& pixels = source->pixels();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The buffer's rows run from the bottom; the texture's from the top.
        const Color c = pixels[static_cast<std::size_t>(y) * w + x];
        // With 4 rows, buffer row 0 goes to texture row 3.
        std::uint8_t* out = &bytes[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
        out[0] = Byte(c.r), out[1] = Byte(c.g), out[2] = Byte(c.b), out[3] = Byte(c.a);
      }
    }
    SDL_UpdateTexture(texture, nullptr, bytes.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The source is held weakly, so the cache does not keep pixel buffers alive.
    it = textures_.emplace(source.get(), Uploaded{source, texture, frame_}).first;
  }
  it->second.used = frame_;
  return it->second.texture;
}

SDL_FRect SceneRenderer::DrawTexture(const View& view, const Item& item) {
  const auto& w = static_cast<const ui::Texture&>(*item.component);
  const SceneObject& o = w.gameObject();
  const ui::Rect r = w.localRect();
  Color tint = w.color();
  tint.a = w.finalAlpha();
  const std::shared_ptr<const Texture2D>& source = w.mainTexture();
  // Without pixels the widget is drawn as a placeholder under its object's name, so the gap can be
  // seen and identified.
  if (!source || source->empty())
    return DrawPicture(view, o, o.name(), {r.x, r.y}, {r.x + r.width, r.y + r.height}, tint, nullptr);
  SDL_Texture* texture = TextureOf(source);
  if (!texture) return {};
  const Transform& t = o.transform();
  const SDL_Color c = ToSdl(tint);
  auto vertex = [&](float x, float y, float u, float v) {
    return SDL_Vertex{view.ToScreen(t.TransformPoint({x, y, 0})), c, {u, v}};
  };
  // From the top left, clockwise on screen: the order in which SDL recognises a quad that it can copy whole.
  const std::array<SDL_Vertex, 4> v{vertex(r.x, r.y + r.height, 0, 0), vertex(r.x + r.width, r.y + r.height, 1, 0),
                                    vertex(r.x + r.width, r.y, 1, 1), vertex(r.x, r.y, 0, 1)};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v.data(), 4, indices.data(), 6);
  const std::array<SDL_FPoint, 4> corners{v[0].position, v[1].position, v[2].position, v[3].position};
  return BoundsOf(corners.data(), corners.size());
}

void SceneRenderer::DrawParticles(const View& view, const Item& item) {
  const auto& effect = static_cast<const particles::ParticleEffect&>(*item.component);
  const Transform& t = effect.transform();
  const bool snow = effect.kind == particles::EffectKind::Snow;
  // Snow is drawn as flakes, rain as short streaks; both a few screen pixels whatever the camera.
  const float w = snow ? 4.0f : 1.5f, h = snow ? 4.0f : 10.0f;
  std::vector<SDL_FRect> rects;
  rects.reserve(particles::ParticleEffect::kMaxParticles);
  for (const particles::Particle& p : effect.particles()) {
    // Particles whose life has run out can still be in the list and are passed over.
    if (p.life <= 0) continue;
    const SDL_FPoint s = view.ToScreen(t.TransformPoint(p.position));
    rects.push_back({s.x - w / 2, s.y - h / 2, w, h});
  }
  const SDL_Color c = snow ? SDL_Color{255, 255, 255, 230} : SDL_Color{170, 190, 255, 200};
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // One call draws all particles, which have the same colour. It uses the blending left on by the
  // items before.
  SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace engine::window
