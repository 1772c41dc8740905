#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/ui/Node.h"

namespace platform::ui {

enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Email, Password, Pin };

class InputField : public Part {
 public:
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit; counted in characters (code points)
  bool interactable = true;
  std::string placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Sets the text as the program does (limit applied, value-changed sent).
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  // What a user's typing does: focus, text (limit and content type
  // applied), value changed, then end of edit.
  bool Type(const std::string& t);

  bool IsFocused() const { return focused_; }
  void Activate() { focused_ = true; }
  void Deactivate() { focused_ = false; }
  // Ends the edit as leaving the field does: the text stays, end of edit is sent.
  void EndEdit() { Type(GetText()); }

  uint32_t KindBit() const override { return kInputFieldPart; }
  std::string Describe() const override;
  bool IsRaycastTarget() const override { return true; }

 private:
  std::string Filter(const std::string& t) const;
  std::string text_;
  bool focused_ = false;
};

}  // namespace platform::ui
