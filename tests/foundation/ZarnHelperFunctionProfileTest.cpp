/*
 * Checks how a profile reply is copied into the static fields of ZarnUserData, and how the session
 * body is built from stored settings. The profile cases start from one complete JSON object, alter
 * some members, wrap it in a profile_ok event, pass it to SaveProfileData and read the static
 * fields back. Two kinds of bad input are told apart: one ends the copying and keeps what was
 * stored before, the other only stores an empty value and lets the copying go on. The static
 * fields and the log sink outlive a test, so the fixture resets them around each profile case.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/SocketIOEvent.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace foundation {
namespace {

using platform::Decimal;
using platform::Json;

// The counters carry the distinct values 1 to 24, so a member read into the wrong counter shows up
// as a mismatch. Money members are texts and the other amounts are JSON numbers, a difference the
// failure cases depend on.
Json FullProfile() {
  return Json::parse(R"({
    "userId": 123, "username": "budi", "avatar": 7, "lang_code": "en", "gender": 2,
    "chip": "1234.50", "point": "20", "gold": "3.5", "userType": 1, "provider": 2,
    "providerId": "fb-99", "exp": 150.5, "min": 100, "max": 200, "level": 4, "rank_name": "Pro",
    "tpk_round": 1, "bgt_round": 2, "dmq_round": 3, "dms_round": 4, "dmb_round": 5,
    "tpk_win": 6, "bgt_win": 7, "dmq_win": 8, "dms_win": 9, "dmb_win": 10,
    "tpk_big_win": "100", "bgt_big_win": "200", "dmq_big_win": "300", "dms_big_win": "400",
    "dmb_big_win": "500.25",
    "tpk_fullhouse": 11, "tpk_four_kind": 12, "tpk_straight_flush": 13, "tpk_royal_flush": 14,
    "dmq_qq": 15, "dmq_big": 16, "dmq_small": 17, "dmq_twin": 18, "dmq_six": 19,
    "dms_triple": 20, "dms_quartet": 21, "dms_quintet": 22, "bgt_boom": 23, "bgt_dragon": 24,
    "isChangeGenderAvailable": true, "isChangeUsernameAvailable": true, "joinDate": "2020-01-02"
  })");
}

class ZarnHelperFunctionProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZarnUserData::Reset();
    // The failure line of SaveProfileData still has to reach the sink with logging switched off;
    // the test for the first bad member searches for it.
    platform::Log::SetEnabled(false);
    platform::Log::SetSink([this](platform::Log::Mark, const std::string& line) { log += line + "\n"; });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed.
    platform::Log::SetSink(nullptr);
    ZarnUserData::Reset();
  }
  bool Save(const Json& data, std::string* error = nullptr) {
    return ZarnHelperFunction::SaveProfileData(SocketIOEvent("profile_ok", data), error);
  }
  std::string log;
};

TEST_F(ZarnHelperFunctionProfileTest, FullReplyFillsEveryField) {
  ASSERT_TRUE(Save(FullProfile()));
  using U = ZarnUserData;
  EXPECT_EQ(U::userId, 123);
  EXPECT_EQ(U::username, "budi");
  EXPECT_EQ(U::avatar, 7);
  EXPECT_EQ(U::lang_code, "en");
  EXPECT_EQ(U::gender, 2);
  EXPECT_EQ(U::chip.ToString(), "1234.50");  // fraction digits kept
  EXPECT_EQ(U::point, Decimal(20));
  EXPECT_EQ(U::gold.ToString(), "3.5");
  EXPECT_EQ(U::userType, 1);
  EXPECT_EQ(U::provider, 2);
  EXPECT_EQ(U::providerId, "fb-99");
  EXPECT_FLOAT_EQ(U::experience, 150.5f);
  EXPECT_FLOAT_EQ(U::minExp, 100);
  EXPECT_FLOAT_EQ(U::maxExp, 200);
  EXPECT_EQ(U::level, 4);
  EXPECT_EQ(U::rank, "Pro");
  // Same order as the values in FullProfile, so the index printed on a failure identifies the
  // field: index 5 is tpk_win, which must be 6.
  const int counts[] = {U::tpk_round,      U::bgt_round,          U::dmq_round,       U::dms_round,  U::dmb_round,
                        U::tpk_win,        U::bgt_win,            U::dmq_win,         U::dms_win,    U::dmb_win,
                        U::tpk_fullhouse,  U::tpk_four_kind,      U::tpk_straight_flush, U::tpk_royal_flush,
                        U::dmq_qq,         U::dmq_big,            U::dmq_small,       U::dmq_twin,   U::dmq_six,
                        U::dms_triple,     U::dms_quartet,        U::dms_quintet,     U::bgt_boom,   U::bgt_dragon};
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(counts[i], expected[i]) << i;
  EXPECT_EQ(U::tpk_big_win, Decimal(100));
  EXPECT_EQ(U::bgt_big_win, Decimal(200));
  EXPECT_EQ(U::dmq_big_win, Decimal(300));
  EXPECT_EQ(U::dms_big_win, Decimal(400));
  EXPECT_EQ(U::dmb_big_win.ToString(), "500.25");
  EXPECT_TRUE(U::isChangeGenderAvailable);
  EXPECT_TRUE(U::isChangeUsernameAvailable);
  EXPECT_EQ(U::startedPlaying, "2020-01-02");
  // A complete reply is stored without a single log line.
  EXPECT_TRUE(log.empty()) << log;
}

TEST_F(ZarnHelperFunctionProfileTest, StopsAtTheFirstBadMemberKeepingEarlierFields) {
  // Earlier state that the part after the failure must keep.
  ZarnUserData::chip = 5;
  ZarnUserData::level = 9;
  ZarnUserData::startedPlaying = "old";

  struct Case {
    const char* key;
    // Because null marks removal here, the table cannot express a member that is present with the
    // value null.
    Json value;  // null: the member is left out
  };
  const Case cases[] = {
      {"chip", 1500},     // money sent as a number
      {"chip", "12abc"},  // not a decimal text
      {"chip", Json()},   // missing
  };
  for (const Case& c : cases) {
    // Cleared in each round so that 123 proves this call wrote it. The other early fields still
    // hold the values of the round before.
    ZarnUserData::userId = 0;
    Json data = FullProfile();
    if (c.value.is_null()) {
      data.erase(c.key);
    } else {
      data[c.key] = c.value;
    }
    std::string error;
    EXPECT_FALSE(Save(data, &error)) << c.value;
    // The message quotes the name of the member that stopped the reading.
    EXPECT_NE(error.find("\"chip\""), std::string::npos) << error;
    EXPECT_EQ(ZarnUserData::userId, 123);
    EXPECT_EQ(ZarnUserData::username, "budi");
    EXPECT_EQ(ZarnUserData::avatar, 7);
    EXPECT_EQ(ZarnUserData::lang_code, "en");
    EXPECT_EQ(ZarnUserData::gender, 2);
    // The failing member keeps its old 5 rather than becoming zero, and level and startedPlaying,
    // which come after it, are not touched either.
    EXPECT_EQ(ZarnUserData::chip, Decimal(5));
    EXPECT_EQ(ZarnUserData::level, 9);
    EXPECT_EQ(ZarnUserData::startedPlaying, "old");
  }
  // The log gathers the lines of all three rounds, so this needs just one of them to name the
  // member.
  EXPECT_NE(log.find("\"chip\""), std::string::npos) << log;

  // A member missing later in the order keeps everything before it.
  Json data = FullProfile();
  // Here chip is valid again, so reading gets past it and stops at level. The field keeps the 9
  // set at the top, and rank is still empty because no round has got that far.
  data.erase("level");
  EXPECT_FALSE(Save(data));
  EXPECT_FLOAT_EQ(ZarnUserData::maxExp, 200);
  EXPECT_EQ(ZarnUserData::level, 9);
  EXPECT_EQ(ZarnUserData::rank, "");

  EXPECT_FALSE(Save(Json::array()));  // not an object: fails at the first member
}

// For plain numbers, texts and booleans a value of the wrong kind is no failure: it is stored as
// 0, empty text or false, and the call still returns true. Text is not converted, so the avatar
// "7" gives 0 and not 7.
TEST_F(ZarnHelperFunctionProfileTest, OtherKindsGiveEmptyValuesAndReadingGoesOn) {
  Json data = FullProfile();
  data["avatar"] = "7";   // text for a number
  data["username"] = 42;  // number for a text
  data["gender"] = true;
  data["exp"] = "150";
  data["isChangeGenderAvailable"] = 1;  // only a JSON boolean is true
  data["isChangeUsernameAvailable"] = "true";
  // A member present with null gives empty text, while an erased member such as level in the test
  // above ends the reading.
  data["rank_name"] = nullptr;
  ASSERT_TRUE(Save(data));
  EXPECT_EQ(ZarnUserData::avatar, 0);
  EXPECT_EQ(ZarnUserData::username, "");
  EXPECT_EQ(ZarnUserData::gender, 0);
  EXPECT_EQ(ZarnUserData::experience, 0);
  EXPECT_FALSE(ZarnUserData::isChangeGenderAvailable);
  EXPECT_FALSE(ZarnUserData::isChangeUsernameAvailable);
  EXPECT_EQ(ZarnUserData::rank, "");
  EXPECT_EQ(ZarnUserData::startedPlaying, "2020-01-02");
}

TEST_F(ZarnHelperFunctionProfileTest, IntegersAreExactAndFractionsCutTowardZero) {
  struct Case {
    Json userId;
    int expected;
  };
  // The inputs are floating, signed and unsigned JSON numbers. 2147483648.0 is one above the
  // largest int and becomes 2147483647; -2147483649 is one below the smallest and becomes
  // -2147483648, written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {12.9, 12},
      {-3.5, -3},
      {16777217, 16777217},  // above 2^24: no detour through a float
      {2147483647, 2147483647},
      {2147483648.0, 2147483647},  // beyond the int range: saturated
      {-2147483649LL, -2147483647 - 1},
      {Json::parse("18446744073709551615"), 2147483647},
  };
  for (const Case& c : cases) {
    Json data = FullProfile();
    data["userId"] = c.userId;
    // The same value goes through an early and a later member, so both must follow the same
    // conversion.
    data["level"] = c.userId;
    ASSERT_TRUE(Save(data)) << c.userId;
    EXPECT_EQ(ZarnUserData::userId, c.expected) << c.userId;
    EXPECT_EQ(ZarnUserData::level, c.expected) << c.userId;
  }
}

TEST(ZarnHelperFunctionSessionTest, SessionBodyCarriesBothMembersInOrder) {
  auto prefs = std::make_shared<platform::MemorySettings>();
  platform::Services::SetSettings(prefs);
  // With nothing stored, both members are still present, holding empty text.
  EXPECT_EQ(ZarnHelperFunction::SessionBody().dump(), R"({"sessionId":"","userKey":""})");
  prefs->SetString("session_id", "s-1");
  prefs->SetString("user_key", "k-2");
  EXPECT_EQ(ZarnHelperFunction::SessionBody().dump(), R"({"sessionId":"s-1","userKey":"k-2"})");
  // The log form of the same body hides both values, whereas dump shows them.
  EXPECT_EQ(platform::Log::Dump(ZarnHelperFunction::SessionBody()), R"({"sessionId":"***","userKey":"***"})");
  // Drops the in-memory settings so that later tests do not see these session values.
  platform::Services::Reset();
}

}  // namespace
}  // namespace foundation
