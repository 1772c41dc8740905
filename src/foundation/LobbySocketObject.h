#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace foundation {

// The object that carries a lobby socket across scene loads. Components that
// live as long as the socket (the connection check) are added to its node.
// Destroying the object closes its socket. Instance() is the latest one.
class LobbySocketObject : public platform::Component, public platform::SharedInstance<LobbySocketObject> {
 public:
  static constexpr const char* kObjectName = "SocketGlobal";
  static constexpr const char* kTag = "SocketGlobal";

  // A new persistent object for `socket` in `rt`.
  static LobbySocketObject& Create(platform::Runtime& rt, std::shared_ptr<platform::SocketIO> socket);

  explicit LobbySocketObject(std::shared_ptr<platform::SocketIO> socket);
  const std::shared_ptr<platform::SocketIO>& Socket() const { return socket_; }

  // Adds a ConnectionCheck to this object once its socket reports itself
  // connected, if it is still the lobby socket then. The wait is this
  // object's own, so a scene load in between does not end it.
  void AttachConnectionCheckWhenConnected();

  void Awake() override;
  // Closes the socket; when it is ZarnUserData::socket that reference goes too.
  void OnDestroy() override;

 private:
  platform::Step ConnectionCheckAttachment();

  std::shared_ptr<platform::SocketIO> socket_;
};

}  // namespace foundation
