// The QiuQiu table view in the "DMQ" scene on the fake socket and the manual
// clock: a join reply draws its seats, badges, bets, tiles, pot and dealer
// icon; the seats turn when the local player sits and back when it stands;
// the seat buttons raise their events; the dealer icon glides and snaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQBetContainer.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "domino_qiuqiu/SeatParts.h"
#include "foundation/GlobalVariable.h"
#include "domino_qiuqiu/Vec2Printer.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;
using platform::Json;
using ui::Vec2;

constexpr const char* kView = "DMQCanvas/DMQUIManager/";

class TableViewTest : public QiuQiuTable {
 protected:
  void Join(const Json& room) {
    Enter();
    Deliver("join_room", room);
  }
  DMQBetController& Bets() { return *rt->FindComponent<DMQBetController>(); }
  DMQPlayerTemplate* At(int32_t seat) { return Game().SeatedAt(seat); }
  ui::Node* Node(const std::string& path) { return rt->Find(kView + path); }
  Vec2 Anchor(int32_t seat) { return View().playerSeatPosition_[static_cast<size_t>(seat)]->rect.position; }
  Vec2 Slot(int32_t k) { return View().playerSeats7Player_[static_cast<size_t>(k)]->rect.position; }
  static Json SeatedRoom() {
    Json room = RoomState();
    room["players"] = Json::array({Player(7001, "Rina", 2), Player(5002, "Tono", 5, 40000), Player(kUserId, "me", 3)});
    return room;
  }
  // The pot's total and chips and each seated player's bet label and chips,
  // as far as they show.
  std::vector<SeatPart> ChipParts() {
    std::vector<SeatPart> parts;
    auto add = [&](int seat, const char* what, const ui::Node* n) {
      if (n && n->ActiveInHierarchy() && n->rect.size.x > 0 && n->rect.size.y > 0) parts.push_back({seat, what, n});
    };
    add(-1, "pot total", Bets().betContainerText_);
    for (const auto& chip : Bets().dealerBetSpreadRT->Children()) add(-1, "pot chip", chip.get());
    for (int seat = 0; seat < static_cast<int>(DMQBetController::kSeats); ++seat) {
      if (!At(seat)) continue;
      add(seat, "bet label", Bets().playerChipContainer[static_cast<size_t>(seat)]->Child(0));
      for (const auto& chip : Bets().PileOf(seat)->Children()) add(seat, "bet chip", chip.get());
    }
    return parts;
  }
  // The user buys in at the panel the join opened and the server seats them
  // at seat 3, at the top.
  void BuyInAtThree() {
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    Deliver("player_join", {{"uid", kUserId}, {"username", "me"}, {"chip", "20000"}, {"seatid", 3}, {"avatar", 1},
                            {"oauthid", ""}, {"firstTurnSeatID", -1}});
    Frames(60);
    ASSERT_TRUE(At(3) && At(3)->IsLocal());
  }
  // Rina at seat 2 and `name` at seat 5 play a round with the user, seated
  // at seat 3: the user's first three tiles are dealt.
  void DealThreeToTheUser(const std::string& name) {
    Json room = RoomState();
    room["players"] = Json::array({Player(7001, "Rina", 2), Player(7005, name, 5)});
    Join(room);
    BuyInAtThree();
    if (HasFatalFailure()) return;
    Deliver("gamestate_newround",
            {{"roundId", 9}, {"totalBet", 3000}, {"uids", {7001, kUserId, 7005}}, {"seatids", {2, 3, 5}}, {"firstTurn", 2}});
    Deliver("gamestate_drawcard", Json::object());
    Deliver("player_card", {{"uid", kUserId}, {"seatid", 3}, {"cards", {12, 13, 14}}});
    Frames(600);
  }
  void Sit(int32_t seat) {
    Game().LocalPlayerSeatID = seat;
    View().movePlayerSeat(seat);
  }
};

TEST_F(TableViewTest, AJoinReplyDrawsItsSeatsBadgesBetsTilesPotAndDealerIcon) {
  Json room = RoomState();
  room["currentState"] = 2;
  room["currentTotalBet"] = 5000;
  room["currentBetPool"] = Json::array({5000});
  room["firstTurnSeatid"] = 2;
  Json rina = Player(7001, "Rina", 2);
  rina["cardCount"] = 3;
  rina["currentBet"] = 2000;
  rina["lastAction"] = 1;
  Json tono = Player(5002, "Tono", 5, 40000);
  tono["isfold"] = true;
  tono["lastAction"] = 3;
  tono["cardCount"] = 3;
  Json adi = Player(6003, "Adi", 0, 9000);
  adi["isfold"] = true;
  room["players"] = Json::array({rina, tono, adi});
  Join(room);

  ASSERT_EQ(Game().players_.size(), 3u);
  ASSERT_EQ(Game().playersPlaying_.size(), 1u);
  EXPECT_EQ(Game().playersPlaying_[0]->Username(), "Rina");
  DMQPlayerTemplate& r = *At(2);
  EXPECT_EQ(&r.GetNode(), Node("playerSeatPosition/seat2/playerSpawn/Rina"));
  EXPECT_EQ(r.playerNameTxt_->text, "Rina");
  EXPECT_EQ(r.playerChipTxt_->text, "250K");
  EXPECT_TRUE(r.actionCall->GetNode().ActiveSelf());
  EXPECT_FALSE(r.waitNewRoundObj_->ActiveSelf());
  EXPECT_EQ(r.LocalPlayerPerspectiveSeatID(), 2);
  EXPECT_EQ(r.hand_->GetNode().rect.position, (Vec2{-216, -24}));
  for (size_t c = 0; c < DMQHand::kCards; ++c)
    EXPECT_EQ(r.hand_->facedownCards_[c]->GetNode().ActiveSelf(), c < 3) << "three face-down tiles, card " << c;
  ui::Node* pile = Bets().PileOf(2);
  EXPECT_EQ(DMQBetController::ChipsIn(pile), 2u);
  EXPECT_EQ(ui::ChildText(Bets().playerChipContainer[2]->Child(0))->text, "2K");
  EXPECT_EQ(Bets().playerChipContainer[2]->WorldPosition(), r.BetContainerPos());
  EXPECT_EQ(r.CurrentBet(), 2000);

  DMQPlayerTemplate& t = *At(5);
  EXPECT_TRUE(t.actionFold->GetNode().ActiveSelf());
  EXPECT_EQ(t.profileFrame_->color, DMQPlayerTemplate::kGrey);
  EXPECT_EQ(View().playerProfilePicture_[5]->color, DMQPlayerTemplate::kGrey) << "the avatar dimmed";
  EXPECT_TRUE(At(0)->waitNewRoundObj_->ActiveSelf()) << "folded before the round: waits for the next";

  for (int32_t seat = 0; seat < 7; ++seat) {
    const bool taken = seat == 0 || seat == 2 || seat == 5;
    EXPECT_EQ(Shown(kView + std::string("playerSeatPosition/seat") + std::to_string(seat) + "/seatBtn"), !taken)
        << seat;
    EXPECT_EQ(View().CheckAvatar(seat), taken) << seat;
  }
  EXPECT_EQ(View().profilePictureObj_[2]->GetNode().rect.size, (Vec2{150, 150}));
  EXPECT_EQ(View().profPicOpenBtn_[2]->GetNode().rect.size, (Vec2{100, 100}));

  ASSERT_EQ(DMQBetController::ChipsIn(Bets().dealerBetSpreadRT), 1u) << "the pot lies loose";
  EXPECT_TRUE(Bets().betContainerText_->ActiveSelf());
  EXPECT_EQ(Bets().dealerTotalBetTxt_->text, "5K");

  EXPECT_EQ(View().dealerIcon_->GetNode().WorldPosition(), View().dealerIconPos_[2]->WorldPosition());
  EXPECT_EQ(View().dealerIcon_->GetNode().rect.size, (Vec2{42, 45}));
  for (const std::string& line : errors)
    EXPECT_TRUE(line.find("[ DMQ") == std::string::npos && line.find("[ Layout") == std::string::npos) << line;
}

// The pot's total stands off the dealer figure and the jackpot panel with
// its background under the top edge.
TEST_F(TableViewTest, ThePotTotalLiesOffTheDealerAndTheJackpotUnderTheTopEdge) {
  Json room = RoomState();
  room["currentState"] = 2;
  room["currentTotalBet"] = 5000;
  room["currentBetPool"] = Json::array({5000});
  room["jackpot"] = "123456789012";
  Enter();
  Deliver("join_room", room);
  ASSERT_TRUE(Shown("DMQCanvas/DMQBetController/betContainerText"));
  EXPECT_TRUE(Apart(rt->Find("DMQCanvas/dealerImg")->WorldRect(),
                    rt->Find("DMQCanvas/DMQBetController/betContainerText")->WorldRect()));
  for (const char* part : {"", "/jackpotBg", "/jackpotQtyTxt"})
    EXPECT_TRUE(OnCanvas(rt->Find(std::string("DMQCanvas/DMQUIManager/jackpotPanel") + part)->WorldRect())) << part;
}

// The developer log waits put away with only its button inside the edge,
// and opens onto the canvas.
TEST_F(TableViewTest, TheDeveloperLogOpensOntoTheCanvasAndIsPutAwayWhenClosed) {
  foundation::GlobalVariable::buyIn = -2;  // watching: no buy-in panel
  Join(RoomState());
  const char* panel = "DMQCanvas/DMQGameLog/gamelog";
  EXPECT_FALSE(Shown(panel));
  ASSERT_TRUE(OnCanvas(rt->Find("DMQCanvas/DMQGameLog/popupBtn")->WorldRect()));
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQGameLog/popupBtn"));
  ASSERT_TRUE(Shown(panel));
  EXPECT_TRUE(OnCanvas(rt->Find(panel)->WorldRect()));
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQGameLog/popupBtn"));
  EXPECT_FALSE(Shown(panel));
}

// The side menu opens over the table without hiding it: its backdrop is
// clear, the panel is no wider than the common one, and every item box lies
// inside the panel.
TEST_F(TableViewTest, TheSideMenuKeepsTheTableInSightAndItsItemsInsideItsPanel) {
  foundation::GlobalVariable::buyIn = -2;  // watching: no buy-in panel
  Enter();
  Deliver("join_room", RoomState());
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  ASSERT_TRUE(Shown("Menu/menuPanel_/panel"));
  const platform::ui::Node* backdrop = rt->Find("Menu/menuPanel_/background");
  EXPECT_EQ(backdrop->Get<platform::ui::Image>()->color.a, 0) << "the table shows through";
  const platform::ui::Rect panel = rt->Find("Menu/menuPanel_/panel")->WorldRect();
  EXPECT_LE(panel.width, 340);
  for (const char* item : {"standBtn_", "newTableBtn_", "exitBtn_", "cardBtn_", "settingBtn_"}) {
    const platform::ui::Rect box = rt->Find(std::string("Menu/menuPanel_/panel/") + item)->WorldRect();
    EXPECT_TRUE(box.x >= panel.x && box.y >= panel.y && box.x + box.width <= panel.x + panel.width &&
                box.y + box.height <= panel.y + panel.height)
        << item;
  }
}

// A full table with the player seated: through the deal and at the show,
// every seat's tiles, value panel, name, chips and gift place lie apart,
// the player's own hand and avatar among them.
TEST_F(TableViewTest, AtAFullTableEverySeatsPartsLieApartThroughTheDealAndTheShow) {
  Json room = RoomState();
  Json players = Json::array();
  std::vector<int> uids, seats;
  for (int seat = 0; seat < 7; ++seat) {
    const int uid = seat == 3 ? kUserId : 7000 + seat;
    if (seat != 3) players.push_back(Player(uid, "Pemain" + std::to_string(seat), seat));
    uids.push_back(uid);
    seats.push_back(seat);
  }
  room["players"] = players;
  // The player buys in at the panel and the server seats them at the top.
  Join(room);
  BuyInAtThree();
  if (HasFatalFailure()) return;
  Deliver("gamestate_newround", {{"roundId", 9}, {"totalBet", 7000}, {"uids", uids}, {"seatids", seats}, {"firstTurn", 1}});
  Deliver("gamestate_drawcard", Json::object());
  Deliver("player_card", {{"uid", kUserId}, {"seatid", 3}, {"cards", {12, 13, 14}}});
  std::vector<std::string> found;
  auto look = [&] {
    // The developer log's button stays beside the seats too, and so do the
    // bets and the pot.
    std::vector<SeatPart> parts = ChipParts();
    parts.push_back({-1, "developer log button", rt->Find("DMQCanvas/DMQGameLog/popupBtn")});
    parts.push_back({-1, "emoticon button", rt->Find("GameAssetLoad/EmoticonButton")});
    parts.push_back({-1, "chat-and-log button", Node("chatAndLogObj")});
    for (int seat = 0; seat < 7; ++seat)
      for (const SeatPart& p : PartsOf(*At(seat), rt->Find("DMQCanvas/openHand_" + std::to_string(seat))))
        parts.push_back(p);
    AddOverlaps(parts, found);
  };
  Frames(600);
  look();
  for (int seat = 0; seat < 7; ++seat)
    Deliver("player_card", {{"uid", uids[seat]}, {"seatid", seat}, {"cards", {4 * seat, 4 * seat + 1, 4 * seat + 2, 4 * seat + 3}}});
  Deliver("gamestate_showcard", {{"currentBet", 0}, {"totalBet", 7000}, {"betpool", {7000}}});
  Frames(300);
  look();
  std::string all;
  for (const std::string& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

// Seated at the top of a full table in a round, with the auto-play area
// shown and with it closed up: the own avatar, its name and chip plates,
// its tiles, the emoticon and chat-and-log buttons and the chat preview all
// stand apart, and a press on either button reaches it.
TEST_F(TableViewTest, TheOwnSeatsButtonsAndPlatesStandClearOfEachOtherWithAutoPlayOnOrOff) {
  std::string error;
  ASSERT_TRUE(UseLanguage("Indonesia", error)) << error;  // the longer auto-play caption
  DealThreeToTheUser("Tono");
  if (HasFatalFailure()) return;
  const table_common::ChatReceive& chat = *rt->FindComponent<table_common::ChatReceive>();
  for (const bool autoPlay : {true, false}) {
    SCOPED_TRACE(autoPlay ? "auto play on" : "auto play off");
    if (!autoPlay) {
      ASSERT_TRUE(PressSwitch(4));
      ASSERT_TRUE(rt->Press("Menu/menuPanel_/background"));  // the menu closed again
      Frames(120);
    }
    std::vector<SeatPart> parts = PartsOf(*At(3), nullptr);
    parts.push_back({-1, "emoticon button", rt->Find("GameAssetLoad/EmoticonButton")});
    parts.push_back({-1, "chat-and-log button", Node("chatAndLogObj")});
    parts.push_back({-1, "chat preview", &chat.layout.tableLog->GetNode()});
    if (autoPlay) {
      // The auto-play caption reads on one line inside its box, on the canvas.
      const ui::Text& caption = *View().autoPlayTxt_;
      ASSERT_TRUE(caption.GetNode().ActiveInHierarchy());
      EXPECT_LE(caption.PreferredWidth(), caption.GetNode().rect.size.x) << caption.text;
      parts.push_back({-1, "auto-play caption", &caption.GetNode()});
      parts.push_back({-1, "auto-play button", Node("autoPlayBtn")});
      parts.push_back({-1, "signal", rt->Find("DMQCanvas/ImageSignal")});
    }
    std::vector<std::string> found;
    AddOverlaps(parts, found);
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
  }
  EXPECT_TRUE(rt->Press("GameAssetLoad/EmoticonButton"));
  EXPECT_TRUE(Shown("GameAssetLoad/EmoticonCanvas"));
}

// The chat preview beside the own hand shows the last log line: a win line,
// the longest the table writes (a name of 16 letters, amounts of millions, a
// lone winner's "Normal card with ..."), reads whole there and keeps clear
// of the own seat's parts and the emoticon button.
TEST_F(TableViewTest, AWinLineReadsWholeInTheChatPreviewBesideTheOwnHand) {
  const char* kLongName = "Pemainpanjangnya";  // 16 letters, the most a name holds
  const Json lone = Json::array({{{"seatid", 5}, {"betwin", 987654321}, {"fee", 98765432}, {"currentChip", 100000}}});
  // The main pot's line comes last, after the side pot's.
  const Json twoPots = Json::array({{{"seatid", 5}, {"betwin", 987654321}, {"fee", 98765432}, {"currentChip", 100000}},
                                    {{"seatid", 2}, {"betwin", 54000}, {"fee", 6000}, {"currentChip", 55000}}});
  const struct {
    const char* language;
    Json winners;
  } cases[] = {{"English", lone}, {"Indonesia", lone}, {"English", twoPots}, {"Indonesia", twoPots}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.winners.size() > 1 ? ", two pots" : ", one pot"));
    Restart();
    std::string error;
    ASSERT_TRUE(UseLanguage(c.language, error)) << error;
    DealThreeToTheUser(kLongName);
    if (HasFatalFailure()) return;
    Deliver("player_card", {{"uid", kUserId}, {"seatid", 3}, {"cards", {12, 13, 14, 15}}});
    // Rina 9 : 4; the long name holds a normal card.
    Deliver("player_card", {{"uid", 7001}, {"seatid", 2}, {"cards", {4, 17, 12, 0}}});
    Deliver("player_card", {{"uid", 7005}, {"seatid", 5}, {"cards", {3, 8, 5, 0}}});
    Deliver("gamestate_showcard", {{"currentBet", 0}, {"totalBet", 3000}, {"betpool", {3000}}});
    Frames(300);
    Deliver("player_win", {{"winners", c.winners}});
    Frames(30);

    const table_common::ChatReceive& chat = *rt->FindComponent<table_common::ChatReceive>();
    std::string log = chat.layout.gameLog->text;
    log = log.substr(log.find_last_of('\n') + 1);
    ASSERT_NE(log.find(kLongName), std::string::npos) << log;
    std::string shown = chat.layout.tableLog->text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, log) << "the preview: " << chat.layout.tableLog->text;

    const ui::Rect preview = chat.layout.tableLog->GetNode().WorldRect();
    EXPECT_TRUE(OnCanvas(preview));
    std::vector<SeatPart> parts = PartsOf(*At(3), nullptr);
    parts.push_back({-1, "emoticon button", rt->Find("GameAssetLoad/EmoticonButton")});
    for (const SeatPart& p : parts) EXPECT_TRUE(Apart(preview, p.node->WorldRect())) << "the preview meets the " << p.what;
  }
}

// At the show a full table's pots are stacked, one stack per pot, while the
// result panel names the winners: every stack, its chips and its label,
// stays on the canvas and clear of the panel, the jackpot and every seat's
// parts (the bottom seat's hand among them), and the panel, however many
// lines of long names it holds, clear of every seat's parts and shown tiles;
// from one pot to the seven a full table can make, for a watcher and for
// the user seated at the top (whose own hand then lies at the bottom).
TEST_F(TableViewTest, EveryPotStackAndTheResultPanelKeepClearOfTheSeatsHands) {
  // The user watches in Indonesian and sits in English.
  for (const bool seated : {false, true}) {
    for (size_t pots = 1; pots <= 7; ++pots) {
      SCOPED_TRACE(std::to_string(pots) + (seated ? " pots, the user seated" : " pots, a watcher"));
      Restart();
      std::string error;
      ASSERT_TRUE(UseLanguage(seated ? "English" : "Indonesia", error)) << error;
      Json room = RoomState();
      Json players = Json::array();
      std::vector<int> uids, seats;
      for (int seat = 0; seat < 7; ++seat) {
        const int uid = seated && seat == 3 ? kUserId : 7000 + seat;
        // Names of sixteen letters, the most a name holds, widen the panel.
        if (uid != kUserId) players.push_back(Player(uid, "Pemainpanjangny" + std::to_string(seat), seat));
        uids.push_back(uid);
        seats.push_back(seat);
      }
      room["players"] = players;
      Join(room);
      if (seated) {
        BuyInAtThree();
        if (HasFatalFailure()) return;
      } else if (Shown("Buyin/buyinCanvas")) {
        ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/closeBtn"));
      }
      Deliver("gamestate_newround",
              {{"roundId", 9}, {"totalBet", 7000}, {"uids", uids}, {"seatids", seats}, {"firstTurn", 1}});
      Deliver("gamestate_drawcard", Json::object());
      if (seated) Deliver("player_card", {{"uid", kUserId}, {"seatid", 3}, {"cards", {12, 13, 14}}});
      Frames(600);
      for (int seat = 0; seat < 7; ++seat)
        Deliver("player_card",
                {{"uid", uids[seat]}, {"seatid", seat}, {"cards", {4 * seat, 4 * seat + 1, 4 * seat + 2, 4 * seat + 3}}});
      // Pots of millions: the largest stacks of fifty-one chips in three columns.
      Json pool = Json::array(), winners = Json::array();
      for (size_t p = 0; p < pots; ++p) {
        pool.push_back(900000000 - 100000000 * static_cast<int>(p));
        winners.push_back({{"seatid", p}, {"betwin", pool.back()}, {"fee", 1000}, {"currentChip", 100000}});
      }
      Deliver("gamestate_showcard", {{"currentBet", 0}, {"totalBet", 7000}, {"betpool", pool}});
      Frames(300);
      Deliver("player_win", {{"winners", winners}});
      rt->RunFor(1.45);  // the stacks stand, the first has not left yet
      DMQBetController& bets = Bets();
      const size_t stacks = pots > 1 ? pots : 0;
      ASSERT_EQ(bets.potStacks_.size(), stacks);
      ASSERT_TRUE(View().resultPanel_->ActiveInHierarchy());

      std::vector<std::pair<std::string, ui::Rect>> keepClear = {{"result panel", View().resultPanel_->WorldRect()},
                                                                 {"jackpot", Node("jackpotPanel")->WorldRect()}};
      for (int seat = 0; seat < 7; ++seat)
        for (const SeatPart& part : PartsOf(*At(seat), rt->Find("DMQCanvas/openHand_" + std::to_string(seat))))
          keepClear.emplace_back("seat " + std::to_string(seat) + " " + part.what, part.node->WorldRect());
      const ui::Rect panel = View().resultPanel_->WorldRect();
      EXPECT_TRUE(OnCanvas(panel));
      // Seven pots won by sixteen-letter names in Indonesian, the longest
      // lines, still read at 10.
      EXPECT_GE(View().resultText_->fontSize, 10) << "the winners' lines stay readable";
      for (size_t i = 2; i < keepClear.size(); ++i)
        EXPECT_TRUE(Apart(panel, keepClear[i].second)) << "the result panel meets the " << keepClear[i].first;
      for (size_t p = 0; p < stacks; ++p) {
        std::vector<std::pair<std::string, const ui::Node*>> drawn = {{"label", bets.potStacks_[p]->Child(0)}};
        for (const auto& chip : bets.potStacks_[p]->Child(1)->Children()) drawn.emplace_back("chip", chip.get());
        for (const auto& [what, node] : drawn) {
          const ui::Rect box = node->WorldRect();
          EXPECT_TRUE(OnCanvas(box)) << "pot " << p << " " << what;
          for (const auto& [name, other] : keepClear)
            EXPECT_TRUE(Apart(box, other)) << "pot " << p << " " << what << " meets the " << name;
        }
      }
    }
  }
}

// A watcher joins a round under way: each seat's face-down tiles, bet label,
// the empty seats' chairs and the pot with its total lie apart, on a full
// table, on the two seats of table 21 and on a four-seat table.
TEST_F(TableViewTest, AWatcherSeesEverySeatsPartsTheChairsAndThePotApart) {
  const struct {
    const char* name;
    int maxPlayer;
    std::vector<int> seats;
  } tables[] = {{"full", 7, {0, 1, 2, 3, 4, 5, 6}}, {"Rina and Tono", 7, {2, 5}}, {"four seats", 4, {0, 1, 2, 3}}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    Restart();
    Json room = RoomState();
    room["maxPlayer"] = t.maxPlayer;
    room["currentState"] = 2;
    room["currentTotalBet"] = 6000;
    room["currentBetPool"] = Json::array({6000});
    Json players = Json::array();
    for (int seat : t.seats) {
      Json p = Player(7000 + seat, "Pemain" + std::to_string(seat), seat);
      p["cardCount"] = 3;
      p["currentBet"] = 2000;
      p["lastAction"] = 1;
      players.push_back(p);
    }
    room["players"] = players;
    Join(room);
    Frames(60);
    std::vector<SeatPart> parts = ChipParts();
    parts.push_back({-1, "emoticon button", rt->Find("GameAssetLoad/EmoticonButton")});
    for (int seat = 0; seat < t.maxPlayer; ++seat) {
      const std::string chair = std::string(kView) + "playerSeatPosition/seat" + std::to_string(seat) + "/seatBtn";
      if (Shown(chair)) parts.push_back({seat, "chair", rt->Find(chair)});
      if (At(seat))
        for (const SeatPart& p : PartsOf(*At(seat), nullptr)) parts.push_back(p);
    }
    std::vector<std::string> found;
    AddOverlaps(parts, found);
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
  }
}

TEST_F(TableViewTest, AJoinedRoundsPotIsDrawnWithTheChipsOfItsStake) {
  Json room = RoomState();
  room["currentState"] = 2;
  room["currentTotalBet"] = 5000;
  room["currentBetPool"] = Json::array({5000});
  Join(room);
  ui::Node* spread = Bets().dealerBetSpreadRT;
  ASSERT_EQ(DMQBetController::ChipsIn(spread), 1u);
  EXPECT_EQ(spread->Child(0)->Get<ui::Image>()->SpriteName(), "dmq_chip_7") << "5,000 among chips of 10 and up";

  Deliver("join_room", room);
  ASSERT_EQ(DMQBetController::ChipsIn(spread), 1u) << "a second room state draws its pot alone";
  for (const auto& chip : spread->Children()) {
    if (chip->ActiveSelf()) {
      EXPECT_EQ(chip->Get<ui::Image>()->SpriteName(), "dmq_chip_7") << "not scaled twice";
    }
  }
}

TEST_F(TableViewTest, FromTheValuationOnTwoOrMorePotsAreDrawnAsStacks) {
  const struct {
    int state;
    std::vector<int> pool;
    size_t stacks;
    size_t loose;
  } cases[] = {{7, {3000, 2000, 1000}, 3, 0}, {8, {3000, 2000}, 2, 0}, {6, {3000, 2000, 1000}, 0, 2},
               {7, {6000}, 0, 2},          {0, {3000, 3000}, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Restart();
    Json room = RoomState();
    room["currentState"] = c.state;
    room["currentTotalBet"] = 6000;
    room["currentBetPool"] = c.pool;
    Join(room);
    DMQBetController& bets = Bets();
    ASSERT_EQ(bets.potStacks_.size(), c.stacks);
    EXPECT_EQ(DMQBetController::ChipsIn(bets.dealerBetSpreadRT), c.loose) << "6,000 loose: 5,000 and 1,000";
    for (size_t p = 0; p < c.stacks; ++p) {
      EXPECT_TRUE(bets.potStacks_[p]->Child(0)->ActiveSelf()) << "labelled at once";
      EXPECT_EQ(ui::ChildText(bets.potStacks_[p]->Child(0))->text,
                std::to_string(c.pool[p] / 1000) + "K");
    }
  }
}

TEST_F(TableViewTest, TheSeatsTurnWhenTheLocalPlayerSitsAndASecondSitWaitsForTheTurn) {
  Join(SeatedRoom());
  ASSERT_TRUE(At(3)->IsLocal());
  const Vec2 from = Anchor(3);
  Sit(3);
  rt->RunFor(0.25);
  EXPECT_TRUE(Game().DelayingJoinStand);
  EXPECT_EQ(View().movingSeat, 7);
  const Vec2 half = Anchor(3);
  EXPECT_GT(ui::Distance(half, from), 1);
  EXPECT_GT(ui::Distance(half, Slot(0)), 1) << "half-way to the bottom place";

  // A second sit while the seats turn waits for the turn to end.
  Sit(5);
  rt->RunFor(0.1);
  EXPECT_EQ(View().movingSeat, 7);

  rt->RunFor(0.25);  // the first turn ends and the second begins
  EXPECT_EQ(View().movingSeat, 7);
  for (int32_t seat = 0; seat < 7; ++seat) {
    if (seat != 5) {
      EXPECT_EQ(Anchor(seat), Slot((seat - 5 + 7) % 7)) << seat;
    }
  }
  rt->RunFor(0.6);
  EXPECT_EQ(Anchor(5), View().localPlayerSeatPosition_->rect.position);
  EXPECT_EQ(View().movingSeat, 0);
  EXPECT_FALSE(Game().DelayingJoinStand);
  EXPECT_EQ(At(2)->LocalPlayerPerspectiveSeatID(), 4);
  EXPECT_EQ(At(2)->hand_->GetNode().rect.position, (Vec2{-63, -236})) << "the hand of drawing place 4";
  EXPECT_EQ(At(2)->betContainer_->GetNode().rect.position, (Vec2{-90, -155}));
  EXPECT_EQ(At(3)->LocalPlayerPerspectiveSeatID(), 5);
}

TEST_F(TableViewTest, SittingTurnsTheLocalAnchorToTheBottomThenFixesItOnTheLocalPlace) {
  Join(SeatedRoom());
  Sit(3);
  Vec2 slid;
  for (int frame = 0; frame < 60 && View().movingSeat > 0; ++frame) {
    slid = Anchor(3);
    Frames();
  }
  EXPECT_EQ(slid, Slot(0)) << "slid to the bottom place";
  for (int32_t seat = 0; seat < 7; ++seat) {
    if (seat != 3) {
      EXPECT_EQ(Anchor(seat), Slot((seat - 3 + 7) % 7)) << seat;
    }
  }
  EXPECT_EQ(Anchor(3), View().localPlayerSeatPosition_->rect.position);
  const int32_t perspective[] = {4, 5, 6, 0, 1, 2, 3};
  for (DMQPlayerTemplate* p : Game().players_)
    EXPECT_EQ(p->LocalPlayerPerspectiveSeatID(), perspective[p->SeatID()]) << p->Username();
  EXPECT_EQ(At(3)->hand_->GetNode().rect.position, (Vec2{165, -35})) << "the local hand at the bottom";
  EXPECT_EQ(Bets().playerChipContainer[3]->WorldPosition(), At(3)->BetContainerPos()) << "the pile follows";

  // Standing: every seat back to its own place, whatever the argument.
  Game().LocalPlayerSeatID = -1;
  View().DelaySeat();
  View().resetSeat(42);
  rt->RunFor(0.6);
  for (int32_t seat = 0; seat < 7; ++seat) EXPECT_EQ(Anchor(seat), Slot(seat)) << seat;
  for (DMQPlayerTemplate* p : Game().players_) EXPECT_EQ(p->LocalPlayerPerspectiveSeatID(), p->SeatID());
  EXPECT_FALSE(View().seatBtns_[0]->interactable) << "sit buttons wait 2 s after a stand";
  rt->RunFor(1.5);
  EXPECT_TRUE(View().seatBtns_[0]->interactable);
}

TEST_F(TableViewTest, SeatButtonsRaiseTheEventTheyHoldWhenPressedAndOfferInvitesOnceSeated) {
  Enter();
  std::vector<std::string> raised;
  View().OnSeatID4ButtonEvent = [&] { raised.push_back("sit 4"); };
  View().OnSeatID1InviteEvent = [&] { raised.push_back("invite 1"); };
  View().OnProfileID7ButtonEvent = [&] { raised.push_back("profile 7"); };
  ASSERT_TRUE(rt->Press(kView + std::string("playerSeatPosition/seat3/seatBtn")));
  View().OnSeatID4ButtonEvent = [&] { raised.push_back("sit 4 again"); };
  ASSERT_TRUE(rt->Press(kView + std::string("playerSeatPosition/seat3/seatBtn")));
  // Seat 3 keeps the game's own sit: its buy-in panel, which the player closes.
  ASSERT_TRUE(rt->Press(kView + std::string("playerSeatPosition/seat2/seatBtn")));
  EXPECT_TRUE(Shown("Buyin/buyinCanvas"));
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/closeBtn"));
  View().ShowInviteButton(0);
  ASSERT_TRUE(rt->Press(kView + std::string("playerSeatPosition/seat0/inviteBtn")));
  // A player sits at seat 7 as the controller seats one: its button goes, its avatar comes.
  View().HideSeatButton(6);
  View().AvatarPicture(6, true);
  ASSERT_TRUE(rt->Press(kView + std::string("playerSeatPosition/seat6/profPicOpenBtn")));
  EXPECT_EQ(raised, (std::vector<std::string>{"sit 4", "sit 4 again", "invite 1", "profile 7"}));

  View().HideSeatButton(1);
  View().HideSeatButton();
  for (int32_t seat = 0; seat < 7; ++seat) {
    EXPECT_FALSE(View().seatBtns_[seat]->GetNode().ActiveSelf()) << seat;
    EXPECT_EQ(View().inviteBtns_[seat]->GetNode().ActiveSelf(), seat != 1 && seat != 6)
        << "an invite where a seat was free";
  }
  View().ShowseatButton();
  EXPECT_TRUE(View().seatBtns_[1]->GetNode().ActiveSelf());
  EXPECT_FALSE(View().inviteBtns_[1]->GetNode().ActiveSelf());

  View().playerProfilePicture_[6]->SetSprite("avatar_3");
  View().AvatarPicture(6, false);
  EXPECT_FALSE(View().CheckAvatar(6));
  EXPECT_EQ(View().playerProfilePicture_[6]->sprite, nullptr) << "a hidden avatar is cleared";
  View().EnlargeAvatarSize(6);
  EXPECT_EQ(View().profilePictureObj_[6]->GetNode().rect.position, (Vec2{-175, 35}));
  EXPECT_EQ(View().profilePictureObj_[6]->GetNode().rect.size, (Vec2{190, 190}));
  EXPECT_EQ(View().profPicOpenBtn_[6]->GetNode().rect.size, (Vec2{120, 120}));
  View().MinimizeAvatarSize(6, 4);
  EXPECT_EQ(View().profilePictureObj_[6]->GetNode().rect.position, (Vec2{0, 0}));
  EXPECT_EQ(View().giftPosRT_[6]->rect.position, (Vec2{75, 20}));
  EXPECT_EQ(View().emotPosRT_[6]->rect.position, (Vec2{0, 50}));
  View().AdjustSeat(6, 9);
  EXPECT_EQ(View().emotPosRT_[6]->rect.position, (Vec2{0, 50})) << "no place 9: the anchors stay";
}

TEST_F(TableViewTest, AFourSeatTableHidesTheLastThreeSeatsAndUsesItsOwnPlaces) {
  Json room = RoomState();
  room["maxPlayer"] = 4;
  room["players"] = Json::array({Player(7001, "Rina", 2)});
  Join(room);
  for (int32_t seat = 0; seat < 7; ++seat)
    EXPECT_EQ(View().playerSeatPosition_[seat]->ActiveSelf(), seat < 4) << seat;
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Anchor(k), View().playerSeats4Player_[k]->rect.position) << k;
    EXPECT_EQ(Slot(k), View().playerSeats4Player_[k]->rect.position) << k;
  }
  EXPECT_EQ(At(2)->LocalPlayerPerspectiveSeatID(), 4) << "a watcher's seat 2 draws at place 4";
}

TEST_F(TableViewTest, TheDealerIconGlidesInHalfASecondAndSnapsOntoItsSpotAfterOneAndAHalf) {
  Enter();
  DMQUIManager& view = View();
  ui::Node& icon = view.dealerIcon_->GetNode();
  const Vec2 rest = view.dealerDealerIconPos_->WorldPosition();
  view.MoveDIcon(4, false, true);
  rt->RunFor(0.25);
  EXPECT_GT(ui::Distance(icon.WorldPosition(), rest), 1);
  EXPECT_GT(ui::Distance(icon.WorldPosition(), view.dealerIconPos_[4]->WorldPosition()), 1);
  rt->RunFor(0.3);
  EXPECT_EQ(icon.WorldPosition(), view.dealerIconPos_[4]->WorldPosition());
  EXPECT_EQ(icon.rect.size, (Vec2{42, 45}));

  // Two moves at once pull the icon between them until each snaps.
  view.MoveDIcon(0, true, true);
  view.MoveDIcon(1, false, true);
  rt->RunFor(1.45);
  EXPECT_GT(ui::Distance(icon.WorldPosition(), view.dealerIconPos_[1]->WorldPosition()), 0.1f);
  EXPECT_GT(ui::Distance(icon.WorldPosition(), view.localDealerIconPos_->WorldPosition()), 0.1f);
  rt->RunFor(0.1);
  EXPECT_EQ(icon.WorldPosition(), view.dealerIconPos_[1]->WorldPosition()) << "the later move ends last";
  rt->RunFor(0.5);
  EXPECT_EQ(icon.WorldPosition(), view.dealerIconPos_[1]->WorldPosition()) << "and stays";

  Game().FirstTurnSeatid = 4;
  view.ReturnDIcon();
  EXPECT_EQ(Game().FirstTurnSeatid, -1);
  rt->RunFor(1.6);
  EXPECT_EQ(icon.WorldPosition(), rest);
  EXPECT_EQ(icon.rect.size, (Vec2{0, 0})) << "hidden at the dealer";
  view.MoveDIcon(9, false, false);
  EXPECT_TRUE(Logged("MoveDIcon: no dealer spot 9; dropped"));
}

}  // namespace
}  // namespace qiuqiu::test
