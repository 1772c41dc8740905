#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/data/JsonRecord.h"

namespace platform {
class MailSender;
class Scene;
}  // namespace platform

namespace foundation {

// One captured log line.
struct Logs {
  std::string condition;
  std::string stackTrace;
  std::string type;      // "error", "assertion", "warning", "information" or "exception"
  std::string dateTime;  // local time, "yyyy-MM-ddTHH:mm:sszzz"
  static auto JsonFields() {
    return std::tuple{platform::Field("condition", &Logs::condition), platform::Field("stackTrace", &Logs::stackTrace),
                      platform::Field("type", &Logs::type), platform::Field("dateTime", &Logs::dateTime)};
  }
};

struct LogInfo {
  std::vector<Logs> logInfoList;
  static auto JsonFields() { return std::tuple{platform::Field("logInfoList", &LogInfo::logInfoList)}; }
};

// The developer's log-mailing scene: mails the log saved in the data folder
// ("data/savelog.txt") over SMTP with STARTTLS, from and to the addresses in
// the settings, then captures the app's log lines in memory, writes a few
// test lines and moves on to "TestScene2".
class TestSceneScript : public platform::Component {
 public:
  static constexpr const char* kSceneKey = "TestScene";
  static constexpr const char* kNextScene = "TestScene2";
  // Settings: none has a default, the password is sealed at rest.
  static constexpr const char* kServerSetting = "log_mail_server";
  static constexpr const char* kSenderSetting = "log_mail_sender";
  static constexpr const char* kPasswordSetting = "log_mail_password";
  static constexpr const char* kRecipientSetting = "log_mail_recipient";
  // The submission port, unless the integer setting names another.
  static constexpr const char* kPortSetting = "log_mail_port";
  static constexpr int kPort = 587;
  static constexpr size_t kMaxLogs = 10000;

  // The lines captured since the app started.
  static LogInfo logs;
  static void ResetLogs();

  explicit TestSceneScript(std::shared_ptr<platform::MailSender> mail);
  static void BuildScene(platform::Scene& scene, std::shared_ptr<platform::MailSender> mail);

  bool enableSave = true;
  bool enableMailing = true;

  void OnEnable() override;
  void OnDisable() override;

  void LogCallback(const std::string& condition, const std::string& stackTrace, platform::Log::Mark type);
  // Mails the saved log, if there is one; deleted once it went out.
  void SendMail();

  static std::string SavedLogPath();
  // Local time as "yyyy-MM-ddTHH:mm:ss+hh:mm".
  static std::string LocalTimeText();

 private:
  std::shared_ptr<platform::MailSender> mail_;
  int subscription_ = 0;
};

}  // namespace foundation
