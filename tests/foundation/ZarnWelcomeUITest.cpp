/*
 * Drives the welcome scene from its first frame to the sign-in scene against fakes for HTTP,
 * content packages, sockets and the device, and holds it at points where it can wait or fail. The
 * road has a fixed order: network, server list, version check, lobby socket, language file, size
 * check, download, login scene. A test sets what the fakes answer, loads the scene, lets time run,
 * then reads popups, log lines and request counts. Changing an answer midway steers the steps
 * still to come. The retry button reloads the scene, while the fakes' request counts carry on.
 */
#include "foundation/ZarnWelcomeUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "WelcomeSceneFixture.h"
#include "foundation/ConnectionCheck.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using platform::FakeHttp;

class ZarnWelcomeUITest : public welcome_test::WelcomeFakesTest {
 protected:
  void SetUp() override {
    // The plain case: version 1.0.7 needs no update with the default list, and the three packages
    // together are 9620 bytes, far below the 100 KB that would raise the mobile data question.
    SetUpFakes("1.0.7");
    content->Set("LobbyScene", 3072);
    content->Set("TPK", 4024);
    content->Set("BGT", 2524);
    settings.startingGame = "tpk";
    NewRuntime();
  }

  void Start() { rt->LoadScene(ZarnWelcomeUI::kSceneKey); }
  bool ReachesLogin(double seconds = 10) {
    return RunUntil([&] { return InScene("LoginScene"); }, seconds);
  }
  // A missing node or text gives a marker with the path instead of an empty string. The dictionary
  // test expects "" before the language is loaded, and a wrong path must not pass for that.
  std::string TextAt(const std::string& path) {
    platform::ui::Node* n = rt->Find(path);
    platform::ui::Text* t = n ? n->Get<platform::ui::Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
  }
  // The first `n` content requests as "kind key" (the update check's size
  // queries come first, then the list download's).
  std::vector<std::string> FirstRequests(size_t n) const {
    // With fewer than `n` requests the result is simply shorter, so a comparison with the expected
    // list fails and prints what was asked.
    std::vector<std::string> out;
    for (const auto& r : content->Requests())
      if (out.size() < n) out.push_back(r.kind + " " + r.key);
    return out;
  }

  // A slow download that fails half-way, after the network has gone; returns
  // once the loading timer has started counting.
  void StartADownloadThatFailsWithoutANetwork() {
    // With nothing to fetch for the lobby, TPK is the only download. At 10 bytes a poll its 4024
    // bytes need about 400 polls, which leaves time to cut the network before the failure.
    content->Set("LobbyScene", 0);
    content->Set("TPK", 4024, /*failDownload=*/true);
    content->bytesPerPoll = 10;
    Start();
    ASSERT_TRUE(RunUntil([&] { return Shown("WelcomeCanvas/progressGroup"); }));
    // The moment matters. Cut before the start, the network would hold up the server list instead;
    // cut after the failure, the retry popup would already be open.
    device->SetReachability(platform::Reachability::None);
    ASSERT_TRUE(RunUntil([&] { return Logged("[ LOAD TIME 0"); }));
  }
};

TEST_F(ZarnWelcomeUITest, FirstStartWalksTheWholeRoadToTheLoginScene) {
  prefs->SetInt("isFacebookUser", 1);  // no stored sign-in token wins over a provider flag
  Start();
  ASSERT_TRUE(ReachesLogin()) << "stuck in " << rt->CurrentScene().Key();

  for (const char* s : {"fx", "music", "vibrate", "auto_play", "chat_sound", "invite_play"}) EXPECT_EQ(prefs->GetInt(s), 1) << s;
  EXPECT_EQ(prefs->GetString("server_url"), kBase);
  EXPECT_EQ(prefs->GetString("lobby_version"), "1.0.0");
  EXPECT_EQ(prefs->GetString("lang_code"), "ID_id");
  EXPECT_EQ(localization->CurrentLanguage(), "Bahasa Indonesia");
  EXPECT_EQ(http->CountRequests(kListUrl), 1u);
  EXPECT_EQ(http->CountRequests(kIndonesianUrl), 1u);
  EXPECT_TRUE(fs::exists(dataDir + "/XML/socket.xml"));
  EXPECT_TRUE(fs::exists(dataDir + "/XML/ID_id.xml"));

  EXPECT_EQ(ZarnSocket::LobbySocketIP, "http://lobby.test");
  EXPECT_EQ(ZarnSocket::DMQSocketPORT, "4000");
  EXPECT_EQ(ZarnUserData::CurrenVersionStatus, 0);
  // A fatal check, because the next lines index sockets[0] and would read past the end of an empty
  // list.
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_EQ(sockets[0]->Address(), "http://lobby.test:3000");
  EXPECT_EQ(ZarnUserData::socket, sockets[0]);
  EXPECT_EQ(ZarnUserData::deviceId, device->UniqueId());
  EXPECT_FALSE(ZarnUserData::deviceName.empty());
  ASSERT_NE(LobbySocketObject::Instance(), nullptr);
  EXPECT_NE(LobbySocketObject::Instance()->GetNode().GetComponent<ConnectionCheck>(), nullptr);

  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_CANCEL"], "Batal");
  // Two requests are enough to show that BGT is left out on a first start: in the fixed order it
  // stands between LobbyScene and TPK, so it would take the second place.
  EXPECT_EQ(FirstRequests(2), (std::vector<std::string>{"size LobbyScene", "size TPK"}));
  EXPECT_EQ(prefs->GetInt("tpk_asset"), 1);
  EXPECT_EQ(prefs->GetInt("lobbyscene_asset"), 1);
  EXPECT_EQ(ZarnHelperFunction::GetDeviceType("Android"), 1);
  EXPECT_EQ(ZarnHelperFunction::ProviderType["GooglePlayService"], 3);
  EXPECT_TRUE(device->KeepAwake());

  // The welcome table came off the socket with the scene; the socket stays open.
  EXPECT_FALSE(sockets[0]->HasConnectionHandler());
  EXPECT_FALSE(sockets[0]->Closed());

  const std::vector<std::string> order = {"[ WELCOME====================", "[ TRY DOWNLOAD 0", "[ ON SOCKET OPEN ] Open",
                                          "[ UDAH DOWNLOAD XML LANGUAGE", "[ LoadScene ] LoginScene"};
  // Each search starts at the previous match, so a line that was logged too early is not found.
  // After one miss `at` stays at the end, and the lines after it are reported too.
  auto at = log.begin();
  for (const std::string& line : order) {
    at = std::find_if(at, log.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
    EXPECT_NE(at, log.end()) << "missing or out of order: " << line;
  }
}

TEST_F(ZarnWelcomeUITest, TheSceneTextsComeFromTheDictionaryOnceItIsLoaded) {
  Start();
  // One frame builds the scene but is too short to load the language, so the label exists and is
  // still empty.
  rt->Tick(1.0 / 60);
  EXPECT_EQ(TextAt("WelcomeCanvas/popupUserBanned/btnCustomerCare/txtBtnCustomerCare"), "");
  // Waits for the flag and not for the login scene, because the labels read below belong to the
  // welcome scene and go away with it.
  ASSERT_TRUE(RunUntil([&] { return ZarnWelcomeUI::Instance()->readXMLLanguage; }));
  EXPECT_EQ(TextAt("WelcomeCanvas/popupUserBanned/btnCustomerCare/txtBtnCustomerCare"), "Layanan Pelanggan");
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/btnUpdate/txtUpdate"), "Perbarui");
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/btnUpdateLater/txtUpdateLater"), "Nanti");
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/btnConfirmRetry/txtRetryConnectingTryAgain"), "Coba lagi");
  EXPECT_EQ(TextAt("LoadingManagerLobby/popUpUserConflict/txtUserConflict"),
            GlobalVariable::dictionaryLanguage["E_2220"]);
}

TEST_F(ZarnWelcomeUITest, StoredEnglishFetchesTheEnglishFileAndKeepsTheLanguageName) {
  prefs->SetString("lang_code", "US_en");
  // These three values make it a later start with both games installed. The size check then asks
  // for BGT as well, which a first start leaves out.
  prefs->SetInt("is_new_installation", 1);
  prefs->SetInt("tpk_asset", 1);
  prefs->SetInt("bgt_asset", 1);
  Start();
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(http->CountRequests(kEnglishUrl), 1u);
  EXPECT_EQ(http->CountRequests(kIndonesianUrl), 0u);
  EXPECT_TRUE(fs::exists(dataDir + "/XML/US_en.xml"));
  EXPECT_EQ(prefs->GetString("lang_code"), "US_en");
  EXPECT_EQ(localization->CurrentLanguage(), "English");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_CANCEL"], "Cancel");
  // Not a first start: the lobby and the installed games, in the fixed order.
  EXPECT_EQ(FirstRequests(3), (std::vector<std::string>{"size LobbyScene", "size BGT", "size TPK"}));
}

TEST_F(ZarnWelcomeUITest, ServerListFailingThreeTimesThenAnsweringGoesOn) {
  http->Map(kListUrl, FakeHttp::Answer::Text("busy", 503));
  Start();
  // The answer is swapped once the third request is counted, so requests 1 to 3 get 503 and the
  // fourth gets the list. A later swap would let the fourth fail and open the popup.
  ASSERT_TRUE(RunUntil([&] { return http->CountRequests(kListUrl) >= 3; }));
  http->Map(kListUrl, FakeHttp::Answer::Text(ServerList("1.0.0", "1.0.7")));
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(http->CountRequests(kListUrl), 4u);
  EXPECT_TRUE(Logged("[ TRY DOWNLOAD 3"));
  EXPECT_EQ(sockets.size(), 1u);
}

// Four failures of the list open the retry popup with the fixed texts; the
// language file then counts its own tries from 0.
TEST_F(ZarnWelcomeUITest, FourFailuresOpenTheRetryPopupAndEachFileCountsAfresh) {
  http->Map(kListUrl, FakeHttp::Answer::Failure("connection refused"));
  Start();
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); }));
  EXPECT_EQ(http->CountRequests(kListUrl), 4u);
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/txtRetryConnecting"), "Gagal Mengunduh XML Server Port");
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/btnCancelRetry/txtRetryConnectingCancel"), "Batal");
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/btnConfirmRetry/txtRetryConnectingTryAgain"), "Coba lagi");
  // Two more seconds without a fifth request show that the popup ends the tries, and that only the
  // button starts them again.
  rt->RunFor(2);
  EXPECT_EQ(http->CountRequests(kListUrl), 4u);
  EXPECT_TRUE(sockets.empty());

  // Try again reloads the scene: a fresh road, a fresh downloader.
  http->Map(kListUrl, FakeHttp::Answer::Text(ServerList("1.0.0", "1.0.7")));
  // The list now answers at once while the language file fails, which moves the stop past the
  // lobby socket. The counts below follow from it: 4 + 1 = 5 for the list, and four tries of its
  // own for the language file.
  http->Map(kIndonesianUrl, FakeHttp::Answer::Text("gone", 404));
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); }));
  EXPECT_EQ(rt->FindAllWithTag(ZarnAssetDownload::kTag).size(), 1u);
  EXPECT_EQ(http->CountRequests(kListUrl), 5u);
  EXPECT_EQ(http->CountRequests(kIndonesianUrl), 4u);
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/txtRetryConnecting"), "Gagal Mengunduh XML Language");

  // This time a socket is open: try again closes it with its object.
  ASSERT_EQ(sockets.size(), 1u);
  http->Map(kIndonesianUrl, FakeHttp::Answer::Text(ReadFile(ZARN_SERVER_DIR "/www/Language/Indonesia/language.xml")));
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(ReachesLogin());
  // The old socket must be closed and the shared pointer must lead to the new one; otherwise two
  // lobby connections would stay open after a retry.
  EXPECT_TRUE(sockets[0]->Closed());
  ASSERT_EQ(sockets.size(), 2u);
  EXPECT_EQ(ZarnUserData::socket, sockets[1]);
  EXPECT_EQ(rt->FindAllWithTag(LobbySocketObject::kTag).size(), 1u);
}

TEST_F(ZarnWelcomeUITest, UpdateOfferedWaitsForLater) {
  // The app's 1.0.7 lies between the minimum 1.0.5 and the newest 1.0.9, so the update is offered
  // but not forced, which is status 1.
  http->Map(kListUrl, FakeHttp::Answer::Text(ServerList("1.0.5", "1.0.9")));
  Start();
  ASSERT_TRUE(RunUntil([&] { return Shown("WelcomeCanvas/popupVersion"); }));
  EXPECT_EQ(ZarnUserData::CurrenVersionStatus, 1);
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/txtVersionTitle"), "Perbarui permainan");
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/txtVersionMessage"), "Harap perbarui aplikasi game kamu ke versi terbaru");
  EXPECT_TRUE(Shown("WelcomeCanvas/popupVersion/btnUpdateLater"));
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  rt->RunFor(70);  // the watchdog is down with the overlay
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  // No socket is opened while the player has not chosen. Pressing the later button brings the
  // overlay back and lets the road go on to the connection.
  EXPECT_TRUE(sockets.empty());

  ASSERT_TRUE(rt->Press("WelcomeCanvas/popupVersion/btnUpdateLater"));
  EXPECT_FALSE(Shown("WelcomeCanvas/popupVersion"));
  EXPECT_TRUE(Shown("LoadingCanvas/LoadingScene"));
  ASSERT_TRUE(ReachesLogin());
  EXPECT_EQ(sockets.size(), 1u);
}

// Mended: app 1.2 against minimum 1.2.1 is below it (missing components
// count as 0) instead of failing the check and stalling every start.
TEST_F(ZarnWelcomeUITest, UpdateRequiredOffersOnlyTheCentredUpdateButton) {
  // Replaces the 1.0.7 from SetUp before the scene starts. Read as 1.2.0, it is one step below the
  // minimum 1.2.1.
  device->SetAppVersion("1.2");
  // Set after SetUp has already made the runtime, yet expected to count, since the scene is not
  // loaded until Start.
  settings.storePageUrl = "https://store.test/zarn";
  http->Map(kListUrl, FakeHttp::Answer::Text(ServerList("1.2.1", "1.2.1")));
  Start();
  ASSERT_TRUE(RunUntil([&] { return Shown("WelcomeCanvas/popupVersion"); }));
  EXPECT_EQ(ZarnUserData::CurrenVersionStatus, 2);
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/txtVersionTitle"), "Tidak bisa bermain");
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/txtVersionMessage"), "Harap perbarui aplikasi game kamu untuk terus bermain");
  EXPECT_FALSE(Shown("WelcomeCanvas/popupVersion/btnUpdateLater"));
  platform::ui::Node* update = rt->Find("WelcomeCanvas/popupVersion/btnUpdate");
  ASSERT_NE(update, nullptr);
  // With the later button hidden, the update button moves to the middle, so x is 0.
  EXPECT_EQ(update->rect.position.x, 0);
  EXPECT_EQ(update->rect.position.y, -120);

  ASSERT_TRUE(rt->Press("WelcomeCanvas/popupVersion/btnUpdate"));
  EXPECT_EQ(device->OpenedUrls(), (std::vector<std::string>{"https://store.test/zarn"}));
  // Opening the store page does not close the popup. A required update leaves no way on, and 70
  // seconds more, past the watchdog's 60, change neither the scene nor the empty socket list.
  EXPECT_TRUE(Shown("WelcomeCanvas/popupVersion"));
  rt->RunFor(70);
  EXPECT_TRUE(sockets.empty());
  EXPECT_TRUE(InScene(ZarnWelcomeUI::kSceneKey));
}

// A list that cannot be read stops the road with a log line and opens no
// socket; the loading watchdog offers the retry after 60 s.
TEST_F(ZarnWelcomeUITest, AnUnreadableServerListStopsTheRoadUntilTheWatchdog) {
  // The bodies fail at different depths: the first two are not a server list at all, while the
  // last two are well formed but hold an empty address or a version that is not a number. All must
  // end the same way.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"an HTML page", "<html><body>maintenance</body></html>"},
      {"not XML", "socket lobby 127.0.0.1"},
      {"an empty lobby address", ServerList("1.0.0", "1.0.7", "")},
      {"a version with letters", ServerList("1.0.0", "1.0.x")},
  };
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    // A new runtime for each case, so that a popup left open by the case before cannot satisfy the
    // check or spoil it.
    NewRuntime();
    http->Map(kListUrl, FakeHttp::Answer::Text(body));
    Start();
    // 59 seconds and then 1.5 more give 60.5, so the two checks stand on either side of the
    // watchdog's 60 seconds.
    rt->RunFor(59);
    EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
    EXPECT_TRUE(Logged("start-up stops"));
    rt->RunFor(1.5);
    EXPECT_TRUE(Shown("LoadingCanvas/popupRetry"));
    EXPECT_TRUE(sockets.empty());
    EXPECT_EQ(ZarnUserData::socket, nullptr);
  }
}

TEST_F(ZarnWelcomeUITest, NoNetworkForThirtySecondsOpensTheExitPopup) {
  device->SetReachability(platform::Reachability::None);
  Start();
  // 29.9 and then 0.2 more make 30.1 seconds, which brackets the 30 second limit. Until a network
  // is there, the list is not even requested.
  rt->RunFor(29.9);
  EXPECT_FALSE(Shown("LoadingManagerLobby/popupExit"));
  EXPECT_EQ(http->CountRequests(kListUrl), 0u);
  rt->RunFor(0.2);
  EXPECT_TRUE(Shown("LoadingManagerLobby/popupExit"));
  ASSERT_TRUE(rt->Press("LoadingManagerLobby/popupExit/btnExitGame"));
  EXPECT_TRUE(device->QuitRequested());
  // The fake device only records the wish to quit and the runtime keeps running, so this shows
  // that the road stays stopped after the button.
  rt->RunFor(5);
  EXPECT_EQ(http->CountRequests(kListUrl), 0u);
}

TEST_F(ZarnWelcomeUITest, ANetworkThatComesBackInTimeStartsTheRoad) {
  device->SetReachability(platform::Reachability::None);
  Start();
  rt->RunFor(10);
  // The network returns after 10 of the 30 seconds. On mobile data the lobby and TPK come to 3072
  // + 4024 = 7096 bytes, too little to raise the download question.
  device->SetReachability(platform::Reachability::MobileData);
  ASSERT_TRUE(ReachesLogin());
  EXPECT_FALSE(Shown("LoadingManagerLobby/popupExit"));
}

TEST_F(ZarnWelcomeUITest, ConnectErrorOpensTheExitPopupAndATimeOutIsOnlyLogged) {
  // The fake socket then stays unconnected until the test delivers an event itself, which holds
  // the road at the connection step.
  autoConnect = false;
  Start();
  ASSERT_TRUE(RunUntil([&] { return !sockets.empty(); }));
  sockets[0]->DeliverConnection(platform::ConnectionEvent::ConnectTimeout, "time-out");
  // Gives the scene a frame to act on the event before its effects are checked.
  rt->Tick(1.0 / 60);
  EXPECT_TRUE(Logged("[ ON SOCKET TIMEOUT ] Timeout"));
  EXPECT_FALSE(Shown("LoadingManagerLobby/popupExit"));
  sockets[0]->DeliverConnection(platform::ConnectionEvent::ConnectError, "connection refused");
  rt->Tick(1.0 / 60);
  EXPECT_TRUE(Logged("[ ON SOCKET ERROR ] connection refused"));
  EXPECT_TRUE(Shown("LoadingManagerLobby/popupExit"));
  rt->RunFor(3);
  EXPECT_EQ(http->CountRequests(kIndonesianUrl), 0u);  // the road waits for the connection
}

// The 100 KB question on mobile data: sizes just at and just above the limit.
TEST_F(ZarnWelcomeUITest, MobileDataAsksFirstOnlyAboveOneHundredKilobytes) {
  struct Case {
    const char* name;
    int64_t bytes;
    platform::Reachability reach;
    bool asks;
    const char* shownKB = "";  // the size the question shows
  };
  // The limit is 100 * 1024 = 102400 bytes and must be exceeded. 102401 bytes ask although they
  // still show as "100.00", since 102401 / 1024 is 100.001; 102912 / 1024 gives "100.50". On a
  // local network even 10 MB go through unasked.
  const std::vector<Case> cases = {
      {"exactly 100 KB on mobile data", 100 * 1024, platform::Reachability::MobileData, false},
      {"one byte above 100 KB on mobile data", 100 * 1024 + 1, platform::Reachability::MobileData, true, "100.00"},
      {"100.5 KB on mobile data", 100 * 1024 + 512, platform::Reachability::MobileData, true, "100.50"},
      {"10 MB on a local network", 10 * 1024 * 1024, platform::Reachability::LocalNetwork, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRuntime();
    // An empty lobby package leaves TPK's bytes as the whole size, so the case's number is exactly
    // what is compared and shown.
    content->Set("LobbyScene", 0);
    content->Set("TPK", c.bytes);
    device->SetReachability(c.reach);
    // The fake's request record can hold downloads from earlier cases, so each case is measured
    // against the count at its start.
    const size_t downloadsBefore = content->Count("download", "TPK");
    Start();
    if (!c.asks) {
      EXPECT_TRUE(ReachesLogin());
      EXPECT_EQ(content->Count("download", "TPK"), downloadsBefore + 1);
      continue;
    }
    ASSERT_TRUE(RunUntil([&] { return Shown("PopupConfirmation/Panel"); }));
    EXPECT_EQ(TextAt("PopupConfirmation/Panel/textDescription"),
              GlobalVariable::dictionaryLanguage["L_DOWNLOAD_GAME_WELCOME_UPDATE"] + " " + c.shownKB + " " +
                  GlobalVariable::dictionaryLanguage["L_DOWNLOAD_GAME_WELCOME_MOBILE_NETWORK"]);
    EXPECT_EQ(TextAt("PopupConfirmation/Panel/buttonConfirm/textConfirm"), "Unduh");
    EXPECT_EQ(TextAt("PopupConfirmation/Panel/gameObjectCancel/buttonCancel/textCancel"), "Keluar");
    // The overlay is down while the question waits and nothing has been fetched yet. The confirm
    // button brings it back and starts the one download counted at the end.
    EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
    EXPECT_EQ(content->Count("download", "TPK"), downloadsBefore);
    ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
    EXPECT_FALSE(Shown("PopupConfirmation/Panel"));
    EXPECT_TRUE(Shown("LoadingCanvas/LoadingScene"));
    EXPECT_TRUE(ReachesLogin());
    EXPECT_EQ(content->Count("download", "TPK"), downloadsBefore + 1);
  }
}

TEST_F(ZarnWelcomeUITest, CancellingTheDownloadQuestionQuits) {
  device->SetReachability(platform::Reachability::MobileData);
  // 5 MB on mobile data is far above the limit, so the question is sure to come. Cancelling it
  // quits the game and does not skip the download.
  content->Set("TPK", 5 * 1024 * 1024);
  Start();
  ASSERT_TRUE(RunUntil([&] { return Shown("PopupConfirmation/Panel"); }));
  ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/gameObjectCancel/buttonCancel"));
  EXPECT_TRUE(device->QuitRequested());
  EXPECT_FALSE(Shown("PopupConfirmation/Panel"));
  EXPECT_EQ(content->Count("download", "TPK"), 0u);
}

TEST_F(ZarnWelcomeUITest, AFailedDownloadWithANetworkOffersTheRetry) {
  content->Set("TPK", 4024, /*failDownload=*/true);
  Start();
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); }));
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/txtRetryConnecting"), "Gagal mengunduh konten permainan");
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/btnCancelRetry/txtRetryConnectingCancel"), "Batal");
  EXPECT_FALSE(Shown("WelcomeCanvas/progressGroup"));
  EXPECT_TRUE(Shown("WelcomeCanvas/checkingGroup"));
  // The progress text is reset although its group is hidden, so a later download would not begin
  // with an old number on show.
  EXPECT_EQ(TextAt("WelcomeCanvas/progressGroup/txtProgressUpdate"), "0");
  // The flag stays 0 after a failed download, so the game does not count as installed.
  EXPECT_EQ(prefs->GetInt("tpk_asset"), 0);
  rt->RunFor(5);
  EXPECT_TRUE(InScene(ZarnWelcomeUI::kSceneKey));
}

TEST_F(ZarnWelcomeUITest, AFailedSizeQueryIsAFailedCheckThatOffersTheRetry) {
  content->Set("TPK", platform::FakeContentPackages::Package{4024, /*failSize=*/true, false});
  Start();
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); }));
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/txtRetryConnecting"), "Gagal mengunduh konten permainan");
  EXPECT_TRUE(Shown("WelcomeCanvas/checkingGroup"));
  // The lobby package could be sized and fetched without trouble, but one failed query fails the
  // whole check.
  EXPECT_EQ(content->Count("download", "LobbyScene"), 0u) << "nothing is fetched on a check that failed";
  rt->RunFor(5);
  EXPECT_TRUE(InScene(ZarnWelcomeUI::kSceneKey)) << "the road does not go on to the sign-in";
}

TEST_F(ZarnWelcomeUITest, AFailedDownloadWaitsForTheNetworkThenOffersTheRetry) {
  ASSERT_NO_FATAL_FAILURE(StartADownloadThatFailsWithoutANetwork());
  // 10 seconds stay well within the time the scene waits for a network. When it returns, a little
  // over one second is enough for the retry popup to open in place of the exit popup.
  rt->RunFor(10);
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  device->SetReachability(platform::Reachability::LocalNetwork);
  rt->RunFor(1.05);
  EXPECT_TRUE(Shown("LoadingCanvas/popupRetry"));
  EXPECT_FALSE(Shown("LoadingManagerLobby/popupExit"));
}

TEST_F(ZarnWelcomeUITest, AFailedDownloadWithoutANetworkEndsInTheExitPopup) {
  ASSERT_NO_FATAL_FAILURE(StartADownloadThatFailsWithoutANetwork());
  // At 30.5 seconds the timer has logged 30 but the popup is still closed; it opens within the
  // next second. The limit here is passed, not just reached, unlike the wait at the start, which
  // ends by 30.1 seconds.
  rt->RunFor(30.5);
  EXPECT_TRUE(Logged("[ LOAD TIME 30"));
  EXPECT_FALSE(Shown("LoadingManagerLobby/popupExit"));
  rt->RunFor(1);
  EXPECT_TRUE(Shown("LoadingManagerLobby/popupExit"));
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
}

}  // namespace
}  // namespace foundation
