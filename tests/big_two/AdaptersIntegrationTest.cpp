// The Big Two table's shared components against the stand-in Big Two
// server with its table services (big_two_services.js) over real sockets:
// a chat line and a gift for everybody go round the table, the avatar
// catalogue is asked for, and the side menu's Exit lands in the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "support/StandInServer.h"
#include "big_two/BGTPlayerTemplate.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"

namespace big_two::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

class AdaptersIntegrationTest : public BigTwoTable {
 protected:
  AdaptersIntegrationTest() { UseStandIn(server); }

  ::test::StandInServer server{"big_two_services.js"};
};

TEST_F(AdaptersIntegrationTest, AChatLineAndAGiftGoRoundTheTableAndTheMenusExitLandsInTheLobby) {
  GlobalVariable::buyIn = 20000;
  prefs->SetInt("seat_id", 0);
  WriteBundles();
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] {
    const BGTSystemSettings* table = rt->FindComponent<BGTSystemSettings>();
    return table && table->IsMySeat(0);
  })) << LogText();
  BGTSystemSettings& table = Controller();
  table_common::ChatReceive& chat = *table.With().ScriptChat;

  chat.OpenChatCanvas();
  ASSERT_TRUE(chat.chatField_->Type("halo semua"));
  ASSERT_TRUE(rt->Press("ChatReceive/chatBox/chatPanel/btnSend"));
  const table_common::ChatBubblePlayer& bubble = *table.With().PlayersTemplate[0]->ChatBubbleInverse;
  ASSERT_TRUE(RunUntilReal([&] { return bubble.Bubble->ActiveSelf(); })) << LogText();
  EXPECT_EQ(bubble.Message->text, "halo semua");
  ASSERT_EQ(Received("get_chat").size(), 1u);
  EXPECT_EQ(Received("get_chat")[0]["keys"], Json({"message"}));

  // The gift panel's send for everybody, with a gift chosen in it.
  table_common::GameAssetLoad& gifts = *table.With().ScriptGameAssetLoad;
  gifts.SelectedGift = 12;
  gifts.SendGiftAllFunction();
  const std::string line = "Tamu 16777217 kirim hadiah ke semua pemain";
  ASSERT_TRUE(RunUntilReal([&] { return chat.layout.gameLog->text.ends_with(line); })) << LogText();
  const std::vector<Json> sent = Received("get_send_gift");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["keys"], Json({"id", "sender", "receiver"}));
  EXPECT_EQ(sent[0]["body"], Json({{"id", 12}, {"sender", 0}, {"receiver", {0, 1, 2, 3}}}));
  EXPECT_FALSE(Received("get_avatars").empty()) << "the seats' avatars were not in the catalogue";

  Frames(61);  // past the menu's own second
  // The open chat box lies over the menu's button: closed first.
  ASSERT_TRUE(rt->Press("ChatReceive/chatBox/btnClose"));
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  Frames();
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/exitBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(Received("get_leave").size(), 1u);
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
  EXPECT_FALSE(GlobalVariable::goToShop);
  EXPECT_TRUE(GlobalVariable::goToSelectTable.empty());
  for (const std::string& l : log) EXPECT_EQ(l.find("guid-1"), std::string::npos) << l;
}

}  // namespace
}  // namespace big_two::test
