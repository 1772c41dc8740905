#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKGameManager;
class TPKNetworkManager;
class TPKUIManager;

// Binds the chat box to the poker table: sends typed and preset lines as
// "player_chat" (at most one a frame), opens the box from the table's
// chat-and-log button, from the table's chat button and from the in-table
// profile, closes it.
class TPKChatAndLogController : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKChatAndLogController";

  struct Collaborators {
    TPKGameManager* gameManager = nullptr;
    TPKUIManager* uiManager = nullptr;
    table_common::ChatReceive* chatReceive = nullptr;
    table_common::LoadProfile* profile = nullptr;
  };

  // The object with its chat-and-log button "BtnChatAndLog", hidden.
  static TPKChatAndLogController& Create(platform::Scene& scene, const Collaborators& with);
  explicit TPKChatAndLogController(Collaborators with) : with_(with) {}

  platform::ui::Node* chatBoxPanel_ = nullptr;
  platform::ui::Button* exitBtn_ = nullptr;
  platform::ui::InputField* chatInputField_ = nullptr;
  platform::ui::Button* chatAndLogObj_ = nullptr;

  void OnClickSendChat();
  void OnClickPreset(platform::ui::Button& button);
  void SendChatToServer(const std::string& text);
  void SubmitString(const std::string& text) { SendChatToServer(text); }
  void OnChatPresetClick(const std::string& text) { SendChatToServer(text); }
  void ChatAndLogEnabled(bool on);
  void OnChatClickEvent();
  void onExitClickEvent();

  void Start() override;
  void OnDestroy() override;

 private:
  // The network manager, reached through the game manager that holds it.
  TPKNetworkManager* Network() const;
  Collaborators with_;
};

}  // namespace poker
