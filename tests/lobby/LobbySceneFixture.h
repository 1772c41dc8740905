/*
 * Each test starts from World(), which fills the static state and registers the scenes, then
 * normally calls SignedIn() and EnterLobby() in that order, and only then uses the accessors,
 * Press or BackKey. Server messages are handed to a fake socket: lobbySocket stays the one from
 * sign-in, while Latest() is whichever was made last. RestartWorld() starts over inside one test.
 */
#pragma once
// The lobby scene on fake sockets: a signed-in user with the four games, the
// lobby socket the sign-in left open, the persistent content downloader on
// fake content packages, a stand-in scene for each game and the login scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "lobby/ClearLobbyReference.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyScene.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ZarnUILobby.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/device/Services.h"
#include "support/FakeContentPackages.h"
#include "support/LobbyPlaceholders.h"
#include "support/TestWorld.h"

namespace lobby::test {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::ConnectionEvent;
using platform::FakeSocketIO;
using platform::Json;

class LobbySceneTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    World();
  }
  // A fresh world for the next case of a table.
  void RestartWorld() {
    Restart();
    World();
  }
  // Needs rt and prefs, so it runs after TestWorld::SetUp or Restart. The user's data and the
  // language table are static and outlive a test, so they are assigned afresh here.
  void World() {
    content = std::make_shared<platform::FakeContentPackages>();
    platform::Services::SetContentPackages(content);
    foundation::ZarnSocket::LobbySocketIP = "http://127.0.0.1";
    foundation::ZarnSocket::LobbySocketPORT = "3000";
    GlobalVariable::dictionaryLanguage = {
        {"L_EXIT_GAME", "Keluar dari permainan?"},
        {"L_EXIT_BTN", "Keluar"},
        {"L_CANCEL_EXIT_BTN", "Batal"},
        {"L_BUTTON_DOWNLOAD_GAME_CONFIRMATION", "Unduh"},
        {"L_BUTTON_DOWNLOAD_GAME_CANCEL", "Batal"},
        {"L_DOWNLOAD_GAME_CONFIRMATION_DESCRIPTION", "Unduh permainan "},
        {"L_CONTINUE_TO_GAME", "Lanjutkan"},
        {"L_USER_IN_GAME", "Kamu masih bermain di"},
        {"L_DOWNLOAD_GAME", "Harap unduh permainan terlebih dahulu"},
        {"L_CHECK_YOUR_CONNECTION", "Periksa koneksimu"},
    };
    ZarnUserData::username = "budi";
    ZarnUserData::userId = 1001;
    ZarnUserData::chip = 25000;
    ZarnUserData::deviceId = "device-1";
    ZarnUserData::deviceName = "Desktop";
    ZarnUserData::isLoggedIn = true;
    ZarnUserData::listAllGame = {Game("TPK", "Texas Poker"), Game("DMQ", "Domino QiuQiu"), Game("DMS", "Domino Susun"),
                                 Game("BGT", "Big Two")};
    prefs->SetString(SettingKeys::guid, "guid-budi");
    prefs->SetString(SettingKeys::session_id, "sess-1");
    prefs->SetString(SettingKeys::user_key, "key-1");
    // Empty scenes are enough: a test can see that the lobby left for a game or the login scene.
    for (const char* key : {"TPK", "BGT", "DMQ", "DMS", "LoginScene"}) rt->RegisterScene(key, [](platform::Scene&) {});
    // The builder reads `factories` when the scene is loaded, so a test may replace one up to
    // EnterLobby().
    rt->RegisterScene(LobbyScene::kSceneKey, [this](platform::Scene& s) { LobbyScene::BuildScene(s, factories); });
  }

  static Json Game(const char* code, const char* desc) { return {{"code", code}, {"desc", desc}}; }

  // An "update_user_profile" body: `head` (balances, experience, level) and
  // every statistic set to `count`, every big win to `bigWin`.
  static Json ProfileRefresh(Json head, int count, const char* bigWin) {
    // Writes over whatever `head` holds under these names. tpk_round is not among them, so a
    // caller that needs it puts it in `head`.
    for (const char* key :
         {"bgt_round",       "dmq_round",   "dms_round",   "dmb_round",     "tpk_win",       "bgt_win",
          "dmq_win",         "dms_win",     "dmb_win",     "tpk_fullhouse", "tpk_four_kind", "tpk_straight_flush",
          "tpk_royal_flush", "dmq_qq",      "dmq_big",     "dmq_small",     "dmq_twin",      "dmq_six",
          "dms_triple",      "dms_quartet", "dms_quintet", "bgt_boom",      "bgt_dragon"})
      head[key] = count;
    for (const char* key : {"tpk_big_win", "bgt_big_win", "dmq_big_win", "dms_big_win", "dmb_big_win"})
      head[key] = bigWin;
    return head;
  }

  // What sign-in leaves: an open lobby socket on its persistent object and
  // the downloader of the welcome scene.
  void SignedIn() {
    // Connecting makes the socket, so it can only be picked up afterwards; its connect event is
    // delivered by hand. A failed assertion leaves this method but not the calling test.
    ASSERT_TRUE(ZarnHelperFunction::ConnectSocketLobby());
    lobbySocket = sockets.back();
    lobbySocket->DeliverConnection(ConnectionEvent::Connect);
    rt->PersistentRoot().AddChild("AssetDownload").AddComponent<foundation::ZarnAssetDownload>();
    Frames(1);
  }
  void EnterLobby() {
    rt->LoadScene(LobbyScene::kSceneKey);
    Frames(2);
  }
  // Sets only the installed flag; nothing is put into the fake content packages.
  void Install(const char* code) { prefs->SetInt(foundation::ZarnAssetDownload::InstalledFlagName(code), 1); }

  // This and the next accessors dereference the lobby's live objects, so they hold only while the
  // lobby scene is loaded.
  ZarnUILobby& Lobby() { return *ZarnUILobby::Instance(); }
  ZarnLobbyNetworkManager& Network() { return *ZarnLobbyNetworkManager::Instance(); }
  GlobalLobby& Global() { return *GlobalLobby::Instance(); }
  ClearLobbyReference& Panels() { return *rt->FindComponent<ClearLobbyReference>(); }
  template <class P>
  P& Panel(const std::string& name) {
    // A panel of another type comes back null from the cast and is reported by name like a missing
    // one.
    auto* p = dynamic_cast<P*>(Panels().FindPanel(name));
    EXPECT_NE(p, nullptr) << name;
    return *p;
  }
  void Press(const std::string& path) { ASSERT_TRUE(rt->Press(path)) << path; }
  // Runs a frame so that the lobby has handled the key when this returns.
  void BackKey() {
    rt->GetInput().Press(platform::Key::Back);
    Frames(1);
  }
  // The last socket made, which the lobby now works on.
  std::shared_ptr<FakeSocketIO> Latest() const { return sockets.back(); }

  LobbyScene::Factories factories = ::test::LobbyPlaceholders();
  std::shared_ptr<platform::FakeContentPackages> content;
  std::shared_ptr<FakeSocketIO> lobbySocket;
};

}  // namespace lobby::test
