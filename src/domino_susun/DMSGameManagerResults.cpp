// The end of a round: the winner's payout and its chip flight, the score
// board and the chip counts the server reports.
#include <exception>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SeatPlaces.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "table_common/ChatReceive.h"

namespace susun {

using foundation::ShortenValue;
using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

// Turns the server's end-of-round reports into what the table shows. A payout starts a chip flight
// and sets the pot display to zero; a result fills the score board and opens it for a local player
// who took part; a chip report updates the players' chips seat by seat. The handlers find players
// by seat and stop at the first seat they cannot find, so earlier seats may already be updated
// when a later one fails. Accepted chip reports are numbered from a shared counter, so a caller
// can ask whether a player's chips were refreshed after a given report.
constexpr const char* kResultsTitle = "DMS";
constexpr const char* kResultRule = "======================================================";
constexpr const char* kTooManySeats = "GameResult(): ERROR: player_exceed_PLAYER_MAX";

std::string SeatMissing(int32_t seat) {
  return "GameManager.GameResult(): ERROR: player_not_found: seatid:" + std::to_string(seat);
}

}  // namespace

// The winner is looked up before any sound or movement, so an unknown seat leaves only a log
// entry. The log shows the win and the fee apart, while the flight carries the net: a win of 1000
// with a fee of 50 sends 950.
void DMSGameManager::PlayerWin(int32_t seatid, const Decimal& betwin, const Decimal& fee, const Decimal&) {
  try {
    DMSPlayerTemplate* player = PlayerBySeat(seatid);
    if (!player) {
      Log::Error(kResultsTitle, ".....ERROR: PlayerWin(" + std::to_string(seatid) + ", " + betwin.ToString() +
                                    "): player_not_found");
      return;
    }
    if (with_.audioManager_) with_.audioManager_->PlayWinChipClip();
    // No blank between the fee word and its amount.
    LogBoth(player->Username() + " " + StringShortcut::GetText("L_WIN", "win", 2) + " " +
                                     ShortenValue::chipValue(betwin.ToFloat()) + " - " +
                                     StringShortcut::GetText("L_FEE", "fee", 2) + ShortenValue::chipValue(fee.ToFloat()));
    // Without a start marker the flight begins at a default position, so the payout still runs.
    const platform::ui::Vec2 from =
        with_.winChipStart_ ? with_.winChipStart_->WorldPosition() : platform::ui::Vec2{};
    StartWinMovement(betwin - fee, player, from, player->GetNode().WorldPosition(), kFlightChips, 0,
                     kFlightChipPause);
    if (with_.uiManager_) with_.uiManager_->prizePool(0);
  } catch (const std::exception& ex) {
    Log::Error(kResultsTitle, std::string("PlayerWin: ") + ex.what());
  }
}

// Collects one entry per seat in parallel lists and gives them to the board in a single call after
// the loop. A seat that is not found midway therefore leaves the board unfilled, although the
// sound has played and earlier hands are already reset.
void DMSGameManager::GameResult(const N::DMSFromServerGameResultJSON& result) {
  try {
    if (result.seatids.size() > static_cast<size_t>(MAX_PLAYER)) {
      Log::Error(kResultsTitle, kTooManySeats);
      return;
    }
    if (with_.audioManager_) with_.audioManager_->PlayPopUpResultClip();
    if (with_.pileController_) with_.pileController_->ClearAllClue();
    ShowPassButton(false);

    std::vector<std::string> names;
    std::vector<bool> locals;
    std::vector<int32_t> totals, passes;
    std::vector<Decimal> profits;
    std::vector<DMSScoreBoardController::Picture> avatars;
    bool localInRound = false;
    // The reader has checked that the arrays run parallel.
    for (size_t i = 0; i < result.seatids.size(); ++i) {
      const int32_t seat = result.seatids[i];
      DMSPlayerTemplate* player = PlayerBySeat(seat);
      if (!player) {
        Log::Error(kResultsTitle, SeatMissing(seat));
        return;
      }
      player->HandResetDisableCard();
      names.push_back(player->Username());
      locals.push_back(player->IsLocal());
      // A value missing from a shorter array becomes zero, which keeps the lists equally long:
      // with four seats and three totals, the fourth seat gets 0.
      totals.push_back(i < result.handTotals.size() ? result.handTotals[i] : 0);
      passes.push_back(i < result.passCounts.size() ? result.passCounts[i] : 0);
      profits.push_back(i < result.profits.size() ? result.profits[i] : Decimal());
      avatars.push_back(SeatAvatar(seat));
      if (player->IsLocal() && player->UID() == LocalPlayerUID && seat == localPlayerSeatID_) localInRound = true;
      // The amount is the stake times the win type, so a stake of 100 and a win type of 2 is
      // logged as 200. This is text only; no chips move here.
      if (seat != result.winnerSeatid)
        LogBoth(player->Username() + " " + StringShortcut::GetText("L_LOSE", "lose", 2) + " " +
                                         ShortenValue::chipValue((RoomStake * result.winType).ToFloat()));
    }
    if (DMSScoreBoardController* board = with_.scoreBoard_) {
      board->SetScore(names, locals, totals, passes, result.winType, profits, avatars);
      // A watcher's board is filled but stays closed.
      if (localInRound && LocalPlayerAt(localPlayerSeatID_))
        board->setResult(result.winnerUid == LocalPlayerUID && result.winnerSeatid == localPlayerSeatID_);
    }
    Log::Game(kResultsTitle, kResultRule);
    if (with_.chatReceive) with_.chatReceive->AddChatLog(kResultRule);
  } catch (const std::exception& ex) {
    Log::Error(kResultsTitle, std::string("GameResult: ") + ex.what());
  }
}

void DMSGameManager::PlayerStatus(const std::vector<int32_t>& seatids, const std::vector<Decimal>& chips) {
  try {
    if (seatids.size() > static_cast<size_t>(MAX_PLAYER)) {
      Log::Error(kResultsTitle, kTooManySeats);
      return;
    }
    // Raised once per report and before the loop, so the players in one report share its number. A
    // report refused for too many seats does not count.
    ++chipReports_;
    for (size_t i = 0; i < seatids.size() && i < chips.size(); ++i) {
      DMSPlayerTemplate* player = PlayerBySeat(seatids[i]);
      if (!player) {
        Log::Error(kResultsTitle, SeatMissing(seatids[i]));
        return;
      }
      player->Chip(chips[i]);
      chipReportOf_[player->UID()] = chipReports_;
    }
  } catch (const std::exception& ex) {
    Log::Error(kResultsTitle, std::string("PlayerStatus: ") + ex.what());
  }
}

// The comparison is strict: a caller that noted report 4 gets true once the player is stamped 5,
// and false while the stamp is still 4. A player never reported gives false.
bool DMSGameManager::ChipReportedSince(int32_t uid, uint64_t report) const {
  const auto it = chipReportOf_.find(uid);
  return it != chipReportOf_.end() && it->second > report;
}

// Gives null when there is no view or no picture for the seat; GameResult still adds that null, so
// the avatars stay in step with the names.
DMSScoreBoardController::Picture DMSGameManager::SeatAvatar(int32_t seat) const {
  const platform::ui::Image* image = with_.uiManager_ ? with_.uiManager_->AvatarPicture(seat) : nullptr;
  return image ? image->sprite : nullptr;
}

}  // namespace susun
