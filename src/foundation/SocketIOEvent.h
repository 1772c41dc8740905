#pragma once
#include <string>
#include <utility>

#include "platform/data/Json.h"

namespace foundation {

// One received server message as lobby-side and Big Two handlers see it. The
// name is only a label for log lines; handlers may keep the record.
struct SocketIOEvent {
  std::string name;
  platform::Json data;

  SocketIOEvent(std::string name, platform::Json data) : name(std::move(name)), data(std::move(data)) {}
};

}  // namespace foundation
