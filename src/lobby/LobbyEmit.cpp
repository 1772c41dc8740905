/*
 * Logs a lobby request and then sends it on the shared socket, which is looked up anew at each
 * call. The request's log line therefore appears even when nothing is sent.
 */
#include "lobby/LobbyEmit.h"

#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/net/SocketIO.h"

namespace lobby {
using foundation::ZarnUserData;
using platform::Log;

namespace {
// Callers must test this before using the socket pointer; a request refused here is dropped, not
// queued.
bool HaveSocket(const std::string& event) {
  if (ZarnUserData::socket) return true;
  Log::Error(event, "there is no lobby socket");
  return false;
}
}  // namespace

void EmitOnLobbySocket(const std::string& event, const platform::OrderedJson& body, LogBody log) {
  if (log == LogBody::Yes)
    Log::Info(event, Log::Dump(body));
  else
    Log::Info(event, "(body not logged)");
  if (HaveSocket(event)) ZarnUserData::socket->Emit(event, body);
}

void EmitOnLobbySocket(const std::string& event) {
  Log::Info(event);
  if (HaveSocket(event)) ZarnUserData::socket->Emit(event);
}

}  // namespace lobby
