// The first-play tutorial's places, on the canvas: each page over the whole
// table with its caption along the bottom, skip and next in the bottom
// corners. The caption rises and falls from the place given here.
#include <string>

#include "platform/ui/Node.h"
#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

const ui::Place kTutorialPlaces[] = {
    Fill(""),
    Fill("tutorial"),
    Fill("tutorial/pages"),
    Fill("tutorial/buttonObjects"),
    Pinned("tutorial/buttonObjects/skip", {0, 0}, {24, 24}, {180, 64}),
    Pinned("tutorial/buttonObjects/next", {1, 0}, {-24, 24}, {180, 64}),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyTutorialLayout(platform::ui::Node& tutorial) {
  platform::ui::Apply(tutorial, layout::kTutorialPlaces, "TutorialGameController");
  layout::RowTable pages;
  if (const platform::ui::Node* list = tutorial.Find("tutorial/pages"))
    for (size_t i = 0; i < list->ChildCount(); ++i) {
      const std::string page = "tutorial/pages/" + list->Child(i)->Name();
      pages.Add(page, layout::Fill({}));
      pages.Add(page + "/caption", layout::At({}, 0, -250, 900, 80));
    }
  platform::ui::Apply(tutorial, pages.Rows(), "TutorialGameController");
}

}  // namespace table_common
