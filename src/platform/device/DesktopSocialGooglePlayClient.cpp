/*
 * Plays Google Play Games sign-in from an account held in memory. Authenticate queues its answer,
 * and the Poll that runs it updates authenticated_ before the callback, which can therefore read
 * the new state. SignOut acts at once and leaves queued answers in place.
 */
#include "platform/device/DesktopSocialGooglePlayClient.h"

namespace platform {

DesktopSocialGooglePlayClient::DesktopSocialGooglePlayClient(DesktopSocialAccount account)
    : DesktopSocialSandbox("Google Play Games sandbox") {
  SetAccount(std::move(account));
}

void DesktopSocialGooglePlayClient::SetAccount(DesktopSocialAccount account) {
  account_ = std::move(account);
  authenticated_ = account_.signedIn;
}

void DesktopSocialGooglePlayClient::Authenticate(std::function<void(bool)> callback) {
  Record("Authenticate");
  AnswerLater([this, cb = std::move(callback)] {
    // Any failure the sandbox plays counts as a refused sign-in here.
    authenticated_ = account_.failure == DesktopSocialAccount::Failure::None;
    if (cb) cb(authenticated_);
  });
}

void DesktopSocialGooglePlayClient::SignOut() {
  Record("SignOut");
  authenticated_ = false;
}

}  // namespace platform
