/*
 * Turns the table's menu, settings and buy-in actions into requests to the poker server and into
 * state on the game manager. Stand and exit carry the local seat, the two cancels go out as bare
 * events, and a buy-in sends a join record built from the buy-in panel and the amount remembered
 * in buyInActive. Collaborators may be absent, so the methods check each one before using it.
 */
#include "poker/TPKPanelHelp.h"

#include <string>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "table_common/Buyin.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKUIManager.h"
#include "table_common/TableComponents.h"

namespace poker {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using platform::Decimal;

TPKNetworkManager* TPKPanelHelp::Network() const {
  return with_.gameManager ? with_.gameManager->With().network : nullptr;
}

TPKPanelHelp& TPKPanelHelp::Create(platform::Scene& scene, const Collaborators& with) {
  return scene.AddObject(kObjectName).AddComponent<TPKPanelHelp>(with);
}

void TPKPanelHelp::Awake() { GetNode().rect.position = {0, 0}; }

void TPKPanelHelp::EmitLeave(const char* event, int32_t sit) {
  if (TPKNetworkManager* nwk = Network()) nwk->SendRecord(event, TPKNetworkManager::LeaveGameJSON{sit});
}

// The socket is read afresh on each call because every retry attempt replaces it, so a kept copy
// could point to an old connection.
void TPKPanelHelp::EmitBare(const char* event) {
  TPKNetworkManager* nwk = Network();
  if (!nwk || !nwk->socket) {
    TPKLog::TextLogError(std::string(event) + ": no connection");
    return;
  }
  nwk->socket->Emit(event);
}

void TPKPanelHelp::StandClickEvent() {
  TPKGameManager* go = with_.gameManager;
  if (!go) return;
  go->isExitRoom = false;
  TPKLog::TextLog("========== STAND " + std::to_string(go->mySeatID));
  // Seat 0 is a real seat, hence >= 0; a watcher (-1) has nothing to stand up from and sends
  // nothing.
  if (go->mySeatID >= 0) EmitLeave("player_stand", go->mySeatID);
}

void TPKPanelHelp::NewTableClickEvent() {
  TPKLog::TextLog("========== NEW TABLE");
  GlobalVariable::goToSelectTable = "TPK";
  LeaveGame();
}

void TPKPanelHelp::ExitClickEvent() {
  TPKLog::TextLog("========== Exit To Lobby " +
                  std::to_string(with_.gameManager ? with_.gameManager->clickSit : -1));
  GlobalVariable::goToLobbyGame = "TPK";
  LeaveGame();
}

// Unlike a stand, this is sent for watchers too, with sit -1. The callers set their destination
// flag first, so it is in place before the request goes out.
void TPKPanelHelp::LeaveGame() {
  TPKGameManager* go = with_.gameManager;
  if (!go) return;
  go->isExitRoom = true;
  EmitLeave("exit_game", go->mySeatID);
}

void TPKPanelHelp::ExitToStore() {
  TPKLog::TextLog("========== Exit To Store");
  GlobalVariable::goToShop = true;
  // No exit_game is sent from here; the menu's store action takes over.
  if (with_.menu) with_.menu->OnClickStore();
}

void TPKPanelHelp::CancelStand() {
  TPKLog::TextLog("========== CANCEL STAND");
  EmitBare("cancel_player_stand");
}

void TPKPanelHelp::CancelExit() {
  TPKLog::TextLog("========== CANCEL EXIT");
  EmitBare("cancel_exit_room");
}

void TPKPanelHelp::SettingClickEvent() {
  auto& prefs = platform::Services::Prefs();
  TPKGameManager* go = with_.gameManager;
  TPKUIManager* ui = with_.uiManager;
  const bool seated = go && go->mySeatID >= 0;
  TPKNetworkManager* nwk = Network();
  TPKAutoPlay* autoPlay = nwk ? nwk->_autoPlay : nullptr;
  const bool serverPlays = nwk && nwk->isAutoplay;
  // The panel is shown only to a seated player, but hidden regardless of seat. The auto-play
  // component is called only while the server is playing for the user.
  if (prefs.GetInt(SettingKeys::auto_play) != 0) {
    if (seated) {
      if (ui && ui->autoPlay) ui->autoPlay->GetNode().SetActive(true);
      if (serverPlays && autoPlay) autoPlay->AutoPlay(true);
    }
  } else {
    if (ui && ui->autoPlay) ui->autoPlay->GetNode().SetActive(false);
    if (serverPlays && autoPlay) autoPlay->AutoClick();
  }
  if (TPKAudioManager* audio = with_.audio) {
    audio->isAudioDisabled_ = prefs.GetInt(SettingKeys::fx) != 0;
    audio->VolumeUpdate(prefs.GetInt(SettingKeys::music) != 0 ? 1.0f : 0.0f);
    audio->isChatSoundDisabled_ = prefs.GetInt(SettingKeys::chat_sound) != 0;
  }
  // Rewrites the stored value as exactly 0 or 1, so a 5 becomes 1.
  prefs.SetInt(SettingKeys::vibrate, prefs.GetInt(SettingKeys::vibrate) != 0 ? 1 : 0);
  if (with_.gameAssetLoad) with_.gameAssetLoad->VolumeUpdate();
}

void TPKPanelHelp::SetActiveBuyIn(const Decimal& minbuy, const Decimal& maxbuy) {
  TPKGameManager* go = with_.gameManager;
  table_common::Buyin* buyin = with_.buyin;
  if (!go || !buyin) return;
  buyin->SetPlayerChip(0);
  buyin->SetTableChip(minbuy, maxbuy, 10);
  // buyInActive selects the path: 0 or more is a remembered amount, so 5000 joins at once without
  // the panel; -1 opens the panel; -2 keeps it closed this once and falls back to -1, so the next
  // call opens it.
  if (go->buyInActive > -1) {
    BuyIn();
  } else if (go->buyInActive == -1) {
    buyin->OnClickBuyinPanel(true);
  } else if (go->buyInActive == -2) {
    buyin->OnClickBuyinPanel(false);
    go->buyInActive = -1;
  }
}

void TPKPanelHelp::BuyIn() {
  TPKGameManager* go = with_.gameManager;
  table_common::Buyin* buyin = with_.buyin;
  if (!go || !buyin) return;
  TPKNetworkManager::JoinGameJSON body;
  body.seat = buyInPos;
  body.buyin = go->buyInActive == -1 ? buyin->BuyinValue : go->buyInActive;
  // Auto buy-in takes the panel's value even when buyin came from the remembered amount; switched
  // off, it goes out as 0.
  body.autoBuyin = buyin->GetAutoBuyin() ? buyin->BuyinValue : Decimal(0);
  TPKNetworkManager* nwk = Network();
  // A failed send returns before any state changes, so the panel stays as it was and buyInActive
  // keeps its value for another try.
  if (!nwk || !nwk->SendRecord("playerjoin_listener", body)) return;
  go->JoinSent();
  buyin->OnClickBuyinPanel(false);
  // Remembers the amount just sent: a join at 2000 from the panel turns -1 into 2000, and the next
  // SetActiveBuyIn rejoins without asking.
  if (go->buyInActive == -1) go->buyInActive = buyin->BuyinValue;
  go->clickSit = GlobalVariable::buyIn == -1 ? 0 : buyInPos;
}

// The hooks and references are released while the pointers are still held; clearing with_ comes
// last, after which Network() returns null and later calls stop at their null checks.
void TPKPanelHelp::DeleteReference() {
  table_common::TableComponents{.menu = with_.menu, .buyin = with_.buyin}.ReleaseHooks();
  if (with_.menu) with_.menu->DeleteReference();
  if (with_.buyin) with_.buyin->DeleteReference();
  with_ = Collaborators{};
}

}  // namespace poker
