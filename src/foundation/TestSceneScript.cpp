/*
 * Enabling the component first mails a log left on disk, if enableMailing is set, then subscribes
 * to the log, writes seven test lines and asks for the next scene. Captured lines collect in the
 * static list logs, which outlives the component. SendMail works in stages, file checks, parse,
 * settings, message, and gives up at the first that fails, leaving the file in place. Because the
 * subscription comes after it, the lines SendMail itself logs before returning are not captured.
 */
#include "foundation/TestSceneScript.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/Mail.h"

namespace foundation {
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kTestSceneScriptTitle = "TestSceneScript";
// A saved log larger than this is not read, let alone mailed.
constexpr std::uintmax_t kMaxSavedLogBytes = 8 * 1024 * 1024;

[[maybe_unused]] const bool kTestSceneScriptReset =
    platform::ResetRegistry::Add("TestSceneScript", [] { TestSceneScript::ResetLogs(); });

// Yields just two of the type names: a mark other than Error is stored as "information", whatever
// the line's text says.
const char* KindOf(Log::Mark mark) { return mark == Log::Mark::Error ? "error" : "information"; }

}  // namespace

LogInfo TestSceneScript::logs;

void TestSceneScript::ResetLogs() { logs = {}; }

TestSceneScript::TestSceneScript(std::shared_ptr<platform::MailSender> mail) : mail_(std::move(mail)) {}

void TestSceneScript::BuildScene(platform::Scene& scene, std::shared_ptr<platform::MailSender> mail) {
  scene.AddObject("TestScene").AddComponent<TestSceneScript>(std::move(mail));
}

std::string TestSceneScript::SavedLogPath() {
  return Services::GetDevice().PersistentDataPath() + "/data/savelog.txt";
}

std::string TestSceneScript::LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string out = text;
  // %z gives +0700; the format wants +07:00.
  if (out.size() >= 5) out.insert(out.size() - 2, ":");
  return out;
}

void TestSceneScript::OnEnable() {
  if (enableMailing) SendMail();
  subscription_ = Log::Subscribe([this](Log::Mark mark, const std::string& line) { LogCallback(line, "", mark); });
  for (int i = 1; i <= 5; ++i) Log::Info(kTestSceneScriptTitle, "test line " + std::to_string(i));
  Log::Error(kTestSceneScriptTitle, "test error line");
  Log::Info(kTestSceneScriptTitle, "warning: test warning line");
  GetRuntime().LoadScene(kNextScene);
}

void TestSceneScript::OnDisable() {
  // Zero stands for no subscription, so a second call does nothing.
  if (subscription_) Log::Unsubscribe(subscription_);
  subscription_ = 0;
}

void TestSceneScript::LogCallback(const std::string& condition, const std::string& stackTrace, Log::Mark type) {
  // A long run keeps its latest lines.
  if (logs.logInfoList.size() >= kMaxLogs) logs.logInfoList.erase(logs.logInfoList.begin());
  logs.logInfoList.push_back({condition, stackTrace, KindOf(type), LocalTimeText()});
}

void TestSceneScript::SendMail() {
  const std::string path = SavedLogPath();
  std::error_code ec;
  // Having no saved log is the normal case and ends without a log line. The error_code overloads
  // keep file system errors from throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return;
  // The size is checked before reading, so an oversized file never gets into memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxSavedLogBytes) {
    Log::Error(kTestSceneScriptTitle, "the saved log cannot be read or is too large; not sent");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto saved = platform::JsonRecord::ReadText<LogInfo>(text.str(), &error);
  if (!saved) {
    Log::Error(kTestSceneScriptTitle, "the saved log is not a log record (" + error + "); not sent");
    return;
  }
  if (saved->logInfoList.empty()) return;
  Log::Info(kTestSceneScriptTitle, "Found log to send!");

  auto& prefs = Services::Prefs();
  platform::MailMessage m;
  m.server = prefs.GetString(kServerSetting);
  const int64_t port = prefs.GetInt(kPortSetting);
  // The range is tested on the 64-bit value before narrowing: 2525 is kept, while 0 or 70000 falls
  // back to 587.
  m.port = port > 0 && port <= 65535 ? static_cast<int>(port) : kPort;
  m.username = m.from = prefs.GetString(kSenderSetting);
  m.password = prefs.GetString(kPasswordSetting);
  m.to = prefs.GetString(kRecipientSetting);
  if (m.server.empty() || m.from.empty() || m.password.empty() || m.to.empty() || !mail_) {
    Log::Error(kTestSceneScriptTitle, "the mail server, sender, password or recipient is not set; the log stays saved");
    return;
  }
  m.subject = "Log: " + LocalTimeText();
  // The body is the parsed record written out again with two-space indents; the attachment holds
  // the text exactly as read from the file.
  m.body = platform::JsonRecord::ToJson(*saved).dump(2);
  m.attachments.push_back({"savelog.txt", "text/plain", text.str()});
  // The callback captures the path and not this, so it does not depend on the component still
  // existing when the answer comes. An empty failure text means success; otherwise the file stays
  // for the next SendMail.
  mail_->Send(std::move(m), [path](const std::string& failure) {
    if (!failure.empty()) {
      Log::Error(kTestSceneScriptTitle, "the log could not be mailed: " + failure);
      return;
    }
    std::error_code removeError;
    std::filesystem::remove(path, removeError);
    Log::Info(kTestSceneScriptTitle, "the saved log was mailed and deleted");
  });
}

}  // namespace foundation
