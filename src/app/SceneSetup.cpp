/*
 * Connects the command line to the scenes and the settings store. RegisterScenes hands the runtime
 * a builder for each scene, gives the lobby the parts that other modules supply, and returns the
 * key of the scene to start with. StoreSettings writes given options under the setting keys of the
 * classes that own them. Both rely on platform::Services: the settings store must be installed
 * before StoreSettings, and the device before RegisterScenes.
 */
#include "app/ClientApp.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "big_two/BGTScene.h"
#include "domino_qiuqiu/DMQScene.h"
#include "domino_qiuqiu/replay/DMQReplayScene.h"
#include "domino_susun/DMSScene.h"
#include "domino_susun/replay/DMSReplayScene.h"
#include "foundation/DeveloperScenes.h"
#include "foundation/TestSceneScript.h"
#include "foundation/TransitionScene.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnWelcomeUI.h"
#include "lobby/LobbyScene.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopAppStore.h"
#include "platform/device/DesktopGallery.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/SmtpCurl.h"
#include "poker/TPKScene.h"
#include "shop/ShopScene.h"
#include "table_browser/FindRoomController.h"
#include "shop/TransactionProblem.h"
#include "table_browser/ZarnSelectTable.h"

namespace app {

namespace {

// Both replay viewers take the same two options; what is not given stays
// the viewer's own default.
template <class Settings>
Settings ReplaySettings(const AppOptions& options) {
  // An unset round leaves replayRoundId at the viewer's default. The server is copied even when
  // empty, so an empty one has to mean the default to the viewer.
  Settings replay;
  replay.server = options.replayServer;
  if (options.replayRound) replay.replayRoundId = *options.replayRound;
  return replay;
}

}  // namespace

// The returned key may point into options.developerScene, so options must outlive its use;
// ClientApp::Run passes its own member.
const char* RegisterScenes(platform::Runtime& rt, const AppOptions& options) {
  foundation::ZarnWelcomeUI::Settings welcome;
  // The builder below captures these settings by value, since it can run long after this function
  // has returned.
  welcome.cloudServer = options.serverUrl;
  welcome.version = platform::Services::GetDevice().AppVersion();
  rt.RegisterScene(foundation::ZarnWelcomeUI::kSceneKey,
                   [welcome](platform::Scene& scene) { foundation::ZarnWelcomeUI::BuildScene(scene, welcome); });
  rt.RegisterScene(foundation::ZarnUILogin::kSceneKey,
                   [](platform::Scene& scene) { foundation::ZarnUILogin::BuildScene(scene); });
  rt.RegisterScene(foundation::TransitionScene::kSceneKey,
                   [](platform::Scene& scene) { foundation::TransitionScene::BuildScene(scene); });
  // The lobby gets its table list, shop and room search through these factories, not by naming
  // those modules itself. They must all be filled in before Register, which takes the object over
  // by move.
  lobby::LobbyScene::Factories factories;
  factories.selectTable = table_browser::AddSelectTable;
  shop::PlugInto(factories);
  factories.findRoom = table_browser::AddFindRoom;
  lobby::LobbyScene::Register(rt, std::move(factories));
  poker::TPKScene::Register(rt);
  qiuqiu::DMQScene::Register(rt);
  susun::DMSScene::Register(rt);
  big_two::BGTScene::Register(rt);
  // Only a developer run has these keys registered; in a normal run there is no such scene to
  // load.
  if (!options.developerScene.empty()) {
    foundation::DeveloperScenes::Register(rt, std::make_shared<platform::SmtpCurl>(options.caFile));
    qiuqiu::DMQReplayScene::Register(rt, ReplaySettings<qiuqiu::DMQReplayManager::Settings>(options));
    susun::DMSReplayScene::Register(rt, ReplaySettings<susun::DMSReplayManager::Settings>(options));
    return options.developerScene.c_str();
  }
  return foundation::ZarnWelcomeUI::kSceneKey;
}

namespace {

// Every member is read before any is stored: a file lacking one changes nothing.
bool StoreDeveloperMail(const std::string& file) {
  using foundation::TestSceneScript;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // A file that cannot be opened never reaches the parser, so error stays empty and the log names
  // just the file. For broken JSON the parser's reason is added.
  const auto json = in ? platform::ParseJson(text.str(), &error) : std::nullopt;
  if (!json || !json->is_object()) {
    platform::Log::Error("Developer mail", "cannot read " + file + (error.empty() ? "" : ": " + error));
    return false;
  }
  // Pairs each member of the file with the setting key that the log-mailing scene owns.
  const std::pair<const char*, const char*> entries[] = {{"server", TestSceneScript::kServerSetting},
                                                         {"sender", TestSceneScript::kSenderSetting},
                                                         {"password", TestSceneScript::kPasswordSetting},
                                                         {"recipient", TestSceneScript::kRecipientSetting}};
  // Values wait here until all four are found. If "recipient" is absent, the server, sender and
  // password read before it are dropped too, and no mix of old and new entries is stored.
  std::vector<std::pair<const char*, std::string>> values;
  for (const auto& [member, key] : entries) {
    const auto value = platform::json::GetString(*json, member);
    if (!value) {
      platform::Log::Error("Developer mail", file + std::string(" lacks the text \"") + member + "\"");
      return false;
    }
    values.emplace_back(key, *value);
  }
  for (const auto& [key, value] : values) platform::Services::Prefs().SetString(key, value);
  return true;
}

}  // namespace

// The store outlives the run, so a value given once also holds for later runs that leave the
// option out. An empty text counts as left out, except for the gallery's answer.
void StoreSettings(const AppOptions& options) {
  if (!options.webAddress.empty())
    platform::Services::Prefs().SetString(foundation::ZarnUILogin::kWebAddressSetting, options.webAddress);
  if (!options.storeFile.empty())
    platform::Services::Prefs().SetString(platform::DesktopAppStore::kStoreFileSetting, options.storeFile);
  // A failure is only logged: the run goes on with the mail settings stored before.
  if (!options.developerMailFile.empty()) StoreDeveloperMail(options.developerMailFile);
  // Tested for being set, not for being empty, because "" is the answer that cancels the pick and
  // has to replace an earlier one.
  if (options.galleryPick)
    platform::Services::Prefs().SetString(platform::DesktopGallery::kSetting, *options.galleryPick);
  if (!options.reportServer.empty())
    platform::Services::Prefs().SetString(shop::TransactionProblem::kServerSetting, options.reportServer);
}

}  // namespace app
