// A reward: a kind word, a value and a quantity, as shops, roulettes, mail and stage results carry it,
// with the label, icon and count texts that the screens show for it.
#pragma once
#include <optional>
#include <string>

#include "core/json_util.hpp"

class GiftItem {
 public:
  // No kind at all: what a reward read from an incomplete answer holds.
  std::optional<std::string> type;
  int value = 0;
  int quantity = 0;

  // A cleared reward (kind "null").
  GiftItem();
  // A reward read from JSON; when a member is missing it has no kind, value 0 and quantity 0.
  explicit GiftItem(const json_util::json& node);

  // Needs all of "type", "value" and "quantity"; otherwise false and nothing changes.
  bool Parse(const json_util::json& node);
  void Init(std::string t, int v, int q);
  void Clear();

  std::string ToLabelString() const;
  // The icon's sprite name; empty when the reward has no kind or names no sprite of the game.
  std::string GetSpriteIconName() const;
  // "x" and the count, or empty for a count below 2.
  std::string GetValueText() const;

  bool Is(std::string_view kind) const { return type.has_value() && *type == kind; }

  friend bool operator==(const GiftItem&, const GiftItem&) = default;
};
