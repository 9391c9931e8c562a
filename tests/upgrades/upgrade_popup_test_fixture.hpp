// A loaded "MenuScene" on the fake game server, for the character and pet upgrade popups: texts and
// sprite names are read below the popup's panel.
#pragma once
#include <string>
#include <utility>

#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"

namespace dorvana::testing {

class UpgradePopupTest : public MenuServerTest {
 protected:
  explicit UpgradePopupTest(std::string panel) : panel_(std::move(panel)) {}
  std::string Text(const std::string& path) { return Find(panel_ + "/" + path)->GetComponent<engine::ui::Label>()->text(); }
  std::string SpriteName(const std::string& path) {
    return Find(panel_ + "/" + path)->GetComponent<engine::ui::Sprite>()->spriteName();
  }
  static UserManager* user() { return UserManager::Instance(); }

 private:
  std::string panel_;
};

}  // namespace dorvana::testing
