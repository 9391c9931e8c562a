// Stage preparation through GameManager::Init: a stage file, or the download from the fake game server
// on 127.0.0.1 through the game-server client, and what becomes of its answers.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/bwk_stage.hpp"
#include "profile/server_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/fake_game_server_stages.hpp"

namespace {

using Brasswick::BWKStage;
using Brasswick::StageLoadState;
using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;

constexpr const char* kEndpoint = "downloadStage.php";
constexpr double kLate = 0.25;  // long enough for a second request to overtake the first

// The world reads stages from a folder of its own (so that committed stages are missing there and must
// be downloaded), while the fake server delivers the committed stages.
class StageDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("dorvana-stage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "Stages");
    std::filesystem::create_directories(root_ / "data");
    WriteStage(3, "MISSION,0,0\nSTAR,10,20,30,40,50\nCHAIR,2,Y,Y,,\nNONE,1,PK_1,,,,,\nNONE,2,KB_1,,,,,\n");
    WriteStage(6, "MISSION,0,0\nNONE,1,PK_1,,,,\n");  // six fields: too short for a wave
    ASSERT_TRUE(server_.Start());
    engine::Log::SetEcho(false);
    engine::WorldOptions options;
    options.prefs = engine::Prefs::InMemory();
    options.resources_root = root_;
    options.settings.Set("data_dir", (root_ / "data").string());
    options.settings.Set("server_url", server_.base_url());
    options.settings.Set("http_timeout", "2");
    world_ = std::make_unique<engine::World>(std::move(options));
    gm_ = Singleton<GameManager>::Instance();
    ASSERT_NE(gm_, nullptr);
  }

  void TearDown() override {
    world_.reset();
    server_.Stop();
    std::filesystem::remove_all(root_);
  }

  void WriteStage(int id, const std::string& text) {
    std::ofstream(root_ / "Stages" / ("stage_" + std::to_string(id) + ".txt")) << text;
  }

  // Steps frames until no request is out, and a frame more for routines resumed late.
  bool Drain() {
    ServerManager* client = Singleton<ServerManager>::Instance();
    const bool drained = dorvana::testing::StepUntilReal([&] { world_->Tick(1.0 / 60.0); },
                                                         [&] { return client->requests_out() == 0; });
    world_->Tick(1.0 / 60.0);
    return drained;
  }

  // The committed stage as its file loads.
  static BWKStage CommittedStage(int id) {
    std::ifstream in(std::filesystem::path(DORVANA_RESOURCES_DIR) / "Stages" / ("stage_" + std::to_string(id) + ".txt"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BWKStage stage;
    EXPECT_FALSE(stage.ParseStageText(text, id).has_value()) << "committed stage " << id;
    return stage;
  }

  static Answer StageAnswer(const std::string& stage_data) {
    return Answer::Json({{"status", 0}, {"stageData", stage_data}});
  }

  std::filesystem::path root_;
  FakeGameServer server_;
  std::unique_ptr<engine::World> world_;
  engine::LogCapture log_;
  GameManager* gm_ = nullptr;
};

TEST_F(StageDownloadTest, StageFileIsReadyAtOnce) {
  gm_->free_stage = 4;
  EXPECT_EQ(gm_->Init(3), StageLoadState::kReady);
  EXPECT_EQ(gm_->game_stage, 3);
  EXPECT_EQ(gm_->stageType, Brasswick::kNormal);
  EXPECT_EQ(gm_->free_stage, -1);
  EXPECT_EQ(gm_->stageData.loaded_stage_id, 3);
  EXPECT_EQ(gm_->stageData.guests.size(), 2u);
  EXPECT_TRUE(log_.Contains("Game Stage = Stages/stage_3"));
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server_.CountOf(kEndpoint), 0u);
}

TEST_F(StageDownloadTest, MalformedStageFileFailsAndKeepsNothingHalfLoaded) {
  ASSERT_EQ(gm_->Init(3), StageLoadState::kReady);
  EXPECT_EQ(gm_->Init(6), StageLoadState::kFailed);
  EXPECT_TRUE(log_.Contains("Stage refused: Stages/stage_6 line 2 needs at least 7 fields"));
  EXPECT_EQ(gm_->stageData.loaded_stage_id, 3);  // not the refused stage
  EXPECT_EQ(gm_->stageData.guests.size(), 2u);
}

// A stage missing on the device, and a stage downloaded although its file is there because the
// configuration asks for downloads: either way the record ends up holding the server's stage.
TEST_F(StageDownloadTest, CommittedStageIsDownloadedIntoTheRecord) {
  struct Case {
    int stage;
    bool download_system;
  };
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.stage);
    server_.ClearRequests();
    gm_->StageDownloadSystem = c.download_system;
    EXPECT_EQ(gm_->Init(c.stage), StageLoadState::kDownloading);
    EXPECT_EQ(gm_->stageData.download_stage_id, c.stage);
    ASSERT_TRUE(Drain());

    const BWKStage& got = gm_->stageData;
    const BWKStage want = CommittedStage(c.stage);
    EXPECT_EQ(got.load_state, StageLoadState::kReady);
    EXPECT_EQ(got.loaded_stage_id, c.stage);
    EXPECT_EQ(got.mission, want.mission);
    EXPECT_EQ(got.mission_time, want.mission_time);
    EXPECT_EQ((std::array{got.star1, got.star2, got.star3, got.star4, got.star5}),
              (std::array{want.star1, want.star2, want.star3, want.star4, want.star5}));
    EXPECT_EQ(got.fixed_color, want.fixed_color);
    EXPECT_EQ(got.tutor_text, want.tutor_text);
    EXPECT_EQ(got.chairs, want.chairs);
    ASSERT_EQ(got.guests.size(), want.guests.size());
    for (std::size_t i = 0; i < want.guests.size(); ++i) {
      EXPECT_EQ(got.guests[i].guest1.guest_id, want.guests[i].guest1.guest_id) << "wave " << i;
      EXPECT_EQ(got.guests[i].guest1.foods, want.guests[i].guest1.foods) << "wave " << i;
      EXPECT_EQ(got.guests[i].guest2.guest_id, want.guests[i].guest2.guest_id) << "wave " << i;
    }

    const auto sent = server_.RequestsTo(kEndpoint);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("stage_id"), std::to_string(c.stage));
    EXPECT_EQ(sent[0].Field("store"), "Ppoki");

    // The log carries the answer's status and length, never the answer itself.
    const auto data = dorvana::testing::CompactStageData(c.stage, server_.resources_root());
    ASSERT_TRUE(data);
    EXPECT_TRUE(log_.Contains("downloadStage.php stage " + std::to_string(c.stage) + ": status 0, length " +
                              std::to_string(StageAnswer(*data).body.size())));
    for (const auto& line : log_.lines()) {
      EXPECT_EQ(line.text.find("stageData"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(*data), std::string::npos) << line.text;
    }
  }
}

// Every answer that does not deliver a well-formed stage fails the download and leaves the previous
// stage in the record, whole.
TEST_F(StageDownloadTest, AnswersThatDeliverNoStageFailAndLeaveTheRecord) {
  struct Case {
    const char* name;
    std::optional<Answer> answer;  // none: the server's own answer for a stage it does not have
    std::string log;
  };
  const Case cases[] = {
      {"unknown stage", std::nullopt, "Stage download refused: stage 4999: status -1"},
      {"refusal with data", Answer::Json({{"status", -1}, {"stageData", "1,PK_1"}}),
       "Stage download refused: stage 4999: status -1"},
      {"status as text", Answer::Json({{"status", "7"}}), "Stage download refused: stage 4999: status 7"},
      {"no stage data", Answer::Status(0), "Stage download refused: stage 4999: no \"stageData\""},
      {"stage data not a text", Answer::Json({{"stageData", 12}}),
       "Stage download refused: stage 4999: \"stageData\" is not a text"},
      {"not JSON", Answer::Text("<html>busy</html>", "text/html"),
       "Stage download refused: stage 4999: the answer is not a JSON object"},
      {"empty line", StageAnswer("1,PK_1\n\n2,KB_1"), "Stage download refused: stage 4999: line 2 empty line"},
      {"guest kind out of range", StageAnswer("25,PK_1"),
       "Stage download refused: stage 4999: line 1 first guest kind 25 is out of range (1 to 23)"},
      {"dropped connection", Answer::Drop(), "stage error : 4999"},
      {"HTTP error", Answer::HttpError(503, "busy"), "stage error : 4999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.ClearScripts();
    if (c.answer) server_.Script(kEndpoint, *c.answer, 1);
    ASSERT_EQ(gm_->Init(3), StageLoadState::kReady);
    log_.Clear();
    ASSERT_EQ(gm_->Init(4999), StageLoadState::kDownloading);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kFailed);
    EXPECT_TRUE(log_.Contains(c.log));
    EXPECT_EQ(gm_->stageData.loaded_stage_id, 3);
    EXPECT_EQ(gm_->stageData.guests.size(), 2u);
    EXPECT_FALSE(log_.ContainsSubstring("busy"));
  }
}

// A first download answered late, after a second load has replaced it: by another download (whose
// answer comes before or after the late one) or by a stage file. The late answer, or the late failure,
// changes nothing.
TEST_F(StageDownloadTest, LateAnswerForAnEarlierRequestIsDropped) {
  const auto stage_2 = dorvana::testing::CompactStageData(2, server_.resources_root());
  ASSERT_TRUE(stage_2);
  const Answer early_1 = StageAnswer("1,PK_1\n").Delayed(kLate / 3);
  const Answer late_1 = StageAnswer("1,PK_1\n").Delayed(kLate);
  struct Case {
    const char* name;
    Answer first;                 // the answer to stage 41
    std::optional<Answer> second;  // none: the server's own answer
    int next_stage;
    StageLoadState next_state;
    bool dropped_line;
  };
  const Case cases[] = {
      {"answered after the next download", late_1, std::nullopt, 2, StageLoadState::kDownloading, true},
      {"answered while the next download is out", early_1, StageAnswer(*stage_2).Delayed(kLate), 2,
       StageLoadState::kDownloading, true},
      {"superseded by a stage file", late_1, std::nullopt, 3, StageLoadState::kReady, true},
      {"late failure", Answer::Drop().Delayed(kLate / 3), StageAnswer(*stage_2).Delayed(kLate), 2,
       StageLoadState::kDownloading, false},
  };
  const std::size_t waves_of_2 = CommittedStage(2).guests.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.ClearScripts();
    server_.ClearRequests();
    server_.Script(kEndpoint, c.first, 1);
    if (c.second) server_.Script(kEndpoint, *c.second, 1);
    log_.Clear();
    ASSERT_EQ(gm_->Init(41), StageLoadState::kDownloading);
    // The first request is at the server before the second load, so that it takes the first answer.
    ASSERT_TRUE(dorvana::testing::StepUntilReal([&] { world_->Tick(1.0 / 60.0); },
                                                [&] { return server_.CountOf(kEndpoint) == 1; }));
    EXPECT_EQ(gm_->Init(c.next_stage), c.next_state);
    ASSERT_TRUE(Drain());

    EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kReady);
    EXPECT_EQ(gm_->stageData.loaded_stage_id, c.next_stage);
    EXPECT_EQ(gm_->stageData.guests.size(), c.next_stage == 3 ? 2u : waves_of_2);
    EXPECT_EQ(log_.Contains("downloadStage.php answer for stage 41 dropped: no longer waited for"), c.dropped_line);
    EXPECT_FALSE(log_.ContainsSubstring("stage error"));
    EXPECT_FALSE(log_.ContainsSubstring("stage 41: status"));
  }
}

TEST_F(StageDownloadTest, AnswerAfterTheRecordIsGoneIsIgnored) {
  server_.Script(kEndpoint, StageAnswer("1,PK_1\n").Delayed(kLate), 1);
  {
    BWKStage stage;
    EXPECT_FALSE(stage.LoadStageDataV1(77));
    EXPECT_EQ(stage.load_state, StageLoadState::kDownloading);
  }
  ASSERT_TRUE(Drain());  // the answer must not touch the destroyed record
  EXPECT_EQ(server_.CountOf(kEndpoint), 1u);
  EXPECT_FALSE(log_.ContainsSubstring("downloadStage.php stage 77"));
  EXPECT_FALSE(log_.ContainsSubstring("dropped"));
}

TEST_F(StageDownloadTest, NoDownloadOnceTheGameQuits) {
  world_->Shutdown();
  BWKStage stage;
  EXPECT_FALSE(stage.LoadStageDataV1(44));
  EXPECT_EQ(stage.load_state, StageLoadState::kFailed);
  EXPECT_TRUE(log_.Contains("stage error : 44 (the game is quitting)"));
}

}  // namespace
