/*
 * Every change of text passes through Filter, which drops characters the content type refuses and
 * stops at the character limit. SetText announces only a real change, while Type first checks that
 * the field may be used, then sends end of edit even when the text stayed the same.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

std::string InputField::Filter(const std::string& t) const {
  std::string out;
  int points = 0;
  for (size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    // The lead byte gives a UTF-8 character's length, so a multi-byte character is kept or dropped
    // whole and counts once.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > t.size()) len = t.size() - i;
    bool keep = true;
    switch (contentType) {
      case ContentType::Integer: keep = std::isdigit(c) || (c == '-' && out.empty()); break;
      case ContentType::Pin: keep = std::isdigit(c) != 0; break;
      case ContentType::Decimal: keep = std::isdigit(c) || c == '.' || (c == '-' && out.empty()); break;
      case ContentType::Alphanumeric: keep = std::isalnum(c) != 0; break;
      default: break;
    }
    if (keep) {
      // The limit counts kept characters only: with Integer and a limit of 3, "-12a45" gives
      // "-12".
      if (characterLimit > 0 && points >= characterLimit) break;
      out.append(t, i, len);
      ++points;
    }
    i += len;
  }
  return out;
}

void InputField::SetText(const std::string& t) {
  // Filtered into a copy, since EndEdit passes text_ itself in.
  std::string f = Filter(t);
  if (f == text_) return;
  text_ = std::move(f);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& t) { text_ = Filter(t); }

bool InputField::Type(const std::string& t) {
  const Node& n = GetNode();
  if (!interactable || !n.ActiveInHierarchy() || !CanvasGroup::AllowsInteraction(n)) return false;
  focused_ = true;
  SetText(t);
  onEndEdit.Invoke(text_);
  return true;
}

std::string InputField::Describe() const {
  const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
  return "InputField \"" + (hidden ? std::string(text_.size(), '*') : text_) + "\"" + (interactable ? "" : " locked");
}

}  // namespace platform::ui
