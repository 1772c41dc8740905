/*
 * Builds widget subtrees by adding a named child node and attaching parts to it. The builders
 * stack: a captioned button starts as a button, which starts as an image. Caption relies on the
 * order in which they add children. The helpers that take a node or button pointer accept null.
 */
#include "platform/ui/Build.h"

#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {

void SetShown(Node* node, bool on) {
  if (node) node->SetActive(on);
}

bool ShownSelf(const Node* node) { return node && node->ActiveSelf(); }

std::shared_ptr<Sprite> NamedSprite(std::string name) {
  return std::make_shared<Sprite>(Sprite{std::move(name), 0, 0, {}});
}

Text& AddText(Node& parent, std::string name, std::string text) {
  return parent.AddChild(std::move(name)).Add<Text>(std::move(text));
}

Image& AddImage(Node& parent, std::string name, std::string sprite) {
  Node& n = parent.AddChild(std::move(name));
  return sprite.empty() ? n.Add<Image>() : n.Add<Image>(std::move(sprite));
}

Button& AddButton(Node& parent, std::string name, std::string sprite) {
  Image& picture = AddImage(parent, std::move(name), std::move(sprite));
  // The button goes on the image's own node, so one path reaches both parts.
  return picture.GetNode().Add<Button>();
}

Button& AddCaptionButton(Node& parent, std::string name, std::string captionName, std::string sprite) {
  Button& button = AddButton(parent, std::move(name), std::move(sprite));
  AddText(button.GetNode(), std::move(captionName));
  return button;
}

InputField& AddInput(Node& parent, std::string name, ContentType type) {
  Image& background = AddImage(parent, std::move(name));
  auto& field = background.GetNode().Add<InputField>();
  field.contentType = type;
  return field;
}

Toggle& AddToggle(Node& parent, std::string name) {
  Node& n = parent.AddChild(std::move(name));
  Image& background = AddImage(n, "Background");
  Image& check = AddImage(background.GetNode(), "Checkmark");
  // Added after the check mark, so the label is child 1 of "Background" and ChildText needs index
  // 1 to find it there.
  AddText(background.GetNode(), "Label");
  Toggle& toggle = n.Add<Toggle>();
  // The graphic is the check mark's node, not the background's, and it lies inside the toggle's
  // own subtree.
  toggle.graphic = &check.GetNode();
  return toggle;
}

void RemoveClickListeners(Node& root) {
  if (auto* b = root.Get<Button>()) b->onClick.RemoveAll();
  for (const auto& c : root.Children()) RemoveClickListeners(*c);
}

Text* ChildText(const Node* node, size_t index) {
  const Node* child = node ? node->Child(index) : nullptr;
  return child ? child->Get<Text>() : nullptr;
}

// Index 0 fits AddCaptionButton, which adds the caption as the new button's first child.
Text* Caption(const Button* button) { return button ? ChildText(&button->GetNode(), 0) : nullptr; }

}  // namespace platform::ui
