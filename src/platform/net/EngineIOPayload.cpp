#include "platform/net/EngineIOPayload.h"

namespace platform {
namespace {

// Byte length of the UTF-8 sequence at s[i] and its UTF-16 units. Invalid
// input advances one byte.
void NextChar(std::string_view s, size_t i, size_t& bytes, size_t& units) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t len = 1;
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c >= 0xE0 && c <= 0xEF) len = 3;
  else if (c >= 0xF0 && c <= 0xF4) len = 4;
  if (len > 1) {
    if (i + len > s.size()) {
      len = 1;
    } else {
      for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
          len = 1;
          break;
        }
      }
    }
  }
  bytes = len;
  units = len == 4 ? 2 : 1;
}

}  // namespace

size_t EngineIOPayload::Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t b, u;
    NextChar(utf8, i, b, u);
    i += b;
    units += u;
  }
  return units;
}

std::string EngineIOPayload::Encode(const std::vector<std::string>& packets) {
  std::string out;
  for (const auto& p : packets) {
    out += std::to_string(Utf16Length(p));
    out += ':';
    out += p;
  }
  return out;
}

bool EngineIOPayload::Decode(std::string_view payload, std::vector<std::string>& packets, std::string* error) {
  auto fail = [&](const std::string& why, size_t at) {
    if (error) *error = why + " at byte " + std::to_string(at);
    return false;
  };
  size_t pos = 0;
  while (pos < payload.size()) {
    size_t length = 0, digits = 0;
    while (pos + digits < payload.size() && payload[pos + digits] >= '0' && payload[pos + digits] <= '9') {
      if (digits >= 10) return fail("packet length too long", pos);
      length = length * 10 + static_cast<size_t>(payload[pos + digits] - '0');
      ++digits;
    }
    if (digits == 0 || pos + digits >= payload.size() || payload[pos + digits] != ':') {
      return fail("expected <length>:", pos);
    }
    const size_t start = pos + digits + 1;
    size_t i = start, units = 0;
    while (units < length) {
      if (i >= payload.size()) return fail("payload ends inside a packet", start);
      size_t b, u;
      NextChar(payload, i, b, u);
      i += b;
      units += u;
    }
    if (units != length) return fail("packet length splits a character", start);
    if (i > start) packets.emplace_back(payload.substr(start, i - start));
    pos = i;
  }
  return true;
}

}  // namespace platform
