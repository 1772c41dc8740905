#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The registration form's own checks, the e-mail pattern and the error codes
// that belong to a field. No state; the sign-in component shows the results.
class ZarnRegistrationCheck {
 public:
  enum class Alert { Username, Email, Phone, Password, ConfirmPassword };

  struct Fields {
    std::string username, email, phone, password, confirmPassword;
  };
  struct Failure {
    Alert alert;
    std::string textKey;  // dictionary key of the alert's text
  };

  // The first failing check in the form's order; nullopt when all pass.
  static std::optional<Failure> Check(const Fields& fields);

  // The whole lower-cased text must be one address: a dot-separated local
  // part of letters, digits and !#$%&'*+/=?^_`{|}~-, "@", and two or more
  // dot-separated labels of letters, digits and inner hyphens.
  static bool CheckRegexEmail(std::string_view email);

  // 11 to 13 UTF-16 code units: the phone length the server accepts.
  static bool PhoneLengthOk(std::string_view phone);

  // Field of a server error code (1501-1503 and 1517 username, 1504-1506
  // e-mail, 1507-1509 password, 1523 phone); nullopt for any other code.
  static std::optional<Alert> AlertOfCode(int code);

  // Length as the server counts it: UTF-16 code units of UTF-8 text.
  static size_t Utf16Length(std::string_view utf8);
};

}  // namespace foundation
