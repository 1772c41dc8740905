#include <gtest/gtest.h>

#include <string>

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
constexpr const char* kDaily = "LobbyCanvas/dailyRewardObject/panel";
constexpr const char* kUnavailable = "LobbyCanvas/popup_unavailable_reward/panel";
constexpr const char* kChipLabel = "LobbyCanvas/showUserDetail/chipHolder/txtChip";
constexpr const char* kPending = "PendingPurchasing/popup_pending";

Json Entry(int type, Json message) { return {{"type", type}, {"message", std::move(message)}}; }

class LobbyNoticePopupsTest : public LobbySceneTest {
 protected:
  std::string TextAt(const std::string& path) { return rt->Find(path)->Get<ui::Text>()->text; }
  std::string NoticeText() { return TextAt(std::string(kNotice) + "/panel/txtDescription"); }
  std::string NoticeValue() { return TextAt(std::string(kNotice) + "/panel/txtValue"); }
  void RewardToday(bool account, bool device) {
    ZarnUserData::rewardIsAvailable = account;
    ZarnUserData::deviceRewardIsAvailable = device;
    ZarnUserData::todayReward = "2000";
  }
  void Enter() {
    SignedIn();
    EnterLobby();
  }
};

TEST_F(LobbyNoticePopupsTest, StoredNoticesShowOneAfterAnotherThenTheDailyReward) {
  RewardToday(true, true);
  ZarnUserData::userNotifData = {Entry(20, "-5000"), Entry(24, "100")};
  Enter();
  EXPECT_TRUE(ZarnUserData::userNotifData.empty());
  EXPECT_EQ(NoticeText(), "L_DECREASE_CHIP");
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
}

TEST_F(LobbyNoticePopupsTest, TheBackKeyMovesTheQueueOnWhileTheNoticeStays) {
  ZarnUserData::userNotifData = {Entry(23, "1000"), Entry(25, "300")};
  Enter();
  EXPECT_EQ(NoticeText(), "L_ADDITION_CHIP");
  BackKey();
  Frames(1);
  EXPECT_EQ(NoticeText(), "L_ADDITION_POINT");
  EXPECT_TRUE(Shown(kNotice));
}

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

  lobbySocket->Deliver("user_notif",
                       {{"notification", Json::array({Entry(21, "-2000")})}, {"chip", "1000"}, {"gold", "x"}, {"point", "3"}});
  Frames(1);
  EXPECT_TRUE(Logged("a balance is not decimal text"));
  EXPECT_EQ(ZarnUserData::gold.ToString(), "20");
  EXPECT_FALSE(Shown(kNotice));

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
  EXPECT_EQ(TextAt(kChipLabel), "1 K");
}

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
    EXPECT_TRUE(ZarnHelperFunction::isDailyGiftChecked);
    if (c.unavailable) {
      Press(std::string(kUnavailable) + "/btnClose");
      EXPECT_FALSE(Shown(kUnavailable));
      // The claim leaves the popup mark: the first back key only clears it.
      BackKey();
      EXPECT_FALSE(rt->FindComponent<foundation::PopupConfirmation>()->IsOpen());
    }
  }
}

TEST_F(LobbyNoticePopupsTest, TheDailyRewardFromAGameStoresTheStateAndShowsThePopup) {
  ZarnHelperFunction::isDailyGiftChecked = true;
  Enter();
  const Json reply = {{"todayReward", {{"isAvailable", true}, {"isDeviceAvailable", true}, {"day", 3}, {"reward", "3000"}}},
                      {"dailyRewardInfo", Json::array({{{"day", 1}}, {{"day", 2}}, {{"day", 3}}})}};
  Lobby().CheckDailyRewardFromGame({"daily_reward_available", reply});
  EXPECT_EQ(ZarnUserData::currentDayReward, 3);
  EXPECT_EQ(ZarnUserData::listDailyReward.size(), 3u);
  EXPECT_TRUE(Shown(kDaily));
  EXPECT_EQ(TextAt(std::string(kDaily) + "/dailyRewardObjectText"), "3 K");

  Lobby().CheckDailyRewardFromGame({"daily_reward_available", {{"todayReward", "x"}}});
  EXPECT_TRUE(Logged("an unreadable daily reward"));
  EXPECT_EQ(ZarnUserData::currentDayReward, 3);
}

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
  for (const auto& e : lobbySocket->Emits()) logouts += e.event == "user_logout";
  EXPECT_EQ(logouts, 1);
}

TEST_F(LobbyNoticePopupsTest, TheSpamNoticeHoldsTheBackKeyAndItsButtonQuits) {
  Enter();
  Lobby().onSpam();
  auto& spam = *rt->Find("spamConfirmation")->GetComponent<foundation::PopupConfirmation>();
  EXPECT_TRUE(spam.IsOpen());
  BackKey();
  EXPECT_TRUE(spam.IsOpen());
  spam.confirm();
  EXPECT_TRUE(device->QuitRequested());
}

}  // namespace
}  // namespace lobby::test
