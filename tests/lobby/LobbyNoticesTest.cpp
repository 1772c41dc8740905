/*
 * Tables of inputs and expected results for the lobby's notices and daily reward cards.
 * BuildNotices reads the server's list of entries in one pass and returns popup data for those
 * that have a notice, plus an optional register reward kept apart from them. PickGuestCards and
 * MarkersFor decide which calendar cards are shown and how they are marked. Only the test of
 * out-of-range types needs a world, because it reads the error log.
 */
#include "lobby/LobbyNotices.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace lobby::test {
namespace {

using platform::Json;

Json Entry(double type, Json message) { return {{"type", type}, {"message", std::move(message)}}; }

// The sign of a type 20 amount picks the wording: "1500" is an addition, "-5000" a decrease. Type
// 11 depends on the message's shape: plain text gives the gold pictures, the object with a bonus
// the chip ones, and its amount comes from reward, not from bonus_get.
TEST(LobbyNotices, EachNoticeTypeGivesItsTextPicturesAndAmount) {
  struct Case {
    Json entry;
    std::string description, middle, small, value;
  };
  const Case cases[] = {
      {Entry(20, "-5000"), "L_DECREASE_CHIP", "imgChip", "imgSmallChip", "-5 K"},
      {Entry(20, "0"), "L_DECREASE_CHIP", "imgChip", "imgSmallChip", "-0"},  // zero counts as a decrease
      {Entry(20, "1500"), "L_ADDITION_CHIP", "imgChip", "imgSmallChip", "1.5 K"},
      {Entry(21, "-2000"), "L_DECREASE_GOLD", "imgGold", "imgSmallGold", "-2 K"},
      {Entry(22, "300"), "L_ADDITION_POINT", "imgPoint", "imgSmallPoint", "300"},
      {Entry(23, "1000"), "L_ADDITION_CHIP", "imgChip", "imgSmallChip", "1 K"},
      {Entry(24, "100"), "L_ADDITION_GOLD", "imgGold", "imgSmallGold", "100"},
      {Entry(25, "50000"), "L_ADDITION_POINT", "imgPoint", "imgSmallPoint", "50 K"},
      // The type is read as a float and truncated.
      {Entry(24.9, "100"), "L_ADDITION_GOLD", "imgGold", "imgSmallGold", "100"},
      {Entry(11, "50000"), "buy gold", "imgGold", "imgSmallGold", "50 K"},
      {Entry(11, {{"reward", "50000"}, {"bonus_get", "5000"}, {"bonus_type", 1}, {"itemId", 3}}),
       "buy gold that has bonus", "imgChip", "imgSmallChip", "50 K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.dump());
    const auto pass = BuildNotices({c.entry});
    ASSERT_EQ(pass.notices.size(), 1u);
    const DataPopup& d = pass.notices[0];
    EXPECT_EQ(d.descriptionText, c.description);
    EXPECT_EQ(d.middleImage, c.middle);
    EXPECT_EQ(d.smallImage, c.small);
    EXPECT_EQ(d.value, c.value);
    EXPECT_EQ(d.type, static_cast<int>(c.entry["type"].get<double>()));
    EXPECT_FALSE(pass.registerReward);
  }
}

// The bonus amount stays as the server's text, "5000", while the main amount of the same entry is
// shortened to "50 K".
TEST(LobbyNotices, APurchaseWithBonusCarriesTheBonusAndPictureAndThePlainOneNone) {
  const auto bonus = BuildNotices(
      {Entry(11, {{"reward", "50000"}, {"bonus_get", "5000"}, {"bonus_type", 1}, {"itemId", 3}})});
  ASSERT_EQ(bonus.notices.size(), 1u);
  EXPECT_TRUE(bonus.notices[0].hasBonus);
  EXPECT_EQ(bonus.notices[0].bonusValue, "5000");
  EXPECT_EQ(bonus.notices[0].bonusType, 1);
  EXPECT_EQ(bonus.notices[0].imgItemId, 3);
  const auto plain = BuildNotices({Entry(11, "50000")});
  ASSERT_EQ(plain.notices.size(), 1u);
  EXPECT_FALSE(plain.notices[0].hasBonus);
  EXPECT_EQ(plain.notices[0].imgItemId, 0);
}

class LobbyNoticesLogTest : public ::test::TestWorld {};

// A type beyond an int is never cast: logged and skipped, the rest still read.
TEST_F(LobbyNoticesLogTest, ANotificationTypeOutsideAnIntsRangeIsLoggedAndSkipped) {
  // 3e9 is above the largest 32-bit int, 2147483647, and -1e10 tests the lower end. Casting such a
  // double to int is undefined in C++, so the range has to be checked first.
  const auto pass = BuildNotices({Entry(1e10, "5"), Entry(-1e10, "5"), Entry(3e9, "5"), Entry(23, "1000")});
  ASSERT_EQ(pass.notices.size(), 1u);
  EXPECT_EQ(pass.notices[0].type, 23);
  size_t outOfRange = 0;
  for (const std::string& line : errors) outOfRange += line.find("type is out of range") != std::string::npos;
  EXPECT_EQ(outOfRange, 3u);
}

TEST(LobbyNotices, TypesWithoutANoticeAreSkippedAndTheLastRegisterRewardWins) {
  // Type 2 makes no popup; its amount lands in registerReward, where 70000 replaces the earlier
  // 50000. An entry without a type and one that is no object are passed over without a throw.
  const auto pass = BuildNotices({Entry(0, "1"), Entry(10, "1"), Entry(12, "1"), Entry(99, "x"), Entry(2, "50000"),
                                  Entry(23, "1000"), Entry(2, "70000"), Json{{"message", "5"}}, Json("junk")});
  ASSERT_EQ(pass.notices.size(), 1u);
  EXPECT_EQ(pass.notices[0].type, 23);
  ASSERT_TRUE(pass.registerReward);
  EXPECT_EQ(pass.registerReward->ToString(), "70000");
}

TEST(LobbyNotices, AnAmountThatIsNotDecimalTextFailsThePass) {
  // An "x" under type 99 is skipped in the test above, but under type 2 the amount is needed and
  // it throws. The good entry in front shows that one bad amount loses the whole pass.
  for (const Json& bad : {Entry(20, "lots"), Entry(24, 100), Entry(2, "x"), Entry(11, {{"reward", 5}}),
                          Json{{"type", 21}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_THROW(BuildNotices({Entry(23, "1000"), bad}), std::runtime_error);
  }
}

std::vector<Json> Calendar(const std::vector<int>& days) {
  std::vector<Json> list;
  for (int day : days) list.push_back({{"day", day}, {"reward", std::to_string(day * 1000)}, {"isClaimed", false}});
  return list;
}

// The expected pairs are list positions, not days: in {5, 6, 7, 1, 2} with today 7, today is at 2
// and, with no day 8, tomorrow wraps to day 1 at 3. Without a tomorrow there are no cards, even
// when today's entry exists.
TEST(LobbyNotices, TheGuestCardsPickTodayAndTomorrowAndWrapToDayOne) {
  struct Case {
    const char* what;
    std::vector<int> days;
    int today;
    std::optional<std::pair<size_t, size_t>> cards;
  };
  const Case cases[] = {
      {"mid-cycle", {1, 2, 3, 4, 5, 6, 7}, 3, std::pair<size_t, size_t>{2, 3}},
      {"first day", {1, 2, 3, 4, 5, 6, 7}, 1, std::pair<size_t, size_t>{0, 1}},
      {"last day wraps to day 1", {1, 2, 3, 4, 5, 6, 7}, 7, std::pair<size_t, size_t>{6, 0}},
      {"day 1 not first in the list", {5, 6, 7, 1, 2}, 7, std::pair<size_t, size_t>{2, 3}},
      {"no entry for today: both tomorrow", {1, 2, 4, 5}, 3, std::pair<size_t, size_t>{2, 2}},
      {"neither today nor tomorrow", {1, 2}, 5, std::nullopt},
      {"last day without a day 1", {2, 3}, 3, std::nullopt},
      {"empty list", {}, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cards = PickGuestCards(Calendar(c.days), c.today);
    ASSERT_EQ(cards.has_value(), c.cards.has_value());
    if (!cards) continue;
    EXPECT_EQ(cards->today, c.cards->first);
    EXPECT_EQ(cards->tomorrow, c.cards->second);
  }
}

// A claimed card shows both markers though its day is past, as days 1 and 2 do on day 3. An
// unclaimed one needs to be available and today's, so day 4 shows none on day 3.
TEST(LobbyNotices, ClaimedCardsKeepTheirMarkersAndOnlyTodaysClaimableCardShowsOne) {
  struct Case {
    int day;
    bool claimed, available;
    int today;
    bool claimedMarker, todayMarker;
  };
  const Case cases[] = {
      {1, true, true, 3, true, true},    {2, true, false, 3, true, true},  {3, false, true, 3, false, true},
      {3, false, false, 3, false, false}, {4, false, true, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    const auto m = MarkersFor(c.day, c.claimed, c.available, c.today);
    EXPECT_EQ(m.claimed, c.claimedMarker);
    EXPECT_EQ(m.today, c.todayMarker);
  }
}

}  // namespace
}  // namespace lobby::test
