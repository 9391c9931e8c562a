// A stage's definition: mission, score thresholds, table colours, tutorial talk and guest waves, read from
// the stage file "Stages/stage_N" or from the compact form the game server delivers; and the static stage
// index that the stage map reads. One record lives for the whole run (GameManager::stageData).
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color_type.hpp"
#include "core/life_token.hpp"

namespace Brasswick {

enum StageType : int { kNormal = 0, kRanking = 1, kTimeLimit = 2 };

enum MissionType : int {
  MISSION_NONE = 0,
  MISSION_DONOT_DROP = 1,
  MISSION_TIME = 2,
  MISSION_NO_GAMEOVER = 3,
  MISSION_FIXED_CHAIR = 4,
  MISSION_FIXED_CHAIR_TIME = 5,
};

// Tutorial mark of a wave (field 0 of a wave line).
enum class TutorType : int { NONE = 0, TUTOR_ALL, TUTOR_M, TUTOR_M_ALL, TUTOR, TUTOR_S, TUTOR_RESET, TUTOR_END, MAX_TUTOR };

// Where the shared record stands with the stage last asked for.
enum class StageLoadState { kReady, kDownloading, kFailed };

// Why a stage text was refused: the 1-based line and what was wrong with it.
struct StageFormatError {
  int line = 0;
  std::string reason;
};

class BWKStage {
 public:
  static constexpr int kRankingStageId = 10000;
  static constexpr int kTimeLimitStageId = 20000;
  static constexpr int kMissionStageId = 100000;
  static constexpr int kMaxGuestFood = 5;
  static constexpr int kMaxChairs = 6;       // tables of the kitchen
  static constexpr int kTutorTextCount = 7;
  static constexpr int kMaxGuestKind = 23;   // guest kinds 1 to 23 (BWKGuest::MaxId, its template list)

  class GuestWave {
   public:
    class StageGuest {
     public:
      int guest_id = -1;                // BWKGuest::ID; -1 no guest
      ColorType chair = ColorType::P;   // neither stage form sets it
      std::array<std::string, kMaxGuestFood> foods;  // _Food_Detail_Type names, "" no course
      int boss = 0;                     // 0 normal, 1 boss, 2 great boss
    };

    std::string tutorial_type;
    StageGuest guest1;
    StageGuest guest2;

    // The mark by member name in any letter case; NONE for a text that names none.
    static TutorType GetTutorType(std::string_view text);
    TutorType GetTutorType() const { return GetTutorType(tutorial_type); }
  };

  class StageIndex {
   public:
    MissionType mission = MISSION_NONE;
    int guest = -1;  // guest kind shown on the map beside a stage not yet reached; -1 none
  };

  // The stage index rows in stage order; the count is the number of normal stages.
  static inline std::vector<StageIndex> kStageIndex;

  BWKStage() = default;

  // ---- stage types and the index
  static StageType GetStageType(int stage);
  static ColorType ParseColorType(std::string_view text);
  static void LoadStageIndex();
  // Same, from a text (the index resource's content); false and the rows kept on a format error.
  static bool LoadStageIndexText(std::string_view text);
  static void LoadStoreStageIds();

  // ---- loading this record
  // Loads the stage file (true), or starts the download through the game-server client and returns
  // false at once; load_state tells whether the record now holds the stage, waits for the download,
  // or failed.
  bool LoadStageDataV1(int stage);
  void OnDownloadStageDataComplete(const std::string& answer);
  void OnDownloadStageDataError();

  // Parses a stage file's text for stage `stage`; the record takes the stage only when the whole text
  // is well formed, else it is left as it was and the error comes back.
  std::optional<StageFormatError> ParseStageText(std::string_view text, int stage);
  // The compact downloaded form, for stage `stage` (the id the download asked for).
  std::optional<StageFormatError> ParseCompactText(std::string_view text, int stage);

  void Clear();
  void ResetChairCount(int count);
  int guestCount() const;

  static std::vector<std::string> SplitCsvLine(std::string_view line);
  static std::vector<std::string> SplitCsvLine2(std::string_view line);

  // ---- the record (declaration order of the stage definition)
  int version = 0;
  int mission = MISSION_NONE;
  int mission_time = 0;
  int star1 = 0;
  int star2 = 0;
  int star3 = 0;
  int star4 = 0;
  int star5 = 0;
  int guest = -1;
  bool fixed_color = false;
  std::array<int, kTutorTextCount> tutor_text{};
  std::vector<std::string> chairs;
  std::vector<GuestWave> guests;
  bool ggang = false;
  bool tutorial = false;
  int download_stage_id = -1;

  // Which stage the record holds (-1 none yet) and where the last request stands.
  int loaded_stage_id = -1;
  StageLoadState load_state = StageLoadState::kFailed;

 private:
  void StartDownload(int stage);
  void CompleteDownload(unsigned serial, int stage, const std::string& answer);
  void FailDownload(unsigned serial);
  void TakeContent(const BWKStage& parsed);

  LifeToken life_;  // a copy never answers for the original's downloads
  unsigned download_serial_ = 0;  // bumped by every load: an answer to an older request is dropped
};

}  // namespace Brasswick
