/*
 * Builds and runs the chat window, its log tab, and the small log and unread badge on the table.
 * Awake makes the nodes that the other methods reach through layout, and Start fills in what
 * depends on the game and the language. Typed text is cleaned with badWords, which arrive over the
 * socket after StartSocket, and goes out through the game's SendChatFunction. Lines to show come
 * in through AddChatBubble, AddChatLog and AddTableLog. DeleteReference empties layout, so the
 * methods that show or send something test their pointers first.
 */
#include "table_common/ChatReceive.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/GameCodes.h"
#include "foundation/GlobalVariable.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubble.h"
#include "table_common/ChatText.h"
#include "table_common/Hook.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::StringShortcut;
using platform::Log;

namespace {

constexpr const char* kChatReceiveTitle = "ChatReceive";

ui::ScrollView& AddScroll(ui::Node& parent, std::string name, std::string contentName) {
  ui::Node& n = parent.AddChild(std::move(name));
  auto& scroll = n.Add<ui::ScrollView>();
  scroll.content = &n.AddChild(std::move(contentName));
  return scroll;
}

// The table log's text on at most `rows` rows of `width`: lines break
// between words; a word wider than a row, and what the last row cannot hold,
// are cut by character as StringShortcut::CutText cuts ("..").
std::string WrapTableLog(const ui::Text& label, std::string_view text, int width, int rows) {
  // Words are placed greedily: `line` is the row being filled, `built` holds the finished rows
  // with their line breaks, and `row` counts from 1 to include the open one. Splitting keeps empty
  // words, so repeated spaces survive within a row.
  const float fontSize = label.fontSize;
  const auto fits = [&](std::string_view line) { return ui::Text::Measure(line, fontSize) <= static_cast<float>(width); };
  std::vector<std::string_view> words;
  for (size_t at = 0;;) {
    const size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  std::string built, line;
  // An empty word can leave `line` empty although it is in use, so a flag tells whether the next
  // word needs a space before it.
  bool open = false;
  int row = 1;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string joined = open ? line + " " + std::string(words[i]) : std::string(words[i]);
    if (fits(joined)) {
      line = std::move(joined);
      open = true;
    } else if (open && row < rows && fits(words[i])) {
      // A new row is taken when the current one holds something, another is left and the word fits
      // by itself; otherwise the rest is cut below.
      built += line + "\n";
      line = std::string(words[i]);
      ++row;
    } else {
      // The current row's text goes into the cut together with the remaining words, so this row is
      // counted again: with 3 rows and the second one open, 3 - 2 + 1 = 2 rows are available.
      for (size_t j = i + 1; j < words.size(); ++j) joined.append(" ").append(words[j]);
      ui::Text rest;
      rest.fontSize = fontSize;
      StringShortcut::CutText(rest, joined, width, rows - row + 1);
      return built + rest.text;
    }
  }
  return built + line;
}

void SetCaption(ui::Button* tab, float alpha) {
  if (ui::Text* caption = ui::Caption(tab)) caption->color = {1, 1, 1, alpha};
}

void SetSprite(ui::Node* node, const std::string& name) {
  if (ui::Image* image = node ? node->Get<ui::Image>() : nullptr) image->SetSprite(name);
}

bool TooLong(std::string_view text, std::string_view what) {
  if (ChatText::Units(text) <= ChatText::kMaxTextUnits) return false;
  Log::Error(kChatReceiveTitle,
             std::string(what) + " of more than " + std::to_string(ChatText::kMaxTextUnits) + " code units; dropped");
  return true;
}

}  // namespace

ChatReceive& ChatReceive::Create(platform::Scene& scene) {
  return scene.AddObject(kObjectName).AddComponent<ChatReceive>();
}

// Nodes are created first, then the layout is applied, then handlers are added. The names given
// here form the paths ApplyChatLayout works with, so renaming a node means changing its place
// there too.
void ChatReceive::Awake() {
  ui::Node& root = GetNode();
  Layout& l = layout;

  l.chatBox = &root.AddChild("chatBox");
  // A veil that dims the table: the table stays in sight beside the chat.
  l.btnBackground = &ui::AddButton(*l.chatBox, "btnBackground", "table_backdrop");
  l.background = &ui::AddImage(*l.chatBox, "background", "chat_background").GetNode();
  ui::Node& tabs = l.chatBox->AddChild("tabs");
  l.btnChatTab = &ui::AddCaptionButton(tabs, "btnChatTab", "txtChat", "chat_tab_chat");
  l.btnLogTab = &ui::AddCaptionButton(tabs, "btnLogTab", "txtLog", "chat_tab_log");
  for (ui::Button* tab : {l.btnChatTab, l.btnLogTab}) ui::Caption(tab)->align = ui::TextAlign::Center;

  // The two tabs' panels are clear holders on the chat box's picture.
  l.chatPanel = &ui::AddImage(*l.chatBox, "chatPanel").GetNode();
  l.chatPanel->Get<ui::Image>()->color.a = 0;
  l.chatArea = &ui::AddImage(*l.chatPanel, "chatArea", "chat_area").GetNode();
  l.chatScroll = &AddScroll(*l.chatArea, "chatScroll", "chatList");
  l.chatList = l.chatScroll->content;
  l.presetArea = &ui::AddImage(*l.chatPanel, "presetArea", "chat_preset_area").GetNode();
  chatField_ = &ui::AddInput(*l.chatPanel, "chatField");
  SetSprite(&chatField_->GetNode(), "chat_input");
  l.btnSend = &ui::AddButton(*l.chatPanel, "btnSend", "chat_send");

  l.logPanel = &ui::AddImage(*l.chatBox, "logPanel").GetNode();
  l.logPanel->Get<ui::Image>()->color.a = 0;
  l.logScroll = &AddScroll(*l.logPanel, "logScroll", "logContent");
  l.gameLog = &ui::AddText(*l.logScroll->content, "gameLog");
  l.btnClose = &ui::AddButton(*l.chatBox, "btnClose", "chat_close");

  // Made just before the chat's own object, so a scene that raises its
  // windows over the table can leave them on it.
  ui::Node* scene = root.Parent();
  l.tableParts = scene ? &scene->AddChild(kTablePartsName) : &root.AddChild(kTablePartsName);
  if (scene) l.tableParts->SetSiblingIndex(root.SiblingIndex());
  l.badge = &ui::AddImage(*l.tableParts, "badge", "chat_badge").GetNode();
  l.badgeNumber = &ui::AddText(*l.badge, "txtNotifNum", "0");
  l.tableLog = &ui::AddText(*l.tableParts, "tableLog");
  ApplyChatLayout(root, *l.tableParts);

  l.btnBackground->onClick.Add(LifeToken(), [this] { CloseChatCanvas(); });
  l.btnClose->onClick.Add(LifeToken(), [this] { CloseChatCanvas(); });
  l.btnLogTab->onClick.Add(LifeToken(), [this] { OpenLogTab(); });
  l.btnChatTab->onClick.Add(LifeToken(), [this] { OpenChatTab(); });
  l.btnSend->onClick.Add(LifeToken(), [this] { SendChat(); });
  chatField_->placeholder = StringShortcut::GetText("L_ENTER_CHAT", "Enter text...", StringShortcut::kSentence);

  l.badge->SetActive(false);
  OpenChatTab();
  l.chatBox->SetActive(false);
}

void ChatReceive::Start() {
  ApplyGameSprites();
  MakePresets();
  if (ui::Text* t = ui::Caption(layout.btnLogTab))
    t->text = StringShortcut::GetText("L_GAME_LOG", "Game Log", StringShortcut::kSentence);
  if (ui::Text* t = ui::Caption(layout.btnChatTab))
    t->text = StringShortcut::GetText("L_CHAT", "Chat", StringShortcut::kSentence);
}

void ChatReceive::Update() {
  // Enter counts only while the chat tab is in sight, so the key sends nothing with the box closed
  // or the log tab open.
  if (layout.chatPanel && layout.chatPanel->ActiveInHierarchy() &&
      GetRuntime().GetInput().GetKeyDown(platform::Key::Enter))
    SendChat();
}

void ChatReceive::OnDestroy() { DeleteReference(); }

// The running game's pictures; another code keeps the built-in ones.
void ChatReceive::ApplyGameSprites() {
  const std::string& code = foundation::GlobalVariable::gameCode;
  if (!foundation::IsGameCode(code)) return;
  SetSprite(layout.btnChatTab ? &layout.btnChatTab->GetNode() : nullptr, "chat_tab_chat_" + code);
  SetSprite(layout.btnLogTab ? &layout.btnLogTab->GetNode() : nullptr, "chat_tab_log_" + code);
  SetSprite(layout.background, "chat_background_" + code);
  SetSprite(layout.chatArea, "chat_area_" + code);
  SetSprite(layout.presetArea, "chat_preset_area_" + code);
  SetSprite(chatField_ ? &chatField_->GetNode() : nullptr, "chat_input_" + code);
}

void ChatReceive::MakePresets() {
  if (!layout.presetArea) return;
  // Phrases are numbered from 0 without gaps: the first key with no text ends the list, so if
  // L_CHAT_PRESET_2 is empty, just 0 and 1 get buttons, whatever follows.
  for (int n = 0; n < kMaxPresets; ++n) {
    const std::string text = StringShortcut::GetText("L_CHAT_PRESET_" + std::to_string(n), "", -1);
    if (text.empty()) break;
    ui::Button& entry = ui::AddCaptionButton(*layout.presetArea, "Preset" + std::to_string(n), "Text", "chat_preset");
    ui::Text* caption = ui::Caption(&entry);
    caption->text = text;
    caption->align = ui::TextAlign::Center;
    entry.onClick.Add(LifeToken(), [this, &entry] { OnClickPreset(entry); });
  }
}

// --- socket

void ChatReceive::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  // State from an earlier socket is reset before attaching. If Attach returns false, the new
  // socket is kept but SocketListen stays false, and no word list is asked for.
  socket = std::move(socketGame);
  badWordsRetried_ = false;
  SocketListen = false;
  if (!listeners_.Attach(socket, kChatReceiveTitle)) return;
  Log::Info(kChatReceiveTitle, "Socket found!!!!!!!!!!!!!!");
  listeners_.On("get_badwords_ok", [this](const platform::Json& body) { GotBadWords(body); });
  listeners_.On("get_badwords_fail", [this](const platform::Json& body) { GotBadWordsFail(body); });
  SocketListen = true;
  // Asked for last, once both answers have a listener; an answer that came before that would be
  // missed.
  EmitBadWords();
}

void ChatReceive::EmitBadWords() {
  if (!socket) return;
  Log::Info(kChatReceiveTitle, "Emit get_badwords");
  socket->Emit("get_badwords");
}

void ChatReceive::GotBadWords(const platform::Json& body) {
  Log::Info("SocketIO", "GotBadWords received: get_badwords_ok " + Log::Dump(body));
  const platform::Json* words = body.is_object() ? platform::json::GetArray(body, "badwords") : nullptr;
  if (!words) {
    Log::Error("get_badwords_ok", "no \"badwords\" array; dropped");
    return;
  }
  // Words collect here and join badWords only when the whole array has passed, so a message
  // dropped halfway leaves the list as it was.
  std::vector<std::string> read;
  // The array's length comes from the server, so the reserve is capped at the most that could be
  // accepted.
  read.reserve(std::min(words->size(), kMaxBadWords));
  for (const platform::Json& w : *words) {
    if (!w.is_string()) {
      Log::Error("get_badwords_ok", "an entry of \"badwords\" is not a string; dropped");
      return;
    }
    if (badWords.size() + read.size() >= kMaxBadWords) {
      Log::Error("get_badwords_ok", "more than " + std::to_string(kMaxBadWords) + " bad words; dropped");
      return;
    }
    read.push_back(w.get<std::string>());
  }
  // Adds to the list instead of replacing it, so words that two answers share are held twice.
  badWords.insert(badWords.end(), read.begin(), read.end());
}

// One retry for each StartSocket, so a server that keeps failing is not
// asked again and again; masking goes on with whatever list has arrived.
void ChatReceive::GotBadWordsFail(const platform::Json& body) {
  Log::Info("SocketIO", "GotBadWordsFail received: get_badwords_fail " + Log::Dump(body));
  if (badWordsRetried_) {
    Log::Error(kChatReceiveTitle, "the bad-word list failed again; not asked for once more");
    return;
  }
  badWordsRetried_ = true;
  EmitBadWords();
}

// Can run more than once, since OnDestroy calls it whatever happened before: the first run leaves
// SocketListen false and chatBox null, so the guarded steps are skipped. The click listeners go
// before layout is emptied, because chatBox guards that step. badWords and the unread count stay.
void ChatReceive::DeleteReference() {
  if (SocketListen) {
    listeners_.Clear();
    SocketListen = false;
  }
  socket.reset();
  if (layout.chatBox) ui::RemoveClickListeners(GetNode());
  layout = {};
  chatField_ = nullptr;
}

// --- the box and its tabs

void ChatReceive::OpenChatCanvas() {
  if (!layout.chatBox) return;
  layout.chatBox->SetActive(true);
  // The box must be active by now: CountUnread resets the count for an open box, but would add one
  // for a closed one.
  CountUnread();
  OpenChatTab();
}

void ChatReceive::CloseChatCanvas() {
  if (layout.chatBox && layout.chatBox->ActiveSelf()) layout.chatBox->SetActive(false);
}

void ChatReceive::OpenChatTab() { ShowTab(true); }

void ChatReceive::OpenLogTab() { ShowTab(false); }

// The opened tab's panel shows, scrolled to its end; the other tab moves to
// position 1 with a dimmed caption.
void ChatReceive::ShowTab(bool chatTab) {
  Layout& l = layout;
  if (!l.chatPanel || !l.logPanel || !l.btnChatTab || !l.btnLogTab) return;
  ui::Button* other = chatTab ? l.btnLogTab : l.btnChatTab;
  SetCaption(l.btnChatTab, 1);
  SetCaption(l.btnLogTab, 1);
  other->GetNode().SetSiblingIndex(1);
  SetCaption(other, 0.5f);
  l.chatPanel->SetActive(chatTab);
  l.logPanel->SetActive(!chatTab);
  if (ui::ScrollView* scroll = chatTab ? l.chatScroll : l.logScroll) scroll->SetVerticalNormalizedPosition(0);
}

// Serves both the opening of the box and arriving lines, and the box's state decides which:
// closed, each call adds one and shows the badge, so three lines read 3; open, the count returns
// to 0 and the badge hides. With the log tab in front the box is open too, so a bubble added
// behind it is not counted.
void ChatReceive::CountUnread() {
  if (!layout.chatBox || !layout.badge) return;
  if (layout.chatBox->ActiveInHierarchy()) {
    notifNum_ = 0;
    layout.badge->SetActive(false);
  } else {
    ++notifNum_;
    layout.badge->SetActive(true);
  }
  if (layout.badgeNumber) layout.badgeNumber->text = std::to_string(notifNum_);
}

// --- sending

void ChatReceive::SendChat() {
  if (!chatField_ || chatField_->GetText().empty()) return;
  const std::string line = ChatText::CleanLine(chatField_->GetText(), badWords);
  // A line that is empty after cleaning is not sent, yet the field is still emptied below.
  if (!line.empty()) {
    Log::Info(kChatReceiveTitle, "Filtering");
    // The cleaned line goes back into the field because the callback is given no text: the game
    // can read it through GetChatInput.
    chatField_->SetText(line);
    CallHook(SendChatFunction, "ChatReceive.SendChatFunction");
  }
  // The game may have ended the scene's references inside the callback.
  if (chatField_) chatField_->SetText("");
}

std::string ChatReceive::GetChatInput() const { return chatField_ ? chatField_->GetText() : std::string(); }

void ChatReceive::OnClickPreset(ui::Button& button) {
  CloseChatCanvas();
  CallHook(PresetFunction, "ChatReceive.PresetFunction", button);
}

// --- what the game shows

void ChatReceive::AddChatBubble(const std::string& username, const std::string& text, bool isMe) {
  if (!layout.chatList) {
    Log::Error(kChatReceiveTitle, "AddChatBubble without the chat list; dropped");
    return;
  }
  if (TooLong(text, "a chat line")) return;
  ChatBubble& bubble = ChatBubble::Create(*layout.chatList, isMe ? "ownBubble" : "otherBubble", !isMe);
  // Set before setString, which adds 20 units of height for the name over another player's bubble.
  bubble.isMe = isMe;
  bubble.setString(text);
  if (bubble.usernameText_) bubble.usernameText_->text = username;
  // Own lines do not raise the unread count, even with the box closed.
  if (!isMe) CountUnread();
  KeepNewestBubbles();
}

void ChatReceive::KeepNewestBubbles() {
  // Destruction may wait for the end of the frame: count what stays.
  auto live = [this] {
    std::vector<ui::Node*> out;
    for (const auto& child : layout.chatList->Children())
      if (!child->PendingDestroy()) out.push_back(child.get());
    return out;
  };
  // The front child goes first, as the oldest. The list is built again after each Destroy; the
  // destroyed bubble is either gone or pending and so drops out of it, which is what ends the
  // loop.
  for (auto bubbles = live(); bubbles.size() > kMaxBubbles; bubbles = live()) bubbles.front()->Destroy();
}

void ChatReceive::AddChatLog(const std::string& text) {
  if (!layout.gameLog) {
    Log::Error(kChatReceiveTitle, "AddChatLog without the game log; dropped");
    return;
  }
  if (TooLong(text, "a game log line")) return;
  layout.gameLog->text = AppendLogLine(layout.gameLog->text, text);
}

std::string ChatReceive::AppendLogLine(std::string_view log, std::string_view line) {
  std::string all;
  all.reserve(log.size() + 1 + line.size());
  all.append(log).append("\n").append(line);
  // The views point into `all`, which must stay unchanged while they are in use. Splitting after
  // the join means that breaks inside `line` count as lines too.
  std::vector<std::string_view> lines = ChatText::Split(all, '\n');
  if (lines.size() <= kMaxLogLines) return all;
  // "\r\n" ends a line as "\n" does.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (!lines[i].empty() && lines[i].back() == '\r') lines[i].remove_suffix(1);
  std::string kept;
  // Keeps the last kMaxLogLines: with a limit of 3, five lines lose the first two, as i starts at
  // 5 - 3 = 2.
  for (size_t i = lines.size() - kMaxLogLines; i < lines.size(); ++i) kept.append("\n").append(lines[i]);
  return kept;
}

// Takes effect at the next AddTableLog; a line already shown is not wrapped again.
void ChatReceive::initLog(int row, int width) {
  logMaxRow_ = row;
  logMaxWidth_ = width;
}

void ChatReceive::AddTableLog(const std::string& text) {
  if (!layout.tableLog) {
    Log::Error(kChatReceiveTitle, "AddTableLog without the table log; dropped");
    return;
  }
  // An empty text leaves the last line showing instead of clearing it.
  if (text.empty() || TooLong(text, "a table log line")) return;
  layout.tableLog->text = WrapTableLog(*layout.tableLog, text, logMaxWidth_, logMaxRow_);
}

}  // namespace table_common
