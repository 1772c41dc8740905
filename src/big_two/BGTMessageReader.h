#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "big_two/BGTMessages.h"
#include "foundation/SocketIOEvent.h"
#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"
#include "table_common/MessageFields.h"

namespace big_two {

// Reads the Big Two server's bodies into their records, checking the whole
// body before anything is stored: the keys the table needs present and of
// their type (ids exact integers, money as money, never through a float),
// seats 0 to 3 (or -1 where none may be meant), cards 1 to 52, per-seat
// lists of at most four entries and hands of at most 13 cards, chips, stakes
// and buy-ins never negative. Each reader returns nullopt with the reason in
// `error`, naming the key, at the first fault; the caller logs it with the
// event's name and drops the message.
struct BGTMessageReader {
  static constexpr int32_t kMaxSeats = 4;
  static constexpr size_t kMaxHand = 13;
  // Turn times and count-downs longer than this are not believed.
  static constexpr int32_t kMaxSeconds = 3600;

  // Reads the event's body with `read` (one of the readers below); a refused
  // body is logged with the event's name and nullopt returned.
  template <class Read>
  static auto ReadOrDrop(const foundation::SocketIOEvent& e, Read read) {
    return table_common::message::ReadOrDrop(e, read);
  }
  static void LogDropped(const std::string& event, const std::string& error);

  static std::optional<JoinRoomMessage> ReadJoinRoom(const platform::Json& body, std::string& error);
  static std::optional<JoinTableMessage> ReadJoinTable(const platform::Json& body, std::string& error);
  static std::optional<StandMessage> ReadStand(const platform::Json& body, std::string& error);
  static std::optional<SyncTimeMessage> ReadSyncTime(const platform::Json& body, std::string& error);
  static std::optional<CardsMessage> ReadCards(const platform::Json& body, std::string& error);
  static std::optional<AutoPlayMessage> ReadAutoPlay(const platform::Json& body, std::string& error);
  static std::optional<PlayNowMessage> ReadPlayNow(const platform::Json& body, std::string& error);
  // "got_player": the chip balance of "player", sent as decimal text.
  static std::optional<platform::Decimal> ReadPlayerChip(const platform::Json& body, std::string& error);
  // "got_update_player_chip": "player_chip", decimal text.
  static std::optional<platform::Decimal> ReadUpdatePlayerChip(const platform::Json& body, std::string& error);
  // "got_chat": an absent "sit" is the table's own line; an absent or empty
  // "newchat" is refused.
  static std::optional<ChatMessage> ReadChat(const platform::Json& body, std::string& error);
  static std::optional<SendGiftMessage> ReadSendGift(const platform::Json& body, std::string& error);
  static std::optional<SendEmoticonMessage> ReadSendEmoticon(const platform::Json& body, std::string& error);
  // "got_avatars": the body is the list.
  static std::optional<std::vector<AvatarEntry>> ReadAvatars(const platform::Json& body, std::string& error);
  static std::optional<PrepareMessage> ReadPrepare(const platform::Json& body, std::string& error);
  static std::optional<PreRoundStartMessage> ReadPreRoundStart(const platform::Json& body, std::string& error);
  static std::optional<RoundStartMessage> ReadRoundStart(const platform::Json& body, std::string& error);
  static std::optional<TurnActionMessage> ReadTurnAction(const platform::Json& body, std::string& error);
  static std::optional<RoundEndMessage> ReadRoundEnd(const platform::Json& body, std::string& error);
  static std::optional<TableMessage> ReadTable(const platform::Json& body, std::string& error);
  static std::optional<RoundMessage> ReadRound(const platform::Json& body, std::string& error);
  static std::optional<UpdateChipTableMessage> ReadUpdateChipTable(const platform::Json& body, std::string& error);
};

}  // namespace big_two
