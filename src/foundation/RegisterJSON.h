/*
 * Holds the values of a registration request and pairs each with its JSON key, so that generic
 * record code can walk them without knowing the struct.
 */
#pragma once
#include <string>
#include <tuple>

#include "platform/data/JsonRecord.h"

namespace foundation {

// The "user_register" body.
struct RegisterJSON {
  std::string username;
  std::string email;
  std::string phone;
  std::string userpass;
  std::string deviceId;
  std::string deviceName;
  int deviceType = 3;
  int userType = 1;
  int provider = 1;
  std::string providerId;
  int gender = 1;
  std::string language;

  // The quoted string is the key, so renaming a member leaves the key unchanged. A new member
  // needs its own entry here, or it is absent from the list.
  static auto JsonFields() {
    using R = RegisterJSON;
    return std::tuple{platform::Field("username", &R::username),     platform::Field("email", &R::email),
                      platform::Field("phone", &R::phone),           platform::Field("userpass", &R::userpass),
                      platform::Field("deviceId", &R::deviceId),     platform::Field("deviceName", &R::deviceName),
                      platform::Field("deviceType", &R::deviceType), platform::Field("userType", &R::userType),
                      platform::Field("provider", &R::provider),     platform::Field("providerId", &R::providerId),
                      platform::Field("gender", &R::gender),         platform::Field("language", &R::language)};
  }
};

}  // namespace foundation
