/*
 * Fills in two steps of the shared probe: sending a ping and marking it outstanding, and closing
 * the socket before the retry popup is offered.
 */
#include "domino_susun/DMSPing.h"

#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "platform/Log.h"

namespace susun {

void DMSPing::SendPing() {
  PingThroughTable();
  OnPingSend = true;
}

void DMSPing::GiveUp() {
  platform::Log::Game(kObjectName, "Ping Timeout");
  if (with_.networkManager) with_.networkManager->DisconnectSocket();
  OfferRetry(DMSNetworkManager::kGameCode, with_.gameManager && with_.gameManager->isKicked, with_.loadingManager);
}

}  // namespace susun
