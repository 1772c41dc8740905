/*
 * Ties a socket's life to a node under the persistent root: the object shares ownership of the
 * socket, can add a connection check once it is up, and closes it when destroyed.
 */
#include "foundation/LobbySocketObject.h"

#include "foundation/ConnectionCheck.h"
#include "foundation/ZarnUserData.h"
#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"

namespace foundation {

LobbySocketObject& LobbySocketObject::Create(platform::Runtime& rt, std::shared_ptr<platform::SocketIO> socket) {
  platform::ui::Node& node = rt.PersistentRoot().AddChild(kObjectName);
  return node.AddComponent<LobbySocketObject>(std::move(socket));
}

LobbySocketObject::LobbySocketObject(std::shared_ptr<platform::SocketIO> socket) : socket_(std::move(socket)) {}

void LobbySocketObject::Awake() { GetNode().SetTag(kTag); }

void LobbySocketObject::AttachConnectionCheckWhenConnected() { StartStep(ConnectionCheckAttachment()); }

platform::Step LobbySocketObject::ConnectionCheckAttachment() {
  // Also wakes when socket_ is gone, so the wait cannot outlast the socket.
  co_await platform::WaitUntil([this] { return !socket_ || socket_->IsConnected(); });
  // A newer lobby socket may have taken over during the wait; the old one then gets no check.
  if (!socket_ || socket_ != ZarnUserData::socket) co_return;
  GetNode().AddComponent<ConnectionCheck>();
}

void LobbySocketObject::OnDestroy() {
  if (!socket_) return;
  socket_->Close();
  if (ZarnUserData::socket == socket_) ZarnUserData::socket.reset();
  socket_.reset();
}

}  // namespace foundation
