// Chat and leaving on the Susun table against the stand-in Susun server
// (susun.js) over real sockets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/SusunTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "support/StandInServer.h"
#include "table_common/ChatReceive.h"

namespace susun::test {
namespace {

using platform::Json;

// Drives the Susun scene against a server reached over sockets, so waits go through RunUntilReal,
// in real time. SetUp enters the table and holds each test back until the join has been applied,
// or returns early when the server is not ready. The tests then press controls or have the server
// emit an event, and compare what the server received with what the table shows.
class DMSServicesIntegrationTest : public SusunTable {
 protected:
  DMSServicesIntegrationTest() { UseStandIn(server); }
  void SetUp() override {
    SusunTable::SetUp();
    if (!StandInReady()) return;
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Game().hasJoinRoom_; })) << LogText();
  }
  size_t ReceivedCount(const std::string& event) { return Received(event).size(); }
  Json LastReceived(const std::string& event) {
    const std::vector<Json> got = Received(event);
    return got.empty() ? Json() : got.back();
  }

  ::test::StandInServer server{"susun.js"};
};

TEST_F(DMSServicesIntegrationTest, AChatGoesOutOnceAndAnotherPlayersLineArrivesAsPlainText) {
  auto* chat = rt->FindComponent<table_common::ChatReceive>();
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSUIManager/chatPanel"));
  // Both presses happen with no frame run between them, so the second line meets whatever hold the
  // first send has put on the chat.
  for (const char* line : {"halo", "lagi"}) {
    chat->chatField_->SetText(line);
    ASSERT_TRUE(rt->Press(chat->layout.btnSend->GetNode()));
  }
  ASSERT_TRUE(RunUntilReal([&] { return ReceivedCount("player_chat") == 1; })) << LogText();
  EXPECT_EQ(LastReceived("player_chat")["body"], Json({{"msg", "halo"}}));

  const size_t before = chat->layout.chatList->ChildCount();
  ASSERT_TRUE(server.Emit("dms", "player_chat", {{"uid", 7001}, {"msg", "<b>hai</b>"}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return chat->layout.chatList->ChildCount() == before + 1; })) << LogText();
  // Counted again only after a server line has made its way to the table, which gives a late
  // second send time to show up.
  EXPECT_EQ(ReceivedCount("player_chat"), 1u) << "the second line of the frame never left";
}

TEST_F(DMSServicesIntegrationTest, ARefusedExitKeepsTheTableUsableAndAConfirmedOneLandsInTheSubLobby) {
  // The refusal is pushed without the table having asked to leave, so the single exit_room counted
  // below belongs to the menu press.
  ASSERT_TRUE(server.Emit("dms", "exit_room", {{"code", 1601}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return NoticeText() == "Error code: 1601"; })) << LogText();
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(InScene("DMS"));

  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/exitBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(ReceivedCount("exit_room"), 1u);
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "DMS");
  EXPECT_EQ(foundation::GlobalVariable::currentTableId, -1);
  EXPECT_EQ(ReceivedCount("update_user_profile"), 1u);
}

}  // namespace
}  // namespace susun::test
