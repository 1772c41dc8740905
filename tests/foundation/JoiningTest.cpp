#include "foundation/Joining.h"

#include "PopupFixture.h"
#include "foundation/PopupNotification.h"
#include "platform/ui/Text.h"
#include "support/FakeSocketIO.h"

namespace foundation {
namespace {

using platform::Json;

class JoiningTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    Load([this](platform::Scene& s) {
      popup = &PopupNotification::Create(s);
      joining = s.Root().Find("PopupNotification")->GetComponent<Joining>();
    });
    socket = std::make_shared<platform::FakeSocketIO>();
    popup->StartSocket(socket);
    popup->AssignAutoJoin([this] { ++autoJoins; });
    ZarnUserData::userId = 9;
    GlobalVariable::tableId = 2000000001;
    GlobalVariable::targetGameCode = "DMS";
  }
  void Reply(Json body) {
    socket->Deliver("join_room_friend", std::move(body));
    rt->Tick(1.0 / 60);
  }
  std::string Notice() { return popup->NoticeText()->text; }

  PopupNotification* popup = nullptr;
  Joining* joining = nullptr;
  std::shared_ptr<platform::FakeSocketIO> socket;
  int autoJoins = 0;
};

TEST_F(JoiningTest, OneJoinRequestAtATime) {
  ASSERT_NE(joining, nullptr);
  EXPECT_EQ(joining->ScriptPopup, popup);
  joining->CheckAutoJoin(true);
  joining->CheckAutoJoin(true);
  ASSERT_EQ(socket->EmitsOf("join_player").size(), 1u);
  EXPECT_EQ(socket->LastEmit()->body, (Json{{"tableId", 2000000001}, {"userId", 9}, {"gameCode", "DMS"}}));
  EXPECT_TRUE(GlobalVariable::isRequestJoinPlayer);

  // The reply frees the next request.
  Reply({{"code", 0}});
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  joining->CheckAutoJoin(true);
  EXPECT_EQ(socket->EmitsOf("join_player").size(), 2u);
}

TEST_F(JoiningTest, GameNotInstalledSendsNothing) {
  joining->CheckAutoJoin(false);
  rt->Tick(1.0 / 60);
  EXPECT_TRUE(socket->Emits().empty());
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_EQ(Notice(), "Harap download game terlebih dahulu");
}

TEST_F(JoiningTest, AnyCodeRefusesAndNoCodeGrants) {
  GlobalVariable::isAutoJoin = true;
  joining->CheckAutoJoin(true);
  Reply({{"code", 0}});
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(autoJoins, 0);
  EXPECT_EQ(Notice(), "You don't have enough chip to play there");

  joining->CheckAutoJoin(true);
  Reply(Json::object());
  EXPECT_TRUE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(autoJoins, 1);

  // While the friend popup is open a grant starts nothing.
  GlobalVariable::isAutoJoin = false;
  joining->isFriendPopUpActive = true;
  Reply(Json::object());
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(autoJoins, 1);

  // A reply that is not an object is dropped, but no longer waited for.
  joining->isFriendPopUpActive = false;
  joining->CheckAutoJoin(true);
  Reply(Json("granted"));
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_EQ(autoJoins, 1);
  EXPECT_TRUE(Logged(errors, "join_room_friend"));
}

TEST_F(JoiningTest, WithoutASocketNothingWaitsForAReply) {
  Load([this](platform::Scene& s) { popup = &PopupNotification::Create(s); });
  auto* fresh = rt->Find("PopupNotification")->GetComponent<Joining>();
  fresh->CheckAutoJoin(true);
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_TRUE(Logged(errors, "no socket"));
}

}  // namespace
}  // namespace foundation
