#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class XmlDocument;
}

namespace foundation {

// Reads the server list ("server_port/socket.xml", saved as XML/socket.xml)
// into ZarnSocket and hands back the two versions it names. The paths are
// read in the list's order and each address is stored as it is read, so a
// failure keeps what came before it. A missing path, an empty address or
// port, or text that is not XML fails with the reason in `error` (and in the
// log): nothing may later open a socket to an empty address.
class ZarnSocketReader {
 public:
  struct Versions {
    std::string minimum;
    std::string current;
  };

  static std::optional<Versions> ReadFile(const std::string& xmlPath, std::string* error = nullptr);
  static std::optional<Versions> ReadText(std::string_view text, std::string* error = nullptr);
  static std::optional<Versions> Read(const platform::XmlDocument& document, std::string* error = nullptr);
};

}  // namespace foundation
