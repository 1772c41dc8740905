// The controller's round, betting, result, seat and table-service
// operations. The connection has stored the reported values before it calls
// them; until they are built they change nothing more.
#include "domino_qiuqiu/DMQGameManager.h"

namespace qiuqiu {

void DMQGameManager::PlayerJoin(const FromServerPlayerJoinJSON&, bool) {}
void DMQGameManager::PlayerStand(int32_t, int32_t) {}
void DMQGameManager::PlayerReconnect(int32_t, const std::vector<int32_t>&, bool) {}
void DMQGameManager::PlayerStatus(const std::vector<DMQSeatChip>&) {}
void DMQGameManager::StateNone() {}
void DMQGameManager::NewRound(int64_t, const std::vector<int32_t>&, const std::vector<int32_t>&, int32_t) {}
void DMQGameManager::DrawCard() {}
void DMQGameManager::PlayerTurn(int32_t, float) {}
void DMQGameManager::StatePhase2() {}
void DMQGameManager::StateActionDone() {}
void DMQGameManager::StateShowCard() {}
void DMQGameManager::StateDiscard() {}
void DMQGameManager::PlayerCard(int32_t, int32_t, const std::vector<int32_t>&, bool) {}
void DMQGameManager::PlayerCheck(int32_t, const platform::Decimal&) {}
void DMQGameManager::PlayerCall(int32_t, const platform::Decimal&) {}
void DMQGameManager::PlayerRaise(int32_t, const platform::Decimal&, const platform::Decimal&) {}
void DMQGameManager::PlayerFold(int32_t, const platform::Decimal&) {}
void DMQGameManager::PlayerAllIn(int32_t, const platform::Decimal&, const platform::Decimal&) {}
void DMQGameManager::Autoplay(bool) {}
void DMQGameManager::AutoPlayClickEvent() {}

}  // namespace qiuqiu
