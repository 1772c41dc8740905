// The controller's operations whose drawing comes with the seat views, the
// turn timer and the score board: the connection has stored the reported
// state before it calls them; until those views are built they change
// nothing more.
#include "domino_susun/DMSGameManager.h"

namespace susun {

void DMSGameManager::ProcessTurn(int32_t, int32_t, bool, int32_t, const TilePair&, int32_t, int32_t) {}
void DMSGameManager::SetNewround(int64_t, const std::vector<int32_t>&, int32_t) {}
void DMSGameManager::SetPlayerCard(int32_t, const std::vector<int32_t>&) {}
void DMSGameManager::PlayerReconnect(int32_t, const std::vector<int32_t>&, bool) {}
void DMSGameManager::PlayerStatus(const std::vector<int32_t>&, const std::vector<platform::Decimal>&) {}
void DMSGameManager::PlayerWin(int32_t, const platform::Decimal&, const platform::Decimal&, const platform::Decimal&) {}
void DMSGameManager::GameResult(const N::DMSFromServerGameResultJSON&) {}
void DMSGameManager::GameStateNone() {}
void DMSGameManager::GamestateDrawCard() {}
void DMSGameManager::GamestateShowCard() {}
void DMSGameManager::GamestateDiscard() {}
void DMSGameManager::Autoplay(bool, bool) {}
void DMSGameManager::PlayerChat(int32_t, const std::string&) {}
void DMSGameManager::PlayerEmote(int32_t, int32_t) {}
void DMSGameManager::PlayerGift(int32_t, int32_t, const std::vector<int32_t>&, const platform::Decimal&, int32_t) {}
void DMSGameManager::StartTimer() {}

}  // namespace susun
