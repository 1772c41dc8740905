#pragma once
#include <cstdint>
#include <string>

#include "table_common/MessageFields.h"

namespace table_common {

// The room a table scene enters, as the lobby or the table browser stored
// it before loading the scene.
struct StoredRoom {
  int32_t roomId = 0;   // 0 when the stored id does not fit
  int32_t seatId = -1;  // the chosen seat, -1 unless 0 to seats - 1
  std::string guid;

  static StoredRoom Read(int32_t seats);
  // The stored session, where the table holds none yet.
  static void FillSession(std::string& userKey, std::string& sessionId);
  // The table a "play_now" reply chose, stored for the scene that enters it.
  static void StorePlayNow(const message::PlayNowTable& table);
  // The "lang_code" of a join request: "en" or "id".
  static std::string JoinLanguage();
};

}  // namespace table_common
