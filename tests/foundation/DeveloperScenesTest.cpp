// The developers' scenes: the socket test on a fake socket and against the
// stand-in Socket.IO server, the log mailing on a recording mail sender and
// over real SMTP with STARTTLS, the list-filling test and the frame-rate label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DeveloperScenes.h"
#include "foundation/Fps.h"
#include "foundation/ScriptTestSocket.h"
#include "foundation/TestObjectPooling.h"
#include "foundation/TestSceneScript.h"
#include "foundation/WelcomeSceneFixture.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/net/Mail.h"
#include "platform/net/SmtpCurl.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"
#include "support/TestCertificates.h"
#include "support/TestWorld.h"

namespace foundation {
namespace {

using platform::ConnectionEvent;
using platform::Json;

// Keeps what it was asked to send; the test answers.
class RecordingMail : public platform::MailSender {
 public:
  // Nothing is answered here: the test calls the kept callback itself, at the moment and with the
  // outcome it wants. A second Send would replace the first callback.
  void Send(platform::MailMessage message, Done done) override {
    sent.push_back(std::move(message));
    pending = std::move(done);
  }
  std::vector<platform::MailMessage> sent;
  // Takes the error text, or an empty string when the mail went out. It stays set after a call, so
  // one test can answer first with a failure and then with success.
  Done pending;
};

class DeveloperScenesTest : public ::test::TestWorld {
 protected:
  // The base set-up has to come first, because Register is handed the runtime behind rt. The
  // scenes and the tests share the one recorder.
  void SetUp() override {
    TestWorld::SetUp();
    mail = std::make_shared<RecordingMail>();
    DeveloperScenes::Register(*rt, mail);
  }
  void Load(const char* key) {
    rt->LoadScene(key);
    Frames(1);
  }
  std::string DebugText() { return rt->FindComponent<ScriptTestSocket>()->layout.TextDebug->text; }
  // The ASSERT leaves this helper, not the calling test: a wrong path is reported with its name,
  // and the test then goes on without the typed text.
  void Type(const std::string& path, const std::string& text) {
    ASSERT_NE(rt->Find(path), nullptr) << path;
    rt->Find(path)->Get<platform::ui::InputField>()->Type(text);
  }
  // The folder is made first because an ofstream does not create directories and would fail
  // without a word. The stream is a temporary, so the file is closed and complete when the
  // statement ends.
  void SaveLog(const std::string& text) {
    std::filesystem::create_directories(dataDir + "/data");
    std::ofstream(TestSceneScript::SavedLogPath()) << text;
  }
  // The port is left out on purpose of the set: a test that uses these settings sees the sender
  // fall back to port 587.
  void MailSettings() {
    prefs->SetString(TestSceneScript::kServerSetting, "smtp.zarn.test");
    prefs->SetString(TestSceneScript::kSenderSetting, "dev@zarn.test");
    prefs->SetString(TestSceneScript::kPasswordSetting, "s3cret-pass");
    prefs->SetString(TestSceneScript::kRecipientSetting, "logs@zarn.test");
  }
  bool Saved() { return std::filesystem::exists(TestSceneScript::SavedLogPath()); }

  std::shared_ptr<RecordingMail> mail;
  static constexpr const char* kSavedLog =
      R"({"logInfoList":[{"condition":"boom","stackTrace":"","type":"error","dateTime":"2026-12-27T10:00:00+07:00"}]})";
};

TEST_F(DeveloperScenesTest, TheSocketTestShowsEachStepWithItsTimes) {
  Load("TestSocket");
  Type("TestSocketCanvas/InputLink", "http://127.0.0.1");
  Type("TestSocketCanvas/InputPort", "3000");
  EXPECT_EQ(rt->Find("TestSocketCanvas/TextLink")->Get<platform::ui::Text>()->text, "http://127.0.0.1:3000");
  // The Start line stands at 0, and half a second later the Connect line shows 500 in both places,
  // so the times are milliseconds. Another pause here would need other numbers below.
  rt->RunFor(0.5);
  ASSERT_TRUE(rt->Press("TestSocketCanvas/btnConnect"));
  // An ASSERT, since calling back() on an empty vector is undefined.
  ASSERT_FALSE(sockets.empty());
  EXPECT_EQ(sockets.back()->Address(), "http://127.0.0.1:3000");
  // The fake reports no connection by itself; the GotSocketConnect line appears because the test
  // delivers the event.
  sockets.back()->DeliverConnection(ConnectionEvent::Connect);
  rt->RunFor(0.25);
  sockets.back()->Deliver("got_emit", Json{{"a", 1}});
  Frames(1);
  const std::string text = DebugText();
  // New lines are added below the old ones, so the first line is still the one from the start of
  // the scene.
  EXPECT_EQ(text.substr(0, text.find('\n')), " # Start ~ ( 0 | 0 )");
  EXPECT_NE(text.find(" # Connect : http://127.0.0.1:3000 ~ ( 500 | 500 )"), std::string::npos) << text;
  EXPECT_NE(text.find(" # GotSocketConnect : http://127.0.0.1:3000"), std::string::npos) << text;
  // The last bracket and quote close the raw string, so the text looked for ends after "~ ( " and
  // the times of this line are not compared.
  EXPECT_NE(text.find(R"( # SocketReceived : GotEmit : {"a":1} ~ ( )"), std::string::npos) << text;

  struct Case {
    const char* event;
    const char* data;
    // Null when the emit must go out; otherwise a part of the error line that must show in its
    // place.
    const char* line;
  };
  // The debug text is not cleared between the cases, so each one has data of its own and cannot
  // pass on a line left by an earlier case.
  const Case cases[] = {
      {"ping_me", R"({"b":2})", nullptr},
      {"ping_me", "{not json", "OnClickEmit Error : "},
      {"", "{}", "OnClickEmit Error : no event name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Without this the emit of the first case would still be there when the refused cases check
    // that nothing was sent.
    sockets.back()->ClearEmits();
    Type("TestSocketCanvas/InputEvent", c.event);
    Type("TestSocketCanvas/InputData", c.data);
    ASSERT_TRUE(rt->Press("TestSocketCanvas/btnEmit"));
    // The line with the attempt is written for refused input too: with no event name it reads
    // "Emit", two spaces, then ": {}".
    EXPECT_NE(DebugText().find(std::string("Emit ") + c.event + " : " + c.data), std::string::npos);
    if (c.line) {
      EXPECT_NE(DebugText().find(c.line), std::string::npos) << DebugText();
      EXPECT_TRUE(sockets.back()->Emits().empty());
    } else {
      ASSERT_NE(sockets.back()->LastEmit(c.event), nullptr);
      EXPECT_EQ(sockets.back()->LastEmit(c.event)->text, c.data);
    }
  }

  ASSERT_TRUE(rt->Press("TestSocketCanvas/btnDisconnect"));
  EXPECT_TRUE(sockets.back()->Closed());
  // The event field is still empty from the last case, yet the error names the missing socket and
  // not the missing event name.
  ASSERT_TRUE(rt->Press("TestSocketCanvas/btnEmit"));
  EXPECT_NE(DebugText().find("OnClickEmit Error : there is no socket"), std::string::npos);
}

TEST_F(DeveloperScenesTest, TheSavedLogIsMailedFromTheSettingsAndDeletedOnceItWentOut) {
  // The settings and the saved log have to be in place before the scene loads, because the mail is
  // already handed over after its first frame.
  MailSettings();
  SaveLog(kSavedLog);
  Load("TestScene");
  ASSERT_EQ(mail->sent.size(), 1u);
  const platform::MailMessage& m = mail->sent[0];
  EXPECT_EQ(m.server, "smtp.zarn.test");
  EXPECT_EQ(m.port, 587);
  // The sender setting serves twice, as the login name and as the From address.
  EXPECT_EQ(m.username, "dev@zarn.test");
  EXPECT_EQ(m.from, "dev@zarn.test");
  EXPECT_EQ(m.password, "s3cret-pass");
  EXPECT_EQ(m.to, "logs@zarn.test");
  // rfind from position 0 tests for a prefix; what follows "Log: " is left open.
  EXPECT_EQ(m.subject.rfind("Log: ", 0), 0u);
  // The body is the log indented by two spaces, with its keys in the saved order, which is why
  // OrderedJson is used here. The attachment below holds the file's text unchanged.
  EXPECT_EQ(m.body, platform::OrderedJson::parse(kSavedLog).dump(2));
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].fileName, "savelog.txt");
  EXPECT_EQ(m.attachments[0].data, kSavedLog);
  EXPECT_TRUE(Logged("Found log to send!"));
  EXPECT_TRUE(InScene("TestScene2")) << "the scene moves on while the mail goes out";

  // A failed send keeps the log for the next try; a sent one deletes it.
  mail->pending("connection refused");
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(Logged("the log could not be mailed: connection refused"));
  // The same callback is called again, now with the empty text that means success, and this time
  // the file goes.
  mail->pending("");
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(Logged("s3cret-pass"));
}

TEST_F(DeveloperScenesTest, NothingIsMailedWithoutASavedLogOrWithoutSettings) {
  struct Case {
    const char* what;
    // Without a value no file is written at all, which is a different case from a file with an
    // empty list.
    std::optional<std::string> saved;
    bool settings;
  };
  const Case cases[] = {
      {"no saved log", std::nullopt, true},
      {"an empty list", R"({"logInfoList":[]})", true},
      {"not a log record", R"({"logInfoList":"x"})", true},
      {"no settings", kSavedLog, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with a restart, so the recorder is new and the scenes are registered again
    // on the current runtime.
    Restart();
    mail = std::make_shared<RecordingMail>();
    DeveloperScenes::Register(*rt, mail);
    if (c.settings) MailSettings();
    if (c.saved) SaveLog(*c.saved);
    Load("TestScene");
    EXPECT_TRUE(mail->sent.empty());
    // Checks both directions: a file that was there is kept, and none appears where there was
    // none.
    EXPECT_EQ(Saved(), c.saved.has_value()) << "the saved log stays";
    EXPECT_TRUE(InScene("TestScene2"));
  }
}

TEST_F(DeveloperScenesTest, TheLogMailingSceneCapturesLinesOnlyWhileItLives) {
  // The captured lines are static and outlive a scene, so lines from before would shift the
  // indexes used below.
  TestSceneScript::logs = {};
  rt->RegisterScene("TestScene2", [](platform::Scene&) {});  // stays on the mailing scene for a frame
  rt->LoadScene("TestScene");
  rt->Tick(0);
  std::vector<std::string> kinds;
  for (const Logs& entry : TestSceneScript::logs.logInfoList) kinds.push_back(entry.type);
  // The order counts: the error is the sixth entry, and index 5 below relies on that.
  EXPECT_EQ(kinds, (std::vector<std::string>{"information", "information", "information", "information",
                                             "information", "error", "information"}));
  EXPECT_NE(TestSceneScript::logs.logInfoList[5].condition.find("test error line"), std::string::npos);
  // The time itself changes with each run, so just its length is compared: 25 characters with the
  // zone offset.
  EXPECT_EQ(TestSceneScript::logs.logInfoList[0].dateTime.size(), std::string("2026-12-27T10:00:00+07:00").size());
  Frames(2);
  ASSERT_TRUE(InScene("TestScene2"));
  // Counted after the scene change, so that a line logged from now on would show as one more entry
  // if the capture were still running.
  const size_t captured = TestSceneScript::logs.logInfoList.size();
  platform::Log::Info("after", "the scene is gone");
  EXPECT_EQ(TestSceneScript::logs.logInfoList.size(), captured);
}

TEST_F(DeveloperScenesTest, TheListTestFillsAsManyRowsAsAWholeCountSays) {
  Load("TestScene2");
  auto& list = *rt->FindComponent<TestObjectPooling>();
  EXPECT_EQ(list.layout.generateItem->GetText(), "0");
  struct Case {
    const char* count;
    bool ok;
    size_t rows;
  };
  // The order matters: 3 fills the list, the three refused counts must leave those 3 rows alone,
  // and 0 is a valid count that empties it.
  const Case cases[] = {{"3", true, 3}, {"abc", false, 3}, {"-1", false, 3}, {"10001", false, 3}, {"0", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    list.layout.generateItem->SetText(c.count);
    EXPECT_EQ(list.PopulateItem(), c.ok);
    Frames(1);
    EXPECT_EQ(list.pooledObjects.size(), c.rows);
    EXPECT_EQ(list.layout.contentTable->ChildCount(), c.rows);
  }
}

// The label drops trailing zeros: 1 / 0.016 gives 62.5 and 1 / 0.03 is cut to 33.33. A frame time
// of 0 gives 0 instead of a division by zero.
TEST(Fps, OneOverTheFrameTimeToTwoDecimals) {
  EXPECT_EQ(Fps::Label(1.0 / 60), "FPS: 60");
  EXPECT_EQ(Fps::Label(0.016), "FPS: 62.5");
  EXPECT_EQ(Fps::Label(0.03), "FPS: 33.33");
  EXPECT_EQ(Fps::Label(0), "FPS: 0");
}

// ---------------------------------------------------------------- real servers

class DeveloperScenesServersTest : public welcome_test::WelcomeServersTest {};

TEST_F(DeveloperScenesServersTest, TheSocketTestTalksToARealSocketIoServer) {
  ::test::StandInServer::Options options;
  // The server answers ping_me with got_emit and puts the received body into the reply, so what
  // the scene shows has travelled both ways.
  options.scenarioJson = {
      {"sockets", {{"dev", {{"on", {{"ping_me", {{"reply", {{"emit", "got_emit"}, {"body", "{{body}}"}}}}}}}}}}}};
  ::test::StandInServer server(options);
  ASSERT_TRUE(server.Start()) << server.Error();
  // Register has to follow NewRuntime, because the scenes belong to the runtime that rt points to.
  NewRuntime(ZarnWelcomeUI::Settings{});
  DeveloperScenes::Register(*rt, std::make_shared<RecordingMail>());
  rt->LoadScene("TestSocket");
  rt->Tick(0.01);
  auto& scene = *rt->FindComponent<ScriptTestSocket>();
  scene.layout.InputLink->Type(server.SocketHost("dev"));
  scene.layout.InputPort->Type(std::to_string(server.SocketPort("dev")));
  scene.OnClickConnect();
  // A real connection takes time, so the test runs on until the scene reports it and emits only
  // then.
  ASSERT_TRUE(RunUntil([&] { return scene.layout.TextDebug->text.find("GotSocketConnect") != std::string::npos; }))
      << scene.layout.TextDebug->text;
  scene.layout.InputEvent->Type("ping_me");
  scene.layout.InputData->Type(R"({"n":7})");
  scene.OnClickEmit();
  ASSERT_TRUE(RunUntil([&] {
    return scene.layout.TextDebug->text.find(R"(SocketReceived : GotEmit : {"n":7})") != std::string::npos;
  })) << scene.layout.TextDebug->text;
  // The reload replaces the scene that the reference above points into, so the checks after it ask
  // the runtime and the server instead.
  scene.OnClickReload();
  rt->Tick(0.01);
  EXPECT_TRUE(InScene("TestSocket"));
  // The old scene must have closed its socket, or the server would still count a client.
  EXPECT_TRUE(RunUntil([&] { return server.Stats("dev")["clients"] == 0; }));
}

TEST_F(DeveloperScenesServersTest, TheSavedLogGoesOutOverSmtpWithStartTls) {
  ::test::TestCertificates certs;
  ASSERT_TRUE(certs.Make()) << certs.Error();
  ::test::StandInServer::Options options;
  // The server gets a certificate and one account, so the mail needs both STARTTLS and a matching
  // login.
  options.scenarioJson = {{"mail",
                           {{"tls", {{"cert", certs.CertFile()}, {"key", certs.KeyFile()}}},
                            {"users", {{"dev@zarn.test", "s3cret-pass"}}}}}};
  ::test::StandInServer server(options);
  ASSERT_TRUE(server.Start()) << server.Error();
  auto settings = UseRealServices();
  settings->SetString(TestSceneScript::kServerSetting, "127.0.0.1");
  settings->SetInt(TestSceneScript::kPortSetting, server.MailPort());
  settings->SetString(TestSceneScript::kSenderSetting, "dev@zarn.test");
  settings->SetString(TestSceneScript::kPasswordSetting, "s3cret-pass");
  settings->SetString(TestSceneScript::kRecipientSetting, "logs@zarn.test");
  std::filesystem::create_directories(dataDir + "/data");
  std::ofstream(TestSceneScript::SavedLogPath()) << R"({"logInfoList":[{"condition":"boom"}]})";

  NewRuntime(ZarnWelcomeUI::Settings{});
  DeveloperScenes::Register(*rt, std::make_shared<platform::SmtpCurl>(certs.CaFile()));
  rt->LoadScene("TestScene");
  // The file is deleted once the mail went out, which makes its absence the sign to wait for
  // before the server is asked.
  ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(TestSceneScript::SavedLogPath()); })) << LogText();
  const Json mails = server.Received("mail");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0]["body"]["secure"], true);
  EXPECT_EQ(mails[0]["body"]["to"], Json::array({"logs@zarn.test"}));
  EXPECT_EQ(LogText().find("s3cret-pass"), std::string::npos);
}

}  // namespace
}  // namespace foundation
