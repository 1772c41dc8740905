/*
 * Checks the two sliding bars of PopupNotification, the notice bar and the invitation banner,
 * frame by frame on a manual clock. Notices queue up and are shown one at a time; invitations
 * arrive as socket events, open the banner and, when accepted, turn into a join request. A fake
 * socket delivers events and records what is sent, and events are handled in the next frame, which
 * is why a Tick follows a delivery. The last test repeats the invitation path against a real
 * Socket.IO server. The join target lives in GlobalVariable, shared with joins started elsewhere.
 */
#include "foundation/PopupNotification.h"

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "foundation/Joining.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace foundation {
namespace {

using platform::Json;

constexpr double kFps = 60;
// About 16.67 units. The bars open to 160 units, so a full opening takes 9.6 steps, rounded up to
// ten frames.
constexpr float kPerFrame = 1000 / 60.f;  // a bar's move per frame at 1000 units/s

// One frame of the notice bar.
struct Frame {
  std::string text;
  float height;
};

// Each test starts with a loaded popup already listening on the fake socket, with invitations
// allowed and a known user name and id, which reappear in the banner text and in the join request.
class PopupNotificationTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    prefs->SetInt("invite_play", 1);
    ZarnUserData::username = "budi";
    ZarnUserData::userId = 77;
    Load([this](platform::Scene& s) { popup = &PopupNotification::Create(s); });
    socket = std::make_shared<platform::FakeSocketIO>();
    popup->StartSocket(socket);
  }

  // Runs the given number of frames and samples text and height after each one, so entry 0 is the
  // state after the first frame, not the state at the time of the call.
  std::vector<Frame> Trace(int frames) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
      rt->Tick(1 / kFps);
      out.push_back({popup->NoticeText()->text, popup->popUpNotifPanel->rect.size.y});
    }
    return out;
  }
  // Keeps only the frames showing one text, in their order. The notices in a test need different
  // texts for this to separate them.
  static std::vector<Frame> Of(const std::vector<Frame>& trace, const std::string& text) {
    std::vector<Frame> out;
    for (const auto& f : trace)
      if (f.text == text) out.push_back(f);
    return out;
  }
  // Exact comparison of floats works because the height is cut to kOpenHeight at the end of the
  // opening, and does not stop near it.
  static int FramesOpen(const std::vector<Frame>& frames) {
    int n = 0;
    for (const auto& f : frames) n += f.height == PopupNotification::kOpenHeight;
    return n;
  }
  // The largest drop of height from one frame to the next.
  static float ClosingStep(const std::vector<Frame>& frames) {
    float step = 0;
    // Opening frames give a negative difference and are ignored by the maximum. The last closing
    // step may be shorter than the others, which is why the largest is taken and not the last.
    for (size_t i = 1; i < frames.size(); ++i) step = std::max(step, frames[i - 1].height - frames[i].height);
    return step;
  }

  float BannerHeight() const { return popup->inviteNotifPanel->rect.size.y; }
  bool ButtonsShown() { return Active("PopupNotification/inviteNotifPanel/acceptInviteBtn"); }
  // The id is taken as Json, not int, so that a test can also send a fractional one. Delivery
  // alone changes nothing on the popup until a frame is run.
  void Invite(const std::string& from, const std::string& code, Json id) {
    socket->Deliver("user_invite", {{"user", {{"username", from}}}, {"tableInfo", {{"gameCode", code}, {"id", id}}}});
  }
  // A quarter of a second is 15 frames, a little more than the ten that an opening takes.
  void OpenFully() { rt->RunFor(0.25); }

  PopupNotification* popup = nullptr;
  std::shared_ptr<platform::FakeSocketIO> socket;
};

// --- notices

TEST_F(PopupNotificationTest, NoticeOpensHoldsForItsDurationAndCloses) {
  popup->ShowPopUpNotif(1, "Tersimpan");
  // The notice being shown counts in the queue as well, so the number is 1 and not 0 while a
  // single notice is up.
  EXPECT_EQ(popup->popupQueue, 1);
  EXPECT_TRUE(popup->popupShown);
  const auto trace = Trace(120);

  // Open: 1000 units a second, so 160 units take ten frames.
  EXPECT_NEAR(trace[0].height, 2 * kPerFrame, 0.01);  // the call's frame moved too
  // The call made one step and the nine frames up to here nine more. Ten steps would be 166.7
  // units, cut to the open height of 160.
  EXPECT_EQ(trace[8].height, PopupNotification::kOpenHeight);
  // Hold: one second at full height, give or take the frame it lands in.
  const int open = FramesOpen(trace);
  // One second is 60 frames; the frames in which the bar arrives and starts to leave can add up to
  // two.
  EXPECT_GE(open, 60);
  EXPECT_LE(open, 62);
  // Close at 1000 units a second, then the bar is free.
  EXPECT_NEAR(ClosingStep(trace), kPerFrame, 0.01);
  EXPECT_EQ(trace.back().height, 0);
  EXPECT_FALSE(popup->popupShown);
  EXPECT_EQ(popup->popupQueue, 0);
  EXPECT_EQ(trace.back().text, "Tersimpan");
}

TEST_F(PopupNotificationTest, WaitingNoticesCutTheHoldToOneFrameAndHurryTheClose) {
  popup->ShowPopUpNotif(3, "satu");
  popup->ShowPopUpNotif(3, "dua");
  popup->ShowPopUpNotif(3, "tiga");
  EXPECT_EQ(popup->popupQueue, 3);
  const auto trace = Trace(300);

  const auto first = Of(trace, "satu"), second = Of(trace, "dua"), third = Of(trace, "tiga");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  ASSERT_FALSE(third.empty());
  // In the order asked for, one at a time.
  EXPECT_EQ(trace.front().text, "satu");
  EXPECT_EQ(trace.back().text, "tiga");
  for (const auto* shown : {&first, &second}) {
    // Each notice asked for 3 s, which alone would keep the bar open for about 180 frames.
    EXPECT_LE(FramesOpen(*shown), 2) << "a waiting notice cuts the hold to a single frame";
    // That is 50 units a frame, so a hurried close needs four frames instead of ten.
    EXPECT_NEAR(ClosingStep(*shown), 3 * kPerFrame, 0.01) << "closing at 3000 units a second";
    EXPECT_EQ(shown->back().height, 0);
  }
  EXPECT_GE(FramesOpen(third), 180) << "the last one holds for its full 3 s";
  EXPECT_LE(FramesOpen(third), 182);
  EXPECT_NEAR(ClosingStep(third), kPerFrame, 0.01);
  EXPECT_EQ(popup->popupQueue, 0);
}

TEST_F(PopupNotificationTest, NoticeAskedForDuringACloseOpensFromAClosedBar) {
  popup->ShowPopUpNotif(0.5f, "lama");
  // Opening takes about 10 frames and the half-second hold about 30, so after 42 frames the bar
  // has just begun to close. The three assertions below stop the test if the timing no longer
  // lands there.
  auto trace = Trace(42);
  ASSERT_EQ(trace.back().text, "lama");
  ASSERT_GT(trace.back().height, 0);
  ASSERT_LT(trace.back().height, PopupNotification::kOpenHeight);  // closing

  popup->ShowPopUpNotif(2, "baru");
  // Joined to the first trace so that the search below can look back across the moment the second
  // notice was asked for.
  const auto rest = Trace(200);
  trace.insert(trace.end(), rest.begin(), rest.end());
  size_t firstNew = 0;
  while (firstNew < trace.size() && trace[firstNew].text != "baru") ++firstNew;
  ASSERT_LT(firstNew, trace.size());
  // The text changes only once the bar is at 0. Otherwise the new message would appear in a bar
  // that is still half open.
  EXPECT_EQ(trace[firstNew - 1].height, 0) << "the old notice finished closing first";
  EXPECT_NEAR(trace[firstNew].height, kPerFrame, 0.01) << "and the new one opens from 0";
  // The close had begun at the normal speed, so a step of 50 units shows that a new request also
  // speeds up a close already under way.
  EXPECT_NEAR(ClosingStep(Of(trace, "lama")), 3 * kPerFrame, 0.01);
}

// --- invitations

TEST_F(PopupNotificationTest, InvitationOpensTheBannerAndClosesItselfAfterTenSeconds) {
  // Remembered because the arrival of an invitation must leave the shared join target alone; only
  // accepting may change it.
  const std::string targetBefore = GlobalVariable::targetGameCode;
  Invite("ani", "DMQ", 4242);
  rt->Tick(1 / kFps);
  EXPECT_TRUE(popup->inviteNotifShown);
  EXPECT_EQ(popup->InviteText()->text,
            "Hi budi, kamu diundang ani untuk bermain di game Domino QQ. Apakah kamu mau?");
  EXPECT_FALSE(ButtonsShown()) << "only once fully open";
  OpenFully();
  EXPECT_EQ(BannerHeight(), PopupNotification::kOpenHeight);
  EXPECT_TRUE(ButtonsShown());
  // Kept beside the banner, not yet the join target.
  EXPECT_EQ(popup->inviteGameCode, "DMQ");
  EXPECT_EQ(popup->inviteTableId, 4242);
  EXPECT_EQ(GlobalVariable::targetGameCode, targetBefore);
  EXPECT_NE(GlobalVariable::tableId, 4242);

  // About 9.8 s have passed since the arrival after this run, so the banner is still up. The next
  // half second carries it past ten seconds, and the quarter second after that covers the closing.
  rt->RunFor(9.5);
  EXPECT_TRUE(ButtonsShown());
  rt->RunFor(0.5);
  EXPECT_FALSE(ButtonsShown());
  rt->RunFor(0.25);
  EXPECT_EQ(BannerHeight(), 0);
  EXPECT_TRUE(popup->inviteNotifShown) << "until half a second after it closed";
  // The pause after closing lasts half a second; 0.55 s leaves a margin of three frames.
  rt->RunFor(0.55);
  EXPECT_FALSE(popup->inviteNotifShown);
  EXPECT_EQ(popup->inviteTimer, 0);
  EXPECT_TRUE(socket->Emits().empty());
}

TEST_F(PopupNotificationTest, InvitationsAreShownOnlyWhenAllowed) {
  // Only a stored 1 lets an invitation through. A missing entry is tested on its own because it
  // must count as a refusal and not as permission.
  for (std::optional<int> stored : {std::optional<int>(0), std::optional<int>(2), std::optional<int>()}) {
    SCOPED_TRACE(stored ? std::to_string(*stored) : "missing");
    if (stored)
      prefs->SetInt("invite_play", *stored);
    else
      prefs->DeleteKey("invite_play");
    // Emptied each round, or the message logged for 0 would still be found when 2 is tested.
    log.clear();
    Invite("ani", "TPK", 5);
    rt->RunFor(0.5);
    EXPECT_FALSE(popup->inviteNotifShown);
    EXPECT_EQ(BannerHeight(), 0);
    EXPECT_EQ(popup->inviteGameCode, "");
    // The refusal is logged for 0 and for a missing entry; with 2 the invitation is dropped
    // without this line.
    EXPECT_EQ(Logged(log, "Invitation is not allowed"), stored != 2);
  }
}

TEST_F(PopupNotificationTest, BannerTextFollowsTheLanguageAndTheGame) {
  struct Case {
    const char* code;
    const char* name;
  };
  for (Case c : {Case{"DMQ", "Domino QQ"}, Case{"DMS", "Domino Susun"}, Case{"TPK", "Poker"},
                 Case{"BGT", "Big Two"}, Case{"XYZ", "???"}, Case{"", "???"}})
    EXPECT_EQ(PopupNotification::GameName(c.code), c.name);

  prefs->SetString("lang_code", "US_en");
  // The sender's name contains a placeholder on purpose. It must come out unchanged, so text
  // inside a name is not filled in a second time.
  popup->ShowInviteNotif("budi", "{0}ani", "BGT");
  EXPECT_EQ(popup->InviteText()->text, "Hi budi, you have been invited by {0}ani to play in Big Two. Do you accept?");
  popup->TestInvite();
  popup->TestInvite();
  EXPECT_EQ(popup->InviteText()->text, "Hi A1, you have been invited by B to play in Domino QQ. Do you accept?");
  EXPECT_EQ(popup->x, 2);
}

TEST_F(PopupNotificationTest, SecondInvitationReplacesTheFirstWithAFreshTenSeconds) {
  Invite("ani", "DMQ", 1);
  rt->Tick(1 / kFps);
  OpenFully();
  // With the opening, over 8 s of the first invitation's time are used up. If the second one
  // inherited that timer, the buttons would vanish within two seconds, long before the 9.5 s run
  // below.
  rt->RunFor(8);
  Invite("citra", "TPK", 2);
  rt->Tick(1 / kFps);
  EXPECT_NE(popup->InviteText()->text.find("citra"), std::string::npos);
  EXPECT_EQ(popup->inviteTableId, 2);
  rt->RunFor(9.5);
  EXPECT_TRUE(ButtonsShown()) << "the 10 s started again";
  rt->RunFor(0.6);
  EXPECT_FALSE(ButtonsShown());
}

TEST_F(PopupNotificationTest, InvitationDuringTheCloseReplacesTheTargetButDoesNotReopen) {
  Invite("ani", "DMQ", 1);
  rt->Tick(1 / kFps);
  OpenFully();
  ASSERT_TRUE(rt->Press("PopupNotification/inviteNotifPanel/declineInviteBtn"));
  rt->RunFor(0.4);  // closed, in the half-second pause
  ASSERT_EQ(BannerHeight(), 0);
  ASSERT_TRUE(popup->inviteNotifShown);
  Invite("citra", "BGT", 9);
  rt->Tick(1 / kFps);
  // The stored target and the text are replaced even though the banner stays closed, so these
  // fields alone do not tell whether an invitation is on screen.
  EXPECT_EQ(popup->inviteTableId, 9);
  EXPECT_NE(popup->InviteText()->text.find("citra"), std::string::npos);
  // Two seconds outlast the pause, so the flag has to clear as usual and the late invitation must
  // not keep it set.
  rt->RunFor(2);
  EXPECT_EQ(BannerHeight(), 0);
  EXPECT_FALSE(popup->inviteNotifShown);
  EXPECT_EQ(popup->inviteTimer, 0);
  EXPECT_TRUE(socket->Emits().empty()) << "rejecting sends nothing";
}

TEST_F(PopupNotificationTest, AcceptingAnInstalledGameAsksToJoinWithTheBuyInPanel) {
  // The entry marks this game as installed; without it, accepting would ask for a download and
  // send nothing.
  prefs->SetInt("tpk_asset", 1);
  // Any value other than -1 would do: it shows that accepting overwrites a buy-in left over from
  // an earlier game.
  GlobalVariable::buyIn = 5000;
  Invite("ani", "TPK", 31337);
  rt->Tick(1 / kFps);
  OpenFully();
  ASSERT_TRUE(rt->Press("PopupNotification/inviteNotifPanel/acceptInviteBtn"));

  EXPECT_FALSE(ButtonsShown());
  EXPECT_EQ(GlobalVariable::targetGameCode, "TPK");
  EXPECT_EQ(GlobalVariable::tableId, 31337);
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-1));
  EXPECT_TRUE(GlobalVariable::isRequestJoinPlayer);
  ASSERT_EQ(socket->EmitsOf("join_player").size(), 1u);
  EXPECT_EQ(socket->LastEmit("join_player")->body, (Json{{"tableId", 31337}, {"userId", 77}, {"gameCode", "TPK"}}));
  // The comparison above looks at the values; this one fixes the exact text sent, with its key
  // order and the numbers written without quotes.
  EXPECT_EQ(socket->LastEmit("join_player")->text, R"({"tableId":31337,"userId":77,"gameCode":"TPK"})");

  // Accepted again while the request waits: nothing more goes out.
  popup->AcceptInvite();
  EXPECT_EQ(socket->EmitsOf("join_player").size(), 1u);
}

TEST_F(PopupNotificationTest, InvitationNeverRedirectsAJoinUnderWay) {
  // Both games are marked as installed, so the missing second request below can only come from the
  // waiting join and not from the download check.
  prefs->SetInt("dmq_asset", 1);
  prefs->SetInt("bgt_asset", 1);
  // A friend join from the friend list is waiting for its reply.
  GlobalVariable::targetGameCode = "DMQ";
  GlobalVariable::tableId = 100;
  GlobalVariable::buyIn = -2;
  // Sends the friend join and leaves it waiting. The request count of 1 is the baseline for the
  // check after the accept.
  popup->ScriptJoining->CheckAutoJoin(true);
  ASSERT_EQ(socket->EmitsOf("join_player").size(), 1u);

  Invite("ani", "BGT", 200);
  rt->Tick(1 / kFps);
  EXPECT_EQ(GlobalVariable::targetGameCode, "DMQ") << "an arriving invitation leaves the target alone";
  EXPECT_EQ(GlobalVariable::tableId, 100);
  OpenFully();
  rt->Press("PopupNotification/inviteNotifPanel/acceptInviteBtn");
  EXPECT_EQ(GlobalVariable::targetGameCode, "DMQ") << "and so does accepting it while the join waits";
  EXPECT_EQ(GlobalVariable::tableId, 100);
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-1)) << "accepting asks for the buy-in panel all the same";
  EXPECT_EQ(socket->EmitsOf("join_player").size(), 1u);

  // The friend's table is what the granted join enters.
  std::vector<int> entered;
  // Records the table id at the moment the grant arrives, since that is what the scene would
  // enter. A 200 here would mean the invitation had taken over the friend's grant.
  popup->AutoJoinMethod = [&] { entered.push_back(GlobalVariable::tableId); };
  socket->Deliver("join_room_friend", Json::object());
  rt->Tick(1 / kFps);
  EXPECT_EQ(entered, (std::vector<int>{100}));
}

TEST_F(PopupNotificationTest, AcceptingAGameNotInstalledAsksForTheDownload) {
  GlobalVariable::dictionaryLanguage = {{"L_DOWNLOAD_GAME", "Unduh dulu"}};
  Invite("ani", "BGT", 3);
  rt->Tick(1 / kFps);
  OpenFully();
  // No installed entry was set for BGT, so this takes the download path: a notice is queued and
  // neither the target nor the socket is touched.
  popup->AcceptInvite();
  rt->Tick(1 / kFps);
  EXPECT_EQ(popup->NoticeText()->text, "Unduh dulu");
  EXPECT_TRUE(socket->Emits().empty());
  EXPECT_NE(GlobalVariable::targetGameCode, "BGT");
  // Opening takes about 0.17 s and the hold 5 s, so the bar is still fully open at 5.1 s. A
  // further 0.3 s covers the end of the hold and the closing.
  rt->RunFor(5.1);
  EXPECT_EQ(popup->popUpNotifPanel->rect.size.y, PopupNotification::kOpenHeight) << "a 5 s notice";
  rt->RunFor(0.3);
  EXPECT_EQ(popup->popupQueue, 0);
}

TEST_F(PopupNotificationTest, BadInvitationsAreLoggedAndDropped) {
  // The bodies cover missing objects, a user that is not an object, a missing id, an id given as
  // text, an id of 1e12 that does not fit a 32-bit int, a name that is a number, and a body that
  // is no object at all.
  const Json bodies[] = {
      Json::object(),
      {{"user", {{"username", "ani"}}}},
      {{"user", "ani"}, {"tableInfo", {{"gameCode", "TPK"}, {"id", 1}}}},
      {{"user", {{"username", "ani"}}}, {"tableInfo", {{"gameCode", "TPK"}}}},
      {{"user", {{"username", "ani"}}}, {"tableInfo", {{"gameCode", "TPK"}, {"id", "x"}}}},
      {{"user", {{"username", "ani"}}}, {"tableInfo", {{"gameCode", "TPK"}, {"id", 1e12}}}},
      {{"user", {{"username", 5}}}, {"tableInfo", {{"gameCode", "TPK"}, {"id", 1}}}},
      Json("not an object"),
      Json(),
  };
  for (const Json& body : bodies) {
    SCOPED_TRACE(body.dump());
    // Cleared for each body, so that every one has to log an error of its own.
    errors.clear();
    socket->Deliver("user_invite", body);
    rt->Tick(1 / kFps);
    EXPECT_FALSE(popup->inviteNotifShown);
    EXPECT_FALSE(errors.empty());
  }
  // A fractional id is cut to its whole part.
  Invite("ani", "TPK", 12.9);
  rt->Tick(1 / kFps);
  EXPECT_TRUE(popup->inviteNotifShown);
  // The cut goes towards the smaller number: 12.9 gives 12, where rounding would give 13.
  EXPECT_EQ(popup->inviteTableId, 12);
}

TEST_F(PopupNotificationTest, OwnInvitationResultIsATwoSecondNotice) {
  GlobalVariable::dictionaryLanguage = {{"L_INVITATION_FAILED", "gagal"}};
  struct Case {
    Json body;
    const char* text;
  };
  // A missing isError counts as success. The failure text comes from the dictionary with its first
  // letter raised, so "gagal" is shown as "Gagal".
  const Case cases[] = {
      {{{"isError", true}}, "Gagal"},
      {{{"isError", false}}, "Your invitation has been sent"},
      {Json::object(), "Your invitation has been sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    socket->Deliver("invite_player", c.body);
    rt->Tick(1 / kFps);
    EXPECT_EQ(popup->NoticeText()->text, c.text);
    // The notice opens in about 0.17 s and holds for 2 s, so it is still full at 1.9 s and gone
    // half a second later. The queue must be empty before the next case, or that notice would wait
    // its turn.
    rt->RunFor(1.9);
    EXPECT_EQ(popup->popUpNotifPanel->rect.size.y, PopupNotification::kOpenHeight);
    rt->RunFor(0.5);
    EXPECT_EQ(popup->popupQueue, 0);
  }
  // Text in place of a boolean is rejected: no notice is queued, and the log names the field.
  socket->Deliver("invite_player", {{"isError", "yes"}});
  rt->Tick(1 / kFps);
  EXPECT_EQ(popup->popupQueue, 0);
  EXPECT_TRUE(Logged(errors, "isError"));
}

TEST_F(PopupNotificationTest, SocketListenersComeAndGoWithTheComponent) {
  EXPECT_TRUE(popup->SocketListen);
  EXPECT_TRUE(socket->HasHandler("user_invite"));
  EXPECT_TRUE(socket->HasHandler("invite_player"));
  EXPECT_TRUE(socket->HasHandler("join_room_friend"));

  popup->DisconnectSocket();
  EXPECT_FALSE(popup->SocketListen);
  EXPECT_FALSE(socket->HasHandler("user_invite"));
  EXPECT_FALSE(socket->HasHandler("invite_player"));

  // A new socket is bound; nothing is left on the old one.
  auto other = std::make_shared<platform::FakeSocketIO>();
  popup->StartSocket(socket);
  // Binding the second socket must first release the first one. A leftover handler would let one
  // popup react to events from two sockets.
  popup->StartSocket(other);
  EXPECT_EQ(socket->HandlerCount(), 0u);
  EXPECT_TRUE(other->HasHandler("user_invite"));
  EXPECT_TRUE(other->HasHandler("join_room_friend"));

  // Destroyed with its scene: the bound socket is released and the old
  // socket's handler no longer reaches it.
  rt->RegisterScene("Next", [](platform::Scene&) {});
  // The popup pointer of the fixture is dangling from here on, so the checks below use only the
  // sockets and Instance.
  rt->LoadScene("Next");
  EXPECT_FALSE(other->HasHandler("user_invite"));
  EXPECT_FALSE(other->HasHandler("join_room_friend"));
  Invite("ani", "TPK", 1);
  rt->Tick(1 / kFps);
  EXPECT_EQ(PopupNotification::Instance(), nullptr);
}

TEST_F(PopupNotificationTest, CaptionsFromTheDictionary) {
  GlobalVariable::dictionaryLanguage = {
      {"L_REJECT", "Tolak"}, {"L_JOIN_INVITE_BUTTON", "Gabung"}, {"L_ACCEPT", "terima"}};
  // Loaded again because the captions are read at scene start, and the popup from SetUp was built
  // before these entries existed.
  Load([this](platform::Scene& s) { popup = &PopupNotification::Create(s); });
  EXPECT_EQ(
      rt->Find("PopupNotification/inviteNotifPanel/declineInviteBtn/textDecline")->Get<platform::ui::Text>()->text,
      "Tolak");
  EXPECT_EQ(rt->Find("PopupNotification/inviteNotifPanel/acceptInviteBtn/textAccept")->Get<platform::ui::Text>()->text,
            "Gabung");
  // These two labels have their first letter raised, "terima" to "Terima", while the labels found
  // by path above show the dictionary text as it is.
  EXPECT_EQ(popup->TextAcceptInvite->text, "Terima");
  EXPECT_EQ(popup->TextDeclineInvite->text, "Tolak");

  // A direct read that misses stops the captions there.
  GlobalVariable::dictionaryLanguage = {{"L_JOIN_INVITE_BUTTON", "Gabung"}};
  // The entry for rejecting is read first and is missing here, so the accept label stays empty
  // although its own entry exists.
  Load([this](platform::Scene& s) { popup = &PopupNotification::Create(s); });
  EXPECT_EQ(rt->Find("PopupNotification/inviteNotifPanel/acceptInviteBtn/textAccept")->Get<platform::ui::Text>()->text,
            "");
  EXPECT_EQ(popup->TextAcceptInvite->text, "");
  EXPECT_TRUE(Logged(errors, "L_REJECT"));
}

// The banner against the real Socket.IO server: the invitation arrives, the
// accept goes out as "join_player", and the server's grant runs the scene's
// auto-join action.
TEST_F(PopupNotificationTest, InvitationRoundTripWithTheServer) {
  ::test::StandInServer::Options options;
  // Scripts the server's lobby to answer each join_player with join_room_friend, which is the
  // grant the popup waits for.
  options.scenarioJson = {
      {"sockets",
       {{"lobby",
         {{"on",
           {{"join_player", {{"reply", {{"emit", "join_room_friend"}, {"body", Json::object()}}}}}}}}}}}};
  ::test::StandInServer server(options);
  std::shared_ptr<platform::SocketIO> live;
  ASSERT_NO_FATAL_FAILURE(ConnectLive(server, live));
  // The socket stays null when the test is skipped, so there is nothing to go on with.
  if (!live) return;
  prefs->SetInt("dmq_asset", 1);
  int autoJoins = 0;
  popup->AssignAutoJoin([&] { ++autoJoins; });
  popup->StartSocket(live);

  // The id 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. If the id
  // passed through a float on the way, it would come back as 16777216 and the comparison below
  // would fail.
  ASSERT_TRUE(server.Emit("lobby", "user_invite",
                          {{"user", {{"username", "ani"}}}, {"tableInfo", {{"gameCode", "DMQ"}, {"id", 16777217}}}}));
  ASSERT_TRUE(::test::WaitFor([&] { return popup->inviteNotifShown; }, 10));
  OpenFully();
  ASSERT_TRUE(rt->Press("PopupNotification/inviteNotifPanel/acceptInviteBtn"));
  ASSERT_TRUE(::test::WaitFor([&] { return autoJoins == 1; }, 10));
  EXPECT_TRUE(GlobalVariable::isAutoJoin);
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);

  // The received events are searched by name, so other events the server may have recorded do not
  // disturb the check.
  const Json received = server.Received("lobby");
  bool sent = false;
  for (const auto& r : received)
    if (r["event"] == "join_player") {
      sent = true;
      EXPECT_EQ(r["body"], (Json{{"tableId", 16777217}, {"userId", 77}, {"gameCode", "DMQ"}}));
    }
  EXPECT_TRUE(sent);

  ASSERT_TRUE(server.Emit("lobby", "invite_player", {{"isError", true}}));
  // The queue grows when the event is handled, but the text is read only after one more frame, in
  // which the notice is on show.
  ASSERT_TRUE(::test::WaitFor([&] { return popup->popupQueue == 1; }, 10));
  rt->Tick(1 / kFps);
  EXPECT_EQ(popup->NoticeText()->text, "Your invitation failed to be sent");
  live->Close();
}

}  // namespace
}  // namespace foundation
