/*
 * Lets a test act as user and server at once: Press and Type work the widgets, Reply delivers a
 * server event, and Sent, ShownRows, TextAt and Notice read the outcome. SetUp stops in the lobby
 * with the friends screen still closed, so a test calls Open before it touches the screen's
 * widgets. A reply may also be delivered before Open, as when requests are already waiting. The
 * static builders return complete entries, which a test can then spoil by one key.
 */
#pragma once
// The lobby with its friends screen on the fake lobby socket: friend,
// request and search entries, and the paths of the screen's widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "foundation/PopupNotification.h"
#include "lobby/ZarnPopupProfile.h"
#include "lobby/ZarnUIFriend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace lobby::test {

namespace ui = platform::ui;

// These prefixes end in a slash so that a name can be appended: kRows plus "34/addUser" is the add
// button in the row of user 34.
inline constexpr const char* kScreen = "popup_friend_menu/SettingUI/";
inline constexpr const char* kRows = "popup_friend_menu/SettingUI/scrollListFriend/contentListFriend/";
// The spinner sits outside the friends screen, under the loading manager, so its path is complete
// and takes no suffix.
inline constexpr const char* kSpinner = "LoadingManagerLobby/LoadingDataTable";
inline constexpr const char* kPopup = "popup_profile/Panel/";

class FriendsTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    // Tests compare against these words, so a changed value here breaks them: the notice after a
    // sent invitation is expected to read "Terkirim".
    GlobalVariable::dictionaryLanguage.insert({{"L_ONLINE", "Online"},
                                               {"L_OFFLINE", "Luring"},
                                               {"L_PLEASE_WAIT", "Tunggu"},
                                               {"L_INVITATION_SEND_SUCCESSFULL", "Terkirim"},
                                               {"L_REMOVE_FRIEND_DESCRIPTION", "Hapus teman"},
                                               {"L_REMOVE_FRIEND_TXT_CONFIRM", "Hapus"},
                                               {"L_REMOVE_FRIEND_TXT_CANCEL", "Batal"}});
    SignedIn();
    EnterLobby();
  }

  static Json Friend(int id, const std::string& name, int online, int table = 0, const char* game = "") {
    return {{"userId", id},      {"username", name}, {"avatar", 1}, {"isOnline", online},
            {"tableid", table},  {"gameCode", game}, {"oauth_id", ""}};
  }
  static Json User(int id, const std::string& name, int online = 1) {
    return {{"userId", id}, {"username", name}, {"avatar", 1}, {"isOnline", online}, {"oauth_id", ""}};
  }
  // A "request_profile_ok" with every counter 0 but those in `counters`.
  static Json ProfileReply(int id, const std::string& name, int friendStatus, const Json& counters = Json::object()) {
    // The chip count travels as a string and exp as a fraction, unlike the whole numbers around
    // them.
    Json p = {{"userId", id}, {"username", name}, {"oauth_id", ""},  {"avatar", 1}, {"chip", "1500000"},
              {"gender", 1},  {"friendStatus", friendStatus}, {"level", 3}, {"exp", 10.5}};
    // Only the keys in this list are copied, so a misspelled key in the argument is dropped
    // silently and its counter stays 0.
    for (const char* key :
         {"tpk_round", "bgt_round", "dmq_round", "dms_round", "tpk_win", "bgt_win", "dmq_win", "dms_win",
          "tpk_big_win", "bgt_big_win", "dms_big_win", "dmq_big_win", "tpk_fullhouse", "tpk_four_kind",
          "tpk_straight_flush", "tpk_royal_flush", "dmq_qq", "dmq_big", "dmq_small", "dmq_twin", "dmq_six",
          "dms_triple", "dms_quartet", "dms_quintet", "bgt_boom", "bgt_dragon"})
      p[key] = counters.value(key, 0);
    return p;
  }
  static Json Found(int id, const std::string& name, int friendStatus) {
    // A search entry is a user entry plus the relation, so it also carries isOnline 1.
    Json u = User(id, name);
    u["friendStatus"] = friendStatus;
    return u;
  }

  // The screen opened from the lobby's friends button, its first pair of
  // requests gone out and the emits forgotten.
  void Open() {
    // The frames have to run before the emits are cleared, or the opening requests would be
    // counted as the test's own.
    Press("LobbyCanvas/mainButtons/btnFriend");
    Frames(10);
    lobbySocket->ClearEmits();
  }
  // The frame after delivery lets deferred work, such as the removal of rows, finish before the
  // test looks.
  void Reply(const std::string& event, Json body) {
    lobbySocket->Deliver(event, std::move(body));
    Frames(1);
  }
  // The component is dereferenced at once, so this may be called only while a scene that holds it
  // is loaded.
  ZarnUIFriend& Screen() { return *rt->FindComponent<ZarnUIFriend>(); }
  ZarnPopupProfile& Popup() { return *rt->FindComponent<ZarnPopupProfile>(); }
  // The rows' names, in order, that are shown.
  std::vector<std::string> ShownRows() {
    std::vector<std::string> names;
    // A destroyed row can still be among the children for a while, and a filtered row stays there
    // inactive, so both are left out. Rows are named after the user id.
    for (const auto& row : rt->Find(kRows)->Children())
      if (!row->PendingDestroy() && row->ActiveSelf()) names.push_back(row->Name());
    return names;
  }
  size_t RowCount() { return ShownRows().size(); }
  std::string TextAt(const std::string& path) {
    ui::Node* node = rt->Find(path);
    // The expectation does not end the test, so an empty string is returned for a missing node and
    // the failure is reported with its path.
    EXPECT_NE(node, nullptr) << path;
    return node ? node->Get<ui::Text>()->text : std::string();
  }
  ui::Button& ButtonAt(const std::string& path) {
    ui::Node* node = rt->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node->Get<ui::Button>();
  }
  std::string Notice() { return foundation::PopupNotification::Instance()->NoticeText()->text; }
  // Counts since the last ClearEmits, which Open calls.
  size_t Sent(const std::string& event) { return lobbySocket->EmitsOf(event).size(); }
  void Type(const std::string& text) { rt->Find(std::string(kScreen) + "inputSearch")->Get<ui::InputField>()->Type(text); }
};

}  // namespace lobby::test
