#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domino_susun/DMSClients.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPlayerStat.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "table_common/MessageFields.h"

namespace susun {

// Reads the Susun server's bodies into their records, checking the whole body
// before anything is stored: seats 0 to 3 (-1 where a seat may be none), deck
// indexes 0 to 27, pips 0 to 6 and side codes, each present where the message
// needs it; decimal text where money travels as text; lists no longer than
// the table holds. Other keys a body lacks stay empty. Each reader returns
// nullopt with the reason in `error`, naming the key, at the first fault; the
// caller logs it with the event and drops the message.
struct DMSMessageReader {
  using N = DMSNetworkManager;
  static constexpr int32_t kSeats = 4;
  // A hand holds at most a quarter of the set.
  static constexpr size_t kMaxHand = 7;
  // The longest lists of a join reply that are read; the rest is logged.
  static constexpr size_t kMaxWatchers = 500;
  static constexpr size_t kMaxPlayerEntries = 16;

  // The body's "code": absent (or null), or its value when it is an integer,
  // as a JSON number or as digits in a string (`text`, in decimal digits);
  // anything else is `bad`.
  using Code = table_common::message::ErrorCode;
  static Code ReadCode(const platform::Json& body);

  struct JoinRoom {
    N::DMSFromServerUserConnectRoomJSON room;
    std::string serverVersion;
    std::optional<platform::Decimal> chip;  // the local player's balance
    std::vector<DMSClients> clients;
    std::vector<DMSPlayerStat> players;
    std::vector<int32_t> dominoIndex;
    std::vector<int32_t> pileSide;
    // The "players" entries skipped, with the reason of each.
    std::vector<std::string> skipped;
  };
  using PlayNow = table_common::message::PlayNowTable;
  struct SeatChip {
    int32_t seatid = -1;
    platform::Decimal chip;
  };
  struct Autoplay {
    bool isAutoplay = false;
    bool isAfk = false;
  };

  static std::optional<JoinRoom> ReadJoinRoom(const platform::Json& body, std::string& error);
  static std::optional<platform::Decimal> ReadUserChip(const platform::Json& body, std::string& error);
  // "client_join": a watcher.
  static std::optional<DMSClients> ReadClient(const platform::Json& body, std::string& error);
  // "player_exit", "kick_player": {uid}.
  static std::optional<int32_t> ReadUid(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerPlayerJoinJSON> ReadPlayerJoin(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerUserReconnectJSON> ReadPlayerReconnect(const platform::Json& body,
                                                                              std::string& error);
  static std::optional<N::DMSFromServerPlayerStandJSON> ReadPlayerStand(const platform::Json& body, std::string& error);
  static std::optional<PlayNow> ReadPlayNow(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerPlayerTurnJSON> ReadPlayerTurn(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerNewroundJSON> ReadNewround(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerPlayerCardJSON> ReadPlayerCard(const platform::Json& body, std::string& error);
  static std::optional<std::vector<SeatChip>> ReadPlayerStatus(const platform::Json& body, std::string& error);
  static std::optional<N::FromServerPlayerWinJSON> ReadPlayerWin(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerGameResultJSON> ReadGameResult(const platform::Json& body, std::string& error);
  static std::optional<Autoplay> ReadAutoplay(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerPlayerGiftJSON> ReadGift(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerPlayerEmoticonJSON> ReadEmoticon(const platform::Json& body, std::string& error);
  static std::optional<N::DMSFromServerPlayerChatJSON> ReadChat(const platform::Json& body, std::string& error);
};

}  // namespace susun
