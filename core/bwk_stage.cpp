/*
 * Turns stage texts into BWKStage records, from a keyed file form and a shorter compact form.
 * ParseStageText and ParseCompactText work on a cleared draft: StageReader splits each line with
 * SplitFields and picks a handler by the first field, and the draft replaces the record's content
 * only when every line was accepted. A line with no known key is read as a guest wave. The first
 * bad line stops the reading and is returned with its number and reason. LoadStageIndexText fills
 * the shared kStageIndex table in the same all-or-nothing way, but logs the reason itself.
 */
#include "core/bwk_stage.hpp"

#include <string>

#include "engine/log.hpp"
#include "core/stage_text.hpp"

namespace Brasswick {

using stage_text::EqualsIgnoreCase;
using stage_text::ParseInt;

namespace {

// The position of a name is its TutorType value, as GetTutorType casts the index, so the order
// must follow the enum.
constexpr std::array<std::string_view, 9> kTutorTypeNames = {
    "NONE", "TUTOR_ALL", "TUTOR_M", "TUTOR_M_ALL", "TUTOR", "TUTOR_S", "TUTOR_RESET", "TUTOR_END", "MAX_TUTOR"};

// Fields end at commas or line breaks. 1,,a gives 1, an empty field and a; a comma at the very end
// adds no field, so a,, gives a and one empty field. With cr_breaks off, a carriage return stays
// part of an unquoted field.
std::vector<std::string> SplitFields(std::string_view line, bool cr_breaks) {
  auto breaks = [cr_breaks](char c) { return c == ',' || c == '\n' || (cr_breaks && c == '\r'); };
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (breaks(c)) {
      fields.emplace_back();
      if (c != ',') {
        ++pos;  // a bare line break ends the empty field; step over it as a regex scan would
        continue;
      }
    } else {
      bool quoted = false;
      if (c == '"') {
        // A quote, one or more non-quotes or doubled quotes, a closing quote. A doubled quote is also
        // a possible close: when no later close exists, the match ends at the last such one.
        std::size_t j = pos + 1;
        // Counts the characters between the quotes, a doubled quote as one. While it is 0 no quote
        // can close, so a bare pair of quotes falls through to the unquoted case and keeps both
        // characters.
        std::size_t taken = 0;
        std::size_t last_close = std::string_view::npos;
        std::size_t close = std::string_view::npos;
        while (j < line.size()) {
          if (line[j] == '"') {
            if (taken > 0) last_close = j;
            if (j + 1 < line.size() && line[j + 1] == '"') {
              j += 2;
              ++taken;
              continue;
            }
            if (taken > 0) close = j;
            break;
          }
          ++j;
          ++taken;
        }
        if (close == std::string_view::npos) close = last_close;
        if (close != std::string_view::npos) {
          // Doubled quotes are copied as they stand: "a""b" gives a""b.
          fields.emplace_back(line.substr(pos + 1, close - pos - 1));
          pos = close + 1;
          quoted = true;
        }
      }
      if (!quoted) {
        std::size_t end = pos;
        while (end < line.size() && !breaks(line[end])) ++end;
        fields.emplace_back(line.substr(pos, end - pos));
        pos = end;
      }
    }
    // Only a comma is stepped over, so text right after a closing quote becomes a field of its
    // own: "a"b gives a and b.
    if (pos < line.size() && line[pos] == ',') ++pos;
  }
  return fields;
}

// Reads one stage text, file or compact form, into a record that has already been cleared.
class StageReader {
 public:
  StageReader(BWKStage& target, int stage, bool compact) : s_(target), stage_(stage), compact_(compact) {}

  std::optional<StageFormatError> Read(std::string_view text) {
    for (std::string_view line : stage_text::SplitLines(text)) {
      ++line_;
      if (auto error = ReadLine(compact_ ? BWKStage::SplitCsvLine2(line) : BWKStage::SplitCsvLine(line)))
        return StageFormatError{line_, std::move(*error)};
    }
    return std::nullopt;
  }

 private:
  using Fields = std::vector<std::string>;
  using Error = std::optional<std::string>;

  static std::string NeedFields(std::size_t n) { return "needs at least " + std::to_string(n) + " fields"; }
  static std::string NotInteger(std::size_t i) { return "field " + std::to_string(i) + " is not an integer"; }

  // Keys are compared with their exact case. In the compact form an unknown key ends in
  // CompactWave, which refuses it because field 0 must be an integer there.
  Error ReadLine(const Fields& f) {
    if (f.empty()) return "empty line";
    const std::string& key = f[0];
    if (compact_) {
      if (key == "M") return Mission(f);
      if (key == "G") return Ggang();
      if (key == "S") return Stars(f);
      if (key == "F") return FixedColor(f, "T");
      if (key == "C") return Chairs(f);
      return CompactWave(f);
    }
    if (key == "VERSION") return Int(f, 1, s_.version);
    if (key == "MISSION") return Mission(f);
    if (key == "GUEST") return Int(f, 1, s_.guest);
    if (key == "STAR") return Stars(f);
    if (key == "FIXED_COLOR") return FixedColor(f, "TUTOR_TEXT");
    if (key == "CHAIR") return Chairs(f);
    if (key == "GGANG") return Ggang();
    if (key == "COMMENT" || key == "AUTHOR") return std::nullopt;
    return Wave(f);
  }

  // Reads field i, counted from 0 with the key itself as field 0, and leaves out unchanged on an
  // error.
  Error Int(const Fields& f, std::size_t i, int& out) {
    if (f.size() <= i) return NeedFields(i + 1);
    const auto v = ParseInt(f[i]);
    if (!v) return NotInteger(i);
    out = *v;
    return std::nullopt;
  }

  Error Mission(const Fields& f) {
    if (f.size() < 3) return NeedFields(3);
    if (auto e = Int(f, 1, s_.mission)) return e;
    // The third field must be there but need not hold an integer; anything else reads as a time of
    // 0.
    s_.mission_time = ParseInt(f[2]).value_or(0);
    return std::nullopt;
  }

  Error Ggang() {
    s_.ggang = true;
    return std::nullopt;
  }

  Error Stars(const Fields& f) {
    // Five integers are required below 10000 and from 100000 on. From 10100 to 99999 the line is
    // accepted without a look at its values.
    if (stage_ < 10000 || stage_ >= 100000) {
      std::array<int, 5> v{};
      for (std::size_t i = 0; i < v.size(); ++i)
        if (auto e = Int(f, i + 1, v[i])) return e;
      s_.star1 = v[0];
      s_.star2 = v[1];
      s_.star3 = v[2];
      s_.star4 = v[3];
      s_.star5 = v[4];
    } else if (stage_ < 10100) {
      // Ranking stages check their first three thresholds and keep those of the record.
      int unused = 0;
      for (std::size_t i = 1; i <= 3; ++i)
        if (auto e = Int(f, i, unused)) return e;
    }
    return std::nullopt;
  }

  Error FixedColor(const Fields& f, std::string_view tutor_key) {
    int fixed = 0;
    if (auto e = Int(f, 1, fixed)) return e;
    s_.fixed_color = fixed != 0;
    if (f.size() >= 3 && f[2] == tutor_key) {
      std::size_t n = 0;
      for (std::size_t i = 3; i < f.size() && n < s_.tutor_text.size(); ++i, ++n) {
        const auto v = ParseInt(f[i]);
        // Numbers are taken up to the first field that is not one; slots not reached keep what
        // they held, which is 0 after Clear.
        if (!v) break;
        s_.tutor_text[n] = *v;
      }
    }
    return std::nullopt;
  }

  Error Chairs(const Fields& f) {
    // The last field is never a colour: a line lists its last colour before an empty field.
    for (std::size_t i = 2; i + 1 < f.size(); ++i) {
      // CHAIR,,Red,, splits into CHAIR, an empty field, Red and an empty field, so the loop looks
      // at Red alone.
      if (f[i].empty()) continue;
      if (static_cast<int>(s_.chairs.size()) == BWKStage::kMaxChairs)
        return "more than " + std::to_string(BWKStage::kMaxChairs) + " chairs";
      s_.chairs.push_back(f[i]);
    }
    return std::nullopt;
  }

  static Error CheckKind(int id, const char* which) {
    if (id == -1 || (id >= 1 && id <= BWKStage::kMaxGuestKind)) return std::nullopt;
    return std::string(which) + " guest kind " + std::to_string(id) + " is out of range (1 to " +
           std::to_string(BWKStage::kMaxGuestKind) + ")";
  }

  static Error CheckPair(const BWKStage::GuestWave& w) {
    if (auto e = CheckKind(w.guest1.guest_id, "first")) return e;
    if (auto e = CheckKind(w.guest2.guest_id, "second")) return e;
    // Seating takes a wave by its first guest: a second guest behind an empty first never comes.
    if (w.guest1.guest_id == -1 && w.guest2.guest_id != -1) return "a second guest without a first guest";
    return std::nullopt;
  }

  // Boss letter and kind of a wave field: X great boss, B boss, else grade 0.
  static std::pair<int, std::optional<int>> BossAndKind(std::string_view field) {
    // X12 gives {2, 12}, b3 gives {1, 3} and 12 gives {0, 12}.
    int boss = 0;
    if (!field.empty() && (field[0] == 'X' || field[0] == 'x')) boss = 2;
    if (!field.empty() && (field[0] == 'B' || field[0] == 'b')) boss = 1;
    if (boss > 0) field.remove_prefix(1);
    return {boss, ParseInt(field)};
  }

  // Field 0 is the tutorial type, 1 the first guest, 2 onwards its foods, 8 the second guest and 9
  // onwards its foods. The checks for 7 and 14 fields cover the food loops only while
  // kMaxGuestFood is at most 5.
  Error Wave(const Fields& f) {
    BWKStage::GuestWave wave;
    wave.tutorial_type = f[0];
    // Set before the guest field is looked at, so a TUTOR row with an empty guest still marks the
    // stage.
    if (f[0] == "TUTOR") s_.tutorial = true;
    if (f.size() < 3) return NeedFields(3);
    if (f[1].empty()) return std::nullopt;  // an empty spreadsheet row
    const auto [boss1, kind1] = BossAndKind(f[1]);
    if (!kind1) return "field 1 is not a guest kind";
    wave.guest1.boss = boss1;
    wave.guest1.guest_id = *kind1;
    if (f.size() < 7) return NeedFields(7);
    for (int i = 0; i < BWKStage::kMaxGuestFood; ++i) wave.guest1.foods[i] = f[2 + i];
    if (f.size() >= 10 && !f[8].empty()) {
      const auto [boss2, kind2] = BossAndKind(f[8]);
      // A boss letter promises a guest kind after it; only a field without a letter may name none.
      if (boss2 > 0 && !kind2) return "field 8 is not a guest kind";
      wave.guest2.boss = boss2;
      // Without a letter, text that is no number means no second guest, yet the 14 fields are
      // still required.
      wave.guest2.guest_id = kind2.value_or(-1);
      if (f.size() < 14) return NeedFields(14);
      for (int i = 0; i < BWKStage::kMaxGuestFood; ++i) wave.guest2.foods[i] = f[9 + i];
    }
    if (auto e = CheckPair(wave)) return e;
    s_.guests.push_back(std::move(wave));
    return std::nullopt;
  }

  // For 3,a,b,P2,5,c the loop stops at P2 with k = 2; field k + 2 is then the second guest's kind,
  // 5, and its foods start at k + 3 with c. Boss letters are not read in this form, so a second
  // kind such as X3 is refused.
  Error CompactWave(const Fields& f) {
    BWKStage::GuestWave wave;
    const auto kind1 = ParseInt(f[0]);
    if (!kind1) return NotInteger(0);
    wave.guest1.guest_id = *kind1;
    std::size_t k = 0;
    while (k < static_cast<std::size_t>(BWKStage::kMaxGuestFood) && k + 1 < f.size() && f[k + 1] != "P2") {
      wave.guest1.foods[k] = f[k + 1];
      ++k;
    }
    if (k + 2 < f.size()) {
      const auto kind2 = ParseInt(f[k + 2]);
      if (!kind2) return NotInteger(k + 2);
      wave.guest2.guest_id = *kind2;
      for (std::size_t i = 0; i < static_cast<std::size_t>(BWKStage::kMaxGuestFood) && k + 3 + i < f.size(); ++i)
        wave.guest2.foods[i] = f[k + 3 + i];
    }
    if (auto e = CheckPair(wave)) return e;
    s_.guests.push_back(std::move(wave));
    return std::nullopt;
  }

  BWKStage& s_;
  int stage_;
  bool compact_;
  int line_ = 0;
};

}  // namespace

TutorType BWKStage::GuestWave::GetTutorType(std::string_view text) {
  for (std::size_t i = 0; i < kTutorTypeNames.size(); ++i)
    if (EqualsIgnoreCase(kTutorTypeNames[i], text)) return static_cast<TutorType>(i);
  return TutorType::NONE;
}

StageType BWKStage::GetStageType(int stage) {
  if (stage >= kRankingStageId && stage < kTimeLimitStageId) return kRanking;
  if (stage == kTimeLimitStageId) return kTimeLimit;
  return kNormal;
}

ColorType BWKStage::ParseColorType(std::string_view text) {
  for (std::size_t i = 0; i < kColorTypeNames.size(); ++i)
    if (EqualsIgnoreCase(kColorTypeNames[i], text)) return static_cast<ColorType>(i);
  return ColorType::NONE;
}

std::vector<std::string> BWKStage::SplitCsvLine(std::string_view line) { return SplitFields(line, true); }
std::vector<std::string> BWKStage::SplitCsvLine2(std::string_view line) { return SplitFields(line, false); }

// The star thresholds and loaded_stage_id are left alone, which is what lets a ranking stage keep
// its thresholds.
void BWKStage::Clear() {
  mission_time = 0;
  version = 0;
  mission = MISSION_NONE;
  guest = -1;
  fixed_color = false;
  tutor_text.fill(0);
  chairs.clear();
  guests.clear();
  ggang = false;
  tutorial = false;
}

// An equal count keeps the chairs and their colours; a different one replaces every chair with Y,
// and a negative one empties the list.
void BWKStage::ResetChairCount(int count) {
  if (static_cast<int>(chairs.size()) == count) return;
  chairs.assign(static_cast<std::size_t>(count < 0 ? 0 : count), "Y");
}

int BWKStage::guestCount() const {
  int n = 0;
  for (const GuestWave& w : guests) n += (w.guest1.guest_id != -1) + (w.guest2.guest_id != -1);
  return n;
}

// Copies the content field by field and leaves out loaded_stage_id, which the callers set
// afterwards. A new content field has to be added here too, or it is parsed into the draft and
// lost.
void BWKStage::TakeContent(const BWKStage& parsed) {
  version = parsed.version;
  mission = parsed.mission;
  mission_time = parsed.mission_time;
  star1 = parsed.star1;
  star2 = parsed.star2;
  star3 = parsed.star3;
  star4 = parsed.star4;
  star5 = parsed.star5;
  guest = parsed.guest;
  fixed_color = parsed.fixed_color;
  tutor_text = parsed.tutor_text;
  chairs = parsed.chairs;
  guests = parsed.guests;
  ggang = parsed.ggang;
  tutorial = parsed.tutorial;
}

std::optional<StageFormatError> BWKStage::ParseStageText(std::string_view text, int stage) {
  // Thresholds carry over (a ranking stage keeps the record's), so the draft starts from this record.
  BWKStage draft = *this;
  draft.Clear();
  // Returning here drops the draft, so this record and its loaded_stage_id stay as they were.
  if (auto error = StageReader(draft, stage, false).Read(text)) return error;
  TakeContent(draft);
  loaded_stage_id = stage;
  return std::nullopt;
}

std::optional<StageFormatError> BWKStage::ParseCompactText(std::string_view text, int stage) {
  BWKStage draft = *this;
  draft.Clear();
  if (auto error = StageReader(draft, stage, true).Read(text)) return error;
  TakeContent(draft);
  loaded_stage_id = stage;
  return std::nullopt;
}

bool BWKStage::LoadStageIndexText(std::string_view text) {
  const auto lines = stage_text::SplitLines(text);
  std::vector<StageIndex> rows;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const auto fields = stage_text::SplitPlain(lines[n]);
    std::optional<int> mission_value, guest_value;
    if (fields.size() >= 2) {
      mission_value = ParseInt(fields[0]);
      guest_value = ParseInt(fields[1]);
    }
    std::string reason;
    if (!mission_value || !guest_value)
      reason = "needs an integer mission and guest";
    else if (*guest_value != -1 && (*guest_value < 1 || *guest_value > kMaxGuestKind))
      reason = "guest kind " + std::to_string(*guest_value) + " is out of range";
    if (!reason.empty()) {
      engine::Log::Error("LoadStageIndex refused: line " + std::to_string(n + 1) + " " + reason);
      return false;
    }
    rows.push_back(StageIndex{static_cast<MissionType>(*mission_value), *guest_value});
  }
  // The table is replaced only after every row has passed; a text with nothing after its first
  // line leaves it empty and still succeeds.
  kStageIndex = std::move(rows);
  engine::Log::Info("Load stage index " + std::to_string(kStageIndex.size()));
  return true;
}

}  // namespace Brasswick
