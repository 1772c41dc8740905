/*
 * Runs a game table's connection over a socket pointer that belongs to the manager: socket_ is a
 * reference, so filling or resetting it here changes the manager's own field. Open has to come
 * first, because it makes the socket that Connect, Send and Close work on; without one they do
 * nothing beyond logging. RetryLoop reuses Close between attempts, and the log lines take their
 * form from lines_.
 */
#include "table_common/GameConnection.h"

#include <utility>

#include "foundation/LoadingManager.h"
#include "foundation/PopupConflict.h"
#include "platform/Component.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"

namespace table_common {

using platform::Log;

// Both `owner` and `socket` are kept as references and must outlive this object.
GameConnection::GameConnection(const platform::Component& owner, std::shared_ptr<platform::SocketIO>& socket,
                               std::string title, Lines lines)
    : owner_(owner), socket_(socket), title_(std::move(title)), lines_(lines), listeners_(owner) {}

void GameConnection::Open(platform::ConnectionRoutes routes) {
  socket_ = platform::Services::NewSocket();
  // Bind comes first, so that the routes are registered on the new socket.
  listeners_.Bind(socket_);
  listeners_.OnConnection(std::move(routes));
}

void GameConnection::Connect(const std::string& address, double timeoutSeconds) {
  Log::Game(title_, "connect " + address);
  if (socket_) socket_->Connect(address, timeoutSeconds);
}

bool GameConnection::SendBody(const std::string& event, const platform::OrderedJson& body) {
  if (!socket_) {
    Log::Error(title_, event + ": no connection");
    return false;
  }
  Log::Game(event, Log::Dump(body));
  // True means the body was handed to the socket, not that it arrived.
  socket_->Emit(event, body);
  return true;
}

bool GameConnection::Send(const std::string& event) {
  if (!socket_) {
    Log::Error(title_, event + ": no connection");
    return false;
  }
  Log::Game(event);
  socket_->Emit(event);
  return true;
}

void GameConnection::Disconnect(const char* goodbye) {
  if (!socket_) return;
  // The goodbye goes out before Close, which lets go of the socket it needs.
  Send(goodbye);
  Close(true);
}

void GameConnection::Close(bool drop) {
  if (!socket_) return;
  listeners_.Clear();
  socket_->Close();
  if (drop) socket_.reset();
}

platform::Step GameConnection::RetryLoop(const bool& retrying, std::function<void()> connect, double seconds) {
  while (true) {
    if (!retrying) {
      co_await platform::NextFrame();
      continue;
    }
    // Close takes the listeners off but keeps the pointer, so `connect` has to register them
    // again.
    Close(false);
    co_await platform::NextFrame();
    connect();
    // `retrying` is read again only after this wait: cleared meanwhile, it stops the next attempt.
    co_await platform::WaitSeconds(seconds);
  }
}

void GameConnection::WirePopups(foundation::LoadingManager* loading, foundation::PopupConflict* conflict,
                                std::function<void()> retry, std::function<void(bool)> leave) const {
  // The retry is added to the loading screen's listeners, while the leave handler replaces the
  // popup's previous one.
  if (loading) loading->ConnectSocketMethod.Add(owner_.LifeToken(), std::move(retry));
  if (conflict) conflict->BackDelegateMethod = owner_.Guard(std::move(leave));
}

void GameConnection::Received(std::string_view handler, const platform::Json& body, bool info) const {
  switch (lines_) {
    case Lines::ByEvent:
      Log::Game(handler, Log::Dump(body));
      break;
    case Lines::ByHandler:
      Log::Write(info ? Log::Mark::Info : Log::Mark::Game, handler, Log::Dump(body));
      break;
    case Lines::Wrapped:
      Log::Game("SocketIO", std::string(handler) + " received: " + Log::Dump(body));
      break;
  }
}

void GameConnection::Failed(std::string_view handler, std::string_view event, std::string_view failure) const {
  switch (lines_) {
    case Lines::ByEvent:
      DropLine(event, failure);
      break;
    case Lines::ByHandler:
      DropLine(handler, std::string(event) + ": " + std::string(failure));
      break;
    case Lines::Wrapped:
      DropLine(handler, failure);
      break;
  }
}

}  // namespace table_common
