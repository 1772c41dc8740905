#include "foundation/ZarnSocket.h"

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

void ZarnSocket::Reset() {
  for (std::string* s : {&LobbySocketIP, &LobbySocketPORT, &TPKSocketIP, &TPKSocketPORT, &BGTSocketIP,
                         &BGTSocketPORT, &DMSSocketIP, &DMSSocketPORT, &DMQSocketIP, &DMQSocketPORT})
    s->clear();
}

}  // namespace foundation
