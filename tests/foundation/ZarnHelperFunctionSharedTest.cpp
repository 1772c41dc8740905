/*
 * Exercises the shared state and small helpers of ZarnHelperFunction: the panel history, the
 * device type map, the log line format, text shortening, random text and the opening of the lobby
 * socket. A factory hands out fake sockets and records each one, and a sink records the log lines,
 * so the tests can see what was opened and reported without a network. This state outlives a test,
 * so the fixture resets it before and after each one. The socket tests also create a Runtime, in
 * which the object holding the lobby socket lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/LobbySocketObject.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/device/Services.h"
#include "support/FakeSocketIO.h"

namespace foundation {
namespace {

class ZarnHelperFunctionSharedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZarnHelperFunction::ResetShared();
    ZarnSocket::Reset();
    ZarnUserData::Reset();
    platform::Log::SetEnabled(false);
    platform::Log::SetSink([this](platform::Log::Mark mark, const std::string& line) {
      // The mark is turned into a leading word, so one string comparison covers both the mark and
      // the text.
      lines.push_back((mark == platform::Log::Mark::Error ? "red " : "blue ") + line);
    });
    // Keeping a second reference leaves a socket open to inspection after the tested code has let
    // go of it. The list is in order of creation.
    platform::Services::SetSocketFactory([this] {
      auto s = std::make_shared<platform::FakeSocketIO>();
      sockets.push_back(s);
      return s;
    });
  }
  void TearDown() override {
    // The sink and the socket factory both hold a pointer to this fixture, so both are removed
    // before it is destroyed.
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    ZarnUserData::Reset();
    ZarnSocket::Reset();
    ZarnHelperFunction::ResetShared();
    platform::Services::Reset();
  }
  std::vector<std::string> lines;
  std::vector<std::shared_ptr<platform::FakeSocketIO>> sockets;
};

TEST_F(ZarnHelperFunctionSharedTest, PanelHistoryKeepsEachNameOnceAndRefusesAnEmptyPop) {
  EXPECT_FALSE(ZarnHelperFunction::getLastScene());
  EXPECT_FALSE(ZarnHelperFunction::removeLastScene());
  ZarnHelperFunction::lastScene("ZarnUILobby");
  ZarnHelperFunction::lastScene("Profile");
  ZarnHelperFunction::lastScene("Friends");
  ZarnHelperFunction::lastScene("Profile");  // already there, though not on top: no change
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, (std::vector<std::string>{"ZarnUILobby", "Profile", "Friends"}));
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "Friends");
  // Removing takes the newest name, Friends. Profile is on top again because the repeated call
  // above did not move it.
  EXPECT_TRUE(ZarnHelperFunction::removeLastScene());
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "Profile");
  ZarnHelperFunction::clearSceneList();
  EXPECT_TRUE(ZarnHelperFunction::lastSceneList.empty());
  EXPECT_FALSE(ZarnHelperFunction::removeLastScene());
}

TEST_F(ZarnHelperFunctionSharedTest, DeviceTypeIsOtherUntilTheMapKnowsTheName) {
  // The map is empty after the reset, so even a name it will later hold gives the fallback 3.
  EXPECT_EQ(ZarnHelperFunction::GetDeviceType("Android"), 3);
  ZarnHelperFunction::platform = {{"Android", 1}, {"IPhonePlayer", 2}};
  EXPECT_EQ(ZarnHelperFunction::GetDeviceType("Android"), 1);
  EXPECT_EQ(ZarnHelperFunction::GetDeviceType("IPhonePlayer"), 2);
  EXPECT_EQ(ZarnHelperFunction::GetDeviceType("LinuxPlayer"), 3);
}

TEST_F(ZarnHelperFunctionSharedTest, LogDataWritesOneMarkedLine) {
  ZarnHelperFunction::LogData("ON SOCKET OPEN", "Open", false);
  ZarnHelperFunction::LogData("ON SOCKET ERROR", "refused", true);
  EXPECT_EQ(lines, (std::vector<std::string>{"blue [ ON SOCKET OPEN ] Open", "red [ ON SOCKET ERROR ] refused"}));
}

TEST_F(ZarnHelperFunctionSharedTest, SmallTextOperations) {
  // Up to seven characters are kept whole. Platinum has eight, so its first seven are followed by
  // two dots.
  EXPECT_EQ(ZarnHelperFunction::shortenRankName("Diamond"), "Diamond");
  EXPECT_EQ(ZarnHelperFunction::shortenRankName("Platinum"), "Platinu..");
  EXPECT_EQ(ZarnHelperFunction::shortenRankName("Perunggu\xC3\xA9"), "Perungg..");
  // The accented letter takes two bytes, so the seven characters kept are eight bytes. A cut after
  // seven bytes would lose the g.
  EXPECT_EQ(ZarnHelperFunction::shortenRankName("B\xC3\xA9ntang I"), "B\xC3\xA9ntang..");  // characters, not bytes
  EXPECT_EQ(ZarnHelperFunction::shortenRankName(""), "");

  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string a = ZarnHelperFunction::RandomString(40);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(a.find_first_not_of(alphabet), std::string::npos);
  // Two equal draws of 40 characters from 62 symbols are too unlikely to disturb this check.
  EXPECT_NE(a, ZarnHelperFunction::RandomString(40));
  EXPECT_EQ(ZarnHelperFunction::RandomString(0), "");
}

TEST_F(ZarnHelperFunctionSharedTest, ConnectSocketLobbyOpensANewSocketToTheListedAddress) {
  platform::Runtime rt;
  ZarnSocket::LobbySocketIP = "https://lobby.example";
  ZarnSocket::LobbySocketPORT = "8443";
  ASSERT_TRUE(ZarnHelperFunction::ConnectSocketLobby());
  ASSERT_EQ(sockets.size(), 1u);
  // The address is the IP field, which already carries the scheme, then a colon and the port.
  EXPECT_EQ(sockets[0]->Address(), "https://lobby.example:8443");
  // The new socket can be reached both through the user data and through the lobby object, and the
  // two must agree.
  EXPECT_EQ(ZarnUserData::socket, sockets[0]);
  LobbySocketObject* holder = LobbySocketObject::Instance();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Socket(), sockets[0]);
  EXPECT_EQ(rt.FindWithTag(LobbySocketObject::kTag), &holder->GetNode());

  // A second call replaces the reference; the older socket's owner closes it.
  ASSERT_TRUE(ZarnHelperFunction::ConnectSocketLobby());
  ASSERT_EQ(sockets.size(), 2u);
  EXPECT_EQ(ZarnUserData::socket, sockets[1]);
  EXPECT_FALSE(sockets[0]->Closed());

  // The object outlives scene loads; destroying it closes its socket.
  rt.RegisterScene("Next", [](platform::Scene&) {});
  rt.LoadScene("Next");
  // The object is looked up again after each change instead of reusing holder, which may no longer
  // point to the current one.
  ASSERT_NE(LobbySocketObject::Instance(), nullptr);
  rt.Destroy(LobbySocketObject::Instance()->GetNode());
  // One frame runs before the checks, which leaves room for a destruction that takes effect at the
  // end of a frame.
  rt.Tick(1.0 / 60);
  EXPECT_TRUE(sockets[1]->Closed());
  // The shared reference is cleared along with the object, so nobody goes on using a closed
  // socket.
  EXPECT_EQ(ZarnUserData::socket, nullptr);
}

// Mended: without an address (server list not read, or read with an empty
// field) no socket is opened to ":" and the caller learns it.
TEST_F(ZarnHelperFunctionSharedTest, ConnectSocketLobbyRefusesAnEmptyAddress) {
  platform::Runtime rt;
  EXPECT_FALSE(ZarnHelperFunction::ConnectSocketLobby());
  // Only the port is still empty now, and that alone is enough for a refusal.
  ZarnSocket::LobbySocketIP = "http://127.0.0.1";
  EXPECT_FALSE(ZarnHelperFunction::ConnectSocketLobby());
  EXPECT_TRUE(sockets.empty());
  EXPECT_EQ(ZarnUserData::socket, nullptr);
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 gives 0 only if the line starts with this word, so the last line must
  // carry the error mark.
  EXPECT_EQ(lines.back().rfind("red ", 0), 0u);
}

}  // namespace
}  // namespace foundation
