#pragma once
// The poker scene "TPK" on the table world.
#include <string>

#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Image.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKScene.h"
#include "support/TableWorld.h"

namespace poker::test {

class PokerTable : public ::test::TableWorld {
 protected:
  static constexpr int kUserId = 1001;
  static constexpr const char* kImage = "TPKCanvas/connectionImg";

  PokerTable()
      : TableWorld({TPKScene::kSceneKey, &foundation::ZarnSocket::TPKSocketIP, &foundation::ZarnSocket::TPKSocketPORT,
                    "http://poker.test", "3100", kUserId, 12, TPKScene::Register}) {}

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
  void PrepareGame() override {
    foundation::ZarnUserData::lang_code = "ID_id";
    // A player who has played before, as the stand-in signs in: no first-play
    // tutorial lies over the table.
    foundation::ZarnUserData::tpk_round = 10;
  }
};

}  // namespace poker::test
