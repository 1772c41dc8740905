#include "support/TableRoad.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/AppOptions.h"
#include "app/ClientApp.h"
#include "app/PictureCheck.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "platform/net/SocketIO.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFps = 60;

// Seconds on the steady clock, of use just as differences between two readings.
double Now() {
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

const char *const kGuest = "0.5 press LoginCanvas/bg_login_awal/btnGuest";
// The sign-in's daily reward grows in over the lobby: a player claims it
// first, and the times that follow count from its showing.
const char *const kRewardShown =
    "when shown LobbyCanvas/dailyRewardObject/panel";
const char *const kClaim =
    "1.5 press LobbyCanvas/dailyRewardObject/panel/btnClaim";

// The lobby's road to a game whose content is downloaded first (the game
// is chosen again once it is in), after `before` (the carousel's steps, if
// its card is out of sight), then `then`.
std::vector<std::string> DownloadThen(const char *game,
                                      const std::vector<std::string> &before,
                                      const std::vector<std::string> &then) {
  // The same tile is pressed twice: first to bring up the download prompt, then to open the game.
  const std::string tile =
      std::string("LobbyCanvas/carousel/gamePanel/") + game;
  std::vector<std::string> lines = {"when scene LoginScene", kGuest,
                                    "when scene LobbyScene", kRewardShown,
                                    kClaim};
  lines.insert(lines.end(), before.begin(), before.end());
  // The carousel's steps take the time up to 2.5 s, so the presses after them shift by half a
  // second: 3, 3.5 and 6 in place of 2.5, 3 and 5.5. Either way the download gets 2.5 s, and the
  // first timed step in `then` has to come after the second press.
  const bool stepped = !before.empty();
  lines.push_back((stepped ? "3 press " : "2.5 press ") + tile);
  lines.push_back(
      std::string(stepped ? "3.5" : "3") +
      " press LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  lines.push_back((stepped ? "6 press " : "5.5 press ") + tile);
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

} // namespace

// The roads follow tests/view/WindowScreenshotTest.cpp; "shot" marks the
// moment the test takes its picture.
Road PokerRoad() {
  const std::string board = "TPKUIManager/Table/TableCards/Slot0/TableCard0";
  const std::string pot = "TPKUIManager/Table/SpreadDealerPot/BetContainer/"
                          "TextBetContainer/TxtBetTotal";
  // No download here, so the tile is pressed once. The mark waits for both the pot's total and the
  // first board card, then one second more.
  return {"poker_hand.js",
          {"when scene LoginScene", kGuest, "when scene LobbyScene",
           kRewardShown, kClaim, "2.5 press LobbyCanvas/carousel/gamePanel/TPK",
           "3.5 press LobbyTPKScript/PopUpTPK/btnMainSekarang",
           "when scene TPK", "when shown " + pot, "when shown " + board,
           "1 shot mark"}};
}

Road QiuQiuRoad() {
  const std::string tile = "DMQCanvas/DMQUIManager/playerSeatPosition/seat2/"
                           "playerSpawn/Rina/facedownContainer/card0";
  return {
      "qiuqiu_table.js",
      DownloadThen("DMQ", {},
                   {"6.5 press LobbyDMQScript/PopUpDMQ/btnRequestMainSekarang",
                    "when scene DMQ",
                    "when shown DMQCanvas/DMQBetController/betContainerText",
                    "when shown " + tile, "0.5 shot mark"})};
}

// This road picks table 42 from the list and confirms the buy-in, where the others press a button
// that seats the player directly.
Road SusunRoad() {
  const std::string list = "SelectTableDMSScript/selectTableDMS/";
  return {
      "susun_table.js",
      DownloadThen(
          "DMS", {},
          {"6.5 press LobbyDMSScript/PopUpDMS/btnPilihMeja",
           "8 press " + list +
               "backgroundTable/scrollContentTable/contentTable/42",
           "9 press " + list +
               "backgroundTableFooter/groupFooter/groupBuyIn/btnMainSekarang",
           "when scene DMS", "when shown DMSCanvas/DMSPileController/55",
           "when shown "
           "DMSCanvas/DMSUIManager/playerSeats/seat3/Rina/playerFrame",
           "0.5 shot mark"})};
}

// Two presses of btnNextGame bring the card into view, so `then` starts at 7 s, after the second
// tile press at 6.
Road BigTwoRoad() {
  return {
      "bgt_table.js",
      DownloadThen(
          "BGT",
          {"2 press LobbyCanvas/btnNextGame",
           "2.5 press LobbyCanvas/btnNextGame"},
          {"7 press LobbyBGTScript/PopUpBGT/btnMainSekarang", "when scene BGT",
           "when shown BGTCanvas/MyCardObjectParent/MyCardObjectBase/Card15",
           "when shown BGTCanvas/PlayFieldParent/Player1/Card20",
           "0.5 shot mark"})};
}

// Defined here because the header just forward-declares Runtime, and unique_ptr needs the full
// type to delete it.
TableRoad::TableRoad() = default;

// The runtime goes first, while the services its scenes may use still exist; the socket threads
// are joined once the services are dropped. The temporary folder and the servers are members, so
// they go after this body and outlast the client.
TableRoad::~TableRoad() {
  rt_.reset();
  platform::Services::Reset();
  platform::JoinSocketIOThreads();
  platform::ResetAll();
}

bool TableRoad::Start(const Road &road, std::string &error) {
  platform::Log::SetEnabled(false);
  // The servers start first because their address goes into the options below.
  server_.emplace(road.scenario);
  if (!server_->Start()) {
    error = "the stand-in servers did not start: " + server_->Error();
    return false;
  }
  std::string text;
  for (const std::string &l : road.lines)
    text += l + "\n";
  script_ = app::ScriptPlayer::Parse(text, error);
  if (!script_)
    return false;
  // Takes no picture: it sets the mark, and the value of the assignment, true, reports the shot as
  // done. It holds `this`, which stays good as the class can't be copied.
  script_->SetShooter([this](platform::Runtime &, const std::string &) {
    return marked_ = true;
  });

  // As ClientApp::Run sets the client up.
  app::AppOptions options;
  options.serverUrl = server_->WebUrl();
  options.webAddress = server_->WebUrl();
  options.dataDir = (dir_.Path() / "data").string();
  // The folder has to be ready before the settings database is opened inside it.
  if (!app::PrepareDataFolder(options.dataDir, error))
    return false;
  platform::Services::SetSettings(std::make_shared<platform::SqliteSettings>(
      options.dataDir + "/settings.db"));
  app::StoreSettings(options);
  platform::DesktopDeviceOptions dev;
  dev.dataPath = options.dataDir;
  platform::Services::SetDevice(std::make_shared<platform::DesktopDevice>(dev));
  platform::Services::SetHttp(platform::MakeHttp());
  platform::Services::SetSocketFactory([] { return platform::MakeSocketIO(); });
  app::AddAppPictures();

  // Created after the services, so that the scenes find them in place from the start.
  rt_ = std::make_unique<platform::Runtime>();
  const char *first = app::RegisterScenes(*rt_, options);
  if (!first || !rt_->HasScene(first)) {
    error = "no first scene";
    return false;
  }
  rt_->LoadScene(first);
  // Read after the loading, so RunToMark's time limit leaves the set-up out, and the first frame
  // is due 1/60 s from now.
  started_ = next_ = Now();
  return true;
}

double TableRoad::Elapsed() const { return Now() - started_; }

bool TableRoad::Frame() {
  // The due time moves on by a fixed step, not from the present, so a late frame is caught up: if
  // one ends at 40 ms, the next, due at 33 ms, starts without a wait.
  next_ += 1 / kFps;
  std::this_thread::sleep_for(
      std::chrono::duration<double>(std::max(0.0, next_ - Now())));
  // The script acts before the Tick, so its presses are part of the same frame. When a step fails,
  // the Tick is left out and tickMicros_ keeps the last frame's value.
  if (script_) {
    script_->Step(*rt_);
    if (script_->Failures() > 0)
      return false;
  }
  const auto t0 = Clock::now();
  // The runtime is told 1/60 s whatever the clock says, so late frames don't lengthen its step.
  rt_->Tick(1 / kFps);
  tickMicros_ =
      std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  return true;
}

// Reads the first word of a line and skips the rest until it meets VmRSS, whose number is in kB:
// 40,960 gives 40. Returns 0 when the file or the entry can't be read.
double ResidentMiB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kib = 0;
      in >> kib;
      return kib / 1024;
    }
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

// Takes a copy because nth_element reorders it. An even number of values gives the upper of the
// middle two, not their mean: 4, 1, 3, 2 gives 3.
double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

} // namespace bench
