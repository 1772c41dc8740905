#pragma once
#include <cstddef>
#include <functional>
#include <limits>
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

// Reads a payload piece by piece as it arrives, holding at most one packet:
// a packet above `maxPacketBytes` is counted and skipped, not stored.
class EngineIOPayloadReader {
 public:
  using PacketHandler = std::function<void(std::string&& packet)>;
  using OversizedHandler = std::function<void(size_t bytes)>;

  EngineIOPayloadReader(size_t maxPacketBytes, PacketHandler onPacket, OversizedHandler onOversized = {});

  // The next bytes: every packet completed by them goes to onPacket (empty
  // ones to nobody), every skipped one to onOversized. False with the reason
  // on a malformed payload; feed nothing more then.
  bool Feed(std::string_view bytes, std::string* error = nullptr);
  // The payload is over: false when it ended inside a packet.
  bool Finish(std::string* error = nullptr);

 private:
  bool Read(std::string_view data, bool final, std::string* error);
  bool Fail(std::string* error, const std::string& why, size_t at);

  const size_t max_;
  const PacketHandler onPacket_;
  const OversizedHandler onOversized_;
  bool inPacket_ = false;
  size_t length_ = 0;  // of the packet, in UTF-16 units
  size_t digits_ = 0;  // of the length read so far
  size_t units_ = 0;   // of the packet read so far
  size_t bytes_ = 0;   // of the packet read so far
  size_t start_ = 0;   // where the packet began in the payload
  size_t offset_ = 0;  // of the next byte to read, in the payload
  bool oversized_ = false;
  std::string packet_;
  std::string tail_;  // a character cut by the end of the last piece
};

}  // namespace platform
