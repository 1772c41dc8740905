#pragma once
#include <string>

namespace foundation {

// Server addresses from the server list: each IP holds scheme and host
// ("https://host"), each PORT the port text; a server's address is
// IP + ":" + PORT. All empty until the server list has been read.
struct ZarnSocket {
  static std::string LobbySocketIP;
  static std::string LobbySocketPORT;
  static std::string TPKSocketIP;
  static std::string TPKSocketPORT;
  static std::string BGTSocketIP;
  static std::string BGTSocketPORT;
  static std::string DMSSocketIP;
  static std::string DMSSocketPORT;
  static std::string DMQSocketIP;
  static std::string DMQSocketPORT;

  static void Reset();
};

}  // namespace foundation
