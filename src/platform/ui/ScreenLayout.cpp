/*
 * Writes a screen's table of places onto the nodes of its built tree. Apply finds each row's node
 * and PutPlace sets it; a row with a "*" is stored on the last node before the star and written at
 * once to the nodes that already match. ApplyTemplates reads those stored rows for a node added
 * later, walking up its parents.
 */
#include "platform/ui/ScreenLayout.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace platform::ui {
namespace {

void PutPlace(Node& n, const Place& p) {
  RectTransform& r = n.rect;
  r.anchorMin = p.anchorMin;
  r.anchorMax = p.anchorMax;
  r.pivot = p.pivot;
  r.position = p.position;
  // kKeep is NaN, which equals nothing, itself included, so isnan is the test; each axis is kept
  // or set on its own.
  if (!std::isnan(p.size.x)) r.size.x = p.size.x;
  if (!std::isnan(p.size.y)) r.size.y = p.size.y;
  if (p.scale) r.scale = *p.scale;
  if (p.rotation) r.rotation = *p.rotation;
  // Comes before the fill step below, so a row with both a picture and a fill reaches the new
  // image too.
  if (!p.picture.empty() && !n.Has(kImagePart)) n.Add<Image>(std::string(p.picture));
  if (p.scroll != Place::Scroll::None && !n.Has(kScrollViewPart) && n.ChildCount() > 0) {
    auto& view = n.Add<ScrollView>();
    view.content = n.Child(0);
    view.horizontal = p.scroll == Place::Scroll::Horizontal;
    view.vertical = !view.horizontal;
  }
  if (p.textSize > 0)
    if (auto* text = n.Get<Text>()) text->fontSize = p.textSize;
  if (p.fill)
    if (auto* image = n.Get<Image>()) {
      image->fillMethod = *p.fill;
      image->fillOrigin = p.fillOrigin;
    }
  if (p.children) {
    auto& group = n.GetOrAdd<LayoutGroup>();
    static_cast<Arrangement&>(group) = *p.children;
  }
}

// Whether `path` ("a/*/b") names `rel` ("a/12/b").
bool PathMatches(std::string_view path, std::string_view rel) {
  while (true) {
    const size_t a = path.find('/'), b = rel.find('/');
    const std::string_view head = path.substr(0, a), name = rel.substr(0, b);
    if (head != "*" && head != name) return false;
    if (a == std::string_view::npos || b == std::string_view::npos) return a == b;
    path.remove_prefix(a + 1);
    rel.remove_prefix(b + 1);
  }
}

// The nodes below `from` that `path` (with "*") names.
void EachMatch(Node& from, std::string_view path, const Place& p) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& c : from.Children()) {
    if (head != "*" && c->Name() != head) continue;
    if (slash == std::string_view::npos) PutPlace(*c, p);
    else EachMatch(*c, path.substr(slash + 1), p);
  }
}

}  // namespace

int Apply(Node& root, std::span<const Place> table, std::string_view screen) {
  int missing = 0;
  for (const Place& p : table) {
    const size_t star = p.path.find('*');
    // A row for nodes made later: kept on the node before its first "*".
    const size_t cut = star == std::string_view::npos ? p.path.size() : p.path.rfind('/', star);
    const std::string_view fixed = star == std::string_view::npos ? p.path
                                   : cut == std::string_view::npos ? std::string_view()
                                                                   : p.path.substr(0, cut);
    Node* n = fixed.empty() ? &root : root.Find(fixed);
    if (!n) {
      if (!p.optional) {
        ++missing;
        Log::Error("Layout", std::string(screen) + ": no node at " + std::string(fixed));
      }
      continue;
    }
    if (star == std::string_view::npos) {
      PutPlace(*n, p);
      continue;
    }
    const std::string_view rest = p.path.substr(cut == std::string_view::npos ? 0 : cut + 1);
    // The path is copied, but the stored place still views the table's characters, so the table
    // must outlive the node.
    n->GetOrAdd<LayoutTemplate>().rows.push_back({std::string(rest), p});
    EachMatch(*n, rest, p);
  }
  return missing;
}

void ApplyTemplates(Node& made) {
  std::string rel = made.Name();
  for (Node* up = made.Parent(); up; up = up->Parent()) {
    if (up->Has(kLayoutTemplatePart))
      if (const auto* t = up->Get<LayoutTemplate>())
        for (const auto& row : t->rows)
          if (PathMatches(row.path, rel)) PutPlace(made, row.place);
    // Makes rel relative to the next parent: "12" below List becomes "List/12" one level up. Rows
    // of farther parents are written later and so win over nearer ones.
    rel = up->Name() + "/" + rel;
  }
}

}  // namespace platform::ui
