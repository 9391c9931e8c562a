// Stage preparation through GameManager::Init: a stage file, the download seam and its answers.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "kitchen/bwk_stage.hpp"

namespace {

using Brasswick::BWKStage;
using Brasswick::StageLoadState;

struct Request {
  int stage_id;
  BWKStage::DownloadComplete complete;
  BWKStage::DownloadError error;
};

class StageDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("dorvana-stage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "Stages");
    WriteStage(3, "MISSION,0,0\nSTAR,10,20,30,40,50\nCHAIR,2,Y,Y,,\nNONE,1,PK_1,,,,,\nNONE,2,KB_1,,,,,\n");
    WriteStage(6, "MISSION,0,0\nNONE,1,PK_1,,,,\n");  // six fields: too short for a wave
    engine::Log::SetEcho(false);
    engine::WorldOptions options;
    options.prefs = engine::Prefs::InMemory();
    options.resources_root = root_;
    world_ = std::make_unique<engine::World>(std::move(options));
    gm_ = Singleton<GameManager>::Instance();
    ASSERT_NE(gm_, nullptr);
    BWKStage::downloadStageRequest = [this](int id, BWKStage::DownloadComplete ok, BWKStage::DownloadError err) {
      requests_.push_back({id, std::move(ok), std::move(err)});
    };
  }

  void TearDown() override {
    BWKStage::downloadStageRequest = nullptr;
    world_.reset();
    std::filesystem::remove_all(root_);
  }

  void WriteStage(int id, const std::string& text) {
    std::ofstream(root_ / "Stages" / ("stage_" + std::to_string(id) + ".txt")) << text;
  }

  static std::string Answer(const std::string& stage_data) {
    return "{\"status\":0,\"stageData\":\"" + stage_data + "\"}";
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::World> world_;
  engine::LogCapture log_;
  GameManager* gm_ = nullptr;
  std::vector<Request> requests_;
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
  EXPECT_TRUE(requests_.empty());
}

TEST_F(StageDownloadTest, MalformedStageFileFailsAndKeepsNothingHalfLoaded) {
  ASSERT_EQ(gm_->Init(3), StageLoadState::kReady);
  EXPECT_EQ(gm_->Init(6), StageLoadState::kFailed);
  EXPECT_TRUE(log_.Contains("Stage refused: Stages/stage_6 line 2 needs at least 7 fields"));
  EXPECT_EQ(gm_->stageData.loaded_stage_id, 3);  // not the refused stage
  EXPECT_EQ(gm_->stageData.guests.size(), 2u);
}

TEST_F(StageDownloadTest, MissingStageIsDownloadedAndBoundToItsId) {
  EXPECT_EQ(gm_->Init(41), StageLoadState::kDownloading);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].stage_id, 41);
  EXPECT_EQ(gm_->stageData.download_stage_id, 41);

  requests_[0].complete(Answer("M,2,60\\nS,5,6,7,8,9\\nC,3,R,G,B,,\\n7,PK_1,P2,8,KB_1\\n"));
  EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kReady);
  EXPECT_EQ(gm_->stageData.loaded_stage_id, 41);
  EXPECT_EQ(gm_->stageData.mission, Brasswick::MISSION_TIME);
  EXPECT_EQ(gm_->stageData.guestCount(), 2);
  // The log carries the answer's status and length, never the answer itself.
  EXPECT_TRUE(log_.ContainsSubstring("downloadStage.php stage 41: status 0, length "));
  EXPECT_FALSE(log_.ContainsSubstring("PK_1"));
}

TEST_F(StageDownloadTest, DownloadsWhenTheConfigurationAsksEvenWithAFile) {
  gm_->StageDownloadSystem = true;
  EXPECT_EQ(gm_->Init(3), StageLoadState::kDownloading);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].stage_id, 3);
}

TEST_F(StageDownloadTest, AnswerForAnEarlierRequestIsDropped) {
  ASSERT_EQ(gm_->Init(41), StageLoadState::kDownloading);
  ASSERT_EQ(gm_->Init(42), StageLoadState::kDownloading);
  ASSERT_EQ(requests_.size(), 2u);
  requests_[0].complete(Answer("1,PK_1\\n"));
  EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kDownloading);
  EXPECT_TRUE(log_.Contains("downloadStage.php answer dropped: no longer waited for (stage 42)"));
  requests_[0].error();  // a late failure of the old request changes nothing either
  EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kDownloading);

  requests_[1].complete(Answer("2,KB_1\\n2,KB_2\\n"));
  EXPECT_EQ(gm_->stageData.loaded_stage_id, 42);
  EXPECT_EQ(gm_->stageData.guests.size(), 2u);

  // A stage file chosen while a download is out supersedes it too.
  ASSERT_EQ(gm_->Init(43), StageLoadState::kDownloading);
  ASSERT_EQ(gm_->Init(3), StageLoadState::kReady);
  requests_[2].complete(Answer("1,PK_1\\n"));
  EXPECT_EQ(gm_->stageData.loaded_stage_id, 3);
}

TEST_F(StageDownloadTest, RefusedAnswersFailAndLeaveTheRecord) {
  struct Case {
    std::string answer;
    std::string log;
  };
  const Case cases[] = {
      {"{\"status\":-1,\"stageData\":\"1,PK_1\"}", "Stage download refused: stage 41: status -1"},
      {"{\"status\":\"7\"}", "Stage download refused: stage 41: status 7"},
      {"{\"status\":0}", "Stage download refused: stage 41: no \"stageData\""},
      {"{\"stageData\":12}", "Stage download refused: stage 41: \"stageData\" is not a text"},
      {"<html>busy</html>", "Stage download refused: stage 41: the answer is not a JSON object"},
      {Answer("1,PK_1\\n\\n2,KB_1"), "Stage download refused: stage 41: line 2 empty line"},
      {Answer("25,PK_1"), "Stage download refused: stage 41: line 1 first guest kind 25 is out of range (1 to 23)"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(gm_->Init(3), StageLoadState::kReady);
    requests_.clear();
    ASSERT_EQ(gm_->Init(41), StageLoadState::kDownloading);
    requests_.at(0).complete(c.answer);
    EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kFailed) << c.answer;
    EXPECT_TRUE(log_.Contains(c.log)) << c.answer;
    EXPECT_EQ(gm_->stageData.loaded_stage_id, 3) << c.answer;
    EXPECT_EQ(gm_->stageData.guests.size(), 2u) << c.answer;
  }
}

TEST_F(StageDownloadTest, TransportFailureAndNoClient) {
  ASSERT_EQ(gm_->Init(41), StageLoadState::kDownloading);
  requests_.at(0).error();
  EXPECT_EQ(gm_->stageData.load_state, StageLoadState::kFailed);
  EXPECT_TRUE(log_.Contains("stage error : 41"));

  BWKStage::downloadStageRequest = nullptr;
  EXPECT_EQ(gm_->Init(44), StageLoadState::kFailed);
  EXPECT_TRUE(log_.Contains("stage error : 44 (no stage download available)"));
}

TEST_F(StageDownloadTest, AnswerAfterTheRecordIsGoneIsIgnored) {
  BWKStage::DownloadComplete late;
  {
    BWKStage stage;
    stage.download_stage_id = -1;
    BWKStage::downloadStageRequest = [&](int, BWKStage::DownloadComplete ok, BWKStage::DownloadError) {
      late = std::move(ok);
    };
    EXPECT_FALSE(stage.LoadStageDataV1(77));
  }
  ASSERT_TRUE(late);
  late(Answer("1,PK_1\\n"));  // must not touch the destroyed record
  EXPECT_FALSE(log_.ContainsSubstring("downloadStage.php stage 77"));
}

}  // namespace
