#pragma once
// A poker table for the view's tests: the shared components' test table
// with the poker scene's view parts (sound, game state, view manager, seat
// layout, deal, jackpot) and the chat box whose game log the seats write to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/TestTable.h"

namespace table_common {
class ChatReceive;
}
namespace poker {
class TPKAnimation;
class TPKAudioManager;
class TPKBetController;
class TPKGameManager;
class TPKJackpotController;
class TPKPlayer;
class TPKPlayerCard;
class TPKSeatPosition;
class TPKUIManager;
}  // namespace poker

namespace poker::test {

// Two world places the same to a hundredth of a unit: placed nodes reach
// their world place through their parents' floats.
inline ::testing::AssertionResult SamePlace(platform::ui::Vec2 a, platform::ui::Vec2 b) {
  if (std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class ViewTable : public table_common::test::TestTable {
 protected:
  void SetUp() override;
  // The table scene afresh: `maxplayer` seats, `turnTime` seconds a turn,
  // effects on (the settings binding's "fx" 1), the seats placed for
  // watching as the game manager does at scene start.
  void LoadTable(int maxplayer = 9, float turnTime = 15);
  // A player on `seat` as the seating code puts one there; `local` marks the
  // seat as the local player's after naming it.
  TPKPlayer& Sit(int seat, const std::string& name, int uid, const platform::Decimal& bank, bool local = false);
  // The seats turned for the local player at `seat` (-1: watching), with
  // the glides run out.
  void Rotate(int seat);
  // The screen place whose child seat `seat`'s sit button is; -1 for none.
  int PlaceOf(int seat) const;

  TPKPlayer& Seat(int seat) const;
  TPKPlayerCard& Cards(int seat) const;
  // The game log the seats' action lines go to, one line each.
  std::string GameLog() const;
  // The effects played so far, in order.
  const std::vector<std::string>& Effects() const;

  table_common::ChatReceive* chat = nullptr;
  TPKAudioManager* audio = nullptr;
  TPKGameManager* game = nullptr;
  TPKUIManager* view = nullptr;
  TPKSeatPosition* seats = nullptr;
  TPKBetController* pots = nullptr;
  TPKAnimation* deal = nullptr;
  TPKJackpotController* jackpot = nullptr;
};

}  // namespace poker::test
