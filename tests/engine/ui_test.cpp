/*
 * Checks the UI layer: spring and drag scrolling, recycled list rows, tween components, hit
 * testing, buttons, text handling and sprite properties. A test builds objects in a Harness world,
 * queues input or starts a motion, steps frames and compares what the widgets report. Queued
 * touches take effect in a step, so the checks follow an h.Step(). The scroll tests share a
 * fixture that counts change events, and they rest on one rule: the panel's position and its clip
 * offset cancel each other out.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/particles/particle_effect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/endless_list.hpp"
#include "engine/ui/event_listener.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/ui/tween_position.hpp"
#include "engine/ui/tween_scale.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/utf.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// A scroll view over a clipping panel (500 x 500 view around the panel's origin), with no camera, so that
// screen and world positions coincide.
struct ScrollFixture : ::testing::Test {
  Harness h;
  SceneObject& view_obj = h.world().CreateObject("ScrollView");
  ui::Panel& panel = view_obj.AddComponent<ui::Panel>();
  ui::ScrollView& view = view_obj.AddComponent<ui::ScrollView>();
  int changes = 0;
  // Sets up the clip region, centred on the panel with a size of 500 by 500, and counts each
  // change event the view raises. The tests use that count to see that moving the panel is
  // reported.
  ScrollFixture() {
    panel.set_clipping(ui::Panel::Clipping::SoftClip);
    panel.SetClipRegion({0, 0}, {500, 500});
    view.onValueChange.Add([this] { ++changes; });
  }
};

using SpringTest = ScrollFixture;

TEST_F(SpringTest, SpringApproachesItsTargetEndsExactlyOnItAndRaisesTheChangeEvent) {
  const Vec3 target{-7600, 0, 0};  // springing the map to (-x, 0, 0) ...
  bool finished = false;
  ui::SpringPanel& spring = ui::SpringPanel::Begin(view_obj, target, 100);
  // Set after Begin, which is early enough because the spring moves in the steps below.
  spring.onFinished = [&] { finished = true; };
  float last = (target - view_obj.transform().localPosition()).Length();
  int frames = 0;
  // The cap of 600 frames, ten seconds, ends the loop if the spring never settles; the check after
  // the loop then fails instead of hanging.
  while (spring.isRunning() && frames < 600) {
    h.Step();
    ++frames;
    const float now = (target - view_obj.transform().localPosition()).Length();
    // The distance may shrink or stay but not grow, so the spring must not swing past its target
    // and back.
    EXPECT_LE(now, last);
    last = now;
  }
  EXPECT_FALSE(spring.isRunning());
  EXPECT_TRUE(finished);
  EXPECT_GT(frames, 10);  // a glide, not a jump
  EXPECT_EQ(view_obj.transform().localPosition(), target);
  // At least one change event for each frame that was stepped.
  EXPECT_GE(changes, frames);
  EXPECT_FLOAT_EQ(panel.clipCenter().x, 7600);  // ... puts the clip centre at +x
}

TEST_F(SpringTest, PanelPositionPlusClipOffsetStaysConstant) {
  view.MoveRelative({-300, 40, 0});  // a horizontal view ignores the y part
  EXPECT_EQ(view_obj.transform().localPosition(), (Vec3{-300, 0, 0}));
  // The panel moves by -300 and its clip offset by +300, so the window stays in place on the
  // screen while the content slides under it.
  EXPECT_FLOAT_EQ(view_obj.transform().localPosition().x + panel.clipOffset().x, 0);
  view.Scroll(20);  // an impulse moves the view forward: content to the left
  // The impulse is worked off over the following frames, and the sum has to hold for this motion
  // as well as for the direct move above.
  h.Step(60);
  EXPECT_LT(view_obj.transform().localPosition().x, -300);
  EXPECT_FLOAT_EQ(view_obj.transform().localPosition().x + panel.clipOffset().x, 0);
  // Both parts have to go back to zero together; resetting one alone would shift the clip window.
  view.ResetPosition();
  EXPECT_EQ(view_obj.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(panel.clipOffset(), (Vec2{0, 0}));
}

using ScrollDragTest = ScrollFixture;

TEST_F(ScrollDragTest, ShortMoveIsATapLongMoveDragsTheViewInstead) {
  // A child of the view, so it travels with the content when the view is dragged.
  SceneObject& button = h.world().CreateObject("Stage", &view_obj);
  button.AddComponent<engine::BoxCollider>().size = {100, 100};
  button.AddComponent<ui::DragScrollView>();
  int clicks = 0;
  button.AddComponent<ui::Button>().AddListener([&](SceneObject& clicked) {
    EXPECT_EQ(&clicked, &button);
    ++clicks;
  });
  auto& in = h.world().input();
  // Press, move and release each get a step of their own, so the widgets see the movement while
  // the finger is still down.
  auto gesture = [&](float dx) {
    in.QueuePress({10, 10});
    h.Step();
    in.QueueMove({10 + dx, 10});
    h.Step();
    in.QueueRelease({10 + dx, 10});
    h.Step();
  };
  gesture(5);  // under the threshold
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view_obj.transform().localPosition().x, 0);
  gesture(-60);
  EXPECT_EQ(clicks, 1);
  // The bound is looser than the 60 units of finger travel, so the test does not fix how much of
  // the drag goes into passing the threshold.
  EXPECT_LT(view_obj.transform().localPosition().x, -40);
  EXPECT_GT(changes, 0);
  EXPECT_FLOAT_EQ(view_obj.transform().localPosition().x + panel.clipOffset().x, 0);
}

using EndlessListTest = ScrollFixture;

TEST_F(EndlessListTest, RecyclesAFewRowsOverALongList) {
  // The fixture's view scrolls sideways by default, as the test above shows, so a list that runs
  // downwards has to change this.
  view.movement = ui::ScrollView::Movement::Vertical;
  SceneObject& list_obj = h.world().CreateObject("List", &view_obj);
  auto& list = list_obj.AddComponent<ui::EndlessList>();
  list.itemSize = 100;
  std::vector<std::size_t> filled;
  list.makeRow = [&](SceneObject& parent) { return &h.world().CreateObject("Row", &parent); };
  list.fillRow = [&](SceneObject& row, std::size_t index) {
    filled.push_back(index);
    // The row must already be in its place when it is filled: index 3 belongs at y = -300.
    EXPECT_FLOAT_EQ(row.transform().localPosition().y, -100.0f * static_cast<float>(index));
  };
  list.SetData(1000);
  std::set<std::uint64_t> ids;
  std::set<std::size_t> seen;
  // 1000 moves of 100 units pass over the whole list, which is 1000 rows of 100 units.
  for (int step = 0; step < 1000; ++step) {
    view.MoveRelative({0, 100, 0});  // one row further down the list
    h.Step();
    for (std::size_t r = 0; r < list.rows().size(); ++r) {
      ids.insert(list.rows()[r]->id());
      // A row object can be without an item, which npos reports, and such a row must not count as
      // seen.
      if (list.IndexOfRow(r) != ui::EndlessList::npos) seen.insert(list.IndexOfRow(r));
    }
  }
  // The view is 500 high and shows about five rows of 100, so ten objects leave enough spares.
  EXPECT_LE(list.rows().size(), 10u);
  // Ids are gathered over the whole run, so a row destroyed and made anew would show up as an
  // extra id.
  EXPECT_EQ(ids.size(), list.rows().size());  // the same few objects all along
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(*seen.rbegin(), 999u);
  EXPECT_LT(filled.size(), 1100u);  // each row filled once as it comes into view, not every frame
}

TEST(UiTweenComponents, ForwardBackwardResetAndOneReplaceableFinishCallback) {
  Harness h;
  SceneObject& plus = h.world().CreateObject("plus1");
  auto& scale = plus.AddComponent<ui::TweenScale>();
  scale.from = {0, 0, 0};
  scale.to = {1, 1, 1};
  scale.duration = 0.5f;
  // Switched off first, so that the tween waits for PlayForward; an enabled one starts by itself,
  // as the alpha fade below does.
  scale.set_enabled(false);
  int first = 0, second = 0;
  scale.SetOnFinished([&] { ++first; });
  // Applies the from value at once, without a step.
  scale.ResetToBeginning();
  EXPECT_EQ(plus.transform().localScale(), (Vec3{0, 0, 0}));
  scale.PlayForward();
  // 15 frames are 0.25 s, half of the duration, so the scale should be near 0.5.
  h.Step(15);
  EXPECT_TRUE(scale.isRunning());
  EXPECT_NEAR(plus.transform().localScale().x, 0.5f, 0.05f);
  h.Step(30);
  EXPECT_FALSE(scale.isRunning());
  EXPECT_EQ(plus.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(first, 1);
  // Replaces the first callback instead of joining it: the way back raises second, and first stays
  // at 1.
  scale.SetOnFinished([&] { ++second; });
  scale.PlayReverse();
  h.Step(40);
  EXPECT_EQ(plus.transform().localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // A ping-pong alpha fade keeps running and stays within its range.
  auto& sprite = plus.AddComponent<ui::Sprite>();
  auto& fade = plus.AddComponent<ui::TweenAlpha>();
  fade.from = 0.1f;
  fade.to = 1.0f;
  fade.duration = 0.1f;
  fade.style = ui::Tweener::Style::PingPong;
  // 100 frames are about 1.67 s, or some eight swings up and down of 0.2 s each, so both ends of
  // the range are passed repeatedly.
  h.Step(100);
  EXPECT_TRUE(fade.isRunning());
  EXPECT_GE(sprite.alpha(), 0.1f - 1e-4f);
  EXPECT_LE(sprite.alpha(), 1.0f + 1e-4f);
}

// Quarter-second frames: a delay that runs out exactly on a frame leaves nothing of that frame for the
// tween, and a zero-length frame moves nothing; neither may end the tween before it has run its duration.
TEST(UiTweenComponents, DelaysEndingOnAFrameZeroFramesAndReversePlayRunTheWholeDuration) {
  struct Case {
    const char* what;
    bool reverse;
    float delay;
    bool zero_frame_first;
    std::vector<float> xs;  // x after each quarter-second frame; the last two frames are after the end
  };
  // With delay 0.1 the first frame has 0.15 s left for the tween, which is 0.15 / 0.5 of the way
  // to 10, so x is 3. The next frame brings it to 0.4 s and 8, and the third ends it.
  const Case cases[] = {
      {"delay 0.25", false, 0.25f, false, {0, 5, 10, 10}},
      {"delay 0.5", false, 0.5f, false, {0, 0, 5, 10, 10}},
      {"delay 0.1", false, 0.1f, false, {3, 8, 10, 10}},
      {"zero-length frame", false, 0.0f, true, {5, 10, 10}},
      {"reverse, delay 0.25", true, 0.25f, false, {10, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    Harness h({.dt = 0.25});
    SceneObject& o = h.world().CreateObject("Popup");
    auto& move = o.AddComponent<ui::TweenPosition>();
    move.from = {0, 0, 0};
    move.to = {10, 0, 0};
    move.duration = 0.5f;
    move.delay = c.delay;
    move.set_enabled(false);
    int finished = 0;
    move.SetOnFinished([&] { ++finished; });
    if (c.reverse) {
      // A new tween stands at its beginning, where a reverse play would have nowhere to go.
      // Putting the factor at 1 lets it run the full way from 10 to 0.
      move.set_tweenFactor(1);
      move.PlayReverse();
    } else {
      move.PlayForward();
    }
    if (c.zero_frame_first) {
      h.world().Tick(0);
      EXPECT_TRUE(move.isRunning()) << c.what;
      EXPECT_EQ(finished, 0) << c.what;
    }
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      h.Step();
      EXPECT_NEAR(o.transform().localPosition().x, c.xs[i], 1e-4) << c.what << ", frame " << i + 1;
      // As in the x samples, the end falls on the last frame but one, and the callback must not
      // run again on the frame after it.
      EXPECT_EQ(finished, i + 2 >= c.xs.size() ? 1 : 0) << c.what << ", frame " << i + 1;
    }
    EXPECT_FALSE(move.isRunning()) << c.what;
  }
}

TEST(UiTweenComponents, TweenersSpringsAndParticlesAdvanceAfterTheUpdatesBeforeTheLateUpdates) {
  Harness h({.dt = 0.25});
  SceneObject& o = h.world().CreateObject("Badge");
  auto& move = o.AddComponent<ui::TweenPosition>();
  move.to = {8, 0, 0};
  move.duration = 1;
  SceneObject& map = h.world().CreateObject("Map");
  ui::SpringPanel::Begin(map, {-100, 0, 0}, 100);
  auto& snow = h.world().CreateObject("Snow").AddComponent<engine::particles::ParticleEffect>();
  snow.Play();
  // Notes, in both of its own phases, the badge's x, whether the map has moved and whether there
  // are particles. One step then shows on which side of the two phases the motions advance.
  struct Probe : engine::Component {
    SceneObject* badge = nullptr;
    SceneObject* map = nullptr;
    engine::particles::ParticleEffect* snow = nullptr;
    std::vector<std::string> seen;
    void Note(const char* when) {
      seen.push_back(std::string(when) + " " + std::to_string(badge->transform().localPosition().x) + " " +
                     std::to_string(map->transform().localPosition().x < 0) + " " + std::to_string(snow->particleCount() > 0));
    }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
  };
  auto& probe = h.world().CreateObject("Probe").AddComponent<Probe>();
  probe.badge = &o;
  probe.map = &map;
  probe.snow = &snow;
  h.Step();
  // The update line still has the values from before the step. The late line has 0.25 s of a
  // one-second move to 8, which is 2, and a 1 for both the map and the snow.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"update 0.000000 0 0", "late 2.000000 1 1"}));
}

TEST(UiHitTest, TopmostByDepthAndTouchAreasSwitchedOffForASubtree) {
  Harness h;
  SceneObject& root = h.world().CreateObject("Ui");
  auto make = [&](const char* name, int depth) -> SceneObject& {
    SceneObject& o = h.world().CreateObject(name, &root);
    o.AddComponent<ui::Sprite>().set_depth(depth);
    o.AddComponent<engine::BoxCollider>().size = {200, 200};
    return o;
  };
  SceneObject& low = make("Low", 1);
  SceneObject& high = make("High", 5);
  // Made last but with a depth between the others, so the results below follow the depth and not
  // the order of creation.
  make("Mid", 3);
  EXPECT_EQ(ui::Ui().HitTest({0, 0}), &high);
  ui::SetTouchEnabled(high, false);
  EXPECT_EQ(ui::Ui().HitTest({0, 0})->name(), "Mid");
  // Switching off the root takes its children's touch areas with it, so nothing is left to hit.
  ui::SetTouchEnabled(root, false);
  EXPECT_EQ(ui::Ui().HitTest({0, 0}), nullptr);

  // A tap on an object whose touch area is off reaches nothing.
  int clicks = 0;
  ui::EventListener::Get(low).onClick = [&](SceneObject&) { ++clicks; };
  h.TapObject("Ui/Low");
  h.Step();
  EXPECT_EQ(clicks, 0);
  // Mid lies over Low at the same place, yet the tap must arrive: a tap by path goes to the object
  // it names and does not have to win on depth.
  ui::SetTouchEnabled(root, true);
  h.TapObject("Ui/Low");
  h.Step();
  EXPECT_EQ(clicks, 1);
}

TEST(UiHitTest, APathTapReachesOnlyWhatAnActiveCameraThatTakesTouchesSees) {
  Harness h;
  SceneObject& ui_root = h.world().CreateObject("Ui");
  SceneObject& cam_obj = h.world().CreateObject("Camera", &ui_root);
  auto& cam = cam_obj.AddComponent<engine::Camera>();
  // This camera sees the "UI" layer alone, so OK has to be put on that layer to be tapped.
  cam.culling_mask = engine::LayerMask({"UI"});
  SceneObject& ok = h.world().CreateObject("OK", &ui_root);
  ok.set_layer("UI");
  ok.AddComponent<engine::BoxCollider>();
  int clicks = 0;
  ok.AddComponent<ui::Button>().AddListener([&] { ++clicks; });
  SceneObject& map_button = h.world().CreateObject("Stage1");  // on "Default": no camera sees it
  map_button.AddComponent<engine::BoxCollider>();
  int map_clicks = 0;
  map_button.AddComponent<ui::Button>().AddListener([&] { ++map_clicks; });

  struct Step {
    const char* what;
    bool camera_active;
    bool camera_touch;
    int clicks;
  };
  // The rows run in order on the same objects, and the last one shows that switching the camera
  // back on restores the taps. Tests without a camera accept path taps, but here an inactive
  // camera still blocks them.
  const Step steps[] = {
      {"camera on", true, true, 1},
      {"camera object inactive", false, true, 0},
      {"camera refuses touches", true, false, 0},
      {"camera on again", true, true, 1},
  };
  for (const Step& s : steps) {
    cam_obj.SetActive(s.camera_active);
    cam.touch_enabled = s.camera_touch;
    // Reset for each row, while map_clicks runs on and has to stay 0 throughout.
    clicks = 0;
    h.TapObject("Ui/OK");
    h.TapObject("Stage1");
    h.Step();
    EXPECT_EQ(clicks, s.clicks) << s.what;
    EXPECT_EQ(map_clicks, 0) << s.what;
  }
}

TEST(UiButton, ClickSendsBoundMethodsTheClickedObjectAndSetOnlyReplacesBindings) {
  Harness h;
  SceneObject& box = h.world().CreateObject("Box");
  SceneObject& ok = h.world().CreateObject("OK", &box);
  auto& button = ok.AddComponent<ui::Button>();
  struct Receiver : engine::Component {
    std::vector<std::string> got;
    void Awake() override {
      RegisterMessage("OnOkRetry", [this](const engine::MessageArg& a) {
        // The message carries a reference to the clicked object. std::get throws if the argument
        // is of another type, so a changed argument type does not go unnoticed.
        auto r = std::get<engine::Ref<SceneObject>>(a);
        got.push_back(r ? r->name() : "none");
      });
    }
  };
  auto& receiver = box.AddComponent<Receiver>();
  // The receiver sits on the parent and is reached by object and method name, without the button
  // knowing its type.
  button.Bind(box.ref(), "OnOkRetry");
  h.TapObject("Box/OK");
  h.Step();
  EXPECT_EQ(receiver.got, std::vector<std::string>{"OK"});
  int replaced = 0;
  // Removes the earlier binding as well, so the receiver stays at one message while the new
  // handler counts the second tap.
  button.SetOnly([&](SceneObject&) { ++replaced; });
  h.TapObject("Box/OK");
  h.Step();
  EXPECT_EQ(receiver.got.size(), 1u);
  EXPECT_EQ(replaced, 1);
}

TEST(UiText, Utf16LengthsLabelLinesAndInputLimit) {
  struct Case {
    const char* text;
    std::size_t utf16;
  };
  // Lengths are in UTF-16 units, not bytes: twelve bytes of Hangul make 4, and four bytes of emoji
  // make 2. Bytes that form no valid sequence count one each. The "a\xff" "b" literal is split
  // because the b would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"", 0}, {"plonk", 5}, {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc", 4},  // four Hangul syllables
      {"\xf0\x9f\x98\x80", 2},                                                        // one emoji: a surrogate pair
      {"a\xff" "b", 3},                                                               // a stray byte counts once
      {"\xe2\x82", 2},                                                                // a cut-off sequence
  };
  for (const Case& c : cases) EXPECT_EQ(ui::Utf16Length(c.text), c.utf16) << c.text;
  EXPECT_EQ(ui::Utf16ToUtf8(ui::Utf8ToUtf16("\xea\xb0\x80\xf0\x9f\x98\x80")), "\xea\xb0\x80\xf0\x9f\x98\x80");

  Harness h;
  SceneObject& o = h.world().CreateObject("Label");
  auto& label = o.AddComponent<ui::Label>();
  // "\r\n" counts as one line break, and the carriage return must not stay on the end of the line
  // before it.
  label.set_text("Great Job!\nA free Spin has arrived.\r\nSpin");
  EXPECT_EQ(label.lines(), (std::vector<std::string>{"Great Job!", "A free Spin has arrived.", "Spin"}));

  auto& input = o.AddComponent<ui::TextInput>();
  input.characterLimit = 3;
  input.set_value("ab\xf0\x9f\x98\x80");  // the pair would straddle the limit: dropped whole
  EXPECT_EQ(input.value(), "ab");
  input.Clear();
  EXPECT_EQ(input.utf16Length(), 0u);
}

TEST(UiWidgets, SpriteFillBordersPixelPerfectAndRootHeight) {
  Harness h;
  // Registers the sprite with its size and a border of 30 on each side; the checks below read both
  // back through the sprite.
  ui::Atlases().Register("Menu", "none_button_264x90", {264, 90}, {30, 30, 30, 30});
  SceneObject& o = h.world().CreateObject("OK");
  auto& sprite = o.AddComponent<ui::Sprite>();
  sprite.set_atlas("Menu");
  sprite.set_spriteName("none_button_264x90");
  sprite.set_type(ui::Sprite::Type::Sliced);
  EXPECT_EQ(sprite.border(), (ui::Border{30, 30, 30, 30}));
  // A border set on the sprite itself takes the place of the one from the atlas.
  sprite.set_border({100, 0, 100, 0});
  EXPECT_EQ(sprite.border(), (ui::Border{100, 0, 100, 0}));
  sprite.MakePixelPerfect();
  EXPECT_EQ(sprite.size(), (Vec2{264, 90}));
  // The fill amount is clamped to the range 0 to 1, so 1.5 reads back as 1 and -0.2 as 0.
  sprite.set_fillAmount(1.5f);
  EXPECT_EQ(sprite.fillAmount(), 1.0f);
  sprite.set_fillAmount(-0.2f);
  EXPECT_EQ(sprite.fillAmount(), 0.0f);

  auto& panel = o.AddComponent<ui::Panel>();
  panel.set_alpha(0.5f);
  sprite.set_alpha(0.5f);
  // The panel's alpha multiplies the sprite's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(sprite.finalAlpha(), 0.25f);

  h.world().device().SetScreenSize(1280, 600);
  auto& root = h.world().CreateObject("UIRoot").AddComponent<ui::UIRoot>();
  // The screen height of 600 is below the minimum, so the minimum of 720 applies. Further down,
  // 1400 is above 1152 and the screen height itself is used. No step is needed after either
  // change.
  root.minimumHeight = 720;
  EXPECT_EQ(root.activeHeight(), 720);
  root.minimumHeight = 1152;
  h.world().device().SetScreenSize(1280, 1400);
  EXPECT_EQ(root.activeHeight(), 1400);
}

}  // namespace
