// A loaded "MenuScene" on a harness, reached as after a title start, with paths to its boxes.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {

inline const std::string kMessageBox = "MenuScene/Popup/NotificationPanel/MessageBoxBlue";
inline const std::string kConfirmBox = "MenuScene/Popup/NotificationPanel/MessageBoxBrown";

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(h.world());
    GameManager::Instance()->passStartScene = true;
    UserManager::Instance()->last_login_datetime = h.clock().Now();
    h.LoadSceneNow("MenuScene");
    h.Step();
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
    ASSERT_NE(menu, nullptr);
  }

  engine::SceneObject* Find(const std::string& path) { return h.world().FindPath(path); }
  bool Active(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  bool PopupActive(MenuScene::PopupIndex i) { return menu->GetPopupGameObject(i)->activeSelf(); }
  // Opens a popup the normal way and waits until its slide-in has ended.
  void OpenAndSettle(MenuScene::PopupIndex i) {
    menu->StartPopup(i);
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  }
  void TapNextFrame(const std::string& path) {
    h.TapObject(path);
    h.Step();
  }

  Harness h;
  MenuScene* menu = nullptr;
};

}  // namespace dorvana::testing
