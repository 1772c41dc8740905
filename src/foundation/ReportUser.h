#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

class PopupNotification;

// The report-a-player popup: the player types a reason and "report_player"
// goes to the server on the socket the scene handed over.
class ReportUser : public platform::Component {
 public:
  static constexpr const char* kObjectName = "ReportUser";

  // The scene object "ReportUser"; the popup itself is its child
  // "PopupReport", hidden until Operate opens it.
  static ReportUser& Create(platform::Scene& scene, PopupNotification* popupNotification);

  std::shared_ptr<platform::SocketIO> socket;
  PopupNotification* popupNotification = nullptr;
  platform::ui::Node* PopupReport = nullptr;
  platform::ui::Button* btn_close_popup = nullptr;
  platform::ui::Button* btnSendReport = nullptr;
  // Its placeholder is the field's own (the view draws it while it is empty).
  platform::ui::InputField* input_report_message = nullptr;
  int reportedUserId = 0;
  platform::ui::Text* TextTitle = nullptr;
  platform::ui::Text* TextBtn = nullptr;

  // Keeps the socket and takes "report_player" on it.
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  // A non-zero id opens the popup for that player; 0 hides it.
  void Operate(int _reporteduserid);
  void OnClickSendReport();
  // Handler of the "report_player" reply.
  void onReportPlayer(const platform::Json& dt);
  // The three texts, and the buttons' actions.
  void AssignLanguage();

  void Awake() override;
  void Start() override { AssignLanguage(); }

 private:
  void Notice(float seconds, const char* key);
  platform::SocketListeners listeners_{*this};
};

}  // namespace foundation
