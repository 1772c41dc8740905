/*
 * Finds visual faults on a running screen: texts that overflow, overlap or repeat a picture's
 * words, raw markup and text keys, nodes off the canvas, and controls that something covers. Check
 * walks the canvas roots with one Walker, whose Enter and Leave calls record the shown nodes in
 * drawing order and report what a single node reveals. Finish then compares nodes with each other,
 * which needs the complete record, since a later picture may hide an earlier text. Check ends by
 * sorting the findings and dropping repeats. Captions, fonts and the opacity cache belong to
 * ScreenCheck and are shared with the walker.
 */
#include "ScreenCheck.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/Pointer.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace test {
namespace ui = platform::ui;
using ui::Rect;
using ui::Vec2;

std::string ScreenFinding::Line() const { return screen + " | " + kind + " | " + subject + " | " + detail; }

// Owns the fonts that fonts_ points to. The type is complete only in this file, so the constructor
// and destructor that handle its unique_ptr are defined here.
struct ScreenCheck::Atlas {
  ImFontAtlas atlas;
};

ScreenCheck::ScreenCheck(std::map<std::string, std::string> captions)
    : captions_(std::move(captions)), atlas_(std::make_unique<Atlas>()) {
  fonts_ = view::CanvasFonts::AddTo(atlas_->atlas);
  // At least one font must exist before the atlas is built and texts are measured.
  if (fonts_.fonts.empty()) fonts_.fonts.push_back(atlas_->atlas.AddFontDefault());
  atlas_->atlas.Build();
  // The client fits its texts by these fonts, as it does in the window.
  fonts_.MeasureTexts();
}

// The measurer is set for all texts, not for this object alone, so it is cleared before the fonts
// go away with the atlas.
ScreenCheck::~ScreenCheck() { ui::Text::SetMeasurer({}); }

// Splits each line at its first tab: "a, tab, b, tab, c" gives key "a" and value "b, tab, c".
// Lines without a tab are skipped, a repeated key keeps its last value, and a file that can't be
// opened gives an empty map.
std::map<std::string, std::string> ScreenCheck::ReadCaptions(const std::string& file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (auto tab = line.find('\t'); tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
  return out;
}

bool ScreenCheck::Opaque(const ui::Sprite* picture) {
  if (!picture) return true;  // a plain shape
  // Looks up and reserves the cache entry in one step; the false is a placeholder until the pixels
  // are counted below.
  auto [it, fresh] = opaque_.try_emplace(picture, false);
  if (!fresh) return it->second;
  const auto& px = *picture->pixels;
  // Pixels take four bytes with alpha last, so the count starts at byte 3. Of 100 pixels, 85 with
  // an alpha of 200 or more are enough; a picture without pixels is not opaque.
  size_t solid = 0, total = px.size() / 4;
  for (size_t i = 3; i < px.size(); i += 4)
    if (px[i] >= 200) ++solid;
  // Rounded corners and a soft edge leave a panel's body opaque.
  it->second = total > 0 && solid * 100 >= total * 85;
  return it->second;
}

namespace {

// Collects names from the node upwards and joins them in reverse. The topmost node, which has no
// parent, is left out, so its own path is empty.
std::string PathOf(const ui::Node& n) {
  std::vector<const std::string*> names;
  for (const ui::Node* at = &n; at && at->Parent(); at = at->Parent()) names.push_back(&at->Name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
  return path;
}

// Rects that don't meet give a size of zero, never a negative one. Spans 0 to 10 and 20 to 30 give
// x0 = 20 and x1 = 10, so the width is 0; callers can multiply the sides without a sign check.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A positive slack lets the inner rect stick out by that much on each side.
bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// Canvas coordinates have their origin in the middle, so the left and top edges are negative.
const Rect kCanvas{-ui::kCanvasSize.x / 2, -ui::kCanvasSize.y / 2, ui::kCanvasSize.x, ui::kCanvasSize.y};

bool CoversCanvas(const Rect& r) { return Inside(kCanvas, r, 1); }

std::string Num(float v) {
  std::ostringstream s;
  s << std::lround(v);
  return s.str();
}

std::string Box(const Rect& r) {
  return Num(r.x) + "," + Num(r.y) + " " + Num(r.width) + "x" + Num(r.height);
}

// Keeps at most 40 bytes of the text, and replaces line breaks and bars because Line() puts a
// finding on one line with bars between its fields.
std::string Quoted(const std::string& text) {
  std::string s = text.size() > 40 ? text.substr(0, 40) + "..." : text;
  std::replace(s.begin(), s.end(), '\n', ' ');
  std::replace(s.begin(), s.end(), '|', '/');
  return "\"" + s + "\"";
}

// Accepts a node only if the search for the nearest control, starting at the node, ends at the
// node itself. Its canvas groups must let presses through, and then the first control part found
// in the order below decides.
bool TakesPresses(const ui::Node& n) {
  if (!platform::NearestWith(const_cast<ui::Node*>(&n), platform::kControlParts) ||
      platform::NearestWith(const_cast<ui::Node*>(&n), platform::kControlParts) != &n)
    return false;
  if (!ui::CanvasGroup::AllowsInteraction(n) || !ui::CanvasGroup::AllowsRaycast(n)) return false;
  if (const auto* b = n.Get<ui::Button>()) return b->CanClick();
  if (const auto* t = n.Get<ui::Toggle>()) return t->interactable;
  if (const auto* s = n.Get<ui::Slider>()) return s->interactable;
  if (const auto* f = n.Get<ui::InputField>()) return f->interactable;
  if (const auto* d = n.Get<ui::Dropdown>()) return d->interactable;
  return false;
}

}  // namespace

// Keeps a stack with one Frame for each entered node, so that a child inherits fading and hidden
// parts from its ancestors. Finish may be called only after all roots are walked.
class ScreenCheck::Walker : public ui::PlacedVisitor {
 public:
  // One shown node. Its index in drawn_ is its place in the drawing order, on which the tests for
  // hidden areas rely.
  struct Drawn {
    const ui::Node* node = nullptr;
    Rect box;          // the node's rect on the canvas
    Rect shown;        // the part its scroll views leave
    bool clipped = false;
    // A text: its lines as drawn.
    std::string text;
    // The extent of the lines after wrapping, cut to what scroll views leave; it can be smaller or
    // larger than the node's box.
    Rect block;
    // An image: whether it hides what lies under it, and the words it carries.
    bool image = false, opaque = false;
    std::string sprite, caption;
  };

  Walker(ScreenCheck& check, const std::string& screen, std::vector<ScreenFinding>& out)
      : check_(check), screen_(screen), out_(out) {}

  // Returning false skips the node and what is below it. No frame is pushed then, so Leave must be
  // called only for nodes where this returned true.
  bool Enter(const Placed& placed) override {
    const ui::Node& n = *placed.node;
    const uint32_t bits = n.PartBits();
    // Starts from a copy of the parent's frame; changes made here reach only this node and its
    // descendants.
    Frame f = frames_.empty() ? Frame{} : frames_.back();
    if (bits & ui::kCanvasGroupPart)
      if (const auto* g = n.Get<ui::CanvasGroup>()) f.alpha = g->ignoreParentGroups ? g->alpha : f.alpha * g->alpha;
    if (f.alpha <= 0.002f || &n == f.hiddenGraphic) return false;

    const ui::Rect local = placed.placement.Local();
    // A rotated node is judged by the upright rect around its four corners.
    const ui::Quad q = ui::QuadOf(placed.toWorld, local);
    const Rect box = q.Bounds();
    constexpr uint32_t kDrawn = ui::kImagePart | ui::kTextPart | ui::kTogglePart | ui::kSliderPart |
                                ui::kInputFieldPart | ui::kDropdownPart | ui::kScrollViewPart;
    const bool sized = placed.placement.size.x > 0 && placed.placement.size.y > 0;
    // The right side is evaluated first, so the first node gets 0. Nodes that draw nothing are
    // numbered too, so these numbers are not indices into drawn_.
    order_[&n] = order_.size();
    if ((bits & kDrawn) && sized) {
      Drawn d;
      d.node = &n;
      d.box = box;
      d.clipped = placed.clipped;
      d.shown = placed.clipped ? Intersect(box, placed.clip) : box;
      bool visible = true;
      if (bits & ui::kImagePart)
        if (const auto* im = n.Get<ui::Image>(); im && im->enabled && im->color.a * f.alpha > 0.05f) {
          d.image = true;
          const ui::Sprite* picture = view::CanvasPainter::PictureOf(*im);
          // A picture hides what is below it only when completely filled, nearly unfaded and
          // itself opaque. With a colour alpha of 1 in a group at 0.9 it hides nothing.
          d.opaque = im->fillAmount >= 1 && im->color.a * f.alpha >= 0.95f && check_.Opaque(picture);
          d.sprite = im->SpriteName();
          if (auto c = check_.captions_.find(d.sprite); c != check_.captions_.end()) d.caption = c->second;
        }
      if (bits & ui::kTextPart)
        if (const auto* t = n.Get<ui::Text>();
            t && !t->text.empty() && t->color.a * f.alpha > 0.05f && !(f.typedField && n.Parent() == f.typedField))
          SetText(d, *t, placed);
      // Without a visible image or text, a node still counts if it has one of the other drawn
      // parts, such as a slider.
      if (!d.image && d.text.empty() && !(bits & (kDrawn & ~(ui::kImagePart | ui::kTextPart)))) visible = false;
      if (visible) {
        // The entry is pushed further down, so the present size is the index it will get.
        if (d.image) pictures_[&n] = drawn_.size();
        if (d.image && CoversCanvas(d.shown)) layers_.push_back(&n);
        if (!d.text.empty()) CheckWords(d, d.text);
        // The placeholder shows only while the field is empty, so only then are its words checked.
        // Dropdown options are checked whether or not the list is open.
        if (const auto* in = (bits & ui::kInputFieldPart) ? n.Get<ui::InputField>() : nullptr)
          if (in->GetText().empty()) CheckWords(d, in->placeholder);
        if (const auto* dd = (bits & ui::kDropdownPart) ? n.Get<ui::Dropdown>() : nullptr)
          for (const std::string& o : dd->options) CheckWords(d, o);
        // Reports just the outermost node that leaves the canvas, since its descendants would
        // repeat the same fault. Nodes cut by a scroll view and backdrops larger than the canvas
        // are exempt.
        if (!placed.clipped && offCanvas_ == 0 && !Inside(box, kCanvas, 1) && !CoversCanvas(box)) {
          Add("off-canvas", PathOf(n), Box(box));
          offCanvasNode_ = &n;
        }
        drawn_.push_back(std::move(d));
      }
    }
    if (&n == offCanvasNode_) ++offCanvas_;
    // Being drawn is not required here: a button without a picture of its own must be reachable
    // too.
    if (sized && (bits & platform::kControlParts) && TakesPresses(n)) controls_.push_back({&n, box, placed});

    // The mark of a toggle that is off isn't shown; the walk skips it when it comes to that node
    // below the toggle.
    if (bits & ui::kTogglePart)
      if (const auto* t = n.Get<ui::Toggle>(); t && t->graphic && !t->IsOn()) f.hiddenGraphic = t->graphic;
    if (bits & ui::kInputFieldPart)
      if (const auto* in = n.Get<ui::InputField>(); in && !in->GetText().empty()) f.typedField = &n;
    frames_.push_back(f);
    return true;
  }

  // Undoes what Enter set up for this node; once the off-canvas node is left, the next one can be
  // reported again.
  void Leave(const Placed& placed) override {
    frames_.pop_back();
    if (placed.node == offCanvasNode_) {
      --offCanvas_;
      offCanvasNode_ = nullptr;
    }
  }

  // The checks between nodes, once the whole screen is walked.
  void Finish(platform::Runtime& rt) {
    // Texts wholly under a later opaque picture are not seen.
    std::vector<size_t> texts;
    for (size_t i = 0; i < drawn_.size(); ++i)
      if (!drawn_[i].text.empty() && !HiddenBetween(i, drawn_.size(), drawn_[i].block)) texts.push_back(i);
    for (size_t i : texts) {
      const Drawn& t = drawn_[i];
      // Looks among pictures drawn earlier for one that carries words under this text. At least
      // half of the text must lie on it: a block of 100x20 has an area of 2000, so an overlap
      // below 1000 is ignored.
      for (size_t j = 0; j < i; ++j) {
        const Drawn& im = drawn_[j];
        if (!im.image || im.caption.empty() || im.node == t.node) continue;
        const Rect over = Intersect(t.block, im.shown);
        if (over.width * over.height < 0.5f * t.block.width * t.block.height || HiddenBetween(j, i, over)) continue;
        Add("caption", PathOf(*t.node) + " ~ " + PathOf(*im.node),
            Quoted(t.text) + " over " + im.sprite + ", which reads " + Quoted(im.caption));
      }
    }
    for (size_t a = 0; a < texts.size(); ++a)
      for (size_t b = a + 1; b < texts.size(); ++b) {
        const Drawn& x = drawn_[texts[a]];
        const Drawn& y = drawn_[texts[b]];
        const Rect over = Intersect(x.block, y.block);
        // Blocks that share a strip of two units or less merely touch. The first index is the
        // earlier drawn text, as HiddenBetween expects.
        if (over.width <= 2 || over.height <= 2 || HiddenBetween(texts[a], texts[b], over)) continue;
        Add("overlap", PathOf(*x.node) + " ~ " + PathOf(*y.node),
            Quoted(x.text) + " and " + Quoted(y.text) + " share " + Box(over));
      }
    for (const Control& c : controls_) {
      const Vec2 centre{c.box.x + c.box.width / 2, c.box.y + c.box.height / 2};
      // A centre outside the canvas or scrolled out of view can't be pressed, so nothing is said
      // about that control.
      if (!kCanvas.Contains(centre) || (c.placed.clipped && !c.placed.clip.Contains(centre))) continue;
      ui::Node* hit = rt.HitTest(centre);
      // A hit on a child, such as a button's label, counts for the control that holds it.
      ui::Node* taker = hit ? platform::NearestControl(hit) : nullptr;
      if (taker == c.node || hit == c.node) continue;
      if (hit && CoversCanvas(ui::WorldQuad(*hit).Bounds())) continue;  // a popup's backdrop
      if (hit && UnderPopup(c, *hit, centre)) continue;
      Add("covered", PathOf(*c.node), hit ? "under " + PathOf(*hit) : "nothing takes the pointer at its centre");
    }
  }

 private:
  // What a node passes down: the combined group alpha, the toggle mark to leave out, and the input
  // field whose child texts give way to the typed text.
  struct Frame {
    float alpha = 1;
    const ui::Node* hiddenGraphic = nullptr;
    const ui::Node* typedField = nullptr;
  };
  struct Control {
    const ui::Node* node;
    Rect box;
    Placed placed;
  };

  // A node counts as within itself.
  static bool Within(const ui::Node* n, const ui::Node* above) {
    for (; n; n = n->Parent())
      if (n == above) return true;
    return false;
  }

  // A node that was not walked gets 0, the same number as the first node.
  size_t OrderOf(const ui::Node* n) const {
    const auto it = order_.find(n);
    return it == order_.end() ? 0 : it->second;
  }

  // A control another screen is opened over: a picture over the whole canvas
  // (a backdrop, a full-screen panel) drawn after the control and under what
  // takes the pointer, or a popup (a picture holding controls of its own,
  // apart from the control's branch) that takes the pointer there. A picture
  // or control of the control's own screen that lies over it stays a finding.
  bool UnderPopup(const Control& c, const ui::Node& hit, Vec2 at) const {
    const size_t from = OrderOf(c.node), to = OrderOf(&hit);
    // The upper bound is inclusive, because the covering picture may itself be what takes the
    // pointer. A layer that contains the control is its own screen's background and doesn't count.
    for (const ui::Node* layer : layers_)
      if (OrderOf(layer) > from && OrderOf(layer) <= to && !Within(c.node, layer)) return true;
    // Climbs from the hit only as far as the branch it shares with the control. A picture on the
    // way counts as a popup if it holds some control besides itself, so a lone button with a
    // picture does not.
    for (const ui::Node* a = &hit; a && !Within(c.node, a); a = a->Parent()) {
      const auto picture = pictures_.find(a);
      if (picture == pictures_.end() || !drawn_[picture->second].shown.Contains(at)) continue;
      for (const Control& own : controls_)
        if (own.node != a && Within(own.node, a)) return true;
    }
    return false;
  }

  // Whether an opaque picture drawn after `from` and before `to` hides `area`.
  bool HiddenBetween(size_t from, size_t to, const Rect& area) const {
    // Leaves out both ends. One picture has to cover the whole area; two that hide half each don't
    // count.
    for (size_t k = from + 1; k < to; ++k)
      if (drawn_[k].opaque && Inside(area, drawn_[k].shown, 1)) return true;
    return false;
  }

  // Wraps the text as it would be drawn, stores its block in d and reports an overflow. On the
  // early returns d.text stays or becomes empty, which later checks read as no visible text.
  void SetText(Drawn& d, const ui::Text& t, const Placed& placed) {
    const ui::Affine& w = placed.toWorld;
    const float scale = std::hypot(w.c, w.d);  // the node's world scale across its lines
    const float px = t.fontSize * scale;
    ImFont* font = check_.fonts_.For(px);
    if (!font || px < 1) return;
    const Rect& box = d.box;
    // A box narrower than the font size still gets a wrap width of one font size.
    const float wrap = std::max(box.width, px);
    view::TextSpan lines[64];
    const int count = view::WrapLines(*font, px, t.text, wrap, lines, 64);
    if (count == 0) return;
    float width = 0;
    for (int i = 0; i < count; ++i) width = std::max(width, font->CalcTextSizeA(px, FLT_MAX, 0, lines[i].b, lines[i].e).x);
    // Line spacing applies between lines only: three lines at 20 px take 20 * (2 * kLineSpacing +
    // 1).
    const float height = px * (view::kLineSpacing * static_cast<float>(count - 1) + 1);
    // The block is centred vertically and starts at the left edge; the alignment below moves it
    // sideways only. A block taller than the box sticks out equally above and below.
    Rect block{box.x, box.y + (box.height - height) / 2, width, height};
    if (t.align == ui::TextAlign::Center) block.x = box.x + (box.width - width) / 2;
    if (t.align == ui::TextAlign::Right) block.x = box.x + box.width - width;
    d.text = t.text;
    d.block = d.clipped ? Intersect(block, d.shown) : block;
    if (d.block.width <= 0 || d.block.height <= 0) {
      d.text.clear();
      return;
    }
    // A break where the text has no space or line break cuts a word.
    std::string cut;
    // If one line ends exactly where the next begins, no character was dropped at the break.
    // "Tournament" split this way is quoted as "Tourna / ment"; only the first such cut is kept.
    for (int i = 0; i + 1 < count && cut.empty(); ++i)
      if (lines[i].e == lines[i + 1].b && lines[i].e > lines[i].b && lines[i].e[-1] != ' ' && *lines[i + 1].b != '\n')
        cut = std::string(lines[i].b, lines[i].e) + " / " + std::string(lines[i + 1].b, lines[i + 1].e);
    // Measured against the full box and not the clipped part, so being half scrolled away is no
    // overflow in itself.
    if (width > box.width + 1 || height > box.height + 1 || !cut.empty())
      Add("overflow", PathOf(*d.node),
          Quoted(t.text) + " at " + Num(px) + " px takes " + Num(width) + "x" + Num(height) + " of " +
              Num(box.width) + "x" + Num(box.height) + (cut.empty() ? "" : ", breaks " + Quoted(cut)));
  }

  void CheckWords(const Drawn& d, const std::string& text) {
    // Matches opening and closing tags in either case, such as <b>, </color> or <size=20>, but not
    // <br>, since the name must end there. Both patterns are static, so they are compiled once.
    static const std::regex markup(R"(<\s*/?\s*(color|b|i|u|s|size|material|quad)\b[^>]*>)", std::regex::icase);
    // The prefix must start a word: "L_OK" and "(L_OK)" match, "XL_1" does not.
    static const std::regex key(R"((^|[^A-Za-z0-9_])L_[A-Za-z0-9_]+)");
    if (std::regex_search(text, markup)) Add("markup", PathOf(*d.node), Quoted(text));
    if (std::regex_search(text, key)) Add("key", PathOf(*d.node), Quoted(text));
  }

  void Add(std::string kind, std::string subject, std::string detail) {
    out_.push_back({screen_, std::move(kind), std::move(subject), std::move(detail)});
  }

  // These three refer to objects of the caller, which must outlive the walker.
  ScreenCheck& check_;
  const std::string& screen_;
  std::vector<ScreenFinding>& out_;
  std::vector<Frame> frames_;
  std::vector<Drawn> drawn_;
  std::vector<Control> controls_;
  std::unordered_map<const ui::Node*, size_t> order_;     // each shown node's place in the drawing order
  std::unordered_map<const ui::Node*, size_t> pictures_;  // a drawn picture's entry in drawn_
  std::vector<const ui::Node*> layers_;                   // pictures over the whole canvas
  const ui::Node* offCanvasNode_ = nullptr;
  int offCanvas_ = 0;
};

std::vector<ScreenFinding> ScreenCheck::Check(platform::Runtime& rt, const std::string& screen) {
  opaque_.clear();  // pictures change between screens
  std::vector<ScreenFinding> out;
  Walker w(*this, screen, out);
  // One walker takes all roots in turn, so the drawing order runs on across canvases and a later
  // canvas can cover an earlier one.
  for (const ui::Node* root : view::CanvasRoots(rt))
    if (root) ui::WalkPlaced(*root, w);
  w.Finish(rt);
  // One line for each finding (a node can break its box in two ways at once).
  std::sort(out.begin(), out.end(), [](const ScreenFinding& a, const ScreenFinding& b) {
    return std::tie(a.kind, a.subject) < std::tie(b.kind, b.subject);
  });
  // unique compares neighbours only, so it depends on the sort above using the same two fields. Of
  // findings with equal kind and subject, one detail is kept.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const ScreenFinding& a, const ScreenFinding& b) {
                          return a.kind == b.kind && a.subject == b.subject;
                        }),
            out.end());
  return out;
}

}  // namespace test
