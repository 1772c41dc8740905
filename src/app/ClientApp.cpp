/*
 * Sets the client up, runs its main loop and takes it down again. The settings store, device, HTTP
 * client and socket factory go into platform::Services first, because registering and running the
 * scenes draws on them. Each frame then takes input, lets the script act, ticks the runtime,
 * draws, and sleeps until the frame's due time. At the end the runtime goes before the services,
 * and the socket threads are joined last. The exit code is 2 for a script that cannot be loaded,
 * and 1 for a settings store that won't open or a failed script action, screenshot or picture
 * list.
 */
#include "app/ClientApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/PictureCheck.h"
#include "app/ScriptPlayer.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Dump.h"

namespace app {

bool PrepareDataFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  if (!platform::CreatePrivateDirectories(dir, ec)) {
    error = "cannot create the data folder " + dir + ": " + ec.message();
    return false;
  }
  // A folder that existed keeps its mode through the creation above.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  if (ec) {
    error = "cannot make the data folder " + dir + " owner-only: " + ec.message();
    return false;
  }
  return true;
}

int ClientApp::Run() {
  if (options_.quiet) platform::Log::SetEnabled(false);

  std::string folderError;
  if (!PrepareDataFolder(options_.dataDir, folderError)) std::fprintf(stderr, "zarn-client: %s\n", folderError.c_str());
  std::error_code ec;
  // Absolute, so the store and the device mean the same folder whatever the working directory is.
  const std::string dataDir = std::filesystem::absolute(options_.dataDir, ec).string();
  try {
    platform::Services::SetSettings(std::make_shared<platform::SqliteSettings>(dataDir + "/settings.db"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarn-client: cannot open the settings store in %s: %s\n", dataDir.c_str(), e.what());
    return 1;
  }
  // Needs the store installed just above, and comes before the scenes are registered so that they
  // find the new values.
  StoreSettings(options_);

  platform::DesktopDeviceOptions dev;
  dev.dataPath = dataDir;
  dev.reachability = options_.reachability == "none"     ? platform::Reachability::None
                     : options_.reachability == "mobile" ? platform::Reachability::MobileData
                                                         : platform::Reachability::LocalNetwork;
  platform::Services::SetDevice(std::make_shared<platform::DesktopDevice>(dev));
  platform::HttpOptions httpOptions;
  httpOptions.caFile = options_.caFile;
  platform::Services::SetHttp(platform::MakeHttp(httpOptions));
  platform::SocketIOOptions socketOptions;
  socketOptions.caFile = options_.caFile;
  // The options are captured by value, so each socket made later gets the same extra certificate
  // authority.
  platform::Services::SetSocketFactory([socketOptions] { return platform::MakeSocketIO(socketOptions); });

  // The script is read before the runtime exists, so a mistake in it ends the run before a scene
  // has started.
  std::optional<ScriptPlayer> script;
  if (!options_.scriptFile.empty()) {
    std::string error;
    script = ScriptPlayer::Load(options_.scriptFile, error);
    if (!script) {
      std::fprintf(stderr, "zarn-client: %s\n", error.c_str());
      return 2;
    }
    // Without a window no shooter is set, and a script's shot then counts as a failed action.
    if (window_)
      script->SetShooter([this](platform::Runtime& rt, const std::string& file) { return window_->Screenshot(rt, file); });
  }

  AddAppPictures();
  std::optional<PictureCheck> pictures;
  if (!options_.missingPictures.empty()) pictures.emplace();

  int code = 0;
  {
    // The runtime lives in this block only, so its scenes are destroyed while the services are
    // still there.
    platform::Runtime rt;
    const char* first = RegisterScenes(rt, options_);
    if (first && rt.HasScene(first)) rt.LoadScene(first);

    const auto frameTime = std::chrono::duration<double>(1.0 / options_.fps);
    auto next = std::chrono::steady_clock::now();
    auto& device = platform::Services::GetDevice();
    for (long frame = 0;; ++frame) {
      if (options_.frames && frame >= *options_.frames) break;
      // The small margin takes up rounding: a clock a hair below the limit would otherwise cost
      // one more frame.
      if (options_.seconds && rt.GetClock().RealTime() + 1e-9 >= *options_.seconds) break;
      if (window_) window_->HandleInput(rt);
      // A script's quit is set in Step and seen here on the next pass, so the frame that asked for
      // it is still ticked and drawn.
      if (device.QuitRequested() || (script && script->QuitRequested())) break;
      if (script) script->Step(rt);
      // The step is fixed: at 60 frames a second each tick advances 1/60 s, however long the frame
      // really took.
      rt.Tick(1.0 / options_.fps);
      if (window_) window_->Draw(rt);
      if (pictures) pictures->AskAll(rt);
      // Due times are added up instead of being counted from now, so small delays don't pile up:
      // at 60 a second they lie near 16.7, 33.3 and 50 ms. After a late frame the sleep returns at
      // once until the loop has caught up.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
      std::this_thread::sleep_until(next);
    }
    // The picture and the dumps need the scene, so they are taken before the block ends.
    if (window_ && !options_.screenshot.empty() && !window_->Screenshot(rt, options_.screenshot)) code = 1;
    if (options_.dump) {
      if (rt.HasCurrentScene()) std::fputs(platform::ui::Dump(rt.CurrentScene().Root()).c_str(), stdout);
      std::fputs(platform::ui::Dump(rt.PersistentRoot()).c_str(), stdout);
    }
    if (script && script->Failures() > 0) code = 1;
    if (pictures && !pictures->Write(options_.missingPictures)) {
      std::fprintf(stderr, "zarn-client: cannot write %s\n", options_.missingPictures.c_str());
      code = 1;
    }
  }
  platform::Services::Reset();
  // The clients are gone; their network threads end before the process does.
  platform::JoinSocketIOThreads();
  return code;
}

}  // namespace app
