#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayerState.h"
#include "table_common/MessageFields.h"

namespace poker {

// Reads the poker server's messages into records, checking what the table
// relies on before anything is stored: required keys present and of their
// type, seats 0 to 8, cards 0 to 52, card lists no longer than the table
// draws, banks, bets, stakes and pots never negative. Each reader returns
// nullopt with the reason in `error` (naming the key) at the first fault; the
// caller logs it and drops the message.
// "playerN" keys are read in seat order 0 to 8, the missing ones skipped.
struct TPKMessageReader {
  using NM = TPKNetworkManager;

  static constexpr int kSeats = 9;
  static constexpr int kMaxCard = 52;
  static bool ValidCard(int64_t card) { return card >= 0 && card <= kMaxCard; }

  // The message's "code": absent, 0 or "0" is success.
  struct Code {
    bool isError = false;
    std::string number;    // the code's number text ("" without one)
    std::string asString;  // the code when it came as a JSON string, else ""
  };
  static Code ReadCode(const platform::Json& payload);

  struct Sync {
    NM::FromServerDataTableSyncJSON dataTable;
    std::string version;
    std::vector<TPKPlayerState> players;
  };
  struct UserChip {
    int64_t err = 0;  // 0 success
    std::string msg;  // on a failure
    platform::Decimal chip;  // on success
    int32_t userId = 0;      // on success
  };
  struct JoinEntry {
    int32_t seat = 0;
    std::string name;
    int32_t avatar = 0;
    std::string oauthid;
    int32_t playerid = 0;
    platform::Decimal credit;
  };
  struct Join {
    int32_t playersit = 0;
    std::vector<JoinEntry> entries;  // entries without "playerseat" left out
    std::optional<int32_t> mysit;
    platform::Decimal currentchip;  // with mysit
  };
  struct Stand {
    int32_t userid = 0;
    std::optional<platform::Decimal> chip;
    int32_t playersit = 0;
  };
  struct AutoBuyIn {
    int32_t sit = 0;
    int32_t uid = 0;
    platform::Decimal credit;
  };
  struct RoundStart {
    int32_t hand = 0;
    NM::FromServerStartGameSyncJSON start;                // phase 1
    int32_t dealer = -1;                                  // phase 2
    std::vector<NM::FromServerPlayerBetSyncJSON> stakes;  // phase 2
  };
  struct TurnAction {
    int32_t hand = 0;
    NM::FromServerGameStateSyncJSON state;                  // 4, 6, 8, 10, 11
    std::vector<NM::FromServerPlayerCardWinJSON> showdown;  // 12
    std::vector<NM::FromServerPlayerWinChipJSON> payout;    // 13
    std::vector<NM::PlayerBetWin> pots;                     // 13
    std::string msg;                                        // 13
    platform::Decimal jackpot;                              // 14
    std::vector<NM::FromServerFinalPlayerJSON> banks;       // 14
  };
  struct WinJackpot {
    std::vector<NM::FromServerWinJackpotJSON> players;
    platform::Decimal jackpot;
  };
  using PlayNow = table_common::message::PlayNowTable;

  static std::optional<Sync> ReadSync(const platform::Json& payload, std::string& error);
  static std::optional<UserChip> ReadUserChip(const platform::Json& payload, std::string& error);
  static std::optional<Join> ReadJoin(const platform::Json& payload, std::string& error);
  static std::optional<Stand> ReadStand(const platform::Json& payload, std::string& error);
  static std::optional<AutoBuyIn> ReadAutoBuyIn(const platform::Json& payload, std::string& error);
  static std::optional<RoundStart> ReadRoundStart(const platform::Json& payload, std::string& error);
  static std::optional<TurnAction> ReadTurnAction(const platform::Json& payload, std::string& error);
  static std::optional<NM::FromServerPlayerActionJSON> ReadPlayerAction(const platform::Json& payload,
                                                                        std::string& error);
  static std::optional<NM::FromServerTableCardJSON> ReadTableCard(const platform::Json& payload, std::string& error);
  static std::optional<NM::FromServerTableChipJSON> ReadTableChip(const platform::Json& payload, std::string& error);
  static std::optional<NM::FromServerPlayerCardSyncJSON> ReadPlayerCard(const platform::Json& payload,
                                                                        std::string& error);
  static std::optional<int32_t> ReadExitType(const platform::Json& payload, std::string& error);
  static std::optional<NM::FromServerPlayerChatJSON> ReadChat(const platform::Json& payload, std::string& error);
  static std::optional<NM::FromServerEmotikonJSON> ReadEmoticon(const platform::Json& payload, std::string& error);
  static std::optional<NM::FromServerGiftJSON> ReadGift(const platform::Json& payload, std::string& error);
  static std::optional<WinJackpot> ReadWinJackpot(const platform::Json& payload, std::string& error);
  static std::optional<bool> ReadAutoplay(const platform::Json& payload, std::string& error);
  static std::optional<PlayNow> ReadPlayNow(const platform::Json& payload, std::string& error);
};

}  // namespace poker
