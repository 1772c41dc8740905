/*
 * Writes a file through a temporary neighbour and a rename, reporting a failure as a message and a
 * false return.
 */
#include "platform/data/WholeFile.h"

#include <fstream>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

bool WriteWholeFile(const fs::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  fs::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the check
    // below.
    out.close();
    if (!out) {
      error = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    // remove overwrites ec, so the message is built before it.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace platform
