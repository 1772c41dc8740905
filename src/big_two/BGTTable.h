#pragma once
#include <cstdint>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"

namespace big_two {

// The table's own information: the info bar (name, stake, round, speed),
// the number of seats, the round numbers and the chips at the table, as the
// server describes them.
class BGTTable : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTTable";
  // Turn times of this many seconds or fewer make a fast table.
  static constexpr float kFastTimer = 7;
  static constexpr int kBuyinSteps = 10;

  BGTTable() : BGTComponent(kObjectName) {}

  platform::ui::Text* TableName = nullptr;
  platform::ui::Text* TableStake = nullptr;
  platform::ui::Text* TableRound = nullptr;
  platform::ui::Text* TableSpeed = nullptr;
  // 3 or 4 once "got_table" has come; 0 until then.
  int32_t MaxPlayer = 0;

  // "got_table", "got_round", "got_update_chip_table".
  void GotTable(const foundation::SocketIOEvent& e);
  void GotRound(const foundation::SocketIOEvent& e);
  void GotUpdateChipTable(const foundation::SocketIOEvent& e);
  void DeleteReference() override;

  // "Round Id : 12", or "N/A" for round 0.
  static std::string RoundText(int64_t roundid);
};

}  // namespace big_two
