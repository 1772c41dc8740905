#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/net/HttpPicture.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "view/DesktopWindow.h"

namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::ShellQuote;

std::shared_ptr<platform::Picture> Png(const fs::path& p) {
  std::string error;
  auto picture = platform::HttpPicture::Decode(ReadFile(p), error);
  EXPECT_TRUE(picture) << p << ": " << error;
  return picture;
}

bool AllOneColour(const platform::Picture& p) {
  for (size_t i = 4; i < p.rgba.size(); i += 4)
    if (!std::equal(p.rgba.begin() + static_cast<std::ptrdiff_t>(i), p.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                    p.rgba.begin()))
      return false;
  return true;
}

// The client as a person runs it, in a window on a virtual X server, signing
// in as a guest against the stand-in servers; a shot in each scene.
TEST(DesktopWindow, ShowsTheLoginSceneAndTheLobbyUnderAVirtualXServer) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no X server can be started here: xvfb-run is missing (scripts/install-deps.sh installs xvfb)";
  test::TempDir dir("zarn-window-");
  ASSERT_FALSE(dir.Path().empty());
  const fs::path probeLog = dir.Path() / "probe.log";
  if (std::system(("xvfb-run -a true >" + ShellQuote(probeLog.string()) + " 2>&1").c_str()) != 0)
    GTEST_SKIP() << "no X server can be started here: " << ReadFile(probeLog);

  test::StandInServer server("signin.js");
  ASSERT_TRUE(server.Start()) << server.Error();

  const fs::path login = dir.Path() / "login.png", lobby = dir.Path() / "lobby.png";
  const fs::path script = dir.Path() / "shots.script", log = dir.Path() / "client.log";
  std::ofstream(script) << "when scene LoginScene\n"
                        << "1 shot " << login.string() << "\n"
                        << "1.2 press LoginCanvas/bg_login_awal/btnGuest\n"
                        << "when scene LobbyScene\n"
                        << "0.5 shot " << lobby.string() << "\n"
                        << "0.6 quit\n";
  // Under the sanitizers the windowed child skips the leak check: the GL driver and D-Bus it loads
  // leave allocations at exit that cannot be attributed (their frames are gone once unloaded). Our
  // own code's leaks are checked by every headless test of the same code.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + ShellQuote(ZARN_CLIENT) + " --window --server-url " + ShellQuote(server.WebUrl()) +
                              " --data-dir " + ShellQuote((dir.Path() / "data").string()) + " --seconds 40 --script " +
                              ShellQuote(script.string()) + " >" + ShellQuote(log.string()) + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << "the client failed; its log:\n" << ReadFile(log);

  auto first = Png(login), second = Png(lobby);
  ASSERT_TRUE(first && second);
  for (const auto* p : {first.get(), second.get()}) {
    EXPECT_EQ(p->width, view::DesktopWindow::kWidth);
    EXPECT_EQ(p->height, view::DesktopWindow::kHeight);
    EXPECT_FALSE(AllOneColour(*p)) << "a blank frame";
  }
  EXPECT_NE(first->rgba, second->rgba) << "the lobby looks like the login scene";
}

}  // namespace
