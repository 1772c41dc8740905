#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQMessages.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "table_common/MessageFields.h"

namespace qiuqiu {

// Reads the QiuQiu server's bodies into records, checking the whole body
// before anything is stored: keys the table needs present and of their type,
// decimal text where money travels as text, tiles 0 to 27 (at most four),
// seats inside the table (`seats`: 7 or 4; -1 where a seat may be none),
// seat counts 7 or 4, lists no longer than the table. Record keys missing
// from a body read as their defaults. Each reader returns nullopt with the
// reason in `error`, naming the key, at the first fault; the caller logs it
// with the event and drops the message.
struct DMQMessageReader {
  static constexpr int32_t kMaxSeats = 7;
  static constexpr size_t kMaxTiles = 4;

  // The body's "code": absent (or null), a number (as its number text) or a
  // string; anything else is `bad`.
  using Code = table_common::message::ErrorCode;
  static Code ReadCode(const platform::Json& body);

  struct JoinRoom {
    FromServerJoinRoomOkJSON room;
    std::string serverVersion;
    platform::Decimal chip;  // the local player's chip balance
    std::vector<DMQPlayerClient> clients;
    std::vector<DMQPlayerStat> players;
  };
  struct UserReconnect {
    std::string sessionId;
    std::string userKey;
  };
  using PlayNow = table_common::message::PlayNowTable;

  static std::optional<JoinRoom> ReadJoinRoom(const platform::Json& body, std::string& error);
  static std::optional<platform::Decimal> ReadUserChip(const platform::Json& body, std::string& error);
  static std::optional<UserReconnect> ReadUserReconnect(const platform::Json& body, std::string& error);
  // "client_join": a watcher.
  static std::optional<DMQPlayerClient> ReadClient(const platform::Json& body, std::string& error);
  static std::optional<FromServerPlayerJoinJSON> ReadPlayerJoin(const platform::Json& body, int32_t seats,
                                                                std::string& error);
  static std::optional<FromServerPlayerReconnectJSON> ReadPlayerReconnect(const platform::Json& body, int32_t seats,
                                                                          std::string& error);
  static std::optional<FromServerPlayerStandJSON> ReadPlayerStand(const platform::Json& body, int32_t seats,
                                                                  std::string& error);
  static std::optional<PlayNow> ReadPlayNow(const platform::Json& body, std::string& error);
  // "player_exit", "kick_player", "client_exit": {uid}.
  static std::optional<int32_t> ReadUid(const platform::Json& body, std::string& error);
  static std::optional<FromServerNewRoundJSON> ReadNewRound(const platform::Json& body, int32_t seats,
                                                            std::string& error);
  static std::optional<int32_t> ReadTurnSeat(const platform::Json& body, int32_t seats, std::string& error);
  static std::optional<FromServerPhaseBet> ReadPhaseBet(const platform::Json& body, std::string& error);
  static std::optional<FromServerPlayerCardJSON> ReadPlayerCard(const platform::Json& body, int32_t seats,
                                                                std::string& error);
  static std::optional<FromServerPlayerActionJSON> ReadPlayerAction(const platform::Json& body, int32_t seats,
                                                                    std::string& error);
  static std::optional<std::vector<DMQWinner>> ReadPlayerWin(const platform::Json& body, int32_t seats,
                                                             std::string& error);
  static std::optional<FromServerPlayerJackpotJSON> ReadPlayerJackpot(const platform::Json& body, int32_t seats,
                                                                      std::string& error);
  static std::optional<bool> ReadAutoplay(const platform::Json& body, std::string& error);
  static std::optional<std::vector<DMQSeatChip>> ReadPlayerStatus(const platform::Json& body, int32_t seats,
                                                                  std::string& error);
  static std::optional<FromServerPlayerChatJSON> ReadChat(const platform::Json& body, std::string& error);
  static std::optional<FromServerPlayerEmoticonJSON> ReadEmoticon(const platform::Json& body, std::string& error);
  static std::optional<FromServerPlayerGiftJSON> ReadGift(const platform::Json& body, std::string& error);
};

}  // namespace qiuqiu
