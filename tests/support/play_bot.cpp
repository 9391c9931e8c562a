#include "tests/support/play_bot.hpp"

#include <array>

#include "engine/camera.hpp"
#include "kitchen/sprite_manager.hpp"

namespace dorvana::testing {
namespace {

using F = _Food_Type;
using K = _Cooking_Type;
using State = Brasswick::BWKGuest::States;

engine::Vec2 Centre(const Touch_Class& s) { return {s.sx + s.width / 2, s.sy + s.height / 2}; }

const GuestInfo* SeatedGuest(const SpriteManager& k, int t) {
  const Table_Class& table = k.Table[static_cast<std::size_t>(t)];
  if (!table.exist || table.empty) return nullptr;
  const int g = table.guestObjectIndex;
  if (g < 0 || g >= SpriteManager::MAX_GUEST) return nullptr;
  const GuestInfo& guest = k.Guest_Sprite[static_cast<std::size_t>(g)];
  return guest.exist && !guest.deleteGuest ? &guest : nullptr;
}

int Hands(const SpriteManager& k) { return std::min(k.MAX_HANDS, SpriteManager::STATIC_MAX_HANDS); }

bool Holding(const SpriteManager& k, F f) {
  for (int h = 0; h < Hands(k); ++h)
    if (k.Serve_Sprite.food[static_cast<std::size_t>(h)] == f) return true;
  return false;
}

bool EmptyHand(const SpriteManager& k) { return Holding(k, F::NONE_FOOD); }

// What a food becomes at its station, or none.
F DoneOf(const SpriteManager& k, F f) {
  const int v = EnumValue(f);
  return v > 0 && v < SpriteManager::MAX_FOOD ? k.Food_Sprite[static_cast<std::size_t>(v)].doneFood : F::NONE_FOOD;
}

// Whether food `f` turns into `order` in at most three station steps.
bool LeadsTo(const SpriteManager& k, F f, F order) {
  for (int step = 0; step < 3 && f != F::NONE_FOOD; ++step) {
    if (f == order) return true;
    f = DoneOf(k, f);
  }
  return f == order;
}

std::optional<engine::Vec2> StationFor(const SpriteManager& k, F order) {
  // A ready station that hands the dish over.
  for (const Touch_Class& s : k.Touch_Object)
    if (s.exist && s.foodReady && (s.makeFood == order || DoneOf(k, s.makeFood) == order) && EmptyHand(k))
      return Centre(s);
  // A raw food in hand goes to an idle station of its kind.
  for (int h = 0; h < Hands(k); ++h) {
    const F held = k.Serve_Sprite.food[static_cast<std::size_t>(h)];
    if (held == F::NONE_FOOD || held == order || !LeadsTo(k, held, order)) continue;
    const int v = EnumValue(held);
    const K kind = v > 0 && v < SpriteManager::MAX_FOOD ? k.Food_Sprite[static_cast<std::size_t>(v)].cookingType : K::NONE;
    for (const Touch_Class& s : k.Touch_Object)
      if (s.exist && s.cookingType == kind && kind != K::NONE && !s.making && !s.foodReady) return Centre(s);
  }
  // The machine and the grandma put their dishes on shelves: ask them only when none is on its way.
  bool coming = false;
  for (const Touch_Class& s : k.Touch_Object)
    if (s.exist && (s.cookingType == K::NOTHING || s.cookingType == K::PPOKI_FISH_PLATE) && s.makeFood == order &&
        (s.making || s.foodReady))
      coming = true;
  for (F queued : k.Serve_Sprite.grandmaFood)
    if (queued == order) coming = true;
  for (const Touch_Class& s : k.Touch_Object) {
    if (!s.exist || s.makeFood == F::NONE_FOOD || s.cookingType == K::NOTHING || s.cookingType == K::PPOKI_FISH_PLATE)
      continue;
    if (s.cookingType == K::PPOKI_FISH_MACHINE || s.cookingType == K::HAND_MADE) {
      if (!coming && s.makeFood == order) return Centre(s);
      continue;
    }
    if (!EmptyHand(k) || s.making || s.foodReady) continue;
    if (LeadsTo(k, s.makeFood, order)) return Centre(s);
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Vec2> PlayBot::NextTouch(const SpriteManager& k) {
  if (!k.enabled() || k.gameOverFlag) return std::nullopt;
  if (k.Serve_Sprite.onMove || k.startMoveIndex != k.endMoveIndex || k.healthTime > k.currentTime) return std::nullopt;
  const int tables = k.stageData ? std::min<int>(static_cast<int>(k.stageData->chairs.size()), SpriteManager::MAX_TABLE) : 0;
  const Touch_Class& bin = k.Touch_Object[EnumValue(_Cell_Type::TRASHBIN)];
  if (bin.exist && (Holding(k, F::TRASH) || Holding(k, F::BURNT))) return Centre(bin);
  for (int t = 0; t < tables; ++t)
    if (const GuestInfo* g = SeatedGuest(k, t); g && g->state == State::CHECK_PLEASE)
      return engine::Vec2{k.Table[static_cast<std::size_t>(t)].center_x, k.Table[static_cast<std::size_t>(t)].center_y};
  for (int t = 0; t < tables; ++t) {
    const Table_Class& table = k.Table[static_cast<std::size_t>(t)];
    if (table.exist && !table.trashEmpty && EmptyHand(k)) return engine::Vec2{table.center_x, table.center_y};
  }
  for (int t = 0; t < tables; ++t) {
    const GuestInfo* g = SeatedGuest(k, t);
    if (g && g->state == State::READY_TO_ORDER && Holding(k, g->orderFood))
      return engine::Vec2{k.Table[static_cast<std::size_t>(t)].center_x, k.Table[static_cast<std::size_t>(t)].center_y};
  }
  for (int t = 0; t < tables; ++t) {
    const GuestInfo* g = SeatedGuest(k, t);
    if (!g || g->state != State::READY_TO_ORDER) continue;
    if (auto place = StationFor(k, g->orderFood)) return place;
  }
  return std::nullopt;
}

std::optional<engine::Vec2> PlayBot::NextScreenTouch(const SpriteManager& k) {
  const auto place = NextTouch(k);
  const engine::SceneObject* cam = k.m_cCamera.get();
  const engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!place || !camera) return std::nullopt;
  return camera->WorldToScreenPoint({place->x, place->y, 0});
}

void KitchenEventLog::Observe(const SpriteManager& k, std::uint64_t frame) {
  states_.resize(SpriteManager::MAX_GUEST, -1);
  const std::string at = std::to_string(frame) + " ";
  for (int i = 0; i < SpriteManager::MAX_GUEST; ++i) {
    const GuestInfo& g = k.Guest_Sprite[static_cast<std::size_t>(i)];
    const int now = g.exist && !g.deleteGuest ? static_cast<int>(g.state) : -1;
    const int before = states_[static_cast<std::size_t>(i)];
    if (now != before) {
      if (now == static_cast<int>(State::EATING_MEAL) || now == static_cast<int>(State::FAST_EATING_MEAL))
        lines_.push_back(at + "served guest " + std::to_string(i) + " " + std::string(FoodTypeName(g.orderFood)));
      if (before == static_cast<int>(State::CHECK_PLEASE)) lines_.push_back(at + "paid guest " + std::to_string(i));
    }
    states_[static_cast<std::size_t>(i)] = now;
  }
  if (k.missGuest > missed_) lines_.push_back(at + "missed " + std::to_string(k.missGuest));
  missed_ = k.missGuest;
}

}  // namespace dorvana::testing
