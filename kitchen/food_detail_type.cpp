/*
 * Turns an order name into its enum value by splitting it at the last underscore and looking the
 * prefix up in the family table.
 */
#include "kitchen/food_detail_type.hpp"

#include "core/stage_text.hpp"

std::optional<_Food_Detail_Type> ParseFoodDetailName(std::string_view name) {
  const std::size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  const std::string_view prefix = name.substr(0, underscore);
  const std::string_view digits = name.substr(underscore + 1);
  // Only plain digits: "PK_ 3" or "PK_+3" name no member.
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      digits.front() == '0')
    return std::nullopt;
  const int variant = *Brasswick::stage_text::ParseInt(digits);
  for (const FoodDetailFamily& family : kFoodDetailFamilies) {
    if (!Brasswick::stage_text::EqualsIgnoreCase(family.prefix, prefix)) continue;
    // Without the upper bound "PK_11" would give 200 + 11 - 1 = 210, which is FC_1, a different
    // dish.
    if (variant < 1 || variant > family.count) return std::nullopt;
    return static_cast<_Food_Detail_Type>(family.base + variant - 1);
  }
  return std::nullopt;
}
