#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

struct ShotBox {
  float x = 0, y = 0, w = 0, h = 0;
};

// The "where PATH X Y W H" lines a script printed, by path.
std::map<std::string, ShotBox> Wheres(const std::string& out) {
  std::map<std::string, ShotBox> boxes;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string word, path;
    ShotBox b;
    if (ls >> word >> path >> b.x >> b.y >> b.w >> b.h && word == "where") boxes[path] = b;
  }
  return boxes;
}

// Whether the node drawn at `b` stands out from the empty canvas there: the
// box lies in the picture, a fifth of its pixels differ from the canvas's own
// colour (what shows where nothing is drawn), and they are not all one
// colour (an edge, a picture or a text is drawn there).
::testing::AssertionResult StandsOut(const platform::Picture& p, const ShotBox& b) {
  static constexpr unsigned char kCanvas[3] = {22, 38, 52};
  const int x0 = static_cast<int>(b.x + 0.5f), y0 = static_cast<int>(b.y + 0.5f);
  const int x1 = static_cast<int>(b.x + b.w - 0.5f), y1 = static_cast<int>(b.y + b.h - 0.5f);
  if (b.w < 2 || b.h < 2 || x0 < 0 || y0 < 0 || x1 > p.width || y1 > p.height)
    return ::testing::AssertionFailure() << "the box " << b.x << ", " << b.y << " " << b.w << " x " << b.h
                                         << " is not inside the " << p.width << " x " << p.height << " window";
  int differ = 0, total = 0;
  bool varied = false;
  const unsigned char* first = nullptr;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* px = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
      ++total;
      if (std::abs(px[0] - kCanvas[0]) + std::abs(px[1] - kCanvas[1]) + std::abs(px[2] - kCanvas[2]) > 24) ++differ;
      if (!first) first = px;
      else if (!std::equal(px, px + 3, first)) varied = true;
    }
  if (differ * 5 < total || !varied)
    return ::testing::AssertionFailure() << differ << " of " << total << " pixels differ from the canvas"
                                         << (varied ? "" : ", all one colour");
  return ::testing::AssertionSuccess();
}

// A scripted road against the stand-in servers in a window on a virtual X
// server, with shots and the boxes of the nodes to probe in them.
struct Road {
  std::string scenario;
  std::vector<std::string> lines;  // the script; {dir} stands for the shots' folder
  std::vector<std::pair<std::string, std::string>> probes;  // shot file, node path
  // More arguments for the client; "{socket NAME}" stands for that socket server's address.
  std::vector<std::string> args = {};
  // Content packages of the stand-in web server put into the data folder first, as a download
  // would have left them ("dmq").
  std::vector<std::string> installed = {};
};

class WindowScreenshots : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "no X server can be started here: xvfb-run is missing (scripts/install-deps.sh installs xvfb)";
    ASSERT_FALSE(dir.Path().empty());
    const fs::path probeLog = dir.Path() / "probe.log";
    if (std::system(("xvfb-run -a true >" + ShellQuote(probeLog.string()) + " 2>&1").c_str()) != 0)
      GTEST_SKIP() << "no X server can be started here: " << ReadFile(probeLog);
  }

  // Plays the road; the shots' pictures by file name.
  std::map<std::string, std::shared_ptr<platform::Picture>> Play(const Road& road) {
    std::map<std::string, std::shared_ptr<platform::Picture>> shots;
    test::StandInServer server(road.scenario);
    EXPECT_TRUE(server.Start()) << server.Error();
    if (::testing::Test::HasFailure()) return shots;
    const fs::path script = dir.Path() / "road.script", log = dir.Path() / "client.log", out = dir.Path() / "client.out";
    {
      std::ofstream s(script);
      for (std::string line : road.lines) {
        if (auto at = line.find("{dir}"); at != std::string::npos) line.replace(at, 5, dir.Path().string());
        s << line << "\n";
      }
    }
    for (const std::string& key : road.installed) {
      std::error_code ec;
      const fs::path to = dir.Path() / "data" / "content" / key;
      fs::create_directories(to, ec);
      fs::copy(fs::path(ZARN_SERVER_DIR) / "www" / "content" / key, to, fs::copy_options::recursive, ec);
      EXPECT_FALSE(ec) << key << ": " << ec.message();
    }
    std::string args;
    for (std::string arg : road.args) {
      if (arg.rfind("{socket ", 0) == 0 && arg.back() == '}') arg = server.SocketUrl(arg.substr(8, arg.size() - 9));
      args += " " + ShellQuote(arg);
    }
    // Under the sanitizers the windowed child skips the leak check: the GL driver and D-Bus it loads
    // leave allocations at exit that cannot be attributed (their frames are gone once unloaded). Our
    // own code's leaks are checked by every headless test of the same code.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + ShellQuote(ZARN_CLIENT) +
                                " --window --server-url " + ShellQuote(server.WebUrl()) + " --data-dir " +
                                ShellQuote((dir.Path() / "data").string()) + " --seconds 60 --script " +
                                ShellQuote(script.string()) + args + " >" + ShellQuote(out.string()) + " 2>" +
                                ShellQuote(log.string());
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "the client failed; its log:\n" << ReadFile(log);
    const auto boxes = Wheres(ReadFile(out));
    // ZARN_KEEP_SHOTS=DIR keeps the pictures (the README's come from here).
    if (const char* keep = std::getenv("ZARN_KEEP_SHOTS"))
      for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().extension() == ".png") {
          std::error_code ec;
          fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
        }
    for (const auto& [file, path] : road.probes) {
      SCOPED_TRACE(file + ": " + path);
      if (!shots.count(file)) shots[file] = Png(dir.Path() / file);
      const auto& shot = shots[file];
      if (!shot) continue;
      EXPECT_EQ(shot->width, view::DesktopWindow::kWidth);
      EXPECT_EQ(shot->height, view::DesktopWindow::kHeight);
      EXPECT_FALSE(AllOneColour(*shot)) << "a blank frame";
      auto box = boxes.find(path);
      if (box == boxes.end()) {
        ADD_FAILURE() << "the script printed no box for it";
        continue;
      }
      EXPECT_TRUE(StandsOut(*shot, box->second));
    }
    return shots;
  }

  test::TempDir dir{"zarn-window-"};
};

const char* const kGuest = "0.5 press LoginCanvas/bg_login_awal/btnGuest";
// The sign-in's daily reward grows in over the lobby: a player claims it first.
const char* const kClaim =
    "when shown LobbyCanvas/dailyRewardObject/panel\n1.5 press LobbyCanvas/dailyRewardObject/panel/btnClaim";

TEST_F(WindowScreenshots, TheLoginSceneAndTheLobby) {
  const auto shots = Play({"signin.js",
                           {"when scene LoginScene", "1 where LoginCanvas/bg_login_awal/btnGuest",
                            "1 shot {dir}/login.png", "1.2 press LoginCanvas/bg_login_awal/btnGuest",
                            "when scene LobbyScene", kClaim, "2.5 where LobbyCanvas/carousel/gamePanel/TPK",
                            "2.5 shot {dir}/lobby.png", "1.2 quit"},
                           {{"login.png", "LoginCanvas/bg_login_awal/btnGuest"},
                            {"lobby.png", "LobbyCanvas/carousel/gamePanel/TPK"}}});
  ASSERT_EQ(shots.size(), 2u);
  const auto& login = shots.at("login.png");
  const auto& lobby = shots.at("lobby.png");
  ASSERT_TRUE(login && lobby);
  EXPECT_NE(login->rgba, lobby->rgba) << "the lobby looks like the login scene";
}

TEST_F(WindowScreenshots, APokerTableMidHandWithItsHoleAndTableCardsDealt) {
  // Play now seats the user at once; the stand-in deals a hand a second
  // later. The shot is a second after the flop and the pot holding the
  // blinds and calls show, not at a time: a loaded machine only takes it later.
  const std::string card = "TPKUIManager/Table/PosCardPlayer4/PlayerCard0/Card0";
  const std::string board = "TPKUIManager/Table/TableCards/Slot0/TableCard0";
  const std::string pot = "TPKUIManager/Table/SpreadDealerPot/BetContainer/TextBetContainer/TxtBetTotal";
  Play({"poker_hand.js",
        {"when scene LoginScene", kGuest, "when scene LobbyScene", kClaim, "2.5 press LobbyCanvas/carousel/gamePanel/TPK",
         "3.5 press LobbyTPKScript/PopUpTPK/btnMainSekarang", "when scene TPK", "when shown " + pot,
         "when shown " + board, "1 where " + card, "1 where " + board, "1 where " + pot,
         "1 shot {dir}/table.png", "1.2 quit"},
        {{"table.png", card}, {"table.png", board}, {"table.png", pot}}});
}

TEST_F(WindowScreenshots, AQiuQiuTableMidRoundWithItsSeatsADealtTileAndThePot) {
  // The QiuQiu content is downloaded from the lobby first; play now then
  // takes the user to table 21, joined after its first betting round: two
  // seats with three face-down tiles each, a call in front of Rina and the
  // pot of 6,000 in the middle.
  const std::string seat = "DMQCanvas/DMQUIManager/playerSeatPosition/seat2/playerSpawn/Rina/profileFrame";
  const std::string tile = "DMQCanvas/DMQUIManager/playerSeatPosition/seat2/playerSpawn/Rina/facedownContainer/card0";
  const std::string pot = "DMQCanvas/DMQBetController/dealerBetSpreadRT/0";
  const std::string total = "DMQCanvas/DMQBetController/betContainerText";
  Play({"qiuqiu_table.js",
        {"when scene LoginScene", kGuest, "when scene LobbyScene", kClaim, "2.5 press LobbyCanvas/carousel/gamePanel/DMQ",
         "3 press LobbyCanvas/popup_confirm_download/btnContinueDownloadGame",
         "5.5 press LobbyCanvas/carousel/gamePanel/DMQ", "6.5 press LobbyDMQScript/PopUpDMQ/btnRequestMainSekarang",
         "when scene DMQ", "when shown " + total, "when shown " + tile, "0.5 where " + seat, "0.5 where " + tile,
         "0.5 where " + pot, "0.5 where " + total, "0.5 shot {dir}/qiuqiu.png", "0.7 quit"},
        {{"qiuqiu.png", seat}, {"qiuqiu.png", tile}, {"qiuqiu.png", pot}, {"qiuqiu.png", total}}});
}

TEST_F(WindowScreenshots, TheQiuQiuReplayMidRoundWithItsSeatsADealtTileAndThePot) {
  // The viewer opened by its key against the stand-in replay log server,
  // with the QiuQiu content in the data folder. 11.6 s in, the recorded
  // round's first betting round is under way: four seats with three
  // face-down tiles each, Dewi's raise and Ayu's call in front of them and
  // the antes in the pot.
  const std::string seat = "DMQCanvas/DMQUIManager/playerSeatPosition/seat5/playerSpawn/Dewi/profileFrame";
  const std::string tile = "DMQCanvas/DMQUIManager/playerSeatPosition/seat2/playerSpawn/Budi/facedownContainer/card0";
  const std::string pot = "DMQCanvas/DMQBetController/dealerBetSpreadRT/0";
  const std::string total = "DMQCanvas/DMQBetController/betContainerText";
  Play({"qiuqiu_replay.js",
        {"when scene DMQReplay", "11.6 where " + seat, "11.6 where " + tile, "11.6 where " + pot,
         "11.6 where " + total, "11.6 shot {dir}/replay.png", "11.8 quit"},
        {{"replay.png", seat}, {"replay.png", tile}, {"replay.png", pot}, {"replay.png", total}},
        {"--developer", "DMQReplay", "--replay-server", "{socket replay}"},
        {"dmq"}});
}

TEST_F(WindowScreenshots, ASusunTableMidRoundWithItsSeatsATileOnTheLineAndThePrizePool) {
  // The Susun content is downloaded from the lobby first; the table list
  // then takes the user to table 42, joined mid-round: the user seated at
  // the bottom, Rina at the top with five face-down tiles, three tiles on
  // the line and a prize pool of 2,000.
  const std::string seat = "DMSCanvas/DMSUIManager/playerSeats/seat3/Rina/playerFrame";
  const std::string tile = "DMSCanvas/DMSPileController/55";
  const std::string pot = "DMSCanvas/DMSUIManager/prizePool/bg_prize";
  const std::string list = "SelectTableDMSScript/selectTableDMS/";
  Play({"susun_table.js",
        {"when scene LoginScene", kGuest, "when scene LobbyScene", kClaim, "2.5 press LobbyCanvas/carousel/gamePanel/DMS",
         "3 press LobbyCanvas/popup_confirm_download/btnContinueDownloadGame",
         "5.5 press LobbyCanvas/carousel/gamePanel/DMS", "6.5 press LobbyDMSScript/PopUpDMS/btnPilihMeja",
         "8 press " + list + "backgroundTable/scrollContentTable/contentTable/42",
         "9 press " + list + "backgroundTableFooter/groupFooter/groupBuyIn/btnMainSekarang", "when scene DMS",
         "when shown " + tile, "when shown " + seat, "0.5 where " + seat, "0.5 where " + tile, "0.5 where " + pot,
         "0.5 shot {dir}/susun.png", "0.7 quit"},
        {{"susun.png", seat}, {"susun.png", tile}, {"susun.png", pot}}});
}

TEST_F(WindowScreenshots, TheSusunReplayMidRoundWithItsSeatsTheLineAndThePrizePool) {
  // The viewer opened by its key against the stand-in replay log server,
  // with the Susun content in the data folder. Counted from Citra's seat
  // view, which comes with the log: 12.8 s in, the four tiles of the logged
  // round lie on the line, the three seats hold the tiles they have left
  // and the prize pool shows 3,000.
  const std::string seatView = "DMSCanvas/DMSUIManager/playerSeats/seat3/Citra";
  const std::string seat = seatView + "/playerFrame";
  const std::string tile = "DMSCanvas/DMSPileController/33";
  const std::string pot = "DMSCanvas/DMSUIManager/prizePool/bg_prize";
  const std::string round = "DMSCanvas/roundIdTxt";
  Play({"susun_replay.js",
        {"when scene DMSReplay", "when shown " + seatView, "12.8 where " + seat, "12.8 where " + tile,
         "12.8 where " + pot, "12.8 where " + round, "12.8 shot {dir}/susun_replay.png", "13 quit"},
        {{"susun_replay.png", seat}, {"susun_replay.png", tile}, {"susun_replay.png", pot},
         {"susun_replay.png", round}},
        {"--developer", "DMSReplay", "--replay-server", "{socket replay}"},
        {"dms"}});
}

TEST_F(WindowScreenshots, ABigTwoTableMidRoundWithItsSeatsACardInTheHandAndTheField) {
  // The Big Two content is downloaded from the lobby first. Play now takes the user to
  // table 31 in the middle of a round: the user sits at the bottom with five
  // cards in the hand, Rina on turn at the right with her last play on her
  // field, Budi on the left with his card backs.
  const std::string seat = "BGTCanvas/PlayersTemplate/Player1/Avatar/AvatarRect";
  const std::string back = "BGTCanvas/PlayersTemplate/Player3/Hand/CardBack";
  const std::string hand = "BGTCanvas/MyCardObjectParent/MyCardObjectBase/Card15";
  const std::string field = "BGTCanvas/PlayFieldParent/Player1/Card20";
  Road road{"bgt_table.js",
            {"when scene LoginScene", kGuest, "when scene LobbyScene", kClaim, "2 press LobbyCanvas/btnNextGame",
             "2.5 press LobbyCanvas/btnNextGame", "3 press LobbyCanvas/carousel/gamePanel/BGT",
             "3.5 press LobbyCanvas/popup_confirm_download/btnContinueDownloadGame",
             "6 press LobbyCanvas/carousel/gamePanel/BGT", "7 press LobbyBGTScript/PopUpBGT/btnMainSekarang",
             "when scene BGT", "when shown " + hand, "when shown " + field, "0.5 where " + seat,
             "0.5 where " + back, "0.5 where " + hand, "0.5 where " + field, "0.5 shot {dir}/bigtwo.png", "0.7 quit"},
            {{"bigtwo.png", seat}, {"bigtwo.png", back}, {"bigtwo.png", hand}, {"bigtwo.png", field}}};
  Play(road);
}

TEST_F(WindowScreenshots, TheShopOnItsChipTab) {
  const std::string buy = "popup_shop/PanelShop/scrollItem/list_item/11/btnBuy";
  Play({"shop.js",
        {"when scene LoginScene", kGuest, "when scene LobbyScene", kClaim, "3 press LobbyCanvas/mainButtons/btnShop",
         "4.5 where " + buy, "4.5 shot {dir}/shop.png", "3.2 quit"},
        {{"shop.png", buy}}});
}

}  // namespace
