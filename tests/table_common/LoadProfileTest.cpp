/*
 * Checks the profile popup from the raw server reply to the buttons that act on the player shown.
 * OpenPlayerProfile shows the loading state for one user id, and the matching reply then fills the
 * panel and sets userID, which the friend and report buttons send on. A test therefore opens first
 * and answers second, as OpenOther does. The first tests cover the number formats and the reading
 * of a reply without any scene. The later ones press real buttons and look at the emitted
 * messages, the table callbacks and the popup's state.
 */
#include "table_common/LoadProfile.h"

#include <gtest/gtest.h>

#include "ProfileTable.h"
#include "foundation/ReportUser.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace {

using platform::Json;

TEST(LoadProfileValues, WinRateInTenthsOfAPercentTiesToEven) {
  struct Case {
    int win, total;
    // Ties show the rounding: 1 of 16 is 6.25 and goes down to 6.2, while 3 of 16 is 18.75 and
    // goes up to 18.8. A total of zero or less gives "0" instead of a division, and a whole result
    // has no decimal.
    const char* shown;
  } cases[] = {{0, 0, "0"}, {1, 16, "6.2"}, {3, 16, "18.8"}, {1, 3, "33.3"}, {2, 3, "66.7"}, {5, 5, "100"},
               {4, -1, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.win) + " of " + std::to_string(c.total));
    EXPECT_EQ(LoadProfile::WinRate(c.win, c.total), c.shown);
  }
}

TEST(LoadProfileValues, ShortenChipCutsToHundredthsWithABlankBeforeTheUnit) {
  struct Case {
    float chip;
    // Digits are cut and not rounded, so 1999 gives 1.99 K and 999999 stays at 999.99 K instead of
    // becoming 1000 K. Negative amounts get no unit and are written out in full, without an
    // exponent.
    const char* shown;
  } cases[] = {{999, "999"},           {1000, "1 K"},     {1999, "1.99 K"},   {999999, "999.99 K"},
               {1e6f, "1 M"},          {1.5e6f, "1.5 M"}, {2.5e9f, "2.5 B"},  {3.25e12f, "3.25 T"},
               {-5000, "-5000"},       {0.5f, "0.5"},     {-5e7f, "-50000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(LoadProfile::shortenChip(c.chip), c.shown);
  }
}

TEST(ProfileCustomRead, ReadsTheRunningGamesKeysAndEveryRoundCounter) {
  Json body = test::ProfileReply(40001);
  std::string error;
  // The game code selects which keys are read, here those beginning with tpk_. The same body
  // therefore fails further down when it is read for DMQ.
  auto p = ProfileCustom::Read(body, "TPK", &error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->uid, 40001);
  EXPECT_EQ(p->gamePlayed, 26) << "dmb_round counts too";
  EXPECT_EQ(p->startPlaying, "2020 / 01 / 31");
  EXPECT_EQ(p->chip, 1500000.f);
  EXPECT_EQ(p->winGame, 1);
  EXPECT_EQ(p->totalGame, 16);
  EXPECT_EQ(p->achievement1, 5);
  EXPECT_EQ(p->achievement4, 2);
  EXPECT_EQ(p->achievement5, 0);

  body["userId"] = 16777217;  // 2^24 + 1: exact, not through a float
  EXPECT_EQ(ProfileCustom::Read(body, "TPK", &error)->uid, 16777217);
  EXPECT_FALSE(ProfileCustom::Read(body, "DMQ", &error)) << "the QiuQiu keys are missing";
  EXPECT_EQ(error, "\"dmq_big_win\" is not a number");
}

TEST(ProfileCustomRead, ABadMemberDropsTheWholeReply) {
  // Each row spoils one member in a different way. chip must be text even though it holds an
  // amount, and gold must be a number to its last character, so "12abc" fails despite its leading
  // digits. level is a proper number in its row but too large for 32 bits.
  struct Case {
    const char* key;
    Json value;
    const char* error;
  } cases[] = {{"chip", 1500, "\"chip\" is not text"},
               {"gold", "12abc", "\"gold\" is not a number"},
               {"joinDate", 20200131, "\"joinDate\" is not a string"},
               {"userId", 1.5, "\"userId\" is not a 32-bit integer"},
               {"tpk_win", nullptr, "\"tpk_win\" is not a number"},
               {"level", 1e12, "\"level\" is outside 32 bits"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new reply for each row keeps the other members valid, so the error can only name the one
    // that was changed.
    Json body = test::ProfileReply(5);
    body[c.key] = c.value;
    std::string error;
    EXPECT_FALSE(ProfileCustom::Read(body, "TPK", &error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // The reply itself is complete here; an unknown game code alone is enough to refuse it.
  EXPECT_FALSE(ProfileCustom::Read(test::ProfileReply(5), "XYZ", &error));
  EXPECT_EQ(error, "ProfileCustom Null! GameCode: XYZ");
}

class LoadProfileTest : public test::ProfileTable {
 protected:
  void SetUp() override {
    ProfileTable::SetUp();
    LoadProfileTable();
  }
  const LoadProfile::Layout& L() const { return profile->layout; }
  // Opens another player's profile and answers it at once. The default status -1 gives the footer
  // with a working add button.
  void OpenOther(int friendStatus = -1) {
    profile->OpenPlayerProfile(false, nullptr, kOtherId);
    Answer(Reply(kOtherId, friendStatus));
  }
};

TEST_F(LoadProfileTest, AnotherPlayersProfileShowsStatisticsAndNoBalances) {
  profile->OpenPlayerProfile(false, nullptr, kOtherId);
  // Opening shows the loading state alone; the panels and userID wait for the reply.
  EXPECT_TRUE(L().profileLoading->ActiveInHierarchy());
  Answer(Reply(kOtherId));
  EXPECT_EQ(profile->userID, kOtherId);
  EXPECT_FALSE(L().profileLoading->ActiveSelf());
  EXPECT_TRUE(L().otherPanel->ActiveInHierarchy());
  EXPECT_FALSE(L().ownPanel->ActiveSelf());
  EXPECT_FALSE(L().ownFooter->ActiveSelf()) << "no shop or balances for another player";
  EXPECT_EQ(L().otherName->text, "budi");
  EXPECT_EQ(L().otherId->text, "ID: 40001");
  EXPECT_EQ(L().otherChip->text, "1.5 M");
  EXPECT_EQ(L().otherLevel->text, "Lvl. 12 Pro");
  EXPECT_EQ(L().otherGender->SpriteName(), "gender_male");
  // The reply has 1 win in 16 games, which is the 6.25 tie from the win rate test.
  EXPECT_EQ(L().otherStatistic.winRateText->text, "(6.2%)");
  EXPECT_EQ(L().otherStatistic.bigWinText->text, "2.5 B");
  EXPECT_EQ(L().winsText->text, "1");
  EXPECT_EQ(L().matchesText->text, "16");
  EXPECT_TRUE(L().achievements[0].root->ActiveSelf());
  EXPECT_EQ(L().achievements[0].counters[0]->text, "5");
  EXPECT_FALSE(L().achievements[1].root->ActiveSelf());
  EXPECT_TRUE(L().tabPanels[0]->ActiveSelf()) << "the statistics tab";
  EXPECT_EQ(L().tabLabels[1]->text, "Experience");
  EXPECT_EQ(L().shopWarning->text, "You are exiting this room to buy more chip");
  EXPECT_TRUE(Logged("OnRequestProfileOk received: OnRequestProfileOk"));
}

TEST_F(LoadProfileTest, TheOwnProfileShowsBalancesPlayedAndDateInTheStoredLanguage) {
  // An empty language falls back to Indonesian, and US_en gives English.
  for (const char* lang : {"", "US_en"}) {
    SCOPED_TRACE(lang);
    prefs->SetString("lang_code", lang);
    profile->OpenPlayerProfile(true, nullptr, kMyId);
    Answer(Reply(kMyId));
    EXPECT_TRUE(L().ownPanel->ActiveInHierarchy());
    EXPECT_FALSE(L().otherFooter->ActiveSelf()) << "no friend footers on the own profile";
    EXPECT_EQ(L().ownChip->text, "1.5 M");
    EXPECT_EQ(L().ownGold->text, "2.5 K");
    EXPECT_EQ(L().ownPoint->text, "999");
    EXPECT_EQ(L().ownStatistic.expBar->Value(), 50);
    if (*lang) {
      EXPECT_EQ(L().ownGamePlayed->text, "Game played: 26");
      EXPECT_EQ(L().ownStartDate->text, "Started playing: 2020 / 01 / 31");
    } else {
      EXPECT_EQ(L().ownGamePlayed->text, "Permainan dimainkan: 26");
      EXPECT_EQ(L().ownStartDate->text, "Mulai bermain: 2020 / 01 / 31");
    }
    // Closing resets the popup, so the second language cannot pass on texts left from the first.
    profile->closeProfile();
  }
}

TEST_F(LoadProfileTest, FriendStatusPicksTheFooter) {
  // Status 2 means friends. With 0 and 1 the add button is shown but disabled, and other values,
  // even the unknown 5, leave it enabled.
  struct Case {
    int status;
    bool friends, addEnabled;
  } cases[] = {{2, true, false}, {0, false, false}, {1, false, false}, {-1, false, true}, {5, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    OpenOther(c.status);
    EXPECT_EQ(L().friendFooter->ActiveSelf(), c.friends);
    EXPECT_EQ(L().notFriendFooter->ActiveSelf(), !c.friends);
    // The add button belongs to the footer for players who are not friends, so its state is
    // compared only when that footer is shown.
    if (!c.friends) {
      EXPECT_EQ(L().addFriendBtn->interactable, c.addEnabled);
    }
    profile->closeProfile();
  }
}

// The reply fills only the popup still open for the player asked about, so
// add friend, unfriend and report never aim at someone else.
TEST_F(LoadProfileTest, ALateOrForeignReplyLeavesThePopupAndItsTargetAlone) {
  profile->OpenPlayerProfile(false, nullptr, kOtherId);
  // The second opening replaces the first before any answer has come, so the reply for the first
  // player arrives while user 7 is awaited.
  profile->OpenPlayerProfile(true, nullptr, kMyId);
  Answer(Reply(kOtherId));
  // userID stays at -1 until a reply is accepted, so no button can act on a player whose data is
  // not on screen.
  EXPECT_EQ(profile->userID, -1);
  EXPECT_TRUE(L().profileLoading->ActiveSelf());
  EXPECT_TRUE(Logged("not user 7 shown; dropped"));

  profile->closeProfile();
  // This reply is for the right player, so only the closed popup can be the reason for dropping
  // it.
  Answer(Reply(kMyId));
  EXPECT_EQ(profile->userID, -1) << "a closed popup takes no reply";
  EXPECT_TRUE(Logged("the profile popup is closed; dropped"));

  Json bad = Reply(kOtherId);
  // The popup is open for the right player this time, but the missing date makes the whole reply
  // unreadable. It keeps loading and shows no partly filled profile.
  bad.erase("joinDate");
  profile->OpenPlayerProfile(false, nullptr, kOtherId);
  Answer(bad);
  EXPECT_TRUE(L().profileLoading->ActiveSelf());
  EXPECT_EQ(profile->userID, -1);
}

TEST_F(LoadProfileTest, AddFriendSendsAndNoticesAtOnce) {
  OpenOther();
  ASSERT_TRUE(Press("LoadProfile/popup/otherFooter/notFriend/addFriendBtn"));
  const auto* sent = socket->LastEmit("add_friend");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->text, R"({"sessionId":"s1","userKey":"k1","addUserId":)" + std::to_string(kOtherId) + "}");
  // The button is disabled by the press itself, before any server answer, so a second press cannot
  // send the invite again.
  EXPECT_FALSE(L().addFriendBtn->interactable);
  Frames(30);
  EXPECT_EQ(notices->NoticeText()->text, "Your invite has been sent");
}

TEST_F(LoadProfileTest, UnfriendAsksThenSendsAndShowsTheAddButtonAtOnce) {
  OpenOther(LoadProfile::kFriends);
  ASSERT_TRUE(Press("LoadProfile/popup/otherFooter/friend/unfriendBtn"));
  ASSERT_TRUE(confirm->IsOpen());
  EXPECT_EQ(confirm->textDescription->text, "Unfriend budi ?");
  // The press on unfriend only asks. The request leaves with the confirm button below, so
  // cancelling costs nothing.
  EXPECT_FALSE(socket->LastEmit("delete_friend")) << "nothing before the confirmation";
  ASSERT_TRUE(Press("PopupConfirmation/Panel/buttonConfirm"));
  const auto* sent = socket->LastEmit("delete_friend");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->text, R"({"sessionId":"s1","userKey":"k1","deleteUserId":)" + std::to_string(kOtherId) + "}");
  EXPECT_FALSE(confirm->IsOpen());
  EXPECT_FALSE(L().popup->ActiveSelf());
  // The footers change although the popup has closed and no server answer was delivered; the
  // change follows the confirmation alone.
  EXPECT_TRUE(L().notFriendFooter->ActiveSelf());
  EXPECT_FALSE(L().friendFooter->ActiveSelf());
  EXPECT_TRUE(L().addFriendBtn->interactable);
}

TEST_F(LoadProfileTest, BothReportButtonsOpenTheScenesReportPopupForTheShownPlayer) {
  // The report names its sender from this global and not from the profile, which is where the 7 in
  // the message below comes from.
  foundation::ZarnUserData::userId = kMyId;
  struct Case {
    int friendStatus;
    const char* button;
  } cases[] = {{-1, "LoadProfile/popup/otherFooter/notFriend/reportBtn"},
               {LoadProfile::kFriends, "LoadProfile/popup/otherFooter/friend/reportBtn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    report->Operate(0);
    OpenOther(c.friendStatus);
    ASSERT_TRUE(Press(c.button));
    // The reported id has to survive this closing, because closing resets the profile popup before
    // the report is sent.
    EXPECT_FALSE(L().popup->ActiveSelf()) << "the profile closes first";
    EXPECT_TRUE(report->PopupReport->ActiveSelf());
    EXPECT_EQ(report->reportedUserId, kOtherId);
    report->input_report_message->SetText("spam");
    ASSERT_TRUE(Press("ReportUser/PopupReport/btnSendReport"));
    const auto* sent = socket->LastEmit("report_player");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->text, R"({"reportedUser":40001,"userSender":7,"msg":"spam"})");
    // Without this the second row could find the first row's report and pass without sending its
    // own.
    socket->ClearEmits();
  }
}

TEST_F(LoadProfileTest, WithoutAReportPopupTheReportButtonOnlyClosesAndSaysSo) {
  // This scene holds the profile alone, so there is no report popup to find. The new profile also
  // needs the socket handed over again before it can receive a reply.
  Load([this](platform::Scene& s) { profile = &LoadProfile::Create(s); });
  HandSocket(*profile);
  OpenOther();
  ASSERT_TRUE(Press("LoadProfile/popup/otherFooter/notFriend/reportBtn"));
  EXPECT_FALSE(L().popup->ActiveSelf());
  EXPECT_TRUE(Logged("no report popup in this scene"));
}

TEST_F(LoadProfileTest, FooterActionsCallTheTableAndCloseAndUnsetOnesAreSkipped) {
  OpenOther();
  ASSERT_TRUE(Press("LoadProfile/popup/otherFooter/giftBtn"));
  EXPECT_EQ(calls, "giftOther ");
  EXPECT_FALSE(L().popup->ActiveSelf());
  // The loading state is back, so the next opening does not start with this player's data.
  EXPECT_TRUE(L().profileLoading->ActiveSelf()) << "closing resets the popup";

  OpenOther();
  profile->ReportOther();
  // No callback is set for this yet. The popup still closes and the call text stays as it was.
  profile->CancelExitToStore();
  EXPECT_FALSE(L().popup->ActiveSelf());
  profile->CancelExitToStoreFunction = [this] { calls += "cancelStore "; };
  profile->CancelExitToStore();
  // One entry for two calls: the first had no callback to run, and the second ran it.
  EXPECT_EQ(calls, "giftOther cancelStore ");
}

TEST_F(LoadProfileTest, TheShopShortcutGrowsItsPopupAndAnotherProfileClosesItAtOnce) {
  profile->OpenPlayerProfile(true, nullptr, kMyId);
  Answer(Reply(kMyId));
  ASSERT_TRUE(Press("LoadProfile/popup/ownPanel/addChipBtn"));
  // The chip button stores item_gold and the gold button below stores item_cash, so the stored
  // name is not the name of the button pressed.
  EXPECT_EQ(prefs->GetString("shop_open"), "item_gold");
  EXPECT_FALSE(L().toShopBtn->GetNode().ActiveSelf());
  rt->RunFor(0.2);
  // After 0.2 s the size has covered 500 of the 894 units along the diagonal, a width of about
  // 447. The shop button stays hidden until the full size is reached, so it cannot be pressed
  // while the popup grows.
  EXPECT_LT(L().shopPopup->rect.size.x, 800);
  EXPECT_FALSE(L().toShopBtn->GetNode().ActiveSelf());
  rt->RunFor(0.2);  // 2500 a second covers the 894 units in 0.36 s
  EXPECT_EQ(L().shopPopup->rect.size, (platform::ui::Vec2{800, 400}));
  EXPECT_TRUE(L().toShopBtn->GetNode().ActiveSelf());
  EXPECT_EQ(platform::ui::Caption(L().toShopBtn)->color.r, 220 / 255.f) << "the poker colour";

  profile->OpenPlayerProfile(false, nullptr, kOtherId);
  // No time passes between the opening and this check, so the shop popup has to vanish at once and
  // not shrink.
  EXPECT_EQ(L().shopPopup->rect.size, (platform::ui::Vec2{0, 0}));
  EXPECT_FALSE(L().toShopBtn->GetNode().ActiveSelf());

  profile->OpenPlayerProfile(true, nullptr, kMyId);
  Answer(Reply(kMyId));
  ASSERT_TRUE(Press("LoadProfile/popup/ownPanel/addGoldBtn"));
  EXPECT_EQ(prefs->GetString("shop_open"), "item_cash");
  // Half a second is more than the 0.36 s of growth, so the shop button is there to be pressed.
  rt->RunFor(0.5);
  ASSERT_TRUE(Press("LoadProfile/shopPopup/toShopBtn"));
  EXPECT_TRUE(foundation::GlobalVariable::goToShop);
  EXPECT_EQ(calls, "toStore ");
  EXPECT_FALSE(L().popup->ActiveSelf());
  // The extra time would reveal a growth step that was still running after the close.
  rt->RunFor(0.5);
  EXPECT_EQ(L().shopPopup->rect.size, (platform::ui::Vec2{0, 0}));
}

TEST_F(LoadProfileTest, TheTabHighlightSlidesOntoTheChosenTab) {
  OpenOther();
  // World positions are compared because they do not depend on which parent the highlight and the
  // labels have.
  const platform::ui::Vec2 target = L().tabLabels[2]->GetNode().WorldPosition();
  ASSERT_TRUE(Press("LoadProfile/popup/tabs/achievementTab"));
  EXPECT_TRUE(L().tabPanels[2]->ActiveSelf());
  EXPECT_FALSE(L().tabPanels[0]->ActiveSelf());
  // The slide is still under way after 0.2 s and finished by 0.45 s, where the highlight must sit
  // exactly on the label and not just near it.
  rt->RunFor(0.2);
  const float halfway = L().tabHighlight->GetNode().WorldPosition().x;
  EXPECT_GT(halfway, L().tabLabels[0]->GetNode().WorldPosition().x);
  EXPECT_LT(halfway, target.x);
  rt->RunFor(0.25);
  EXPECT_EQ(L().tabHighlight->GetNode().WorldPosition(), target);
}

TEST_F(LoadProfileTest, ARepeatedStartSocketMovesTheListenerToTheNewSocket) {
  auto second = std::make_shared<platform::FakeSocketIO>();
  second->SetAutoConnect(true);
  second->Connect(kGameAddress);
  HandSocket(*profile, second);
  // The old socket must lose its handler, or a reply on either connection would still reach the
  // popup.
  EXPECT_FALSE(socket->HasHandler("request_profile_ok"));
  EXPECT_TRUE(second->HasHandler("request_profile_ok"));
  profile->OpenPlayerProfile(false, nullptr, kOtherId);
  second->Deliver("request_profile_ok", Reply(kOtherId));
  Frames();
  EXPECT_EQ(profile->userID, kOtherId);
  // DeleteReference takes the listener off the socket in use, which by now is the second one.
  profile->DeleteReference();
  EXPECT_FALSE(second->HasHandler("request_profile_ok"));
}

}  // namespace
}  // namespace table_common
