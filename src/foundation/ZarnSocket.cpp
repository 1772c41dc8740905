/*
 * Defines the shared server address strings and registers Reset under the name "ZarnSocket" while
 * statics are initialised, so that the registry can call it.
 */
#include "foundation/ZarnSocket.h"

#include "platform/Reset.h"

namespace foundation {

std::string ZarnSocket::LobbySocketIP;
std::string ZarnSocket::LobbySocketPORT;
std::string ZarnSocket::TPKSocketIP;
std::string ZarnSocket::TPKSocketPORT;
std::string ZarnSocket::BGTSocketIP;
std::string ZarnSocket::BGTSocketPORT;
std::string ZarnSocket::DMSSocketIP;
std::string ZarnSocket::DMSSocketPORT;
std::string ZarnSocket::DMQSocketIP;
std::string ZarnSocket::DMQSocketPORT;

namespace {
// The constant exists for the call in its initialiser; its value is not read here.
[[maybe_unused]] const bool kZarnSocketReset = platform::ResetRegistry::Add("ZarnSocket", &ZarnSocket::Reset);
}  // namespace

void ZarnSocket::Reset() {
  // The list holds pointers because a list of strings would clear copies.
  for (std::string* s : {&LobbySocketIP, &LobbySocketPORT, &TPKSocketIP, &TPKSocketPORT, &BGTSocketIP,
                         &BGTSocketPORT, &DMSSocketIP, &DMSSocketPORT, &DMQSocketIP, &DMQSocketPORT})
    s->clear();
}

}  // namespace foundation
