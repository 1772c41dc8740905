#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Settings;
class Http;
class SocketIO;
class Device;
class Localization;
class ContentPackages;
class AppStore;
class Gallery;
class SocialFacebookClient;
class SocialGooglePlayClient;

// The facilities the client's code reaches without being handed them: the
// stored settings, HTTP, new sockets, the device and localisation. The app
// installs the real ones; tests install fakes; Reset() restores the defaults
// (memory settings, real HTTP and sockets, desktop device).
class Services {
 public:
  static Settings& Prefs();
  static void SetSettings(std::shared_ptr<Settings> s);

  static Http& GetHttp();
  static void SetHttp(std::shared_ptr<Http> h);

  static std::shared_ptr<SocketIO> NewSocket();
  static void SetSocketFactory(std::function<std::shared_ptr<SocketIO>()> f);

  static Device& GetDevice();
  static void SetDevice(std::shared_ptr<Device> d);

  static Localization& GetLocalization();
  static void SetLocalization(std::shared_ptr<Localization> l);

  // Content packages; the default reads its catalogue from the stored
  // "server_url" + "content/" into the device's data folder.
  static ContentPackages& GetContentPackages();
  static void SetContentPackages(std::shared_ptr<ContentPackages> c);

  // The social sign-in clients; by default the desktop sandboxes configured
  // from the settings "desktop_facebook_account" / "desktop_google_play_account".
  static SocialFacebookClient& GetFacebook();
  static void SetFacebook(std::shared_ptr<SocialFacebookClient> c);
  static SocialGooglePlayClient& GetGooglePlay();
  static void SetGooglePlay(std::shared_ptr<SocialGooglePlayClient> c);

  // The app store's purchase service; by default the desktop sandbox reading
  // the store file named by the setting "desktop_store_file".
  static AppStore& GetAppStore();
  static void SetAppStore(std::shared_ptr<AppStore> a);

  // The picture gallery; by default the desktop sandbox answering as the
  // setting "desktop_gallery_pick" says.
  static Gallery& GetGallery();
  static void SetGallery(std::shared_ptr<Gallery> g);

  static void Reset();
};

}  // namespace platform
