#pragma once
#include <string>

#include "platform/data/Json.h"

namespace lobby {

enum class LogBody { Yes, No };

// Sends a request on the lobby socket (ZarnUserData::socket) and logs it:
// the body redacted, or with LogBody::No only the event's name, for bodies
// whose every member is private. No socket: logged, nothing sent.
void EmitOnLobbySocket(const std::string& event, const platform::OrderedJson& body, LogBody log = LogBody::Yes);
// A request without a body.
void EmitOnLobbySocket(const std::string& event);

}  // namespace lobby
