#include "app/ClientApp.h"
#include "app/GameScenePlaceholder.h"
#include "foundation/TransitionScene.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnWelcomeUI.h"
#include "lobby/LobbyScene.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopAppStore.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "poker/TPKScene.h"
#include "shop/ShopScene.h"
#include "table_browser/ZarnSelectTable.h"

namespace app {

const char* RegisterScenes(platform::Runtime& rt, const AppOptions& options) {
  foundation::ZarnWelcomeUI::Settings welcome;
  welcome.cloudServer = options.serverUrl;
  welcome.version = platform::Services::GetDevice().AppVersion();
  rt.RegisterScene(foundation::ZarnWelcomeUI::kSceneKey,
                   [welcome](platform::Scene& scene) { foundation::ZarnWelcomeUI::BuildScene(scene, welcome); });
  rt.RegisterScene(foundation::ZarnUILogin::kSceneKey,
                   [](platform::Scene& scene) { foundation::ZarnUILogin::BuildScene(scene); });
  rt.RegisterScene(foundation::TransitionScene::kSceneKey,
                   [](platform::Scene& scene) { foundation::TransitionScene::BuildScene(scene); });
  lobby::LobbyScene::Factories factories = lobby::LobbyScene::Placeholders();
  factories.selectTable = table_browser::AddSelectTable;
  shop::PlugInto(factories);
  lobby::LobbyScene::Register(rt, std::move(factories));
  // Until the games are built, entering a table lands on a stand-in; the
  // games built so far take their keys over.
  GameScenePlaceholder::RegisterAll(rt);
  poker::TPKScene::Register(rt);
  return foundation::ZarnWelcomeUI::kSceneKey;
}

void StoreSettings(const AppOptions& options) {
  if (!options.webAddress.empty())
    platform::Services::Prefs().SetString(foundation::ZarnUILogin::kWebAddressSetting, options.webAddress);
  if (!options.storeFile.empty())
    platform::Services::Prefs().SetString(platform::DesktopAppStore::kStoreFileSetting, options.storeFile);
}

}  // namespace app
