/*
 * Forwards each message to the platform log under the shared title, after turning numbers and
 * exceptions into text.
 */
#include "poker/TPKLog.h"

#include "platform/Log.h"

namespace poker {

using platform::Log;

void TPKLog::TextLog(std::string_view text) { Log::Game(kTitle, text); }
void TPKLog::TextLog(int value) { Log::Game(kTitle, std::to_string(value)); }
// std::to_string gives six decimals, so 0.5 appears as 0.500000.
void TPKLog::TextLog(float value) { Log::Game(kTitle, std::to_string(value)); }
void TPKLog::TextLogError(std::string_view text) { Log::Error(kTitle, text); }
void TPKLog::TextLogError(const std::exception& error) { Log::Error(kTitle, error.what()); }

}  // namespace poker
