// The QiuQiu table's plain rules: the texts of server answers, the own
// exit's route, the seat turning, the dealer icon's place and the turn a
// room state resumes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "domino_qiuqiu/DMQTexts.h"
#include "domino_qiuqiu/DMQExitRoute.h"
#include "domino_qiuqiu/SeatRules.h"
#include "foundation/GlobalVariable.h"
#include "platform/Reset.h"

namespace qiuqiu {
namespace {

using foundation::GlobalVariable;

// Checks plain functions that turn a few values into a text, a route, a seat or a time, with no
// scene or clock. Most cases sit in tables or short rows of calls that change one fact at a time,
// so the rule that decides can be seen. Only the text tests touch global state, the language
// dictionary; their fixture resets the platform before and after, so that no entry reaches another
// test.
class DMQTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetAll(); }
  void TearDown() override { platform::ResetAll(); }
};

TEST_F(DMQTextsTest, ErrorTextsComeFromTheDictionaryOrNameTheCode) {
  // The key is "E_" followed by the code. The dictionary's capitals are toned down on the way out:
  // "AKUN" becomes "Akun".
  GlobalVariable::dictionaryLanguage = {{"E_1030", "AKUN diblokir"}};
  EXPECT_EQ(ErrorText("1030"), "Akun diblokir");
  EXPECT_EQ(ErrorText("1511"), "Error code: 1511");
  // A code that is not a number takes the same path as an unknown one and is quoted as it stands.
  EXPECT_EQ(ErrorText("late"), "Error code: late");
}

TEST_F(DMQTextsTest, PendingExitsAndStandsWaitForTheRoundsEndFromTheFirstTurnOn) {
  // The wording changes between Draw and PlayerTurn, and the exit and stand texts must change at
  // the same state.
  const struct {
    GameState state;
    const char* exit;
    const char* stand;
  } cases[] = {
      {GameState::None, "You will automatically exit room when the round starts",
       "You will automatically stand when the round starts"},
      {GameState::Draw, "You will automatically exit room when the round starts",
       "You will automatically stand when the round starts"},
      {GameState::PlayerTurn, "You will automatically exit room when the round is over",
       "You will automatically stand when the round is over"},
      {GameState::Discard, "You will automatically exit room when the round is over",
       "You will automatically stand when the round is over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(PendingExitText(c.state), c.exit);
    EXPECT_EQ(PendingStandText(c.state), c.stand);
  }
}

TEST(ExitRoutingTest, TheOwnExitGoesToTheTableListTheFriendsGameOrTheSubLobby) {
  const std::map<std::string, int64_t> stored = {{"tpk_asset", 1}, {"dms_asset", 0}};
  // A missing key reads as 0, the same as a stored 0. The key is the game code in lower case with
  // "_asset" added: "TPK" is looked up as "tpk_asset".
  const auto storedInt = [&stored](const std::string& key) {
    auto it = stored.find(key);
    return it == stored.end() ? int64_t{0} : it->second;
  };
  struct Case {
    const char* what;
    OwnExitFacts exit;
    table_common::ExitRoute route;
  };
  // Several flags are set at once to fix their order: choosing a table wins over joining a friend,
  // and joining a friend wins over the shop. A friend's game that cannot be opened falls back to
  // the sub-lobby with a notice flag.
  const Case cases[] = {
      {"new table",
       {.isChooseTable = true, .isAutoJoin = true, .targetGameCode = "TPK", .isExitingToStore = true},
       {.scene = "LobbyScene", .goToSelectTable = "DMQ"}},
      {"friend's game installed",
       {.isAutoJoin = true, .targetGameCode = "TPK", .isExitingToStore = true},
       {.scene = "TPK", .storeFriendTable = true}},
      {"friend's game not installed",
       {.isAutoJoin = true, .targetGameCode = "DMS"},
       {.scene = "LobbyScene", .goToLobbyGame = "DMQ", .downloadNotice = true}},
      {"friend's game unknown",
       {.isAutoJoin = true, .targetGameCode = "LobbyScene"},
       {.scene = "LobbyScene", .goToLobbyGame = "DMQ", .unknownGame = true}},
      {"shop", {.isExitingToStore = true}, {.scene = "LobbyScene", .goToLobbyGame = "DMQ", .goToShop = true}},
      {"sub-lobby", {}, {.scene = "LobbyScene", .goToLobbyGame = "DMQ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RouteOwnExit(c.exit, storedInt), c.route);
  }
}

TEST(SeatRulesTest, SeatsTurnAroundTheLocalPlayerAndTheDealerIconTakesItsPlace) {
  // A local seat of -1 means nobody to turn around, so the seat is kept. Otherwise it is the
  // distance from the local seat, wrapped by the seat count: 1 - 4 + 7 = 4.
  EXPECT_EQ(GetGameSeat(4, -1, 7), 4);
  EXPECT_EQ(GetGameSeat(4, 4, 7), 0);
  EXPECT_EQ(GetGameSeat(1, 4, 7), 4);
  EXPECT_EQ(GetGameSeat(0, 2, 4), 2);

  // With seven seats the given place is kept, even with a local seat of 3.
  EXPECT_EQ(AdjustDIconPos(5, 3, 7), 5);
  // Four seats: turned seat 0, 1, 2, 3 at places 1, 3, 4, 6.
  EXPECT_EQ(AdjustDIconPos(0, 2, 4), 4);
  // Without a local player seat 0 is not turned, and turned seat 0 stands at place 1.
  EXPECT_EQ(AdjustDIconPos(0, -1, 4), 1);
  EXPECT_EQ(AdjustDIconPos(1, 0, 4), 3);
  EXPECT_EQ(AdjustDIconPos(3, 0, 4), 6);
  // A seat too far below the local one stays as it is.
  EXPECT_EQ(AdjustDIconPos(-9, 0, 4), -9);
}

TEST(SeatRulesTest, ARoomStateResumesATurnOnlyWithTimeLeftAtATakenSeat) {
  // The time left comes in seconds and the whole turn in milliseconds: 2.5 becomes 2500. A
  // negative time falls back to the whole turn, while exactly 0 means there is no turn to resume.
  EXPECT_EQ(ResumedTurnMillis(GameState::PlayerTurn, 2.5f, 3, true, 7000), 2500);
  EXPECT_EQ(ResumedTurnMillis(GameState::PlayerTurn, -1, 3, true, 7000), 7000) << "the whole turn";
  EXPECT_EQ(ResumedTurnMillis(GameState::PlayerTurn, 0, 3, true, 7000), std::nullopt);
  // From here each call spoils one condition of the first: no seat, a seat not taken, a state
  // other than the player's turn. Any one of them is enough for no result.
  EXPECT_EQ(ResumedTurnMillis(GameState::PlayerTurn, 2.5f, -1, true, 7000), std::nullopt);
  EXPECT_EQ(ResumedTurnMillis(GameState::PlayerTurn, 2.5f, 3, false, 7000), std::nullopt);
  EXPECT_EQ(ResumedTurnMillis(GameState::Draw, 2.5f, 3, true, 7000), std::nullopt);
}

}  // namespace
}  // namespace qiuqiu
