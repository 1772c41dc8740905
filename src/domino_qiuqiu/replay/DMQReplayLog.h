#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domino/ReplayFields.h"
#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

namespace qiuqiu {

// The act codes of the round log; they are the log's own, not the live
// table's action codes. Any other number is kept as Other and skipped.
enum class ReplayActCode { Other, Deal, Check, Call, Raise, AllIn, Fold };

struct ReplayStartPlayer : domino::replay_fields::ReplaySeat {
  std::vector<int32_t> hand;  // up to four tile indexes
};

struct ReplayStart : domino::replay_fields::ReplayStartOf<ReplayStartPlayer> {
  platform::Decimal jp;
  int32_t maxPlayer = 7;
};

struct ReplayAct {
  ReplayActCode code = ReplayActCode::Other;
  // Read for the betting acts only.
  int32_t seat = -1;
  platform::Decimal chip;
  platform::Decimal bet;  // raise and all in
};

struct ReplayEndPlayer : domino::replay_fields::ReplayPayout {
  platform::Decimal jp;
};

struct DMQReplayLog {
  ReplayStart start;
  std::vector<ReplayAct> acts;
  std::vector<ReplayEndPlayer> end;
};

// The reply to "get_log": a failure code, or the whole log.
struct ReplayReply {
  std::optional<std::string> code;
  DMQReplayLog log;
};

// Outside input bounds the reply is held to.
using domino::replay_fields::kReplayMaxActs;
using domino::replay_fields::kReplayMaxTimerSeconds;

// Reads the whole reply before anything is set up, so a log the playback
// could not finish is refused here: a missing or mistyped key, a seat
// outside the table or taken twice, a tile outside the set, a hand of more
// than four tiles, too many acts or players. nullopt with the reason in
// `error`.
std::optional<ReplayReply> ReadReplayReply(const platform::Json& reply, std::string& error);

}  // namespace qiuqiu
