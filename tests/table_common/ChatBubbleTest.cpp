/*
 * Checks a chat bubble in the panel: wrapping, size, time stamp and colours. The wrapping, size
 * and time functions need no scene, so they are called directly, with a measurer that gives each
 * code unit the same width. The last test runs them together through setString on a real bubble,
 * where the rows and the widest line found by the wrapping decide the size.
 */
#include "table_common/ChatBubble.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ChatTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace {

using test::FixedWidth;

std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ChatBubbleWrapTest, WordsFillLinesNarrowerThan750AndLongWordsBreakWhereTheyOverflow) {
  const std::string smile = "\xF0\x9F\x98\x80";
  const std::string a9 = "aaaaaaaaa";
  struct Case {
    const char* name;
    float perUnit;
    std::string in;
    std::string out;
    // Counts lines, not breaks, so even an empty text has one row.
    int rows;
  } cases[] = {
      {"short sentence: each word and a space", 10, "halo semua", "halo semua ", 1},
      {"empty words keep the spacing", 10, "a  b", "a  b ", 1},
      {"the word that reaches 750 starts a new line", 10, Rep(a9 + " ", 7) + "bbbbbbbbb", Rep(a9 + " ", 7) + "\nbbbbbbbbb ", 2},
      {"one word of 40: broken only where it passes 750", 20, Rep("x", 40), Rep("x", 37) + "\n" + Rep("x", 3), 2},
      {"one word that fits stays whole, no space", 10, Rep("x", 40), Rep("x", 40), 1},
      {"a word of 40 in a sentence breaks and is followed by a space", 20, "hi " + Rep("x", 40) + " there",
       "hi " + Rep("x", 34) + "\n" + Rep("x", 6) + " there ", 2},
      {"a word of 30 code units moves whole", 20, "hi " + Rep("w", 20) + " " + Rep("y", 30),
       "hi " + Rep("w", 20) + " \n" + Rep("y", 30) + " ", 2},
      {"a trailing space that alone overflows is dropped at the break", 11,
       Rep("A", 30) + " " + Rep("B", 30) + " CCCCCC DDDDD EEEEE",
       Rep("A", 30) + " " + Rep("B", 30) + " CCCCCC\nDDDDD EEEEE ", 2},
      {"16 emoji are 32 code units: broken between two emoji", 25, "hi " + Rep(smile, 16) + " z",
       "hi " + Rep(smile, 13) + "\n" + Rep(smile, 3) + " z ", 2},
      {"empty text", 10, "", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChatBubble::Wrapped w = ChatBubble::WrapText(c.in, FixedWidth(c.perUnit));
    EXPECT_EQ(w.text, c.out);
    EXPECT_EQ(w.rows, c.rows);
  }
}

TEST(ChatBubbleWrapTest, SizeFollowsTheLabelWidthAndRows) {
  struct Case {
    float width;
    int rows;
    bool isMe;
    // The picture is the label plus 50 each way: 200 wide becomes 250, and two rows become 90 + 50
    // = 140. A label of 20 would give 70, so the least width of 100 applies.
    platform::ui::Vec2 picture, outer;
  } cases[] = {
      {0, 1, true, {100, 80}, {100, 80}},       // at least 100 wide; 1 row is 30
      {20, 1, false, {100, 80}, {100, 100}},    // other players' bubbles are 20 taller
      {200, 2, true, {250, 140}, {250, 140}},   // 2 rows: (2 + 1) x 30
      {700, 3, false, {750, 170}, {750, 190}},  // 3 rows: (3 + 1) x 30
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.rows));
    EXPECT_EQ(ChatBubble::PictureSize(c.width, c.rows), c.picture);
    EXPECT_EQ(ChatBubble::OuterSize(c.width, c.rows, c.isMe), c.outer);
  }
}

TEST(ChatBubbleWrapTest, TimeIsTwelveHourWithTwoDigitsAndTheMark) {
  struct Case {
    int hour, minute;
    const char* out;
  } cases[] = {{0, 5, "12:05 AM"}, {9, 7, "09:07 AM"}, {12, 30, "12:30 PM"}, {23, 59, "11:59 PM"}};
  // Hour 0 is shown as 12 AM and hour 12 as 12 PM; later hours lose twelve, so 23 becomes 11.
  for (const auto& c : cases) {
    std::tm t{};
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    EXPECT_EQ(ChatBubble::FormatTime(t), c.out);
  }
}

class ChatBubbleTest : public test::ChatTable {};

TEST_F(ChatBubbleTest, SetStringWrapsColoursSizesAndStampsTheBubble) {
  foundation::GlobalVariable::gameCode = "DMQ";
  LoadChat();
  auto& bubble = ChatBubble::Create(ChatList(), "b", true);
  // Has to be set before setString, which sizes the bubble: for another player the outer height is
  // 160 instead of 140.
  bubble.isMe = false;
  bubble.setString("hi " + Rep("x", 80));  // 83 units at 10: one break

  // A line inside a broken word may reach 750 exactly: 3 + 72 units at 10. The other 8 letters go
  // to the second row, followed by the space.
  EXPECT_EQ(bubble.chatText_->text, "hi " + Rep("x", 72) + "\n" + Rep("x", 8) + " ");
  // The widest line is 750, two rows: (2 + 1) x 30.
  EXPECT_EQ(bubble.chatBubble_->rect.size, (platform::ui::Vec2{800, 140}));
  EXPECT_EQ(bubble.chatBubbleRT_->rect.size, (platform::ui::Vec2{800, 160}));
  EXPECT_EQ(bubble.chatText_->color, (platform::ui::Color{70 / 255.f, 25 / 255.f, 70 / 255.f, 1}));
  EXPECT_EQ(bubble.usernameText_->color, platform::ui::Color{});
  // The stamp comes from the clock, so the test checks its form and not its value.
  EXPECT_TRUE(std::regex_match(bubble.chatTime_->text, std::regex("(0[1-9]|1[0-2]):[0-5][0-9] (AM|PM)")))
      << bubble.chatTime_->text;
}

}  // namespace
}  // namespace table_common
