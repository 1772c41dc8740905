/*
 * Keeps one process-wide slot per platform service and fills an empty slot with the desktop
 * default when its getter is first called. A setter replaces what the slot holds, so a service
 * installed early is found before a default is made. Some defaults are built from other services:
 * the store, gallery and sign-in sandboxes read settings, and the store also asks the device for
 * its data folder, so install those first. Getters hand out plain references, which a later setter
 * or Reset() leaves dangling unless something else shares the object. The slots have no lock.
 */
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

// Registers Reset() during static initialisation. The constant exists only for that side effect
// and is not read here, hence the attribute.
[[maybe_unused]] const bool kServicesReset = ResetRegistry::Add("Services", &Services::Reset, ResetStage::Services);

// The service in `slot`, made by `make` the first time it is asked for.
template <class T, class Make>
T& OnFirstUse(std::shared_ptr<T>& slot, Make make) {
  // The slot is filled only after make() returns, so a factory that asked for its own service
  // would find it empty and recurse. Factories may ask for other services.
  if (!slot) slot = make();
  return *slot;
}

}  // namespace

Settings& Services::Prefs() {
  return OnFirstUse(S().settings, [] { return std::make_shared<MemorySettings>(); });
}

// Passing null empties the slot, and the next Prefs() then starts with new memory settings.
void Services::SetSettings(std::shared_ptr<Settings> settings) { S().settings = std::move(settings); }

Http& Services::GetHttp() {
  return OnFirstUse(S().http, [] { return MakeHttp(); });
}

void Services::SetHttp(std::shared_ptr<Http> h) { S().http = std::move(h); }

std::shared_ptr<SocketIO> Services::NewSocket() {
  auto& s = S();
  // Nothing is cached here: each call runs the installed factory again, and an empty function
  // selects MakeSocketIO().
  return s.socketFactory ? s.socketFactory() : MakeSocketIO();
}

void Services::SetSocketFactory(std::function<std::shared_ptr<SocketIO>()> f) { S().socketFactory = std::move(f); }

Device& Services::GetDevice() {
  return OnFirstUse(S().device, [] { return std::make_shared<DesktopDevice>(); });
}

void Services::SetDevice(std::shared_ptr<Device> d) { S().device = std::move(d); }

Localization& Services::GetLocalization() {
  return OnFirstUse(S().localization, [] { return std::make_shared<DesktopLocalization>(); });
}

void Services::SetLocalization(std::shared_ptr<Localization> l) { S().localization = std::move(l); }

ContentPackages& Services::GetContentPackages() {
  return OnFirstUse(S().content, [] {
    ContentPackagesOptions o;
    // The options carry functions, not values, so a client, address or folder replaced later is
    // still picked up by content packages made earlier.
    o.http = []() -> Http& { return GetHttp(); };
    // The stored address must end in a slash because "content/" is appended directly: "S/" becomes
    // "S/content/".
    o.baseUrl = [] { return Prefs().GetString("server_url") + "content/"; };
    o.dataPath = [] { return GetDevice().PersistentDataPath(); };
    return MakeContentPackages(std::move(o));
  });
}

void Services::SetContentPackages(std::shared_ptr<ContentPackages> c) { S().content = std::move(c); }

SocialFacebookClient& Services::GetFacebook() {
  return OnFirstUse(S().facebook, [] {
    // FromSettings runs once, when the client is made; it runs again only after the slot has been
    // emptied.
    return std::make_shared<DesktopSocialFacebookClient>(DesktopSocialAccount::FromSettings(
        Prefs(), DesktopSocialAccount::kFacebookSetting, DesktopSocialAccount::FacebookDefault()));
  });
}

void Services::SetFacebook(std::shared_ptr<SocialFacebookClient> c) { S().facebook = std::move(c); }

SocialGooglePlayClient& Services::GetGooglePlay() {
  return OnFirstUse(S().googlePlay, [] {
    return std::make_shared<DesktopSocialGooglePlayClient>(DesktopSocialAccount::FromSettings(
        Prefs(), DesktopSocialAccount::kGooglePlaySetting, DesktopSocialAccount::GooglePlayDefault()));
  });
}

void Services::SetGooglePlay(std::shared_ptr<SocialGooglePlayClient> c) { S().googlePlay = std::move(c); }

AppStore& Services::GetAppStore() {
  return OnFirstUse(S().appStore, [] {
    // Evaluating these arguments can itself create the default settings and device.
    return std::make_shared<DesktopAppStore>(Prefs().GetString(DesktopAppStore::kStoreFileSetting),
                                             GetDevice().PersistentDataPath());
  });
}

void Services::SetAppStore(std::shared_ptr<AppStore> a) { S().appStore = std::move(a); }

Gallery& Services::GetGallery() {
  return OnFirstUse(S().gallery,
                    [] { return std::make_shared<DesktopGallery>(Prefs().GetString(DesktopGallery::kSetting)); });
}

void Services::SetGallery(std::shared_ptr<Gallery> g) { S().gallery = std::move(g); }

void Services::Reset() {
  // Move out first so a destructor that reaches Services sees the defaults.
  State old = std::move(S());
  // A moved-from std::function has an unspecified value, so assigning a new State makes certain
  // that every slot is empty.
  S() = State{};
  // The order is explicit, with settings released last so that they outlive the services built
  // from them. A destructor that calls a getter here creates a new default, which stays in its
  // slot after Reset().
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
