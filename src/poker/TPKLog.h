#pragma once
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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

  // A received event: "[handler] payload"; seat and hand messages carry the
  // information mark, the others the game mark.
  static void Received(std::string_view handler, const nlohmann::json& payload, bool seatOrHand);
  // A handler's failure: "[handler Error] : failure", naming the event.
  static void HandlerError(std::string_view handler, std::string_view event, std::string_view failure);
};

}  // namespace poker
