#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/device/DesktopSocialAccount.h"
#include "platform/device/DesktopSocialSandbox.h"
#include "platform/device/SocialFacebookClient.h"

namespace platform {

// Facebook on the desktop: a sandbox whose sign-in screen and profile answer
// as its account says. Results arrive at the next frame's poll. What the app
// asked is kept (Calls()) so tests can read it; tokens are never logged.
class DesktopSocialFacebookClient final : public SocialFacebookClient, public DesktopSocialSandbox {
 public:
  explicit DesktopSocialFacebookClient(DesktopSocialAccount account = DesktopSocialAccount::FacebookDefault());

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideApp) override;
  void ActivateApp() override;
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override;
  std::string CurrentAccessToken() const override;
  void GraphRequest(const std::string& path, GraphMethod method,
                    std::function<void(const GraphResult&)> callback) override;
  void LogOut() override;

  const DesktopSocialAccount& Account() const { return account_; }
  // Changes what later requests answer (the signed-in state included).
  void SetAccount(DesktopSocialAccount account);
  // Calls(): "Init", "ActivateApp", "LogIn public_profile,email", "Graph GET /me?...", "LogOut".

 private:
  GraphResult Answer(const std::string& path) const;

  DesktopSocialAccount account_;
  bool initialized_ = false;
  bool loggedIn_ = false;
};

}  // namespace platform
