#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text payloads of Engine.IO 3's polling transport: packets framed as
// "<length>:<packet>" one after another, where the length counts UTF-16 code
// units (the server is JavaScript), not bytes.
class EngineIOPayload {
 public:
  // Splits `payload` into its packets. On a malformed payload returns false
  // and says why; the packets before the fault are kept in `packets`.
  static bool Decode(std::string_view payload, std::vector<std::string>& packets, std::string* error = nullptr);
  static std::string Encode(const std::vector<std::string>& packets);
  // UTF-16 code units of UTF-8 text: a 4-byte sequence counts 2, any other
  // character 1; a byte that starts no valid sequence counts 1, like the
  // replacement character a decoder would put there.
  static size_t Utf16Length(std::string_view utf8);
};

}  // namespace platform
