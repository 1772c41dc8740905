#pragma once
#include <string>

#include "foundation/FoundationFwd.h"

namespace table_common {

// Marks `gameCode` as the game in play, for this run and stored for the next.
void MarkGameInPlay(const std::string& gameCode);

// What a table reads as its scene wakes: the stored login, and how the
// lobby's hand-over enters it (see ChooseEnteringMode).
struct TableEntry {
  std::string sessionId;
  std::string userKey;
  bool isFindRoom = false;
  bool isSpectator = false;
};

// Marks the game in play, puts up the loading cover (when the scene has one)
// and reads the entry.
TableEntry EnterTable(const std::string& gameCode, foundation::LoadingManager* loading);

}  // namespace table_common
