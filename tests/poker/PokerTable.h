#pragma once
// The poker scene "TPK" on the test world: the poker server's address, a
// signed-in user and its stored session, and stand-ins for the scenes a
// table leaves for.
#include <memory>
#include <string>

#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/ui/Image.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKScene.h"
#include "support/FakeSocketIO.h"
#include "support/TestWorld.h"

namespace poker::test {

class PokerTable : public ::test::TestWorld {
 protected:
  static constexpr int kUserId = 1001;
  static constexpr const char* kImage = "TPKCanvas/connectionImg";

  void SetUp() override {
    TestWorld::SetUp();
    Prepare();
  }
  void Restart() {
    TestWorld::Restart();
    Prepare();
  }

  // Builds "TPK"; with the fake sockets its connection is open after two
  // frames (Start connects, the next frame delivers the opening).
  void Enter(int frames = 2) {
    rt->LoadScene(TPKScene::kSceneKey);
    Frames(frames);
  }

  platform::FakeSocketIO& Socket() { return *sockets.back(); }
  TPKNetworkManager* Network() { return rt->FindComponent<TPKNetworkManager>(); }
  std::string Sprite() {
    platform::ui::Node* node = rt->Find(kImage);
    return node ? node->Get<platform::ui::Image>()->SpriteName() : "";
  }

  // The room_sync body this fixture's user sends.
  std::string RoomSyncText() const {
    return R"({"sessionid":"sess-1","userkey":"key-1","tableid":12,"userid":1001,"guid":"guid-1","deviceId":")" +
           device->UniqueId() + R"(","deviceName":")" + device->Model() + R"(","langCode":"ID_id"})";
  }

 private:
  void Prepare() {
    autoConnect = true;
    foundation::ZarnSocket::TPKSocketIP = "http://poker.test";
    foundation::ZarnSocket::TPKSocketPORT = "3100";
    foundation::ZarnUserData::userId = kUserId;
    foundation::ZarnUserData::lang_code = "ID_id";
    // A player who has played before, as the stand-in signs in: no first-play
    // tutorial lies over the table.
    foundation::ZarnUserData::tpk_round = 10;
    prefs->SetString("session_id", "sess-1");
    prefs->SetString("user_key", "key-1");
    prefs->SetString("guid", "guid-1");
    prefs->SetInt("table_id", 12);
    TPKScene::Register(*rt);
    for (const char* key : {"LobbyScene", "LoginScene"}) rt->RegisterScene(key, [](platform::Scene&) {});
  }
};

}  // namespace poker::test
