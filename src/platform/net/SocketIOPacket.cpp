/*
 * Turns Socket.IO packet text into a SocketIOPacket and builds the text of outgoing events. Parse
 * walks the text once from left to right with one index, which each optional part moves forward
 * only when it is present, and hands the rest to the JSON parser.
 */
#include "platform/net/SocketIOPacket.h"

#include "platform/data/Json.h"

namespace platform {

std::string SocketIOPacket::EncodeEvent(const std::string& event, const nlohmann::ordered_json* body) {
  // The name goes through the JSON encoder too, so a quote or control character in it comes out
  // escaped.
  std::string out = "2[" + SafeDump(nlohmann::json(event));
  if (body) out += "," + SafeDump(*body);
  return out + "]";
}

std::optional<SocketIOPacket> SocketIOPacket::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<SocketIOPacket> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.empty()) return fail("empty packet");
  if (text[0] < '0' || text[0] > '6') return fail("unknown packet type");
  SocketIOPacket p;
  p.type = static_cast<Type>(text[0] - '0');
  size_t i = 1;
  if (p.type == Type::BinaryEvent || p.type == Type::BinaryAck) {
    const size_t dash = text.find('-', i);
    // At most six digits, so the count stays within 999999 and cannot overflow the int. "51-[...]"
    // has its dash at 2 and gives one attachment.
    if (dash == std::string_view::npos || dash == i || dash - i > 6) return fail("bad attachment count");
    for (size_t k = i; k < dash; ++k) {
      if (text[k] < '0' || text[k] > '9') return fail("bad attachment count");
      p.attachments = p.attachments * 10 + (text[k] - '0');
    }
    i = dash + 1;
  }
  if (i < text.size() && text[i] == '/') {
    const size_t comma = text.find(',', i);
    // Without a comma the namespace takes all the rest: "0/chat" gives "/chat" and no data.
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    p.nsp = std::string(text.substr(i, end - i));
    i = comma == std::string_view::npos ? end : comma + 1;
  }
  if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    int64_t id = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Fifteen digits stay below 10^15, well inside int64_t. "213[\"a\"]" gives id 13 and leaves
      // the array for the JSON step.
      if (++digits > 15) return fail("ack id too long");
      id = id * 10 + (text[i] - '0');
      ++i;
    }
    p.id = id;
  }
  if (i < text.size()) {
    std::string why;
    auto data = ParseJson(text.substr(i), &why);
    if (!data) return fail(why == kJsonTooDeep ? kJsonTooDeep : "JSON that does not parse");
    p.data = std::move(*data);
  }
  if (p.type == Type::Event || p.type == Type::BinaryEvent) {
    if (!p.data.is_array() || p.data.empty() || !p.data[0].is_string()) return fail("event data is not [\"name\", ...]");
    p.event = p.data[0].get<std::string>();
    // ["move",{},3] gives argc 2 and the object as arg; the 3 stays reachable only through data.
    p.argc = p.data.size() - 1;
    if (p.argc > 0) p.arg = p.data[1];
  }
  return p;
}

}  // namespace platform
