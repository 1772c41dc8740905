#include "domino_susun/DMSPing.h"

#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "platform/Log.h"

namespace susun {

void DMSPing::SendPing() {
  // A socket the table has closed sends nothing.
  if (socket && socketConnected && with_.networkManager) with_.networkManager->Send("ping");
  OnPingSend = true;
}

void DMSPing::GiveUp() {
  platform::Log::Game(kObjectName, "Ping Timeout");
  if (with_.networkManager) with_.networkManager->DisconnectSocket();
  OfferRetry(DMSNetworkManager::kGameCode, with_.gameManager && with_.gameManager->isKicked, with_.loadingManager);
}

void DMSPing::DeleteReference() {
  StopProbe();
  with_ = Collaborators{};
}

}  // namespace susun
