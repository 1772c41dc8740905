#include "lobby/CommonLayout.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/Node.h"

namespace lobby::layout {

int ApplyTextLooks(ui::Node& root, std::span<const TextLook> table, std::string_view screen) {
  int missing = 0;
  for (const TextLook& look : table) {
    ui::Node* n = root.Find(look.path);
    ui::Text* text = n ? n->Get<ui::Text>() : nullptr;
    if (!text) {
      if (!look.optional) {
        ++missing;
        platform::Log::Error("Layout", std::string(screen) + ": no label at " + std::string(look.path));
      }
      continue;
    }
    text->fontSize = look.fontSize;
    text->align = look.align;
    if (look.recolour) text->color = look.color;
  }
  return missing;
}

int LayoutTables::ApplyTo(ui::Node& root, std::string_view screen) const {
  return ui::Apply(root, places, screen) + ApplyTextLooks(root, looks, screen);
}

void AddRows(LayoutTables& tables, std::span<const CornerRow> rows) {
  for (const CornerRow& r : rows) tables.places.push_back(At(r.path, r.corner, r.x, r.y, r.w, r.h));
}

int ApplyFilling(ui::Node& root, const LayoutTables& tables, std::string_view screen) {
  const ui::Place whole[] = {Fill("")};
  return ui::Apply(root, whole, screen) + tables.ApplyTo(root, screen);
}

int ApplyScreen(ui::Node& object, ui::Node& panel, const LayoutTables& tables, std::string_view screen) {
  const ui::Place whole[] = {Fill("")};
  return ui::Apply(object, whole, screen) + ApplyFilling(panel, tables, screen);
}

}  // namespace lobby::layout
