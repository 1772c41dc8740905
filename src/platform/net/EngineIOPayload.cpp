/*
 * Frames packets as length-prefixed text and takes such text apart again, even when it arrives in
 * arbitrary pieces. The reader is a small state machine that alternates between collecting length
 * digits and taking characters, and its state carries over from one Feed to the next. A character
 * cut by the end of a piece waits in tail_ and is joined to the next piece. Finish must follow the
 * last Feed, as only it can tell a complete payload from a truncated one.
 */
#include "platform/net/EngineIOPayload.h"

#include <utility>

namespace platform {
namespace {

// Byte length of the UTF-8 sequence at s[i] and its UTF-16 units. Invalid
// input advances one byte. False when the sequence is cut by the end of `s`
// and more may follow (not `final`).
bool NextChar(std::string_view s, size_t i, bool final, size_t& bytes, size_t& units) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t len = 1;
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c >= 0xE0 && c <= 0xEF) len = 3;
  else if (c >= 0xF0 && c <= 0xF4) len = 4;
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) {
      if (!final) return false;
      len = 1;
      break;
    }
    // A lead byte without its continuation bytes counts alone, so the scan resumes at the very
    // next byte and can't swallow a valid character there.
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      len = 1;
      break;
    }
  }
  bytes = len;
  // Four-byte sequences encode code points above U+FFFF, which take a surrogate pair in UTF-16.
  units = len == 4 ? 2 : 1;
  return true;
}

}  // namespace

size_t EngineIOPayload::Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t b, u;
    NextChar(utf8, i, true, b, u);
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
  // With the largest size_t as limit no packet counts as oversized, so no handler for that is
  // needed.
  EngineIOPayloadReader reader(std::numeric_limits<size_t>::max(),
                               [&](std::string&& p) { packets.push_back(std::move(p)); });
  return reader.Feed(payload, error) && reader.Finish(error);
}

EngineIOPayloadReader::EngineIOPayloadReader(size_t maxPacketBytes, PacketHandler onPacket,
                                             OversizedHandler onOversized)
    : max_(maxPacketBytes), onPacket_(std::move(onPacket)), onOversized_(std::move(onOversized)) {}

bool EngineIOPayloadReader::Fail(std::string* error, const std::string& why, size_t at) {
  if (error) *error = why + " at byte " + std::to_string(at);
  return false;
}

bool EngineIOPayloadReader::Feed(std::string_view bytes, std::string* error) {
  if (tail_.empty()) return Read(bytes, false, error);
  // The kept bytes start exactly at offset_, so error positions stay right for the joined text.
  std::string joined = std::move(tail_);
  tail_.clear();
  joined.append(bytes);
  return Read(joined, false, error);
}

bool EngineIOPayloadReader::Finish(std::string* error) {
  if (!tail_.empty()) {
    std::string rest = std::move(tail_);
    tail_.clear();
    // Read as final, a cut sequence counts one unit per byte. Two leftover bytes can thus complete
    // a packet that still lacks two units.
    if (!Read(rest, true, error)) return false;
  }
  if (inPacket_) return Fail(error, "payload ends inside a packet", start_);
  if (digits_ > 0) return Fail(error, "expected <length>:", offset_ - digits_);
  return true;
}

bool EngineIOPayloadReader::Read(std::string_view data, bool final, std::string* error) {
  size_t i = 0;
  while (i < data.size()) {
    if (!inPacket_) {
      const char c = data[i];
      if (c >= '0' && c <= '9') {
        // At most ten digits, leading zeros included. Subtracting digits_ points the error at the
        // first digit, even if that came in an earlier piece.
        if (digits_ >= 10) return Fail(error, "packet length too long", offset_ + i - digits_);
        length_ = length_ * 10 + static_cast<size_t>(c - '0');
        ++digits_;
        ++i;
        continue;
      }
      if (c != ':' || digits_ == 0) return Fail(error, "expected <length>:", offset_ + i - digits_);
      ++i;
      inPacket_ = true;
      start_ = offset_ + i;
      units_ = bytes_ = 0;
      oversized_ = false;
      packet_.clear();
    }
    // Inside a packet: take characters until it has its length.
    const size_t run = i;
    bool cut = false;
    while (units_ < length_ && i < data.size()) {
      size_t b, u;
      if (!NextChar(data, i, final, b, u)) {
        cut = true;
        break;
      }
      // A length of 1 before a four-byte character fails here, since 0 + 2 is more than 1.
      if (units_ + u > length_) return Fail(error, "packet length splits a character", start_);
      units_ += u;
      i += b;
    }
    const size_t taken = i - run;
    // Checked before appending, so packet_ never grows past max_. Counting goes on, because the
    // end of the packet must still be found.
    if (!oversized_ && bytes_ + taken > max_) {
      oversized_ = true;
      packet_.clear();
      packet_.shrink_to_fit();
    }
    bytes_ += taken;
    if (!oversized_) packet_.append(data.substr(run, taken));
    if (cut) {
      tail_ = std::string(data.substr(i));
      // Only the bytes before the cut character count as read; the tail is counted when it is read
      // again.
      offset_ += i;
      return true;
    }
    if (units_ == length_) {
      // The state is back to expecting a length before a handler runs.
      inPacket_ = false;
      length_ = digits_ = 0;
      if (oversized_) {
        if (onOversized_) onOversized_(bytes_);
      } else if (!packet_.empty()) {
        onPacket_(std::move(packet_));
      }
      packet_.clear();
    }
  }
  offset_ += data.size();
  return true;
}

}  // namespace platform
