// The friend list against real game servers (the stand-in's
// table_friends.json): the list fetched on the game socket, invitations
// posted over HTTP to the server each friend is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTable.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Text.h"
#include "support/StandInServer.h"
#include "table_common/FriendDisplay.h"
#include "table_common/FriendList.h"

namespace table_common {
namespace {

using platform::Json;

class FriendIntegrationTest : public test::ProfileTable {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so that the table is built with real HTTP and the
    // invitations reach the server.
    fakes.http = false;
    ProfileTable::SetUp();
  }

  ::test::StandInServer server{"table_friends.json"};
  // Status codes in the order the answers arrive.
  std::vector<int64_t> responses;
};

TEST_F(FriendIntegrationTest, TheListArrivesAndInvitationsReachEachFriendsServer) {
  ::test::StartServer(server);
  // A skip or a failed assertion inside StartServer returns from that function alone, so the test
  // has to look at both results itself before going on.
  if (IsSkipped()) return;
  ASSERT_FALSE(HasFailure());
  using foundation::ZarnSocket;
  // The poker and lobby servers get separate addresses and keep separate records, which is how the
  // test can tell where each invitation went.
  ZarnSocket::TPKSocketIP = server.SocketHost("poker");
  ZarnSocket::TPKSocketPORT = std::to_string(server.SocketPort("poker"));
  ZarnSocket::LobbySocketIP = server.SocketHost("lobby");
  ZarnSocket::LobbySocketPORT = std::to_string(server.SocketPort("lobby"));
  foundation::ZarnUserData::userId = kMyId;
  foundation::ZarnUserData::username = "me";
  foundation::GlobalVariable::currentTableId = 12;

  FriendList* list = nullptr;
  LoadProfileTable([&list](platform::Scene& s) { list = &FriendList::Create(s); });
  list->ResponseInviteFunction = [this](int64_t code) { responses.push_back(code); };
  auto live = ConnectReal(server.SocketUrl("poker"));
  ASSERT_TRUE(live);
  list->StartSocket(live);

  list->OpenFriendList();
  // Real sockets answer in their own time, so the test waits for the three rows instead of
  // counting frames.
  ASSERT_TRUE(RunUntilReal([&] { return list->rows.size() == 3; })) << LogText();
  EXPECT_EQ(list->layout.countText->text, "2 / 3");
  EXPECT_EQ(list->layout.container->Child(0)->Name(), "budi");

  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/budi/inviteBtn"));
  // The second button is pressed only after the first answer is in. With both requests under way,
  // 200 and 500 could arrive in either order.
  ASSERT_TRUE(RunUntilReal([&] { return responses.size() == 1; })) << LogText();
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/cici/inviteBtn"));
  ASSERT_TRUE(RunUntilReal([&] { return responses.size() == 2; })) << LogText();
  EXPECT_EQ(responses, (std::vector<int64_t>{200, 500})) << "a friend in no game is invited through the lobby";
  EXPECT_TRUE(Logged("200 invited"));

  const Json poker = server.Received("poker");
  // Exactly two entries: the request for the list and budi's invitation. A third would mean that
  // cici's invitation came here as well.
  ASSERT_EQ(poker.size(), 2u);
  EXPECT_EQ(poker[0].at("event"), "user_friends");
  EXPECT_EQ(poker[1].at("event"), "POST /inviteplayer");
  EXPECT_EQ(poker[1].at("contentType"), "application/x-www-form-urlencoded");
  // The form carries text values, numbers included, and the table is the host's own table 12.
  EXPECT_EQ(poker[1].at("body"), (Json{{"hostUid", "7"},
                                       {"hostUsername", "me"},
                                       {"inviteUid", "40002"},
                                       {"tableId", "12"},
                                       {"gameCode", "TPK"}}));
  const Json lobby = server.Received("lobby");
  ASSERT_EQ(lobby.size(), 1u);
  // The lobby answered with 500 but still received the complete request, and the status was handed
  // to the callback like a success.
  EXPECT_EQ(lobby[0].at("body").at("inviteUid"), "40003");
  live->Close();
}

}  // namespace
}  // namespace table_common
