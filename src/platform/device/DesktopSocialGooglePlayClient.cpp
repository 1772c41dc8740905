#include "platform/device/DesktopSocialGooglePlayClient.h"

#include "platform/Log.h"

namespace platform {

DesktopSocialGooglePlayClient::DesktopSocialGooglePlayClient(DesktopSocialAccount account) {
  SetAccount(std::move(account));
}

void DesktopSocialGooglePlayClient::SetAccount(DesktopSocialAccount account) {
  account_ = std::move(account);
  authenticated_ = account_.signedIn;
}

void DesktopSocialGooglePlayClient::Record(std::string call) {
  Log::Info("Google Play Games sandbox", call);
  calls_.push_back(std::move(call));
}

void DesktopSocialGooglePlayClient::Authenticate(std::function<void(bool)> callback) {
  Record("Authenticate");
  pending_.push_back([this, cb = std::move(callback)] {
    // Any failure the sandbox plays counts as a refused sign-in here.
    authenticated_ = account_.failure == DesktopSocialAccount::Failure::None;
    if (cb) cb(authenticated_);
  });
}

void DesktopSocialGooglePlayClient::SignOut() {
  Record("SignOut");
  authenticated_ = false;
}

void DesktopSocialGooglePlayClient::Poll() {
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& f : due) f();
}

}  // namespace platform
