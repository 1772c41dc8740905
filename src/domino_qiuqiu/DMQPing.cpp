/*
 * Supplies the table probe's two own steps: sending a ping and giving up on a silent connection.
 */
#include "domino_qiuqiu/DMQPing.h"

#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "platform/Log.h"

namespace qiuqiu {

void DMQPing::SendPing() { PingThroughTable(); }

void DMQPing::GiveUp() {
  platform::Log::Game(kObjectName, "no answer for 60 s: the connection is given up");
  // The old connection is closed before a retry is offered.
  if (with_.networkManager) with_.networkManager->DisconnectSocket();
  OfferRetry(DMQGameManager::kSceneKey, with_.gameManager && with_.gameManager->isKicked, with_.loadingManager);
}

}  // namespace qiuqiu
