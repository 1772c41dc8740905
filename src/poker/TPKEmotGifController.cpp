/*
 * Carries emoticons and gifts both ways between the shared panel and the poker server. Outgoing
 * calls read the panel's selection, send a record and, once it is sent, start the game manager's
 * DelayProcess, whose flag turns further sends away until the next frame. Gifts first collect user
 * ids by seat in `receiver`, which SendGift copies into the message and resets. Incoming reports
 * turn a user id into a shown seat and hand it to the panel; gifts can also hide seat buttons and
 * add a chat line.
 */
#include "poker/TPKEmotGifController.h"

#include <filesystem>
#include <system_error>

#include "foundation/StringShortcut.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "table_common/ChatLogLine.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/LoadProfile.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"
#include "table_common/TableComponents.h"

namespace poker {

using foundation::StringShortcut;

namespace {

constexpr int32_t kActionGift = 4;

// The folder under the data path where the panel keeps downloaded sheets.
void EnsureFolder(const char* name) {
  // The error code overload reports a failure without throwing, so the caller carries on after the
  // log line. A folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(platform::Services::GetDevice().PersistentDataPath() + name, ec);
  if (ec) TPKLog::TextLogError(std::string("folder ") + name + ": " + ec.message());
}

}  // namespace

TPKNetworkManager* TPKEmotGifController::Network() const {
  return with_.gameManager ? with_.gameManager->With().network : nullptr;
}

TPKEmotGifController& TPKEmotGifController::Create(platform::Scene& scene, const Collaborators& with) {
  return scene.AddObject(kObjectName).AddComponent<TPKEmotGifController>(with);
}

// The fill is needed because the array's own default is 0, which would read as a user id.
TPKEmotGifController::TPKEmotGifController(Collaborators with) : with_(with) { receiver.fill(-1); }

void TPKEmotGifController::Awake() {
  table_common::GameAssetLoad* panel = with_.gameAssetLoad;
  if (!panel) return;
  // The panel's own emoticon button, which opens its emoticon list.
  btnEmot = panel->EmoticonButton;
}

void TPKEmotGifController::Start() {
  if (btnEmot) btnEmot->onClick.Add(LifeToken(), [this] { openCanvasEmot(); });
}

void TPKEmotGifController::openCanvasEmot() {
  if (with_.gameAssetLoad) with_.gameAssetLoad->GetNode().SetActive(true);
}

TPKPlayer* TPKEmotGifController::View(int32_t seat) const {
  TPKUIManager* ui = with_.uiManager;
  // The range is tested before the cast, as a negative seat would become a huge index.
  if (!ui || seat < 0 || seat >= kSeats) return nullptr;
  return ui->scriptPlayerPanel[static_cast<size_t>(seat)];
}

int32_t TPKEmotGifController::SeatOf(int32_t userid) const {
  TPKUIManager* ui = with_.uiManager;
  if (!ui) return -1;
  for (int32_t s = 0; s < kSeats; ++s)
    if (ui->ShownViewOf(s, userid)) return s;
  return -1;
}

// ---- Sending ------------------------------------------------------------------

void TPKEmotGifController::onEmoticonSend() {
  if (!with_.gameAssetLoad) return;
  const int32_t id = with_.gameAssetLoad->SelectedGift;
  // An id of 0 sends nothing.
  if (id != 0) sendPlayerEmoticon(id);
}

void TPKEmotGifController::sendPlayerEmoticon(int32_t id) {
  TPKGameManager* go = with_.gameManager;
  TPKNetworkManager* nwk = Network();
  if (!go || go->isDelayProcess) return;
  // The pause starts only when SendRecord succeeds, so after a failed send the player can try
  // again at once.
  if (nwk && nwk->SendRecord("player_emoticon", TPKNetworkManager::DataEmotJSON{id}))
    StartStep(go->DelayProcess(0.1f));
}

void TPKEmotGifController::onGiveThisPlayer() {
  TPKGameManager* go = with_.gameManager;
  table_common::GameAssetLoad* panel = with_.gameAssetLoad;
  if (!go || !panel || go->isDelayProcess) return;
  const int32_t seat = panel->SelectedPlayer;
  TPKLog::TextLog("== SEND GIFT " + std::to_string(seat));
  const TPKPlayer* view = View(seat);
  // This must come before the write to `receiver`, which is indexed by the same seat: View gives
  // null for anything outside 0 to 8.
  if (!view) {
    TPKLog::TextLogError("player_gift: no seat " + std::to_string(seat));
    return;
  }
  receiver[static_cast<size_t>(seat)] = view->uid;
  SendGift();
}

void TPKEmotGifController::onGiveEveryone() {
  TPKGameManager* go = with_.gameManager;
  TPKUIManager* ui = with_.uiManager;
  if (!go || !ui || !with_.gameAssetLoad || go->isDelayProcess) return;
  // Takes the seats whose panel is shown, the sender's own included. With seats 2 and 5 shown, the
  // message holds nine entries, all -1 except those two.
  for (int32_t s = 0; s < kSeats; ++s) {
    const TPKPlayer* view = View(s);
    const platform::ui::Node* panel = ui->playerPanel[static_cast<size_t>(s)];
    if (view && panel && panel->ActiveSelf()) receiver[static_cast<size_t>(s)] = view->uid;
  }
  SendGift();
}

// Uses the game manager and the panel without a test, because both callers have made it; a new
// caller must do the same.
void TPKEmotGifController::SendGift() {
  TPKGameManager* go = with_.gameManager;
  const table_common::GameAssetLoad& panel = *with_.gameAssetLoad;
  TPKNetworkManager::DataGiftJSON body;
  body.sender = go->myId;
  body.giftId = panel.SelectedGift;
  body.category = panel.SelectedCategory;
  body.receiver.assign(receiver.begin(), receiver.end());
  // Reset before the send and whatever its result, so that this gift's receivers cannot slip into
  // the next one.
  receiver.fill(-1);
  TPKNetworkManager* nwk = Network();
  if (nwk && nwk->SendRecord("player_gift", body)) StartStep(go->DelayProcess(0.1f));
}

// ---- Reported emoticons and gifts ---------------------------------------------------

void TPKEmotGifController::PlayerGetEmoticon(int32_t userid, const std::string& emotID) {
  const int32_t seat = SeatOf(userid);
  if (seat < 0) {
    TPKLog::TextLogError("ERROR: player_Chat: player_not_found");
    return;
  }
  EnsureFolder("/emoticon/");
  TPKGameManager* go = with_.gameManager;
  if (with_.gameAssetLoad && go)
    with_.gameAssetLoad->GotSendEmoticon(go->mySeatID, table_common::GiftEmoticonCustom(seat, {}, emotID, 0, 0, 0, 0, 0));
}

void TPKEmotGifController::PlayerGift(int32_t sender, const std::string& giftId, int32_t ctgr_id,
                                      const std::vector<int32_t>& receive) {
  EnsureFolder("/gift/");
  const int32_t seat = SeatOf(sender);
  TPKGameManager* go = with_.gameManager;
  if (seat < 0 || !go) {
    TPKLog::TextLogError("player_send_gift: no seat for sender " + std::to_string(sender));
    return;
  }
  // The whole list is checked before the panel is told anything, so one bad seat drops the report,
  // and the chat line below can use the first receiver's view without a test.
  for (int32_t r : receive)
    if (!View(r)) {
      TPKLog::TextLogError("player_send_gift: receiver seat " + std::to_string(r) + " outside the table");
      return;
    }
  const table_common::GiftEmoticonCustom record(seat, receive, giftId, 0, 0, 0, 0, 0);
  // Category 4 leaves the receivers' gift buttons as they are and sets the panel's last argument;
  // other categories hide the buttons first.
  if (ctgr_id == kActionGift) {
    if (with_.gameAssetLoad) with_.gameAssetLoad->GotSendGift(go->mySeatID, record, true);
  } else {
    if (with_.giftEmoticon)
      for (int32_t r : receive) with_.giftEmoticon->HideGiftButton(r);
    if (with_.gameAssetLoad) with_.gameAssetLoad->GotSendGift(go->mySeatID, record, false);
  }
  // Two receivers or more are worded as a gift to everyone; a single one is named.
  if (receive.empty() || !with_.chatReceive) return;
  const std::string& from = View(seat)->username;
  const std::string line =
      receive.size() > 1
          ? from + " " + StringShortcut::GetText("L_GIFT_ALL", "kirim gift ke semua player", 2)
          : from + " " + StringShortcut::GetText("L_GIFT_TO", "kirim gift ke", 2) + " " + View(receive[0])->username;
  table_common::AddChatAndTableLog(with_.chatReceive, line);
}

void TPKEmotGifController::DeleteReference() {
  btnEmot = nullptr;
  // The hooks are released while `with_` still holds the panel. Once it is emptied, the methods
  // above find null collaborators and stop early.
  table_common::TableComponents{.gifts = with_.gameAssetLoad}.ReleaseHooks();
  with_ = Collaborators{};
}

}  // namespace poker
