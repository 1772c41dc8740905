/*
 * Checks which popup a player meets on entering the lobby and what follows when it is closed.
 * Notices are placed in ZarnUserData before entry or delivered later as user_notif replies, and
 * the tests press buttons or the back key and step frames to move the queue on. The shared rule is
 * the order: a register reward found at entry comes alone, other notices come one at a time, and
 * the daily reward check waits until they are through. State must be prepared before Enter, since
 * entering the lobby starts the queue and the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LobbySceneFixture.h"
#include "foundation/PopupConfirmation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

constexpr const char* kNotice = "LobbyCanvas/popup_correction";
constexpr const char* kDone = "LobbyCanvas/popup_correction/panel/btnPopupCorrectionDone";
constexpr const char* kRegister = "LobbyCanvas/popup_register_reward";
// This path and kUnavailable already end in the panel, while kNotice and kRegister name the popup
// itself. Paths built from the latter two need "/panel" added, and those built from the former
// must not have it.
constexpr const char* kDaily = "LobbyCanvas/dailyRewardObject/panel";
constexpr const char* kUnavailable = "LobbyCanvas/popup_unavailable_reward/panel";
constexpr const char* kChipLabel = "LobbyCanvas/showUserDetail/chipHolder/txtChip";
constexpr const char* kPending = "PendingPurchasing/popup_pending";

// The type decides the popup. In these tests 2 is the register reward, 11 a purchase, 20 and 21 a
// decrease of chips and gold, and 23, 24 and 25 an addition of chips, gold and points. The message
// is an amount as text, or an object for a purchase.
Json Entry(int type, Json message) { return {{"type", type}, {"message", std::move(message)}}; }

class LobbyNoticePopupsTest : public LobbySceneTest {
 protected:
  // A missing node fails the test and gives an empty text, so the test goes on without reading
  // through null. The text is read whether or not the node is shown, so visibility needs its own
  // Shown check.
  std::string TextAt(const std::string& path) {
    const ui::Node* node = rt->Find(path);
    EXPECT_NE(node, nullptr) << path;
    const ui::Text* text = node ? node->Get<ui::Text>() : nullptr;
    return text ? text->text : "";
  }
  std::string NoticeText() { return TextAt(std::string(kNotice) + "/panel/txtDescription"); }
  std::string NoticeValue() { return TextAt(std::string(kNotice) + "/panel/txtValue"); }
  // Sets the two conditions of the daily check apart from each other. Call it before Enter, which
  // runs the check. The reward of 2000 is shown as "2 K".
  void RewardToday(bool account, bool device) {
    ZarnUserData::rewardIsAvailable = account;
    ZarnUserData::deviceRewardIsAvailable = device;
    ZarnUserData::todayReward = "2000";
  }
  void Enter() {
    SignedIn();
    EnterLobby();
  }
  // The confirmation popup the back key's exit question opens.
  foundation::PopupConfirmation& ExitQuestion() {
    return *rt->Find("PopupConfirmation")->GetComponent<foundation::PopupConfirmation>();
  }
};

// Two notices and a daily reward are ready at entry. The test presses done twice and checks at
// each step that only the next popup in the order is shown.
TEST_F(LobbyNoticePopupsTest, StoredNoticesShowOneAfterAnotherThenTheDailyReward) {
  RewardToday(true, true);
  ZarnUserData::userNotifData = {Entry(20, "-5000"), Entry(24, "100")};
  Enter();
  // Entering takes the stored notices over into the lobby's own queue, so they are not left to be
  // shown a second time.
  EXPECT_TRUE(ZarnUserData::userNotifData.empty());
  // With no language file loaded a key stands for its own text, so the key itself tells which
  // notice is shown.
  EXPECT_EQ(NoticeText(), "L_DECREASE_CHIP");
  // Amounts are shortened from a thousand up and keep their sign: -5000 becomes "-5 K", while the
  // 100 of the next notice stays as it is.
  EXPECT_EQ(NoticeValue(), "-5 K");
  EXPECT_EQ(rt->Find(std::string(kNotice) + "/panel/middleImage")->Get<ui::Image>()->SpriteName(), "imgChip");
  EXPECT_FALSE(Shown(kDaily));

  Press(kDone);
  Frames(2);
  EXPECT_TRUE(Shown(kNotice));
  EXPECT_EQ(NoticeText(), "L_ADDITION_GOLD");
  EXPECT_EQ(NoticeValue(), "100");
  EXPECT_FALSE(Shown(kDaily));

  Press(kDone);
  Frames(2);
  EXPECT_FALSE(Shown(kNotice));
  EXPECT_TRUE(Shown(kDaily));
  EXPECT_EQ(TextAt(std::string(kDaily) + "/dailyRewardObjectText"), "2 K");
  // The pop-in ends at full size.
  Frames(90);
  EXPECT_EQ(rt->Find(kDaily)->rect.scale.x, 1);
  EXPECT_TRUE(ZarnHelperFunction::isDailyGiftChecked);
  // The popup lies over the top-right bar and the level line: neither takes
  // a press through it.
  for (const char* under : {"TopRightButtonGroup/btnShop", "TopRightButtonGroup/btnFriend"})
    EXPECT_FALSE(rt->Press(under)) << under;
  const ui::Rect level = rt->Find("LevelUp/textLevelAndRank")->WorldRect();
  const ui::Node* atLevel = rt->HitTest({level.x + level.width / 2, level.y + level.height / 2});
  ASSERT_NE(atLevel, nullptr);
  // rfind with position 0 matches only at the start of the path, so this asks whether the node hit
  // in the middle of the level text belongs to the daily reward popup.
  EXPECT_EQ(atLevel->Path().rfind("LobbyCanvas/dailyRewardObject", 0), 0u) << atLevel->Path();
}

// The back key acts here like the done button: it brings up the next notice, and the popup stays
// open because one was still waiting.
TEST_F(LobbyNoticePopupsTest, TheBackKeyMovesTheQueueOnWhileTheNoticeStays) {
  ZarnUserData::userNotifData = {Entry(23, "1000"), Entry(25, "300")};
  Enter();
  EXPECT_EQ(NoticeText(), "L_ADDITION_CHIP");
  BackKey();
  Frames(1);
  EXPECT_EQ(NoticeText(), "L_ADDITION_POINT");
  EXPECT_TRUE(Shown(kNotice));
}

// The chip notice stored beside the register reward is not shown, neither with it nor after its
// claim. The claim goes straight on to the daily check.
TEST_F(LobbyNoticePopupsTest, ARegisterRewardShowsAloneAndItsClaimRunsTheDailyCheck) {
  RewardToday(true, true);
  ZarnUserData::userNotifData = {Entry(2, "50000"), Entry(23, "1000")};
  Enter();
  EXPECT_TRUE(Shown(kRegister));
  EXPECT_EQ(TextAt(std::string(kRegister) + "/panel/amount/txtAmount"), "50 K");
  EXPECT_FALSE(Shown(kNotice));
  EXPECT_FALSE(Shown(kDaily));
  Press(std::string(kRegister) + "/panel/btnClaim");
  Frames(1);
  EXPECT_FALSE(Shown(kRegister));
  EXPECT_TRUE(Shown(kDaily));
  EXPECT_FALSE(Shown(kNotice));
}

// A purchase is shown by a popup of its own outside the lobby canvas, but it still takes its turn
// in the queue: its done button brings up the gold notice behind it.
TEST_F(LobbyNoticePopupsTest, APurchaseOpensThePurchaseResultAndItsDoneMovesOn) {
  ZarnUserData::userNotifData = {
      Entry(11, {{"reward", "50000"}, {"bonus_get", "5000"}, {"bonus_type", 1}, {"itemId", 3}}), Entry(24, "100")};
  Enter();
  EXPECT_TRUE(Shown(kPending));
  EXPECT_EQ(TextAt(std::string(kPending) + "/txtReward"), "50 K");
  EXPECT_EQ(TextAt(std::string(kPending) + "/txtBonus"), "+ 5 K");
  EXPECT_FALSE(Shown(kNotice));
  Press(std::string(kPending) + "/btnDone");
  Frames(2);
  EXPECT_EQ(NoticeText(), "L_ADDITION_GOLD");
}

// Sends four replies in turn: one without notices, one with an unreadable balance, one with an
// unreadable notice, and a good one. Each starts from what the one before left, so their order
// matters.
TEST_F(LobbyNoticePopupsTest, AUserNotifReplyStoresTheBalancesAndQueuesItsNotices) {
  Enter();
  lobbySocket->Deliver("user_notif", {{"notification", Json::array()}, {"chip", "1000"}, {"gold", "20"}, {"point", "3"}});
  Frames(1);
  EXPECT_EQ(ZarnUserData::chip.ToString(), "1000");
  EXPECT_EQ(ZarnUserData::gold.ToString(), "20");
  EXPECT_EQ(ZarnUserData::point.ToString(), "3");
  EXPECT_FALSE(Shown(kNotice));
  // An empty pass leaves the labels as they were.
  EXPECT_EQ(TextAt(kChipLabel), "25 K");

  // One unreadable balance refuses the whole reply: the gold stays 20, and the notice that came
  // with it is not shown, although that notice is well formed.
  lobbySocket->Deliver("user_notif",
                       {{"notification", Json::array({Entry(21, "-2000")})}, {"chip", "1000"}, {"gold", "x"}, {"point", "3"}});
  Frames(1);
  EXPECT_TRUE(Logged("a balance is not decimal text"));
  EXPECT_EQ(ZarnUserData::gold.ToString(), "20");
  EXPECT_FALSE(Shown(kNotice));

  // A notice whose amount is not a number takes the others of its reply with it, so the readable
  // gold addition is not shown either.
  lobbySocket->Deliver("user_notif", {{"notification", Json::array({Entry(21, "lots"), Entry(24, "5")})},
                                      {"chip", "1000"}, {"gold", "20"}, {"point", "3"}});
  Frames(1);
  EXPECT_TRUE(Logged("notifications dropped"));
  EXPECT_TRUE(ZarnUserData::userNotifData.empty());
  EXPECT_FALSE(Shown(kNotice));

  lobbySocket->Deliver("user_notif", {{"notification", Json::array({Entry(21, "-2000")})},
                                      {"chip", "1000"}, {"gold", "18"}, {"point", "3"}});
  Frames(1);
  EXPECT_EQ(NoticeText(), "L_DECREASE_GOLD");
  EXPECT_EQ(NoticeValue(), "-2 K");
  // The label still read "25 K" after the first reply, though 1000 chips were already stored. It
  // changes to "1 K" only now, when a notice is shown.
  EXPECT_EQ(TextAt(kChipLabel), "1 K");
}

// The reply comes while the first notice is still open. It must neither replace that notice nor
// start a second queue beside it; its own notice appears after done is pressed.
TEST_F(LobbyNoticePopupsTest, ASecondPassWaitsBehindTheRunningQueue) {
  ZarnUserData::userNotifData = {Entry(23, "1000")};
  Enter();
  lobbySocket->Deliver("user_notif", {{"notification", Json::array({Entry(25, "300")})},
                                      {"chip", "1"}, {"gold", "1"}, {"point", "1"}});
  Frames(1);
  EXPECT_EQ(NoticeText(), "L_ADDITION_CHIP");
  Press(kDone);
  Frames(2);
  EXPECT_EQ(NoticeText(), "L_ADDITION_POINT");
}

// Unlike at entry, the register reward finds a notice already open and must wait for it. Done then
// leads to the reward and not to the point notice that came in the same reply, and the daily check
// still waits for the claim.
TEST_F(LobbyNoticePopupsTest, ARegisterRewardArrivingWhileTheQueueRunsShowsWhenTheQueueIsThrough) {
  RewardToday(true, true);
  ZarnUserData::userNotifData = {Entry(23, "1000")};
  Enter();
  lobbySocket->Deliver("user_notif", {{"notification", Json::array({Entry(2, "50000"), Entry(25, "300")})},
                                      {"chip", "1"}, {"gold", "1"}, {"point", "1"}});
  Frames(1);
  EXPECT_EQ(NoticeText(), "L_ADDITION_CHIP");
  EXPECT_FALSE(Shown(kRegister));
  Press(kDone);
  Frames(2);
  EXPECT_FALSE(Shown(kNotice));
  EXPECT_TRUE(Shown(kRegister));
  EXPECT_EQ(TextAt(std::string(kRegister) + "/panel/amount/txtAmount"), "50 K");
  EXPECT_FALSE(Shown(kDaily)) << "the daily check waits for the claim";
  Press(std::string(kRegister) + "/panel/btnClaim");
  Frames(1);
  EXPECT_TRUE(Shown(kDaily));
}

// Each reward popup closes with the back key; the register reward's close
// runs the daily check as its claim would.
TEST_F(LobbyNoticePopupsTest, TheBackKeyClosesTheRegisterDailyAndUnavailableRewardPopups) {
  struct Case {
    const char* what;
    std::vector<Json> notices;
    bool device;
    const char* first;
    const char* then;  // the popup the close opens, or ""
  };
  const std::string registerPanel = std::string(kRegister) + "/panel";
  // The entries keep pointers into registerPanel, so that string has to stay alive and unchanged
  // while the cases are used.
  const Case cases[] = {
      {"register reward", {Entry(2, "50000")}, true, registerPanel.c_str(), kDaily},
      {"daily reward", {}, true, kDaily, ""},
      {"unavailable reward", {}, false, kUnavailable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs a fresh world, because the daily check runs once per sign-in and the case
    // before has already used it up.
    RestartWorld();
    RewardToday(true, c.device);
    ZarnUserData::userNotifData = c.notices;
    Enter();
    ASSERT_TRUE(Shown(c.first));
    BackKey();
    EXPECT_FALSE(Shown(c.first));
    // Only the register reward opens another popup on closing; the empty text of the other cases
    // skips this step.
    if (*c.then) {
      EXPECT_TRUE(Shown(c.then));
      BackKey();
      EXPECT_FALSE(Shown(c.then));
    }
    // The key that closed the popup must not also reach the exit question behind it. It takes two
    // further presses: the first removes the mark the popup left, and the second opens the
    // question.
    EXPECT_FALSE(ExitQuestion().IsOpen());
    // The popup mark goes with the next back key, then the exit question.
    BackKey();
    EXPECT_FALSE(ExitQuestion().IsOpen());
    BackKey();
    EXPECT_TRUE(ExitQuestion().IsOpen());
  }
}

TEST_F(LobbyNoticePopupsTest, TheRewardPopupsShowTheirTextsFromTheLanguageFile) {
  for (const char* key : {"L_CONGRATULATION", "L_POPUP_REGISTER_REWARD_TITLE", "L_POPUP_DAILY_REWARD_TITLE",
                          "L_YOU_GOT", "L_CLAIM", "L_CHIP", "L_UNAVAILABLE_REWARD_TITLE"})
    GlobalVariable::dictionaryLanguage[key] = std::string("text of ") + key;
  RewardToday(true, true);
  // The texts above are set before Enter, because the labels are filled from the dictionary when
  // the lobby is entered.
  ZarnUserData::userNotifData = {Entry(2, "50000")};
  Enter();
  const std::pair<std::string, const char*> labels[] = {
      {std::string(kRegister) + "/panel/txtCongratulation", "L_CONGRATULATION"},
      {std::string(kRegister) + "/panel/txtTitle", "L_POPUP_REGISTER_REWARD_TITLE"},
      {std::string(kRegister) + "/panel/amount/txtChip", "L_CHIP"},
      {std::string(kRegister) + "/panel/btnClaim/txtClaim", "L_CLAIM"},
      {std::string(kDaily) + "/txtCongratulation", "L_CONGRATULATION"},
      {std::string(kDaily) + "/txtTitle", "L_POPUP_DAILY_REWARD_TITLE"},
      {std::string(kDaily) + "/txtYouGot", "L_YOU_GOT"},
      {std::string(kDaily) + "/txtChip", "L_CHIP"},
      {std::string(kDaily) + "/btnClaim/txtClaim", "L_CLAIM"},
      {std::string(kUnavailable) + "/txtTitle", "L_UNAVAILABLE_REWARD_TITLE"},
  };
  for (const auto& [path, key] : labels) EXPECT_EQ(TextAt(path), std::string("text of ") + key) << path;
  // A key the file lacks shows as itself, and the labels after it are filled.
  EXPECT_EQ(TextAt(std::string(kUnavailable) + "/txtDescription"), "L_UNAVAILABLE_REWARD_DESCRIPTION");
  EXPECT_EQ(TextAt("LobbyCanvas/popup_user_on_game/btnSubmitUserOnGame/txtSubmit"), "Lanjutkan");
}

// Only the account's flag makes the check show anything; the device's flag then chooses between
// the reward and the notice that it is unavailable. So account without device shows the
// unavailable popup, and device without account shows neither. A check already done shows nothing,
// even with both set.
TEST_F(LobbyNoticePopupsTest, TheDailyCheckPicksItsPopupOncePerSignIn) {
  struct Case {
    bool account, device, checked;
    bool daily, unavailable;
  };
  const Case cases[] = {
      {true, true, false, true, false},  {true, false, false, false, true}, {false, true, false, false, false},
      {false, false, false, false, false}, {true, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.account << c.device << c.checked);
    RestartWorld();
    RewardToday(c.account, c.device);
    ZarnHelperFunction::isDailyGiftChecked = c.checked;
    Enter();
    EXPECT_EQ(Shown(kDaily), c.daily);
    EXPECT_EQ(Shown(kUnavailable), c.unavailable);
    // The check counts as done even when it showed no popup, so it does not run again in the same
    // sign-in.
    EXPECT_TRUE(ZarnHelperFunction::isDailyGiftChecked);
    if (c.unavailable) {
      Press(std::string(kUnavailable) + "/btnClose");
      EXPECT_FALSE(Shown(kUnavailable));
      // Closed by its own button it holds the back key no longer: the next
      // one asks to exit.
      BackKey();
      EXPECT_TRUE(ExitQuestion().IsOpen());
    }
  }
}

TEST_F(LobbyNoticePopupsTest, TheDailyRewardFromAGameStoresTheStateAndShowsThePopup) {
  // Marking the check as done keeps the entry from opening the popup, so the one seen below was
  // opened by the game's reply.
  ZarnHelperFunction::isDailyGiftChecked = true;
  Enter();
  const Json reply = {{"todayReward", {{"isAvailable", true}, {"isDeviceAvailable", true}, {"day", 3}, {"reward", "3000"}}},
                      {"dailyRewardInfo", Json::array({{{"day", 1}}, {{"day", 2}}, {{"day", 3}}})}};
  Lobby().CheckDailyRewardFromGame({"daily_reward_available", reply});
  EXPECT_EQ(ZarnUserData::currentDayReward, 3);
  EXPECT_EQ(ZarnUserData::listDailyReward.size(), 3u);
  EXPECT_TRUE(Shown(kDaily));
  EXPECT_EQ(TextAt(std::string(kDaily) + "/dailyRewardObjectText"), "3 K");

  // todayReward is a text here where an object is expected. The reply is logged and dropped as a
  // whole, so the day stays 3 from the reply before.
  Lobby().CheckDailyRewardFromGame({"daily_reward_available", {{"todayReward", "x"}}});
  EXPECT_TRUE(Logged("an unreadable daily reward"));
  EXPECT_EQ(ZarnUserData::currentDayReward, 3);
}

// The second call finds the popup already open and replaces its text: code 7 gives the key E_7.
// Its button ends the session, which clears the stored id and returns to the login scene.
TEST_F(LobbyNoticePopupsTest, TheAccountProblemAndSpamNotices) {
  Enter();
  Lobby().userBannedPopUp(3);
  Lobby().userBannedPopUp(7);
  EXPECT_TRUE(Shown("LobbyCanvas/popUpBanned"));
  EXPECT_EQ(TextAt("LobbyCanvas/popUpBanned/txtPopupBanned"), "E_7");
  Press("LobbyCanvas/popUpBanned/btnPopupBanned");
  Frames(2);
  EXPECT_EQ(prefs->GetString(SettingKeys::session_id), "");
  EXPECT_EQ(rt->CurrentScene().Key(), "LoginScene");
  int logouts = 0;
  // The comparison counts as 1 or 0, so the sum is the number of user_logout messages sent. It
  // must be one, although the popup was called for twice.
  for (const auto& e : lobbySocket->Emits()) logouts += e.event == "user_logout";
  EXPECT_EQ(logouts, 1);
}

TEST_F(LobbyNoticePopupsTest, TheSpamNoticeHoldsTheBackKeyAndItsButtonQuits) {
  Enter();
  Lobby().onSpam();
  auto& spam = *rt->Find("spamConfirmation")->GetComponent<foundation::PopupConfirmation>();
  EXPECT_TRUE(spam.IsOpen());
  // This popup is not closed by the back key as the reward popups are. It stays open until it is
  // confirmed, and confirming it asks the device to quit.
  BackKey();
  EXPECT_TRUE(spam.IsOpen());
  spam.confirm();
  EXPECT_TRUE(device->QuitRequested());
}

}  // namespace
}  // namespace lobby::test
