#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/Log.h"

namespace table_common {

// Calls a hook the table hands over ("Menu.StandFunction"). One left unset is
// logged by its name and skipped, never called.
template <class Hook, class... Args>
void CallHook(const Hook& hook, std::string_view name, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
  else platform::Log::Error("TableHooks", std::string(name) + " is not set by the table; skipped");
}

}  // namespace table_common
