#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace table_common {

// The chat box of a game table: a chat tab (bubbles, presets, a text
// field), a game-log tab, an unread badge and the one-line table log. It
// fetches the bad-word list on the game's socket, cleans and masks what the
// player types and hands it to the game through SendChatFunction; the game
// sends it with its own event and feeds what arrives back through
// AddChatBubble, AddChatLog and AddTableLog. Everything shown is plain text:
// names and lines of other players are never read as markup.
class ChatReceive : public platform::Component {
 public:
  // The pressed preset entry; the phrase is its caption.
  using PresetDelegate = std::function<void(platform::ui::Button& button)>;
  // The cleaned line is in chatField_ while it runs.
  using SendChatDelegate = std::function<void()>;

  static constexpr const char* kObjectName = "ChatReceive";
  // The badge and the table log lie on the table, under every window: a
  // scene object of their own beside the chat box's.
  static constexpr const char* kTablePartsName = "ChatTableLog";
  // The short table log's path, for a scene that places it.
  static constexpr const char* kTableLogPath = "ChatTableLog/tableLog";
  static constexpr size_t kMaxBubbles = 100;
  static constexpr size_t kMaxLogLines = 100;
  static constexpr int kMaxPresets = 51;
  // Every reply adds to the list and nothing clears it; past this many words
  // a reply is logged and dropped.
  static constexpr size_t kMaxBadWords = 10000;

  // The scene object "ChatReceive" with this component.
  static ChatReceive& Create(platform::Scene& scene);

  // The game's socket; never closed here.
  std::shared_ptr<platform::SocketIO> socket;
  bool SocketListen = false;
  std::vector<std::string> badWords;
  int notifNum_ = 0;
  int logMaxRow_ = 0;
  int logMaxWidth_ = 0;

  // The widgets, built under this component's node by Awake.
  struct Layout {
    platform::ui::Node* chatBox = nullptr;  // the whole window
    platform::ui::Node* chatPanel = nullptr;
    platform::ui::Node* logPanel = nullptr;
    platform::ui::ScrollView* chatScroll = nullptr;
    platform::ui::ScrollView* logScroll = nullptr;
    platform::ui::Button* btnChatTab = nullptr;
    platform::ui::Button* btnLogTab = nullptr;
    platform::ui::Button* btnBackground = nullptr;
    platform::ui::Button* btnClose = nullptr;
    platform::ui::Button* btnSend = nullptr;
    platform::ui::Node* presetArea = nullptr;
    platform::ui::Node* chatList = nullptr;
    platform::ui::Text* gameLog = nullptr;
    platform::ui::Node* tableParts = nullptr;  // holds the badge and the table log
    platform::ui::Text* tableLog = nullptr;
    platform::ui::Node* badge = nullptr;
    platform::ui::Text* badgeNumber = nullptr;
    // Pictures that take the running game's sprites.
    platform::ui::Node* background = nullptr;
    platform::ui::Node* chatArea = nullptr;
  };
  Layout layout;
  platform::ui::InputField* chatField_ = nullptr;

  PresetDelegate PresetFunction;
  SendChatDelegate SendChatFunction;

  // Listens on `socketGame` (nothing stays on a socket listened on before)
  // and asks it for the bad-word list.
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  void OpenChatCanvas();
  void CloseChatCanvas();
  void AddChatBubble(const std::string& username, const std::string& text, bool isMe);
  void AddChatLog(const std::string& text);
  void AddTableLog(const std::string& text);
  void initLog(int row, int width);
  std::string GetChatInput() const;
  void DeleteReference();

  // The send button (and Return while the chat tab shows).
  void SendChat();
  void OnClickPreset(platform::ui::Button& button);
  void OpenChatTab();
  void OpenLogTab();

  // Handlers of "get_badwords_ok" and "get_badwords_fail".
  void GotBadWords(const platform::Json& body);
  void GotBadWordsFail(const platform::Json& body);

  // The game log after `line`: old text, "\n", line; beyond 100 lines (split
  // at "\r\n" and "\n") only the last 100 stay, each after a "\n".
  static std::string AppendLogLine(std::string_view log, std::string_view line);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowTab(bool chatTab);
  void CountUnread();
  void ApplyGameSprites();
  void MakePresets();
  void EmitBadWords();
  void KeepNewestBubbles();

  platform::SocketListeners listeners_{*this};
  bool badWordsRetried_ = false;
};

}  // namespace table_common
