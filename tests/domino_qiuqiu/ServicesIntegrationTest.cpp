// The QiuQiu table's services against the stand-in QiuQiu server
// (qiuqiu_services.js) over real sockets: the latency probe's first ping,
// chat and a gift to everyone there and back, and the exit to the
// sub-lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Menu.h"

namespace qiuqiu::test {
namespace {

using platform::Json;

class ServicesIntegrationTest : public QiuQiuServerTable {
 protected:
  ServicesIntegrationTest() : QiuQiuServerTable("qiuqiu_services.js") {}
  table_common::ChatReceive& Chat() { return *rt->FindComponent<table_common::ChatReceive>(); }
};

TEST_F(ServicesIntegrationTest, ChatAndAGiftToAllGoThereAndBackAndTheExitLeavesForTheSubLobby) {
  Enter(1);
  // The ping sent with the join request, then the probe's first.
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable && Received("ping").size() == 2; })) << LogText();
  // The seat comes back after the reply, with the seated player's chat button.
  ASSERT_TRUE(RunUntilReal([&] { return Game().LocalSeated() && Shown("DMQCanvas/DMQUIManager/chatAndLogObj"); }))
      << LogText();

  ASSERT_TRUE(SayInChat("halo semua"));
  ASSERT_TRUE(RunUntilReal([&] { return Chat().layout.chatList->Children().size() == 1; })) << LogText();
  const std::vector<Json> chats = Received("player_chat");
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(chats[0]["keys"], Json({"msg"}));
  EXPECT_EQ(chats[0]["body"]["msg"], "halo semua");
  EXPECT_EQ(Chat().layout.chatList->Children()[0]->Name(), "ownBubble");

  auto& gifts = *rt->FindComponent<table_common::GameAssetLoad>();
  gifts.SelectedGift = 3;
  gifts.SelectedCategory = 1;
  gifts.SendGiftAllFunction();
  ASSERT_TRUE(RunUntilReal([&] {
    return Chat().layout.gameLog->text.find("Budi send gift to all player") != std::string::npos;
  })) << LogText();
  const std::vector<Json> sent = Received("send_gift");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["keys"], Json({"sender", "giftId", "category", "receiver"}));
  EXPECT_EQ(sent[0]["body"]["receiver"], Json({7001, 5002, 16777217}));
  EXPECT_EQ(foundation::GlobalVariable::playerChip.ToString(), "123456000.01");

  rt->FindComponent<table_common::Menu>()->ExitFunction();
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(Received("exit_room").size(), 1u);
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "DMQ");
  EXPECT_TRUE(RunUntilReal([&] { return Received("client_disconnect").size() == 1; }));
  for (const char* secret : {"sess-1", "key-1", "guid-1"}) EXPECT_FALSE(Logged(secret)) << secret;
}

}  // namespace
}  // namespace qiuqiu::test
