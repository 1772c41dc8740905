#pragma once
// The Susun scene "DMS" on the table world, and the join reply of table 42.
#include <string>

#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSScene.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Image.h"
#include "support/TableWorld.h"

namespace susun::test {

class SusunTable : public ::test::TableWorld {
 protected:
  static constexpr int kUserId = 16777217;
  static constexpr int kTableId = 42;
  static constexpr const char* kSignal = "DMSCanvas/ImageSignal";

  SusunTable()
      : TableWorld({DMSScene::kSceneKey, &foundation::ZarnSocket::DMSSocketIP, &foundation::ZarnSocket::DMSSocketPORT,
                    "http://susun.test", "3300", kUserId, kTableId, DMSScene::Register}) {}

  // Enters and applies the room.
  void Join(platform::Json room = RoomState()) {
    Enter();
    Deliver("join_room", std::move(room));
  }

  DMSGameManager& Game() { return *rt->FindComponent<DMSGameManager>(); }
  DMSPileController& Line() { return *rt->FindComponent<DMSPileController>(); }
  size_t Count(const std::string& event) { return Socket().EmitsOf(event).size(); }
  std::string SpriteAt(const std::string& path) {
    platform::ui::Node* node = rt->Find(path);
    const platform::ui::Image* image = node ? node->Get<platform::ui::Image>() : nullptr;
    return image ? image->SpriteName() : "";
  }
  // The notice bar stands open (it opens and closes by its height).
  bool NoticeOpen() { return rt->FindComponent<foundation::PopupNotification>()->popUpNotifPanel->rect.size.y > 0; }
  bool OverlayShown() { return Shown("LoadingCanvas/LoadingScene"); }

  // A seated player of the join reply (the chip travels as a number).
  static platform::Json Player(int uid, const std::string& name, int seat, platform::Json chip = 250000) {
    return {{"uid", uid},   {"username", name}, {"avatar", 3},    {"oauthid", ""},  {"seatid", seat},
            {"chip", chip}, {"isplay", true},   {"cardCount", 5}, {"passCount", 1}, {"itemGift", 0}};
  }
  // The join reply of table 42: the user at seat 1, Rina at seat 3, Budi
  // watching; (5,5), (2,5) left and (5,6) right on the line; the user's turn
  // runs.
  static platform::Json RoomState() {
    return {{"gameId", 3},
            {"roomid", kTableId},
            {"roundId", 4294967301LL},
            {"roomname", "Meja Susun"},
            {"category", "Pemula"},
            {"stake", 500},
            {"stakePass", 500},
            {"minBuy", "5000"},
            {"maxBuy", "500000"},
            {"timer", 10},
            {"currentState", 3},
            {"currentTurnSeatid", 1},
            {"turnDuration", 10},
            {"currentTimerRemaining", 5.5},
            {"currentBetPool", 2000},
            {"firstTurnSeatid", 1},
            {"serverVersion", "2.4.1"},
            {"chip", "12345678901.25"},
            {"clients", {{{"uid", 9001}, {"username", "Budi"}}}},
            {"players", {Player(kUserId, "me", 1), Player(7001, "Rina", 3, 40000)}},
            {"dominoPiles",
             {{{"dominoIndex", 25}, {"pileSide", 0}},
              {{"dominoIndex", 16}, {"pileSide", 1}},
              {{"dominoIndex", 26}, {"pileSide", 2}}}}};
  }

 private:
  void PrepareGame() override {
    foundation::ZarnUserData::username = "me";
    // The table applies the stored sound switches when it starts.
    prefs->SetInt("fx", 1);
  }
};

}  // namespace susun::test
