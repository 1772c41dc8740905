/*
 * Gives each connection event the fixed words used in log lines; a value outside the enumerators
 * yields "?".
 */
#include "platform/net/SocketIO.h"

namespace platform {

const char* ToString(ConnectionEvent e) {
  switch (e) {
    case ConnectionEvent::Connect: return "connect";
    case ConnectionEvent::ConnectError: return "connect error";
    case ConnectionEvent::ConnectTimeout: return "connect time-out";
    case ConnectionEvent::Disconnect: return "disconnect";
  }
  return "?";
}

}  // namespace platform
