#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domino/ReplayFields.h"
#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

namespace susun {

// The round log's own act codes; any other number is kept as Other and only
// takes its pause.
enum class ReplayActCode { Other, Deal, Tile, Pass };

using ReplayStartPlayer = domino::replay_fields::ReplaySeat;

using ReplayStart = domino::replay_fields::ReplayStartOf<ReplayStartPlayer>;

struct ReplayAct {
  ReplayActCode code = ReplayActCode::Other;
  int32_t seat = -1;
  int32_t passTo = -1;
  int32_t tile = -1;  // tile acts: the deck index
  int32_t pos = -1;   // tile acts: 0 first tile, 1 left end, 2 right end
  platform::Decimal bet;  // passes
  // Not empty: the act could not be read and the playback stops at it.
  std::string fault;
};

struct ReplayEndPlayer : domino::replay_fields::ReplayPayout {
  std::vector<int32_t> hand;
  int32_t type = 0;
  int32_t total = 0;
};

struct ReplayEnd {
  std::vector<ReplayEndPlayer> players;
  // Not empty: the results cannot be shown; the playback stops before them.
  std::string fault;
};

struct DMSReplayLog {
  ReplayStart start;
  std::vector<ReplayAct> acts;
  ReplayEnd end;
};

// The reply to "get_log": a failure code, or the log.
struct ReplayReply {
  std::optional<std::string> code;
  DMSReplayLog log;
};

// Outside input bounds the reply is held to, besides the amounts' 0 to 10^18
// and the names' 256 bytes that both viewers keep.
using domino::replay_fields::kReplayMaxActs;
inline constexpr size_t kReplayMaxPlayers = 4;
using domino::replay_fields::kReplayMaxTimerSeconds;

// A start record that cannot be read (a missing or mistyped key, a seat
// outside 0 to 3 or taken twice) refuses the whole reply: nullopt with the
// reason in `error`. A bad act or end record is kept with its fault, so the
// acts before it still play.
std::optional<ReplayReply> ReadReplayReply(const platform::Json& reply, std::string& error);

}  // namespace susun
