/*
 * Runs the report popup from opening to the server's answer. Awake builds it hidden, Start sets
 * the texts and click handlers, and StartSocket registers for the reply. Operate then opens it for
 * one player, a click on send emits the typed reason with both user ids, and onReportPlayer closes
 * the popup or shows a notice.
 */
#include "foundation/ReportUser.h"

#include <cmath>

#include "foundation/Layouts.h"
#include "foundation/PopupNotification.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace ui = platform::ui;
using platform::Log;

ReportUser& ReportUser::Create(platform::Scene& scene, PopupNotification* popupNotification) {
  auto& report = scene.AddObject(kObjectName).AddComponent<ReportUser>();
  report.popupNotification = popupNotification;
  return report;
}

void ReportUser::Awake() {
  PopupReport = &ui::AddImage(GetNode(), "PopupReport", "popup_report").GetNode();
  TextTitle = &ui::AddText(*PopupReport, "TextTitle");
  input_report_message = &ui::AddInput(*PopupReport, "input_report_message");
  btnSendReport = &ui::AddCaptionButton(*PopupReport, "btnSendReport", "TextBtn", "btn_send_report");
  TextBtn = ui::Caption(btnSendReport);
  btn_close_popup = &ui::AddButton(*PopupReport, "btn_close_popup", "btn_close_popup");
  layouts::ReportUser(GetNode());
  PopupReport->SetActive(false);
}

// Registers the click handlers along with the texts, so neither button reacts until Start has run
// this.
void ReportUser::AssignLanguage() {
  TextTitle->text = StringShortcut::GetText("L_REPORT_TITLE", "LAPORKAN PENYALAHGUNAAN", 1);
  input_report_message->placeholder =
      StringShortcut::GetText("L_REPORT_PLACEHOLDER", "Mohon masukkan penjelasan untuk melaporkan pengguna ini", 0);
  TextBtn->text = StringShortcut::GetText("L_REPORT_TEXT_BUTTON", "LAPORKAN", 1);
  btn_close_popup->onClick.Add(LifeToken(), [this] { Operate(0); });
  btnSendReport->onClick.Add(LifeToken(), [this] { OnClickSendReport(); });
}

void ReportUser::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socket = std::move(socketGame);
  // The socket is stored even when Attach returns false; reports can then still be emitted on it,
  // but no reply handler is added here.
  if (!listeners_.Attach(socket, "ReportUser")) return;
  listeners_.On("report_player", [this](const platform::Json& body) { onReportPlayer(body); });
}

void ReportUser::Operate(int _reporteduserid) {
  if (_reporteduserid == 0) {
    PopupReport->SetActive(false);
    return;
  }
  reportedUserId = _reporteduserid;
  // An earlier "already_reported" reply may have disabled the button, so each opening enables it
  // again and clears the previous reason.
  btnSendReport->interactable = true;
  input_report_message->SetText("");
  PopupReport->SetActive(true);
}

// Shows nothing when the key has no text. With a text but no popupNotification, the key is logged
// as an error instead.
void ReportUser::Notice(float seconds, const char* key) {
  const auto text = ZarnHelperFunction::DictionaryText(key, "ReportUser");
  if (!text) return;
  if (popupNotification)
    popupNotification->ShowPopUpNotif(seconds, *text);
  else
    Log::Error("ReportUser", "no notices in this scene for " + std::string(key));
}

void ReportUser::OnClickSendReport() {
  const std::string& reason = input_report_message->GetText();
  if (reason.empty()) {
    Notice(1, "L_EMPTY_DESCRIPTION_REPORT");
    return;
  }
  if (!socket) {
    Log::Error("report_player", "no socket to send the report on");
    return;
  }
  // The reason goes in as typed: writing the body escapes it exactly where
  // StringShortcut::EscapeJSON would, so escaping it first would send the
  // backslashes along.
  const nlohmann::ordered_json body = {
      {"reportedUser", reportedUserId}, {"userSender", ZarnUserData::userId}, {"msg", reason}};
  Log::Info("report_player", body.dump());
  // The popup stays open after sending; onReportPlayer hides it once a reply without "code"
  // arrives.
  socket->Emit("report_player", body);
}

void ReportUser::onReportPlayer(const platform::Json& dt) {
  Log::Info("report_player", Log::Dump(dt));
  if (!dt.is_object()) {
    Log::Error("report_player", "the reply is not an object; dropped");
    return;
  }
  // Done before "code" is looked at, so the flag counts whichever way the reply goes on. The
  // button then stays disabled until Operate opens the popup again.
  if (platform::json::GetBool(dt, "already_reported").value_or(false)) btnSendReport->interactable = false;
  // Success is marked by the absence of "code", not by a value in it.
  const auto code = dt.find("code");
  if (code == dt.end()) {
    Notice(2, "L_SUCCESSFULLY_SENDING_REPORT");
    Operate(0);
    return;
  }
  const auto number = platform::json::AsFloat(*code);
  if (!number) {
    Log::Error("report_player", "\"code\" is not a number: " + Log::Dump(*code));
    return;
  }
  // The fraction is dropped before comparing: 1516.5 matches, while 1515.9 becomes 1515 and does
  // not. Any other number shows no notice and leaves the popup open.
  if (std::trunc(*number) == 1516) Notice(2, "L_ALREADY_REPORTED");
}

}  // namespace foundation
