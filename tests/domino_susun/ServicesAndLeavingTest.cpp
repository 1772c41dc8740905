// The round's end, the table services and leaving, on the Susun table with
// fake sockets and the manual clock.
#include <string>

#include <gtest/gtest.h>

#include "SusunTable.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "foundation/GlobalVariable.h"
#include "platform/Input.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/TableComponents.h"
#include "table_common/TutorialGameController.h"

namespace susun {
namespace {

using foundation::GlobalVariable;
using platform::Json;
using Route = DMSGameManager::ExitRoute;

// ExitTarget works on plain facts and a lookup of stored numbers, so the choice of scene is tested
// with no table running. The facts stand in a fixed order: whether a friend's table is wanted, its
// game code, whether the shop is wanted, and where the exit leads, 1 to the table list and 2 to
// the sub-lobby.
TEST(DMSExitTarget, EachConfirmedExitGoesToItsPlace) {
  struct Case {
    const char* what;
    DMSGameManager::ExitFacts facts;
    Route route;
  };
  const auto lobby = [](Route r) {
    r.scene = "LobbyScene";
    return r;
  };
  const Case cases[] = {
      {"sub-lobby", {false, "", false, 2}, lobby({.goToLobbyGame = "DMS"})},
      {"table list", {false, "", false, 1}, lobby({.goToSelectTable = "DMS"})},
      {"shop over the table list", {false, "", true, 1}, lobby({.goToLobbyGame = "DMS", .goToShop = true})},
      {"friend's game installed", {true, "DMQ", true, 1}, {.scene = "DMQ", .storeFriendTable = true}},
      {"friend's game not installed", {true, "BGT", false, 2},
       lobby({.goToLobbyGame = "DMS", .downloadNotice = true, .clearAutoJoin = true})},
      {"friend's game not installed, new table asked", {true, "BGT", false, 1},
       lobby({.goToSelectTable = "DMS", .downloadNotice = true, .clearAutoJoin = true})},
      {"a code that names no game", {true, "../LoginScene", false, 2},
       lobby({.goToLobbyGame = "DMS", .unknownGame = true, .clearAutoJoin = true})},
      {"a code in lower case", {true, "dmq", false, 2},
       lobby({.goToLobbyGame = "DMS", .unknownGame = true, .clearAutoJoin = true})},
  };
  // DMQ is the one game with a stored asset entry, under its code in lower case with _asset added.
  // The target dmq would lead to that same key, yet it is refused: a code has to be in the right
  // form before the lookup counts.
  const auto stored = [](const std::string& key) -> int64_t { return key == "dmq_asset" ? 1 : 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DMSGameManager::ExitTarget(c.facts, stored), c.route);
  }
}

// Both facts must hold for a leave to wait: the round has finished and the user plays in it. The
// result has one flag for a stand and one for an exit, and an empty result means that nothing is
// put off.
TEST(DMSLeaveDeferral, AStandOrExitWaitsOnlyWhileTheOwnRoundsTilesShow) {
  using L = DMSGameManager::Leave;
  using D = DMSGameManager::LeaveDeferral;
  EXPECT_EQ(DMSGameManager::DeferLeave(L::Stand, true, true), (D{true, false}));
  EXPECT_EQ(DMSGameManager::DeferLeave(L::Exit, true, true), (D{false, true})) << "an exit replaces a waiting stand";
  for (const auto& [finished, playing] : {std::pair{false, true}, {true, false}, {false, false}}) {
    EXPECT_FALSE(DMSGameManager::DeferLeave(L::Stand, finished, playing));
    EXPECT_FALSE(DMSGameManager::DeferLeave(L::Exit, finished, playing));
  }
  // Reads the flags back when the wait ends. A stand wins if both flags are set; with neither set
  // there is nothing to carry out.
  EXPECT_EQ(DMSGameManager::DeferredLeave({true, true}), L::Stand);
  EXPECT_EQ(DMSGameManager::DeferredLeave({false, true}), L::Exit);
  EXPECT_FALSE(DMSGameManager::DeferredLeave({}));
}

class DMSServicesTest : public test::SusunTable {
 protected:
  // The room at stake `stake`; without the local player when `watching`.
  void JoinAt(int stake, bool watching = false) {
    Json room = RoomState();
    room["stake"] = stake;
    room["stakePass"] = stake;
    if (watching) room["players"] = {Player(7001, "Rina", 3, 40000), Player(7002, "Sari", 0, 30000)};
    Join(room);
  }
  // The arrays run in parallel: entry 0 of the totals, passes and profits belongs to the first
  // seat in seats, entry 1 to the second. The values are fixed for two players, so seats needs two
  // entries, and the stake of the room doesn't change the profits.
  static Json Result(Json seats, int winType, int winnerUid, int winnerSeat) {
    return {{"seatids", seats},       {"handTotals", {0, 12}},    {"passCounts", {0, 2}}, {"winType", winType},
            {"profits", {5700, -6000}}, {"winnerUid", winnerUid}, {"winnerSeatid", winnerSeat}};
  }
  std::string GameLog() { return rt->FindComponent<table_common::ChatReceive>()->layout.gameLog->text; }
  DMSScoreBoardController& Board() { return *rt->FindComponent<DMSScoreBoardController>(); }
  bool PressMenu(const std::string& button) {
    if (!Shown("Menu/menuPanel_")) rt->Press("Menu/menuBtn_");
    return rt->Press("Menu/menuPanel_/panel/" + button);
  }
};

// The stake 2000 times win type 3 is 6000, which the log writes as 6K. The winner gets no such
// line. The board's rows follow the order of seats in the message, so seat 3 is in row 1.
TEST_F(DMSServicesTest, EveryLosingSeatPaysTheStakeTimesTheWinTypeAndTheWinnerSeesTheBoard) {
  JoinAt(2000);
  Deliver("game_result", Result({1, 3}, 3, kUserId, 1));
  EXPECT_NE(GameLog().find("Rina lose 6K"), std::string::npos) << GameLog();
  EXPECT_EQ(GameLog().find("me lose"), std::string::npos);
  EXPECT_TRUE(Board().Shown());
  EXPECT_EQ(Board().usernameTexts_[1]->text, "Rina");
  EXPECT_EQ(Board().WinLoseMsg_->SpriteName(), "dms_result_win_id");
}

// The board opens with each result and closes in two ways, by its button or by gamestate_none. The
// second result is sent to open it again, so that the other way can be tried.
TEST_F(DMSServicesTest, TheBoardClosesByItsCloseButtonAndWhenTheRoundIsThrough) {
  constexpr const char* kClose = "DMSCanvas/DMSScoreBoardController/ScoreboardPanel/closeBtn";
  JoinAt(500);
  // The round's end as the server sends it.
  Deliver("gamestate_actiondone");
  Deliver("game_result", Result({1, 3}, 1, 7001, 3));
  ASSERT_TRUE(Board().Shown());
  ASSERT_TRUE(rt->Press(kClose));
  EXPECT_FALSE(Board().Shown());

  Deliver("game_result", Result({1, 3}, 1, 7001, 3));
  ASSERT_TRUE(Board().Shown());
  Deliver("gamestate_discard");
  EXPECT_TRUE(Board().Shown()) << "the hands are cleared, the board still reads";
  Deliver("gamestate_none");
  EXPECT_FALSE(Board().Shown());
  EXPECT_FALSE(rt->Press(kClose));
}

// The rows are filled for a watcher too, in message order: Rina at seat 3, then Sari at seat 0.
// What differs from a seated user is that the panel doesn't open.
TEST_F(DMSServicesTest, AWatchersBoardIsFilledButStaysClosed) {
  JoinAt(500, true);
  Deliver("game_result", Result({3, 0}, 1, 7001, 3));
  EXPECT_FALSE(Board().Shown());
  EXPECT_EQ(Board().usernameTexts_[0]->text, "Rina");
  EXPECT_EQ(Board().usernameTexts_[1]->text, "Sari");
  // A result naming an empty seat fills nothing.
  Deliver("game_result", Result({3, 2}, 1, 7001, 3));
  // Seat 2 is empty, so the result is refused with a line that names the seat, and row 1 still
  // holds Sari from the result before.
  EXPECT_TRUE(Logged("GameManager.GameResult(): ERROR: player_not_found: seatid:2"));
  EXPECT_EQ(Board().usernameTexts_[1]->text, "Sari");
}

// The gain is the payout less the fee, 10000 - 500 = 9500, which takes 250000 to 259500. The
// currentChip of 0 in the message isn't what the seat shows. The count is read once before the
// flight lands and once after.
TEST_F(DMSServicesTest, TheWinnersChipsRiseByThePayoutLessTheFeeWhenTheFlightLands) {
  Join();
  DMSPlayerTemplate* me = Game().PlayerBySeat(1);
  ASSERT_NE(me, nullptr);
  Deliver("player_win", {{"seatid", 1}, {"betwin", 10000}, {"fee", 500}, {"currentChip", 0}});
  EXPECT_NE(GameLog().find("me win 10K - fee500"), std::string::npos) << GameLog();
  EXPECT_EQ(me->Chip().ToString(), "250000") << "not before the chips land";
  rt->RunFor(3);
  EXPECT_EQ(me->Chip().ToString(), "259500");

  // The counts the server reports stop at a seat nobody holds.
  Deliver("player_status", {{"players",
                             {{{"seatid", 3}, {"chip", 41000}}, {{"seatid", 2}, {"chip", 5}}, {{"seatid", 1}, {"chip", 7}}}}});
  // The list is handled in order and stops at seat 2, where nobody sits. Seat 3 came before and
  // has its new count; seat 1 comes after, so its 7 is not applied.
  EXPECT_EQ(Game().PlayerBySeat(3)->Chip().ToString(), "41000");
  EXPECT_EQ(me->Chip().ToString(), "259500");
}

TEST_F(DMSServicesTest, ANegativeSeatCountIsDroppedWithALine) {
  Join();
  DMSPlayerTemplate* other = Game().PlayerBySeat(3);
  ASSERT_NE(other, nullptr);
  const platform::Decimal chips = other->Chip();
  Deliver("player_status", {{"players", {{{"seatid", 3}, {"chip", "-1000"}}}}});
  EXPECT_TRUE(Logged("[ player_status Error ] players[0].chip: -1000 is negative; dropped")) << LogText();
  EXPECT_EQ(other->Chip(), chips);
}

TEST_F(DMSServicesTest, TwoChatsInOneFrameSendOnlyTheFirst) {
  Join();
  auto* chat = rt->FindComponent<table_common::ChatReceive>();
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSUIManager/chatPanel"));
  ASSERT_TRUE(chat->layout.chatBox->ActiveInHierarchy());
  // Both presses land before the frame ends.
  for (const char* line : {"halo", "lagi"}) {
    // The text is set anew for the second press, so an empty field can't be the reason that
    // nothing more is sent in this frame.
    chat->chatField_->SetText(line);
    ASSERT_TRUE(rt->Press(chat->layout.btnSend->GetNode()));
  }
  ASSERT_EQ(Count("player_chat"), 1u);
  EXPECT_EQ(Socket().EmitsOf("player_chat")[0].text, R"({"msg":"halo"})");
  Frames();
  chat->chatField_->SetText("lagi");
  ASSERT_TRUE(rt->Press(chat->layout.btnSend->GetNode()));
  EXPECT_EQ(Count("player_chat"), 2u) << "the next frame takes one again";
}

// The exit works as a switch: the first press sends the request and sets isExit, and the menu then
// offers exitBtnPressed_, which takes it back. The lock time between the presses has to pass
// before the menu takes another action.
TEST_F(DMSServicesTest, ExitPressedTwiceSendsTheExitThenItsCancel) {
  Join();
  ASSERT_TRUE(PressMenu("exitBtn_"));
  EXPECT_EQ(Count("exit_room"), 1u);
  EXPECT_TRUE(Game().isExit);
  rt->RunFor(table_common::Menu::kActionLockSeconds);
  ASSERT_TRUE(PressMenu("exitBtnPressed_"));
  EXPECT_EQ(Count("cancel_exit_room"), 1u);
  EXPECT_FALSE(Game().isExit);
  EXPECT_EQ(GlobalVariable::isAutoJoin, false);
  EXPECT_EQ(rt->FindComponent<DMSUIManager>()->menuTableExit, 2);
}

TEST_F(DMSServicesTest, AnExitRoomErrorReplyHidesTheLoadingOverlay) {
  Join();
  ASSERT_FALSE(OverlayShown());
  Deliver("exit_room", {{"code", 1601}});
  EXPECT_EQ(NoticeText(), "Error code: 1601");
  EXPECT_FALSE(OverlayShown()) << "the table stays usable";
  EXPECT_EQ(Count("update_user_profile"), 0u);
  EXPECT_EQ(GlobalVariable::currentTableId, kTableId);
}

// A refusal has to clear isExit. The two events that follow show that the table is back in use:
// the round's end empties the line and the next countdown appears.
TEST_F(DMSServicesTest, ARefusedExitLeavesTheNextCountdownAndRoundEndToTheTable) {
  Join();
  ASSERT_TRUE(PressMenu("exitBtn_"));
  ASSERT_EQ(Count("exit_room"), 1u);
  Deliver("exit_room", {{"code", 1601}});
  EXPECT_FALSE(Game().isExit);
  Deliver("gamestate_none", Json::object());
  EXPECT_EQ(Line().DominoCount(), 0) << "the round's end empties the line";
  Deliver("start_countdown", Json::object());
  EXPECT_TRUE(Shown("DMSCanvas/DMSNotificationController/countdown"));
}

TEST_F(DMSServicesTest, AnExitToAFriendsGameThatIsNotInstalledGoesToTheLobby) {
  Join();
  GlobalVariable::isAutoJoin = true;
  GlobalVariable::targetGameCode = "BGT";
  Deliver("exit_room", Json::object());
  EXPECT_EQ(NoticeText(), "L_DOWNLOAD_GAME");
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  rt->RunFor(3.2);
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMS");
}

// The code reads like a scene name, so using it unchecked could load that scene. This way to the
// lobby shows no download notice, and a few frames are enough for it.
TEST_F(DMSServicesTest, AFriendsGameCodeThatNamesNoGameIsLoggedAndTheTableLeavesForTheLobby) {
  Join();
  GlobalVariable::isAutoJoin = true;
  GlobalVariable::targetGameCode = "LoginScene";
  Deliver("exit_room", Json::object());
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_TRUE(Logged("names no game"));
  // The default of -1 comes back when the key doesn't exist, so the check shows that the bad code
  // left no entry behind.
  EXPECT_EQ(prefs->GetInt("loginscene_asset", -1), -1);
}

TEST_F(DMSServicesTest, BackFromTheBackgroundReloadsAfterMoreThanFiveSecondsUnlessKicked) {
  struct Case {
    const char* what;
    double away;
    bool kicked;
    bool reloads;
  };
  // The waits of 4.9 and 5.1 seconds bracket the limit of five. The kicked case is away for six
  // seconds, long enough to reload, so the kick is what keeps it from doing so.
  for (const Case& c : {Case{"4.9 s", 4.9, false, false}, Case{"5.1 s", 5.1, false, true},
                        Case{"kicked", 6, true, false}}) {
    SCOPED_TRACE(c.what);
    Restart();
    Join();
    if (c.kicked) Deliver("kick_player", {{"uid", kUserId}});
    rt->SetApplicationPause(true);
    rt->RunFor(c.away);
    rt->SetApplicationPause(false);
    Frames(3);
    // A reload opens a new socket, so two sockets mean one reload. The scene is DMS in each case
    // and can't tell them apart.
    EXPECT_EQ(sockets.size(), c.reloads ? 2u : 1u);
    EXPECT_TRUE(InScene("DMS"));
  }
}

TEST_F(DMSServicesTest, TheSharedComponentsAreHandedEveryHook) {
  Enter();
  table_common::TableComponents shared;
  shared.menu = rt->FindComponent<table_common::Menu>();
  shared.buyin = rt->FindComponent<table_common::Buyin>();
  shared.chat = rt->FindComponent<table_common::ChatReceive>();
  shared.friends = rt->FindComponent<table_common::FriendList>();
  shared.gifts = rt->FindComponent<table_common::GameAssetLoad>();
  shared.giftSeats = rt->FindComponent<table_common::GiftEmoticonController>();
  shared.profile = rt->FindComponent<table_common::LoadProfile>();
  shared.tutorial = rt->FindComponent<table_common::TutorialGameController>();
  // Unset returns the names of hooks that nobody has filled in. Comparing with an empty list makes
  // a failure print those names.
  EXPECT_EQ(shared.Unset(), std::vector<std::string>{});
  EXPECT_FALSE(Logged("unset"));
}

TEST_F(DMSServicesTest, AStandWhileTheHandsShowWaitsForTheRoundEnd) {
  // The user comes in as a watcher, is seated by player_join, and is then named in newround's
  // seatids before actiondone arrives. That puts both facts in place that DeferLeave asks for: in
  // the round, with the hands shown.
  GlobalVariable::buyIn = platform::Decimal(-2);  // came to watch
  Json room = RoomState();
  room["players"] = {Player(7001, "Rina", 3, 40000)};
  Join(room);
  Deliver("player_join", {{"uid", kUserId}, {"username", "me"}, {"avatar", 0}, {"oauthid", ""}, {"seatid", 1},
                          {"chip", "5000"}});
  rt->RunFor(2);
  Deliver("newround", {{"roundId", 7}, {"totalbet", 1500}, {"firstTurnSeatid", 3}, {"seatids", {1, 3}}});
  Deliver("gamestate_actiondone");
  ASSERT_TRUE(PressMenu("standBtn_"));
  EXPECT_EQ(NoticeText(), "You will stand automatically when the round is over");
  EXPECT_EQ(Count("player_stand"), 0u);
  rt->RunFor(2);
  EXPECT_EQ(Count("player_stand"), 0u);
  Deliver("gamestate_none");
  EXPECT_EQ(Count("player_stand"), 1u);
  EXPECT_FALSE(Logged("Didn't delay stand nor exit"));
}

TEST_F(DMSServicesTest, ASeatViewsGiftButtonNamesItsReceiverBySeatNotByUserId) {
  Join();
  auto* gifts = rt->FindComponent<table_common::GameAssetLoad>();
  gifts->IsSeated = true;
  // The press goes through a point on the table to the button at seat 3, so the receiver has to
  // come from the button that was hit. The seat is turned into user id 7001 when the message is
  // made.
  ASSERT_NE(rt->PressAt(Game().PlayerBySeat(3)->giftButton->GetNode().WorldPosition()), nullptr);
  ASSERT_TRUE(gifts->layout.GiftCanvas->ActiveInHierarchy());
  // The player picks an item of the first tab.
  gifts->SelectedGift = 5;
  gifts->SelectedCategory = 1;
  Game().SendGiftOne();
  ASSERT_EQ(Count("send_gift"), 1u) << NoticeText();
  // The sender, 16777217, is 2 to the power of 24 plus 1, the first whole number that a 32-bit
  // float can't hold. An id that passed through one would come out as 16777216.
  EXPECT_EQ(Socket().EmitsOf("send_gift")[0].text, R"({"sender":16777217,"giftId":5,"category":1,"receiver":[7001]})");
}

TEST_F(DMSServicesTest, ReceivedGiftsMarkTheirReceiversUnlessTheyAreActions) {
  Json room = RoomState();
  room["players"].push_back(Player(7002, "Sari", 0, 30000));
  Join(room);
  auto* seats = rt->FindComponent<table_common::GiftEmoticonController>();
  // A marked gift button turns its own picture clear.
  const auto marked = [&](int seat) {
    return seats->giftObj[static_cast<size_t>(seat)]->Get<platform::ui::Image>()->color.a == 0;
  };
  // Category 4 is an action: it is logged like a gift but marks nobody.
  Deliver("send_gift", {{"sender", kUserId}, {"giftId", 2}, {"receiver", {7001}}, {"price", 90}, {"category", 4},
                        {"currentChip", "100"}});
  EXPECT_FALSE(marked(3));
  EXPECT_NE(GameLog().find("me send gift to Rina"), std::string::npos) << GameLog();

  Game().SendGiftAll();
  // The receivers include the sender and don't go by seat number: Sari, at seat 0, comes last. A
  // gift that names all three is logged as sent to all player instead of by names.
  EXPECT_EQ(Socket().EmitsOf("send_gift")[0].body["receiver"], Json({kUserId, 7001, 7002}));
  Deliver("send_gift", {{"sender", 7001}, {"giftId", 2}, {"receiver", {kUserId, 7001, 7002}}, {"price", 90},
                        {"category", 1}, {"currentChip", "100"}});
  EXPECT_TRUE(marked(0));
  EXPECT_TRUE(marked(3));
  EXPECT_NE(GameLog().find("Rina send gift to all player"), std::string::npos) << GameLog();
  Deliver("send_gift", {{"sender", 4444}, {"giftId", 2}, {"receiver", {7001}}, {"category", 1}, {"currentChip", "1"}});
  EXPECT_TRUE(Logged("ERROR: player_Gift: player_not_found"));
}

TEST_F(DMSServicesTest, TheBackKeyClosesWhatIsOpenAndTheTableStays) {
  Join();
  auto* chat = rt->FindComponent<table_common::ChatReceive>();
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSUIManager/chatPanel"));
  Deliver("game_result", Result({1, 3}, 1, kUserId, 1));
  ASSERT_TRUE(Board().Shown());
  rt->GetInput().Press(platform::Key::Back);
  Frames();
  EXPECT_FALSE(chat->layout.chatBox->ActiveInHierarchy());
  EXPECT_FALSE(Board().Shown());
  EXPECT_TRUE(InScene("DMS"));
  EXPECT_EQ(Count("exit_room"), 0u);
}

// checkAutoJoin sends the exit at once when no round is on, and otherwise waits for
// gamestate_none. The second half starts again with a room in state 0, so its count of one comes
// from the direct path.
TEST_F(DMSServicesTest, AFriendsTableIsJoinedAtOnceOutOfTheRoundElseAtItsEnd) {
  Join();
  GlobalVariable::isAutoJoin = true;
  Deliver("newround", {{"roundId", 7}, {"totalbet", 1500}, {"firstTurnSeatid", 3}, {"seatids", {1, 3}}});
  Game().checkAutoJoin();
  EXPECT_EQ(NoticeText(), "You will join automatically when your game is over");
  EXPECT_EQ(Count("exit_room"), 0u);
  Deliver("gamestate_none");
  EXPECT_EQ(Count("exit_room"), 1u);

  Restart();
  Json room = RoomState();
  room["currentState"] = 0;
  Join(room);
  GlobalVariable::isAutoJoin = true;
  Game().checkAutoJoin();
  EXPECT_EQ(Count("exit_room"), 1u);
}

// The inputs and the error label are made here and handed to the game. Each bad case trips one
// check: an empty field, a side above 2, a first value above the second, a value above 6, and text
// that isn't a number, which is reported like a value out of range.
TEST_F(DMSServicesTest, TheDeveloperPanelChecksWhatWasTypedBeforeItLaysATile) {
  Join();
  DMSGameManager& game = Game();
  platform::ui::Node& panel = rt->Find("DMSCanvas")->AddChild("devPanel");
  game.input1 = &platform::ui::AddInput(panel, "input1");
  game.input2 = &platform::ui::AddInput(panel, "input2");
  game.input3 = &platform::ui::AddInput(panel, "input3");
  game.errorTxt_ = &platform::ui::AddText(panel, "errorTxt");
  struct Case {
    const char* v1;
    const char* v2;
    const char* side;
    const char* error;
  };
  const Case cases[] = {
      {"", "3", "1", "Card value and pile side cannot be empty"},
      {"2", "3", "3", "pile side: 0 (first card) 1 (left) 2 (right)"},
      {"4", "3", "1", "value 1 must be lower or equal to value 2"},
      {"2", "7", "1", "card value must be between 0 and 6"},
      {"x", "3", "1", "card value must be between 0 and 6"},
  };
  const size_t laid = Line().DominoCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.v1) + "," + c.v2 + "," + c.side);
    game.input1->SetText(c.v1);
    game.input2->SetText(c.v2);
    game.input3->SetText(c.side);
    game.PlayCardTest();
    EXPECT_EQ(game.errorTxt_->text, std::string("ERROR!\n") + c.error);
    EXPECT_EQ(static_cast<size_t>(Line().DominoCount()), laid);
  }
  game.input1->SetText("2");
  game.input2->SetText("6");
  game.input3->SetText("2");
  // A valid tile comes after the failed ones and has to hide the error they left. The line grows
  // by one tile, and index stands at 1.
  game.PlayCardTest();
  EXPECT_FALSE(game.errorTxt_->GetNode().ActiveSelf());
  EXPECT_EQ(static_cast<size_t>(Line().DominoCount()), laid + 1);
  EXPECT_EQ(game.index, 1);
}

TEST_F(DMSServicesTest, AnEmptySeatsInviteButtonOpensTheFriendListOncePerSecond) {
  Join();
  auto* view = rt->FindComponent<DMSUIManager>();
  auto* friends = rt->FindComponent<table_common::FriendList>();
  ASSERT_TRUE(rt->Press(view->invBtn_[2]->GetNode()));
  EXPECT_TRUE(friends->layout.popup->ActiveInHierarchy());
  EXPECT_TRUE(Logged("Invite Player to Seat 2"));
  friends->CloseFriendList();
  ASSERT_TRUE(rt->Press(view->invBtn_[2]->GetNode()));
  EXPECT_FALSE(friends->layout.popup->ActiveInHierarchy()) << "within the 1 s lock";
  rt->RunFor(1.1);
  // The one-second lock has run out by now, so the occupied seat is the reason that the list stays
  // closed.
  Game().InviteClickEvent(3);
  EXPECT_FALSE(friends->layout.popup->ActiveInHierarchy()) << "Rina sits there";
}

TEST_F(DMSServicesTest, ThePlayNowBodyIsEmptyAndTheProfileRequestKeepsItsSecretsOutOfTheLog) {
  Join();
  Game().GetPlayNow();
  ASSERT_EQ(Count("play_now"), 1u);
  EXPECT_EQ(Socket().EmitsOf("play_now")[0].text, "{}");
  ASSERT_TRUE(rt->Press(rt->FindComponent<DMSUIManager>()->profileButton_[3]->GetNode()));
  ASSERT_EQ(Count("request_profile"), 1u);
  // The request has to carry the session and the key, so the body holds both. The two checks below
  // make sure that the same values don't reach the log.
  EXPECT_EQ(Socket().EmitsOf("request_profile")[0].text,
            R"({"sessionId":"sess-1","userKey":"key-1","requestUserId":7001})");
  EXPECT_FALSE(Logged("sess-1"));
  EXPECT_FALSE(Logged("key-1"));
  EXPECT_EQ(Game().clickedProfileSeatId, 3);
}

TEST_F(DMSServicesTest, TheSeatsAvatarsAreAskedForAndAPressOnAnAvatarOpensItsPlayersProfile) {
  Join();
  // Neither seated player's avatar is in the catalogue yet.
  EXPECT_GE(Count("get_avatar"), 1u);
  auto* view = rt->FindComponent<DMSUIManager>();
  auto* profile = rt->FindComponent<table_common::LoadProfile>();
  // Rina's avatar, pressed beside the gift button in its middle.
  const platform::ui::Vec2 avatar = view->playerAvatar[3]->WorldPosition();
  // The offset misses the gift button but stays on the avatar: 150 units at a scale of 2/3 are
  // drawn as 100, so the picture reaches 50 from its centre, and 30 is within that.
  ASSERT_NE(rt->PressAt(avatar + platform::ui::Vec2{-30, 30}), nullptr);
  ASSERT_EQ(Count("request_profile"), 1u);
  EXPECT_EQ(Socket().EmitsOf("request_profile")[0].body["requestUserId"], 7001);
  EXPECT_TRUE(profile->layout.popup->ActiveInHierarchy());
  ASSERT_TRUE(rt->Press(profile->layout.closeBtn->GetNode()));
  // The own avatar, which wears no invite, opens the own profile.
  ASSERT_NE(rt->PressAt(view->playerAvatar[1]->WorldPosition() + platform::ui::Vec2{-40, 40}), nullptr);
  ASSERT_EQ(Count("request_profile"), 2u);
  EXPECT_EQ(Socket().EmitsOf("request_profile")[1].body["requestUserId"], kUserId);
}

}  // namespace
}  // namespace susun
