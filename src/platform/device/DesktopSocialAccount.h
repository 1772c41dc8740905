#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Settings;

// What a desktop sign-in sandbox answers: whether someone is signed in on the
// "device" already, the account its sign-in screen gives, and a failure to
// play. Written as a short description so a setting or a command-line flag can carry
// it: "signed-in,id=42,name=Budi,email=budi@example.test,fail=cancel".
struct DesktopSocialAccount {
  enum class Failure {
    None,
    Cancel,  // the user cancels (Facebook) or refuses (Google Play Games) the sign-in screen
    Init,    // Facebook: initialisation completes without the client being initialised
    Graph,   // Facebook: the profile request fails
  };

  bool signedIn = false;
  bool initialized = false;  // Facebook: initialised before the app asks
  std::string id;
  std::string name;
  std::string email;  // "" for an account that shares no e-mail
  Failure failure = Failure::None;

  static constexpr std::string_view kFacebookSetting = "desktop_facebook_account";
  static constexpr std::string_view kGooglePlaySetting = "desktop_google_play_account";

  static DesktopSocialAccount FacebookDefault();
  static DesktopSocialAccount GooglePlayDefault();

  // Tokens, comma-separated, applied over `base`: "signed-in", "signed-out",
  // "initialized", "id=", "name=", "email=", "fail=none|cancel|init|graph".
  // nullopt and the reason in `error` on an unknown token.
  static std::optional<DesktopSocialAccount> Parse(std::string_view description, const DesktopSocialAccount& base,
                                                   std::string* error = nullptr);
  // The description stored in `settingKey`, over `base`; a bad description is logged and
  // `base` is used.
  static DesktopSocialAccount FromSettings(Settings& settings, std::string_view settingKey,
                                           const DesktopSocialAccount& base);
};

}  // namespace platform
