#pragma once
// The lobby scene with the find-room carousels, on fake sockets.
#include <string>
#include <vector>

#include "FindRoomTables.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "lobby/LobbySceneFixture.h"
#include "lobby/ZarnUILobbyGame.h"
#include "platform/Pointer.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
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
  // Opens the game's carousel with its sub-lobby's find-room button.
  FindRoomController& Open(const std::string& code) {
    auto& sub = Panel<lobby::ZarnUILobbyGame>(lobby::LobbyScene::SubLobbyName(code));
    if (!sub.Shown()) sub.onSceneActive();
    Press(lobby::LobbyScene::SubLobbyName(code) + "/" + sub.variant.panelName + "/btnCariMeja");
    Frames(1);
    return Carousel(code);
  }
  // The canvas point of a value on a slider's track.
  static platform::ui::Vec2 TrackPoint(const platform::ui::Slider& s, float value) {
    const platform::ui::Rect r = s.GetNode().WorldRect();
    const float span = s.maxValue - s.minValue;
    const float t = span == 0 ? 0 : (value - s.minValue) / span;
    return {r.x + r.width * t, r.y + r.height / 2};
  }
  // A drag along a slider through `values`, held at the last (LetGo ends it).
  void SlideThrough(const platform::ui::Slider& s, std::initializer_list<float> values) {
    ASSERT_TRUE(rt->PressPoint(s.GetNode())) << s.GetNode().Path();
    auto& pointer = rt->GetPointer();
    pointer.Down(*rt, TrackPoint(s, *values.begin()));
    for (float v : values) pointer.Move(*rt, TrackPoint(s, v));
  }
  void LetGo(const platform::ui::Slider& s) { rt->GetPointer().Up(*rt, TrackPoint(s, s.Value())); }
  void Slide(const platform::ui::Slider& s, float value) { ASSERT_TRUE(rt->Slide(s.GetNode().Path(), value)); }
  // Opens a drop-down and presses the row of its option `index`.
  void Choose(platform::ui::Dropdown& d, int index) {
    rt->Press(d.GetNode());  // a drop-down opens, it takes no click
    ASSERT_EQ(rt->GetPointer().OpenDropdown(), &d.GetNode());
    const platform::ui::Rect row = platform::DropdownRows(d.GetNode()).at(static_cast<size_t>(index));
    rt->PressAt({row.x + row.width / 2, row.y + row.height / 2});
    EXPECT_EQ(d.Value(), index);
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
  // The entry confirmation's two buttons, pressed as the player does.
  void Confirm() { Press("PopupConfirmation/Panel/buttonConfirm"); }
  void Cancel() { Press("PopupConfirmation/Panel/gameObjectCancel/buttonCancel"); }
  std::string Notice() {
    auto* n = foundation::PopupNotification::Instance();
    return n && n->NoticeText() ? n->NoticeText()->text : "";
  }
  int64_t StoredInt(std::string_view key) { return prefs->GetInt(key); }
};

}  // namespace table_browser::test
