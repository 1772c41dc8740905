#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct MailAttachment {
  std::string fileName;
  std::string contentType = "application/octet-stream";
  std::string data;
};

// One message for an SMTP server that requires STARTTLS and a login.
struct MailMessage {
  std::string server;  // host name or address
  int port = 587;
  std::string username;
  std::string password;
  std::string from;
  std::string to;
  std::string subject;
  std::string body;  // plain text
  std::vector<MailAttachment> attachments;
  double timeoutSeconds = 60;
};

// Sends mail without blocking the frame; `done` runs on the main thread with
// "" on success or the reason it failed (never the password).
class MailSender {
 public:
  using Done = std::function<void(const std::string& error)>;
  virtual ~MailSender() = default;
  virtual void Send(MailMessage message, Done done) = 0;
};

}  // namespace platform
