// The mail client against the stand-in SMTP server over real sockets: the
// login only after STARTTLS, the server's certificate checked, the message
// with its attachment delivered.
#include "platform/net/SmtpCurl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/StandInServer.h"
#include "support/TestCertificates.h"
#include "support/Wait.h"

namespace platform {
namespace {

class SmtpCurlTest : public ::testing::Test {
 protected:
  // Certificates are made anew for each test and must exist before StartServer, which puts their
  // paths into the scenario.
  void SetUp() override { ASSERT_TRUE(certs.Make()) << certs.Error(); }

  // An SMTP server with one user; `offerTls` false: it has no STARTTLS.
  void StartServer(bool offerTls) {
    nlohmann::json mail = {{"users", {{"dev@zarn.test", "s3cret-pass"}}}};
    if (offerTls) mail["tls"] = {{"cert", certs.CertFile()}, {"key", certs.KeyFile()}};
    test::StandInServer::Options options;
    options.scenarioJson = {{"mail", mail}};
    // Replaces the server of an earlier call, so Mails() shows only what the current one received.
    server.emplace(options);
    ASSERT_TRUE(server->Start()) << server->Error();
    ASSERT_NE(server->MailPort(), 0);
  }
  // Needs a running server, because the port is read from it.
  MailMessage Message(std::string password = "s3cret-pass") const {
    MailMessage m;
    m.server = "127.0.0.1";
    m.port = server->MailPort();
    m.username = "dev@zarn.test";
    m.password = std::move(password);
    m.from = "dev@zarn.test";
    m.to = "logs@zarn.test";
    m.subject = "Log: 2026-12-27T10:00:00+07:00";
    m.body = "{\n  \"logInfoList\": []\n}";
    m.attachments.push_back({"savelog.txt", "text/plain", "saved log text"});
    m.timeoutSeconds = 10;
    return m;
  }
  // The client's own 10-second limit ends before this wait of 15, so a stalled send comes back as
  // an error text. An empty optional means the callback did not run at all; an empty string means
  // success.
  std::optional<std::string> Send(SmtpCurl& smtp, MailMessage m) {
    std::optional<std::string> result;
    smtp.Send(std::move(m), [&](const std::string& error) { result = error; });
    test::WaitFor([&] { return result.has_value(); }, 15);
    return result;
  }
  nlohmann::json Mails() { return server->Received("mail"); }

  test::TestCertificates certs;
  std::optional<test::StandInServer> server;
};

TEST_F(SmtpCurlTest, SendsOverStartTlsWithTheLoginAndTheAttachment) {
  // An ASSERT inside a helper leaves only the helper. This wrapper stops the test too, so it does
  // not go on without a server.
  ASSERT_NO_FATAL_FAILURE(StartServer(true));
  SmtpCurl smtp(certs.CaFile());
  const auto result = Send(smtp, Message());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, "");
  const nlohmann::json mails = Mails();
  ASSERT_EQ(mails.size(), 1u) << mails.dump();
  const nlohmann::json& mail = mails[0]["body"];
  EXPECT_EQ(mail["from"], "dev@zarn.test");
  EXPECT_EQ(mail["to"], nlohmann::json::array({"logs@zarn.test"}));
  EXPECT_EQ(mail["user"], "dev@zarn.test");
  EXPECT_EQ(mail["secure"], true);
  const std::string data = mail["data"];
  EXPECT_NE(data.find("Subject: Log: 2026-12-27T10:00:00+07:00"), std::string::npos) << data;
  EXPECT_NE(data.find("\"logInfoList\": []"), std::string::npos) << data;
  EXPECT_NE(data.find("filename=\"savelog.txt\""), std::string::npos) << data;
  // This is "saved log text" in base64: 14 bytes make four full groups of three and one of two,
  // hence 20 characters with a single '=' at the end.
  EXPECT_NE(data.find("c2F2ZWQgbG9nIHRleHQ="), std::string::npos) << "the attachment in base64: " << data;
  EXPECT_EQ(smtp.PendingCount(), 0u);
}

TEST_F(SmtpCurlTest, NothingIsSentWithoutEncryptionATrustedCertificateOrTheRightPassword) {
  struct Case {
    const char* what;
    bool offerTls;
    bool trustCa;
    const char* password;
  };
  // Each case gets exactly one thing wrong and keeps the other two right, so a failure to send can
  // be pinned on that one condition.
  const Case cases[] = {
      {"a server without STARTTLS", false, true, "s3cret-pass"},
      {"a certificate nobody vouches for", true, false, "s3cret-pass"},
      {"a wrong password", true, true, "wrong-pass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(StartServer(c.offerTls));
    SmtpCurl smtp(c.trustCa ? certs.CaFile() : "");
    const auto result = Send(smtp, Message(c.password));
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(*result, "");
    // The error text may end up in a log or on screen, so it must not repeat the password.
    EXPECT_EQ(result->find(c.password), std::string::npos) << *result;
    // An error alone is not enough: the server must not have accepted a message before the client
    // gave up.
    EXPECT_TRUE(Mails().empty());
  }
}

TEST_F(SmtpCurlTest, AMessageWithoutServerOrAddressesFailsAtOnce) {
  SmtpCurl smtp;
  // Pointers to members let one loop blank a different required field each time, while the other
  // two stay filled in.
  for (auto blank : {&MailMessage::server, &MailMessage::from, &MailMessage::to}) {
    MailMessage m;
    m.server = "127.0.0.1";
    m.from = "a@b";
    m.to = "c@d";
    m.*blank = "";
    std::optional<std::string> result;
    smtp.Send(m, [&](const std::string& error) { result = error; });
    // There is no wait before this check: the callback has to run inside Send itself, before any
    // connection is tried.
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(*result, "");
  }
  EXPECT_EQ(smtp.PendingCount(), 0u);
}

}  // namespace
}  // namespace platform
