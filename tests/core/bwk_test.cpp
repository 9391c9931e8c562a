// Framework utilities: the number formatter, the overlay canvas and its spinner, AddChild, and the
// device-identifier event.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/bwk.hpp"
#include "core/device_id_manager.hpp"
#include "engine/world.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

TEST(BWKToCommaStringTest, GroupsThousandsWithNoDecimals) {
  Harness h;
  h.world().device().SetSystemLanguage("English");
  struct Case {
    int value;
    const char* text;
  };
  // Values on both sides of a group boundary. The sign must not count as a digit: -999 gets no
  // comma, -1500 gets one. INT_MIN is here because its negation does not fit an int.
  const Case cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1,000"},
      {-1500, "-1,500"},  {1234567, "1,234,567"}, {-999, "-999"},
      {100000, "100,000"}, {INT_MIN, "-2,147,483,648"},
  };
  for (const Case& c : cases) EXPECT_EQ(BWK::ToCommaString(c.value), c.text) << c.value;
  EXPECT_EQ(BWK::ToCommaStringDec(1234567), "1,234,567");
}

// The language changes within one run, so the separator has to be looked up for each call: one
// remembered from the German line would fail the Korean one.
TEST(BWKToCommaStringTest, FollowsTheDevicesGrouping) {
  Harness h;
  h.world().device().SetSystemLanguage("German");
  EXPECT_EQ(BWK::ToCommaString(1234567), "1.234.567");
  h.world().device().SetSystemLanguage("Korean");
  EXPECT_EQ(BWK::ToCommaString(1234567), "1,234,567");
}

// Gives each test a world with an inactive canvas template whose child "Loading" carries the
// spinner's sprite. The world owns the template; canvas_template just points at it.
class BWKCanvasTest : public ::testing::Test {
 protected:
  BWKCanvasTest() {
    engine::SceneObject& root = h.world().CreateObject("CanvasTemplate");
    root.SetActive(false);  // a template, not a live canvas
    h.world().CreateObject("Loading", &root).AddComponent<engine::ui::Sprite>();
    canvas_template = &root.AddComponent<BWKCanvas>();
  }
  Harness h;
  BWKCanvas* canvas_template = nullptr;
};

TEST_F(BWKCanvasTest, InstallingTwiceLeavesOnlyTheSecondCanvas) {
  BWK::AttachCanvas(canvas_template, true, true);
  BWKCanvas* first = BWK::canvas.get();
  ASSERT_NE(first, nullptr);
  // The raw pointer `first` may dangle once the object is destroyed, so its end is checked through
  // a Ref, and `first` itself is compared only before the step.
  engine::Ref<engine::SceneObject> first_object = first->gameObject().ref();

  // The second installation goes through the component, whose creation is enough to replace the
  // canvas attached by the direct call.
  BWKCanvasComponent& installer = h.world().CreateObject("Installer").AddComponent<BWKCanvasComponent>(
      canvas_template->ref_as<BWKCanvas>());
  (void)installer;
  BWKCanvas* second = BWK::canvas.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  h.Step();
  EXPECT_FALSE(first_object);
  EXPECT_EQ(h.world().CountObjectsOfType<BWKCanvas>(), 1u);  // the template is inactive
}

TEST_F(BWKCanvasTest, NoTemplateKeepsThePreviousCanvas) {
  BWK::AttachCanvas(canvas_template, false, false);
  BWKCanvas* installed = BWK::canvas.get();
  BWK::AttachCanvas(nullptr, false, false);
  // A frame passes before the check, so that a delayed destruction of the installed canvas would
  // show as an empty Ref.
  h.Step();
  EXPECT_EQ(BWK::canvas.get(), installed);
}

TEST_F(BWKCanvasTest, SpinnerIsHiddenAtFirstAndTurnsOnlyWhileShown) {
  BWK::AttachCanvas(canvas_template, false, false);
  BWKCanvas* canvas = BWK::canvas.get();
  ASSERT_NE(canvas, nullptr);
  engine::SceneObject* spinner = canvas->spinner();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->name(), "Loading");
  ASSERT_TRUE(canvas->loading);
  EXPECT_EQ(&canvas->loading->gameObject(), spinner);
  EXPECT_FALSE(spinner->activeSelf());

  // Frames pass while the spinner is hidden, so an angle of 0 shows that it does not turn then.
  h.Step(30);
  EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles().z, 0.0f);

  BWK::ShowLoadingAnimation(true);
  h.Step(30);  // half a second at 60 frames a second
  // Half a turn in 30 frames is 6 degrees a frame, one full turn a second; the negative sign is
  // the direction. The tolerance allows for rounding over the frames.
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, -180.0f, 0.01f);

  BWK::ShowLoadingAnimation(false);
  // The angle must stay where it stopped: hiding neither resets it nor lets it run on for another
  // half turn.
  h.Step(30);
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, -180.0f, 0.01f);
}

TEST_F(BWKCanvasTest, TheCanvasGoesWithItsScene) {
  h.world().RegisterScene("Next", [](engine::World&) {});
  BWK::AttachCanvas(canvas_template, false, false);
  h.world().LoadScene("Next");
  h.Step();
  // BWK::canvas is shared by all scenes but its object is not, so after a scene change it is empty
  // until the next AttachCanvas.
  EXPECT_FALSE(BWK::canvas);
}

TEST(BWKAddChildTest, ResetsTheCopysTransformAndTakesTheParentsLayer) {
  Harness h;
  // Position, scale and rotation all differ from what a reset gives, so that a part left out of
  // the reset shows.
  h.world().RegisterTemplate("Test/part", [](engine::SceneObject& o) {
    o.transform().set_localPosition({5, 6, 7});
    o.transform().set_localScale({2, 2, 2});
    o.transform().set_localEulerAngles({0, 0, 45});
  });
  engine::SceneObject& parent = h.world().CreateObject("Parent");
  parent.set_layer(5);

  engine::SceneObject* child = BWK::AddChild(&parent, "Test/part");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parent(), &parent);
  EXPECT_EQ(child->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(child->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(child->transform().localEulerAngles(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(child->layer(), 5);

  // The overload that copies a live object instead of a named template.
  engine::SceneObject* copy = BWK::AddChild(&parent, child);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &parent);

  // Without a parent the copy keeps the template's own transform.
  engine::SceneObject* loose = BWK::AddChild(nullptr, "Test/part");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->transform().localPosition(), (engine::Vec3{5, 6, 7}));
  // An unknown template gives null, which callers have to test for.
  EXPECT_EQ(BWK::AddChild(&parent, "Test/missing"), nullptr);
}

TEST(DeviceIDManagerTest, HandlersRunInOrderTwiceWhenAddedTwiceAndNeverAfterRemovalOrTheirOwner) {
  Harness h;
  // The handler list is static and outlives a test. It is cleared here against leftovers, and
  // again at the end because these lambdas hold references to locals such as `calls`.
  DeviceIDManager::deviceIDHandler.Clear();
  std::vector<std::string> calls;
  const std::string id = h.world().device().Identifier();
  ASSERT_FALSE(id.empty());

  auto first = [&](const std::string& d) { calls.push_back("first " + d); };
  DeviceIDManager::AddHandler(first);
  DeviceIDManager::AddHandler(first);
  // Lambdas cannot be compared, so a handler is removed by what AddHandler returned for it.
  auto removed = DeviceIDManager::AddHandler([&](const std::string&) { calls.push_back("removed"); });
  engine::SceneObject& owner = h.world().CreateObject("Title");
  auto& component = owner.AddComponent<engine::Component>();
  // The life token ties the handler to the component: once the owner is destroyed and a frame has
  // passed, the call skips it.
  DeviceIDManager::AddHandler([&](const std::string&) { calls.push_back("owned"); }, component.life_token());

  DeviceIDManager::RemoveHandler(removed);
  h.world().Destroy(owner);
  h.Step();
  DeviceIDManager::GetDeviceID();

  EXPECT_EQ(calls, (std::vector<std::string>{"first " + id, "first " + id}));
  DeviceIDManager::deviceIDHandler.Clear();
  DeviceIDManager::GetDeviceID();  // no handler: the identifier is dropped
  EXPECT_EQ(calls.size(), 2u);
}

TEST(DeviceIDManagerTest, Md5OfKnownTexts) {
  struct Case {
    const char* text;
    const char* digest;
  };
  // MD5 appends a marker byte and an 8-byte length. 55 bytes would just fill a block of 64 (55 + 1
  // + 8); 56 need 65, so a second block is hashed.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // 56 and 64 bytes: the padding spills into a second block.
      {"12345678901234567890123456789012345678901234567890123456", "49f193adce178490e34d1b3a4ec0064c"},
      {"1234567890123456789012345678901234567890123456789012345678901234", "eb6c4179c0a7c82cc2828c1e6338e165"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceIDManager::calcMd5(c.text), c.digest) << c.text;
  // One character, three bytes in UTF-8: the digest runs over the bytes, not over characters.
  EXPECT_EQ(DeviceIDManager::calcMd5("가"), "c0c6e70680bf5a0abf36c4a5b1f3a1b2");  // UTF-8 bytes
}

}  // namespace
