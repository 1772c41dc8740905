#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// A Socket.IO (protocol 4, the 2.x generation) packet as it travels inside
// an Engine.IO message: type digit, "<n>-" attachments for binary types,
// "/nsp," unless the default namespace, an optional ack id, then JSON.
struct SocketIOPacket {
  enum class Type { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, Error = 4, BinaryEvent = 5, BinaryAck = 6 };

  Type type = Type::Event;
  std::string nsp = "/";
  std::optional<int64_t> id;
  int attachments = 0;
  nlohmann::json data;  // null when the packet has none
  // Events only: the name, the first argument (null when none) and how many
  // arguments there were.
  std::string event;
  nlohmann::json arg;
  size_t argc = 0;

  // Never throws. nullopt with the reason on malformed text, including JSON
  // nested deeper than ParseJson takes; an event whose data is not
  // ["name", ...] is malformed.
  static std::optional<SocketIOPacket> Parse(std::string_view text, std::string* error = nullptr);

  // "2[\"event\",body]" or "2[\"event\"]" when body is null: always valid
  // JSON (text that is not UTF-8 is replaced, a discarded value sent as null),
  // the body's members in their order.
  static std::string EncodeEvent(const std::string& event, const nlohmann::ordered_json* body);
  // JSON text that is always valid, whatever the value holds.
  template <class Value>
  static std::string SafeDump(const Value& value) {
    if (value.is_discarded()) return "null";
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
  }
};

}  // namespace platform
