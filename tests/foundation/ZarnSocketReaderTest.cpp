/*
 * Feeds socket lists to ZarnSocketReader as text or as a file and checks what comes out in two
 * places: the returned versions and the static address fields of ZarnSocket. Those fields outlive
 * a test, so they are reset before and after each one. The log sink is a second channel: the
 * fixture gathers Error lines from it, and a failed read has to leave exactly one. A failed read
 * is not rolled back, which is why the bad lists are checked for what was already stored as well
 * as for the failure.
 */
#include "foundation/ZarnSocketReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ZarnSocket.h"
#include "platform/Log.h"

namespace foundation {
namespace {

// Besides the five addresses the list carries details the tests rely on: a name inside lobby, an
// unrelated element, and a blank before the current version that has to survive reading.
constexpr const char* kList = R"(<?xml version="1.0"?>
<socket>
  <lobby><name>main</name><ip>https://lobby.example</ip><port>8080</port></lobby>
  <tpk_2><ip>http://tpk.example</ip><port>8081</port></tpk_2>
  <bgt_2><ip>http://bgt.example</ip><port>8082</port></bgt_2>
  <dms_2><ip>http://dms.example</ip><port>8083</port></dms_2>
  <dmq_2><ip>http://dmq.example</ip><port>8084</port></dmq_2>
  <other>ignored</other>
  <version><minimum>1.0.5</minimum><current> 1.0.9</current></version>
</socket>)";

class ZarnSocketReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZarnSocket::Reset();
    platform::Log::SetEnabled(false);
    // The sink holds this fixture by pointer, so TearDown has to remove it before the fixture is
    // destroyed, or a later log line would write into a dead vector.
    platform::Log::SetSink([this](platform::Log::Mark mark, const std::string& line) {
      if (mark == platform::Log::Mark::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    ZarnSocket::Reset();
  }
  std::vector<std::string> errors;
};

TEST_F(ZarnSocketReaderTest, ReadsEveryAddressAndTheVersionsAsTheyStand) {
  std::string error;
  auto versions = ZarnSocketReader::ReadText(kList, &error);
  ASSERT_TRUE(versions) << error;
  EXPECT_EQ(ZarnSocket::LobbySocketIP, "https://lobby.example");  // extra children of lobby are ignored
  EXPECT_EQ(ZarnSocket::LobbySocketPORT, "8080");
  EXPECT_EQ(ZarnSocket::TPKSocketIP + ":" + ZarnSocket::TPKSocketPORT, "http://tpk.example:8081");
  EXPECT_EQ(ZarnSocket::BGTSocketIP + ":" + ZarnSocket::BGTSocketPORT, "http://bgt.example:8082");
  EXPECT_EQ(ZarnSocket::DMSSocketIP + ":" + ZarnSocket::DMSSocketPORT, "http://dms.example:8083");
  EXPECT_EQ(ZarnSocket::DMQSocketIP + ":" + ZarnSocket::DMQSocketPORT, "http://dmq.example:8084");
  EXPECT_EQ(versions->minimum, "1.0.5");
  EXPECT_EQ(versions->current, " 1.0.9");  // untrimmed; the version check allows the blanks
  EXPECT_TRUE(errors.empty());
}

TEST_F(ZarnSocketReaderTest, ReadsTheSavedFileWhateverItsLineEndings) {
  const auto dir = std::filesystem::temp_directory_path() / ("zarn-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "socket.xml";
  std::string text = kList;
  std::string crlf;
  // Each newline becomes a carriage return plus newline. The file is then opened in binary mode so
  // that no platform translates the endings a second time.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::ofstream(file, std::ios::binary) << crlf;
  auto versions = ZarnSocketReader::ReadFile(file.string());
  // The directory goes before the assertion, which would leave the test early and strand it on
  // disk.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(versions);
  EXPECT_EQ(ZarnSocket::DMQSocketPORT, "8084");
}

// Each bad list fails with a log line; the addresses read before the fault
// keep their new values and nothing after it is touched.
TEST_F(ZarnSocketReaderTest, BadListsFailWithALogLineAndKeepWhatCameBefore) {
  struct Case {
    const char* name;
    std::string text;
    std::string lobbyIp;  // expected after the failure
    std::string tpkIp;
  };
  const std::string full = kList;
  auto without = [&](const std::string& part) {
    // The part must occur in the list word for word: if find returned npos, erase would throw
    // std::out_of_range.
    std::string t = full;
    t.erase(t.find(part), part.size());
    return t;
  };
  const std::vector<Case> cases = {
      {"not XML", "<socket><lobby>", "", ""},
      {"an HTML error page", "<html><body>Not Found</body></html>", "", ""},
      {"empty", "", "", ""},
      {"no lobby port", without("<port>8080</port>"), "https://lobby.example", ""},
      {"no poker server", without("<tpk_2><ip>http://tpk.example</ip><port>8081</port></tpk_2>"),
       "https://lobby.example", ""},
      {"no current version", without("<current> 1.0.9</current>"), "https://lobby.example", "http://tpk.example"},
      {"empty lobby address", [&] {
         std::string t = full;
         t.replace(t.find("https://lobby.example"), std::string("https://lobby.example").size(), "");
         return t;
       }(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset, addresses stored by the previous case would show up as values kept by
    // this one.
    ZarnSocket::Reset();
    errors.clear();
    std::string error;
    EXPECT_FALSE(ZarnSocketReader::ReadText(c.text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ZarnSocket::LobbySocketIP, c.lobbyIp);
    EXPECT_EQ(ZarnSocket::TPKSocketIP, c.tpkIp);
  }
}

TEST_F(ZarnSocketReaderTest, AMissingFileFails) {
  std::string error;
  EXPECT_FALSE(ZarnSocketReader::ReadFile("/nonexistent/zarn/socket.xml", &error));
  EXPECT_NE(error.find("socket.xml"), std::string::npos);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace foundation
