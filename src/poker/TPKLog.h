#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace poker {

// The poker code's log facade over the debug log. Lines are diagnostics
// only; payloads are written with their secrets ("session_id", "user_key",
// "guid" and the like) masked.
struct TPKLog {
  static constexpr const char* kTitle = "TPK";

  static void TextLog(std::string_view text);
  static void TextLog(int value);
  static void TextLog(float value);
  static void TextLogError(std::string_view text);
  static void TextLogError(const std::exception& error);
};

}  // namespace poker
