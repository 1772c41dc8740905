#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to `file` beside it first (`file` + ".part"), then renames,
// so the file is either the old one or complete; its folders are made. False,
// with what went wrong in `error`, and no temporary file left, on failure.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace platform
