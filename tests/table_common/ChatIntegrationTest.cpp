// The chat box against a real Socket.IO game server (the stand-in's
// table_chat.json): the bad words fetched, a line sent by the table's own
// event and shown in the panel and over the seat, another player's line.
#include <gtest/gtest.h>

#include <string>

#include "ChatTable.h"
#include "support/StandInServer.h"

namespace table_common {
namespace {

using platform::Json;

class ChatIntegrationTest : public test::ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    LoadChat();
  }
  // Starts the stand-in game servers and connects a real socket to one;
  // null when the test is skipped or has failed.
  std::shared_ptr<platform::SocketIO> ConnectTo(const std::string& name) {
    ::test::StartServer(server);
    if (IsSkipped() || HasFailure()) return nullptr;
    return ConnectReal(server.SocketUrl(name));
  }
  // The events a server received, by name.
  static std::vector<std::string> Events(const Json& received) {
    std::vector<std::string> out;
    for (const Json& r : received) out.push_back(r.at("event").get<std::string>());
    return out;
  }

  ::test::StandInServer server{"table_chat.json"};
};

TEST_F(ChatIntegrationTest, BadWordsArriveAndChatLinesGoOutAndComeBackToPanelAndSeat) {
  auto live = ConnectTo("table");
  if (IsSkipped()) return;
  ASSERT_TRUE(live);
  game->StartSocket(live);
  ASSERT_TRUE(RunUntilReal([this] { return chat->badWords.size() == 2; }));
  EXPECT_EQ(chat->badWords, (std::vector<std::string>{"world", "jelek"}));

  ASSERT_TRUE(Type("hello  world"));
  ASSERT_TRUE(PressSend());
  chat->CloseChatCanvas();
  ASSERT_TRUE(RunUntilReal([this] { return ChatList().ChildCount() == 1; }));
  EXPECT_TRUE(BubbleAt(0)->isMe);
  EXPECT_EQ(BubbleAt(0)->chatText_->text, "hello  ***** ");
  EXPECT_TRUE(SeatShown(test::ChatGame::kMyId));
  EXPECT_EQ(SeatText(test::ChatGame::kMyId), "hello  *****");

  ASSERT_TRUE(server.Emit("table", "player_chat", {{"userid", 8}, {"msg", "halo budi"}, {"tableid", 1}}));
  ASSERT_TRUE(RunUntilReal([this] { return ChatList().ChildCount() == 2; }));
  EXPECT_FALSE(BubbleAt(1)->isMe);
  EXPECT_EQ(BubbleAt(1)->UsernameText(), "ani");
  EXPECT_EQ(SeatText(8), "halo budi");
  EXPECT_EQ(chat->notifNum_, 1);

  const Json received = server.Received("table");
  ASSERT_EQ(Events(received), (std::vector<std::string>{"get_badwords", "player_chat"}));
  EXPECT_EQ(received[0].at("args"), 0) << "asked by the event name alone";
  EXPECT_EQ(received[1].at("body"), (Json{{"msg", "hello  *****"}}));
  live->Close();
}

TEST_F(ChatIntegrationTest, AFailedListIsAskedForAgainByTheSameEvent) {
  auto live = ConnectTo("flaky");
  if (IsSkipped()) return;
  ASSERT_TRUE(live);
  chat->StartSocket(live);
  ASSERT_TRUE(RunUntilReal([this] { return !chat->badWords.empty(); }));
  EXPECT_EQ(chat->badWords, (std::vector<std::string>{"world"}));
  EXPECT_EQ(Events(server.Received("flaky")), (std::vector<std::string>{"get_badwords", "get_badwords"}));
  live->Close();
}

}  // namespace
}  // namespace table_common
