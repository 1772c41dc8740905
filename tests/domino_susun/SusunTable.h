#pragma once
// The Susun scene "DMS" on the test world: the Susun server's address, a
// signed-in user with its stored session and table, stand-ins for the scenes
// a table leaves for, and the join reply of table 42.
#include <string>

#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSScene.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FakeSocketIO.h"
#include "support/TestWorld.h"

namespace susun::test {

class SusunTable : public ::test::TestWorld {
 protected:
  static constexpr int kUserId = 16777217;
  static constexpr int kTableId = 42;
  static constexpr const char* kConfirmText = "PopupConfirmation/Panel/textDescription";
  static constexpr const char* kRetryPopup = "LoadingCanvas/popupRetry";
  static constexpr const char* kSignal = "DMSCanvas/ImageSignal";

  void SetUp() override {
    TestWorld::SetUp();
    Prepare();
  }
  void Restart() {
    TestWorld::Restart();
    Prepare();
  }

  // Builds "DMS"; with the fake sockets its connection is open after two
  // frames (Start connects, the next frame delivers the opening).
  void Enter(int frames = 2) {
    rt->LoadScene(DMSScene::kSceneKey);
    Frames(frames);
  }
  // Enters and applies the room.
  void Join(platform::Json room = RoomState()) {
    Enter();
    Deliver("join_room", std::move(room));
  }

  platform::FakeSocketIO& Socket() { return *sockets.back(); }
  DMSGameManager& Game() { return *rt->FindComponent<DMSGameManager>(); }
  DMSPileController& Line() { return *rt->FindComponent<DMSPileController>(); }
  // Delivers one server event and runs the frame that hands it over.
  void Deliver(const std::string& event, platform::Json body = nullptr) {
    Socket().Deliver(event, std::move(body));
    Frames();
  }
  size_t Count(const std::string& event) { return Socket().EmitsOf(event).size(); }
  std::string TextAt(const std::string& path) {
    platform::ui::Node* node = rt->Find(path);
    const platform::ui::Text* text = node ? node->Get<platform::ui::Text>() : nullptr;
    return text ? text->text : "";
  }
  std::string SpriteAt(const std::string& path) {
    platform::ui::Node* node = rt->Find(path);
    const platform::ui::Image* image = node ? node->Get<platform::ui::Image>() : nullptr;
    return image ? image->SpriteName() : "";
  }
  // The conflict popup's text while it is shown, else "".
  std::string ConflictText() { return Shown("PopupConfirmation/Panel") ? TextAt(kConfirmText) : ""; }
  // The text of the notice bar (the latest notice shown).
  std::string NoticeText() {
    const platform::ui::Text* text = rt->FindComponent<foundation::PopupNotification>()->NoticeText();
    return text ? text->text : "";
  }
  // The notice bar stands open (it opens and closes by its height).
  bool NoticeOpen() { return rt->FindComponent<foundation::PopupNotification>()->popUpNotifPanel->rect.size.y > 0; }
  bool RetryShown() { return Shown(kRetryPopup); }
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
  void Prepare() {
    autoConnect = true;
    foundation::ZarnSocket::DMSSocketIP = "http://susun.test";
    foundation::ZarnSocket::DMSSocketPORT = "3300";
    foundation::ZarnUserData::userId = kUserId;
    foundation::ZarnUserData::username = "me";
    prefs->SetString("session_id", "sess-1");
    prefs->SetString("user_key", "key-1");
    prefs->SetString("guid", "guid-1");
    prefs->SetInt("table_id", kTableId);
    // The table applies the stored sound switches when it starts.
    prefs->SetInt("fx", 1);
    DMSScene::Register(*rt);
    for (const char* key : {"LobbyScene", "LoginScene", "TPK", "DMQ", "BGT"})
      rt->RegisterScene(key, [](platform::Scene&) {});
  }
};

}  // namespace susun::test
