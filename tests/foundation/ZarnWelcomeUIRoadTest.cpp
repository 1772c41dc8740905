// The start-up road against the stand-in servers: real HTTP, real sockets,
// the real content packages, a fresh data folder with the real settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WelcomeSceneFixture.h"
#include "foundation/GlobalVariable.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/device/Services.h"
#include "platform/ui/Text.h"
#include "support/StandInServer.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

// A missing file leaves the stream empty and the parser throws on it, so a wrong ZARN_SERVER_DIR
// ends the test instead of starting servers without a scenario.
nlohmann::json LobbyScenario() {
  std::ifstream in(ZARN_SERVER_DIR "/scenarios/lobby.json");
  return nlohmann::json::parse(in);
}

class ZarnWelcomeUIRoadTest : public welcome_test::WelcomeServersTest {
 protected:
  // Starts the servers with the lobby scenario (plus `web` for the web
  // server) and the client's real services on a fresh data folder.
  void StartServers(nlohmann::json web = nullptr) {
    ::test::StandInServer::Options o;
    o.scenarioJson = LobbyScenario();
    // Replaces the scenario's whole "web" section, with no merging. The nested braces in the
    // failure tests become {"fail": {"server_port/socket.xml": {"times": 3, "status": 500}}}.
    if (!web.is_null()) o.scenarioJson["web"] = web;
    server = std::make_unique<::test::StandInServer>(o);
    // A fatal failure or a skip returns only from the function it happens in. That is why both are
    // checked here, and again by each test after its call, before anything uses `rt`.
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(*server));
    if (IsSkipped()) return;

    // appVersion is read here, so a test that needs another version must set it before it calls
    // StartServers.
    UseRealServices(appVersion);

    ZarnWelcomeUI::Settings settings;
    settings.cloudServer = server->WebUrl();
    settings.startingGame = "TPK";
    NewRuntime(settings);
    rt->LoadScene(ZarnWelcomeUI::kSceneKey);
  }

  // Gives an empty string both for a missing node and for a node without a text. The tests here
  // compare with non-empty texts, so a wrong path still fails.
  std::string TextAt(const std::string& path) {
    platform::ui::Node* n = rt->Find(path);
    platform::ui::Text* t = n ? n->Get<platform::ui::Text>() : nullptr;
    return t ? t->text : "";
  }
  // A missing counter gives -1, which fails the checks for 0 connections as well as those for 1.
  int LobbyConnections() { return server->Stats("lobby").value("connections", -1); }
  // Counts the lines that begin with the prefix, as rfind from position 0 can match nowhere else.
  // "[ TRY DOWNLOAD" therefore counts all tries, and "[ TRY DOWNLOAD 3" the one numbered 3.
  size_t Logged(const std::string& prefix) const {
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  std::string appVersion = "1.0.0";
  std::unique_ptr<::test::StandInServer> server;
};

TEST_F(ZarnWelcomeUIRoadTest, AFreshDataFolderReachesTheUserCheck) {
  ASSERT_NO_FATAL_FAILURE(StartServers());
  if (IsSkipped()) return;
  ASSERT_TRUE(RunUntil([&] { return InScene("LoginScene"); })) << "stuck; last log line: " << log.back();

  EXPECT_EQ(ZarnSocket::LobbySocketIP, server->SocketHost("lobby"));
  EXPECT_EQ(ZarnSocket::LobbySocketPORT, std::to_string(server->SocketPort("lobby")));
  EXPECT_EQ(ZarnSocket::TPKSocketIP + ":" + ZarnSocket::TPKSocketPORT, server->SocketUrl("tpk"));
  EXPECT_EQ(ZarnSocket::BGTSocketIP + ":" + ZarnSocket::BGTSocketPORT, server->SocketUrl("bgt"));
  EXPECT_EQ(ZarnSocket::DMSSocketIP + ":" + ZarnSocket::DMSSocketPORT, server->SocketUrl("dms"));
  EXPECT_EQ(ZarnSocket::DMQSocketIP + ":" + ZarnSocket::DMQSocketPORT, server->SocketUrl("dmq"));
  ASSERT_NE(ZarnUserData::socket, nullptr);
  EXPECT_TRUE(ZarnUserData::socket->IsConnected());
  EXPECT_EQ(LobbyConnections(), 1);

  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_CANCEL"], "Batal");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_TRY_AGAIN_CONNECTING"], "Coba lagi");
  auto& prefs = platform::Services::Prefs();
  EXPECT_EQ(prefs.GetString("lang_code"), "ID_id");
  EXPECT_EQ(prefs.GetInt("lobbyscene_asset"), 1);
  EXPECT_EQ(prefs.GetInt("tpk_asset"), 1);
  // A first start fetches the lobby and the starting game, so the flag of the other game stays 0.
  EXPECT_EQ(prefs.GetInt("bgt_asset"), 0);
  // The poker table's picture bundle is in place, its index last.
  EXPECT_TRUE(fs::exists(dataDir + "/content/tpk/index.json"));
  EXPECT_TRUE(fs::exists(dataDir + "/XML/socket.xml"));
  EXPECT_TRUE(fs::exists(dataDir + "/XML/ID_id.xml"));
  EXPECT_EQ(Logged("[ TRY DOWNLOAD"), 1u);
}

TEST_F(ZarnWelcomeUIRoadTest, AServerListFailingThreeTimesThenAnsweringGoesOn) {
  // Tries are numbered from 0: tries 0, 1 and 2 get status 500 and try 3 gets the list. That makes
  // four log lines and leaves the popup closed.
  ASSERT_NO_FATAL_FAILURE(StartServers({{"fail", {{"server_port/socket.xml", {{"times", 3}, {"status", 500}}}}}}));
  if (IsSkipped()) return;
  ASSERT_TRUE(RunUntil([&] { return InScene("LoginScene"); }));
  EXPECT_EQ(Logged("[ TRY DOWNLOAD"), 4u);
  EXPECT_EQ(Logged("[ TRY DOWNLOAD 3"), 1u);
  EXPECT_EQ(LobbyConnections(), 1);
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
}

TEST_F(ZarnWelcomeUIRoadTest, AServerListFailingFourTimesOpensTheRetryPopup) {
  // One failure more than above, so tries 0 to 3 all get 503 and the popup opens. The scripted
  // failures are then used up, and the first request after the button press succeeds.
  ASSERT_NO_FATAL_FAILURE(StartServers({{"fail", {{"server_port/socket.xml", {{"times", 4}, {"status", 503}}}}}}));
  if (IsSkipped()) return;
  ASSERT_TRUE(RunUntil([&] { return Shown("LoadingCanvas/popupRetry"); }));
  EXPECT_EQ(TextAt("LoadingCanvas/popupRetry/txtRetryConnecting"), "Gagal Mengunduh XML Server Port");
  EXPECT_EQ(Logged("[ TRY DOWNLOAD"), 4u);
  EXPECT_EQ(LobbyConnections(), 0);
  EXPECT_EQ(ZarnUserData::socket, nullptr);

  // Try again starts over, and the list answers now.
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntil([&] { return InScene("LoginScene"); }));
  EXPECT_EQ(LobbyConnections(), 1);
}

TEST_F(ZarnWelcomeUIRoadTest, AVersionBelowTheMinimumShowsTheUpdatePopup) {
  appVersion = "0.9.9";
  ASSERT_NO_FATAL_FAILURE(StartServers());
  if (IsSkipped()) return;
  ASSERT_TRUE(RunUntil([&] { return Shown("WelcomeCanvas/popupVersion"); }));
  // Status 2 is the required update, so the popup has no button for later. The check comes before
  // the lobby socket is opened, hence the 0 connections below.
  EXPECT_EQ(ZarnUserData::CurrenVersionStatus, 2);
  EXPECT_EQ(TextAt("WelcomeCanvas/popupVersion/txtVersionTitle"), "Tidak bisa bermain");
  EXPECT_FALSE(Shown("WelcomeCanvas/popupVersion/btnUpdateLater"));
  EXPECT_EQ(LobbyConnections(), 0);
  EXPECT_TRUE(InScene(ZarnWelcomeUI::kSceneKey));
}

}  // namespace
}  // namespace foundation
