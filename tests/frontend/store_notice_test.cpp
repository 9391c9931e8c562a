// The title tells the player, once each, that the device's saved data was unusable and started afresh, or
// that progress cannot be saved; the title goes on to the menu either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/game_config_manager.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/label.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/start_scene.hpp"
#include "frontend/store_notice.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBox = "StartScene/Popup/StoreNotice";

class StoreNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dorvana-store-notice-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    h_.reset();
    fs::remove_all(dir_);
  }

  // The title on a device whose preferences come from `open`, against the fake server.
  void EnterTitle(std::function<std::unique_ptr<engine::Prefs>()> open) {
    HarnessOptions options;
    options.make_prefs = std::move(open);
    h_ = std::make_unique<Harness>(options);
    ASSERT_TRUE(server_.Start());
    h_->settings().Set("server_url", server_.base_url());
    h_->settings().Set("http_timeout", "5");
    RegisterGameScenes(h_->world());
    h_->LoadSceneNow("StartScene");
    h_->Step();
  }
  engine::SceneObject* Box() { return h_->world().FindPath(kBox); }
  bool BoxShown() { return Box() != nullptr && Box()->activeInHierarchy(); }
  std::string BoxText() { return Box()->FindChild("Message")->GetComponent<engine::ui::Label>()->text(); }
  StartScene* Title() {
    engine::SceneObject* o = h_->world().FindObject("StartScene");
    return o ? o->GetComponent<StartScene>() : nullptr;
  }
  // The title's road goes on: the login ends at the touch to start, and a touch reaches the menu.
  void ExpectTheTitleGoesOnToTheMenu() {
    ASSERT_TRUE(StepUntilReal([&] { h_->Step(); },
                              [&] { return Title() != nullptr && Title()->state == StartScene::STATE_COMPLETE; }, 30))
        << "the title never reached the touch to start";
    h_->Tap({640, 360});
    ASSERT_TRUE(h_->StepUntil([&] { return h_->world().activeSceneName() == "MenuScene"; }, 600));
  }

  fs::path dir_;
  FakeGameServer server_;
  std::unique_ptr<Harness> h_;
};

TEST_F(StoreNoticeTest, ADamagedStoreIsToldOnceAndTheTitleGoesOn) {
  const fs::path file = dir_ / "prefs.sqlite";
  std::ofstream(file, std::ios::binary) << "this is not a preferences database, only some damaged bytes";
  EnterTitle([file] { return engine::Prefs::OpenFile(file); });
  ASSERT_TRUE(h_->StepUntil([&] { return BoxShown(); }, 120)) << "no notice on the title";
  EXPECT_EQ(BoxText(), StoreNotice::kStartedAfreshText);
  h_->TapObject(std::string(kBox) + "/OK");
  ASSERT_TRUE(h_->StepUntil([&] { return !BoxShown(); }, 60)) << "OK does not close the notice";
  // A fresh store works: nothing more to tell, on this title or the next one.
  h_->Step(30);
  EXPECT_FALSE(BoxShown());
  ExpectTheTitleGoesOnToTheMenu();
  h_->LoadSceneNow("StartScene");
  h_->Step(30);
  EXPECT_FALSE(BoxShown()) << "the notice is told once";
}

TEST_F(StoreNoticeTest, AStoreThatCannotBeWrittenIsToldOnceAndTheTitleGoesOn) {
  // No folder can be made under a plain file: the game keeps its preferences in memory only.
  const fs::path blocker = dir_ / "plain-file";
  std::ofstream(blocker) << "x";
  EnterTitle([blocker] { return engine::Prefs::OpenFile(blocker / "data" / "prefs.sqlite"); });
  ASSERT_TRUE(h_->StepUntil([&] { return BoxShown(); }, 120)) << "no notice on the title";
  EXPECT_EQ(BoxText(), StoreNotice::kCannotSaveText);
  h_->TapObject(std::string(kBox) + "/OK");
  ASSERT_TRUE(h_->StepUntil([&] { return !BoxShown(); }, 60)) << "OK does not close the notice";
  ExpectTheTitleGoesOnToTheMenu();
  h_->LoadSceneNow("StartScene");
  h_->Step(30);
  EXPECT_FALSE(BoxShown()) << "the notice is told once";
}

TEST_F(StoreNoticeTest, ASoundStoreTellsNothing) {
  const fs::path file = dir_ / "prefs.sqlite";
  EnterTitle([file] { return engine::Prefs::OpenFile(file); });
  h_->Step(60);
  ASSERT_NE(Box(), nullptr);
  EXPECT_FALSE(BoxShown());
}

}  // namespace
}  // namespace dorvana::testing
