#pragma once
// The lobby scene with the find-room carousels, on fake sockets.
#include <string>
#include <vector>

#include "FindRoomTables.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "lobby/LobbySceneFixture.h"
#include "platform/ui/Text.h"
#include "table_browser/FindRoomController.h"

namespace table_browser::test {

class FindRoomSceneTest : public lobby::test::LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    factories.findRoom = AddFindRoom;
    Texts();
    SignedIn();
    EnterLobby();
  }
  static void Texts() {
    for (const char* key : {"L_FULL_TABLE", "L_FINDROOM_NOT_ENOUGH_CHIP_PLAY", "L_FINDROOM_JOIN_ROOM_DESCRIPTION",
                            "L_FINDROOM_JOIN_ROOM_JOIN", "L_FINDROOM_JOIN_ROOM_CANCEL", "L_SIT", "L_NORMAL", "L_FAST",
                            "L_ALL", "L_ALL_SETTING_PLAYER_TPK", "L_ALL_SETTING_PLAYER_DMQ", "L_AVAILABLE",
                            "L_ALL_TABLE", "L_NOVICE", "L_INTERMEDIATE", "L_PRO"})
      lobby::test::GlobalVariable::dictionaryLanguage[key] = std::string("text ") + key;
  }

  FindRoomController& Carousel(const std::string& code) {
    return Panel<FindRoomController>(lobby::LobbyScene::FindRoomName(code));
  }
  // Opens the game's carousel as its sub-lobby does.
  FindRoomController& Open(const std::string& code) {
    lobby::test::ZarnHelperFunction::lastScene(lobby::LobbyScene::SubLobbyName(code));
    FindRoomController& c = Carousel(code);
    c.onSceneActive();
    Frames(1);
    return c;
  }
  // The lobby server's "table_ok" with these tables, then the reveal.
  using GameOf = table_browser::Game;
  void Reply(GameOf game, const std::vector<TableSpec>& tables, double then = 0.6) {
    Json list = Json::array();
    for (const TableSpec& t : tables) list.push_back(TableJson(game, t));
    Latest()->Deliver("table_ok", {{"tables", list}});
    rt->RunFor(then);
  }
  std::string CardPath(const std::string& code, int64_t id) {
    const FindRoomController& c = Carousel(code);
    return c.layout.panel->Path() + "/" + std::to_string(id);
  }
  foundation::PopupConfirmation& Confirmation() {
    return *rt->Find("PopupConfirmation")->GetComponent<foundation::PopupConfirmation>();
  }
  std::string Notice() {
    auto* n = foundation::PopupNotification::Instance();
    return n && n->NoticeText() ? n->NoticeText()->text : "";
  }
  int64_t StoredInt(std::string_view key) { return prefs->GetInt(key); }
};

}  // namespace table_browser::test
