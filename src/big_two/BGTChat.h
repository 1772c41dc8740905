#pragma once
#include <memory>
#include <string>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableComponents.h"

namespace big_two {

class BGTPlayerTemplate;

// The table's chat: sends the player's lines and presets under a 2 s lock,
// shows received lines in the chat panel and in the seat's bubble, and
// writes the game log and the table log line.
class BGTChat : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTChat";
  static constexpr float kChatLockSeconds = 2;
  static constexpr float kBubbleSeconds = 8;
  BGTChat() : BGTComponent(kObjectName) {}

  // The chat panel's two slots.
  void AddHooks(table_common::TableComponents::Hooks& hooks);
  void CallStart() override;
  void DeleteReference() override;

  void OnClickSendChat();
  void OnClickPreset(platform::ui::Button& button);
  void BroadcastChat(const std::string& text);
  // "got_chat".
  void GotChat(const foundation::SocketIOEvent& e);
  // kind 0 information, 1 game actions; `source` names the caller and is
  // not shown.
  void AddLog(int kind, const std::string& source, const std::string& text);

  // The bubble a line from the seat shown at `position` opens (0 the bottom).
  static table_common::ChatBubblePlayer* BubbleAt(BGTPlayerTemplate& view, int position, bool ownSeat);

 private:
  table_common::ChatReceive* ScriptChat = nullptr;
  std::shared_ptr<platform::SocketIO> SocketIO;
};

}  // namespace big_two
