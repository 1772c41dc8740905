#pragma once
#include <cstdint>
#include <string>

namespace susun {

// A watcher of the table.
struct DMSClients {
  int32_t uid = 0;
  std::string username;
};

}  // namespace susun
