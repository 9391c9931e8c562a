#include "tests/support/fake_game_server_stages.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/bwk_stage.hpp"

namespace dorvana::testing {

namespace {

using Brasswick::BWKStage;

// Courses up to the last one that is not empty.
std::string Courses(const BWKStage::GuestWave::StageGuest& g) {
  std::size_t n = g.foods.size();
  while (n > 0 && g.foods[n - 1].empty()) --n;
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += "," + g.foods[i];
  return out;
}

bool HasSecond(const BWKStage::GuestWave::StageGuest& g) {
  if (g.guest_id != -1) return true;
  for (const std::string& f : g.foods)
    if (!f.empty()) return true;
  return false;
}

std::string Compact(const BWKStage& s) {
  std::ostringstream out;
  out << "M," << s.mission << "," << s.mission_time << "\n";
  if (s.ggang) out << "G\n";
  out << "S," << s.star1 << "," << s.star2 << "," << s.star3 << "," << s.star4 << "," << s.star5 << "\n";
  out << "F," << (s.fixed_color ? 1 : 0);
  std::size_t tutor = s.tutor_text.size();
  while (tutor > 0 && s.tutor_text[tutor - 1] == 0) --tutor;
  if (tutor > 0) {
    out << ",T";
    for (std::size_t i = 0; i < tutor; ++i) out << "," << s.tutor_text[i];
  }
  out << "\n";
  // As in the file form, the last field of the chair line is never a colour.
  out << "C," << s.chairs.size();
  for (const std::string& c : s.chairs) out << "," << c;
  out << ",,\n";
  for (const BWKStage::GuestWave& w : s.guests) {
    out << w.guest1.guest_id << Courses(w.guest1);
    // After five courses the marker's place is skipped whatever it holds; "P2" serves both cases.
    if (HasSecond(w.guest2)) out << ",P2," << w.guest2.guest_id << Courses(w.guest2);
    out << "\n";
  }
  return out.str();
}

}  // namespace

std::optional<std::string> CompactStageData(int stage_id, const std::filesystem::path& resources_root) {
  std::ifstream in(resources_root / "Stages" / ("stage_" + std::to_string(stage_id) + ".txt"), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  BWKStage stage;
  if (stage.ParseStageText(text, stage_id)) return std::nullopt;
  return Compact(stage);
}

}  // namespace dorvana::testing
