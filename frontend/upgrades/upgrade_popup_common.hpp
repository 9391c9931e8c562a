// What the character and pet upgrade popups share: the skins of their titles and buttons, the figures
// they show, and the way they send one purchase request at a time.
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/device.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "frontend/menu_scene.hpp"
#include "kitchen/prefab.hpp"
#include "screens/scene_build.hpp"
#include "profile/server_manager.hpp"

namespace upgrade_popup {

// A title or button skin: the plain sprite, or the neutral sliced one, with `caption` in the child
// labels "TitleLabel" and "ButtonLabel" (empty for the drawn ones).
inline void Skin(engine::SceneObject* object, std::string sprite_name, bool sliced, engine::ui::Border border,
                 std::string caption) {
  if (object == nullptr) return;
  scene_build::SetSpriteSkin(object, std::move(sprite_name), sliced ? std::optional(border) : std::nullopt);
  for (std::string_view child : {"TitleLabel", "ButtonLabel"})
    if (auto label = scene_build::ComponentAtPath<engine::ui::Label>(object, child)) label->set_text(caption);
}

// A figure made from `prefab` in `panel` for the popup to show: on the popup layer, at the panel's centre
// at `scale`, over its board and hidden until it is chosen. Null when the prefab makes nothing.
inline engine::SceneObject* MakeFigure(const Prefab& prefab, engine::SceneObject* panel, float scale) {
  engine::SceneObject* figure = prefab.Instantiate(panel);
  if (figure == nullptr) return nullptr;
  scene_build::SetLayer(*figure, scene_build::kPopupLayer);
  figure->transform().set_localPosition({0, 0, 0});
  figure->transform().set_localScale({scale, scale, scale});
  figure->set_sortingOrder(1);
  figure->SetActive(false);
  return figure;
}

// Sends one request of `popup` through `send(server, complete, error)`. Offline, the menu shows the
// network error and nothing is sent. Otherwise `popup.*out` stays set until the answer or the failure
// comes back; either reaches the popup (`onAnswer`, `onError`) only while it still lives.
template <class P, class Send>
void SendRequest(P& popup, bool P::*out, MenuScene* menu, Send send,
                 void (P::*onAnswer)(const ServerManager::Answer&), void (P::*onError)()) {
  if (!engine::device().InternetReachable()) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  auto* server = ServerManager::Instance();
  if (server == nullptr) return;
  popup.*out = true;
  auto self = popup.template ref_as<P>();
  send(*server,
       [self, out, onAnswer](const ServerManager::Answer& answer) {
         if (P* p = self.get()) {
           p->*out = false;
           (p->*onAnswer)(answer);
         }
       },
       [self, out, onError] {
         if (P* p = self.get()) {
           p->*out = false;
           (p->*onError)();
         }
       });
}

}  // namespace upgrade_popup
