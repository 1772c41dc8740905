/*
 * Routes what arrives on the shared lobby socket to the welcome screen. Server events become
 * SocketIOEvent objects passed to the screen's handlers, while connection changes are handled here
 * by logging, marking the screen open or showing the exit popup. HandRepliesTo() has to name the
 * screen before replies can reach it, and ZarnUserData::socket must be set before either Listener
 * method is called, or nothing is registered.
 */
#include "foundation/ZarnWelcomeNetworkManager.h"

#include <string>

#include "foundation/LoadingManagerLobby.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/ui/Node.h"

namespace foundation {

ZarnWelcomeNetworkManager::ZarnWelcomeNetworkManager(LoadingManagerLobby* popups) : popups_(popups) {}

// Keeps a plain pointer together with the screen's life token; the pointer may be used only while
// the token has not expired.
void ZarnWelcomeNetworkManager::HandRepliesTo(ZarnWelcomeUI& screen) {
  screen_ = &screen;
  screenLife_ = screen.LifeToken();
}

bool ZarnWelcomeNetworkManager::BindLobbySocket() {
  if (!ZarnUserData::socket) {
    platform::Log::Error("WelcomeNetworkManager", "no lobby socket to listen on");
    return false;
  }
  listeners_.Bind(ZarnUserData::socket);
  return true;
}

// `event` is the name listened for on the socket, `label` the one used in the log and in the
// SocketIOEvent: "game_ok" is passed on as "game". The label is copied into the callback, which
// runs long after this call has returned.
void ZarnWelcomeNetworkManager::Listen(const char* event, const char* label, Handler handler) {
  listeners_.On(event, [this, label = std::string(label), handler](const platform::Json& data) {
    // A reply can arrive after the screen is gone, when screen_ would point at a destroyed object.
    if (screenLife_.expired()) {
      platform::Log::Error(label, "no welcome scene to hand the reply to");
      return;
    }
    // Through a local: with -fsanitize=undefined, g++ 12 reads a member used
    // as the object of ->* inside a lambda from the closure, not from this.
    ZarnWelcomeUI* const screen = this->screen_;
    (screen->*handler)(SocketIOEvent(label, data));
  });
}

void ZarnWelcomeNetworkManager::ListenerBeforeLogin() {
  if (!BindLobbySocket()) return;
  Listen("login_ok", "login_ok", &ZarnWelcomeUI::OnLogin);
  Listen("login_fail", "login_fail", &ZarnWelcomeUI::OnLoginFail);
  listeners_.OnConnection({.connect = [this] { onSocketOpen(); },
                           .connectError = [this](const std::string& error) { onSocketConnectError(error); },
                           .connectTimeout = [this] { onSocketConnectTimeout(); },
                           .disconnect = [this] { onSocketDisconnect(); }});
  Listen("user_on_game", "user_on_game", &ZarnWelcomeUI::onUserGame);
}

void ZarnWelcomeNetworkManager::ListenerAfterLogin() {
  if (!BindLobbySocket()) return;
  Listen("game_ok", "game", &ZarnWelcomeUI::onGame);
  Listen("daily_reward_available", "daily_reward_available", &ZarnWelcomeUI::onDailyReward);
  Listen("profile_ok", "profile_ok", &ZarnWelcomeUI::onProfile);
  Listen("user_notif", "user_notif", &ZarnWelcomeUI::onUserNotifResponse);
  Listen("get_friend_request", "GetFriendRequestResponse", &ZarnWelcomeUI::onGetFriendRequest);
}

// Removes the listeners only; ZarnUserData::socket keeps its reference.
void ZarnWelcomeNetworkManager::DisconnectSocket() { listeners_.Clear(); }

void ZarnWelcomeNetworkManager::onSocketOpen() {
  ZarnHelperFunction::LogData("ON SOCKET OPEN", "Open", false);
  if (!screenLife_.expired()) screen_->isOpen = true;
}

void ZarnWelcomeNetworkManager::onSocketConnectError(const std::string& error) {
  ZarnHelperFunction::LogData("ON SOCKET ERROR", error, true);
  if (!popups_ || !popups_->popupExit) {
    platform::Log::Error("WelcomeNetworkManager", "no exit popup in this scene");
    return;
  }
  popups_->popupExit->SetActive(true);
}

void ZarnWelcomeNetworkManager::onSocketConnectTimeout() {
  ZarnHelperFunction::LogData("ON SOCKET TIMEOUT", "Timeout", false);
}

void ZarnWelcomeNetworkManager::onSocketDisconnect() {
  ZarnHelperFunction::LogData("ON SOCKET DISCONNECT", "Disconnect", false);
}

// The callbacks capture this, and the socket outlives the scene, so they must be removed before
// this object goes away.
void ZarnWelcomeNetworkManager::OnDestroy() { DisconnectSocket(); }

}  // namespace foundation
