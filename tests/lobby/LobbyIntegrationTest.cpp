// The lobby against the stand-in servers over real sockets: a cold start
// signs in with a stored guid and lands in the lobby, which then loses and
// regains its connection, hands over to a game and takes the player back,
// and downloads a game's content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyScene.h"
#include "platform/data/Settings.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "LobbyServersFixture.h"
#include "support/StandInServer.h"

namespace lobby {
namespace {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Json;
namespace ui = platform::ui;

class LobbyIntegrationTest : public test::LobbyServersTest {
 protected:
  explicit LobbyIntegrationTest(const char* scenario = "signin_lobby.js") : LobbyServersTest(scenario) {}
};

// Both the pictures and the requests are checked, since the scene can show before its sockets have
// finished their work. What is already true on landing is read directly, and what arrives later is
// polled with RunUntil.
TEST_F(LobbyIntegrationTest, SignInLandsInTheLobbyWithTheGameCarousel) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"})
    EXPECT_TRUE(Shown(std::string("LobbyCanvas/carousel/gamePanel/") + code)) << code;
  // The first start installed the starting game with the lobby's content.
  EXPECT_EQ(rt->Find("LobbyCanvas/carousel/gamePanel/TPK")->Get<ui::Image>()->SpriteName(), "Main_Lobby_TPK_img_color");
  // The suffix of the sprite tells whether a game can be entered: TPK shows _img_color because its
  // content is in place, while DMQ keeps _img_BW until it is downloaded.
  EXPECT_EQ(rt->Find("LobbyCanvas/carousel/gamePanel/DMQ")->Get<ui::Image>()->SpriteName(), "Main_Lobby_DMQ_img_BW");
  // Two requests are expected, one from the sign-in and one from the lobby itself. They travel
  // over a real socket, so the count is polled; reading it once could come too early.
  ASSERT_TRUE(RunUntil([&] { return Received("get_friend_request").size() == 2; })) << "sign-in's and the lobby's";
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_TRUE(Connected());
  // The player's avatar comes from the cloud file store as a picture.
  const ui::Image* avatar = rt->Find("LobbyCanvas/showUserDetail/imgAvatar")->Get<ui::Image>();
  // The sprite and its pixels may both still be missing while the download runs, so each is tested
  // before the width is read below.
  ASSERT_TRUE(RunUntil([&] { return avatar->sprite && avatar->sprite->pixels; })) << LogText();
  EXPECT_GT(avatar->sprite->width, 0);
}

// siti's account speaks English: the lobby's texts and her level's name both follow it.
TEST_F(LobbyIntegrationTest, AnEnglishAccountsLevelLineNamesTheLevelInEnglish) {
  // The guid picks the account and has to be set before SignInToLobby, which signs in with it.
  guid = "guid-siti";
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  EXPECT_EQ(settings->GetString(SettingKeys::lang_code), "US_en");
  ASSERT_NE(rt->Find("LevelUp/textLevelAndRank"), nullptr);
  // The same level 3 reads "Pemula" for the default account, as the table list test further down
  // expects, so this text depends on the account's language and not on the level alone.
  EXPECT_EQ(rt->Find("LevelUp/textLevelAndRank")->Get<ui::Text>()->text, "lvl. 3 Beginner");
}

// The cards are counted from 1 and card n must show n * 1000 chips. Day 3, for example, is
// compared with convertChip(3000), so the check follows the game's own number format instead of a
// fixed text.
TEST_F(LobbyIntegrationTest, TheDailyGiftShowsACardForEachDayTheServerSent) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  // The reward that opens after sign-in is claimed first, because its popup would lie over the
  // main button pressed next.
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  ASSERT_TRUE(Press("LobbyCanvas/mainButtons/btnDailyReward")) << LogText();
  const std::string cards = "popup_daily_reward/popupDailyGiftRegistered/panelReward/";
  for (int day = 1; day <= 7; ++day) {
    const std::string card = cards + std::to_string(day);
    ASSERT_TRUE(Shown(card)) << card << LogText();
    EXPECT_EQ(rt->Find(card + "/txtReward")->Get<ui::Text>()->text,
              ZarnHelperFunction::convertChip(platform::Decimal(day * 1000)));
  }
}

// Follows one reconnect from the lost socket to the new session: the popup appears, the retry
// sends the old session's identity, the scene loads again, and the server's new session id
// replaces the stored one.
TEST_F(LobbyIntegrationTest, ADroppedConnectionIsRestoredByRetryWithUserReconnect) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  // Read before the drop, since the reconnect must send this id and then overwrites it in the
  // settings. Reading it later would compare the new id with itself.
  const std::string signInSession = settings->GetString(SettingKeys::session_id);
  // The player is in LobbyScene before and after the retry, so the scene's name cannot show that
  // it was loaded again. Only a load count above this one does.
  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(server.Drop("lobby")) << server.Error();
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); })) << LogText();

  ASSERT_TRUE(Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() > loads && Connected(); })) << LogText();
  EXPECT_TRUE(InScene("LobbyScene"));
  // Exactly one request is allowed. The ASSERT also guards the [0] reads below, which need at
  // least one entry.
  ASSERT_EQ(Received("user_reconnect").size(), 1u);
  const Json body = Received("user_reconnect")[0];
  EXPECT_EQ(body.value("guid", ""), "guid-budi");
  EXPECT_EQ(body.value("sessionId", ""), signInSession);
  EXPECT_EQ(body.value("deviceId", ""), ZarnUserData::deviceId);
  // Comparing the whole vector fixes the order of the keys and rules out extra ones, which the
  // value() reads above would not notice.
  EXPECT_EQ(ReceivedKeys("user_reconnect")[0], (std::vector<std::string>{"guid", "sessionId", "userKey", "deviceId"}));
  // Only the session id is renewed by the reconnect. The user key stays the one from the sign-in.
  EXPECT_NE(settings->GetString(SettingKeys::session_id), signInSession);
  EXPECT_EQ(settings->GetString(SettingKeys::user_key), "key-1001");
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  // The probe is gone: only the new lobby socket is connected.
  ASSERT_TRUE(RunUntil([&] { return server.Stats("lobby").value("clients", -1) == 1; }));
  // The old session id and the user key both pass through the reconnect, and neither may end up in
  // the log, not even as part of a longer line.
  for (const char* secret : {"sess-1001", "key-1001"}) EXPECT_EQ(LogText().find(secret), std::string::npos) << secret;
}

// A frozen server keeps the connection but stops answering, so no close reaches the client as it
// does after Drop. The client has to conclude from the missing ping answer that the server is
// gone.
TEST_F(LobbyIntegrationTest, AFrozenServerIsNoticedByThePingTimeOutAndRetryRestoresTheSession) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(server.Freeze("lobby")) << server.Error();
  // The popup can only come once the ping has timed out, so this wait is given its own limit of
  // 10.
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); }, 10)) << LogText();
  // The server must answer again before the retry is pressed, or the reconnect would meet the same
  // silence.
  ASSERT_TRUE(server.Thaw("lobby")) << server.Error();
  ASSERT_TRUE(Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() > loads && Connected(); })) << LogText();
  EXPECT_EQ(Received("user_reconnect").size(), 1u);
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
}

TEST_F(LobbyIntegrationTest, ARetryThatCannotConnectEndsInTheRetryPopupAgain) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  server.Kill();
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); })) << LogText();
  ASSERT_TRUE(Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  // The popup has to close on the press. Without this check the wait below could be satisfied by
  // the first popup still standing there, and would say nothing about the failed retry.
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); })) << LogText();
  EXPECT_TRUE(InScene("LobbyScene"));
}

// Goes out to a game and back in one run. Leaving clears the login state and closes the lobby
// socket; coming back signs in with login_from_game, not with the stored session, and opens the
// sub-lobby and the table list without a press.
TEST_F(LobbyIntegrationTest, AHandOverEntersTheGameAndTheReturnReopensItsTableList) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  settings->SetInt(SettingKeys::table_id, 77);
  GlobalVariable::buyIn = -1;
  GlobalLobby::Instance()->ChangeScene("DMQ");
  ASSERT_TRUE(RunUntil([&] { return InScene("DMQ"); }));
  EXPECT_FALSE(ZarnUserData::isLoggedIn);
  EXPECT_FALSE(ZarnHelperFunction::isUserInLobby);
  // The count falls back to -1 when the figure is missing, so only a real 0 ends the wait. Waiting
  // here also makes sure the old socket is gone before the return opens a new one.
  ASSERT_TRUE(RunUntil([&] { return server.Stats("lobby").value("clients", -1) == 0; })) << "the lobby socket closed";

  // The game leaves for its table list, with a balance the server then corrects.
  ZarnUserData::chip = 1;
  // Both names are set before LoadScene, because the new lobby scene takes from them which game's
  // panels to reopen.
  GlobalVariable::goToSelectTable = "DMQ";
  GlobalVariable::goToLobbyGame = "DMQ";
  rt->LoadScene("LobbyScene");
  // The table list is requested after the login has succeeded, so once it has arrived the login
  // request and the flags below can be checked without further waiting.
  ASSERT_TRUE(RunUntil([&] { return Received("table_list").size() == 1; })) << LogText();
  ASSERT_EQ(Received("login_from_game").size(), 1u);
  EXPECT_EQ(Received("login_from_game")[0].value("guid", ""), "guid-budi");
  EXPECT_EQ(ReceivedKeys("login_from_game")[0], (std::vector<std::string>{"guid", "deviceId", "deviceName"}));
  EXPECT_EQ(Received("table_list")[0], (Json{{"gameCode", "DMQ"}}));
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  EXPECT_TRUE(Shown("LobbyDMQScript/PopUpDMQ"));
  EXPECT_TRUE(Shown("SelectTableDMQScript/Panel"));
  // The list holds the opened screens from the bottom up: the lobby, the game's sub-lobby, then
  // its table list.
  EXPECT_EQ(ZarnHelperFunction::lastSceneList,
            (std::vector<std::string>{"LobbyCanvas", "LobbyDMQScript", "SelectTableDMQScript"}));
  for (const char* event : {"user_notif", "check_daily_reward", "update_user_profile"})
    EXPECT_FALSE(Received(event).empty()) << event;
  // The server's profile refresh reaches the list's chip and level widget.
  const std::string widget = "SelectTableDMQScript/Panel/ZarnGroupChip/";
  // The balance was set to 1 before the return, so 25000 can only have come from the server. One
  // more frame then lets the widget's labels take the new value.
  ASSERT_TRUE(RunUntil([&] { return ZarnUserData::chip == platform::Decimal(25000); })) << LogText();
  Frames(1);
  EXPECT_EQ(rt->Find(widget + "chipHolder/txtChip")->Get<ui::Text>()->text,
            ZarnHelperFunction::convertChip(platform::Decimal(25000)));
  EXPECT_EQ(rt->Find(widget + "expText")->Get<ui::Text>()->text, "lvl. 3 Pemula");
  EXPECT_FLOAT_EQ(rt->Find(widget + "expBar")->Get<ui::Image>()->fillAmount, 0.25f);
}

// Runs the same presses for two games whose downloads end differently: DMQ's succeeds and DMS's
// fails. Comparing both afterwards shows that a failure leaves the game as it was before the
// press.
TEST_F(LobbyIntegrationTest, AGameDownloadsFromTheLobbyAndAFailedDownloadLeavesItToDownload) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  for (const char* code : {"DMQ", "DMS"}) {
    ASSERT_TRUE(Press(std::string("LobbyCanvas/carousel/gamePanel/") + code)) << code;
    ASSERT_TRUE(Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame")) << code;
    auto* button = rt->Find(std::string("LobbyCanvas/carousel/gamePanel/") + code)->Get<ui::Button>();
    // The game's button takes presses again when its download has ended, whichever way it went, so
    // one wait serves the success and the failure.
    ASSERT_TRUE(RunUntil([&] { return button->interactable; })) << code << LogText();
  }
  // A finished download is recorded as 1 in the settings, turns the picture to colour, fills the
  // bar to 1 and then hides the download button.
  EXPECT_EQ(settings->GetInt("dmq_asset"), 1);
  EXPECT_EQ(rt->Find("LobbyCanvas/carousel/gamePanel/DMQ")->Get<ui::Image>()->SpriteName(), "Main_Lobby_DMQ_img_color");
  EXPECT_EQ(rt->Find("LobbyCanvas/carousel/gamePanel/DMQ/btnDownload/fillDownload")->Get<ui::Image>()->fillAmount, 1.f);
  EXPECT_FALSE(Shown("LobbyCanvas/carousel/gamePanel/DMQ/btnDownload"));

  // After the failure the setting still reads 0 and the download button is still shown, so the
  // player can try again.
  EXPECT_EQ(settings->GetInt("dms_asset"), 0);
  EXPECT_EQ(rt->Find("LobbyCanvas/carousel/gamePanel/DMS")->Get<ui::Image>()->SpriteName(), "Main_Lobby_DMS_img_BW");
  EXPECT_TRUE(Shown("LobbyCanvas/carousel/gamePanel/DMS/btnDownload"));

  // The downloaded game opens its sub-lobby.
  ASSERT_TRUE(Press("LobbyCanvas/carousel/gamePanel/DMQ"));
  // The press that asked to confirm a download at the start of the test now leads straight into
  // the game's sub-lobby.
  ASSERT_TRUE(RunUntil([&] { return Shown("LobbyDMQScript/PopUpDMQ"); }));
}

// The lobby server seats a player with enough chips at a table of its choice.
class PlayNowIntegrationTest : public LobbyIntegrationTest {
 protected:
  PlayNowIntegrationTest() : LobbyIntegrationTest("signin_playnow.js") {}
};

// Presses play now and checks both directions: the request carries the balance as text with the
// game's code, and the reply's table and buy-in are stored by the time the game scene is entered.
TEST_F(PlayNowIntegrationTest, PlayNowInASubLobbyEntersTheGameAtTheServersTableWithItsBuyIn) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  // -1 is a value the reply does not send, so the 500 expected at the end must have been written
  // by it.
  GlobalVariable::buyIn = -1;
  ASSERT_TRUE(Press("LobbyCanvas/carousel/gamePanel/TPK"));
  ASSERT_TRUE(RunUntil([&] { return Shown("LobbyTPKScript/PopUpTPK"); })) << LogText();
  ASSERT_TRUE(Press("LobbyTPKScript/PopUpTPK/btnMainSekarang"));
  ASSERT_TRUE(RunUntil([&] { return InScene("TPK"); })) << LogText();
  ASSERT_EQ(Received("quick_play").size(), 1u);
  EXPECT_EQ(Received("quick_play")[0],
            (Json{{"chip", ZarnUserData::chip.ToString()}, {"gameCode", "TPK"}}));
  // Checked apart from the body above, because this comparison also covers the order in which the
  // keys were sent.
  EXPECT_EQ(ReceivedKeys("quick_play")[0], (std::vector<std::string>{"chip", "gameCode"}));
  EXPECT_EQ(settings->GetInt(SettingKeys::table_id), 17);
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(500));
  // The chosen table, 17, is stored on its own in the settings, while dataTable holds the reply's
  // whole list, 17 and 23.
  EXPECT_EQ(GlobalVariable::dataTable, (std::vector<Json>{17, 23}));
}

// The lobby server's first play now names a game the client has no scene for.
class PlayNowUnknownGameIntegrationTest : public LobbyIntegrationTest {
 protected:
  PlayNowUnknownGameIntegrationTest() : LobbyIntegrationTest("signin_playnow_unknown.js") {}
};

// The first reply must change nothing and the second must work as usual, so the test compares the
// stored seat after each of them.
TEST_F(PlayNowUnknownGameIntegrationTest, APlayNowReplyNamingAnUnknownGameLeavesTheLobbyUsableForTheNextPlayNow) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  // Table 9 and buy-in -1 are markers. If the refused reply had stored any part of its seat, the
  // checks below would find other values.
  settings->SetInt(SettingKeys::table_id, 9);
  GlobalVariable::buyIn = -1;
  ASSERT_TRUE(Press("LobbyCanvas/carousel/gamePanel/TPK"));
  ASSERT_TRUE(RunUntil([&] { return Shown("LobbyTPKScript/PopUpTPK"); })) << LogText();
  ASSERT_TRUE(Press("LobbyTPKScript/PopUpTPK/btnMainSekarang"));
  // A refused seat changes nothing on the screen, so the log line is the sign that the reply has
  // been handled.
  ASSERT_TRUE(RunUntil([&] { return Logged("a seat in DMB, a game this client cannot enter"); })) << LogText();
  // Two more frames give a wrongly started scene change the time to show before the checks read
  // the scene.
  Frames(2);
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  EXPECT_EQ(settings->GetInt(SettingKeys::table_id), 9);
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-1));
  EXPECT_TRUE(Connected());

  // Pressed without leaving the sub-lobby: the refusal must have released the button and the
  // loading screen, or this press would not send the second quick_play.
  ASSERT_TRUE(Press("LobbyTPKScript/PopUpTPK/btnMainSekarang"));
  ASSERT_TRUE(RunUntil([&] { return InScene("TPK"); })) << LogText();
  EXPECT_EQ(Received("quick_play").size(), 2u);
  EXPECT_EQ(settings->GetInt(SettingKeys::table_id), 17);
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(500));
}

// The lobby server reports a chip decrease and a gold addition at sign-in.
class NoticesIntegrationTest : public LobbyIntegrationTest {
 protected:
  NoticesIntegrationTest() : LobbyIntegrationTest("signin_notices.js") {}
  // The notice grows in: a person presses done once it can be pressed.
  bool PressDone() {
    // Press is tried again until it succeeds, and RunUntil ends at that first success, so one
    // notice is confirmed and not the one after it.
    return RunUntil([&] { return Press("LobbyCanvas/popup_correction/panel/btnPopupCorrectionDone"); });
  }
  std::string NoticeText() { return rt->Find("LobbyCanvas/popup_correction/panel/txtDescription")->Get<ui::Text>()->text; }
};

TEST_F(NoticesIntegrationTest, TheSignInNoticesShowInTheLobbyOneAfterAnother) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_TRUE(RunUntil([&] { return Shown("LobbyCanvas/popup_correction"); })) << LogText();
  // The texts of the stand-in Indonesian language file.
  EXPECT_EQ(NoticeText(), "Chip kamu berkurang");
  ASSERT_TRUE(PressDone());
  // Waits for the text and not for the popup, since the popup may still be shown from the first
  // notice when the second one fills it.
  ASSERT_TRUE(RunUntil([&] { return NoticeText() == "Gold kamu bertambah"; })) << LogText();
  ASSERT_TRUE(PressDone());
  ASSERT_TRUE(RunUntil([&] { return !Shown("LobbyCanvas/popup_correction"); })) << LogText();
  // The stored notices must be used up once shown, or the next lobby would show them again.
  EXPECT_TRUE(ZarnUserData::userNotifData.empty());

  // A later reply on the lobby socket stores its balances and queues its notice.
  ZarnUserData::socket->Emit("user_notif", Json::object());
  // The reply arrives over the socket after the queue has run empty, so a new queue has to start
  // for it.
  ASSERT_TRUE(RunUntil([&] { return Shown("LobbyCanvas/popup_correction"); })) << LogText();
  EXPECT_EQ(NoticeText(), "Poin kamu bertambah");
  EXPECT_EQ(ZarnUserData::gold, platform::Decimal(150));
  EXPECT_EQ(ZarnUserData::point, platform::Decimal(7));
}

}  // namespace
}  // namespace lobby
