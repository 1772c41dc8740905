#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnNetworkManager.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DesktopSocialFacebookClient.h"
#include "platform/device/DesktopSocialGooglePlayClient.h"
#include "platform/device/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"
#include "support/TestWorld.h"

namespace foundation::signin_test {

// The login scene on a fake lobby socket with the manual clock, in the test
// world. Every dictionary entry of the stand-in language file reads
// "txt KEY", so a test sees which text went where.
class LoginSceneTest : public ::test::TestWorld {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    TestWorld::SetUp();
    facebook = std::make_shared<platform::DesktopSocialFacebookClient>();
    platform::Services::SetFacebook(facebook);
    google = std::make_shared<platform::DesktopSocialGooglePlayClient>();
    platform::Services::SetGooglePlay(google);
    ZarnSocket::LobbySocketIP = "http://127.0.0.1";
    ZarnSocket::LobbySocketPORT = "3000";
    ZarnUserData::deviceId = "device-1";
    ZarnUserData::deviceName = "Desktop x86_64";
    ASSERT_NO_FATAL_FAILURE(FillDictionary());

    socket = std::make_shared<platform::FakeSocketIO>();
    ZarnUserData::socket = socket;

    rt->RegisterScene(ZarnUILogin::kSceneKey, [this](platform::Scene& s) { ui = &ZarnUILogin::BuildScene(s); });
    // Where the hand-over lands; the lobby itself is the next library up.
    rt->RegisterScene("LobbyScene", [](platform::Scene&) {});
  }

  static void FillDictionary() {
    std::string error;
    ASSERT_TRUE(ZarnHelperFunction::AssignDictionaryLanguage(
        std::string(ZARN_SERVER_DIR) + "/www/Language/Indonesia/language.xml", "ID_id", &error))
        << error;
    for (auto& [key, text] : GlobalVariable::dictionaryLanguage) text = "txt " + key;
  }

  // Loads the login scene and runs its first frame (Start of everything).
  void StartScene() {
    rt->LoadScene(ZarnUILogin::kSceneKey);
    Frame();
    net = ZarnNetworkManager::Instance();
    ASSERT_NE(net, nullptr);
    ASSERT_NE(ui, nullptr);
  }

  void Frame(int n = 1) { Frames(n); }
  void Seconds(double s) { rt->RunFor(s); }

  // A server event, handled in the next frame.
  void Deliver(const std::string& event, platform::Json body = nullptr) {
    socket->Deliver(event, std::move(body));
    Frame();
  }

  std::vector<platform::FakeSocketIO::Emitted> Emits(const std::string& event) const {
    return socket->EmitsOf(event);
  }
  std::vector<std::string> EmitNames() const {
    std::vector<std::string> out;
    for (const auto& e : socket->Emits()) out.push_back(e.event);
    return out;
  }

  bool Press(const std::string& path) { return rt->Press(std::string(ZarnUILogin::kObjectName) + "/" + path); }
  bool Type(const std::string& path, const std::string& text) {
    auto* node = rt->Find(std::string(ZarnUILogin::kObjectName) + "/" + path);
    auto* field = node ? node->Get<platform::ui::InputField>() : nullptr;
    return field && field->Type(text);
  }

  bool Overlay() const { return loading() && loading()->isLoadingScene; }
  LoadingManager* loading() const { return ui ? ui->LoadingManager : LoadingManager::Instance(); }
  std::string Notice() const {
    auto* n = PopupNotification::Instance();
    auto* t = n ? n->NoticeText() : nullptr;
    return t ? t->text : std::string();
  }
  std::string SceneKey() { return rt->HasCurrentScene() ? rt->CurrentScene().Key() : std::string(); }

  std::shared_ptr<platform::DesktopSocialFacebookClient> facebook;
  std::shared_ptr<platform::DesktopSocialGooglePlayClient> google;
  // The lobby socket the scene starts with (ZarnUserData::socket); the ones
  // the scene makes itself are in `sockets`.
  std::shared_ptr<platform::FakeSocketIO> socket;
  ZarnUILogin* ui = nullptr;
  ZarnNetworkManager* net = nullptr;
};

}  // namespace foundation::signin_test
