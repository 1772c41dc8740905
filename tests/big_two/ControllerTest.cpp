// The table controller with the manual clock and fake sockets: its wake-up
// and start in their fixed order, the navigation targets and their guards,
// the exit decision, the error codes, the return from the background and the
// back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTRequests.h"
#include "big_two/ExitDecision.h"
#include "foundation/GlobalVariable.h"
#include "platform/Log.h"
#include "platform/device/DesktopDevice.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Menu.h"

namespace big_two::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// Reads the controller's behaviour off its log, notices, scene changes and socket traffic. The
// step order can be checked because the controller logs each step under a phase name, which
// StepsOf filters back out of the shared log.
class ControllerTest : public BigTwoTable {
 protected:
  // The steps a phase logged, in order.
  std::vector<std::string> StepsOf(const std::string& phase) {
    std::vector<std::string> steps;
    // The log also holds other components' lines, so the whole prefix has to match. What follows
    // it is the step's name: "[ BGTSystemSettings ] Awake: lock" under "Awake" yields "lock".
    const std::string mark = "[ BGTSystemSettings ] " + phase + ": ";
    for (const std::string& line : log)
      if (line.starts_with(mark)) steps.push_back(line.substr(mark.size()));
    return steps;
  }
  // A scene "BGT" whose builder leaves one reference out, or sets web mode.
  void RegisterAdjusted(BGTScene::Adjust adjust, bool webMode = false) {
    // The builder runs when the scene is loaded, after this method has returned, so both arguments
    // are captured by value. Call this before Enter, or the scene is built without the adjustment.
    rt->RegisterScene(BGTScene::kSceneKey, [adjust, webMode](platform::Scene& scene) {
      BGTScene::Objects o = BGTScene::BuildScene(scene, adjust);
      o.controller->WebMode = webMode;
    });
  }
  // Runs one navigation inside a frame's deferral, as a handler would.
  bool Go(int target, const std::string& code = {}) {
    // The scene change waits until this scope closes, which happens after GoScene has given its
    // result. Callers can therefore check the new scene straight after Go, without running a
    // frame.
    platform::Runtime::DeferScope defer(*rt);
    return Controller().GoScene(target, code);
  }
};

// Both lists are compared whole, so a step that is added, dropped or moved fails here. Adding a
// step to the controller means adding its name at the matching place.
TEST_F(ControllerTest, TheTableWakesAndStartsInItsFixedOrder) {
  WriteBundles();
  Enter();
  EXPECT_EQ(StepsOf("Awake"), (std::vector<std::string>{"release", "lock", "loading", "skins", "hand-over",
                                                         "ScriptExtra", "OperateMyObject", "table log",
                                                         "BGTExtra", "BGTAudioManager"}));
  EXPECT_EQ(StepsOf("Start"),
            (std::vector<std::string>{"CallStart", "BGTNetwork", "BGTAuthentication", "BGTBuyin", "BGTChat",
                                      "BGTExtra", "BGTFriend", "BGTGame", "BGTMenu", "BGTProfile", "BGTResult",
                                      "BGTSeatPosition", "BGTTranslate", "shared components"}));
  std::vector<std::string> handed;
  // 34 is the length of the prefix matched above, its trailing space included, so only the
  // component's name is kept. Change the two together.
  for (const std::string& line : log)
    if (line.starts_with("[ BGTSystemSettings ] StartSocket ")) handed.push_back(line.substr(34));
  EXPECT_EQ(handed, (std::vector<std::string>{"GameAssetLoad", "LoadProfile", "Joining", "FriendList", "ChatReceive",
                                              "PopupNotification", "ReportUser"}));
  // What the steps did: the hand-over record, the seats, the socket and its
  // listener table, the shared components on the same socket.
  EXPECT_EQ(GlobalVariable::gameCode, "BGT");
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
  EXPECT_EQ(GlobalVariable::currentTableId, kTableId);
  EXPECT_EQ(prefs->GetString("GameCode"), "BGT");
  EXPECT_EQ(Controller().Players.size(), 4u);
  EXPECT_FALSE(Controller().SceneLoading);
  EXPECT_TRUE(device->KeepAwake());
  EXPECT_EQ(Socket().Address(), "http://bigtwo.test:3300");
  EXPECT_EQ(Socket().Timeout(), 40);
  for (const std::string& event : BGTNetwork::ListenedEvents()) EXPECT_TRUE(Socket().HasHandler(event)) << event;
  // The loop above would also pass over a shortened list. The fixed count catches an event that
  // drops out of the table.
  EXPECT_EQ(BGTNetwork::ListenedEvents().size(), 31u);
  // These two events belong to the shared components. Their handlers on this socket show that the
  // hand-over reached those components and that they did not open a connection of their own.
  EXPECT_TRUE(Socket().HasHandler("join_room_friend"));
  EXPECT_TRUE(Socket().HasHandler("report_player"));
  // Not seated: the own hand's buttons are hidden.
  EXPECT_FALSE(Shown("BGTCanvas/MyInteractiveObject"));
  EXPECT_FALSE(Shown("BGTCanvas/UIBottom/UIButtonParent"));
  // Every seat view waits for the next round.
  EXPECT_TRUE(rt->Find("BGTCanvas/PlayersTemplate/Player2/ObjectGroup/ObjectWait")->ActiveSelf());
  EXPECT_FALSE(rt->Find("BGTCanvas/PlayersTemplate/Player2/ObjectGroup/ObjectBalance")->ActiveSelf());
  // The shared components miss their dictionary here; the table's own
  // parts log no failure.
  for (const std::string& line : errors) EXPECT_TRUE(line.find("no dictionary entry") != std::string::npos) << line;
}

// Start stops at the first step that fails. A step logs its name before it does its work, so the
// failing one is still the last in the list.
TEST_F(ControllerTest, AFailingStartStepSkipsTheStepsAfterIt) {
  WriteBundles();
  // The reference is cleared while the scene is being built, so the controller finds it null when
  // its start reaches the chat step.
  RegisterAdjusted([](BGTSystemSettings::Collaborators& w) { w.ScriptChatBGT = nullptr; });
  Enter();
  EXPECT_EQ(StepsOf("Start"),
            (std::vector<std::string>{"CallStart", "BGTNetwork", "BGTAuthentication", "BGTBuyin", "BGTChat"}));
  EXPECT_TRUE(Logged("Start stopped at BGTChat: ScriptChatBGT is null"));
  // The socket is there, but no shared component was handed it.
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_TRUE(Socket().HasHandler("got_join_room"));
  EXPECT_FALSE(Socket().HasHandler("join_room_friend"));
  EXPECT_FALSE(Socket().HasHandler("report_player"));
}

// Wake-up and start fail independently: a stopped Awake does not hold back Start, so the socket
// opens. The login is what must not follow, since the table is only half set up.
TEST_F(ControllerTest, AMissingBundleStopsTheWakeUpAndTheTableNeverLogsIn) {
  WriteBundles(/*shared=*/false);
  Enter(3);
  EXPECT_TRUE(Logged("cannot open the picture bundle " + dataDir + "/AssetBundle/general/general_game_img"));
  EXPECT_TRUE(Logged("Awake stopped at skins"));
  EXPECT_EQ(StepsOf("Awake").back(), "skins");
  // The rest of the wake-up did not run; the start still did.
  EXPECT_NE(GlobalVariable::gameCode, "BGT");
  EXPECT_FALSE(prefs->HasKey("GameCode"));
  EXPECT_TRUE(Network().IsOpen);
  EXPECT_TRUE(Emits("get_join_room").empty());
  // Only the loading screen's watchdog is left.
  Frames(60 * 60);
  // A minute of frames at 60 a second leaves time for a delayed login to show up, and for the
  // watchdog to offer the retry.
  EXPECT_TRUE(Emits("get_join_room").empty());
  EXPECT_TRUE(RetryShown());
}

TEST_F(ControllerTest, EachNavigationTargetWritesItsFlagsCleansUpAndLoadsItsScene) {
  struct Case {
    int target;
    const char* code;
    const char* scene;  // nullptr: the player stays
    bool goToShop;
    const char* goToSelectTable;
    const char* notice;
  };
  // Target 1 takes its scene from the code and needs that game to be installed: "BGT" loads, while
  // "DMQ" is refused with the download notice. Target 6 stands for a number without a scene.
  const std::vector<Case> cases = {
      {1, "BGT", "BGT", false, "", nullptr},
      {1, "DMQ", nullptr, false, "", "Harap download game terlebih dahulu"},
      {2, "", "LobbyScene", false, "", nullptr},
      {3, "", "LobbyScene", true, "", nullptr},
      {4, "", "LobbyScene", false, "BGT", nullptr},
      {5, "", "LoginScene", false, "", nullptr},
      {6, "", nullptr, false, "", "Adegan tidak ditemukan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target) + " " + c.code);
    Restart();
    WriteBundles();
    Enter();
    // Both flags start with a value the navigation is not expected to leave, so a flag that is not
    // written shows up as a failure. For target 3 the shop flag starts false and must end true.
    GlobalVariable::goToShop = !c.goToShop;
    GlobalVariable::goToSelectTable = "TPK";
    // Taken before the navigation, because the checks below look at the old table's socket after
    // its scene has been left.
    platform::FakeSocketIO& socket = Socket();
    const bool went = Go(c.target, c.code);
    EXPECT_EQ(went, c.scene != nullptr);
    if (c.scene) {
      EXPECT_TRUE(InScene(c.scene));
      // Signing out writes only the session.
      EXPECT_EQ(GlobalVariable::goToShop, c.target == 5 ? !c.goToShop : c.goToShop);
      EXPECT_EQ(GlobalVariable::goToSelectTable, c.target == 5 ? "TPK" : c.goToSelectTable);
      // The clean-up said goodbye and closed the socket.
      ASSERT_EQ(socket.EmitsOf("get_disconnect").size(), 1u);
      EXPECT_EQ(socket.EmitsOf("get_disconnect")[0].text, R"({"message":"force disconnect client"})");
      EXPECT_TRUE(socket.Closed());
      EXPECT_EQ(socket.HandlerCount(), 0u);
      // The stored guid must be gone after target 5 and still be there after the others, so a
      // plain scene change does not sign the player out.
      EXPECT_EQ(prefs->GetString("guid").empty(), c.target == 5);
      if (c.target != 1) {
        EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
      }
    } else {
      // A frame runs first, so that a scene change still waiting would show before the player is
      // said to have stayed.
      Frames();
      EXPECT_TRUE(InScene("BGT"));
      EXPECT_EQ(Noticed(c.notice), 1);
      // A refusal has to give the loading flag back, otherwise the guard would block later
      // navigation. The socket stays open too, since the clean-up belongs to a navigation that
      // goes ahead.
      EXPECT_FALSE(Controller().SceneLoading);
      EXPECT_FALSE(socket.Closed());
    }
  }
}

// Two guards are checked in turn: the loading flag, which holds until the start has run, and then
// a lock of one second, which even a refused target takes.
TEST_F(ControllerTest, NavigationWaitsForTheStartAndRefusesARepeatWithinASecond) {
  WriteBundles();
  rt->LoadScene(BGTScene::kSceneKey);
  // Before the start has run a scene is still loading.
  EXPECT_FALSE(Go(2));
  EXPECT_EQ(Noticed("Mohon ditunggu sebentar karena sedang membuka adegan baru"), 1);
  // Enough frames for the start to run and for more than a second to pass, so the next call meets
  // neither guard.
  Frames(70);
  // A refused navigation leaves the player free to try again, once the
  // lock's second has passed; the lock's notice shows once per hold.
  EXPECT_FALSE(Go(6));
  EXPECT_FALSE(Go(2));
  EXPECT_FALSE(Go(2));
  EXPECT_EQ(Noticed("Mohon untuk mencoba beberapa saat lagi"), 1);
  EXPECT_TRUE(Logged("Spam text prevent"));
  // Half a second after the lock was taken by target 6, the next try is still refused.
  Frames(30);
  EXPECT_FALSE(Go(2));
  // 30 and 31 frames make 61 since target 6 took the lock, just over a second. The try in between
  // was only 31 frames ago, so a refused try does not extend the hold.
  Frames(31);
  EXPECT_TRUE(Go(2));
  EXPECT_TRUE(InScene("LobbyScene"));
}

TEST_F(ControllerTest, TheExitDecisionTakesTheFirstThatHolds) {
  struct Case {
    const char* name;
    // In order: a friend join is pending, the friend's game code, that game is installed, the shop
    // was asked for, the table list was asked for.
    ExitFacts facts;
    table_common::ExitRoute route;
    int target;
  };
  // Several facts are true at once in the cases about precedence, which is what proves the order:
  // friend join, shop, table list, sub-lobby. The "XYZ" case is marked installed and still falls
  // back, because the code names no game.
  const std::vector<Case> cases = {
      {"a friend's installed game wins over the shop and the table list",
       {true, "DMQ", true, true, true}, {.scene = "DMQ", .storeFriendTable = true}, 1},
      {"a friend's game not installed: the sub-lobby, the table kept", {true, "TPK", false, false, false},
       {.goToLobbyGame = "BGT", .downloadNotice = true}, 2},
      {"a friend's game code that names no game", {true, "XYZ", true, true, false},
       {.goToLobbyGame = "BGT", .downloadNotice = true, .unknownGame = true}, 2},
      {"the shop wins over the table list", {false, "", false, true, true},
       {.goToLobbyGame = "BGT", .goToShop = true}, 3},
      {"the table list", {false, "", false, false, true}, {.goToSelectTable = "BGT", .goToLobbyGame = "BGT"}, 4},
      {"otherwise the sub-lobby", {}, {.goToLobbyGame = "BGT"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table_common::ExitRoute route = DecideExit(c.facts);
    // The route is compared as a whole, so a field that a case leaves out must keep its default. A
    // stray flag fails the case as well.
    EXPECT_EQ(route, c.route);
    // The number is derived from the route and is the one GoScene takes: 1 for a game's scene, 2
    // for the sub-lobby, 3 for the shop and 4 for the table list.
    EXPECT_EQ(NavigationTarget(route), c.target);
  }
}

// Runs the same decision from the server's leave message to the loaded scene, including what is
// stored for the next table.
TEST_F(ControllerTest, AFriendJoinIntoAGameNotInstalledKeepsTheTableIdAndGoesToTheSubLobby) {
  struct Case {
    const char* code;
    int installed;
    const char* scene;
    int tableId;
    bool notice;
  };
  for (const Case& c : {Case{"DMQ", 0, "LobbyScene", kTableId, true}, Case{"XYZ", 1, "LobbyScene", kTableId, true},
                        Case{"DMQ", 1, "DMQ", 99, false}}) {
    SCOPED_TRACE(std::string(c.code) + " installed " + std::to_string(c.installed));
    Restart();
    WriteBundles();
    Enter();
    prefs->SetInt("dmq_asset", c.installed);
    // The install flag is set for the unknown code too, so "XYZ" is turned away for its name and
    // not for a missing download.
    prefs->SetInt("xyz_asset", c.installed);
    GlobalVariable::isAutoJoin = true;
    GlobalVariable::targetGameCode = c.code;
    // The friend's table is 99. It may replace the stored id only when the join goes ahead; on the
    // fallback the player's own table id must survive.
    GlobalVariable::tableId = 99;
    Deliver("got_leave");
    EXPECT_TRUE(InScene(c.scene));
    EXPECT_EQ(prefs->GetInt("table_id"), c.tableId);
    EXPECT_EQ(Noticed("Harap download game terlebih dahulu"), c.notice ? 1 : 0);
    // Compares two truths, so the log line must appear for "XYZ" and must be absent for "DMQ".
    EXPECT_EQ(Logged("\"XYZ\" names no game"), std::string(c.code) == "XYZ");
    if (c.notice) {
      EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
    }
  }
}

TEST_F(ControllerTest, TheExitConfirmationFollowsThePendingNewTableAndAWarningStaysAtTheTable) {
  WriteBundles();
  Enter();
  // A leave answer that carries a code is a refusal: the code is shown and the player stays. The
  // same event without a code, further down, does leave.
  Deliver("got_leave", {{"code", 1502}});
  EXPECT_TRUE(InScene("BGT"));
  EXPECT_EQ(Noticed("Error code: 1502"), 1);
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/newTableBtn_"));
  Frames(70);
  Deliver("got_leave");
  EXPECT_TRUE(InScene("LobbyScene"));
  // The press on the new-table button is remembered until the leave is confirmed, and it turns the
  // exit from the plain sub-lobby to the table list.
  EXPECT_EQ(GlobalVariable::goToSelectTable, "BGT");
}

TEST_F(ControllerTest, ErrorCodesAndTextsReadAsTheTableMeansThem) {
  struct Code {
    const char* body;
    bool warned;
    const char* notice;
  };
  // An absent, zero or null code means success. A code sent as text still counts as a warning, but
  // no notice with its number is expected.
  for (const Code& c : {Code{R"({})", false, ""}, Code{R"({"code": 0})", false, ""},
                        Code{R"({"code": null})", false, ""}, Code{R"({"code": 1502})", true, "Error code: 1502"},
                        Code{R"({"code": "1502"})", true, ""}}) {
    SCOPED_TRACE(c.body);
    Restart();
    WriteBundles();
    Enter();
    const Json body = Json::parse(c.body);
    EXPECT_EQ(Controller().HasWarning(BGTSystemSettings::CodeOf(body)), c.warned);
    EXPECT_EQ(Noticed(c.notice), *c.notice ? 1 : 0);
  }
  // An error also leaves the table for the sub-lobby.
  GlobalVariable::dictionaryLanguage["E_1510"] = "Meja penuh";
  {
    // HasError starts a navigation, so it runs inside a deferral like a handler. The notice is
    // there at once, while the scene changes only when this block closes.
    platform::Runtime::DeferScope defer(*rt);
    const Json body = {{"code", 1510}};
    EXPECT_TRUE(Controller().HasError(BGTSystemSettings::CodeOf(body)));
    EXPECT_EQ(Noticed("Meja penuh"), 1);
  }
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");

  struct Text {
    Json value;
    const char* text;
  };
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. Passed through a
  // float it would read 16777216, so this value guards the exact conversion.
  for (const Text& t : {Text{"1510", "1510"}, Text{1510, "1510"}, Text{16777217, "16777217"}, Text{2.5, "2.5"},
                        Text{"", "Error String"}, Text{0, "Error String"}, Text{true, "Error String"},
                        Text{Json::object(), "Error String"}}) {
    SCOPED_TRACE(t.value.dump());
    EXPECT_EQ(BGTSystemSettings::GetString(&t.value), t.text);
  }
  // A null pointer is a legal argument and gives the same fallback text as a value that cannot be
  // read.
  EXPECT_EQ(BGTSystemSettings::GetString(nullptr), "Error String");
  EXPECT_TRUE(Logged("GetInt(): "));
}

TEST_F(ControllerTest, AReturnFromTheBackgroundOfFiveSecondsReloadsTheTable) {
  struct Case {
    const char* name;
    bool pause;
    double away;
    bool forceQuit;
    bool reloads;
  };
  // The limit is inclusive: 4.9 s keeps the table and 5 s reloads it. After an authentication
  // failure even 6 s must not reload.
  for (const Case& c : {Case{"4.9 s", true, 4.9, false, false}, Case{"5 s", true, 5, false, true},
                        Case{"no pause, from time 0", false, 5, false, true},
                        Case{"after an authentication failure", true, 6, true, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteBundles();
    // Frames of an eighth of a second add up exactly.
    rt->LoadScene(BGTScene::kSceneKey);
    Frames(2, 8);
    if (c.forceQuit) {
      Socket().Deliver("got_auth_fail", {{"code", 401}});
      Frames(1, 8);
    }
    if (c.pause) rt->SetApplicationPause(true);
    // A reload ends in the same scene, so the scene's name cannot reveal it; only a higher load
    // count can.
    const auto loads = rt->SceneLoadCount();
    const double entered = rt->GetClock().RealTime();
    // Without a pause the time away counts from the app's start.
    const double away = c.pause ? c.away : c.away - entered;
    // 4.9 s is no multiple of an eighth: 4.9 * 8 cut to 39 frames would give only 4.875 s. The
    // comparison is exact because the value is the case's own literal, passed on unchanged.
    if (away == 4.9) Frames(49, 10);
    else Frames(static_cast<int>(away * 8), 8);
    rt->SetApplicationPause(false);
    Frames(1, 8);
    EXPECT_EQ(rt->SceneLoadCount() > loads, c.reloads);
    EXPECT_TRUE(InScene("BGT"));
  }
}

TEST_F(ControllerTest, TheBackKeyClosesThePanelsOverTheTable) {
  WriteBundles();
  Enter();
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  ASSERT_TRUE(Shown("Menu/menuPanel_"));
  // The key press is only queued here; the next frame hands it to the table.
  rt->GetInput().Press(platform::Key::Back);
  Frames();
  EXPECT_FALSE(Shown("Menu/menuPanel_"));
}

TEST_F(ControllerTest, EmitsGoThroughOneLoggedOperationWithTheirSecretsMasked) {
  WriteBundles();
  rt->LoadScene(BGTScene::kSceneKey);
  // Before the socket exists nothing is sent and nothing logged.
  Controller().SocketEmit("get_ping", platform::OrderedJson::object());
  EXPECT_FALSE(Logged("Socket Emit"));
  Frames(2);
  // Drops what the start sent, so that the positions checked below count from the calls that
  // follow.
  Socket().ClearEmits();
  // An event without a name is dropped, which is why three calls leave two messages.
  Controller().SocketEmit("", platform::OrderedJson::object());
  Controller().SocketEmit("get_stand", std::string());
  Controller().SocketEmitRecord("get_connect_admin", ConnectAdminRequest{"admin", "s3cret-pw", 31});
  ASSERT_EQ(Socket().Emits().size(), 2u);
  EXPECT_EQ(Socket().Emits()[0].text, "{}");
  // Masking applies to the log alone: the server must receive the real password. The text
  // comparison also pins the order of the fields.
  EXPECT_EQ(Socket().Emits()[1].text, R"({"username":"admin","password":"s3cret-pw","tableid":31})");
  EXPECT_TRUE(Logged("[ Socket Emit ] get_connect_admin"));
  EXPECT_FALSE(Logged("s3cret-pw"));
  EXPECT_FALSE(Logged("guid-1"));
}

}  // namespace
}  // namespace big_two::test
