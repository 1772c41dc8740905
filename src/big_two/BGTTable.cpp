/*
 * Puts three kinds of server message on the table's info bar and into the state kept by
 * ScriptSystem. Each handler tests the message's code first, then has BGTMessageReader read the
 * payload, and stops before changing the table if either step turns it down. A table message also
 * stores the seat count and then notifies the peers that lay out seats, animation and buy-in. A
 * round message touches the log and the round label, while a chip message rewrites balances and
 * resets the table.
 */
#include "big_two/BGTTable.h"

#include <exception>

#include "big_two/BGTAnimation.h"
#include "big_two/BGTMessageReader.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTSeatPosition.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"

namespace big_two {

using foundation::SocketIOEvent;
using foundation::StringShortcut;
using platform::Log;

namespace {

void SetText(platform::ui::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

std::string BGTTable::RoundText(int64_t roundid) {
  return roundid == 0 ? "N/A" : "Round Id : " + std::to_string(roundid);
}

void BGTTable::GotTable(const SocketIOEvent& e) {
  BGTSystemSettings* system = ScriptSystem;
  if (!system || system->HasError(BGTSystemSettings::CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadTable);
  if (!m) return;
  system->SetVersion("~S" + m->version);
  MaxPlayer = m->table.max_player;
  SetText(TableName, m->table.name);
  SetText(TableStake, StringShortcut::SimplifiedCurrency(m->table.stake));
  SetText(TableRound, RoundText(m->table.roundid));
  SetText(TableSpeed, m->table.timer <= kFastTimer ? StringShortcut::GetText("L_FAST", "Cepat", 0)
                                                   : StringShortcut::GetText("L_NORMAL", "Normal", 0));
  // Index 3 is the fourth seat's template: hidden when MaxPlayer is 3, shown for any other count.
  if (BGTPlayerTemplate* fourth = Peers().PlayersTemplate[3])
    fourth->GetNode().SetActive(MaxPlayer != 3);
  if (BGTSeatPosition* seats = Peers().ScriptSeat) seats->MaxPlayer();
  if (BGTAnimation* animation = Peers().ScriptAnimation) animation->MaxPlayer();
  if (table_common::Buyin* buyin = Peers().ScriptBuyin)
    buyin->SetTableChip(m->table.min_buy, m->table.max_buy, kBuyinSteps);
  system->TableDescribed();
}

void BGTTable::GotRound(const SocketIOEvent& e) {
  BGTSystemSettings* system = ScriptSystem;
  if (!system || system->HasWarning(BGTSystemSettings::CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadRound);
  if (!m) return;
  system->AddLog(0, e.name,
                 StringShortcut::GetText("L_NEW_START_ROUND", "Mulai Ronde Baru(Round ID:", 0) + " " +
                     std::to_string(m->roundid) + ")");
  SetText(TableRound, RoundText(m->roundid));
}

void BGTTable::GotUpdateChipTable(const SocketIOEvent& e) {
  BGTSystemSettings* system = ScriptSystem;
  if (!system || system->HasWarning(BGTSystemSettings::CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadUpdateChipTable);
  if (!m) return;
  try {
    // Chips pair with players by index and the shorter list ends the loop: five chips for four
    // players drop the fifth, three leave the last balance as it was.
    for (size_t i = 0; i < m->chip.size() && i < system->Players.size(); ++i)
      system->Players[i].Balance = m->chip[i].Truncate();
    // Runs once the balances are in; if the loop throws, the reset is skipped and the error is
    // logged.
    system->ResetTable();
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
  }
}

void BGTTable::DeleteReference() {
  // SetText skips null labels, so a message handled after this writes none.
  TableName = TableStake = TableRound = TableSpeed = nullptr;
  BGTComponent::DeleteReference();
}

}  // namespace big_two
