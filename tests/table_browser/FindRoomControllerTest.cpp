/*
 * Plays the find-room carousel as a user would: a test opens it for a game code, answers its table
 * request with chosen table specs, lets game time run, then presses, drags or slides and checks
 * the cards, the filters and what an entry stores. Order matters: cards exist only after a reply,
 * and the waits between steps let a glide, a rebuild, a load or a button lock finish. The games
 * differ in seat numbering and in how they treat an empty category, so an expectation for one need
 * not hold for another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FindRoomSceneFixture.h"
#include "foundation/LoadingManagerLobby.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

namespace table_browser::test {
namespace {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Decimal;
namespace ui = platform::ui;

// Copies of base with the ids 1 to n, so a test can tell the tables apart while all else about
// them is equal; n = 0 gives an empty list.
std::vector<TableSpec> Numbered(int n, TableSpec base = {}) {
  std::vector<TableSpec> out;
  for (int i = 1; i <= n; ++i) {
    base.id = i;
    out.push_back(base);
  }
  return out;
}

class FindRoomControllerTest : public FindRoomSceneTest {
 protected:
  // A drag of the card track by `dx`, let go at its end.
  void DragTrack(FindRoomController& c, float dx) {
    // The drag starts on the scroll view around the cards, the panel's parent, so it works with no
    // card built. A negative dx pulls the track left, towards later cards.
    const std::optional<ui::Vec2> at = rt->ReachPoint(*c.layout.panel->Parent(), ui::kScrollViewPart);
    ASSERT_TRUE(at);
    rt->Drag(*at, {at->x + dx, at->y});
  }
};

TEST_F(FindRoomControllerTest, ASeatEntryStoresThatSeatTheTableAndBuyInMinusOne) {
  // A seat left over from earlier, which the entry below has to replace.
  prefs->SetInt(SettingKeys::seat_id, 3);
  auto& c = Open("TPK");
  EXPECT_EQ(Latest()->LastEmit("table_list")->body, (Json{{"gameCode", "TPK"}}));
  EXPECT_FALSE(c.Revealed());
  // The id is 2^24 + 1, the first whole number a 32-bit float cannot hold. Passed through a float
  // it would become 16777216, and both the card's name and the stored table id would miss.
  Reply(GameOf::TPK, {{.id = 16777217, .playerCount = 2, .maxPlayer = 5,
                     .players = Json::array({PokerPlayer(0, "ani"), PokerPlayer(4, "budi")})}});
  ASSERT_TRUE(c.Revealed());
  const std::string card = CardPath("TPK", 16777217);
  ASSERT_NE(rt->Find(card), nullptr) << "the card is named by the exact id";
  // Seat views 1 and 3 are taken, the others free.
  const char* anchors[] = {"p5_1", "p5_2", "p5_3", "p5_4", "p5_5"};
  const char* labels[] = {"ani", "text L_SIT", "budi", "text L_SIT", "text L_SIT"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(anchors[i]);
    const std::string seat = card + "/fivePlayerObj/" + anchors[i] + "/user/seat/";
    EXPECT_EQ(rt->Find(seat + "label")->Get<ui::Text>()->text, labels[i]);
    // The sit text begins with t and neither player name does, so the first letter tells whether
    // the seat is free and its button should take a press.
    EXPECT_EQ(rt->Find(seat + "btnSit")->Get<ui::Button>()->interactable, labels[i][0] == 't');
  }
  rt->RunFor(1);  // the track glides the first card to the middle
  Press(card + "/fivePlayerObj/p5_4/user/seat/btnSit");
  ASSERT_TRUE(Confirmation().IsOpen());
  EXPECT_EQ(Confirmation().textDescription->text, "text L_FINDROOM_JOIN_ROOM_DESCRIPTION");
  Confirm();
  Frames(2);
  // Seat numbers go up by two on this table: 0 was shown at the first view and 4 at the third, so
  // the fourth view stands for 6.
  EXPECT_EQ(StoredInt(SettingKeys::seat_id), 6) << "the fourth seat of five is seat 6";
  EXPECT_EQ(StoredInt(SettingKeys::table_id), 16777217);
  // The buy-in is -1 here although no amount was asked for; the popup confirmed the entry alone.
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(-1));
  EXPECT_TRUE(InScene("TPK"));
}

TEST_F(FindRoomControllerTest, QuickPlayKeepsTheStoredSeatAndASeatAfterItIsASeatChoice) {
  prefs->SetInt(SettingKeys::seat_id, 3);
  auto& c = Open("DMQ");
  // These players are given by name without a seat, and they take the views in list order: A the
  // first, B the second.
  Reply(GameOf::DMQ, {{.id = 7, .playerCount = 2, .maxPlayer = 4,
                     .players = Json::array({Player("A"), Player("B")})}});
  rt->RunFor(1);
  const std::string card = CardPath("DMQ", 7);
  EXPECT_EQ(rt->Find(card + "/fourPlayerObj/p4_2/user/seat/label")->Get<ui::Text>()->text, "B");
  EXPECT_EQ(rt->Find(card + "/fourPlayerObj/p4_3/user/seat/label")->Get<ui::Text>()->text, "text L_SIT");
  // The table's size picks the seat layout: with maxPlayer 4 the four-seat group is used and the
  // seven-seat one stays off.
  EXPECT_FALSE(rt->Find(card + "/sevenPlayerObj")->ActiveSelf());

  // Quick play shows itself as play now, not as a bare plate among the seats.
  EXPECT_EQ(rt->Find(card + "/quickPlay")->Get<ui::Image>()->SpriteName(), "button_play_now");
  Press(card + "/quickPlay");
  ASSERT_TRUE(Confirmation().IsOpen());
  Cancel();
  // Cancelling the popup leaves the quick-play mark set, so the seat press that follows must clear
  // it or that entry would count as quick play.
  EXPECT_TRUE(c.quickPlayClick);
  Press(card + "/fourPlayerObj/p4_4/user/seat/btnSit");
  EXPECT_FALSE(c.quickPlayClick);
  // The fourth view of this table is seat 3, counted from zero without gaps, unlike the poker
  // table of five, where it is 6.
  EXPECT_EQ(c.seatId, 3);
  Cancel();

  // A quick play confirmed leaves the stored seat as it was.
  Press(card + "/quickPlay");
  Confirm();
  Frames(2);
  EXPECT_EQ(StoredInt(SettingKeys::seat_id), 3);
  EXPECT_EQ(StoredInt(SettingKeys::table_id), 7);
  EXPECT_TRUE(InScene("DMQ"));
}

TEST_F(FindRoomControllerTest, EntryChecksTheFullTableFirstThenTheChips) {
  struct Case {
    const char* what;
    int playerCount;
    const char* chips;
    const char* notice;  // null: the confirmation opens; "": nothing happens
  };
  const Case cases[] = {
      // A full card takes no press at all.
      {"full, chips short too", 4, "999", ""},
      {"chips one short", 3, "999", "text L_FINDROOM_NOT_ENOUGH_CHIP_PLAY"},
      {"chips equal to the minimum buy-in", 3, "1000", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world per case drops the notice and popup of the case before; the texts, the sign-in
    // and the lobby go with it and have to be set up again.
    RestartWorld();
    Texts();
    SignedIn();
    EnterLobby();
    ZarnUserData::chip = Decimal::FromText(c.chips);
    Open("BGT");
    Reply(GameOf::BGT, {{.id = 5, .playerCount = c.playerCount, .maxPlayer = 4, .minBuy = "1000"}});
    rt->RunFor(1);
    // The press itself fails just for the full table, whose button is off. One chip short, it
    // lands and brings a notice; at exactly 1000 chips against a minimum of 1000 it opens the
    // confirmation.
    EXPECT_EQ(rt->Press(CardPath("BGT", 5) + "/quickPlay"), c.notice == nullptr || *c.notice != 0);
    Frames(3);
    EXPECT_EQ(Confirmation().IsOpen(), c.notice == nullptr);
    if (c.notice) {
      EXPECT_EQ(Notice(), c.notice);
    }
  }
}

TEST_F(FindRoomControllerTest, CardsShowTheirTableFullOrOpen) {
  Open("TPK");
  Json nine = Json::array();
  for (int s = 0; s < 9; ++s) nine.push_back(PokerPlayer(s, "p" + std::to_string(s)));
  // The second player has a seat and a name but lacks other keys, so seat 2, the third view, must
  // be shown as free.
  Json broken = Json::array({PokerPlayer(0, "ani"), Json{{"seatid", 2}, {"username", "no avatar"}}});
  // Three kinds of table: full with all nine players listed, open with one incomplete player, and
  // full by its count of 5 while it lists a single player. The count decides whether a card is
  // full, not the length of the list.
  Reply(GameOf::TPK, {{.id = 1, .playerCount = 9, .maxPlayer = 9, .players = nine},
                    {.id = 2, .playerCount = 1, .maxPlayer = 9, .timer = 2, .players = broken},
                    {.id = 3, .playerCount = 5, .maxPlayer = 5, .players = Json::array({PokerPlayer(0, "solo")})}});
  const std::string full = CardPath("TPK", 1);
  EXPECT_TRUE(rt->Find(full + "/full")->ActiveSelf());
  // A full card shows its full mark in place of the table's name, and both quick play and the
  // seats refuse a press.
  EXPECT_FALSE(rt->Find(full + "/tableName")->ActiveSelf());
  EXPECT_FALSE(rt->Find(full + "/quickPlay")->Get<ui::Button>()->interactable);
  for (int s = 0; s < 9; ++s) {
    const std::string seat = full + "/ninePlayerObj/p9_" + std::to_string(s + 1) + "/user/seat/";
    EXPECT_EQ(rt->Find(seat + "label")->Get<ui::Text>()->text, "p" + std::to_string(s));
    EXPECT_FALSE(rt->Find(seat + "btnSit")->Get<ui::Button>()->interactable);
  }
  // A player element without its keys leaves its seat free; any speed but 0 reads fast.
  const std::string open = CardPath("TPK", 2);
  EXPECT_EQ(rt->Find(open + "/ninePlayerObj/p9_3/user/seat/label")->Get<ui::Text>()->text, "text L_SIT");
  EXPECT_EQ(rt->Find(open + "/speedText")->Get<ui::Text>()->text, "text L_FAST");
  EXPECT_EQ(rt->Find(open + "/bigBlind")->Get<ui::Text>()->text, "500");
  // A full card with a short "players" keeps the template's look past it.
  const std::string shortFull = CardPath("TPK", 3);
  EXPECT_EQ(rt->Find(shortFull + "/fivePlayerObj/p5_1/user/seat/label")->Get<ui::Text>()->text, "solo");
  EXPECT_EQ(rt->Find(shortFull + "/fivePlayerObj/p5_2/user/seat/label")->Get<ui::Text>()->text, "");
  EXPECT_FALSE(rt->Find(shortFull + "/fivePlayerObj/p5_2/user/seat/mask")->ActiveSelf());
}

TEST_F(FindRoomControllerTest, TheTrackBuildsTenAtATimeAndTheRightArrowBringsMore) {
  auto& c = Open("TPK");
  auto* spinner = foundation::LoadingManagerLobby::Instance();
  Reply(GameOf::TPK, Numbered(25, {.playerCount = 1}));
  ASSERT_EQ(c.btn.size(), 10u);
  // Cards stand 900 apart, the first at 900 and the tenth at 9000.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(c.btn[static_cast<size_t>(k - 1)].node->rect.position.x, 900.f * k);
  // Nine presses go from the first card, index 0, to the tenth, index 9, which is the last one
  // built. The next press is the one that asks for more.
  for (int i = 0; i < 9; ++i) Press(c.layout.rightClickBtn->GetNode().Path());
  EXPECT_EQ(c.target.minButtonNum, 9);
  // The value is the card count after the load: 10 grows to 20, then to 25, as only five records
  // are left for the last batch.
  for (int batch : {20, 25}) {
    Press(c.layout.rightClickBtn->GetNode().Path());
    EXPECT_TRUE(spinner->LoadingDataTable->ActiveSelf());
    // The load waits about a second: at 0.9 s the old count still stands, 10 in the first round
    // and 20 in the second, and at 1.1 s the new cards are there and the spinner is off.
    rt->RunFor(0.9);
    EXPECT_EQ(c.btn.size(), static_cast<size_t>(batch - (batch == 20 ? 10 : 5)));
    rt->RunFor(0.2);
    ASSERT_EQ(c.btn.size(), static_cast<size_t>(batch));
    EXPECT_FALSE(spinner->LoadingDataTable->ActiveSelf());
    EXPECT_EQ(c.btn.back().node->rect.position.x, 900.f * batch);
    // Loading appends cards without moving on, so the target is still the card that was last
    // before the batch, index 9 or 19. The loop after it walks to the new last card, ready for the
    // next round.
    EXPECT_EQ(c.target.minButtonNum, batch == 20 ? 9 : 19) << "the track stays on its card";
    while (c.target.currentIndex + 1 < batch) Press(c.layout.rightClickBtn->GetNode().Path());
  }
  // With all 25 records built, a press on the last card has to leave both the count and the index
  // alone, even after the time a load would take.
  Press(c.layout.rightClickBtn->GetNode().Path());
  rt->RunFor(1.2);
  EXPECT_EQ(c.btn.size(), 25u) << "nothing is left to load";
  EXPECT_EQ(c.target.currentIndex, 24) << "the right arrow never wraps";
  Press(c.layout.leftClickBtn->GetNode().Path());
  EXPECT_EQ(c.target.currentIndex, 23);
}

TEST_F(FindRoomControllerTest, ClosingTheCarouselStopsItsLoadMoreWaits) {
  auto& c = Open("TPK");
  auto* spinner = foundation::LoadingManagerLobby::Instance();
  Reply(GameOf::TPK, Numbered(25, {.playerCount = 1}));
  const std::string right = c.layout.rightClickBtn->GetNode().Path();
  // Brings the track to the tenth card, the last one built, where a further press starts a wait.
  for (int i = 0; i < 9; ++i) Press(right);
  // Two presses on the last card: two waits.
  Press(right);
  rt->RunFor(0.5);
  Press(right);
  ASSERT_TRUE(spinner->LoadingDataTable->ActiveSelf());
  // Half a second after the first wait began and right after the second, so both are still pending
  // when the carousel closes.
  Press(c.layout.btnBack->GetNode().Path());
  ASSERT_FALSE(c.Shown());
  EXPECT_EQ(c.layout.panel->ChildCount(), 0u);
  // Another carousel asks for its tables under the spinner.
  Open("DMQ");
  // This list gets no reply in the test, so its spinner must stay on; a wait surviving from the
  // first carousel would show by switching it off.
  ASSERT_TRUE(spinner->LoadingDataTable->ActiveSelf());
  // Long enough for both waits to have run out, the later one having started just before the
  // close.
  rt->RunFor(1.5);
  EXPECT_TRUE(spinner->LoadingDataTable->ActiveSelf()) << "the closed carousel's wait put out another list's spinner";
  EXPECT_EQ(c.layout.panel->ChildCount(), 0u) << "cards were built in the closed carousel";
  EXPECT_TRUE(c.btn.empty());
}

TEST_F(FindRoomControllerTest, RemovingTheCardsOutsideAFrameRemovesEveryCard) {
  auto& c = Open("DMS");
  Reply(GameOf::DMS, Numbered(10, {.maxPlayer = 4}));
  ASSERT_EQ(c.layout.panel->ChildCount(), 10u);
  // Outside a frame, where each card goes at once.
  c.onSceneClose();
  EXPECT_EQ(c.layout.panel->ChildCount(), 0u);
  EXPECT_TRUE(c.btn.empty());
  Press(c.layout.refreshBtn->GetNode().Path());
  Reply(GameOf::DMS, Numbered(3, {.maxPlayer = 4}));
  // Exactly three children prove that the new list was built on an empty track, with no card left
  // from the first ten.
  EXPECT_EQ(c.layout.panel->ChildCount(), 3u);
}

TEST_F(FindRoomControllerTest, AnEmptyTrackIgnoresArrowsAndALoneCardTakesTheMiddleScale) {
  auto& c = Open("TPK");
  Reply(GameOf::TPK, {});
  EXPECT_TRUE(c.Revealed()) << "the cover lifts after an empty list too";
  // With no card there is no index to move to, so arrows and drags must leave the target at 0
  // instead of stepping past the list.
  Press(c.layout.rightClickBtn->GetNode().Path());
  Press(c.layout.leftClickBtn->GetNode().Path());
  DragTrack(c, -300);
  Frames(3);
  EXPECT_EQ(c.target.minButtonNum, 0);
  EXPECT_EQ(c.target.currentIndex, 0);

  Press(c.layout.refreshBtn->GetNode().Path());
  Reply(GameOf::TPK, {{.id = 4, .maxPlayer = 5}});
  rt->RunFor(1);
  ASSERT_EQ(c.btn.size(), 1u);
  // Spacing is measured between two cards, so a lone card leaves it at 0. The card must still get
  // the enlarged scale of the middle one, 1.05.
  EXPECT_EQ(c.buttonDistance, 0) << "no spacing measured yet";
  EXPECT_FLOAT_EQ(c.btn[0].node->rect.scale.x, 1.05f);

  // A repeated request's shorter list keeps a target past its cards: the track stays put.
  Reply(GameOf::TPK, Numbered(8, {.maxPlayer = 5}));
  for (int i = 0; i < 6; ++i) Press(c.layout.rightClickBtn->GetNode().Path());
  rt->RunFor(1);
  Reply(GameOf::TPK, Numbered(2, {.maxPlayer = 5}));
  // Six presses set the target to index 6, but the new list has only the cards 0 and 1. There is
  // no card to glide to, so the track's position must be the same five frames later.
  const float x = c.layout.panel->rect.position.x;
  Frames(5);
  EXPECT_EQ(c.target.minButtonNum, 6);
  EXPECT_EQ(c.layout.panel->rect.position.x, x);
}

TEST_F(FindRoomControllerTest, DraggingTheLastCardPastTheMiddleLoadsOnlyWhileRecordsRemain) {
  auto& c = Open("DMS");
  auto* spinner = foundation::LoadingManagerLobby::Instance();
  // With 10 tables the first batch holds them all, so the last card has nothing after it; with 12,
  // two records remain to be loaded.
  for (int total : {10, 12}) {
    SCOPED_TRACE(total);
    Press(c.layout.refreshBtn->GetNode().Path());
    rt->RunFor(2.1);  // the refresh button's lock
    Reply(GameOf::DMS, Numbered(total, {.maxPlayer = 4}));
    // Card by card to the tenth, then hold it 300 left of the middle.
    for (int i = 0; i < 9; ++i) {
      DragTrack(c, -1100);
      rt->RunFor(1);
    }
    EXPECT_FALSE(spinner->LoadingDataTable->ActiveSelf());
    const ui::Vec2 at = *rt->ReachPoint(*c.layout.panel->Parent(), ui::kScrollViewPart);
    auto& pointer = rt->GetPointer();
    // The pointer is driven by hand because the load has to start while the card is still held;
    // DragTrack would let go at once.
    pointer.Down(*rt, at);
    // Six moves of 50 put the pointer 300 left of where it took hold.
    for (int i = 1; i <= 6; ++i) pointer.Move(*rt, {at.x - 50.f * static_cast<float>(i), at.y});
    Frames(2);
    EXPECT_EQ(spinner->LoadingDataTable->ActiveSelf(), total == 12);
    // The load runs its full second under the held pointer, so the count is checked against the
    // total, 10 or 12, once the pointer is up.
    rt->RunFor(1.1);
    pointer.Up(*rt, {at.x - 300, at.y});
    EXPECT_EQ(c.btn.size(), static_cast<size_t>(total));
  }
}

TEST_F(FindRoomControllerTest, TheCoverStaysWhileTheRequestAwaitsItsReply) {
  auto& c = Open("TPK");
  // An availability change schedules its own reveal, which must not lift the cover.
  Press(c.layout.btnAvailableTable->GetNode().Path());
  EXPECT_EQ(c.layout.imgAvailableTableToggleSwitch->SpriteName(), "radioBtnChecked");
  EXPECT_EQ(c.layout.imgAllTableToggleSwitch->SpriteName(), "radioBtnUnchecked");
  // Time enough for the reveal set off by the availability press to come due while the table
  // request is still open.
  rt->RunFor(1);
  EXPECT_FALSE(c.Revealed());
  // While the cover is on, this flag is set and the back key has no effect; the same key closes
  // the carousel at the end, once the cover has lifted.
  EXPECT_TRUE(c.preventBackBtnDevice);
  BackKey();
  EXPECT_TRUE(c.Shown()) << "the back key waits for the cards";
  // The cover is still on after this reply and lifts within the 0.2 s that follow, so the reveal
  // trails the reply instead of coming with it.
  Reply(GameOf::TPK, Numbered(3, {.playerCount = 9}), 0.4);
  EXPECT_FALSE(c.Revealed());
  rt->RunFor(0.2);
  EXPECT_TRUE(c.Revealed());
  EXPECT_TRUE(c.btn.empty()) << "the full tables stay hidden while available only is chosen";
  BackKey();
  EXPECT_FALSE(c.Shown());
}

TEST_F(FindRoomControllerTest, CategoryPressesChooseReleaseAndSwitch) {
  struct Case {
    const char* what;
    std::vector<const char*> presses;
    const char* range;
    int slider;
    size_t cards;
  };
  // The list below has two Novice and two Pro tables and no Intermediate one, which gives the card
  // counts 2, 4, 2 and 0. The slider number follows the category: 0 for All, 1 Novice, 2
  // Intermediate, 3 Pro.
  const Case cases[] = {
      {"Novice", {"btnNovice"}, "Novice", 1, 2},
      {"Novice twice: back to All", {"btnNovice", "btnNovice"}, "All", 0, 4},
      {"Novice then Pro", {"btnNovice", "btnPro"}, "Pro", 3, 2},
      {"Intermediate without tables", {"btnIntermediate"}, "Intermediate", 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RestartWorld();
    Texts();
    SignedIn();
    EnterLobby();
    auto& c = Open("TPK");
    Reply(GameOf::TPK, {{.id = 1, .category = "Novice", .stake = "100"},
                      {.id = 2, .category = "Novice", .stake = "200"},
                      {.id = 3, .category = "Pro", .stake = "200"},
                      {.id = 4, .category = "Pro", .stake = "100"}});
    for (const char* p : k.presses) {
      Press(c.layout.panelRoot->Path() + "/" + p);
      // The pause lets a press take effect before the next, so the second press on Novice meets a
      // chosen category and releases it.
      rt->RunFor(0.6);
    }
    EXPECT_EQ(c.filterState.range, k.range);
    // Choosing a category alone fixes no stake; that takes a release of the slider.
    EXPECT_FALSE(c.filterState.fixStake);
    EXPECT_EQ(c.VisibleSlider(), k.slider);
    EXPECT_EQ(c.btn.size(), k.cards);
    // A category without tables has no stakes to step through, so its slider is locked and reads
    // as all stakes.
    if (k.slider == 2) {
      EXPECT_FALSE(c.layout.sliders[2]->interactable);
      EXPECT_EQ(c.layout.sliders[2]->Value(), 1);
      EXPECT_EQ(c.layout.sliderTexts[2]->text, "text L_ALL");
    }
  }
}

TEST_F(FindRoomControllerTest, BigTwoTogglesItsCategoryAndKeepsTheCardsForAnEmptyOne) {
  auto& c = Open("BGT");
  Reply(GameOf::BGT, {{.id = 1, .maxPlayer = 4, .category = "Novice", .stake = "100"},
                      {.id = 2, .maxPlayer = 4, .category = "Pro", .stake = "200"},
                      {.id = 3, .maxPlayer = 4, .category = "Pro", .stake = "300"}});
  const std::string root = c.layout.panelRoot->Path() + "/";
  Press(root + "btnPro");
  rt->RunFor(0.6);
  EXPECT_EQ(c.filterState.range, "Pro");
  EXPECT_TRUE(c.checkCategory);
  EXPECT_EQ(c.btn.size(), 2u);
  Press(root + "btnPro");
  rt->RunFor(0.6);
  EXPECT_EQ(c.filterState.range, "All");
  // Pressing the chosen category again returns to All, so the three tables are back from the two
  // of Pro.
  EXPECT_EQ(c.btn.size(), 3u);
  // A category without tables leaves the cards shown and its slider still.
  Press(root + "btnIntermediate");
  rt->RunFor(0.6);
  EXPECT_EQ(c.filterState.range, "Intermediate");
  // The range does change to Intermediate, yet the cards stay, where the poker carousel shows none
  // for the same choice.
  EXPECT_EQ(c.btn.size(), 3u);
  EXPECT_FALSE(c.layout.sliders[2]->interactable);
  // Another category is chosen at once, and its step applies.
  Press(root + "btnPro");
  rt->RunFor(0.6);
  // Pro has the stakes 200 and 300, so step 2 is 300 and a single table matches it.
  Slide(*c.layout.sliders[3], 2);
  EXPECT_EQ(c.layout.sliderTexts[3]->text, "300");
  rt->RunFor(0.6);
  EXPECT_EQ(c.filterState.stake, Decimal(300));
  EXPECT_EQ(c.btn.size(), 1u);
}

TEST_F(FindRoomControllerTest, SliderReleasesApplyTheirStepOnce) {
  auto& c = Open("DMQ");
  Reply(GameOf::DMQ, {{.id = 1, .maxPlayer = 4, .category = "Novice", .stake = "500"},
                    {.id = 2, .maxPlayer = 4, .category = "Pro", .stake = "500.00"},
                    {.id = 3, .maxPlayer = 4, .category = "Novice", .stake = "2000"}});
  ui::Slider& all = *c.layout.sliders[0];
  // Three tables give two steps, 500 and 2000, because 500 and 500.00 are the same stake when
  // compared as numbers.
  EXPECT_EQ(all.maxValue, 2);
  EXPECT_EQ(c.layout.sliderTexts[0]->text, "text L_ALL") << "step 0 stands for every stake, not a stake of 0";
  Slide(all, 0);
  EXPECT_FALSE(c.filterState.fixStake) << "no stake applied yet: a release at 0 does nothing";
  Slide(all, 1);
  EXPECT_EQ(c.layout.sliderTexts[0]->text, "500");
  rt->RunFor(0.6);
  EXPECT_TRUE(c.filterState.fixStake);
  // Step 1 is the stake 500, which tables 1 and 2 share across their categories; table 3 at 2000
  // drops out.
  EXPECT_EQ(c.btn.size(), 2u) << "both categories' tables with that stake";
  Slide(all, 0);
  rt->RunFor(0.6);
  EXPECT_FALSE(c.filterState.fixStake);
  EXPECT_EQ(c.btn.size(), 3u);
  EXPECT_EQ(c.layout.sliderTexts[0]->text, "text L_ALL");
  // A marker value: with no stake fixed, the release at 0 must return early and leave it
  // untouched.
  c.filterState.stake = 7;
  Slide(all, 0);
  EXPECT_EQ(c.filterState.stake, Decimal(7)) << "a second release at 0 does nothing";
}

TEST_F(FindRoomControllerTest, ACategoryStepWhoseStakeIsGoneStillAppliesThatStake) {
  auto& c = Open("TPK");
  Reply(GameOf::TPK, {{.id = 1, .category = "Novice", .stake = "500"},
                    {.id = 2, .category = "Novice", .stake = "1000"}});
  // Category buttons count from 0 at Novice, while sliders keep 0 for All, so button 0 goes with
  // slider 1.
  Press(c.layout.categoryButtons[0]->GetNode().Path());
  rt->RunFor(0.6);
  ui::Slider& novice = *c.layout.sliders[1];
  ASSERT_EQ(novice.maxValue, 2);
  // A refresh leaves no table at 1000; the category's steps stay as built.
  Press(c.layout.refreshBtn->GetNode().Path());
  Reply(GameOf::TPK, {{.id = 1, .category = "Novice", .stake = "500"}});
  // Step 1 finds the stake 500 and shows it. Step 2 stands for 1000, which no table has now, so
  // the label keeps 500 during the drag.
  SlideThrough(novice, {1, 2});
  EXPECT_EQ(c.layout.sliderTexts[1]->text, "500") << "a drag shows only a stake some table has";
  // Letting go applies the step's own stake rather than the label's: the filter becomes 1000, the
  // text 1 K, and no card matches.
  LetGo(novice);
  rt->RunFor(0.6);
  EXPECT_TRUE(c.filterState.fixStake);
  EXPECT_EQ(c.filterState.stake, Decimal(1000));
  EXPECT_EQ(c.layout.sliderTexts[1]->text, "1 K");
  EXPECT_TRUE(c.btn.empty());
}

TEST_F(FindRoomControllerTest, ReopeningResetsEveryFilterAndARefreshKeepsThem) {
  auto& c = Open("BGT");
  Reply(GameOf::BGT, Numbered(3, {.maxPlayer = 4}));
  Choose(*c.layout.speedDropdown, 1);
  rt->RunFor(0.7);
  // The filter holds a player choice, not the entry's index: entry 0 becomes 3. For speed the two
  // agree, 1 and 1.
  Choose(*c.layout.playerDropdown, 0);
  rt->RunFor(0.7);
  EXPECT_EQ(c.filterState.speed, 1);
  EXPECT_EQ(c.filterState.player, 3);
  Press(c.layout.refreshBtn->GetNode().Path());
  Reply(GameOf::BGT, Numbered(3, {.maxPlayer = 4}));
  EXPECT_EQ(c.filterState.speed, 1);
  Press(c.layout.btnBack->GetNode().Path());
  EXPECT_FALSE(c.Shown());
  // No reply follows this opening, so the defaults checked below come from opening itself and not
  // from a new list.
  Open("BGT");
  EXPECT_EQ(c.filterState.speed, 2);
  EXPECT_EQ(c.filterState.player, 2);
  // The reset stake is 1000, whatever stakes the tables have.
  EXPECT_EQ(c.filterState.stake, Decimal(1000));
  EXPECT_EQ(c.layout.speedDropdown->Value(), 2);
  EXPECT_EQ(c.layout.imgAllTableToggleSwitch->SpriteName(), "radioBtnChecked");
}

TEST_F(FindRoomControllerTest, TheBackKeyClosesTheConfirmationFirst) {
  auto& c = Open("DMS");
  Reply(GameOf::DMS, {{.id = 9, .maxPlayer = 4}});
  rt->RunFor(1);
  Press(CardPath("DMS", 9) + "/quickPlay");
  ASSERT_TRUE(Confirmation().IsOpen());
  // The popup takes the first back key and the carousel stays; the second key, with no popup open,
  // closes the carousel.
  BackKey();
  EXPECT_FALSE(Confirmation().IsOpen());
  EXPECT_TRUE(c.Shown());
  BackKey();
  EXPECT_FALSE(c.Shown());
  EXPECT_TRUE(Shown("LobbyDMSScript/PopUpDMS")) << "the sub-lobby below shows again";
  // Closing also takes the carousel's name off the list of open scenes, leaving the sub-lobby's as
  // the last entry.
  EXPECT_EQ(foundation::ZarnHelperFunction::lastSceneList.back(), "LobbyDMSScript");
}

TEST_F(FindRoomControllerTest, ADragOfTheCardTrackHoldsTheSnapUntilItIsLetGo) {
  auto& c = Open("TPK");
  Reply(GameOf::TPK, Numbered(3, {.playerCount = 9}));
  rt->RunFor(1);
  // The pointer takes hold of the track, moves the cards and lets go.
  const std::optional<ui::Vec2> at = rt->ReachPoint(*c.layout.panel->Parent(), ui::kScrollViewPart);
  ASSERT_TRUE(at);
  auto& pointer = rt->GetPointer();
  // Down and Move without Up keep the track held; a complete drag would release it and start the
  // snap before the position could be read.
  pointer.Down(*rt, *at);
  for (int i = 1; i <= 10; ++i) pointer.Move(*rt, {at->x - 50.f * static_cast<float>(i), at->y});
  // Read after ten moves of 50, so a snap during the next five frames would show as a change from
  // this value.
  const float held = c.layout.panel->rect.position.x;
  Frames(5);
  EXPECT_EQ(c.layout.panel->rect.position.x, held) << "no snap while the pointer holds the track";
  pointer.Up(*rt, {at->x - 500, at->y});
  Frames(5);
  EXPECT_NE(c.layout.panel->rect.position.x, held) << "let go, the track snaps to the nearest card";
}

}  // namespace
}  // namespace table_browser::test
