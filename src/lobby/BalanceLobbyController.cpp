/*
 * Formats the chip, gold and point totals held in ZarnUserData and copies the texts into the
 * labels that are set. GameChip gives out the address of a label's slot, so a caller can fill or
 * replace the pointer that UpdateAllBalance later writes through. Start makes the first pass; a
 * label put into its slot afterwards keeps its own text until UpdateAllBalance is called again.
 */
#include "lobby/BalanceLobbyController.h"

#include <string>

#include "foundation/GameCodes.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace lobby {
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;

platform::ui::Text** BalanceLobbyController::GameChip(GameScreen screen, const std::string& gameCode) {
  // The row order must match GameScreen and the column order the game codes, since both serve as
  // plain indexes: FindRoom is 1, so it picks the second row.
  Labels& l = labels;
  // By foundation::kGameCodes.
  platform::ui::Text** const slots[][4] = {
      {&l.lobbyGameTPKChip, &l.lobbyGameDMQChip, &l.lobbyGameDMSChip, &l.lobbyGameBGTChip},
      {&l.findRoomGameTPKChip, &l.findRoomGameDMQChip, &l.findRoomGameDMSChip, &l.findRoomGameBGTChip},
      {&l.selectTableGameTPKChip, &l.selectTableGameDMQChip, &l.selectTableGameDMSChip, &l.selectTableGameBGTChip}};
  const int i = foundation::GameIndex(gameCode);
  // The test comes before the cast, because a negative index would turn into a huge size_t.
  return i < 0 ? nullptr : slots[static_cast<size_t>(screen)][static_cast<size_t>(i)];
}

void BalanceLobbyController::Start() { UpdateAllBalance(); }

void BalanceLobbyController::UpdateAllBalance() {
  Log::Info("[BalanceLobbyController] ", "update all balance");
  const std::string chip = ZarnHelperFunction::convertChip(ZarnUserData::chip);
  const std::string gold = ZarnHelperFunction::convertChip(ZarnUserData::gold);
  const std::string point = ZarnHelperFunction::convertChip(ZarnUserData::point);
  Labels& l = labels;
  // The pairs point at the three strings above, so the table must not outlive this call.
  const std::pair<platform::ui::Text*, const std::string*> writes[] = {
      {l.mainLobbyChip, &chip},          {l.lobbyGameBGTChip, &chip},       {l.lobbyGameDMSChip, &chip},
      {l.lobbyGameDMQChip, &chip},       {l.lobbyGameTPKChip, &chip},       {l.findRoomGameBGTChip, &chip},
      {l.findRoomGameDMSChip, &chip},    {l.findRoomGameDMQChip, &chip},    {l.findRoomGameTPKChip, &chip},
      {l.selectTableGameBGTChip, &chip}, {l.selectTableGameDMSChip, &chip}, {l.selectTableGameDMQChip, &chip},
      {l.selectTableGameTPKChip, &chip}, {l.profileChipBalance, &chip},     {l.profileGoldBalance, &gold},
      {l.profilePointBalance, &point},   {l.shopChipBalance, &chip},        {l.shopGoldBalance, &gold},
      {l.shopPointBalance, &point}};
  for (const auto& [label, value] : writes)
    if (label) label->text = *value;
}

}  // namespace lobby
