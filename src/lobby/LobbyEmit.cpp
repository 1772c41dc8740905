#include "lobby/LobbyEmit.h"

#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/net/SocketIO.h"

namespace lobby {
using foundation::ZarnUserData;
using platform::Log;

void EmitOnLobbySocket(const std::string& event, const platform::OrderedJson& body, LogBody log) {
  if (log == LogBody::Yes)
    Log::Info(event, Log::Dump(body));
  else
    Log::Info(event, "(body not logged)");
  if (ZarnUserData::socket)
    ZarnUserData::socket->Emit(event, body);
  else
    Log::Error(event, "there is no lobby socket");
}

}  // namespace lobby
