/*
 * Carries chat in both directions between the panel, the socket and the seats. Typed lines and
 * presets go through BroadcastChat, which takes the send lock and emits the request. GotChat
 * handles what arrives: a line without a seat goes to the log, a seat's line to the panel and to
 * one of that seat's two bubbles. BubbleAt makes that choice from the place where the seat is
 * shown.
 */
#include "big_two/BGTChat.h"

#include <exception>
#include <stdexcept>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTMessageReader.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTRequests.h"
#include "big_two/BGTSeatPosition.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/SettingKeys.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/ChatReceive.h"
#include "table_common/TableComponents.h"

namespace big_two {

using platform::Log;

void BGTChat::AddHooks(table_common::TableComponents::Hooks& hooks) {
  hooks.chat.PresetFunction = Guard([this](platform::ui::Button& button) { OnClickPreset(button); });
  hooks.chat.SendChatFunction = Guard([this] { OnClickSendChat(); });
}

void BGTChat::CallStart() {
  BGTComponent::CallStart();
  ScriptChat = Peers().ScriptChat;
  // ScriptSystem has to be set before this call, or both the panel and the socket stay empty.
  if (ScriptSystem) SocketIO = ScriptSystem->SocketIO;
}

void BGTChat::OnClickSendChat() {
  platform::ui::InputField* field = ScriptChat ? ScriptChat->chatField_ : nullptr;
  if (!field) return;
  if (!field->GetText().empty()) BroadcastChat(field->GetText());
  field->SetText("");
}

void BGTChat::OnClickPreset(platform::ui::Button& button) {
  const platform::ui::Text* label = platform::ui::Caption(&button);
  // A button without a caption gives an empty line, which BroadcastChat does not send.
  BroadcastChat(label ? label->text : std::string());
}

void BGTChat::BroadcastChat(const std::string& text) {
  // The lock is taken even for an empty line.
  if (!ScriptSystem || ScriptSystem->CheckProcess("BroadcastChat", kChatLockSeconds)) return;
  if (!text.empty()) ScriptSystem->SocketEmitRecord("get_chat", ChatRequest{text});
}

// The bottom place uses the inverse bubble for the own seat and the normal one for another player.
// Places 1 and 2 use the inverse bubble and the rest the normal one, so place 2 gives the inverse
// and place 3 the normal.
table_common::ChatBubblePlayer* BGTChat::BubbleAt(BGTPlayerTemplate& view, int position, bool ownSeat) {
  switch (position) {
    case 0:
      return ownSeat ? view.ChatBubbleInverse : view.ChatBubble;
    case 1:
    case 2:
      return view.ChatBubbleInverse;
    default:
      return view.ChatBubble;
  }
}

void BGTChat::GotChat(const foundation::SocketIOEvent& e) {
  try {
    const auto m = ReadReceived(e, BGTMessageReader::ReadChat);
    BGTSystemSettings* system = ScriptSystem;
    if (!m || !system) return;
    // Seat -1 marks a line that belongs to no player; it is logged as information and opens no
    // bubble.
    if (m->sit == -1) {
      AddLog(0, "GotChat", m->newchat);
      return;
    }
    // Checked before the cast below, where a negative seat would turn into a huge index.
    if (!system->SeatOnTable(m->sit)) {
      BGTMessageReader::LogDropped(e.name, "sit: seat " + std::to_string(m->sit) + " beyond the table");
      return;
    }
    const size_t seat = static_cast<size_t>(m->sit);
    BGTPlayerTemplate* view = Peers().PlayersTemplate.at(seat);
    if (!view) throw std::runtime_error("no seat view " + std::to_string(seat));
    if (platform::Services::Prefs().GetInt(foundation::SettingKeys::chat_sound) == 1)
      if (BGTAudioManager* audio = Peers().ScriptAudio) audio->PlayChat();
    const bool own = m->sit == system->mySeatID;
    // The name is empty when Players is shorter than the seat number. The conditional yields a
    // temporary string, which this reference keeps alive to the end of the block.
    const std::string& name = seat < system->Players.size() ? system->Players[seat].Name : std::string();
    if (ScriptChat) ScriptChat->AddChatBubble(name, m->newchat, own);
    // Both are closed because the seat's previous line may have used the other bubble, if the seat
    // was shown elsewhere then.
    for (table_common::ChatBubblePlayer* bubble : {view->ChatBubble, view->ChatBubbleInverse})
      if (bubble) bubble->CloseChat();
    const BGTSeatPosition* seats = Peers().ScriptSeat;
    // Without the seat component the seat number itself serves as the place.
    const int position = seats ? seats->GetSeatPosition(m->sit) : m->sit;
    if (table_common::ChatBubblePlayer* bubble = BubbleAt(*view, position, own && system->IsMySeat(m->sit)))
      bubble->NewChat(m->newchat, kBubbleSeconds);
  } catch (const std::exception& error) {
    Log::Error("GotChat Error", error.what());
  }
}

void BGTChat::AddLog(int kind, const std::string& source, const std::string& text) {
  if (ScriptSystem) ScriptSystem->AddLog(kind, source, text);
}

void BGTChat::DeleteReference() {
  // Released while Peers() can still reach the panel; the base call at the end clears the
  // controller.
  table_common::TableComponents{.chat = Peers().ScriptChat}.ReleaseHooks();
  ScriptChat = nullptr;
  // Gives up this component's share of the socket; other holders keep it open to themselves.
  SocketIO.reset();
  BGTComponent::DeleteReference();
}

}  // namespace big_two
