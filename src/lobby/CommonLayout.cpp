/*
 * Turns tables of places and label looks into positions, sizes and text styles on a screen's
 * nodes. Screens fill a LayoutTables through helpers such as Caption and AddRows, then hand it to
 * ApplyTo, ApplyFilling or ApplyScreen, which add up the missing paths. LayOutPairs works without
 * a table, because it goes by the children a list has at that moment.
 */
#include "lobby/CommonLayout.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace lobby::layout {

int ApplyTextLooks(ui::Node& root, std::span<const TextLook> table, std::string_view screen) {
  int missing = 0;
  for (const TextLook& look : table) {
    ui::Node* n = root.Find(look.path);
    ui::Text* text = n ? n->Get<ui::Text>() : nullptr;
    // A missing node and a node without a text count alike; an optional row passes over both
    // silently.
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

void LayoutTables::Caption(std::string_view path, float size) {
  places.push_back(Cover(path, 6));
  looks.push_back({path, size, ui::TextAlign::Center});
}

ui::Place TopList(std::string_view path, const ui::Arrangement& rows) {
  ui::Place p;
  p.path = path;
  p.anchorMin = {0, 1};
  p.anchorMax = {1, 1};
  // With the pivot on the top edge, a list that gets taller grows downwards and its top stays put.
  p.pivot = {0.5f, 1};
  p.size = {0, 0};
  p.children = rows;
  return p;
}

ui::Place ScaledScreen(std::string_view path) {
  // 1600 x 900 at 0.8 covers 1280 x 720 of the canvas.
  ui::Place p = Centred(path, 0, 0, kScaledScreen.x, kScaledScreen.y);
  p.scale = ui::Vec2{kScaledScreenScale, kScaledScreenScale};
  return p;
}

int LayoutTables::ApplyTo(ui::Node& root, std::string_view screen) const {
  return ui::Apply(root, places, screen) + ApplyTextLooks(root, looks, screen);
}

void AddRows(LayoutTables& tables, std::span<const CornerRow> rows) {
  for (const CornerRow& r : rows) tables.places.push_back(Pin(r.path, r.corner, r.x, r.y, r.w, r.h));
}

void LayOutPairs(ui::Node& list, const PairRows& rows) {
  float y = rows.top;
  size_t i = 0;
  for (const auto& child : list.Children()) {
    ui::Node& n = *child;
    auto* text = n.Get<ui::Text>();
    if (!text) continue;
    const bool title = n.Name() == "txtTrophy";
    // Only texts other than the title advance i, so a title does not upset the alternation of
    // label and value.
    const bool label = !title && i % 2 == 0;
    const float x = title || label ? rows.labelX : rows.valueX;
    const ui::Place p = Pin("", kTopLeft, x, y, rows.width, rows.rowHeight - 4);
    ui::Apply(n, std::span(&p, 1), list.Name());
    text->fontSize = rows.fontSize;
    if (title) {
      y += rows.rowHeight;
      continue;
    }
    // A label leaves y alone so that its value lands on the same row. With top 0 and rowHeight 46,
    // a title stands at 0, the first pair at 46 and the next at 92.
    if (!label) y += rows.rowHeight;
    ++i;
  }
}

int ApplyFilling(ui::Node& root, const LayoutTables& tables, std::string_view screen) {
  const ui::Place whole[] = {Cover("")};
  return ui::Apply(root, whole, screen) + tables.ApplyTo(root, screen);
}

int ApplyScreen(ui::Node& object, ui::Node& panel, const LayoutTables& tables, std::string_view screen) {
  const ui::Place whole[] = {Cover("")};
  return ui::Apply(object, whole, screen) + ApplyFilling(panel, tables, screen);
}

}  // namespace lobby::layout
