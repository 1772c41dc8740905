/*
 * Drives a manual socket test screen: a link and port are typed in, a socket is opened on them,
 * events are emitted by hand, and what happens is appended to an on-screen log with timings. Awake
 * creates the widgets that Start and the click handlers reach through layout. There is at most one
 * socket at a time, held in socket_, and listeners_ is bound to it while it is in use.
 */
#include "foundation/ScriptTestSocket.h"

#include <cmath>

#include "foundation/Layouts.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace ui = platform::ui;
using platform::Log;

namespace {
constexpr const char* kScriptTestSocketTitle = "TestSocket";
}

void ScriptTestSocket::BuildScene(platform::Scene& scene) {
  scene.AddObject("TestSocketCanvas").AddComponent<ScriptTestSocket>();
}

void ScriptTestSocket::Awake() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.InputLink = &ui::AddInput(root, "InputLink");
  l.InputPort = &ui::AddInput(root, "InputPort", ui::ContentType::Integer);
  l.TextLink = &ui::AddText(root, "TextLink");
  l.InputEvent = &ui::AddInput(root, "InputEvent");
  l.InputData = &ui::AddInput(root, "InputData");
  l.btnConnect = &ui::AddCaptionButton(root, "btnConnect", "txtConnect");
  l.btnEmit = &ui::AddCaptionButton(root, "btnEmit", "txtEmit");
  l.btnDisconnect = &ui::AddCaptionButton(root, "btnDisconnect", "txtDisconnect");
  l.btnReload = &ui::AddCaptionButton(root, "btnReload", "txtReload");
  l.TextDebug = &ui::AddText(root, "TextDebug");
  for (auto [button, caption] : {std::pair{l.btnConnect, "Connect"}, std::pair{l.btnEmit, "Emit"},
                                 std::pair{l.btnDisconnect, "Disconnect"}, std::pair{l.btnReload, "Reload"}})
    ui::Caption(button)->text = caption;
  layouts::SocketTest(root);
}

void ScriptTestSocket::Start() {
  // Both times start equal, so the first log line counts its two figures from the same moment.
  startTime_ = lastTime_ = GetRuntime().GetClock().RealTime();
  Layout& l = layout;
  l.InputLink->onEndEdit.Add(LifeToken(), [this](const std::string&) { ShowLink(); });
  l.InputPort->onEndEdit.Add(LifeToken(), [this](const std::string&) { ShowLink(); });
  l.btnConnect->onClick.Add(LifeToken(), [this] { OnClickConnect(); });
  l.btnEmit->onClick.Add(LifeToken(), [this] { OnClickEmit(); });
  l.btnDisconnect->onClick.Add(LifeToken(), [this] { OnClickDisconnect(); });
  l.btnReload->onClick.Add(LifeToken(), [this] { OnClickReload(); });
  // The edit handlers run only after an edit, so this fills TextLink beforehand; OnClickConnect
  // takes its address from that text.
  ShowLink();
  AddDebug("Start");
}

void ScriptTestSocket::ShowLink() {
  // Plain joining without checks: "localhost" and "80" give "localhost:80", and two empty fields
  // give ":".
  layout.TextLink->text = layout.InputLink->GetText() + ":" + layout.InputPort->GetText();
}

// Appends a line with the milliseconds since Start and since the previous line. With a start at
// 10.0 s, the last line at 12.0 s and now at 12.5 s, it ends in "( 2500 | 500 )". The text is
// never shortened here.
void ScriptTestSocket::AddDebug(const std::string& text) {
  const double now = GetRuntime().GetClock().RealTime();
  auto ms = [](double seconds) { return std::to_string(std::llround(seconds * 1000)); };
  std::string& out = layout.TextDebug->text;
  if (!out.empty()) out += "\n";
  out += " # " + text + " ~ ( " + ms(now - startTime_) + " | " + ms(now - lastTime_) + " )";
  lastTime_ = now;
}

void ScriptTestSocket::OnClickConnect() {
  // A copy, captured by the callbacks below, so their log lines keep naming the address of this
  // connection even if the fields are edited later.
  const std::string link = layout.TextLink->text;
  AddDebug("Connect : " + link);
  // Closes the previous socket and detaches its handlers before socket_ is overwritten, so events
  // of two connections do not mix in the log.
  if (socket_) OnClickDisconnect();
  socket_ = platform::Services::NewSocket();
  listeners_.Bind(socket_);
  listeners_.OnConnection({
      .connect =
          [this, link] {
            Log::Info(kScriptTestSocketTitle, "connected to " + link);
            AddDebug("GotSocketConnect : " + link);
          },
      .connectError =
          [this](const std::string& error) {
            Log::Info(kScriptTestSocketTitle, "connect error: " + error);
            AddDebug("GotSocketConnectError : " + error);
          },
      .connectTimeout =
          [this, link] {
            Log::Info(kScriptTestSocketTitle, "connect time-out: " + link);
            AddDebug("GotSocketTimeout : " + link);
          },
      .disconnect =
          [this, link] {
            Log::Info(kScriptTestSocketTitle, "disconnected from " + link);
            AddDebug("GotSocketDisconnect : " + link);
          },
  });
  // One handler serves all three events, with the label telling them apart in the log. To watch
  // another event, add its pair here.
  for (auto [event, label] : {std::pair{"got_emit", "GotEmit"}, std::pair{"auth_fail", "AuthFail"},
                              std::pair{"about", "About"}})
    listeners_.On(event, [this, event = std::string(event), label = std::string(label)](const platform::Json& body) {
      const std::string text = Log::Dump(body);
      Log::Info(event, text);
      AddDebug("SocketReceived : " + label + " : " + text);
    });
  // Comes last so that the connection and event handlers are in place before anything can arrive.
  socket_->Connect(link);
}

void ScriptTestSocket::OnClickEmit() {
  const std::string event = layout.InputEvent->GetText();
  const std::string data = layout.InputData->GetText();
  AddDebug("Emit " + event + " : " + data);
  // Doubles as the outcome: it stays empty when something was emitted, and otherwise holds the
  // reason that is logged at the end.
  std::string error;
  if (!socket_) {
    error = "there is no socket; connect first";
  } else if (event.empty()) {
    error = "no event name";
  } else if (data.empty()) {
    socket_->Emit(event);
  } else if (auto body = platform::ParseJson(data, &error)) {
    socket_->Emit(event, platform::OrderedJson(*body));
  }
  if (error.empty()) return;
  Log::Error(kScriptTestSocketTitle, "OnClickEmit: " + error);
  AddDebug("OnClickEmit Error : " + error);
}

// Does nothing without a socket, so OnClickReload can call it in either state.
void ScriptTestSocket::OnClickDisconnect() {
  if (!socket_) return;
  // The table goes first: the closing socket's own disconnect notice is not shown.
  listeners_.Clear();
  listeners_.Bind(nullptr);
  socket_->Close();
  socket_.reset();
}

void ScriptTestSocket::OnClickReload() {
  // The handlers capture this component, so they are detached and the socket closed before the
  // scene is loaded anew.
  OnClickDisconnect();
  GetRuntime().LoadScene(kSceneKey);
}

}  // namespace foundation
