/*
 * Fills the kitchen's per-food tables from a text resource holding one food per line.
 * loadSystemFood picks the resource by store theme and passes its text to loadSystemFoodText,
 * which turns the name in the first field into a number through GetFoodType and uses it as the
 * index into six parallel tables. The first bad line ends the load, and the foods stored before it
 * keep their values.
 */
#include "kitchen/load_stage.hpp"

#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/stage_text.hpp"

int load_stage::GetFoodType(std::string_view name) {
  if (name.empty()) return EnumValue(_Food_Type::NONE_FOOD);
  if (const auto food = FindFoodTypeByName(name); food && *food != _Food_Type::MAX_FOOD_TYPE) return EnumValue(*food);
  engine::Log::Error("food BUG " + std::string(name));
  return -1;
}

void load_stage::loadSystemFood() {
  const GameManager* gm = Singleton<GameManager>::Instance();
  const bool steak = gm && gm->storeType == StoreType::kSteakHouse;
  const auto text = engine::resources().LoadText(steak ? "Stages_1/System_Food" : "Stages/System_Food");
  if (!text) {
    engine::Log::Warning("System_Food.txt file not found");
    return;
  }
  loadSystemFoodText(*text);
}

bool load_stage::loadSystemFoodText(std::string_view text) {
  using Brasswick::stage_text::ParseInt;
  std::vector<std::string_view> lines = Brasswick::stage_text::SplitPlain(text, '\n');
  // A text ending in a newline leaves one empty piece at the end, which is not a food line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const auto fields = Brasswick::stage_text::SplitPlain(lines[n]);
    auto refuse = [&](const std::string& why) {
      engine::Log::Error("System_Food line " + std::to_string(n + 1) + " refused: " + why);
      return false;
    };
    const int food = GetFoodType(fields[0]);
    if (food < 0) return false;
    if (food >= MAX_FOOD) {
      engine::Log::Error("MAX_FOOD overflow... check please");
      return false;
    }
    if (fields.size() < 7) return refuse("needs 7 fields");
    // All six numbers are parsed before the first is stored, so a refused line leaves its food's
    // entries untouched.
    std::array<int, 6> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto value = ParseInt(fields[i + 1]);
      if (!value) return refuse("field " + std::to_string(i + 1) + " is not an integer");
      v[i] = *value;
    }
    // With the numbers 10, 20, 300, 400, 500, 600 the eating time is 10, the making time 20 and
    // the base price 300.
    foodEatingTime[food] = v[0];
    foodMakingTime[food] = v[1];
    foodPrice[food] = v[2];
    foodPriceUp1[food] = v[3];
    foodPriceUp2[food] = v[4];
    foodPriceUp3[food] = v[5];
  }
  return true;
}
