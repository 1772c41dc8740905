#include "poker/TPKGameManager.h"

#include "foundation/PopupNotification.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/net/SocketIO.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKCardTable.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TpkBet.h"
#include "poker/TPKUIManager.h"

namespace poker {

void TPKGameManager::ProcessProfile(int32_t userid) {
  myId = userid;
  if (actPnlBuyin) {
    // A chip balance for the sit button: the buy-in step, nothing sent.
    actPnlBuyin = false;
    return;
  }
  TPKNetworkManager* nwk = with_.network;
  if (!nwk) {
    TPKLog::TextLogError("room_sync: no connection");
    return;
  }
  TPKNetworkManager::DataSyncJSON body;
  body.sessionid = nwk->session_id;
  body.userkey = nwk->user_key;
  body.tableid = nwk->getTableId;
  body.userid = userid;
  body.guid = nwk->getGuid;
  body.deviceId = nwk->getDeviceId;
  body.deviceName = nwk->getDeviceName;
  body.langCode = foundation::ZarnUserData::lang_code;
  nwk->SendRecord("room_sync", body);
}

void TPKGameManager::PopUpNotif(float seconds, const std::string& text) {
  if (with_.notices) with_.notices->ShowPopUpNotif(seconds, text);
}

void TPKGameManager::ClearReference() {
  if (with_.animation) with_.animation->DeleteReference();
  if (with_.tpkBet) with_.tpkBet->DeleteReference();
  if (TPKCardTable* tableCards = with_.uiManager ? with_.uiManager->scriptTableCard : nullptr)
    tableCards->DeleteReference();
  DeleteReference();
}

void TPKGameManager::DeleteReference() {
  StopAllSteps();
  isStopCoroutine = true;
  with_ = Collaborators{};
  playerJoin.clear();
}

void TPKGameManager::OnDestroy() {
  with_ = Collaborators{};
  playerJoin.clear();
}

}  // namespace poker
