// The copy of the stored stage scores made when the player leaves the title scene.
#include <gtest/gtest.h>

#include "core/bwk_stage.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

TEST(BWKStageScores, CopiesStoredScoresBelowTheProgress) {
  dorvana::testing::Harness h;
  UserManager* user = Singleton<UserManager>::Instance();
  ASSERT_NE(user, nullptr);
  user->SetStageScore(0, 0, 2);
  user->SetStageScore(0, 1, 3);
  user->SetStageScore(0, 2, 5);  // at the progress: not yet reached, so not copied
  user->set_stage_progress(2);
  user->stage_scores[7] = 9;

  Brasswick::BWKStage::LoadStoreStageIds();
  EXPECT_EQ(user->stage_scores[0], 2);
  EXPECT_EQ(user->stage_scores[1], 3);
  EXPECT_EQ(user->stage_scores[2], 0);
  EXPECT_EQ(user->stage_scores[7], 0);
  EXPECT_TRUE(h.log().Contains("!!!Load Store Stage Lock"));
  EXPECT_TRUE(h.log().Contains("STAGE_PRO = 2"));
  EXPECT_TRUE(h.log().Contains("STAGE_LOCK = " + std::to_string(user->stage_lock())));
  EXPECT_TRUE(h.log().Contains("STAGE_LIMIT = 60"));
  EXPECT_TRUE(h.log().Contains("UpgradeEquipMappingFromProductId Error 34"));  // ProductIdSetting ran
}

TEST(BWKStageScores, StoredProgressBeyondTheTableIsBounded) {
  dorvana::testing::Harness h;
  UserManager* user = Singleton<UserManager>::Instance();
  ASSERT_NE(user, nullptr);
  user->SetStageScore(0, 4999, 4);
  user->set_stage_progress(1 << 30);
  Brasswick::BWKStage::LoadStoreStageIds();
  EXPECT_EQ(user->stage_scores[4999], 4);
  EXPECT_TRUE(h.log().Contains("STAGE_PRO = " + std::to_string(1 << 30)));  // the stored value is kept

  user->set_stage_progress(-5);
  Brasswick::BWKStage::LoadStoreStageIds();
  EXPECT_EQ(user->stage_scores[4999], 0);
}

}  // namespace
