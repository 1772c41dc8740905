#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/InputField.h"
#include "platform/ui/Node.h"

namespace platform::ui {

class Button;
class Image;
class Text;
class Toggle;
struct Sprite;

// The builders screens make their widget trees with. Each adds one child
// named `name` under `parent` (named as the screen's field, so that tests and
// scripts reach it by path) and returns the part the screen keeps.

// A label.
Text& AddText(Node& parent, std::string name, std::string text = {});
// A picture; `sprite` names it ("" leaves the image without one).
Image& AddImage(Node& parent, std::string name, std::string sprite = {});
// A pressable picture.
Button& AddButton(Node& parent, std::string name, std::string sprite = {});
// A pressable picture whose first child, `captionName`, holds its caption.
Button& AddCaptionButton(Node& parent, std::string name, std::string captionName, std::string sprite = {});
// A text field of `type` on a picture.
InputField& AddInput(Node& parent, std::string name, ContentType type = ContentType::Standard);
// A toggle whose first child "Background" (a picture) holds the check mark
// "Checkmark" (a picture) and then its caption "Label".
Toggle& AddToggle(Node& parent, std::string name);

// Shows or hides a node, or a widget's node; a missing one is skipped.
void SetShown(Node* node, bool on);
template <class Widget>
requires requires(Widget* widget) { widget->GetNode(); }
void SetShown(Widget* widget, bool on) {
  if (widget) widget->GetNode().SetActive(on);
}
// True when `node` exists and is itself shown.
bool ShownSelf(const Node* node);

// A sprite known by its name alone (the skin or bundle draws it).
std::shared_ptr<Sprite> NamedSprite(std::string name);

// Takes every click listener off the buttons at and below `root`: a screen
// that drops its widgets leaves nothing that calls back into it.
void RemoveClickListeners(Node& root);

// The label on the child at `index` of `node`; nullptr when there is none.
Text* ChildText(const Node* node, size_t index = 0);
// The caption of a button made by AddCaptionButton (its first child's label).
Text* Caption(const Button* button);

}  // namespace platform::ui
