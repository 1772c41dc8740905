#pragma once
// A game table's scene on the test world: the game's server address, a
// signed-in user with its stored session and table, stand-ins for the scenes
// a table leaves for (the lobby, the sign-in and the other games), and, for a
// test over real sockets, the stand-in server of tests/server the table talks
// to. Each game's fixture names its game and adds what only it needs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/GameCodes.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnUserData.h"
#include "platform/AsciiCase.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/ui/Text.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"
#include "support/TestWorld.h"

namespace test {

// What the world needs to know of the table's game.
struct TableGame {
  // The scene's key; in lower case, the stand-in's socket server for it.
  const char* code;
  // The game's address the table connects to, and its value on the fakes.
  std::string* socketIP;
  std::string* socketPort;
  const char* fakeIP;
  const char* fakePort;
  int userId;
  int tableId;
  void (*registerScene)(platform::Runtime&);
  // What Deliver(event) hands over without a body.
  platform::Json emptyBody = nullptr;
};

class TableWorld : public TestWorld {
 protected:
  static constexpr const char* kConfirmText = "PopupConfirmation/Panel/textDescription";
  static constexpr const char* kRetryPopup = "LoadingCanvas/popupRetry";

  explicit TableWorld(TableGame game) : game_(std::move(game)) {}

  // The table talks to `server` over real sockets: from a fixture's
  // constructor. SetUp starts it (a fatal failure or a skip when it cannot;
  // check StandInReady() after the SetUp) and every start points the game's
  // address at it.
  void UseStandIn(StandInServer& server) {
    fakes.sockets = false;
    standIn_ = &server;
  }
  bool StandInReady() const { return !HasFatalFailure() && !IsSkipped(); }

  void SetUp() override {
    TestWorld::SetUp();
    Prepare();
    if (!standIn_) return;
    ASSERT_NO_FATAL_FAILURE(StartServer(*standIn_));
    if (IsSkipped()) return;
    standInStarted_ = true;
    PointAtStandIn();
  }
  void Restart() {
    TestWorld::Restart();
    Prepare();
    if (standInStarted_) PointAtStandIn();
  }

  // Builds the table's scene; with the fake sockets its connection is open
  // after two frames (the start connects, the next frame delivers the
  // opening).
  void Enter(int frames = 2) {
    rt->LoadScene(game_.code);
    Frames(frames);
  }

  platform::FakeSocketIO& Socket() { return *sockets.back(); }
  // Delivers one server event and runs the frame that hands it over.
  void Deliver(const std::string& event) { Deliver(event, game_.emptyBody); }
  void Deliver(const std::string& event, platform::Json body) {
    Socket().Deliver(event, std::move(body));
    Frames();
  }
  // What the stand-in server received of `event`, in arrival order: each
  // with its "body" and its "keys" in order.
  std::vector<platform::Json> Received(const std::string& event) {
    std::vector<platform::Json> got;
    for (const platform::Json& r : standIn_->Received(StandInName()))
      if (r.value("event", "") == event) got.push_back(r);
    return got;
  }

  std::string TextAt(const std::string& path) {
    platform::ui::Node* node = rt->Find(path);
    const platform::ui::Text* text = node ? node->Get<platform::ui::Text>() : nullptr;
    return text ? text->text : "";
  }
  // The conflict popup's text while it is shown, else "".
  std::string ConflictText() { return Shown("PopupConfirmation/Panel") ? TextAt(kConfirmText) : ""; }
  // The text of the notice bar (the latest notice shown).
  std::string NoticeText() {
    const platform::ui::Text* text = rt->FindComponent<foundation::PopupNotification>()->NoticeText();
    return text ? text->text : "";
  }
  bool RetryShown() { return Shown(kRetryPopup); }

  // Opens the side menu as the player does and presses `item` in its panel
  // ("standBtn_", "exitBtn_"...).
  bool PressInMenu(const std::string& item) {
    if (!Shown("Menu/menuPanel_") && !rt->Press("Menu/menuBtn_")) return false;
    return rt->Press("Menu/menuPanel_/panel/" + item);
  }
  // Flips the menu's settings switch `i` by a press on it.
  bool PressSwitch(int i) {
    if (!Shown("Menu/menuPanel_/panel/settingPanel_") && !PressInMenu("settingBtn_")) return false;
    return rt->Press("Menu/menuPanel_/panel/settingPanel_/switch" + std::to_string(i) + "/background");
  }

  // What a game's fixture sets up besides, at each start.
  virtual void PrepareGame() {}

 private:
  void Prepare() {
    autoConnect = true;
    *game_.socketIP = game_.fakeIP;
    *game_.socketPort = game_.fakePort;
    foundation::ZarnUserData::userId = game_.userId;
    prefs->SetString("session_id", "sess-1");
    prefs->SetString("user_key", "key-1");
    prefs->SetString("guid", "guid-1");
    prefs->SetInt("table_id", game_.tableId);
    PrepareGame();
    game_.registerScene(*rt);
    for (const char* key : {"LobbyScene", "LoginScene"}) rt->RegisterScene(key, [](platform::Scene&) {});
    for (const char* code : foundation::kGameCodes)
      if (std::string_view(code) != game_.code) rt->RegisterScene(code, [](platform::Scene&) {});
  }
  std::string StandInName() const { return platform::AsciiLower(game_.code); }
  void PointAtStandIn() {
    *game_.socketIP = standIn_->SocketHost(StandInName());
    *game_.socketPort = std::to_string(standIn_->SocketPort(StandInName()));
  }

  TableGame game_;
  StandInServer* standIn_ = nullptr;
  bool standInStarted_ = false;
};

}  // namespace test
