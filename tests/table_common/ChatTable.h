#pragma once
// A test table with chat: the chat box, three seats with their bubbles and
// the game's side of chat as a game wires it.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestTable.h"
#include "platform/Component.h"
#include "platform/data/Json.h"
#include "platform/net/SocketIO.h"
#include "platform/net/SocketListeners.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubble.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/ChatReceive.h"

namespace table_common::test {

// A measurer of `perUnit` units per UTF-16 code unit, whatever the font
// size; a text's width is that of its widest line.
inline ChatText::Measure FixedWidth(float perUnit) {
  return [perUnit](std::string_view text) {
    float widest = 0, line = 0;
    for (const ChatText::Char& c : ChatText::Chars(text)) {
      line = c.code == '\n' ? 0 : line + perUnit * static_cast<float>(c.units);
      widest = std::max(widest, line);
    }
    return widest;
  };
}

// The game: its send action sends the chat field's text as "player_chat"
// {msg} on its own socket; a "player_chat" {userid, msg} from the server
// becomes a bubble in the chat panel and over the sender's seat for 3 s.
class ChatGame : public platform::Component {
 public:
  static constexpr int kMyId = 7;

  ChatReceive* chat = nullptr;
  std::map<int, ChatBubblePlayer*> seats;  // by user id
  std::map<int, std::string> names;
  std::vector<std::string> sent;

  void Wire(ChatReceive& c) {
    chat = &c;
    chat->SendChatFunction = [this] {
      const std::string text = chat->chatField_->GetText();
      sent.push_back(text);
      if (auto s = listeners_.Socket()) s->Emit("player_chat", nlohmann::ordered_json{{"msg", text}});
    };
  }
  // As a game does once its server has answered: its own events, then the
  // socket handed to the chat box.
  void StartSocket(std::shared_ptr<platform::SocketIO> socket) {
    listeners_.Bind(socket);
    listeners_.On("player_chat", [this](const platform::Json& body) { OnPlayerChat(body); });
    chat->StartSocket(std::move(socket));
  }

 private:
  void OnPlayerChat(const platform::Json& body) {
    const auto userid = platform::json::GetInt32(body, "userid");
    const auto msg = platform::json::GetString(body, "msg");
    const auto seat = userid ? seats.find(*userid) : seats.end();
    if (!msg || seat == seats.end()) return;
    chat->AddChatBubble(names[*userid], *msg, *userid == kMyId);
    seat->second->NewChat(*msg, 3);
  }
  platform::SocketListeners listeners_{*this};
};

class ChatTable : public TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    // Labels measure ten units per code unit.
    platform::ui::Text::SetMeasurer([width = FixedWidth(10)](std::string_view t, float) { return width(t); });
  }

  // The table scene with the chat box and seats for users 7 (me), 8 and 9.
  void LoadChat() {
    Load([this](platform::Scene& s) {
      chat = &ChatReceive::Create(s);
      game = &table->AddComponent<ChatGame>();
      game->Wire(*chat);
      const std::pair<int, const char*> users[] = {{ChatGame::kMyId, "budi"}, {8, "ani"}, {9, "<b>eko</b>"}};
      for (const auto& [id, name] : users) {
        game->seats[id] = &ChatBubblePlayer::Create(*table, "Seat" + std::to_string(id));
        game->names[id] = name;
      }
    });
  }

  platform::ui::Node& ChatList() const { return *chat->layout.chatList; }
  ChatBubble* BubbleAt(size_t i) const {
    platform::ui::Node* n = ChatList().Child(i);
    return n ? n->GetComponent<ChatBubble>() : nullptr;
  }
  std::string SeatText(int userid) const { return game->seats.at(userid)->Message->text; }
  bool SeatShown(int userid) const { return game->seats.at(userid)->Bubble->ActiveInHierarchy(); }
  // Opens the chat box, as the player does, and types into its field.
  bool Type(const std::string& text) {
    chat->OpenChatCanvas();
    return chat->chatField_->Type(text);
  }
  bool PressSend() { return Press("ChatReceive/chatBox/chatPanel/btnSend"); }

  ChatReceive* chat = nullptr;
  ChatGame* game = nullptr;
};

}  // namespace table_common::test
