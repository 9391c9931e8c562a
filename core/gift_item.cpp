/*
 * Reads a reward from a JSON node and derives the label, icon name and count text shown for it.
 * The kind word decides what the value means: an amount for cash or gold, a table index for a
 * decoration, a slot number for an item, whose count is the quantity instead. A kind these rules
 * don't cover gives an empty text rather than an error, so callers must cope with empty results.
 */
#include "core/gift_item.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "core/bwk.hpp"
#include "core/decoration_data.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/ui/atlas.hpp"

namespace {

// Kinds whose label is a fixed text around the value; "cash", "gold" and "decoration" have their own rules.
struct FixedLabel {
  std::string_view kind;
  std::string_view before;
  std::string_view after;
  bool with_value;
};

constexpr std::array<FixedLabel, 8> kFixedLabels = {{
    {"heart", "Meat x", "", true},
    {"point", "", " S-Pts", true},
    {"chocolate", "Choco x", "", true},
    {"exp", "", " EXP", true},
    {"point_gamble_ticket", "N-Board x", "", true},
    {"cash_gamble_ticket", "A-Board x", "", true},
    {"magic_capsule", "S-Recipe x", "", true},
    {"coupon", "Coupon", "", false},
}};

// Kind words that are the names of the game's own icons. A kind from an answer names an icon only when
// it is one of these or a sprite the game has registered; it never reaches a file path.
constexpr std::array<std::string_view, 20> kIconKinds = {
    "cash",   "gold",     "heart",      "point",      "chocolate", "exp",  "point_gamble_ticket",
    "cash_gamble_ticket", "magic_capsule", "coupon", "decoration", "null", "speed", "lifeUp",
    "coffee", "threeHands", "flyingDish", "tree", "score100", "item07",
};

// Pads the slot to two digits: 7 gives "item07" and 12 gives "item12".
std::string ItemIconName(int slot) {
  std::array<char, 24> name{};
  std::snprintf(name.data(), name.size(), "item%02d", slot);
  return name.data();
}

}  // namespace

GiftItem::GiftItem() { Clear(); }

GiftItem::GiftItem(const json_util::json& node) { Parse(node); }

bool GiftItem::Parse(const json_util::json& node) {
  const json_util::json* t = json_util::Find(node, "type");
  const json_util::json* v = json_util::Find(node, "value");
  const json_util::json* q = json_util::Find(node, "quantity");
  // All three members are looked up before the first write, so a failed read leaves the old reward
  // whole. A member that is present but null passes, as an empty kind or 0.
  if (t == nullptr || v == nullptr || q == nullptr) return false;
  type = json_util::AsString(*t);
  value = json_util::AsInt(*v);
  quantity = json_util::AsInt(*q);
  return true;
}

void GiftItem::Init(std::string t, int v, int q) {
  type = std::move(t);
  value = v;
  quantity = q;
}

void GiftItem::Clear() { Init("null", 0, 0); }

std::string GiftItem::ToLabelString() const {
  if (!type) return {};
  const std::string& kind = *type;
  const std::string n = BWK::ToCommaString(value);
  if (kind == "cash") return GameManager::GetGameString(GameStringData::kString_Shop_Dia) + " x" + n;
  if (kind == "gold") return n + " " + GameManager::GetGameString(GameStringData::kString_Shop_Gold);
  if (kind == "decoration") {
    // The value is used as an index below, so it must be checked first.
    if (value < 0 || value >= DecorationData::Count) {
      engine::Log::Warning("decoration reward " + std::to_string(value) + " is not a decoration; no label");
      return {};
    }
    return std::string(DecorationData::data[value].name);
  }
  auto row = std::find_if(kFixedLabels.begin(), kFixedLabels.end(),
                          [&](const FixedLabel& r) { return r.kind == kind; });
  // Kinds without a row, such as "item" and "null", end here unlabelled.
  if (row == kFixedLabels.end()) return {};
  std::string label(row->before);
  if (row->with_value) label += n;
  label += row->after;
  return label;
}

std::string GiftItem::GetSpriteIconName() const {
  if (!type) return {};
  if (*type == "item") return ItemIconName(value);
  if (std::find(kIconKinds.begin(), kIconKinds.end(), *type) != kIconKinds.end()) return *type;
  // The world is tested first, so the atlases are asked only while one exists; without it, a kind
  // outside the list gets no icon.
  if (engine::World::Current() != nullptr && engine::ui::Atlases().Has("", *type)) return *type;
  engine::Log::Warning("reward kind names no sprite of the game; it shows no icon");
  return {};
}

std::string GiftItem::GetValueText() const {
  // Slot 7 with quantity 3 shows "x3", while cash with value 1 shows nothing.
  int n = Is("item") ? quantity : value;
  if (n < 2) return {};
  return "x" + BWK::ToCommaString(n);
}
