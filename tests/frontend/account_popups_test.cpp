// The options, language, nickname and device-transfer popups against the fake game server, and the title
// restarts they lead to.
#include <gtest/gtest.h>

#include "core/game_config_manager.hpp"
#include "core/sound_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/device.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_input.hpp"
#include "frontend/device_change_popup.hpp"
#include "frontend/language_list_slot.hpp"
#include "frontend/language_popup.hpp"
#include "frontend/nick_name_popup.hpp"
#include "frontend/option_popup.hpp"
#include "frontend/start_scene.hpp"
#include "profile/data_controller.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

const std::string kNickPopup = "MenuScene/Popup/NickNamePopup";
const std::string kTransferPopup = "MenuScene/Popup/DeviceChangePopup";
const std::string kOptionPopup = "MenuScene/Popup/OptionPopup";

class AccountTest : public MenuServerTest {
 protected:
  // Puts the text straight into the input's value without key events. The popup has to exist with
  // a Panel/Input child, since the lookup is dereferenced unchecked.
  void Type(const std::string& popup, const std::string& text) {
    Find(popup + "/Panel/Input")->GetComponent<engine::ui::TextInput>()->set_value(text);
  }
  // Lists the endpoints requested after the first call to the given one, in order. Config fetches
  // are left out, and so are repeats of the given endpoint itself, so a second call to it has to
  // be checked with CountOf. The result is also empty when the endpoint was not requested at all.
  std::vector<std::string> EndpointsAfter(std::string_view first) {
    std::vector<std::string> out;
    bool seen = false;
    for (const auto& r : server.requests()) {
      if (r.endpoint == first) seen = true;
      else if (seen && r.endpoint.find("config.json") == std::string::npos) out.push_back(r.endpoint);
    }
    return out;
  }
  // Null while the title scene is not loaded, which is why the RunUntil conditions test the
  // pointer before they read its state.
  StartScene* title() {
    engine::SceneObject* o = h.world().FindObject("StartScene");
    return o ? o->GetComponent<StartScene>() : nullptr;
  }

};

// ---------------------------------------------------------------- nickname

TEST_F(AccountTest, NicknameLengthsAreCountedInUtf16Units) {
  // Selects the local mode, in which the popup decides on the nickname without a request.
  GameConfigManager::SetDBMoved(1);
  const std::string minimum = GameManager::GetGameString(GameStringData::kString_Nick_Minimum4);
  const std::string maximum = GameManager::GetGameString(GameStringData::kString_Nick_Maximum16);
  struct Case {
    std::string nick;
    std::string refusal;  // empty: taken
  };
  // Both limits are inclusive: 4 and 16 units pass, 3 and 17 do not. The emoji cases tell the ways
  // of counting apart. "a" plus the emoji is 5 UTF-8 bytes but 3 units, so a byte count would
  // accept it; "ab" plus the emoji is 3 code points but 4 units, so a code point count would
  // refuse it.
  const Case cases[] = {
      {"abc", minimum},
      {"abcd", ""},
      {std::string(16, 'n'), ""},
      {std::string(17, 'n'), maximum},
      {"a\xF0\x9F\x98\x80", minimum},  // an emoji is two units: 3 in all
      {"ab\xF0\x9F\x98\x80", ""},      // 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    // An accepted case changes the nick and sets the changed flag, so both are put back before the
    // next one.
    UserManager::Instance()->set_nick("plonk");
    GameConfigManager::SetDBDataChanged(false);
    OpenAndSettle(MenuScene::kPopupNickName);
    // Without this, a refusal left by the case before could be read as the result of an accepted
    // nick.
    Find(kNickPopup + "/Panel/Label")->GetComponent<engine::ui::Label>()->set_text({});
    Type(kNickPopup, c.nick);
    menu->GetPopup<NickNamePopup>(MenuScene::kPopupNickName)->ButtonOK();
    EXPECT_EQ(Text(kNickPopup + "/Panel/Label"), c.refusal);
    EXPECT_EQ(UserManager::Instance()->nick(), c.refusal.empty() ? c.nick : "plonk");
    // Only an accepted nick marks the local data as changed; a refusal must leave nothing to save.
    EXPECT_EQ(GameConfigManager::DBDataChanged(), c.refusal.empty());
    EXPECT_EQ(PopupActive(MenuScene::kPopupNickName), !c.refusal.empty());
    // A refused nick leaves the popup open, so it is hidden directly before the next case opens it
    // again.
    menu->GetPopupGameObject(MenuScene::kPopupNickName)->SetActive(false);
  }
  EXPECT_EQ(server.CountOf("nickRequest.php"), 0u) << "the local mode sends nothing";
}

TEST_F(AccountTest, NicknameAnswersAreCheckedBeforeAnythingIsApplied) {
  const std::string occupied = GameManager::GetGameString(GameStringData::kString_Nick_Occupied);
  const std::string unknown = GameManager::GetString(StringData::kStringErrorUnknown);
  struct Case {
    const char* what;
    Answer answer;
    std::string nick_after, label, box;
    bool stays_open;
  };
  // The four answers separate what is applied from what is shown. A negative status closes the
  // popup even though a nick came along, while an unreadable answer keeps it open. With status 0,
  // "already" fills the label and "nick" is applied independently of it, so the third case takes
  // "abcd2" and still reports "abcd" as occupied.
  const Case cases[] = {
      {"refused with a nick", Answer::Json({{"status", -1}, {"nick", "taken"}, {"gold", 1}}), "plonk", "", unknown, false},
      {"not JSON", Answer::Text("<html>busy</html>", "text/html"), "plonk", "", unknown, true},
      {"occupied and a nick", Answer::Json({{"status", 0}, {"already", "abcd"}, {"nick", "abcd2"}}), "abcd2",
       "abcd" + occupied, "", false},
      {"occupied only", Answer::Json({{"status", 0}, {"already", "abcd"}}), "plonk", "abcd" + occupied, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserManager::Instance()->set_nick("plonk");
    // Differs from the gold of 1 in the refused answer, so applying that answer would show.
    UserManager::Instance()->set_gold(700);
    // Drops the script of the case before, so that this case gets its own answer.
    server.ClearScripts();
    server.Script("nickRequest.php", c.answer);
    OpenAndSettle(MenuScene::kPopupNickName);
    Find(kNickPopup + "/Panel/Label")->GetComponent<engine::ui::Label>()->set_text({});
    Type(kNickPopup, "abcd");
    menu->GetPopup<NickNamePopup>(MenuScene::kPopupNickName)->ButtonOK();
    // The answer arrives asynchronously; the checks below mean nothing until the request has been
    // finished.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(UserManager::Instance()->nick(), c.nick_after);
    EXPECT_EQ(UserManager::Instance()->gold(), 700) << "a refusal applies no record key";
    EXPECT_EQ(Text(kNickPopup + "/Panel/Label"), c.label);
    EXPECT_EQ(Active(kMessageBox), !c.box.empty());
    if (!c.box.empty()) {
      EXPECT_EQ(Text(kMessageBox + "/Message"), c.box);
    }
    EXPECT_EQ(PopupActive(MenuScene::kPopupNickName), c.stays_open);
    // Where the popup stays open the typed nick has to survive, so that the player can correct it
    // instead of starting over.
    if (c.stays_open) {
      EXPECT_EQ(Find(kNickPopup + "/Panel/Input")->GetComponent<engine::ui::TextInput>()->value(), "abcd");
    }
    if (Active(kMessageBox)) menu->ButtonCloseMessageBox();
    menu->GetPopupGameObject(MenuScene::kPopupNickName)->SetActive(false);
    h.StepSeconds(0.7);
  }
}

// ---------------------------------------------------------------- device transfer

TEST_F(AccountTest, TransferCodesAreAnsweredFromTheServersCodeTable) {
  // The record belongs to another device id, and its gold of 98765 is what later proves that the
  // record has moved.
  server.SetRecord("old-phone", [] {
    json r = FakeGameServer::NewRecord(9);
    r["gold"] = 98765;
    return r;
  }());
  // The last argument tells whether the code is armed: a known but unarmed code gets its own
  // message instead of "not registered".
  server.SetTransferCode("CODE-NOT-ARMED", "old-phone", false);
  server.SetTransferCode("CODE-ARMED-01", "old-phone", true);
  const std::string not_registered = GameManager::GetString(StringData::kStringNotRegisteredTRCode);
  struct Case {
    std::string code;
    std::string label;
    // A running total, because the request list is not cleared between the cases: 0, then 1, then
    // 2.
    std::size_t requests;
  };
  // The first two codes show the same label, so the request count is what tells the local length
  // check from the server's answer. The boundary lies between 10 and 11 units.
  const Case cases[] = {
      {"0123456789", not_registered, 0},  // 10 units: refused without a request
      {"01234567890", not_registered, 1},  // 11 units: sent, unknown
      {"CODE-NOT-ARMED", GameManager::GetString(StringData::kStringDeviceTransferNotActivated), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    OpenAndSettle(MenuScene::kPopupDeviceChange);
    Type(kTransferPopup, c.code);
    menu->GetPopup<DeviceChangePopup>(MenuScene::kPopupDeviceChange)->ButtonOK();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Text(kTransferPopup + "/Panel/Label"), c.label);
    EXPECT_EQ(server.CountOf("TRCodeRequest.php"), c.requests);
    // A wrong code leaves the popup open for another try, unlike the refused answers in
    // ARefusedTransferAppliesNothingAndDoesNotRestart, which close it.
    EXPECT_TRUE(PopupActive(MenuScene::kPopupDeviceChange));
    EXPECT_FALSE(h.world().sceneLoadPending());
    menu->GetPopupGameObject(MenuScene::kPopupDeviceChange)->SetActive(false);
  }
  // Compares the whole list of fields, so an added, dropped or reordered field fails here.
  EXPECT_EQ(server.RequestsTo("TRCodeRequest.php").back().FieldNames(), (std::vector<std::string>{"user_id", "tr_code"}));

  // The armed code moves the old phone's record to this device and restarts at the title.
  GameConfigManager::SetDBMoved(1);
  // Leaves a local change pending. The transfer has to clear it, or this device's old data could
  // still be taken for something to upload.
  GameConfigManager::SetDBDataChanged(true);
  OpenAndSettle(MenuScene::kPopupDeviceChange);
  Type(kTransferPopup, "CODE-ARMED-01");
  menu->GetPopup<DeviceChangePopup>(MenuScene::kPopupDeviceChange)->ButtonOK();
  ASSERT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "StartScene"; }));
  // The record is now stored under this device's id. The default of 0 makes a missing gold key
  // fail the comparison.
  EXPECT_EQ(server.Record(id())->value("gold", 0), 98765);
  // The transfer moves the record rather than copying it, so the old id has none left.
  EXPECT_FALSE(server.Record("old-phone").has_value());
  EXPECT_FALSE(GameConfigManager::DBDataChanged());
  // The title's daily login brings the transferred record; this device's record is not uploaded over it.
  ASSERT_TRUE(RunUntil([&] { return title() && title()->state == StartScene::STATE_COMPLETE; }));
  // Exactly one request follows the transfer; an upload before or after the login would lengthen
  // the list.
  EXPECT_EQ(EndpointsAfter("TRCodeRequest.php"), (std::vector<std::string>{"logindaily.php"}));
  EXPECT_EQ(UserManager::Instance()->gold(), 98765);
}

TEST_F(AccountTest, ARefusedTransferAppliesNothingAndDoesNotRestart) {
  UserManager::Instance()->set_gold(700);
  // The first answer carries "transfer" and a gold value next to a negative status, so it shows
  // that the status decides. The second is not JSON at all. Both have to end in the same message.
  for (Answer answer : {Answer::Json({{"status", -1}, {"transfer", 1}, {"gold", 5}}), Answer::Text("oops")}) {
    server.ClearScripts();
    server.Script("TRCodeRequest.php", answer);
    OpenAndSettle(MenuScene::kPopupDeviceChange);
    Type(kTransferPopup, "CODE-ARMED-01");
    menu->GetPopup<DeviceChangePopup>(MenuScene::kPopupDeviceChange)->ButtonOK();
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(h.world().sceneLoadPending());
    // The gold of 5 in the refused answer must not replace the 700 set above.
    EXPECT_EQ(UserManager::Instance()->gold(), 700);
    EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringErrorUnknown));
    EXPECT_FALSE(PopupActive(MenuScene::kPopupDeviceChange));
    menu->ButtonCloseMessageBox();
    h.StepSeconds(0.7);
  }
}

// ---------------------------------------------------------------- reset

TEST_F(AccountTest, ALocalResetReachesTheServerBeforeTheNextDailyLogin) {
  GameConfigManager::SetDBMoved(1);
  // The same pointer is read again after the restart, so the user instance has to outlive the
  // change of scene.
  auto* user = UserManager::Instance();
  user->set_gold(5000);
  user->set_nick("abcd");
  json before = FakeGameServer::NewRecord(4);
  before["gold"] = 5000;
  before["nick"] = "abcd";
  server.SetRecord(id(), before);  // the last upload, from before the reset
  OpenAndSettle(MenuScene::kPopupOption);
  menu->GetPopup<OptionPopup>(MenuScene::kPopupOption)->ButtonReset();
  // Gives the confirm box time to open before its button is tapped.
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");
  ASSERT_TRUE(RunUntil([&] { return title() && title()->state == StartScene::STATE_COMPLETE; }));
  ASSERT_TRUE(Drain());
  // In the local mode the reset does not use the server's reset request; the server learns of it
  // through the ordinary upload.
  EXPECT_EQ(server.CountOf("resetRequest.php"), 0u);
  std::vector<std::string> order;
  for (const auto& r : server.requests())
    if (r.endpoint.find("config.json") == std::string::npos) order.push_back(r.endpoint);
  // The order matters: if the login came first, the server would answer with the old record, and
  // the 5000 gold and the nick "abcd" would return.
  EXPECT_EQ(order, (std::vector<std::string>{"DBDataUpdateNeo.php", "logindaily.php"}));
  // Server and device both have to hold the starting values, 1000 gold and "plonk". Checking one
  // side alone would miss a reset that the other undoes.
  EXPECT_EQ(server.Record(id())->value("gold", 0), 1000);
  EXPECT_EQ(server.Record(id())->value("nick", std::string()), "plonk");
  EXPECT_EQ(user->gold(), 1000);
  EXPECT_EQ(user->nick(), "plonk");
}

TEST_F(AccountTest, AServerResetRestartsOnlyWhenAccepted) {
  // The lambda runs at once, so the popup is open and settled before its pointer is taken.
  auto* option = [&] {
    OpenAndSettle(MenuScene::kPopupOption);
    return menu->GetPopup<OptionPopup>(MenuScene::kPopupOption);
  }();
  // Each script answers one request, in this order: a refusal, then an HTTP failure. The third
  // request finds no script left and gets the fake server's normal reset.
  server.Script("resetRequest.php", Answer::Status(-1), 1);
  server.Script("resetRequest.php", Answer::HttpError(500), 1);
  // Calls the confirmed action directly, with the confirm box as its argument, so no button has to
  // be tapped first.
  option->ResetGameData(*Find(kConfirmBox));
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(h.world().sceneLoadPending());
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringErrorUnknown));
  EXPECT_FALSE(h.log().ContainsSubstring("\"status\"")) << "the answer itself is not logged";
  menu->ButtonCloseMessageBox();
  h.StepSeconds(0.7);

  // Meets the HTTP 500. Unlike the refusal, which ends in a plain message, this leads to a box
  // whose OK sends the request again.
  option->ResetGameData(*Find(kConfirmBox));
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(Active(kConfirmBox)) << "a transport failure offers the retry box";
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");  // the retry, answered by the default reset
  ASSERT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "StartScene"; }));
  // The refusal, the failed attempt and the successful retry make three.
  EXPECT_EQ(server.CountOf("resetRequest.php"), 3u);
}

// ---------------------------------------------------------------- switches

TEST_F(MenuTest, TheSoundSwitchClicksOnlyWhenItTurnsTheSoundOn) {
  auto& audio = h.world().GetSystem<engine::audio::AudioSystem>();
  const std::string click(SoundData::data[SoundData::kSoundButton].filename);
  audio.RegisterClip(click, 0.2);
  auto* user = UserManager::Instance();
  user->set_optionSound(true);
  OpenAndSettle(MenuScene::kPopupOption);
  auto* option = menu->GetPopup<OptionPopup>(MenuScene::kPopupOption);
  // Looks the sprite up anew on each call, so it reads the current name and not one kept from
  // before the switch.
  const auto sprite = [&] {
    return Find(kOptionPopup + "/Panel/_Toggles/SoundButton")->GetComponent<engine::ui::Sprite>()->spriteName();
  };
  // Counted after the popup has opened, so that sounds played while opening do not affect the
  // result.
  const std::size_t before = audio.CountPlays(click);
  // The click follows the new setting, not the old one: switching off is silent, and switching on
  // plays it once.
  option->ButtonSound();
  EXPECT_FALSE(user->optionSound());
  EXPECT_EQ(audio.CountPlays(click), before);
  EXPECT_EQ(sprite(), "off");
  option->ButtonSound();
  EXPECT_TRUE(user->optionSound());
  EXPECT_EQ(audio.CountPlays(click), before + 1);
  EXPECT_EQ(sprite(), "on");

  // With a box up the popup is not touchable: no switch moves.
  menu->MessageBox("x");
  // The test does not set the music option itself, so the last check relies on it being on from
  // the start.
  option->ButtonMusic();
  option->ButtonSound();
  EXPECT_TRUE(user->optionSound());
  EXPECT_TRUE(user->optionMusic());
}

// ---------------------------------------------------------------- cloud backup

TEST_F(AccountTest, TheCloudWatchdogWatchesItsOwnSaveNotTheSpinner) {
  OpenAndSettle(MenuScene::kPopupOption);
  auto* option = menu->GetPopup<OptionPopup>(MenuScene::kPopupOption);
  option->ButtonCloudSave();
  h.StepSeconds(0.6);
  option->ButtonCloudSave();  // a box is up: the button does nothing
  TapNextFrame(kConfirmBox + "/OK");
  // The save may already be over by the end of the tapped frame, so either an outstanding
  // operation or its message box is accepted.
  ASSERT_TRUE(option->cloud_out() || Active(kMessageBox));
  h.StepSeconds(5.0);
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringSaveComplete));
  EXPECT_FALSE(option->cloud_out());
  menu->ButtonCloseMessageBox();
  menu->ShowLoading(true);  // some other request's spinner, up when the 25 s pass
  // Together with the 5 s above, 27 s have passed since the save was confirmed, beyond the 25 s
  // limit. A watchdog that looked at the spinner would now report an error for a save that had
  // long finished.
  h.StepSeconds(22.0);
  EXPECT_FALSE(h.log().Contains("passed over 25 seconds"));
  EXPECT_FALSE(GameManager::Instance()->CloudError);
  EXPECT_FALSE(Active(kMessageBox));
  menu->ShowLoading(false);
}

TEST_F(AccountTest, ALoadThatNeverReportsBecomesACloudErrorAfter25Seconds) {
  OpenAndSettle(MenuScene::kPopupOption);
  auto* option = menu->GetPopup<OptionPopup>(MenuScene::kPopupOption);
  // The saved-game controller is still busy with an earlier operation, so this load never reports.
  DataController::Instance()->isProcessing = true;
  option->CloudLoad(*Find(kConfirmBox));
  // Stops one second short of the limit; the next step reaches 25.5 s and crosses it. The two
  // steps together pin the limit to that interval.
  h.StepSeconds(24.0);
  EXPECT_FALSE(Active(kMessageBox));
  h.StepSeconds(1.5);
  EXPECT_TRUE(h.log().Contains("passed over 25 seconds"));
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringCloudError));
  // The error also has to end the waiting state: the load flag is cleared and the loading cover is
  // gone.
  EXPECT_FALSE(option->googleLoggedInLoad);
  EXPECT_FALSE(Active("MenuScene/Popup/_Loading"));
}

// ---------------------------------------------------------------- language

class LanguageTest : public MenuTest {
 protected:
  LanguagePopup* Open() {
    OpenAndSettle(MenuScene::kPopupLanguageList);
    return menu->GetPopup<LanguagePopup>(MenuScene::kPopupLanguageList);
  }
  // Returns the rows in child order, which need not be their order on screen; where a row stands
  // is read from its position.
  std::vector<engine::SceneObject*> Rows() {
    std::vector<engine::SceneObject*> rows;
    for (auto* r : Find("MenuScene/Popup/LanguagePopup/Panel/ScrollView/Grid")->children()) rows.push_back(r);
    return rows;
  }
  // Finds a row by language id, because the current language is moved to the front and an index
  // therefore does not equal an id. Returns null for an id without a row, which callers here
  // dereference unchecked.
  LanguageListSlot* RowOf(int lang) {
    for (auto* r : Rows())
      if (r->GetComponent<LanguageListSlot>()->languageNum == lang) return r->GetComponent<LanguageListSlot>();
    return nullptr;
  }
  static bool Selected(LanguageListSlot* slot) { return slot->gameObject().Find("Background/Selected")->activeSelf(); }
};

TEST_F(LanguageTest, TheCurrentLanguageComesFirstAndAChoiceIsMarkedInPlace) {
  UserManager::Instance()->set_language(2);
  Open();
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows[0]->GetComponent<LanguageListSlot>()->languageNum, 2);
  EXPECT_EQ(rows[0]->transform().localPosition().y, 0.0f);
  EXPECT_EQ(rows[1]->GetComponent<LanguageListSlot>()->languageNum, 0);
  // Rows are 72 units apart going down, so the sixteenth stands at -72 * 15 = -1080.
  EXPECT_EQ(rows[15]->transform().localPosition().y, -72.0f * 15);
  EXPECT_EQ(rows[0]->Find("Background/Language")->GetComponent<engine::ui::Label>()->text(), "日本語");
  EXPECT_TRUE(Selected(RowOf(2)));
  // The choice moves the mark and changes the title at once, while the list keeps the order it was
  // opened with.
  RowOf(5)->OnClick();
  EXPECT_TRUE(Selected(RowOf(5)));
  EXPECT_FALSE(Selected(RowOf(2)));
  EXPECT_EQ(Rows()[0]->GetComponent<LanguageListSlot>()->languageNum, 2) << "rows are not reordered";
  EXPECT_EQ(Find("MenuScene/Popup/LanguagePopup/Panel/TitleLanguage")->GetComponent<engine::ui::Label>()->text(),
            "Deutsch");
}

TEST_F(LanguageTest, ClosingRestartsOnlyForAnotherLanguageAndTheBackKeyCloses) {
  // Replaces the title with a scene holding a single object, so a restart shows in the active
  // scene's name without the real title running.
  h.world().RegisterScene("StartScene", [](engine::World& w) { w.CreateObject("Title"); });
  UserManager::Instance()->set_language(1);
  LanguagePopup* popup = Open();
  // Goes to another language and back again. What counts on closing is the final choice against
  // the language at opening, so this must not restart.
  RowOf(5)->OnClick();
  RowOf(1)->OnClick();
  popup->ResetLanguageCloseButton();
  h.StepSeconds(0.6);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupLanguageList));
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");

  Open();
  RowOf(8)->OnClick();
  h.Back();
  h.Step(2);
  EXPECT_EQ(h.world().activeSceneName(), "StartScene") << "the back key applies the choice like the close button";
  // The choice has to reach both the stored user setting and the language the running game uses.
  EXPECT_EQ(UserManager::Instance()->language(), 8);
  EXPECT_EQ(GameManager::Instance()->multiLang, 8);
}

TEST_F(LanguageTest, AStoredIdOutsideTheListNamesNoRow) {
  UserManager::Instance()->set_language(99);
  Open();
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 16u);
  // No row matches 99, so none takes the top place at 0 and the first child starts one row further
  // down.
  EXPECT_EQ(rows[0]->transform().localPosition().y, -72.0f);
  for (auto* r : rows) EXPECT_FALSE(Selected(r->GetComponent<LanguageListSlot>()));
}

}  // namespace
}  // namespace dorvana::testing
