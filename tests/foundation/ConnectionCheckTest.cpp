/*
 * Checks the component that fetches the client's texts when it starts and then answers two events
 * of the lobby socket, the forced logout and the avatar catalogue. Attach brings up a scene and
 * adds the component to the socket's object, and Deliver plays a server event and runs a frame for
 * it. Results are read from static state, the stored settings, the socket's emits and the log.
 * That static state outlives a test, so it is reset both before and after each one.
 */
#include "foundation/ConnectionCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Button.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"

namespace foundation {
namespace {

using platform::FakeHttp;
using platform::FakeSocketIO;
using platform::Services;

constexpr const char* kTexts = "http://cloud/brisq-asset/text_file/";

// A scene with the loading manager, the lobby-side popups and the lobby
// socket's object; the cloud texts all answer unless a test says otherwise.
class ConnectionCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::Reset();
    GlobalVariable::Reset();
    ZarnUserData::Reset();
    ZarnHelperFunction::popupPendingName.clear();
    prefs_ = std::make_shared<platform::MemorySettings>();
    Services::SetSettings(prefs_);
    prefs_->SetString(AvatarLoad::kCloudUrlSetting, "http://cloud/");
    // The forced logout sends the first two of these values and clears all three, so they start
    // out non-empty and distinct.
    prefs_->SetString("session_id", "s-1");
    prefs_->SetString("user_key", "k-1");
    prefs_->SetString("guid", "g-1");
    http_ = std::make_shared<FakeHttp>();
    Services::SetHttp(http_);
    // Two about texts, two terms of service and four game infos per language make twelve. Each
    // answer repeats its file's name, so a text that lands under the wrong key is noticed.
    for (const char* name : {"about_id", "about_en", "term-of-service_id", "term-of-service_en", "TPK_id", "BGT_id",
                             "DMQ_id", "DMS_id", "TPK_en", "BGT_en", "DMQ_en", "DMS_en"})
      http_->Map(std::string(kTexts) + name + ".txt", FakeHttp::Answer::Text(std::string("text of ") + name));
    socket_ = std::make_shared<FakeSocketIO>();
    ZarnUserData::socket = socket_;
    platform::Log::SetEnabled(false);
    // Error lines go to errors_ and lines of every other mark to infos_.
    platform::Log::SetSink([this](platform::Log::Mark m, const std::string& line) {
      (m == platform::Log::Mark::Error ? errors_ : infos_).push_back(line);
    });
    // Scenes are only registered here; Attach loads the one a test wants. This one differs from
    // the lobby in its isLoginScene flag, which decides whether a forced logout can be kept for
    // later.
    rt_.RegisterScene("LoginScene", [this](platform::Scene& s) {
      LoadingManager::SceneFlags flags;
      flags.isLoginScene = true;
      loading_ = &LoadingManager::Create(s, flags);
      lobby_ = &LoadingManagerLobby::Create(s);
      socketObject_ = &s.AddObject("SocketIO");
    });
    rt_.RegisterScene("LobbyScene", [this](platform::Scene& s) {
      loading_ = &LoadingManager::Create(s);
      lobby_ = &LoadingManagerLobby::Create(s);
      socketObject_ = &s.AddObject("SocketIO");
    });
  }
  void TearDown() override {
    // The sink writes into this fixture's lists and must not be called once they are gone.
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    ZarnHelperFunction::popupPendingName.clear();
    GlobalVariable::Reset();
    ZarnUserData::Reset();
    Services::Reset();
  }
  ConnectionCheck& Attach(const std::string& scene = "LobbyScene") {
    // A scene that is already current is kept, so the new component joins the same socket object.
    // HasCurrentScene comes first because SetUp loads no scene.
    if (!rt_.HasCurrentScene() || rt_.CurrentScene().Key() != scene) rt_.LoadScene(scene);
    check_ = &socketObject_->AddComponent<ConnectionCheck>();
    // Enough frames for the component to start and for the fake's answers to reach the
    // dictionaries, unless the answers are on hold.
    rt_.RunFrames(3);
    return *check_;
  }
  // Without a body the event carries a JSON null, which the handlers have to cope with.
  void Deliver(const std::string& event, platform::Json body = nullptr) {
    socket_->Deliver(event, std::move(body));
    rt_.RunFrames(1);
  }
  // Matches any part of a line, so a test need not know the whole message.
  bool Logged(const std::vector<std::string>& lines, const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<platform::MemorySettings> prefs_;
  std::shared_ptr<FakeHttp> http_;
  std::shared_ptr<FakeSocketIO> socket_;
  std::vector<std::string> errors_, infos_;
  platform::Runtime rt_;
  LoadingManager* loading_ = nullptr;
  LoadingManagerLobby* lobby_ = nullptr;
  platform::ui::Node* socketObject_ = nullptr;
  ConnectionCheck* check_ = nullptr;
};

TEST_F(ConnectionCheckTest, FetchesEveryTextIntoItsDictionaryAndSetsTheDoneFlags) {
  ConnectionCheck& check = Attach();
  EXPECT_EQ(check.about.at("id"), std::string(kTexts) + "about_id.txt");
  EXPECT_EQ(check.termOfService.at("en"), std::string(kTexts) + "term-of-service_en.txt");
  EXPECT_EQ(check.listGameInfoID, (std::vector<std::string>{"TPK_id", "BGT_id", "DMQ_id", "DMS_id"}));
  // 2 + 2 + 4 + 4: each text is asked for exactly once.
  EXPECT_EQ(http_->Requests().size(), 12u);

  EXPECT_EQ(GlobalVariable::aboutZarngame.at("id"), "text of about_id");
  EXPECT_EQ(GlobalVariable::aboutZarngame.at("en"), "text of about_en");
  EXPECT_EQ(GlobalVariable::termOfService.at("id"), "text of term-of-service_id");
  EXPECT_EQ(GlobalVariable::listInfoGameID.at("DMS_id"), "text of DMS_id");
  EXPECT_EQ(GlobalVariable::listInfoGameEN.size(), 4u);
  EXPECT_TRUE(GlobalVariable::isDoneDownloadAbout);
  EXPECT_TRUE(GlobalVariable::isDoneDownloadTermOfService);
  EXPECT_TRUE(GlobalVariable::isDoneDownloadlistInfoGameID);
  EXPECT_TRUE(GlobalVariable::isDoneDownloadlistInfoGameEN);
  EXPECT_TRUE(socket_->HasHandler("force_logout"));
  EXPECT_TRUE(socket_->HasHandler("get_list_avatar"));
}

TEST_F(ConnectionCheckTest, AFailedTextLeavesItsGroupNotDone) {
  // Replaces the good answer mapped in SetUp. One text fails by its status and the other without
  // any answer, and both must count as failures.
  http_->Map(std::string(kTexts) + "about_en.txt", FakeHttp::Answer::Text("gone", 404));
  http_->Map(std::string(kTexts) + "DMQ_en.txt", FakeHttp::Answer::Failure("timed out"));
  Attach();
  // The text that did arrive is kept. The flag is for the whole group, so one missing language is
  // enough to hold it back, while the groups without a failure are not affected.
  EXPECT_EQ(GlobalVariable::aboutZarngame, (GlobalVariable::TextMap{{"id", "text of about_id"}}));
  EXPECT_FALSE(GlobalVariable::isDoneDownloadAbout);
  EXPECT_FALSE(GlobalVariable::isDoneDownloadlistInfoGameEN);
  EXPECT_TRUE(GlobalVariable::isDoneDownloadTermOfService);
  EXPECT_TRUE(GlobalVariable::isDoneDownloadlistInfoGameID);
  EXPECT_TRUE(Logged(errors_, "[ URL Error ]"));
  EXPECT_TRUE(Logged(errors_, "about_en.txt"));
  EXPECT_TRUE(Logged(errors_, "timed out"));
  EXPECT_EQ(http_->Requests().size(), 12u);  // no retry
}

// A later attachment (a reconnection) must not leave a done flag true over an
// emptied dictionary: the texts stay until fresh ones replace them.
TEST_F(ConnectionCheckTest, ALaterStartNeverEmptiesTextsWhoseFlagsStayDone) {
  Attach();
  ASSERT_TRUE(GlobalVariable::isDoneDownloadAbout);
  // Holds the second round of answers back, so the state between asking and receiving can be
  // looked at.
  http_->SetHold(true);
  http_->Map(std::string(kTexts) + "about_id.txt", FakeHttp::Answer::Text("fresh about"));
  http_->Map(std::string(kTexts) + "about_en.txt", FakeHttp::Answer::Failure("offline"));
  check_->Destroy();
  // Lets the old component go before its successor is added, as happens when the connection is
  // made anew.
  rt_.RunFrames(1);
  socketObject_->AddComponent<ConnectionCheck>();
  rt_.RunFrames(2);
  // While the new answers are on their way, the panel still has every text.
  EXPECT_TRUE(GlobalVariable::isDoneDownloadAbout);
  EXPECT_EQ(GlobalVariable::aboutZarngame.size(), 2u);
  EXPECT_EQ(GlobalVariable::listInfoGameEN.size(), 4u);
  http_->SetHold(false);
  rt_.RunFrames(2);
  EXPECT_EQ(GlobalVariable::aboutZarngame.at("id"), "fresh about");
  // The fresh English text failed, so the earlier one stays. The flag can remain true because both
  // languages still have a text.
  EXPECT_EQ(GlobalVariable::aboutZarngame.at("en"), "text of about_en");
  EXPECT_TRUE(GlobalVariable::isDoneDownloadAbout);
}

TEST_F(ConnectionCheckTest, ForcedLogoutSignsOutAndTheCloseButtonLeadsToTheLogin) {
  Attach();
  Deliver("force_logout", platform::Json{{"reason", "elsewhere"}});
  // A second logout straight after the first shows what the first one left behind in the settings.
  Deliver("force_logout");

  const auto logouts = socket_->EmitsOf("user_logout");
  ASSERT_EQ(logouts.size(), 2u);
  EXPECT_EQ(logouts[0].body, (platform::Json{{"sessionId", "s-1"}, {"userKey", "k-1"}}));
  // The stored values are read for the message before they are cleared. The first logout therefore
  // carries "s-1" and "k-1", and the second finds only empty strings.
  EXPECT_EQ(logouts[1].body, (platform::Json{{"sessionId", ""}, {"userKey", ""}}));
  EXPECT_EQ(prefs_->GetString("session_id"), "");
  EXPECT_EQ(prefs_->GetString("user_key"), "");
  EXPECT_EQ(prefs_->GetString("guid"), "");
  EXPECT_TRUE(lobby_->popUpUserConflict->ActiveSelf());
  // Two logouts leave one listener on the button, so a press does not run the close action twice.
  EXPECT_EQ(lobby_->btnCloseConflict->onClick.Count(), 1u);
  EXPECT_TRUE(ZarnHelperFunction::popupPendingName.empty());  // not a sign-in scene
  EXPECT_TRUE(Logged(infos_, "[  SocketIO ON Account Conflict  ] Conflict Account"));
  // The session id goes to the server but must not appear in these log lines.
  for (const auto& line : infos_) EXPECT_EQ(line.find("s-1"), std::string::npos) << line;

  // Put in by hand, since no logout above queued it, to show that closing the popup also empties
  // the pending list.
  ZarnHelperFunction::popupPendingName.push_back("user_conflict");
  ASSERT_TRUE(rt_.Press("LoadingManagerLobby/popUpUserConflict/btnCloseConflict"));
  rt_.RunFrames(1);
  EXPECT_EQ(rt_.CurrentScene().Key(), "LoginScene");
  EXPECT_TRUE(ZarnHelperFunction::popupPendingName.empty());
}

TEST_F(ConnectionCheckTest, ForcedLogoutUnderTheSignInLoadingScreenIsKeptForTheLobby) {
  Attach("LoginScene");
  // The pending entry needs both conditions, the sign-in scene and its loading screen. The second
  // half of the test takes away only the loading screen, and nothing is queued.
  loading_->StartLoadingScene(false);
  Deliver("force_logout");
  EXPECT_EQ(ZarnHelperFunction::popupPendingName, std::vector<std::string>{"user_conflict"});

  loading_->StopLoadingScene();
  ZarnHelperFunction::popupPendingName.clear();
  Deliver("force_logout");
  EXPECT_TRUE(ZarnHelperFunction::popupPendingName.empty());
}

TEST_F(ConnectionCheckTest, ForcedLogoutWithoutTheConflictPopupStopsAndSaysSo) {
  // Has the socket's object but no lobby popups, so the handler cannot show the conflict.
  rt_.RegisterScene("Bare", [this](platform::Scene& s) { socketObject_ = &s.AddObject("SocketIO"); });
  Attach("Bare");
  Deliver("force_logout");
  EXPECT_TRUE(Logged(errors_, "SocketIO ON Account Conflict"));
  // The handler gives up before it signs out: nothing is sent and the stored session stays as it
  // was.
  EXPECT_TRUE(socket_->EmitsOf("user_logout").empty());
  EXPECT_EQ(prefs_->GetString("session_id"), "s-1");
}

TEST_F(ConnectionCheckTest, AvatarCatalogueReplyReplacesTheWholeCatalogue) {
  ZarnUserData::AvatarsDictionary = {{1, "1.png"}, {2, "2.png"}};
  Attach();
  Deliver("get_list_avatar", platform::Json::array({{{"id", 2}, {"path", "2b.png"}}, {{"id", 3.7}, {"path", "3.png"}}}));
  // Id 1 is gone because the old catalogue is dropped, unlike in AvatarLoad, where a reply is
  // merged into it. The fraction is cut, so 3.7 becomes 3.
  EXPECT_EQ(ZarnUserData::AvatarsDictionary, (std::map<int, std::string>{{2, "2b.png"}, {3, "3.png"}}));

  // A bad entry stops the reply; what came before it stays.
  Deliver("get_list_avatar", platform::Json::array({{{"id", 4}, {"path", "4.png"}}, {{"id", "x"}}, {{"id", 5}}}));
  // The old entries were dropped before the first new one was read, so 2 and 3 are gone. 4 was
  // stored, the text id "x" stopped the loop, and 5 was never reached.
  EXPECT_EQ(ZarnUserData::AvatarsDictionary, (std::map<int, std::string>{{4, "4.png"}}));
  EXPECT_TRUE(Logged(errors_, "ON AVATAR LIST REQUEST RESPONSE ERROR: "));

  // Not a list at all: the catalogue is left as it is.
  Deliver("get_list_avatar", platform::Json{{"id", 9}});
  // The check for a list comes before the clearing, so an object costs nothing of what is there.
  EXPECT_EQ(ZarnUserData::AvatarsDictionary, (std::map<int, std::string>{{4, "4.png"}}));
}

TEST_F(ConnectionCheckTest, DisconnectSocketStopsOnlyTheForcedLogout) {
  Attach();
  check_->DisconnectSocket();
  EXPECT_FALSE(socket_->HasHandler("force_logout"));
  // The catalogue handler stays registered on the socket, so it can still be called after the
  // component has been destroyed.
  EXPECT_TRUE(socket_->HasHandler("get_list_avatar"));

  // Once the component is gone its remaining handler does nothing.
  check_->Destroy();
  rt_.RunFrames(1);
  ZarnUserData::AvatarsDictionary = {{1, "1.png"}};
  // An empty list would empty the catalogue if the handler still worked, so the one entry that
  // remains shows that it did nothing.
  Deliver("get_list_avatar", platform::Json::array());
  EXPECT_EQ(ZarnUserData::AvatarsDictionary.size(), 1u);
}

}  // namespace
}  // namespace foundation
