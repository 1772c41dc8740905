/*
 * Holds the fields of a login request and maps them to their JSON keys through JsonFields, which
 * pairs each key with a member.
 */
#pragma once
#include <string>
#include <tuple>

#include "platform/data/JsonRecord.h"

namespace foundation {

// The own-account "user_login" body.
struct LoginJSON {
  std::string email;
  std::string userpass;
  std::string deviceId;
  std::string deviceName;
  // These three numbers go out as they are unless the caller sets them.
  int deviceType = 3;
  int userType = 1;
  int provider = 1;
  std::string providerId;
  std::string language;

  // A member added above stays out of the JSON until it is listed here too.
  static auto JsonFields() {
    using R = LoginJSON;
    return std::tuple{platform::Field("email", &R::email),           platform::Field("userpass", &R::userpass),
                      platform::Field("deviceId", &R::deviceId),     platform::Field("deviceName", &R::deviceName),
                      platform::Field("deviceType", &R::deviceType), platform::Field("userType", &R::userType),
                      platform::Field("provider", &R::provider),     platform::Field("providerId", &R::providerId),
                      platform::Field("language", &R::language)};
  }
};

}  // namespace foundation
