#include "poker/TPKLog.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace poker {

using platform::Log;

void TPKLog::TextLog(std::string_view text) { Log::Game(kTitle, text); }
void TPKLog::TextLog(int value) { Log::Game(kTitle, std::to_string(value)); }
void TPKLog::TextLog(float value) { Log::Game(kTitle, std::to_string(value)); }
void TPKLog::TextLogError(std::string_view text) { Log::Error(kTitle, text); }
void TPKLog::TextLogError(const std::exception& error) { Log::Error(kTitle, error.what()); }

void TPKLog::Received(std::string_view handler, const nlohmann::json& payload, bool seatOrHand) {
  Log::Write(seatOrHand ? Log::Mark::Info : Log::Mark::Game, handler, Log::Dump(payload));
}

void TPKLog::HandlerError(std::string_view handler, std::string_view event, std::string_view failure) {
  Log::Error(std::string(handler) + " Error", std::string(event) + ": " + std::string(failure));
}

}  // namespace poker
