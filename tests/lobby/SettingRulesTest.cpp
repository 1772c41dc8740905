/*
 * Checks the settings panel's rules as plain functions, without a scene or a server. They decide
 * which message key a form or a reply leads to, who is offered the password form, which language
 * belongs to a dropdown entry, how the support link is written and where the tab handle stands.
 * Inputs outside the known values are included throughout, because the functions answer them with
 * a fallback instead of failing.
 */
#include "lobby/SettingRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lobby {
namespace {

TEST(SettingRulesTest, ThePasswordFormStopsAnEmptyCurrentPasswordThenAMismatch) {
  struct Case {
    const char *oldPassword, *newPassword, *confirm;
    std::optional<std::string> problem;
  };
  // A result without value means the form may be sent. The first row breaks both rules at once,
  // which pins their order.
  const Case cases[] = {
      {"", "a", "b", "L_PASSWORD_EMPTY"},  // the empty current password is said first
      {"old", "new1", "new2", "L_CONFIRM_PASSWORD"},
      {"old", "", "", std::nullopt},  // the server judges an empty new password
      {"old", "x", "x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.oldPassword) + "/" + c.newPassword + "/" + c.confirm);
    EXPECT_EQ(PasswordFormProblem(c.oldPassword, c.newPassword, c.confirm), c.problem);
  }
}

TEST(SettingRulesTest, RepliesShowTheirKnownCodesOnly) {
  for (int code : {1507, 1509, 1513, 1518}) EXPECT_EQ(PasswordFailText(code), "E_" + std::to_string(code));
  // 1514 and 1516 belong to the feedback form, so the password form has no text for them even
  // though feedback does.
  for (int code : {0, 1234, 1514, 1516}) EXPECT_EQ(PasswordFailText(code), std::nullopt) << code;
  EXPECT_EQ(FeedbackReplyText(1516), "E_1516");
  EXPECT_EQ(FeedbackReplyText(1514), "E_1514");
  // Feedback treats anything but its two known codes as sent, even 1513, which is an error for the
  // password form.
  for (int response : {0, 200, 1513}) EXPECT_EQ(FeedbackReplyText(response), "L_SUCCESSFULLY_SENDING_FEEDBACK");
}

TEST(SettingRulesTest, OnlyOwnAccountsGetThePasswordForm) {
  struct Case {
    int userType, facebook, google;
    bool offered;
  };
  // A linked Facebook or Google account takes the form away from type 1, and type 2 does not get
  // it even without a link.
  for (const Case c : {Case{1, 0, 0, true}, Case{2, 0, 0, false}, Case{1, 1, 0, false}, Case{1, 0, 1, false},
                       Case{0, 0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.userType << c.facebook << c.google);
    EXPECT_EQ(OffersPasswordForm(c.userType, c.facebook, c.google), c.offered);
  }
}

TEST(SettingRulesTest, LanguagesByEntryAndBack) {
  EXPECT_STREQ(LanguageOfEntry(0).langCode, "ID_id");
  EXPECT_STREQ(LanguageOfEntry(0).sent, "id");
  EXPECT_STREQ(LanguageOfEntry(0).file, "Language/Indonesia/language.xml");
  // Entry 0 alone is Indonesian; others, even the invalid -1, fall back to English.
  for (int entry : {1, 2, -1}) {
    EXPECT_STREQ(LanguageOfEntry(entry).langCode, "US_en") << entry;
    EXPECT_STREQ(LanguageOfEntry(entry).file, "Language/English/language.xml") << entry;
  }
  EXPECT_EQ(EntryOfLanguage("ID_id"), 0);
  // The stored code must match in full: "id", the short form sent to the server, is not "ID_id"
  // and leads to entry 1.
  for (const char* other : {"US_en", "", "id"}) EXPECT_EQ(EntryOfLanguage(other), 1) << other;
}

TEST(SettingRulesTest, TheSupportMailEncodesSpacesAsPercentTwenty) {
  EXPECT_EQ(SupportMailLink("cs@zarn.test"), "mailto:cs@zarn.test?subject=Subject&body=Hello%20there%21");
}

TEST(SettingRulesTest, TheTabHandleEasesFromStartToEnd) {
  // The way is 634 wide. At a quarter of the time an even movement would have covered 158.5; the
  // last check wants less than half of that, 79.25. Times of -1 and 2 are held to the two ends.
  const platform::ui::Vec2 a{-317, 145}, b{317, 145};
  EXPECT_EQ(TabHandleAt(a, b, -1), a);
  EXPECT_EQ(TabHandleAt(a, b, 0.5f), (platform::ui::Vec2{0, 145}));
  EXPECT_EQ(TabHandleAt(a, b, 2), b);
  // Eased twice: a quarter of the way in time is well under a quarter of the way.
  EXPECT_LT(TabHandleAt(a, b, 0.25f).x - a.x, 0.25f * (b.x - a.x) / 2);
}

}  // namespace
}  // namespace lobby
