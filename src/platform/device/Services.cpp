#include "platform/device/Services.h"

#include "platform/Reset.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopAppStore.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DesktopGallery.h"
#include "platform/device/DesktopLocalization.h"
#include "platform/net/ContentPackages.h"
#include "platform/device/DesktopSocialFacebookClient.h"
#include "platform/device/DesktopSocialGooglePlayClient.h"
#include "platform/net/Http.h"
#include "platform/net/SocketIO.h"

namespace platform {
namespace {

struct State {
  std::shared_ptr<Settings> settings;
  std::shared_ptr<Http> http;
  std::function<std::shared_ptr<SocketIO>()> socketFactory;
  std::shared_ptr<Device> device;
  std::shared_ptr<Localization> localization;
  std::shared_ptr<SocialFacebookClient> facebook;
  std::shared_ptr<SocialGooglePlayClient> googlePlay;
  std::shared_ptr<ContentPackages> content;
  std::shared_ptr<AppStore> appStore;
  std::shared_ptr<Gallery> gallery;
};

// Never destroyed: services must not be torn down by static destruction after
// the registries they use (Pollable's) are gone. Reset() releases them.
State& S() {
  static State* state = new State;
  return *state;
}

[[maybe_unused]] const bool kServicesReset = ResetRegistry::Add("Services", &Services::Reset, ResetStage::Services);

}  // namespace

Settings& Services::Prefs() {
  auto& s = S();
  if (!s.settings) s.settings = std::make_shared<MemorySettings>();
  return *s.settings;
}

void Services::SetSettings(std::shared_ptr<Settings> settings) { S().settings = std::move(settings); }

Http& Services::GetHttp() {
  auto& s = S();
  if (!s.http) s.http = MakeHttp();
  return *s.http;
}

void Services::SetHttp(std::shared_ptr<Http> h) { S().http = std::move(h); }

std::shared_ptr<SocketIO> Services::NewSocket() {
  auto& s = S();
  return s.socketFactory ? s.socketFactory() : MakeSocketIO();
}

void Services::SetSocketFactory(std::function<std::shared_ptr<SocketIO>()> f) { S().socketFactory = std::move(f); }

Device& Services::GetDevice() {
  auto& s = S();
  if (!s.device) s.device = std::make_shared<DesktopDevice>();
  return *s.device;
}

void Services::SetDevice(std::shared_ptr<Device> d) { S().device = std::move(d); }

Localization& Services::GetLocalization() {
  auto& s = S();
  if (!s.localization) s.localization = std::make_shared<DesktopLocalization>();
  return *s.localization;
}

void Services::SetLocalization(std::shared_ptr<Localization> l) { S().localization = std::move(l); }

ContentPackages& Services::GetContentPackages() {
  auto& s = S();
  if (!s.content) {
    ContentPackagesOptions o;
    o.http = []() -> Http& { return GetHttp(); };
    o.baseUrl = [] { return Prefs().GetString("server_url") + "content/"; };
    o.dataPath = [] { return GetDevice().PersistentDataPath(); };
    s.content = MakeContentPackages(std::move(o));
  }
  return *s.content;
}

void Services::SetContentPackages(std::shared_ptr<ContentPackages> c) { S().content = std::move(c); }

SocialFacebookClient& Services::GetFacebook() {
  auto& s = S();
  if (!s.facebook)
    s.facebook = std::make_shared<DesktopSocialFacebookClient>(DesktopSocialAccount::FromSettings(
        Prefs(), DesktopSocialAccount::kFacebookSetting, DesktopSocialAccount::FacebookDefault()));
  return *s.facebook;
}

void Services::SetFacebook(std::shared_ptr<SocialFacebookClient> c) { S().facebook = std::move(c); }

SocialGooglePlayClient& Services::GetGooglePlay() {
  auto& s = S();
  if (!s.googlePlay)
    s.googlePlay = std::make_shared<DesktopSocialGooglePlayClient>(DesktopSocialAccount::FromSettings(
        Prefs(), DesktopSocialAccount::kGooglePlaySetting, DesktopSocialAccount::GooglePlayDefault()));
  return *s.googlePlay;
}

void Services::SetGooglePlay(std::shared_ptr<SocialGooglePlayClient> c) { S().googlePlay = std::move(c); }

AppStore& Services::GetAppStore() {
  auto& s = S();
  if (!s.appStore)
    s.appStore = std::make_shared<DesktopAppStore>(Prefs().GetString(DesktopAppStore::kStoreFileSetting),
                                                   GetDevice().PersistentDataPath());
  return *s.appStore;
}

void Services::SetAppStore(std::shared_ptr<AppStore> a) { S().appStore = std::move(a); }

Gallery& Services::GetGallery() {
  auto& s = S();
  if (!s.gallery) s.gallery = std::make_shared<DesktopGallery>(Prefs().GetString(DesktopGallery::kSetting));
  return *s.gallery;
}

void Services::SetGallery(std::shared_ptr<Gallery> g) { S().gallery = std::move(g); }

void Services::Reset() {
  // Move out first so a destructor that reaches Services sees the defaults.
  State old = std::move(S());
  S() = State{};
  old.appStore.reset();
  old.gallery.reset();
  old.content.reset();
  old.http.reset();
  old.device.reset();
  old.localization.reset();
  old.facebook.reset();
  old.googlePlay.reset();
  old.socketFactory = nullptr;
  old.settings.reset();
}

}  // namespace platform
