#include "foundation/ReportUser.h"

#include "PopupFixture.h"
#include "foundation/PopupNotification.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/net/SocketIO.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace foundation {
namespace {

using platform::Json;

class ReportUserTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    GlobalVariable::dictionaryLanguage = {{"L_EMPTY_DESCRIPTION_REPORT", "Tulis alasannya"},
                                          {"L_SUCCESSFULLY_SENDING_REPORT", "Laporan terkirim"},
                                          {"L_ALREADY_REPORTED", "Sudah dilaporkan"}};
    // The notification popup is created first because the report popup is handed a pointer to it.
    Load([this](platform::Scene& s) {
      popup = &PopupNotification::Create(s);
      report = &ReportUser::Create(s, popup);
    });
    socket = std::make_shared<platform::FakeSocketIO>();
    report->StartSocket(socket);
    // This id goes out as `userSender`, which is why the expected bodies hold 9.
    ZarnUserData::userId = 9;
  }
  // Gives false when the object has no input field or the field does not take the text, so callers
  // can assert on it.
  bool Type(const std::string& text) {
    auto* field = rt->Find("ReportUser/PopupReport/input_report_message")->Get<platform::ui::InputField>();
    return field && field->Type(text);
  }
  bool Send() { return rt->Press("ReportUser/PopupReport/btnSendReport"); }
  // Runs one frame after the delivery, so the popups have had an update before a test reads them.
  void Reply(Json body) {
    socket->Deliver("report_player", std::move(body));
    rt->Tick(1.0 / 60);
  }
  // The notice on the bar, "" when none was asked for.
  std::string Notice() { return popup->popupQueue > 0 ? popup->NoticeText()->text : ""; }

  PopupNotification* popup = nullptr;
  ReportUser* report = nullptr;
  std::shared_ptr<platform::FakeSocketIO> socket;
};

TEST_F(ReportUserTest, SendsTheReasonAsTypedAndWaitsForTheReply) {
  EXPECT_EQ(report->TextTitle->text, "LAPORKAN PENYALAHGUNAAN");
  EXPECT_EQ(report->TextBtn->text, "LAPORKAN");
  EXPECT_EQ(report->input_report_message->placeholder, "Mohon masukkan penjelasan untuk melaporkan pengguna ini");
  EXPECT_FALSE(Active("ReportUser/PopupReport"));

  // The id lies just below 2147483647, the largest signed 32-bit value, and has to arrive
  // unchanged.
  report->Operate(2000000077);
  ASSERT_TRUE(Active("ReportUser/PopupReport"));
  // Quotes, the backslash, the newline and the control byte must be escaped in JSON; a body pasted
  // together without escaping would not parse back to this text.
  const std::string reason = "he said \"pay me\"\nthen left \\ / \x01";
  ASSERT_TRUE(Type(reason));
  ASSERT_TRUE(Send());

  const auto* sent = socket->LastEmit("report_player");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body, (Json{{"reportedUser", 2000000077}, {"userSender", 9}, {"msg", reason}}));
  // The body is valid JSON, in its documented key order, and gives the server the reason unchanged.
  EXPECT_EQ(sent->text.rfind(R"({"reportedUser":2000000077,"userSender":9,"msg":")", 0), 0u) << sent->text;
  EXPECT_EQ(Json::parse(sent->text)["msg"], reason);
  // Sending alone neither closes the popup nor disables the button; both are left to the reply.
  EXPECT_TRUE(Active("ReportUser/PopupReport"));
  EXPECT_TRUE(report->btnSendReport->interactable);

  // An empty reason sends nothing.
  report->Operate(2000000077);
  // Opening the popup again has emptied the field. The press itself still succeeds, so the refusal
  // shows in the emit count staying at 1 and in the notice.
  ASSERT_TRUE(Send());
  rt->Tick(1.0 / 60);
  EXPECT_EQ(socket->EmitsOf("report_player").size(), 1u);
  EXPECT_EQ(Notice(), "Tulis alasannya");
}

TEST_F(ReportUserTest, TheReplySaysWhetherTheReportWasTaken) {
  struct Case {
    const char* name;
    Json reply;
    bool open;     // the popup stays open
    bool canSend;  // the send button stays clickable
    const char* notice;
  };
  // In these cases the notice follows the code and the disabled button follows `already_reported`.
  // So 1516.9, cut to 1516, brings the notice but leaves the button usable because the flag is
  // absent. An empty object means the report was taken, and replies that cannot be understood
  // leave the popup open without a notice.
  const Case cases[] = {
      {"taken", Json::object(), false, true, "Laporan terkirim"},
      {"reported before", {{"already_reported", true}, {"code", 1516}}, true, false, "Sudah dilaporkan"},
      {"code cut to an integer", {{"code", 1516.9}}, true, true, "Sudah dilaporkan"},
      {"another code", {{"code", 1029}}, true, true, ""},
      {"a code that is no number", {{"code", "1516"}}, true, true, ""},
      {"not an object", Json::array({1516}), true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New popups for each case keep a queued notice or a disabled button from leaking into the
    // next one. The socket is shared, so the new report popup has to be attached to it again.
    Load([this](platform::Scene& s) {
      popup = &PopupNotification::Create(s);
      report = &ReportUser::Create(s, popup);
    });
    report->StartSocket(socket);
    report->Operate(77);
    Reply(c.reply);
    EXPECT_EQ(Active("ReportUser/PopupReport"), c.open);
    EXPECT_EQ(report->btnSendReport->interactable, c.canSend);
    EXPECT_EQ(Notice(), c.notice);
  }
  // The string code and the array reply each leave an error in the log, although the screen shows
  // nothing.
  EXPECT_TRUE(Logged(errors, "not a number"));
  EXPECT_TRUE(Logged(errors, "not an object"));
}

TEST_F(ReportUserTest, OpeningForAnotherPlayerStartsAfresh) {
  report->Operate(77);
  ASSERT_TRUE(Type("cheating"));
  Reply({{"already_reported", true}, {"code", 1516}});
  ASSERT_FALSE(report->btnSendReport->interactable);

  // Player 77 left typed text and a disabled button behind; opening for 78 must clear both.
  report->Operate(78);
  EXPECT_EQ(report->reportedUserId, 78);
  EXPECT_EQ(report->input_report_message->GetText(), "");
  EXPECT_TRUE(report->btnSendReport->interactable);

  ASSERT_TRUE(rt->Press("ReportUser/PopupReport/btn_close_popup"));
  EXPECT_FALSE(Active("ReportUser/PopupReport"));
}

// Against the real Socket.IO server: it reads the reason exactly as typed,
// and its two answers close the popup or disable sending.
TEST_F(ReportUserTest, ReportRoundTripWithTheServer) {
  const std::string reason = "he said \"pay me\"\nthen left \\ /";
  const Json reply = {{"emit", "report_player"}, {"body", Json::object()}};
  const Json again = {{"emit", "report_player"}, {"body", {{"already_reported", true}, {"code", 1516}}}};
  ::test::StandInServer::Options options;
  // The first rule answers a single report, and only if its body matches, reason included. The
  // second report falls through to the rule without a match and is told it was already reported. A
  // reason altered on the way would get that answer the first time, and the check for "Laporan
  // terkirim" would fail.
  options.scenarioJson = {
      {"sockets",
       {{"lobby",
         {{"on",
           {{"report_player",
             Json::array({{{"match", {{"reportedUser", 77}, {"userSender", 9}, {"msg", reason}}},
                           {"once", true},
                           {"reply", reply}},
                          {{"reply", again}}})}}}}}}}};
  ::test::StandInServer server(options);
  std::shared_ptr<platform::SocketIO> live;
  ASSERT_NO_FATAL_FAILURE(ConnectLive(server, live));
  if (!live) return;
  report->StartSocket(live);

  report->Operate(77);
  ASSERT_TRUE(Type(reason));
  ASSERT_TRUE(Send());
  // The answer comes over the network in its own time, so the test waits for the queued notice and
  // then runs a frame before reading its text.
  ASSERT_TRUE(::test::WaitFor([&] { return popup->popupQueue == 1; }, 10));
  rt->Tick(1.0 / 60);
  EXPECT_EQ(popup->NoticeText()->text, "Laporan terkirim");
  EXPECT_FALSE(Active("ReportUser/PopupReport"));

  report->Operate(77);
  ASSERT_TRUE(Type(reason));
  ASSERT_TRUE(Send());
  ASSERT_TRUE(::test::WaitFor([&] { return !report->btnSendReport->interactable; }, 10));
  EXPECT_TRUE(Active("ReportUser/PopupReport"));
  live->Close();
}

}  // namespace
}  // namespace foundation
