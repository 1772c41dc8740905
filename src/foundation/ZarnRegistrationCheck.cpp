/*
 * Tests a filled-in registration form and tells which field a numeric error code belongs to. Check
 * asks about the fields in a fixed order and returns at the first failure, so the caller gets one
 * alert and one text key at a time. User name and phone lengths go through Utf16Length. The e-mail
 * test splits a lower-cased copy at its single "@" and passes the halves to LocalPartOk and
 * DomainOk, which look at them without copying.
 */
#include "foundation/ZarnRegistrationCheck.h"

#include <cctype>
#include <cstring>

#include "foundation/StringShortcut.h"

namespace foundation {
namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// strchr also finds the terminating zero of its list, so without the test for '\0' a zero byte
// inside the text would pass as a local character.
bool IsLocalChar(char c) { return IsAlnum(c) || (c != '\0' && std::strchr("!#$%&'*+/=?^_`{|}~-", c) != nullptr); }

// One or more runs of local characters joined by single dots.
bool LocalPartOk(std::string_view s) {
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  char prev = '\0';
  for (char c : s) {
    if (c == '.') {
      if (prev == '.') return false;
    } else if (!IsLocalChar(c)) {
      return false;
    }
    prev = c;
  }
  return true;
}

bool LabelOk(std::string_view label) {
  if (label.empty() || !IsAlnum(label.front()) || !IsAlnum(label.back())) return false;
  for (char c : label)
    if (!IsAlnum(c) && c != '-') return false;
  return true;
}

// Two or more labels joined by dots.
bool DomainOk(std::string_view s) {
  int labels = 0;
  while (true) {
    const auto dot = s.find('.');
    // For the last label dot is npos, and substr then takes the whole rest. "a.co" gives the
    // labels "a" and "co" and passes with 2. "a." leaves an empty rest, which LabelOk refuses.
    if (!LabelOk(s.substr(0, dot))) return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return labels >= 2;
}

}  // namespace

size_t ZarnRegistrationCheck::Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length of the sequence: 0xC3 >> 5 is 6, so two bytes. A byte that
    // fits no pattern counts as one unit, so the loop still moves on.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is shortened to what is left. A four-byte lead
    // with two bytes remaining gets len 2 and counts as one unit.
    if (i + len > utf8.size()) len = utf8.size() - i;
    units += len == 4 ? 2 : 1;  // beyond the basic plane: a surrogate pair
    i += len;
  }
  return units;
}

bool ZarnRegistrationCheck::CheckRegexEmail(std::string_view email) {
  // Anchored on purpose: words around an address do not make it one.
  const std::string lower = StringShortcut::ConvertStringCase(std::string(email), StringShortcut::kLower);
  const std::string_view s = lower;
  const auto at = s.find('@');
  if (at == std::string_view::npos || s.find('@', at + 1) != std::string_view::npos) return false;
  return LocalPartOk(s.substr(0, at)) && DomainOk(s.substr(at + 1));
}

bool ZarnRegistrationCheck::PhoneLengthOk(std::string_view phone) {
  const size_t n = Utf16Length(phone);
  return n >= 11 && n <= 13;
}

std::optional<ZarnRegistrationCheck::Failure> ZarnRegistrationCheck::Check(const Fields& f) {
  if (f.username.empty()) return Failure{Alert::Username, "E_1508"};
  // Both ends are allowed: 4 and 15 units pass, 3 and 16 fail.
  if (const size_t n = Utf16Length(f.username); n < 4 || n > 15) return Failure{Alert::Username, "E_1502"};
  if (f.email.empty()) return Failure{Alert::Email, "E_1508"};
  if (!CheckRegexEmail(f.email)) return Failure{Alert::Email, "E_1505"};
  if (f.phone.empty()) return Failure{Alert::Phone, "E_1508"};
  if (!PhoneLengthOk(f.phone)) return Failure{Alert::Phone, "E_PHONE_NUMBER_LENGTH"};
  if (f.password.empty()) return Failure{Alert::Password, "E_1508"};
  if (f.confirmPassword.empty()) return Failure{Alert::ConfirmPassword, "E_1508"};
  if (f.password != f.confirmPassword) return Failure{Alert::ConfirmPassword, "L_CONFIRM_PASSWORD"};
  return std::nullopt;
}

std::optional<ZarnRegistrationCheck::Alert> ZarnRegistrationCheck::AlertOfCode(int code) {
  switch (code) {
    case 1501: case 1502: case 1503: case 1517: return Alert::Username;
    case 1504: case 1505: case 1506: return Alert::Email;
    case 1507: case 1508: case 1509: return Alert::Password;
    case 1523: return Alert::Phone;
    default: return std::nullopt;
  }
}

}  // namespace foundation
