#include "lobby/BalanceLobbyController.h"

#include <string>

#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace lobby {
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;

platform::ui::Text** BalanceLobbyController::LobbyGameChip(const std::string& gameCode) {
  if (gameCode == "BGT") return &labels.lobbyGameBGTChip;
  if (gameCode == "DMS") return &labels.lobbyGameDMSChip;
  if (gameCode == "DMQ") return &labels.lobbyGameDMQChip;
  if (gameCode == "TPK") return &labels.lobbyGameTPKChip;
  return nullptr;
}

void BalanceLobbyController::Start() { UpdateAllBalance(); }

void BalanceLobbyController::UpdateAllBalance() {
  Log::Info("[BalanceLobbyController] ", "update all balance");
  const std::string chip = ZarnHelperFunction::convertChip(ZarnUserData::chip);
  const std::string gold = ZarnHelperFunction::convertChip(ZarnUserData::gold);
  const std::string point = ZarnHelperFunction::convertChip(ZarnUserData::point);
  Labels& l = labels;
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
