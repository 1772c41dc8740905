/*
 * Builds a test panel with a count field, a button and a table, and on each accepted press
 * replaces the table's rows with freshly made text nodes, using the widgets that Awake stored in
 * layout before Start.
 */
#include "foundation/TestObjectPooling.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace ui = platform::ui;

void TestObjectPooling::Awake() {
  ui::Node& root = GetNode();
  layout.generateItem = &ui::AddInput(root, "generateItem", ui::ContentType::Integer);
  layout.btnPopulateItem = &ui::AddCaptionButton(root, "btnPopulateItem", "txtPopulate");
  ui::Caption(layout.btnPopulateItem)->text = "Populate";
  layout.contentTable = &root.AddChild("contentTable");
}

void TestObjectPooling::Start() {
  if (layout.generateItem->GetText().empty()) layout.generateItem->SetText("0");
  layout.btnPopulateItem->onClick.Add(LifeToken(), [this] { PopulateItem(); });
}

bool TestObjectPooling::PopulateItem() {
  const std::string& text = layout.generateItem->GetText();
  int count = -1;
  // Requiring the parse to end at the end of the text refuses "12a", which would otherwise read as
  // 12. An empty text or a number too big for int sets r.ec.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), count);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || count < 0 || count > kMaxItems) {
    platform::Log::Error("TestObjectPooling", "not a row count from 0 to " + std::to_string(kMaxItems) + ": " + text);
    return false;
  }
  // The stored pointers go before their nodes do, so none is left pointing at a destroyed row.
  pooledObjects.clear();
  // Outside a frame a destroyed node leaves its parent at once: collect first.
  std::vector<platform::ui::Node*> old;
  for (const auto& child : layout.contentTable->Children()) old.push_back(child.get());
  for (platform::ui::Node* child : old) child->Destroy();
  // A count of 3 gives "Item 1" to "Item 3"; 0 leaves the table empty.
  for (int i = 0; i < count; ++i)
    pooledObjects.push_back(&ui::AddText(*layout.contentTable, "obj", "Item " + std::to_string(i + 1)).GetNode());
  return true;
}

}  // namespace foundation
