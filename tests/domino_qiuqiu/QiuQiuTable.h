#pragma once
// The QiuQiu scene "DMQ" on the table world.
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQScene.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "foundation/ZarnSocket.h"
#include "platform/ui/Image.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/ui/InputField.h"
#include "support/StandInServer.h"
#include "support/TableWorld.h"

namespace qiuqiu::test {

class QiuQiuTable : public ::test::TableWorld {
 protected:
  static constexpr int kUserId = 16777217;
  static constexpr int kTableId = 21;

  QiuQiuTable()
      : TableWorld({DMQScene::kSceneKey, &foundation::ZarnSocket::DMQSocketIP, &foundation::ZarnSocket::DMQSocketPORT,
                    "http://qiuqiu.test", "3200", kUserId, kTableId, DMQScene::Register}) {}

  DMQGameManager& Game() { return *rt->FindComponent<DMQGameManager>(); }
  DMQUIManager& View() { return *rt->FindComponent<DMQUIManager>(); }
  DMQNetworkManager* Network() { return rt->FindComponent<DMQNetworkManager>(); }

  // Opens the chat with the table's chat button (unless it is open), types
  // `text` and presses send.
  bool SayInChat(const std::string& text) {
    if (!Shown("ChatReceive/chatBox") && !rt->Press("DMQCanvas/DMQUIManager/chatAndLogObj")) return false;
    // A press on the field focuses it (no click is reported for a field).
    rt->Press("ChatReceive/chatBox/chatPanel/chatField");
    platform::ui::InputField* field = rt->GetPointer().Focused();
    return field && field->Type(text) && rt->Press("ChatReceive/chatBox/chatPanel/btnSend");
  }
  // The face-down tiles a seat shows.
  static size_t Dealt(const DMQPlayerTemplate& p) {
    size_t n = 0;
    for (const platform::ui::Image* c : p.hand_->facedownCards_) n += c->GetNode().ActiveSelf() ? 1 : 0;
    for (const platform::ui::Image* c : p.hand_->facedownCardsLocal_) n += c->GetNode().ActiveSelf() ? 1 : 0;
    return n;
  }
  // The hand holds `count` tiles, all face up.
  static bool FaceUp(const DMQHand& hand, int count) {
    if (hand.CardCount() != count) return false;
    for (const DMQDominoDisplay* d : hand.dominos_)
      if (d->image->SpriteName() == DMQDominoDisplay::kFaceDownSprite) return false;
    return true;
  }

  // Reads the dictionary of one of the stand-in web server's languages
  // ("English", "Indonesia"); false with the reason in `error`.
  static bool UseLanguage(const std::string& language, std::string& error) {
    return foundation::ZarnHelperFunction::AssignDictionaryLanguage(
        std::string(ZARN_SERVER_DIR) + "/www/Language/" + language + "/language.xml",
        language == "English" ? "US_en" : "ID_id", &error);
  }
  // The two boxes share no area.
  static bool Apart(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  }
  // The box lies on the 1280 x 720 canvas (origin at its centre).
  static bool OnCanvas(const platform::ui::Rect& r) {
    return r.x >= -640 && r.y >= -360 && r.x + r.width <= 640 && r.y + r.height <= 360;
  }
  // A seated player of the join reply.
  static platform::Json Player(int uid, const std::string& name, int seat, platform::Json chip = 250000) {
    return {{"cards", platform::Json::array()},
            {"uid", uid},
            {"username", name},
            {"avatar", 3},
            {"oauthid", ""},
            {"seatid", seat},
            {"chip", chip},
            {"isfold", false},
            {"lastAction", -1},
            {"cardCount", 0},
            {"currentBet", 0},
            {"itemGift", 0}};
  }
  // The join reply of table 21: seven seats, Rina at seat 2 and Tono at
  // seat 5, the user watching.
  static platform::Json RoomState() {
    return {{"roomid", kTableId},
            {"gameId", "dmq"},
            {"roundId", 0},
            {"roomname", "Pemula"},
            {"stake", 1000},
            {"minBuy", "10000"},
            {"maxBuy", "1000000"},
            {"timer", 7},
            {"currentState", 0},
            {"currentTotalBet", 0},
            {"currentBetPool", platform::Json::array()},
            {"currentBet", 0},
            {"firstTurnSeatid", -1},
            {"currentTurnSeatid", -1},
            {"currentTimerRemaining", 0},
            {"lastAction", -1},
            {"maxPlayer", 7},
            {"jackpot", "2500000"},
            {"serverVersion", "1.2.3"},
            {"chip", "123456789.01"},
            {"clients", {{{"uid", kUserId}, {"username", "me"}}}},
            {"players", {Player(7001, "Rina", 2), Player(5002, "Tono", 5, 40000)}}};
  }

 private:
  void PrepareGame() override {
    // As the start-up leaves them for a new user.
    for (const char* key : {"fx", "music", "vibrate", "auto_play", "chat_sound", "invite_play"}) prefs->SetInt(key, 1);
  }
};

// The table against a stand-in QiuQiu server of tests/server over real
// sockets (skipped with the reason when Node.js is missing).
class QiuQiuServerTable : public QiuQiuTable {
 protected:
  explicit QiuQiuServerTable(const char* scenario) : server(scenario) { UseStandIn(server); }

  ::test::StandInServer server;
};

}  // namespace qiuqiu::test
