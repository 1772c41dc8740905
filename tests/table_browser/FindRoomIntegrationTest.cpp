// The find-room carousel against the stand-in lobby over real sockets, from
// sign-in: a seat entry lands in the game with that seat, a full table is
// refused, and a malformed record is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/GlobalVariable.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyServersFixture.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_browser/FindRoomController.h"

namespace table_browser {
namespace {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using platform::Decimal;

class FindRoomIntegrationTest : public lobby::test::LobbyServersTest {
 protected:
  FindRoomIntegrationTest() : LobbyServersTest("findroom.js") {}
  void SignInToLobby() {
    lobby::LobbyScene::Factories factories = ::test::LobbyPlaceholders();
    factories.findRoom = AddFindRoom;
    LobbyServersTest::SignInToLobby(std::move(factories));
  }
  FindRoomController& OpenCarousel(const std::string& code) {
    // The day's reward greets the player first; its claim closes it.
    const std::string daily = "LobbyCanvas/dailyRewardObject/panel";
    // (it grows in before it takes a press).
    EXPECT_TRUE(RunUntil([&] { return rt->Press(daily + "/btnClaim"); })) << LogText();
    EXPECT_TRUE(RunUntil([&] { return !Shown(daily); })) << LogText();
    EXPECT_TRUE(rt->Press("LobbyCanvas/carousel/gamePanel/" + code));
    EXPECT_TRUE(RunUntil([&] { return Shown("Lobby" + code + "Script/PopUp" + code); }));
    EXPECT_TRUE(rt->Press("Lobby" + code + "Script/PopUp" + code + "/btnCariMeja"));
    auto* c = rt->Find(lobby::LobbyScene::FindRoomName(code))->GetComponent<FindRoomController>();
    EXPECT_TRUE(RunUntil([&] { return c->Revealed() && !c->btn.empty(); })) << LogText();
    return *c;
  }
};

TEST_F(FindRoomIntegrationTest, ASeatEntryLandsInTheGameWithThatSeat) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  settings->SetInt(SettingKeys::seat_id, 1);
  FindRoomController& c = OpenCarousel("TPK");
  EXPECT_EQ(c.listTable.size(), 2u);
  EXPECT_TRUE(Logged("table record 2 (id 99) dropped")) << LogText();
  const std::string card = c.layout.panel->Path() + "/16777217";
  // The full table has more players and comes first: the arrow brings the open one.
  ASSERT_TRUE(rt->Press(c.layout.rightClickBtn->GetNode()));
  ASSERT_TRUE(RunUntil([&] { return rt->Press(card + "/fivePlayerObj/p5_4/user/seat/btnSit"); }))
      << "the card reaches the middle and takes touches";
  auto& confirmation = *rt->Find("PopupConfirmation")->GetComponent<foundation::PopupConfirmation>();
  ASSERT_TRUE(confirmation.IsOpen());
  ASSERT_TRUE(rt->Press(confirmation.buttonConfirm->GetNode()));
  ASSERT_TRUE(RunUntil([&] { return InScene("TPK"); })) << LogText();
  EXPECT_EQ(settings->GetInt(SettingKeys::seat_id), 6);
  EXPECT_EQ(settings->GetInt(SettingKeys::table_id), 16777217);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(-1));
}

TEST_F(FindRoomIntegrationTest, AFullTableIsRefused) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  FindRoomController& c = OpenCarousel("TPK");
  const auto full = std::find_if(c.listTable.begin(), c.listTable.end(), [](const TableRecord& t) { return t.id == 31; });
  ASSERT_NE(full, c.listTable.end());
  EXPECT_TRUE(rt->Find(c.layout.panel->Path() + "/31/full")->ActiveSelf());
  // The full card comes first, in the middle; neither its seats nor its
  // quick play take a press.
  const std::string card = c.layout.panel->Path() + "/31";
  // Its seats name the players the server seated there, by their names.
  const std::pair<const char*, const char*> seated[] = {{"p5_1", "citra"}, {"p5_2", "eka"}};
  for (const auto& [anchor, name] : seated) {
    const platform::ui::Node* label = rt->Find(card + "/fivePlayerObj/" + anchor + "/user/seat/label");
    ASSERT_NE(label, nullptr) << anchor;
    EXPECT_TRUE(label->ActiveInHierarchy()) << anchor;
    EXPECT_EQ(label->Get<platform::ui::Text>()->text, name) << anchor;
    // Each in the avatar's frame, not an empty seat.
    const platform::ui::Node* mask = rt->Find(card + "/fivePlayerObj/" + anchor + "/user/seat/mask");
    ASSERT_NE(mask, nullptr) << anchor;
    EXPECT_TRUE(mask->ActiveInHierarchy() && mask->Get<platform::ui::Image>()->sprite) << anchor;
  }
  rt->RunFor(1);
  EXPECT_FALSE(rt->Press(card + "/quickPlay"));
  EXPECT_FALSE(rt->Press(card + "/fivePlayerObj/p5_2/user/seat/btnSit"));
  rt->RunFor(1);
  EXPECT_FALSE(rt->Find("PopupConfirmation")->GetComponent<foundation::PopupConfirmation>()->IsOpen());
  EXPECT_TRUE(InScene("LobbyScene"));
}

}  // namespace
}  // namespace table_browser
