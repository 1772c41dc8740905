// The gift and emoticon rules that need no scene: catalogue replies, the
// send buttons' price check and the action gifts' frames.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/data/Json.h"
#include "table_common/ActionGift.h"
#include "table_common/GiftCatalogue.h"
#include "table_common/GiftSendCheck.h"

namespace table_common {
namespace {

using platform::Json;

// Both ids are taken as Json so that a case can pass text, a fraction or a 64-bit number. The
// price has a fraction on purpose, to show how it is cut.
Json Entry(Json id, Json category) {
  return {{"id", std::move(id)}, {"category_id", std::move(category)}, {"frame", 8},        {"width", 64},
          {"height", 64},        {"image_version", 2},                 {"price", 1500.9}};
}

TEST(GiftCatalogueTest, TheFirstEntrysCategoryNamesTheTab) {
  // Categories 3, 1 and 2 have tabs 0, 1 and 2. Any other value tried here, even 0 or a negative
  // one, lands in tab 3 together with category 4.
  struct Case {
    int category;
    int tab;
  } cases[] = {{3, 0}, {1, 1}, {2, 2}, {4, 3}, {0, 3}, {7, 3}, {-1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    // The second entry stays in category 1, so taking the tab from the last entry would give tab 1
    // in every row and fail for category 3, which expects 0.
    const Json body = {{"response", {Entry(5, c.category), Entry(6, 1)}}};
    std::string error;
    const auto reply = GiftCatalogue::Read(body, GiftCatalogue::Kind::Gift, &error);
    ASSERT_TRUE(reply) << error;
    EXPECT_FALSE(reply->noData);
    EXPECT_EQ(reply->tab, c.tab);
    ASSERT_EQ(reply->entries.size(), 2u);
    EXPECT_EQ(reply->entries[0].id, "5");
    // A catalogue entry has not been sent by anyone, so its sender is -1, which is no seat number.
    EXPECT_EQ(reply->entries[0].sender, -1);
    EXPECT_EQ(reply->entries[0].price, 1500) << "cut toward zero";
    // The images list keeps the order of the entries, so the same index means the same gift in
    // both.
    EXPECT_EQ(reply->images[1].id, "6");
  }
}

TEST(GiftCatalogueTest, RepliesWithoutEntriesAreNoDataAndBadEntriesDropTheReply) {
  // ok tells whether Read returns a reply at all, and noData whether that reply is a valid one
  // without gifts. An empty object counts as no data, but an object with other keys and no
  // "response" is an error. One bad entry is enough to lose the good ones beside it, as in the
  // fraction row.
  struct Case {
    const char* name;
    Json body;
    bool ok;
    bool noData;
  } cases[] = {
      {"{}", Json::object(), true, true},
      {"empty response", {{"response", Json::array()}}, true, true},
      {"no response", {{"other", 1}}, false, false},
      {"id above 16 bits", {{"response", {Entry(40000, 3), Entry(40001, 3)}}}, true, false},
      {"id of a fraction", {{"response", {Entry(5, 3), Entry(5.5, 3)}}}, false, false},
      {"id as text", {{"response", {Entry("5", 3)}}}, false, false},
      {"id beyond int32", {{"response", {Entry(int64_t{1} << 40, 3)}}}, false, false},
      {"missing key", {{"response", {Json{{"id", 5}, {"category_id", 3}}}}}, false, false},
      {"entry not an object", {{"response", {5}}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto reply = GiftCatalogue::Read(c.body, GiftCatalogue::Kind::Gift, &error);
    ASSERT_EQ(reply.has_value(), c.ok) << error;
    if (reply) {
      EXPECT_EQ(reply->noData, c.noData);
    } else {
      // A refused reply has to give a reason, since the caller has nothing else to report.
      EXPECT_FALSE(error.empty());
    }
  }
  std::string error;
  const auto big = GiftCatalogue::Read({{"response", {Entry(40000, 3)}}}, GiftCatalogue::Kind::Gift, &error);
  ASSERT_TRUE(big);
  // As a signed 16-bit number 40000 would turn into -25536, so the id must be kept wider than that
  // on its way to text.
  EXPECT_EQ(big->entries[0].id, "40000");
}

TEST(GiftCatalogueTest, EmoticonEntriesNeedNoCategory) {
  const Json entry = {{"id", 33000}, {"frame", 4}, {"width", 1}, {"height", 1}, {"image_version", 1}, {"price", 0}};
  std::string error;
  const auto reply = GiftCatalogue::Read({{"response", {entry}}}, GiftCatalogue::Kind::Emoticon, &error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(reply->entries[0].id, "33000");
  // The same entry fails as a gift, because a gift reply needs category_id to choose its tab.
  EXPECT_FALSE(GiftCatalogue::Read({{"response", {entry}}}, GiftCatalogue::Kind::Gift, &error));
}

// Each sheet as its id and the names of its frames.
std::vector<std::pair<int32_t, std::vector<std::string>>> Described(const std::vector<AnimationExtra>& sheets) {
  // Flattening the sheets to plain pairs lets the tests compare ids, frame names and their order
  // with one equality check.
  std::vector<std::pair<int32_t, std::vector<std::string>>> out;
  for (const AnimationExtra& sheet : sheets) {
    std::vector<std::string> frames;
    for (const Picture& p : sheet.SpriteArray) frames.push_back(p->name);
    out.emplace_back(sheet.Id, frames);
  }
  return out;
}

TEST(GiftCatalogueTest, SheetsAreTheBundlesNumberedFramesFromTheFirstToTheFirstGap) {
  // The names come in mixed order to show the sorting. Sheet 12 is given frames 2, 0, 1 and 10 and
  // comes out as 0, 1, 2, since counting stops at the missing 3. Ids and frame numbers with
  // leading zeros are refused, as are id 0, negative ids and ids above 32767.
  const auto sheets = GiftCatalogue::SheetsOf({
      "gift_12_2", "gift_12_0", "gift_12_1", "gift_12_10",  // 10 after the gap at 3
      "gift_5_1",                                           // no frame 0: no sheet
      "gift_7_0",                                           // one frame
      "emoticon_3_1", "emoticon_3_0",
      "gift_012_0", "gift_7_01", "gift_0_0", "gift_32768_0", "gift_-1_0", "gift_9", "gift_9_x",  // not frames
      "card_1", "emoticon_gift_1_0",
  });
  using Sheet = std::pair<int32_t, std::vector<std::string>>;
  // Sheets are ordered by id and not by first appearance, so 7 comes before 12.
  EXPECT_EQ(Described(sheets.gifts), (std::vector<Sheet>{{7, {"gift_7_0"}},
                                                          {12, {"gift_12_0", "gift_12_1", "gift_12_2"}}}));
  EXPECT_EQ(Described(sheets.emoticons), (std::vector<Sheet>{{3, {"emoticon_3_0", "emoticon_3_1"}}}));
  // Named pictures: the sprite library draws them from the bundle.
  EXPECT_EQ(sheets.gifts[0].SpriteArray[0]->pixels, nullptr);
}

TEST(GiftSendCheckTest, TheChipsDecideWhichSendButtonsTakePresses) {
  using B = GiftSendCheck::Buttons;
  // The price is 1000 and three players are seated, so sending to everyone takes 3000 chips and
  // 2999 pays for one receiver only. In the expected flags the first two follow the selection and
  // the last two follow the chips. That is why the row with nothing selected still has the last
  // two set.
  struct Case {
    const char* name;
    int gift;
    int category;
    int64_t chips;
    int players;
    B expected;
  } cases[] = {
      {"covers everyone", 5, 3, 3000, 3, {true, true, true, true}},
      {"between price and price x players", 5, 3, 2999, 3, {true, true, true, false}},
      {"exactly the price", 5, 3, 1000, 3, {true, true, true, false}},
      {"below the price", 5, 3, 999, 3, {true, true, false, false}},
      {"action never to everyone", 12, 4, 5000, 3, {true, false, true, true}},
      {"nothing selected", 0, 3, 5000, 3, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GiftSendCheck::Check(c.gift, c.category, platform::Decimal(c.chips), 1000, c.players), c.expected);
  }
}

TEST(ActionGiftTest, FlightAndHitFramesOfASheet) {
  // flightEnd is the first frame after the flight, so it is length minus frameHit: 20 - 7 = 13
  // leaves frames 0 to 12 for flying. It does not go below 1, which keeps one flight frame even
  // when the hit uses the whole sheet. hitStart is empty when there are no hit frames or more than
  // the sheet has.
  struct Case {
    int length;
    int frameHit;
    int flightEnd;
    std::optional<int> hitStart;
  } cases[] = {
      {20, 7, 13, 13},         // flies 0-12, hits from 13
      {20, 0, 20, std::nullopt},  // flies with every frame, nothing at the receiver
      {20, 20, 1, 0},
      {20, 28, 1, std::nullopt},  // more hit frames than the sheet has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + "/" + std::to_string(c.frameHit));
    EXPECT_EQ(ActionGift::FlightEnd(c.length, c.frameHit), c.flightEnd);
    EXPECT_EQ(ActionGift::HitStart(c.length, c.frameHit), c.hitStart);
  }
  EXPECT_EQ(ActionGift::FrameHit("12"), 7);
  EXPECT_EQ(ActionGift::FrameHit("61"), 21);
  // An id without a hit count gives 0, which by the table above means that the whole sheet is used
  // for the flight.
  EXPECT_EQ(ActionGift::FrameHit("99"), 0);
  EXPECT_TRUE(ActionGift::HasSound("21"));
  EXPECT_FALSE(ActionGift::HasSound("60"));
}

}  // namespace
}  // namespace table_common
