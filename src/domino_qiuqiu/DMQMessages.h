#pragma once
// The QiuQiu table's wire records: the server bodies the table reads and the
// requests it sends, fields in the order they travel. Identifiers are exact
// integers and every amount, in-round ones too, is an exact decimal.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/JsonRecord.h"
#include "table_common/TableRequests.h"

namespace qiuqiu {

// ---- Server records ----------------------------------------------------------

// "join_room": the room state.
struct FromServerJoinRoomOkJSON {
  int32_t roomid = 0;
  std::string gameId;
  int64_t roundId = 0;
  std::string roomname;
  platform::Decimal stake;
  platform::Decimal minBuy;
  platform::Decimal maxBuy;
  int32_t timer = 0;  // seconds; 7 marks a fast table
  int32_t currentState = 0;
  platform::Decimal currentTotalBet;
  std::vector<platform::Decimal> currentBetPool;
  platform::Decimal currentBet;
  int32_t firstTurnSeatid = 0;
  int32_t currentTurnSeatid = 0;
  float currentTimerRemaining = 0;  // seconds
  int32_t lastAction = 0;
  int32_t maxPlayer = 0;
  platform::Decimal jackpot;
  static auto JsonFields() {
    using R = FromServerJoinRoomOkJSON;
    using platform::Field;
    return std::tuple{Field("roomid", &R::roomid),
                      Field("gameId", &R::gameId),
                      Field("roundId", &R::roundId),
                      Field("roomname", &R::roomname),
                      Field("stake", &R::stake),
                      Field("minBuy", &R::minBuy),
                      Field("maxBuy", &R::maxBuy),
                      Field("timer", &R::timer),
                      Field("currentState", &R::currentState),
                      Field("currentTotalBet", &R::currentTotalBet),
                      Field("currentBetPool", &R::currentBetPool),
                      Field("currentBet", &R::currentBet),
                      Field("firstTurnSeatid", &R::firstTurnSeatid),
                      Field("currentTurnSeatid", &R::currentTurnSeatid),
                      Field("currentTimerRemaining", &R::currentTimerRemaining),
                      Field("lastAction", &R::lastAction),
                      Field("maxPlayer", &R::maxPlayer),
                      Field("jackpot", &R::jackpot)};
  }
};

// A seated player of the join reply ("players").
struct DMQPlayerStat {
  int32_t uid = 0;
  std::string username;
  int32_t avatar = 0;
  std::string oauthid;
  platform::Decimal chip;
  int32_t seatid = 0;
  bool isfold = false;
  int32_t lastaction = 0;  // -1 none
  int32_t cardCount = 0;
  std::vector<int32_t> playerCard;
  platform::Decimal currentBet;
  int32_t itemGift = 0;  // 0 none
};

// A watcher of the table.
struct DMQPlayerClient {
  int32_t UID = 0;
  std::string Username;
  friend bool operator==(const DMQPlayerClient&, const DMQPlayerClient&) = default;
};

// "player_join".
struct FromServerPlayerJoinJSON {
  int32_t uid = 0;
  std::string username;
  platform::Decimal chip;  // the seat's buy-in
  int32_t seatid = 0;
  int32_t avatar = 0;
  std::string oauthid;
  int32_t firstTurnSeatID = 0;
  static auto JsonFields() {
    using R = FromServerPlayerJoinJSON;
    using platform::Field;
    return std::tuple{Field("uid", &R::uid),
                      Field("username", &R::username),
                      Field("chip", &R::chip),
                      Field("seatid", &R::seatid),
                      Field("avatar", &R::avatar),
                      Field("oauthid", &R::oauthid),
                      Field("firstTurnSeatID", &R::firstTurnSeatID)};
  }
};

// "player_reconnect".
struct FromServerPlayerReconnectJSON {
  int32_t seatid = 0;
  std::vector<int32_t> cards;
  bool isAuto = false;
  static auto JsonFields() {
    using R = FromServerPlayerReconnectJSON;
    using platform::Field;
    return std::tuple{Field("seatid", &R::seatid), Field("cards", &R::cards), Field("isAuto", &R::isAuto)};
  }
};

// "player_stand".
struct FromServerPlayerStandJSON {
  int32_t uid = 0;
  int32_t seatid = 0;
  static auto JsonFields() {
    using R = FromServerPlayerStandJSON;
    using platform::Field;
    return std::tuple{Field("uid", &R::uid), Field("seatid", &R::seatid)};
  }
};

// "client_exit".
struct FromServerClientExitJSON {
  int32_t uid = 0;
  static auto JsonFields() { return std::tuple{platform::Field("uid", &FromServerClientExitJSON::uid)}; }
};

// "gamestate_newround": seatids parallel to uids.
struct FromServerNewRoundJSON {
  int64_t roundId = 0;
  platform::Decimal totalBet;
  std::vector<int32_t> uids;
  std::vector<int32_t> seatids;
  int32_t firstTurn = 0;
  static auto JsonFields() {
    using R = FromServerNewRoundJSON;
    using platform::Field;
    return std::tuple{Field("roundId", &R::roundId), Field("totalBet", &R::totalBet), Field("uids", &R::uids),
                      Field("seatids", &R::seatids), Field("firstTurn", &R::firstTurn)};
  }
};

// "gamestate_phase2", "gamestate_actiondone", "gamestate_showcard".
struct FromServerPhaseBet {
  platform::Decimal currentBet;
  platform::Decimal totalBet;
  std::vector<platform::Decimal> betpool;
  static auto JsonFields() {
    using R = FromServerPhaseBet;
    using platform::Field;
    return std::tuple{Field("currentBet", &R::currentBet), Field("totalBet", &R::totalBet),
                      Field("betpool", &R::betpool)};
  }
};

// "player_card".
struct FromServerPlayerCardJSON {
  int32_t uid = 0;
  int32_t seatid = 0;
  std::vector<int32_t> cards;
  static auto JsonFields() {
    using R = FromServerPlayerCardJSON;
    using platform::Field;
    return std::tuple{Field("uid", &R::uid), Field("seatid", &R::seatid), Field("cards", &R::cards)};
  }
};

// "player_action": action 0 check, 1 call, 2 raise, 3 fold, 4 all-in.
struct FromServerPlayerActionJSON {
  int32_t action = 0;
  int32_t seatid = 0;
  platform::Decimal raisebet;           // after a raise or all-in: the seat's bet in this betting round
  platform::Decimal playerCurrentChip;  // the seat's chips after the action
  static auto JsonFields() {
    using R = FromServerPlayerActionJSON;
    using platform::Field;
    return std::tuple{Field("action", &R::action), Field("seatid", &R::seatid), Field("raisebet", &R::raisebet),
                      Field("playerCurrentChip", &R::playerCurrentChip)};
  }
};

// "player_jackpot": `seatids` is the one winning seat.
struct FromServerPlayerJackpotJSON {
  int32_t seatids = 0;
  platform::Decimal jackpotWin;
  platform::Decimal currentJackpot;
  static auto JsonFields() {
    using R = FromServerPlayerJackpotJSON;
    using platform::Field;
    return std::tuple{Field("seatids", &R::seatids), Field("jackpotWin", &R::jackpotWin),
                      Field("currentJackpot", &R::currentJackpot)};
  }
};

// "player_chat".
struct FromServerPlayerChatJSON {
  int32_t roomid = 0;
  int32_t uid = 0;
  std::string msg;
  static auto JsonFields() {
    using R = FromServerPlayerChatJSON;
    using platform::Field;
    return std::tuple{Field("roomid", &R::roomid), Field("uid", &R::uid), Field("msg", &R::msg)};
  }
};

// "player_emoticon".
struct FromServerPlayerEmoticonJSON {
  int32_t roomid = 0;
  int32_t uid = 0;
  int32_t emotId = 0;
  static auto JsonFields() {
    using R = FromServerPlayerEmoticonJSON;
    using platform::Field;
    return std::tuple{Field("roomid", &R::roomid), Field("uid", &R::uid), Field("emotId", &R::emotId)};
  }
};

// "send_gift": `receiver` holds user ids; `currentChip` the sender's chips
// after paying.
struct FromServerPlayerGiftJSON {
  int32_t roomid = 0;
  int32_t sender = 0;
  int32_t giftId = 0;
  std::vector<int32_t> receiver;
  platform::Decimal currentChip;
  int32_t price = 0;
  int32_t category = 0;
  static auto JsonFields() {
    using R = FromServerPlayerGiftJSON;
    using platform::Field;
    return std::tuple{Field("roomid", &R::roomid),           Field("sender", &R::sender),
                      Field("giftId", &R::giftId),           Field("receiver", &R::receiver),
                      Field("currentChip", &R::currentChip), Field("price", &R::price),
                      Field("category", &R::category)};
  }
};

// One entry of "player_win" winners: entry 0 the main pot, later ones the
// side pots; currentChip is the winner's chips before this payout.
struct DMQWinner {
  int32_t seatid = 0;
  platform::Decimal betwin;
  platform::Decimal fee;
  platform::Decimal currentChip;
};

// One entry of "player_status".
struct DMQSeatChip {
  int32_t seatid = 0;
  platform::Decimal chip;
};

// ---- Requests ------------------------------------------------------------------

// "join_room", when the connection opens.
struct JoinRoomJSON {
  int32_t roomid = 0;
  int32_t uid = 0;
  std::string sessionId;
  std::string userKey;
  std::string guid;
  std::string deviceId;
  std::string lang_code;  // "en" or "id"
  static auto JsonFields() {
    using R = JoinRoomJSON;
    using platform::Field;
    return std::tuple{Field("roomid", &R::roomid),      Field("uid", &R::uid),   Field("sessionId", &R::sessionId),
                      Field("userKey", &R::userKey),    Field("guid", &R::guid), Field("deviceId", &R::deviceId),
                      Field("lang_code", &R::lang_code)};
  }
};

// "user_profile", after "user_reconnect".
struct UserDataJSON {
  std::string sessionId;
  std::string userKey;
  static auto JsonFields() {
    using R = UserDataJSON;
    using platform::Field;
    return std::tuple{Field("sessionId", &R::sessionId), Field("userKey", &R::userKey)};
  }
};

// "player_join": the buy-in as decimal text.
struct PlayerJoinJSON {
  platform::Decimal chip;
  int32_t uid = 0;
  int32_t seatid = 0;
  bool autoBuy = false;
  std::string sessionId;
  std::string userKey;
  static auto JsonFields() {
    using R = PlayerJoinJSON;
    using platform::Field;
    return std::tuple{Field("chip", &R::chip),           Field("uid", &R::uid),
                      Field("seatid", &R::seatid),       Field("auto", &R::autoBuy),
                      Field("sessionId", &R::sessionId), Field("userKey", &R::userKey)};
  }
};

// "player_action": the local player's action and, for a raise or all-in
// from the slider, its total bet.
struct PlayerActionJSON {
  int32_t action = 0;
  // A double: every whole amount up to 2^53 goes out exact.
  double raisebet = 0;
  static auto JsonFields() {
    using R = PlayerActionJSON;
    using platform::Field;
    return std::tuple{Field("action", &R::action), Field("raisebet", &R::raisebet)};
  }
};

using PlayerChatJSON = table_common::ChatRequest;
using PlayerEmoticonJSON = table_common::EmoticonRequest;
// "send_gift": receivers by user id.
using PlayerGiftJSON = table_common::GiftRequest;
using RequestProfileJSON = table_common::ProfileRequest;

}  // namespace qiuqiu
