// Builds "StartScene": the title with its progress and touch-to-start captions, the logo, the two boxes,
// the consent panels, the saved-data notice, and the scene's "AdManager" and reminder-notification objects.
#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "frontend/start_scene.hpp"
#include "frontend/store_notice.hpp"
#include "profile/admob_manager.hpp"
#include "profile/mobile_noti.hpp"

using engine::SceneObject;
using namespace scene_build;

// The object names and their nesting are a contract with StartScene, which finds its parts by
// path, such as "Title/BottomCenter/LabelLoading"; a renamed child would leave an empty reference
// there.
void BuildStartScene(engine::World& world) {
  world.CreateObject(std::string(AdmobManager::kObjectName)).AddComponent<AdmobManager>();
  world.CreateObject("MobileNoti").AddComponent<MobileNoti>();

  SceneObject& root = world.CreateObject("StartScene");
  // Kept inactive while the tree is built: Awake looks its children up once, so they have to exist
  // before the root goes active at the end.
  root.SetActive(false);
  root.AddComponent<engine::ui::UIRoot>();
  StartScene& title = root.AddComponent<StartScene>();
  engine::Ref<StartScene> self = title.ref_as<StartScene>();
  // Turns a method of the title into a click callback that does nothing once the title has gone.
  auto bind = [self](void (StartScene::*handler)()) {
    return [self, handler] {
      if (StartScene* t = self.get()) (t->*handler)();
    };
  };
  Child(root, "Camera").AddComponent<engine::Camera>();
  SceneObject& title_object = SpriteChild(root, "Title", "title_bg", {1280, 720});
  SceneObject& bottom = Child(title_object, "BottomCenter", {0, -280, 0});
  LabelChild(bottom, "LabelLoading");
  LabelChild(bottom, "TouchToStartLabel", {}, {0, 40, 0});
  SceneObject& logo = Child(root, "TitleLogo", {0, 120, 0});
  SpriteChild(logo, "TitleTextKr", "title_text_kr", {600, 200});
  SpriteChild(logo, "TitleTextEn", "title_text_en", {600, 200});
  SceneObject& two = Child(root, "TwoObject");
  // Stays hidden until MainGameStart shows it together with the touch caption.
  two.SetActive(false);
  LabelChild(root, "LabelState");

  // The blue and brown boxes are not hidden here; StartScene::Start does that before the login
  // begins.
  SceneObject& popup = Child(root, "Popup");
  SceneObject& blue = SpriteChild(popup, "MessageBoxBlue", "messagebox_bg_blue", {640, 400});
  LabelChild(SpriteChild(blue, "Title", "messagebox_title_brown", {506, 76}, {0, 170, 0}), "TitleLabel");
  // MessageBox binds this button to the same method again each time it opens the box.
  LabelChild(ButtonChild(blue, "OK", "messagebox_ok_brown", {264, 90}, {0, -130, 0}, bind(&StartScene::ButtonMessageBox)),
             "ButtonLabel");
  LabelChild(blue, "Message", {}, {0, 20, 0});
  SceneObject& brown = SpriteChild(popup, "MessageBoxBrown", "messagebox_bg_brown", {640, 400});
  // A button here, but a plain sprite in the blue box, because ShowConfirmBox binds the cancel
  // action to it. The three buttons get no handler now, since their actions differ with each
  // opening.
  LabelChild(ButtonChild(brown, "Title", "messagebox_title_brown", {506, 76}, {0, 170, 0}), "TitleLabel");
  LabelChild(ButtonChild(brown, "OK", "messagebox_ok_brown", {264, 90}, {150, -130, 0}), "ButtonLabel");
  LabelChild(ButtonChild(brown, "Cancel", "messagebox_cancel_brown", {264, 90}, {-150, -130, 0}), "ButtonLabel");
  LabelChild(brown, "Message", {}, {0, 20, 0});

  // The consent panels are shown only by the scene itself; the title's code never enters their states.
  SceneObject& agreements = SpriteChild(popup, "Agreements", "agreements_bg", {900, 600});
  // Both start with the sprite "agree", the unticked state that ToggleAgreement reads from the
  // name.
  ButtonChild(agreements, "Agree1", "agree", {60, 60}, {-300, 50, 0}, bind(&StartScene::ButtonAgree1));
  ButtonChild(agreements, "Agree2", "agree", {60, 60}, {-300, -50, 0}, bind(&StartScene::ButtonAgree2));
  SceneObject& gdpr = SpriteChild(popup, "GDPRAgreements", "gdpr_bg", {900, 600});
  ButtonChild(gdpr, "Agree", "agree_button", {264, 90}, {0, -200, 0}, bind(&StartScene::ButtonAgreeGDPR));
  ButtonChild(gdpr, "LearnMore", "learn_more", {264, 90}, {0, -100, 0}, bind(&StartScene::LearnMore));
  for (SceneObject* panel : {&agreements, &gdpr}) {
    auto& fade = panel->AddComponent<engine::ui::TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = 0.3f;
    // The fade from 1 to 0 waits, disabled, until a consent handler calls PlayForward.
    fade.set_enabled(false);
    panel->SetActive(false);
  }

  // The word about the device's saved data, over everything else the title shows.
  SceneObject& notice_box = SpriteChild(popup, "StoreNotice", "messagebox_bg_blue", {640, 400});
  LabelChild(notice_box, "Message", {}, {0, 20, 0});
  // The component sits on the root and not on its box, which starts hidden; the box is handed over
  // before the root goes active.
  StoreNotice& notice = root.AddComponent<StoreNotice>();
  notice.box = notice_box.ref();
  LabelChild(ButtonChild(notice_box, "OK", "messagebox_ok_brown", {264, 90}, {0, -130, 0},
                         [n = notice.ref_as<StoreNotice>()] {
                           if (StoreNotice* s = n.get()) s->ButtonOK();
                         }),
             "ButtonLabel", "OK");
  notice_box.SetActive(false);
  root.SetActive(true);
}
