#pragma once
#include <string>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/data/Json.h"

namespace big_two {

// Logs the player in once the connection is open and the table's pictures
// have loaded (the join request, once per connection), and handles the
// server's answer and its refusals: the conflict popup, a closed socket,
// and for an authentication failure or a user conflict no reload on return.
class BGTAuthentication : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTAuthentication";

  BGTAuthentication() : BGTComponent(kObjectName) {}

  // The server has accepted the login.
  bool LoggedIn = false;

  void CallStart() override;
  // The connection opened: waits for the pictures, then logs in once.
  void SocketReady();
  void Login();
  // "get_join_room" with the stored table added; nothing without one.
  void JoiningRoom(platform::OrderedJson body);

  void GotPlayer(const foundation::SocketIOEvent& e);
  void GotConnectAdmin(const foundation::SocketIOEvent& e);
  void GotDisconnect(const foundation::SocketIOEvent& e);
  void GotConnectionFailed(const foundation::SocketIOEvent& e);
  void GotAuthFail(const foundation::SocketIOEvent& e);
  void GotUserConflict(const foundation::SocketIOEvent& e);

  void DeleteReference() override;

 private:
  platform::Step LoginGate();
  bool SkinsReady() const;
  // A refusal: the code's error text in the conflict popup, the socket closed.
  void Refused(const foundation::SocketIOEvent& e, bool signOut);
  bool Leaving() const;

  bool gateWaiting_ = false;
  // The join request went out on this connection.
  bool loginSent_ = false;
};

}  // namespace big_two
