/*
 * Connects the shared chat box to the poker table. Start takes the box's controls from the chat
 * receiver and hooks the buttons; typed lines, presets and submitted strings all end in
 * SendChatToServer, which drops a line while the game manager's `isDelayProcess` is set. OnDestroy
 * releases the hooks and empties the references, after which the handlers find null and do
 * nothing.
 */
#include "poker/TPKChatAndLogController.h"

#include <functional>
#include <utility>

#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "table_common/LoadProfile.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKUIManager.h"
#include "table_common/TableComponents.h"

namespace poker {

namespace ui = platform::ui;

// Looked up at each call instead of being stored, so it is null whenever the game manager is.
TPKNetworkManager* TPKChatAndLogController::Network() const {
  return with_.gameManager ? with_.gameManager->With().network : nullptr;
}

TPKChatAndLogController& TPKChatAndLogController::Create(platform::Scene& scene, const Collaborators& with) {
  ui::Node& node = scene.AddObject(kObjectName);
  auto& c = node.AddComponent<TPKChatAndLogController>(with);
  c.chatAndLogObj_ = &ui::AddButton(node, "BtnChatAndLog", "button_chat_log");
  c.chatAndLogObj_->GetNode().SetActive(false);
  return c;
}

void TPKChatAndLogController::Start() {
  table_common::ChatReceive* chat = with_.chatReceive;
  // Without a chat receiver no button is hooked at all, the two opening buttons included.
  if (!chat) return;
  chatBoxPanel_ = chat->layout.chatBox;
  exitBtn_ = chat->layout.btnClose;
  chatInputField_ = chat->chatField_;
  // The life token ties each handler to this component, since the handlers capture `this` and the
  // buttons may outlive it.
  if (chatAndLogObj_) chatAndLogObj_->onClick.Add(LifeToken(), [this] { OnChatClickEvent(); });
  // The table's chat button beside it opens the same box.
  if (with_.uiManager && with_.uiManager->btnChat)
    with_.uiManager->btnChat->onClick.Add(LifeToken(), [this] { OnChatClickEvent(); });
  if (exitBtn_) exitBtn_->onClick.Add(LifeToken(), [this] { onExitClickEvent(); });
}

void TPKChatAndLogController::OnClickSendChat() {
  if (!chatInputField_) return;
  const std::string text = chatInputField_->GetText();
  if (text.empty()) return;
  SendChatToServer(text);
  chatInputField_->SetText("");
}

// Sends the button's own caption, so changing a preset's label changes what is sent.
void TPKChatAndLogController::OnClickPreset(ui::Button& button) {
  const ui::Text* label = ui::Caption(&button);
  if (!label) {
    TPKLog::TextLogError("chat preset without a label");
    return;
  }
  SendChatToServer(label->text);
}

void TPKChatAndLogController::SendChatToServer(const std::string& text) {
  TPKGameManager* go = with_.gameManager;
  if (!go || go->isDelayProcess) return;
  TPKNetworkManager* nwk = Network();
  // The delay starts only when SendRecord reports success, so a failed send does not hold up the
  // next line.
  if (nwk && nwk->SendRecord("player_chat", TPKNetworkManager::DataChatJSON{text})) StartStep(go->DelayProcess(0.1f));
}

// The button is created hidden, so it appears only after a call with true.
void TPKChatAndLogController::ChatAndLogEnabled(bool on) {
  if (chatAndLogObj_) chatAndLogObj_->GetNode().SetActive(on);
}

void TPKChatAndLogController::OnChatClickEvent() {
  if (with_.chatReceive) with_.chatReceive->OpenChatCanvas();
}

void TPKChatAndLogController::onExitClickEvent() {
  if (with_.uiManager && with_.uiManager->pnlChat) with_.uiManager->pnlChat->SetActive(false);
  if (chatBoxPanel_) chatBoxPanel_->SetActive(false);
}

void TPKChatAndLogController::OnDestroy() {
  // Has to run before `with_` is reset, because it needs the chat receiver held there.
  table_common::TableComponents{.chat = with_.chatReceive}.ReleaseHooks();
  with_ = Collaborators{};
  chatBoxPanel_ = nullptr;
  exitBtn_ = nullptr;
  chatInputField_ = nullptr;
}

}  // namespace poker
