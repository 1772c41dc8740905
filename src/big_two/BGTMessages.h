/*
 * Plain value records, each with a static JsonFields that pairs JSON keys with member pointers;
 * the generic record code fills a struct by that list. A member left out of the list is not filled
 * from JSON, and an absent key leaves the initializer standing, so initializers such as -1 for a
 * seat carry meaning. Which keys must be present is decided by the readers, not here;
 * std::optional is used where absence itself has to be seen. A new key needs a member, an entry in
 * JsonFields and, if mandatory, its name in the reader's required list.
 */
#pragma once
// The bodies of the Big Two server's events as the table reads them, one
// record per event; keys as the server spells them. BGTMessageReader checks
// each body whole before a handler sees it.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/JsonRecord.h"

namespace big_two {

using CardIds = std::vector<int32_t>;

// One occupied seat of "got_join_room".
struct JoinRoomPlayer {
  // 0 to 3 and unique within an accepted message, so it can identify the player.
  int32_t seat = 0;
  // 64 bits wide, like userid in JoinTableMessage; storing it in an int32_t could cut it.
  int64_t id = 0;
  std::string name;
  platform::Decimal credit;
  // At most 13; the reader sets no lower bound.
  int32_t card_remain = 0;
  int32_t avatar = 0;
  std::string oauth;
  int32_t gift = -1;
  // The member pointers carry the types, so changing a member's type also changes what its key is
  // read as.
  static auto JsonFields() {
    using R = JoinRoomPlayer;
    return std::tuple{platform::Field("seat", &R::seat),       platform::Field("id", &R::id),
                      platform::Field("name", &R::name),       platform::Field("credit", &R::credit),
                      platform::Field("card_remain", &R::card_remain), platform::Field("avatar", &R::avatar),
                      platform::Field("oauth", &R::oauth),     platform::Field("gift", &R::gift)};
  }
};

// `players` may hold fewer than four entries and in any order: find a player by `seat`, not by the
// index in the list.
struct JoinRoomMessage {
  // May also be sent as -1, so test it before using it as an index.
  int32_t turn = -1;
  float turn_time = 0;  // the reader truncates it to whole seconds
  bool seated = false;
  std::vector<JoinRoomPlayer> players;
  static auto JsonFields() {
    using R = JoinRoomMessage;
    return std::tuple{platform::Field("turn", &R::turn), platform::Field("turn_time", &R::turn_time),
                      platform::Field("seated", &R::seated), platform::Field("players", &R::players)};
  }
};

// "got_join_table": every key may be absent. The new seat's player is there
// when "broadcast" is true; the field when "turn" names a seat.
struct JoinTableMessage {
  // "broadcast" is in the body at all, whatever its value.
  bool broadcastPresent = false;
  // Absent, false and true can be told apart; the reader treats absent like false when it decides
  // whether the new seat's keys are needed.
  std::optional<bool> broadcast;
  std::optional<std::string> username;
  // When sent it is 0 to 3. -1 is refused, so only absence can say that there is no such seat.
  std::optional<int32_t> mysit;
  // Unlike mysit this may be sent as -1, so "a seat has the turn" takes two tests: a value is
  // there, and it is not -1.
  std::optional<int32_t> turn;
  // Certain to hold a value only when `turn` names a seat, and then within 0 to 799.
  std::optional<int32_t> field_power;
  // When `turn` names a seat: at most four fields of at most 13 cards, with no card repeated
  // across them. Otherwise the reader has not checked it.
  std::vector<CardIds> field_card;
  // This and the members below are checked only when `broadcast` is true. Without it seatid may
  // still be -1 and must not be used as an index.
  int32_t seatid = -1;
  int64_t userid = 0;
  platform::Decimal chip;
  int32_t card_remain = 0;
  int32_t avatar = 0;
  std::string oauth;
  // broadcastPresent is not listed: ReadJoinTable sets it from the raw body once the record is
  // filled.
  static auto JsonFields() {
    using R = JoinTableMessage;
    return std::tuple{platform::Field("broadcast", &R::broadcast), platform::Field("username", &R::username),
                      platform::Field("mysit", &R::mysit),         platform::Field("turn", &R::turn),
                      platform::Field("field_power", &R::field_power), platform::Field("field_card", &R::field_card),
                      platform::Field("seatid", &R::seatid),       platform::Field("userid", &R::userid),
                      platform::Field("chip", &R::chip),           platform::Field("card_remain", &R::card_remain),
                      platform::Field("avatar", &R::avatar),       platform::Field("oauth", &R::oauth)};
  }
};

// An accepted message may still carry -1 here.
struct StandMessage {
  int32_t seatid = -1;
  static auto JsonFields() { return std::tuple{platform::Field("seatid", &StandMessage::seatid)}; }
};

struct SyncTimeMessage {
  int32_t turnaction = -1;
  // -3600 to 3600, so subtracting from it or showing it has to allow for negative values.
  float timeremain = 0;
  int32_t isplay = 0;  // read only when "timeremain" is above 0
  static auto JsonFields() {
    using R = SyncTimeMessage;
    return std::tuple{platform::Field("turnaction", &R::turnaction), platform::Field("timeremain", &R::timeremain),
                      platform::Field("isplay", &R::isplay)};
  }
};

struct CardsMessage {
  // At most 13 different ids; may be empty.
  CardIds cards;
  std::vector<int32_t> cardremain;  // per seat; a negative count counts as 0
  // At most four entries, whose values the reader does not restrict.
  std::vector<int32_t> last_action;
  static auto JsonFields() {
    using R = CardsMessage;
    return std::tuple{platform::Field("cards", &R::cards), platform::Field("cardremain", &R::cardremain),
                      platform::Field("last_action", &R::last_action)};
  }
};

struct AutoPlayMessage {
  // The key "auto" is a C++ keyword, so the member has to be named differently.
  bool autoPlay = false;
  bool idle = false;
  static auto JsonFields() {
    using R = AutoPlayMessage;
    return std::tuple{platform::Field("auto", &R::autoPlay), platform::Field("idle", &R::idle)};
  }
};

struct PlayNowMessage {
  // Zero is accepted, a negative amount is not.
  platform::Decimal buyin;
  int32_t tableid = 0;
  static auto JsonFields() {
    using R = PlayNowMessage;
    return std::tuple{platform::Field("buyin", &R::buyin), platform::Field("tableid", &R::tableid)};
  }
};

struct ChatMessage {
  int32_t sit = -1;  // -1: the table itself
  std::string newchat;
  static auto JsonFields() {
    using R = ChatMessage;
    return std::tuple{platform::Field("sit", &R::sit), platform::Field("newchat", &R::newchat)};
  }
};

// Nested in SendGiftMessage. Its keys are required by a separate check in ReadSendGift, so a key
// added here may need adding there.
struct GiftItem {
  int64_t id = 0;
  int32_t category_id = 0;
  int32_t image_version = 0;
  static auto JsonFields() {
    using R = GiftItem;
    return std::tuple{platform::Field("id", &R::id), platform::Field("category_id", &R::category_id),
                      platform::Field("image_version", &R::image_version)};
  }
};
struct SendGiftMessage {
  int32_t sender = -1;
  // Zero to four seats; loop over it rather than counting on a first entry.
  std::vector<int32_t> receiver;
  GiftItem gift;
  static auto JsonFields() {
    using R = SendGiftMessage;
    return std::tuple{platform::Field("sender", &R::sender), platform::Field("receiver", &R::receiver),
                      platform::Field("gift", &R::gift)};
  }
};

// The reader asks for these keys but bounds none of the numbers, so a zero width or frame count
// can arrive. `price` is a whole number, unlike the Decimal amounts of other records.
struct EmoticonItem {
  int64_t id = 0;
  int32_t frame = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t image_version = 0;
  int64_t price = 0;
  static auto JsonFields() {
    using R = EmoticonItem;
    return std::tuple{platform::Field("id", &R::id),         platform::Field("frame", &R::frame),
                      platform::Field("width", &R::width),   platform::Field("height", &R::height),
                      platform::Field("image_version", &R::image_version), platform::Field("price", &R::price)};
  }
};
struct SendEmoticonMessage {
  // The default is not a valid sender: an accepted message has 0 to 3.
  int32_t sender = -1;
  EmoticonItem emoticon;
  static auto JsonFields() {
    using R = SendEmoticonMessage;
    return std::tuple{platform::Field("sender", &R::sender), platform::Field("emoticon", &R::emoticon)};
  }
};

// The ids are not compared with each other, so two entries of one list may share an id.
struct AvatarEntry {
  int32_t id = 0;
  std::string path;
  static auto JsonFields() {
    return std::tuple{platform::Field("id", &AvatarEntry::id), platform::Field("path", &AvatarEntry::path)};
  }
};

struct PrepareMessage {
  bool success = false;
  static auto JsonFields() { return std::tuple{platform::Field("success", &PrepareMessage::success)}; }
};

struct PreRoundStartMessage {
  std::vector<int32_t> in_play;  // per seat; may be absent
  // 0 to 3600 with its fraction kept; the truncation done for turn_time in JoinRoomMessage is not
  // applied here.
  float turnsecond = 0;
  int32_t current_seat = -1;
  static auto JsonFields() {
    using R = PreRoundStartMessage;
    return std::tuple{platform::Field("in_play", &R::in_play), platform::Field("turnsecond", &R::turnsecond),
                      platform::Field("current_seat", &R::current_seat)};
  }
};

struct RoundStartMessage {
  std::optional<int32_t> current_seat;  // absent: only the deal sound
  // At most 13 different cards; fewer, or none, also pass the reader.
  CardIds hands;
  static auto JsonFields() {
    using R = RoundStartMessage;
    return std::tuple{platform::Field("current_seat", &R::current_seat), platform::Field("hands", &R::hands)};
  }
};

struct TurnActionMessage {
  int32_t sit = -1;
  // -1 is accepted when no seat follows.
  int32_t next_turn = -1;
  bool win = false;
  CardIds card_action;  // empty: a pass
  // Up to four entries, possibly fewer, so check the size before taking a seat's entry.
  std::vector<int32_t> last_action;
  bool boom = false;
  int32_t card_power = 0;  // read for plays only
  static auto JsonFields() {
    using R = TurnActionMessage;
    return std::tuple{platform::Field("sit", &R::sit),           platform::Field("next_turn", &R::next_turn),
                      platform::Field("win", &R::win),           platform::Field("card_action", &R::card_action),
                      platform::Field("last_action", &R::last_action), platform::Field("boom", &R::boom),
                      platform::Field("card_power", &R::card_power)};
  }
};

// Adding up `credits` has to leave out entries of -1, which are a marker and no amount.
struct RoundEndMessage {
  std::vector<platform::Decimal> credits;  // per seat; -1 not in the round
  platform::Decimal total_fee;
  CardIds winner_cards;  // 13: a dragon
  static auto JsonFields() {
    using R = RoundEndMessage;
    return std::tuple{platform::Field("credits", &R::credits), platform::Field("total_fee", &R::total_fee),
                      platform::Field("winner_cards", &R::winner_cards)};
  }
};

struct TableInfo {
  std::string name;
  // The stake and both buy-in limits are each refused when negative; the reader does not compare
  // them with one another.
  platform::Decimal stake;
  float timer = 0;
  // 3 or 4 in an accepted message; the 4 here matters only for a record that was not read from a
  // body.
  int32_t max_player = 4;
  platform::Decimal min_buy;
  platform::Decimal max_buy;
  int64_t roundid = 0;
  static auto JsonFields() {
    using R = TableInfo;
    return std::tuple{platform::Field("name", &R::name),       platform::Field("stake", &R::stake),
                      platform::Field("timer", &R::timer),     platform::Field("max_player", &R::max_player),
                      platform::Field("min_buy", &R::min_buy), platform::Field("max_buy", &R::max_buy),
                      platform::Field("roundid", &R::roundid)};
  }
};
// The keys inside `table` are required by a second check in ReadTable, since the first covers only
// "version" and "table".
struct TableMessage {
  std::string version;
  TableInfo table;
  static auto JsonFields() {
    return std::tuple{platform::Field("version", &TableMessage::version), platform::Field("table", &TableMessage::table)};
  }
};

// The same 64-bit id as TableInfo::roundid, sent alone; the reader sets no range.
struct RoundMessage {
  int64_t roundid = 0;
  static auto JsonFields() { return std::tuple{platform::Field("roundid", &RoundMessage::roundid)}; }
};

// Zero is a valid amount. The -1 marker of RoundEndMessage::credits has no place here, as
// negatives are refused.
struct UpdateChipTableMessage {
  std::vector<platform::Decimal> chip;  // per seat
  static auto JsonFields() { return std::tuple{platform::Field("chip", &UpdateChipTableMessage::chip)}; }
};

}  // namespace big_two
