#pragma once
#include <functional>
#include <string>

#include "platform/device/DesktopSocialAccount.h"
#include "platform/device/DesktopSocialSandbox.h"
#include "platform/device/SocialGooglePlayClient.h"

namespace platform {

// Google Play Games on the desktop: a sandbox whose authentication answers as
// its account says, at the next frame's poll. Calls() keeps what was asked.
class DesktopSocialGooglePlayClient final : public SocialGooglePlayClient, public DesktopSocialSandbox {
 public:
  explicit DesktopSocialGooglePlayClient(DesktopSocialAccount account = DesktopSocialAccount::GooglePlayDefault());

  bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(std::function<void(bool success)> callback) override;
  std::string Email() const override { return authenticated_ ? account_.email : std::string(); }
  std::string Id() const override { return authenticated_ ? account_.id : std::string(); }
  std::string UserName() const override { return authenticated_ ? account_.name : std::string(); }
  void SignOut() override;

  const DesktopSocialAccount& Account() const { return account_; }
  void SetAccount(DesktopSocialAccount account);
  // Calls(): "Authenticate", "SignOut".

 private:
  DesktopSocialAccount account_;
  bool authenticated_ = false;
};

}  // namespace platform
