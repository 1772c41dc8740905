// The shared components as a table builds them: one hand-over of every hook,
// checked while the scene is built, and hooks left unset skipped, never called.
#include "table_common/TableComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProfileTable.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "platform/ui/Button.h"
#include "table_common/SharedPopups.h"
#include "table_common/SocketHandOver.h"

namespace table_common {
namespace {

using Hooks = TableComponents::Hooks;

// Builds the whole set of components in a scene with hooks the test chooses. It takes the ids and
// the reply from the profile table but loads its own scene through Build, so the inherited profile
// and confirm pointers stay null here; tests use `shared` instead.
class TableComponentsTest : public test::ProfileTable {
 protected:
  // Every hook set, each writing its name into `calls`.
  Hooks AllHooks() {
    Hooks h;
    // Makes a hook that writes its own name. It keeps only the pointer to the name, which is fine
    // for string literals, since they live as long as the program.
    const auto note = [this](const char* name) { return [this, name] { calls += std::string(name) + " "; }; };
    // The hooks are listed by position, so the order must follow the fields of each group; a
    // swapped pair would compile and record the wrong word.
    h.menu = {note("stand"), note("newTable"), note("exit"), note("cancelStand"), note("cancelExit"),
              note("setting")};
    h.buyin = {note("buyin"), note("buyinStore")};
    h.chat = {[this](platform::ui::Button&) { calls += "preset "; }, note("sendChat")};
    h.friends = {note("autoJoin"), [this](int64_t code) { calls += "invite" + std::to_string(code) + " "; }};
    h.gifts = {note("emoticon"), note("giftOne"), note("giftAll")};
    // The last two profile hooks are optional: they stay null here, and yet the full set counts as
    // complete.
    h.profile = {note("chatSelf"), note("chatOther"), note("giftSelf"), note("giftOther"), note("profileStore"),
                 nullptr, nullptr};
    return h;
  }
  // Builds the components with `hooks` as a table's scene does; `atBuild`
  // is the log as it stood when the build ended.
  void Build(Hooks hooks, bool withReport = true) {
    foundation::GlobalVariable::gameCode = "TPK";
    prefs->SetString("GameCode", "TPK");
    // The lambda is mutable because it moves its own copy of the hooks into HandOver. That copy is
    // used up by the first run, so the scene is to be built once per call.
    Load([this, hooks, withReport](platform::Scene& s) mutable {
      notices = &foundation::PopupNotification::Create(s);
      // Without a report popup the profile gets a null one, which Unset lists like a missing hook.
      report = withReport ? &foundation::ReportUser::Create(s, notices) : nullptr;
      shared = TableComponents::Build(s, {.report = report, .tutorialCaptions = {"one", "two"}});
      handedOver = shared.HandOver(std::move(hooks));
      // Taken inside the build, so messages written by later presses cannot satisfy a check on
      // what was logged while building.
      atBuild = LogText();
    });
    // A player who has never played meets the tutorial first and skips it.
    EXPECT_TRUE(Press("TutorialGameController/tutorial/buttonObjects/skip"));
  }

  TableComponents shared;
  foundation::PopupNotification* notices = nullptr;
  // What HandOver returned: true when nothing the table must supply is missing, false as soon as
  // one hook is.
  bool handedOver = false;
  std::string atBuild;
};

TEST_F(TableComponentsTest, EveryHookHandedOverReachesItsComponent) {
  Build(AllHooks());
  EXPECT_TRUE(handedOver);
  EXPECT_TRUE(shared.Unset().empty());
  // A complete hand-over has to be silent as well as successful.
  EXPECT_EQ(atBuild.find("TableHooks"), std::string::npos) << atBuild;
  ASSERT_TRUE(shared.tutorial);
  EXPECT_EQ(shared.friends->profile, shared.profile) << "the friend list opens this profile";

  ASSERT_TRUE(Press("Menu/menuBtn_"));
  ASSERT_TRUE(Press("Menu/menuPanel_/panel/exitBtn_"));
  shared.buyin->OnClickBuyinPanel(true);
  ASSERT_TRUE(Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  // The socket goes in before the profile is opened, because the reply delivered below reaches the
  // profile through it.
  shared.profile->StartSocket(socket);
  shared.profile->OpenPlayerProfile(false, nullptr, kOtherId);
  socket->Deliver("request_profile_ok", Reply(kOtherId));
  Frames();
  ASSERT_TRUE(Press("LoadProfile/popup/otherFooter/chatBtn"));
  // One press each in the menu, the buy-in and the profile, recorded in the order they were made
  // and with nothing extra between them.
  EXPECT_EQ(calls, "exit buyin chatOther ");
  // The chat press closed the profile, so it has to be opened and answered again before the report
  // button can be pressed.
  shared.profile->OpenPlayerProfile(false, nullptr, kOtherId);
  socket->Deliver("request_profile_ok", Reply(kOtherId));
  Frames();
  ASSERT_TRUE(Press("LoadProfile/popup/otherFooter/notFriend/reportBtn"));
  EXPECT_TRUE(report->PopupReport->ActiveSelf());
  // The player whose profile was open must be the one reported, so the id has to travel from the
  // profile to the report popup.
  EXPECT_EQ(report->reportedUserId, kOtherId);
}

TEST_F(TableComponentsTest, AHookLeftUnsetIsNamedInTheLogWhileTheSceneIsBuilt) {
  // The name is used twice, as the exact entry expected from Unset and as the start of the log
  // message. The function empties that one hook in an otherwise full set.
  struct Case {
    const char* name;
    std::function<void(Hooks&)> clear;
  } cases[] = {
      {"Menu.StandFunction", [](Hooks& h) { h.menu.StandFunction = nullptr; }},
      {"Menu.NewTableFunction", [](Hooks& h) { h.menu.NewTableFunction = nullptr; }},
      {"Menu.ExitFunction", [](Hooks& h) { h.menu.ExitFunction = nullptr; }},
      {"Menu.CancelStandFunction", [](Hooks& h) { h.menu.CancelStandFunction = nullptr; }},
      {"Menu.CancelExitFunction", [](Hooks& h) { h.menu.CancelExitFunction = nullptr; }},
      {"Menu.InSettingFunction", [](Hooks& h) { h.menu.InSettingFunction = nullptr; }},
      {"Buyin.BuyinFunction", [](Hooks& h) { h.buyin.BuyinFunction = nullptr; }},
      {"Buyin.ExitToStoreFunction", [](Hooks& h) { h.buyin.ExitToStoreFunction = nullptr; }},
      {"ChatReceive.PresetFunction", [](Hooks& h) { h.chat.PresetFunction = nullptr; }},
      {"ChatReceive.SendChatFunction", [](Hooks& h) { h.chat.SendChatFunction = nullptr; }},
      {"FriendList.ResponseInviteFunction", [](Hooks& h) { h.friends.ResponseInviteFunction = nullptr; }},
      {"GameAssetLoad.SendEmoticonFunction", [](Hooks& h) { h.gifts.SendEmoticonFunction = nullptr; }},
      {"GameAssetLoad.SendGiftOneFunction", [](Hooks& h) { h.gifts.SendGiftOneFunction = nullptr; }},
      {"GameAssetLoad.SendGiftAllFunction", [](Hooks& h) { h.gifts.SendGiftAllFunction = nullptr; }},
      {"LoadProfile.ChatSelfFunction", [](Hooks& h) { h.profile.ChatSelfFunction = nullptr; }},
      {"LoadProfile.ChatOtherFunction", [](Hooks& h) { h.profile.ChatOtherFunction = nullptr; }},
      {"LoadProfile.giftSelfFunction", [](Hooks& h) { h.profile.giftSelfFunction = nullptr; }},
      {"LoadProfile.giftOtherFunction", [](Hooks& h) { h.profile.giftOtherFunction = nullptr; }},
      {"LoadProfile.ExitToStoreFunction", [](Hooks& h) { h.profile.ExitToStoreFunction = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh run, so a message logged for the hook before cannot pass for
    // this one.
    Restart();
    Hooks hooks = AllHooks();
    c.clear(hooks);
    Build(std::move(hooks));
    EXPECT_FALSE(handedOver);
    // Compares the whole list, so one missing hook must neither hide nor drag in another.
    EXPECT_EQ(shared.Unset(), std::vector<std::string>{c.name});
    EXPECT_NE(atBuild.find(std::string(c.name) + " is not handed over by the table"), std::string::npos) << atBuild;
  }

  SCOPED_TRACE("no report popup; the optional hooks left unset");
  Restart();
  // All hooks are set this time, which leaves the absent report popup as the only thing to name.
  // The optional hooks, null as well, must not appear beside it.
  Build(AllHooks(), false);
  EXPECT_EQ(shared.Unset(), std::vector<std::string>{"LoadProfile.report"});
  EXPECT_NE(atBuild.find("LoadProfile.report is not handed over"), std::string::npos) << atBuild;
}

TEST_F(TableComponentsTest, PressesThatReachAnUnsetHookAreLoggedAndSkipped) {
  // Empty braces give a set in which no hook is assigned; the report popup is still built.
  Build({});
  ASSERT_FALSE(handedOver);
  shared.profile->StartSocket(socket);
  // Own and other profiles show different footers with their own chat and gift buttons, so the
  // four hooks are reached by four separate paths.
  struct Case {
    bool own;
    const char* button;
    const char* hook;
  } cases[] = {{true, "LoadProfile/popup/ownFooter/chatBtn", "LoadProfile.ChatSelfFunction"},
               {true, "LoadProfile/popup/ownFooter/giftBtn", "LoadProfile.giftSelfFunction"},
               {false, "LoadProfile/popup/otherFooter/chatBtn", "LoadProfile.ChatOtherFunction"},
               {false, "LoadProfile/popup/otherFooter/giftBtn", "LoadProfile.giftOtherFunction"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The id in the request and in the reply must belong together: 7 for the player's own profile,
    // 40001 for another's.
    const int id = c.own ? kMyId : kOtherId;
    shared.profile->OpenPlayerProfile(c.own, nullptr, id);
    socket->Deliver("request_profile_ok", Reply(id));
    Frames();
    ASSERT_TRUE(Press(c.button));
    // This message says "is not set" and comes at the press, unlike the "is not handed over"
    // message written while the scene is built.
    EXPECT_TRUE(Logged(std::string(c.hook) + " is not set by the table; skipped"));
    EXPECT_FALSE(shared.profile->layout.popup->ActiveSelf()) << "the profile still closes";
  }
  ASSERT_TRUE(Press("Menu/menuBtn_"));
  ASSERT_TRUE(Press("Menu/menuPanel_/panel/exitBtn_"));
  EXPECT_TRUE(Logged("Menu.ExitFunction is not set by the table; skipped"));
  // Calling an empty std::function throws, so a hook that was called instead of skipped would have
  // surfaced as a failure in its button's listener.
  EXPECT_EQ(LogText().find("a listener failed"), std::string::npos) << "no hook was called";
}

TEST_F(TableComponentsTest, ReleasedHooksAreCalledNoMoreAndOnlyTheNamedComponentsLetGo) {
  Build(AllHooks());
  // A temporary set that names only the menu: its other pointers are null, so those components are
  // passed over and keep their hooks.
  TableComponents{.menu = shared.menu}.ReleaseHooks();
  ASSERT_TRUE(Press("Menu/menuBtn_"));
  ASSERT_TRUE(Press("Menu/menuPanel_/panel/exitBtn_"));
  // A released hook behaves like one never set: the press is still taken, logged and skipped.
  EXPECT_TRUE(Logged("Menu.ExitFunction is not set by the table; skipped"));
  shared.buyin->OnClickBuyinPanel(true);
  ASSERT_TRUE(Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  EXPECT_EQ(calls, "buyin ") << "the buy-in keeps its hooks";
  const std::vector<std::string> unset = shared.Unset();
  // The six hooks of the menu; the prefix check that follows makes sure none of them belongs to
  // another component.
  EXPECT_EQ(unset.size(), 6u);
  EXPECT_TRUE(std::all_of(unset.begin(), unset.end(), [](const std::string& s) { return s.starts_with("Menu."); }));

  shared.ReleaseHooks();
  // 6 for the menu, 2 for the buy-in, 2 for the chat, 1 for the friend list, 3 for the gifts and 5
  // for the profile make 19.
  EXPECT_EQ(shared.Unset().size(), 19u) << "every hook a table must hand over is taken back";
  // Unset does not list optional hooks, so the release of this one has to be checked on the
  // component itself.
  EXPECT_FALSE(shared.friends->AutoJoinFunction) << "the optional ones too";
}

// What a table does each time its socket comes up, a second join reply on
// the same connection included.
TEST_F(TableComponentsTest, TheTablesSocketReachesEveryListenerAndTheChatOncePerConnection) {
  Build(AllHooks());
  // Keeps the arguments the same for each hand-over, so the calls below differ only in the socket
  // they pass.
  const auto hand = [this](std::shared_ptr<platform::SocketIO> to) {
    StartSocketListeners(to, shared.chat, shared.friends, shared.gifts, shared.profile, notices, report);
  };
  hand(nullptr);
  // Counted after the build and before a real hand-over, so it also shows that building alone
  // registers nothing on the socket.
  EXPECT_EQ(socket->HandlerCount(), 0u) << "a table without a socket of its own hands nothing";

  hand(socket);
  hand(socket);
  for (const char* event : {"get_badwords_ok", "user_friends_ok", "get_gift_ok", "request_profile_ok", "user_invite",
                            "join_room_friend", "report_player"})
    EXPECT_TRUE(socket->HasHandler(event)) << event;
  // The same socket was handed over twice, yet the word list is requested once: the second join
  // reply must not repeat the question.
  EXPECT_EQ(socket->EmitsOf("get_badwords").size(), 1u);
  // Only the event names are kept, in the order they were sent. The comparison below looks at the
  // first place of each name, so a later repeat does not disturb it.
  std::vector<std::string> sent;
  for (const auto& emit : socket->Emits()) sent.push_back(emit.event);
  EXPECT_LT(std::find(sent.begin(), sent.end(), "get_badwords"), std::find(sent.begin(), sent.end(), "get_emoticon"))
      << "the chat is handed the socket first";

  // A new connection is asked again.
  const std::shared_ptr<platform::FakeSocketIO> next = std::make_shared<platform::FakeSocketIO>();
  // Set before Connect, so that the connection is already up when the socket is handed over; the
  // test never has to complete it by hand.
  next->SetAutoConnect(true);
  next->Connect(kGameAddress);
  hand(next);
  // The once-only rule belongs to the connection and not to the chat, so a new socket gets its own
  // single request.
  EXPECT_EQ(next->EmitsOf("get_badwords").size(), 1u);
  EXPECT_TRUE(next->HasHandler("report_player"));
}

// Opens five popups at once and closes them with one call. The second round opens them again after
// that close, so it also shows that closing leaves them usable.
TEST_F(TableComponentsTest, TheSharedPopupsCloseTogether) {
  Build(AllHooks());
  // The friend list gets its socket here, before it is opened in the loop.
  HandSocket(*shared.friends);
  shared.gifts->IsSeated = true;
  // The gift panel and the emoticon panel take turns.
  for (const bool gifts : {false, true}) {
    SCOPED_TRACE(gifts ? "gift panel" : "emoticon panel");
    shared.chat->OpenChatCanvas();
    shared.friends->OpenFriendList();
    gifts ? shared.gifts->OpenGift() : shared.gifts->OpenEmoticon();
    shared.profile->OpenPlayerProfile(false, nullptr, kOtherId);
    report->Operate(kOtherId);
    Frames();
    // Pairs each node with a name so that a failing check says which popup it was. The third entry
    // follows the round, since only one of the two panels is open at a time.
    const std::vector<std::pair<const char*, platform::ui::Node*>> shown = {
        {"chat", shared.chat->layout.chatBox},
        {"friends", shared.friends->layout.popup},
        {"gifts", gifts ? shared.gifts->layout.GiftCanvas : shared.gifts->layout.EmoticonCanvas},
        {"profile", shared.profile->layout.popup},
        {"report", report->PopupReport}};
    // Without this check a popup that never opened would pass as closed below.
    for (const auto& [name, node] : shown) ASSERT_TRUE(node->ActiveInHierarchy()) << name;

    CloseSharedPopups(shared.gifts, shared.profile, shared.chat, shared.friends, report);
    Frames();
    // ActiveInHierarchy takes the parents into account, so a popup hidden through a node above it
    // counts as closed too.
    for (const auto& [name, node] : shown) EXPECT_FALSE(node->ActiveInHierarchy()) << name;
  }
}

}  // namespace
}  // namespace table_common
