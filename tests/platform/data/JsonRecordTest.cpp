/*
 * Checks the mapping between plain structs and JSON text that is driven by each struct's static
 * JsonFields tuple, which pairs a JSON name with a pointer to member. The tuple's order decides
 * the order of writing, and the C++ type of a field decides which JSON values it accepts. Members
 * absent from the text keep their defaults and unknown ones are skipped. Reading stops at the
 * first member that does not fit and reports its path, such as seat.cards[1].
 */
#include "platform/data/JsonRecord.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Seat {
  int32_t seatid = -1;
  std::vector<int32_t> cards;
  static auto JsonFields() {
    return std::tuple{Field("seatid", &Seat::seatid), Field("cards", &Seat::cards)};
  }
};

// Declared out of alphabetical order on purpose: the writer keeps this order.
struct JoinRecord {
  std::string username;
  int64_t uid = 0;
  // Written as a JSON string, so that "1500.50" keeps its trailing zero.
  Decimal chip;
  float bet = 0;
  bool isAuto = false;
  double ratio = 0;
  // Written as the number 7, not as a character, and range-checked on reading: 256 and -1 are
  // refused, not wrapped.
  uint8_t level = 0;
  Seat seat;
  std::vector<Seat> others;
  // An empty optional is written as null, and null reads back as empty.
  std::optional<std::string> note;
  Json extra;
  static auto JsonFields() {
    return std::tuple{Field("username", &JoinRecord::username), Field("uid", &JoinRecord::uid),
                      Field("chip", &JoinRecord::chip),         Field("bet", &JoinRecord::bet),
                      Field("isAuto", &JoinRecord::isAuto),     Field("ratio", &JoinRecord::ratio),
                      Field("level", &JoinRecord::level),       Field("seat", &JoinRecord::seat),
                      Field("others", &JoinRecord::others),     Field("note", &JoinRecord::note),
                      Field("extra", &JoinRecord::extra)};
  }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithTheirTypes) {
  JoinRecord r;
  r.username = "Budi \"B\"";
  // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would change
  // the last digit.
  r.uid = 9007199254740993;
  r.chip = Decimal::FromText("1500.50");
  // Widened to double this is about 0.10000000149, so the writer has to format it as a float to
  // get 0.1.
  r.bet = 0.1f;
  r.isAuto = true;
  r.ratio = 0.25;
  r.level = 7;
  r.seat.seatid = 3;
  r.seat.cards = {12, 27};
  r.others = {Seat{1, {}}};
  r.extra = Json::object({{"k", 1}});
  EXPECT_EQ(JsonRecord::ToText(r),
            R"({"username":"Budi \"B\"","uid":9007199254740993,"chip":"1500.50","bet":0.1,"isAuto":true,)"
            R"("ratio":0.25,"level":7,"seat":{"seatid":3,"cards":[12,27]},"others":[{"seatid":1,"cards":[]}],)"
            R"("note":null,"extra":{"k":1}})");
  EXPECT_EQ(JsonRecord::ToJson(Seat{}).dump(), R"({"seatid":-1,"cards":[]})");
}

TEST(JsonRecord, ReadsEachFieldByItsTypeAndKeepsDefaultsForMissingMembers) {
  // The members come in another order than the tuple's, which must not matter. The number 1 is
  // accepted for a bool.
  auto r = JsonRecord::ReadText<JoinRecord>(
      R"({"extra":[1,2],"uid":9007199254740993,"bet":16777217,"chip":"0.10","unknown":5,
          "seat":{"cards":[1,2,3]},"isAuto":1,"note":"hi","level":200})");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->uid, 9007199254740993);
  EXPECT_EQ(r->bet, 16777216.0f);  // a float field takes a 32-bit float
  EXPECT_EQ(r->chip.ToString(), "0.10");
  EXPECT_TRUE(r->isAuto);
  EXPECT_EQ(r->level, 200);
  EXPECT_EQ(r->note, "hi");
  EXPECT_EQ(r->extra, Json::array({1, 2}));
  EXPECT_EQ(r->seat.seatid, -1);  // missing: default kept
  EXPECT_EQ(r->seat.cards, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(r->username, "");

  // Round trip through the writer.
  auto again = JsonRecord::ReadText<JoinRecord>(JsonRecord::ToText(*r));
  ASSERT_TRUE(again);
  // Compared as text because the structs define no equality. The first read already settled bet at
  // 16777216, so a second pass changes nothing.
  EXPECT_EQ(JsonRecord::ToText(*again), JsonRecord::ToText(*r));
}

TEST(JsonRecord, MistypedMemberIsAnErrorNamingIt) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The message names the JSON kind found, so 1.5 and the out-of-range 256 both read "got number".
  // A chip of "1,5" has the right kind but bad content and reads "got string". A mismatch at the
  // top level has no path and so no prefix.
  const Case cases[] = {
      {R"({"uid":"abc"})", "uid: expected an integer, got string"},
      {R"({"uid":1.5})", "uid: expected an integer, got number"},
      {R"({"username":5})", "username: expected a string, got number"},
      {R"({"username":null})", "username: expected a string, got null"},
      {R"({"chip":"1,5"})", "chip: expected a decimal, got string"},
      {R"({"isAuto":"yes"})", "isAuto: expected a boolean, got string"},
      {R"({"level":256})", "level: expected an integer in range, got number"},
      {R"({"level":-1})", "level: expected an integer in range, got number"},
      {R"({"seat":{"cards":[1,"x"]}})", "seat.cards[1]: expected an integer, got string"},
      {R"({"others":[{},{"seatid":true}]})", "others[1].seatid: expected an integer, got boolean"},
      {R"({"seat":[]})", "seat: expected an object, got array"},
      {R"([1])", "expected an object, got array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(JsonRecord::ReadText<JoinRecord>(c.json, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
  // Null is fine for optional and Json fields.
  auto r = JsonRecord::ReadText<JoinRecord>(R"({"note":null,"extra":null})");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->note.has_value());

  // Fields read before the failing member keep their new values.
  JoinRecord partial;
  std::string error;
  EXPECT_FALSE(JsonRecord::FromJson(*ParseJson(R"({"username":"a","uid":"x","bet":2})"), partial, &error));
  EXPECT_EQ(partial.username, "a");
  // The read ended at uid, so bet keeps its default and not the 2 from the text.
  EXPECT_EQ(partial.bet, 0.0f);

  EXPECT_FALSE(JsonRecord::ReadText<JoinRecord>("{", &error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
