/*
 * Turns the widget tree into Dear ImGui draw commands, scaled from a fixed design canvas to the
 * window. Paint clips to the canvas and walks each root with a Visitor. Enter combines the
 * parent's alpha, shade and button state with the node's own, draws the node and pushes what its
 * children inherit, and Leave pops it again. An open drop-down is drawn after the walk so that it
 * covers the rest. Geometry goes through CanvasFit, fonts are picked by pixel size, and pictures
 * found by sprite name are cached until the sprite library changes.
 */
#include "view/Canvas.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/Pointer.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "view/Textures.h"

namespace view {
namespace ui = platform::ui;
using ui::Vec2;

// The smaller of the two ratios wins, so both axes fit. For a canvas of 1600 by 900 in a window of
// 1600 by 1000 the scale is 1, left is 0 and top is 50. A negative window size gives scale 0.
CanvasFit CanvasFit::Of(float windowWidth, float windowHeight) {
  CanvasFit f;
  const Vec2 c = ui::kCanvasSize;
  f.scale = std::max(0.f, std::min(windowWidth / c.x, windowHeight / c.y));
  f.left = (windowWidth - c.x * f.scale) / 2;
  f.top = (windowHeight - c.y * f.scale) / 2;
  return f;
}

// Half the canvas is added to move the origin from the centre to a corner, and y is subtracted
// because it points up in the world and down in the window. World y of half the canvas height
// lands on `top`.
Vec2 CanvasFit::ToWindow(Vec2 w) const {
  const Vec2 c = ui::kCanvasSize;
  return {left + (w.x + c.x / 2) * scale, top + (c.y / 2 - w.y) * scale};
}

Vec2 CanvasFit::ToWorld(float x, float y) const {
  const Vec2 c = ui::kCanvasSize;
  // A canvas of no size has no inverse, so each window point maps to the world's centre instead of
  // dividing by zero.
  if (scale <= 0) return {};
  return {(x - left) / scale - c.x / 2, c.y / 2 - (y - top) / scale};
}

Box CanvasFit::WindowBox(const ui::Rect& r) const {
  // A world rect's y is its lower edge, so the window box's top-left corner comes from y plus
  // height.
  const Vec2 a = ToWindow({r.x, r.y + r.height});
  return {a.x, a.y, r.width * scale, r.height * scale};
}

Box CanvasFit::CanvasBox() const { return {left, top, ui::kCanvasSize.x * scale, ui::kCanvasSize.y * scale}; }

std::vector<const ui::Node*> CanvasRoots(platform::Runtime& rt) {
  std::vector<const ui::Node*> roots;
  // Without a current scene only the persistent root is listed, so the result is never empty.
  // Later roots paint over earlier ones.
  if (rt.HasCurrentScene()) roots.push_back(&rt.CurrentScene().Root());
  roots.push_back(&rt.PersistentRoot());
  return roots;
}

std::vector<Box> DropdownRows(const ui::Node& dropdown, const CanvasFit& fit) {
  std::vector<Box> rows;
  for (const ui::Rect& r : platform::DropdownRows(dropdown)) rows.push_back(fit.WindowBox(r));
  return rows;
}

// Relies on the fonts being sorted smallest first. The 5% slack lets a font be enlarged slightly
// before the next one is taken: with sizes 20 and 28, a request for 21 gets the 20 and one for 22
// gets the 28. Above the largest, the last font is stretched. An empty set gives null, which
// callers must check.
ImFont* CanvasFonts::For(float pixels) const {
  for (ImFont* f : fonts)
    if (f->FontSize >= pixels * 0.95f) return f;
  return fonts.empty() ? nullptr : fonts.back();
}

void CanvasFonts::MeasureTexts() const {
  // The measurer holds its own copy of the font list, so it doesn't depend on this object staying
  // alive, only on the ImFont objects it points to.
  ui::Text::SetMeasurer([fonts = *this](std::string_view text, float size) {
    ImFont* font = fonts.For(size);
    if (!font || text.empty()) return 0.f;
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
  });
}

// Inclusive first and last pairs, ended by 0. Dear ImGui keeps this pointer until the atlas is
// built, so the array must have static lifetime. U+2022 has to stay, as DrawField draws it for
// hidden text. The header declares the array as unsigned short, which matches only while ImWchar
// is 16 bits wide.
const ImWchar kFontGlyphs[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0x2026, 0x2026, 0};

CanvasFonts CanvasFonts::AddTo(ImFontAtlas& atlas) {
  // Each text takes the nearest size at or above its own in window pixels,
  // scaled down a little.
  static constexpr float kSizes[] = {14, 20, 28, 40, 56, 80};
  CanvasFonts f;
  std::error_code ec;
  // Checked first because Dear ImGui asserts on a font file it can't open. The error code overload
  // keeps a failed lookup from throwing, and such a failure counts as a missing file.
  if (!std::filesystem::exists(kFontFile, ec)) return f;
  for (float size : kSizes)
    if (ImFont* font = atlas.AddFontFromFileTTF(kFontFile, size, nullptr, kFontGlyphs)) f.fonts.push_back(font);
  return f;
}

// The spans point into `text` and copy nothing, so the text must outlive them. Each newline starts
// a new paragraph, and an empty paragraph still yields an empty line: "ab\n\ncd" gives three
// lines. A newline at the very end adds none.
int WrapLines(ImFont& font, float pixels, std::string_view text, float wrap, TextSpan* lines, int max) {
  const float scale = pixels / font.FontSize;
  int count = 0;
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end && count < max) {
    const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
    const char* para = nl ? nl : end;
    const char* at = s;
    // The body runs once even when the paragraph is empty, which is what produces the blank line.
    do {
      const char* cut = font.CalcWordWrapPositionA(scale, at, para, wrap);
      // Without this step a wrap width narrower than one character would leave `at` where it is
      // and the loop would never end.
      if (cut <= at) cut = at + 1;  // at least one character a line
      // Pulls the forced step back when the paragraph is empty, so the line doesn't take in the
      // newline.
      if (cut > para) cut = para;
      // Trailing spaces and carriage returns are left out of the span, since they would count in
      // the measured width and shift centred and right-aligned lines.
      const char* last = cut;
      while (last > at && (last[-1] == ' ' || last[-1] == '\r')) --last;
      lines[count++] = {at, last};
      at = cut;
      while (at < para && *at == ' ') ++at;
    } while (at < para && count < max);
    s = nl ? nl + 1 : end;
  }
  return count;
}

const ui::Sprite* CanvasPainter::PictureOf(const ui::Image& image) {
  const ui::Sprite* s = image.sprite.get();
  if (!s) return nullptr;
  // A sprite's own pixels come before the library, so a name is looked up only for a sprite that
  // has no usable pixels.
  if (s->pixels && s->width > 0 && s->height > 0) return s;
  if (s->name.empty()) return nullptr;
  const auto found = ui::SpriteLibrary::Find(s->name);
  // The pointer returned carries no ownership, so it is good only while the library keeps the
  // sprite.
  return found && found->pixels ? found.get() : nullptr;
}

const ui::Sprite* CanvasPainter::Picture(const ui::Image& image) {
  // The library's answers for a sprite stay until the library changes.
  if (pictureGeneration_ != ui::SpriteLibrary::Generation()) {
    // Null answers are cached as well, so this clearing is what lets a picture added to the
    // library later show up.
    pictures_.clear();
    pictureGeneration_ = ui::SpriteLibrary::Generation();
  }
  const ui::Sprite* s = image.sprite.get();
  // A sprite with its own pixels needs no library lookup, so it bypasses the cache.
  if (!s || (s->pixels && s->width > 0)) return PictureOf(image);
  auto it = pictures_.find(s);
  // The key is a bare address, which a new sprite can reuse once the old one is freed. An expired
  // weak pointer reveals that case and forces a fresh lookup.
  if (it != pictures_.end() && !it->second.sprite.expired()) return it->second.picture;
  const ui::Sprite* picture = PictureOf(image);
  // Only entries whose sprite is gone are dropped, so the map can stay above this size while that
  // many sprites are alive.
  if (pictures_.size() > 4096)  // sprites replaced as screens change pictures
    std::erase_if(pictures_, [](const auto& e) { return e.second.sprite.expired(); });
  pictures_[s] = {image.sprite, picture};
  return picture;
}

// The texture source is kept by reference and must outlive the painter, while the font list is the
// painter's own.
CanvasPainter::CanvasPainter(TextureSource& textures, CanvasFonts fonts) : textures_(textures), fonts_(std::move(fonts)) {}
CanvasPainter::~CanvasPainter() = default;

namespace {

// Shade darkens the three colour channels and leaves opacity alone, while `alpha` multiplies only
// the opacity. Values are clamped before rounding to the nearest byte, so 0.5 becomes 128 and
// anything above 1 becomes 255.
ImU32 Rgba(ui::Color c, float alpha, float shade = 1) {
  auto byte = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return IM_COL32(byte(c.r * shade), byte(c.g * shade), byte(c.b * shade), byte(c.a * alpha));
}

constexpr ui::Color kShape{0.33f, 0.37f, 0.47f, 1};      // an image with no picture
constexpr ui::Color kShapeEdge{0.62f, 0.67f, 0.78f, 0.7f};
constexpr ui::Color kTrack{0.12f, 0.13f, 0.17f, 0.9f};  // slider tracks, check boxes
constexpr ui::Color kAccent{0.96f, 0.74f, 0.26f, 1};     // slider fill, check marks
constexpr ui::Color kFaint{0.72f, 0.74f, 0.78f, 1};      // placeholders
constexpr ui::Color kList{0.10f, 0.11f, 0.15f, 0.97f};  // a drop-down's open list
constexpr ui::Color kWhite{1, 1, 1, 1};
constexpr float kDim = 0.5f;  // a control that takes no input

// Four corners of a node in window pixels: lower-left, lower-right,
// upper-right, upper-left (as the world quad, y now down).
struct WinQuad {
  ui::Quad q;
  // Goes from the lower-left corner along two edges, so it holds for turned and slanted quads too.
  // The upper-right corner isn't read, as a parallelogram's other three determine it.
  ImVec2 At(float u, float v) const {  // u, v from the lower-left corner
    const Vec2* p = q.corner;
    return {p[0].x + (p[1].x - p[0].x) * u + (p[3].x - p[0].x) * v,
            p[0].y + (p[1].y - p[0].y) * u + (p[3].y - p[0].y) * v};
  }
  // True when the bottom edge is level and the left edge plumb to within a hundredth of a pixel,
  // so the quad can be drawn as its bounding box.
  bool Upright() const {
    const Vec2* p = q.corner;
    return std::abs(p[1].y - p[0].y) < 0.01f && std::abs(p[3].x - p[0].x) < 0.01f;
  }
  Box Bounds() const {
    const ui::Rect r = q.Bounds();  // in window pixels, so y is the top
    return {r.x, r.y, r.width, r.height};
  }
};

// A polygon in the unit square of a rect (u right, v up), star-shaped from
// its first point, drawn as a fan.
struct UnitPolygon {
  // Points past the twelfth are dropped. FillPolygon needs at most seven: the centre, a start,
  // four corners and an end.
  Vec2 pt[12];
  int n = 0;
  void Add(Vec2 p) {
    if (n < 12) pt[n++] = p;
  }
};

// Where a ray from the centre at `degrees` leaves the square lo..hi.
Vec2 EdgeAt(Vec2 lo, Vec2 hi, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.f;
  const float dx = std::cos(r), dy = std::sin(r);
  // Stretches the ray until its longer component is half a side. At 0 degrees that gives the
  // middle of the right edge, and at 45 degrees both components reach 0.5, which is exactly a
  // corner.
  const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  const Vec2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  return {c.x + dx * t * (hi.x - lo.x), c.y + dy * t * (hi.y - lo.y)};
}

// The part of the rect lo..hi (unit square) an image's fill shows.
UnitPolygon FillPolygon(const ui::Image& im, Vec2 lo, Vec2 hi) {
  UnitPolygon poly;
  const float f = std::clamp(im.fillAmount, 0.f, 1.f);
  // A full image takes this path whatever its method, giving the plain rectangle. A partial fill
  // that is neither horizontal nor radial is treated as vertical.
  if (f >= 1 || im.fillMethod != ui::FillMethod::Radial360) {
    Vec2 a = lo, b = hi;
    if (f < 1 && im.fillMethod == ui::FillMethod::Horizontal) {
      // Origin 1 keeps the far edge and moves the near one. At a fill of 0.25 over the unit
      // square, x runs from 0.75 to 1, and with another origin from 0 to 0.25.
      if (im.fillOrigin == 1) a.x = hi.x - (hi.x - lo.x) * f;
      else b.x = lo.x + (hi.x - lo.x) * f;
    } else if (f < 1) {
      if (im.fillOrigin == 1) a.y = hi.y - (hi.y - lo.y) * f;
      else b.y = lo.y + (hi.y - lo.y) * f;
    }
    poly.Add(a);
    poly.Add({b.x, a.y});
    poly.Add(b);
    poly.Add({a.x, b.y});
    return poly;
  }
  // An empty polygon tells DrawImage to draw nothing.
  if (f <= 0) return poly;
  // Round the centre from the origin's edge, clockwise or not.
  static constexpr float kStart[] = {-90, 0, 90, 180};
  // Angles run anticlockwise from the right with v up, so the origins 0 to 3 start at the bottom,
  // right, top and left, and values outside that range are clamped. A clockwise quarter from
  // origin 2 starts at 90, passes the corner at 45 and ends at 0, giving the upper-right quarter
  // as four points.
  const float start = kStart[std::clamp(im.fillOrigin, 0, 3)];
  const float dir = im.fillClockwise ? -1.f : 1.f;
  const float sweep = 360.f * f;
  poly.Add({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
  poly.Add(EdgeAt(lo, hi, start));
  // Walk the corners in the fill's direction.
  float passed = 0;
  float at = start;
  while (true) {
    // The next corner from `at` in the direction of the fill.
    float next = dir > 0 ? std::floor((at - 45.f) / 90.f + 1) * 90.f + 45.f : std::ceil((at - 45.f) / 90.f - 1) * 90.f + 45.f;
    const float step = std::abs(next - at);
    // Stopping on equality keeps a corner from being added twice when the sweep ends exactly on
    // it, since the last point below is then that corner.
    if (passed + step >= sweep) break;
    passed += step;
    at = next;
    poly.Add(EdgeAt(lo, hi, at));
  }
  poly.Add(EdgeAt(lo, hi, start + dir * sweep));
  return poly;
}

}  // namespace

// Carries the state of one depth-first walk. The frame and scope stacks grow and shrink together,
// one entry for each node being visited, while the clip stack grows only at scroll views.
class CanvasPainter::Visitor : public ui::PlacedVisitor {
 public:
  Visitor(CanvasPainter& painter, ImDrawList& dl, const CanvasFit& fit, const CanvasState& state)
      : p_(painter), dl_(dl), fit_(fit), state_(state) {
    // Shapes without a picture use the white texel of the font texture, so they need no texture
    // change between them and the texts.
    white_ = ImGui::GetFontTexUvWhitePixel();
    // Seeding the stack with the canvas means there is always a clip to read, even at the root.
    clips_.push_back(fit.CanvasBox());
  }

  // Returning false skips the node and its children. Nothing has been pushed by then, so Leave
  // must follow only an Enter that returned true. What affects only the children is set after the
  // node itself is drawn.
  bool Enter(const Placed& placed) override {
    const ui::Node& n = *placed.node;
    const uint32_t bits = n.PartBits();
    // Starts from a copy of the parent's frame, so changes reach descendants but not siblings.
    Frame f = frames_.empty() ? Frame{} : frames_.back();
    if (const auto* g = n.GetKind<ui::CanvasGroup>(ui::kCanvasGroupPart)) {
      // Nested groups multiply: 0.5 above 0.4 gives 0.2. A group that ignores its parents restarts
      // at its own 0.4.
      f.alpha = g->ignoreParentGroups ? g->alpha : f.alpha * g->alpha;
      f.groupsAllow = g->interactable && (g->ignoreParentGroups || f.groupsAllow);
    }
    if (f.alpha <= 0.002f) return false;
    if (&n == f.hiddenGraphic) return false;
    // A button that takes no press shows its picture and caption dimmed
    // (not what else it holds: a seat riding on its sit button).
    const float parentShade = f.shade;
    if (f.dimmedButton && n.Parent() == f.dimmedButton && (bits & ui::kTextPart)) f.shade *= kDim;
    // Cleared once tested, so the dimming reaches the button's direct children and no deeper.
    f.dimmedButton = nullptr;
    // Button::CanClick as the walk knows it: a node it enters is active in
    // the hierarchy and not being destroyed, and the groups above are in
    // the frame.
    if (const auto* b = n.GetKind<ui::Button>(ui::kButtonPart); b && !(b->interactable && f.groupsAllow)) {
      f.dimmedButton = &n;
      f.shade *= kDim;
    }
    // Unlike the dimming of a disabled button, this darkening stays in the frame and so covers
    // everything under the held node.
    if (&n == state_.held) f.shade *= 0.8f;

    // Nodes that only hold others (most of a table) draw nothing themselves.
    constexpr uint32_t kDrawn = ui::kImagePart | ui::kTextPart | ui::kTogglePart | ui::kSliderPart |
                                ui::kInputFieldPart | ui::kDropdownPart | ui::kScrollViewPart;
    const Box& clip = clips_.back();
    Box bounds;
    if ((bits & kDrawn) && placed.placement.size.x > 0 && placed.placement.size.y > 0) {
      const ui::Rect local = placed.placement.Local();
      WinQuad q;
      const ui::Affine& w = placed.toWorld;
      const Vec2 corners[4] = {{local.x, local.y}, {local.x + local.width, local.y},
                               {local.x + local.width, local.y + local.height}, {local.x, local.y + local.height}};
      // Each corner is transformed by itself, which keeps any rotation, slant or mirroring of the
      // node.
      for (int i = 0; i < 4; ++i) q.q.corner[i] = fit_.ToWindow(w.Apply(corners[i]));
      bounds = q.Bounds();
      // A node shrunk to nothing along an axis (a closed bar) draws nothing itself.
      const bool visible = bounds.Right() >= clip.x && bounds.x <= clip.Right() && bounds.Bottom() >= clip.y &&
                           bounds.y <= clip.Bottom();
      // A text grows and shrinks with its node's world scale, as its box does.
      const float textScale = std::sqrt(std::abs(w.Determinant()));
      // Only the node's own drawing is skipped here. Its children are still walked, as they may
      // lie outside its box.
      if (visible) Draw(n, bits, q, bounds, textScale, f);
    }
    // Takes the button's dimming back out before the children inherit it. Under a parent shade of
    // 1, a disabled button draws at 0.5, its children start from 1, and a direct text child is
    // dimmed to 0.5 again on entry.
    if (f.dimmedButton == &n) f.shade = parentShade * (&n == state_.held ? 0.8f : 1);

    if (bits & ui::kTogglePart)
      if (const auto* t = n.GetKind<ui::Toggle>(ui::kTogglePart); t && t->graphic && !t->IsOn()) f.hiddenGraphic = t->graphic;
    if (bits & ui::kInputFieldPart)
      if (const auto* in = n.GetKind<ui::InputField>(ui::kInputFieldPart); in && !in->GetText().empty()) f.typedField = &n;
    Scope s;
    if (bits & ui::kScrollViewPart) {
      const Box c = clip.Intersect(bounds);
      // The box is already intersected with the enclosing clip, so Dear ImGui is told not to do it
      // again.
      dl_.PushClipRect({c.x, c.y}, {c.Right(), c.Bottom()}, false);
      // This push can move the vector's storage, so `clip` must not be used after it.
      clips_.push_back(c);
      s.clipped = true;
    }
    frames_.push_back(f);
    scopes_.push_back(s);
    return true;
  }

  void Leave(const Placed&) override {
    // Pops a clip only where Enter pushed one, which keeps Dear ImGui's clip stack in step with
    // `clips_`.
    if (scopes_.back().clipped) {
      dl_.PopClipRect();
      clips_.pop_back();
    }
    scopes_.pop_back();
    frames_.pop_back();
  }

  // The open drop-down's list, above everything.
  void DrawOpenList() {
    const ui::Node* dd = state_.openDropdown;
    const auto* d = dd ? dd->Get<ui::Dropdown>() : nullptr;
    if (!d) return;
    const std::vector<Box> rows = DropdownRows(*dd, fit_);
    if (rows.empty()) return;
    // One box from the top of the first row to the bottom of the last, which relies on the rows
    // running downwards.
    const Box all{rows.front().x, rows.front().y, rows.front().w, rows.back().Bottom() - rows.front().y};
    const float round = 6 * fit_.scale;
    dl_.AddRectFilled({all.x, all.y}, {all.Right(), all.Bottom()}, Rgba(kList, 1), round);
    dl_.AddRect({all.x, all.y}, {all.Right(), all.Bottom()}, Rgba(kShapeEdge, 1), round);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Box& r = rows[i];
      if (static_cast<int>(i) == d->Value())
        dl_.AddRectFilled({r.x + 2, r.y + 2}, {r.Right() - 2, r.Bottom() - 2}, Rgba(kShape, 1), round);
      // The row's index also selects the option, so rows must come in option order and not
      // outnumber the options.
      Line(d->options[i], {r.x + 12 * fit_.scale, r.y, r.w - 24 * fit_.scale, r.h}, 22, ui::TextAlign::Left, kWhite, 1);
    }
  }

 private:
  // What a node hands down to its children. The node pointers are compared by address to recognise
  // particular descendants.
  struct Frame {
    float alpha = 1;
    float shade = 1;
    const ui::Node* hiddenGraphic = nullptr;
    const ui::Node* typedField = nullptr;  // an input field with text: its placeholder labels hide
    const ui::Node* dimmedButton = nullptr;  // a button that takes no press: its captions dim
    bool groupsAllow = true;  // the canvas groups above let a button take a press
  };
  struct Scope {
    bool clipped = false;
  };

  // The image goes first because it is the background, and the node's own text last so that it
  // stays on top. The part bits are tested first to avoid looking up parts the node doesn't have.
  void Draw(const ui::Node& n, uint32_t bits, const WinQuad& q, const Box& bounds, float textScale, const Frame& f) {
    if (bits & ui::kImagePart)
      if (const auto* im = n.GetKind<ui::Image>(ui::kImagePart)) DrawImage(*im, q, f);
    if (bits & ui::kTogglePart)
      if (const auto* t = n.GetKind<ui::Toggle>(ui::kTogglePart); t && !t->graphic) DrawCheckBox(*t, bounds, f);
    if (bits & ui::kSliderPart)
      if (const auto* s = n.GetKind<ui::Slider>(ui::kSliderPart)) DrawSlider(*s, n, bounds, f);
    if (bits & ui::kInputFieldPart)
      if (const auto* in = n.GetKind<ui::InputField>(ui::kInputFieldPart)) DrawField(*in, n, bounds, f);
    if (bits & ui::kDropdownPart)
      if (const auto* d = n.GetKind<ui::Dropdown>(ui::kDropdownPart)) DrawDropdown(*d, n, bounds, f);
    if ((bits & ui::kTextPart) && !(f.typedField && n.Parent() == f.typedField))
      if (const auto* t = n.GetKind<ui::Text>(ui::kTextPart); t && !t->text.empty())
        Wrapped(t->text, bounds, t->fontSize * textScale, t->align, t->color, f.alpha, f.shade);
  }

  void DrawImage(const ui::Image& im, const WinQuad& q, const Frame& f) {
    if (!im.enabled || im.color.a * f.alpha <= 0.002f) return;
    const ui::Sprite* picture = p_.Picture(im);
    // Texture 0 stands for no picture, and the image then falls back to the plain shape.
    const unsigned tex = picture ? p_.textures_.Texture(*picture) : 0;
    Vec2 lo{0, 0}, hi{1, 1};
    if (tex && im.preserveAspect) {
      const Box b = q.Bounds();
      const float want = static_cast<float>(picture->width) / static_cast<float>(picture->height);
      const float have = b.h > 0 ? b.w / b.h : want;
      if (have > want) {
        const float k = want / have;
        lo.x = (1 - k) / 2;
        hi.x = 1 - lo.x;
      } else if (have > 0) {
        const float k = have / want;
        lo.y = (1 - k) / 2;
        hi.y = 1 - lo.y;
      }
    }
    const bool whole = im.fillAmount >= 1;
    if (!tex && whole && q.Upright()) {
      // A plain rounded shape in the image's colour: its edge, then its body a
      // pixel in (a table shows hundreds of them: a few corner points each,
      // without anti-aliasing).
      const Box b = q.Bounds();
      const float round = std::min({8 * fit_.scale, b.w / 4, b.h / 4});
      RoundedBox(b, round, Rgba(kShapeEdge, f.alpha * im.color.a, f.shade));
      // A box of two pixels or less has no room for a body and shows its edge colour alone.
      if (b.w > 2 && b.h > 2) RoundedBox({b.x + 1, b.y + 1, b.w - 2, b.h - 2}, std::max(0.f, round - 1), Shape(im.color, f));
      return;
    }
    const UnitPolygon poly = FillPolygon(im, lo, hi);
    // Fewer than three points enclose no area, and the reservation below would come out as zero or
    // negative.
    if (poly.n < 3) return;
    const ImU32 col = tex ? Rgba(im.color, f.alpha, f.shade) : Shape(im.color, f);
    // Must come before the reservation, since a texture change can start a new draw command and
    // the reserved indices are counted in the current one.
    if (tex) dl_.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)));
    // A fan of n points has n - 2 triangles: a rectangle takes 6 indices and 4 vertices. The
    // writes below must match these counts exactly.
    dl_.PrimReserve((poly.n - 2) * 3, poly.n);
    // Read after the reservation, which may restart vertex numbering when 16-bit indices run out,
    // and before the writes, which advance the counter.
    const auto base = static_cast<ImDrawIdx>(dl_._VtxCurrentIdx);
    for (int i = 0; i < poly.n; ++i) {
      const Vec2 u = poly.pt[i];
      dl_.PrimWriteVtx(q.At(u.x, u.y), tex ? ImVec2{u.x, 1 - u.y} : white_, col);
    }
    for (int i = 1; i + 1 < poly.n; ++i) {
      dl_.PrimWriteIdx(base);
      dl_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
      dl_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (tex) dl_.PopTextureID();
  }

  // A filled box with corners rounded by three points each, as one fan.
  void RoundedBox(const Box& b, float r, ImU32 col) {
    static constexpr float kArc[3][2] = {{1, 0}, {0.70710678f, 0.70710678f}, {0, 1}};
    // Corners run upper right, upper left, lower left, lower right. The first gives its right,
    // diagonal and top points, the second its top, diagonal and left ones. The radius must not
    // exceed half the shorter side, or the arcs would cross.
    const ImVec2 centres[4] = {{b.Right() - r, b.y + r}, {b.x + r, b.y + r}, {b.x + r, b.Bottom() - r},
                               {b.Right() - r, b.Bottom() - r}};
    const float dirs[4][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};  // each corner's outward directions
    dl_.PrimReserve(10 * 3, 12);
    const auto base = static_cast<ImDrawIdx>(dl_._VtxCurrentIdx);
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 3; ++k) {
        // Corners in turn round the box; each corner's arc from its
        // horizontal to its vertical edge, or back, so the fan stays convex.
        const int a = (c % 2 == 0) ? k : 2 - k;
        dl_.PrimWriteVtx({centres[c].x + dirs[c][0] * kArc[a][0] * r, centres[c].y + dirs[c][1] * kArc[a][1] * r},
                         white_, col);
      }
    for (int i = 1; i + 1 < 12; ++i) {
      dl_.PrimWriteIdx(base);
      dl_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
      dl_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
  }

  // Multiplies the image's colour into the base grey, so a white image shows the grey itself.
  // Opacity comes from the image alone.
  ImU32 Shape(ui::Color c, const Frame& f) const {
    return Rgba({kShape.r * c.r, kShape.g * c.g, kShape.b * c.b, c.a}, f.alpha, f.shade);
  }

  void DrawCheckBox(const ui::Toggle& t, const Box& b, const Frame& f) {
    // The square sits at the left of the node, centred in its height and at most 40 canvas units a
    // side.
    const float side = std::min({b.h, b.w, 40 * fit_.scale});
    const Box box{b.x, b.y + (b.h - side) / 2, side, side};
    const float round = side / 5;
    dl_.AddRectFilled({box.x, box.y}, {box.Right(), box.Bottom()}, Rgba(kTrack, f.alpha, f.shade), round);
    dl_.AddRect({box.x, box.y}, {box.Right(), box.Bottom()}, Rgba(kShapeEdge, f.alpha, f.shade), round, 0, 2);
    if (!t.IsOn()) return;
    // The tick is laid out in tenths of the side, so its shape holds at any size.
    const float k = side / 10;
    const ImVec2 pts[3] = {{box.x + 2.5f * k, box.y + 5.2f * k}, {box.x + 4.3f * k, box.y + 7.2f * k},
                           {box.x + 7.8f * k, box.y + 3.0f * k}};
    dl_.AddPolyline(pts, 3, Rgba(kAccent, f.alpha, f.shade), 0, std::max(2.f, 1.2f * k));
  }

  void DrawSlider(const ui::Slider& s, const ui::Node& n, const Box& b, const Frame& f) {
    const float t = std::clamp(s.NormalizedValue(), 0.f, 1.f);
    const float h = std::min(b.h, 14 * fit_.scale);
    const float cy = b.y + b.h / 2;
    const Box track{b.x, cy - h / 2, b.w, h};
    const float shade = f.shade * (s.interactable ? 1 : kDim);
    // Its edge keeps the track in sight on a plate as dark as itself.
    if (!n.Has(ui::kImagePart)) {
      dl_.AddRectFilled({track.x, track.y}, {track.Right(), track.Bottom()}, Rgba(kTrack, f.alpha, shade), h / 2);
      dl_.AddRect({track.x, track.y}, {track.Right(), track.Bottom()}, Rgba(kShapeEdge, f.alpha, shade), h / 2);
    }
    const float x = track.x + track.w * t;
    if (t > 0) dl_.AddRectFilled({track.x, track.y}, {x, track.Bottom()}, Rgba(kAccent, f.alpha, shade), h / 2);
    // The knob is a little wider than the track but stays within the node: at scale 1 a height of
    // 40 gives a radius of 15.4, and a height of 20 limits it to 10.
    const float r = std::min(b.h / 2, h * 1.1f);
    dl_.AddCircleFilled({x, cy}, r, Rgba(kWhite, f.alpha, shade), 24);
    dl_.AddCircle({x, cy}, r, Rgba(kTrack, f.alpha, shade), 24, 1.5f);
  }

  void DrawField(const ui::InputField& in, const ui::Node& n, const Box& b, const Frame& f) {
    // Both the window's state and the field itself must agree before the caret and the highlighted
    // border are shown.
    const bool focused = state_.focused == &n && in.IsFocused();
    const float shade = f.shade * (in.interactable ? 1 : kDim);
    const float pad = 12 * fit_.scale;
    const Box inner{b.x + pad, b.y, std::max(0.f, b.w - 2 * pad), b.h};
    // Half the field's height in canvas units, kept between 14 and 28. The scale is divided out
    // here because Line multiplies it back in.
    const float size = std::clamp(b.h / fit_.scale * 0.5f, 14.f, 28.f);
    const bool hidden = in.contentType == ui::ContentType::Password || in.contentType == ui::ContentType::Pin;
    std::string shown;
    if (hidden) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte
      // letter gives one dot.
      for (unsigned char c : in.GetText())
        if ((c & 0xC0) != 0x80) shown += "\xE2\x80\xA2";  // a dot for each character
    } else {
      shown = in.GetText();
    }
    dl_.PushClipRect({b.x, b.y}, {b.Right(), b.Bottom()}, true);
    // Stays here when the field is empty, which puts the caret at the start even while a hint is
    // shown.
    float end = inner.x;
    if (shown.empty()) {
      // A hint reads whole: one longer than its field is drawn smaller.
      if (!in.placeholder.empty())
        Line(in.placeholder, inner, FittedSize(in.placeholder, inner.w, size), ui::TextAlign::Left, kFaint,
             f.alpha * 0.8f, shade);
    } else {
      end = Line(shown, inner, size, ui::TextAlign::Left, kWhite, f.alpha, shade);
    }
    if (focused) {
      const float h = size * fit_.scale;
      const float cy = b.y + b.h / 2;
      dl_.AddLine({end + 1, cy - h * 0.55f}, {end + 1, cy + h * 0.55f}, Rgba(kWhite, f.alpha), std::max(1.5f, fit_.scale * 2));
      dl_.AddRect({b.x, b.y}, {b.Right(), b.Bottom()}, Rgba(kAccent, f.alpha), 6 * fit_.scale, 0, 2);
    }
    dl_.PopClipRect();
  }

  void DrawDropdown(const ui::Dropdown& d, const ui::Node& n, const Box& b, const Frame& f) {
    const float shade = f.shade * (d.interactable ? 1 : kDim);
    const float round = std::min(8 * fit_.scale, b.h / 4);
    if (!n.Has(ui::kImagePart)) {
      dl_.AddRectFilled({b.x, b.y}, {b.Right(), b.Bottom()}, Rgba(kShape, f.alpha, shade), round);
      dl_.AddRect({b.x, b.y}, {b.Right(), b.Bottom()}, Rgba(kShapeEdge, f.alpha, shade), round);
    }
    // The arrow's width is also taken off the space passed for the selected text.
    const float arrow = std::min(b.h * 0.5f, 28 * fit_.scale);
    const float ax = b.Right() - arrow, ay = b.y + b.h / 2, k = arrow / 4;
    dl_.AddTriangleFilled({ax - k * 1.2f, ay - k * 0.6f}, {ax + k * 1.2f, ay - k * 0.6f}, {ax, ay + k * 0.8f},
                          Rgba(kWhite, f.alpha, shade));
    const float size = std::clamp(b.h / fit_.scale * 0.5f, 14.f, 26.f);
    Line(d.Selected(), {b.x + 12 * fit_.scale, b.y, std::max(0.f, b.w - 24 * fit_.scale - arrow), b.h}, size,
         ui::TextAlign::Left, kWhite, f.alpha, shade);
  }

  // One line of text, vertically centred in `box`; returns where it ends.
  // The size, at most `size`, at which `text` takes no more than `width` of
  // the window (never below a readable 10).
  float FittedSize(const std::string& text, float width, float size) {
    // Measures once at full size and shrinks in proportion: size 20 with a text 125 wide in a
    // space of 100 gives 16. At the floor of 10 a long text can still overrun.
    const float px = size * fit_.scale;
    ImFont* font = p_.fonts_.For(px);
    if (!font || px < 1) return size;
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
    return w <= width || w <= 0 ? size : std::max(10.f, size * width / w);
  }

  float Line(const std::string& text, const Box& box, float size, ui::TextAlign align, ui::Color colour, float alpha,
             float shade = 1) {
    const float px = size * fit_.scale;
    ImFont* font = p_.fonts_.For(px);
    // With no font or a size under a pixel nothing is drawn, and the left edge is returned as if
    // the text were empty.
    if (!font || px < 1) return box.x;
    const char* b = text.data();
    const char* e = b + text.size();
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0, b, e).x;
    float x = box.x;
    if (align == ui::TextAlign::Center) x = box.x + (box.w - w) / 2;
    if (align == ui::TextAlign::Right) x = box.Right() - w;
    dl_.AddText(font, px, {x, box.y + (box.h - px) / 2}, Rgba(colour, alpha, shade), b, e);
    // DrawField places its caret at this position.
    return x + w;
  }

  // A text wrapped at its box's width, each line aligned, the block centred
  // in the box's height; plain, never read as markup.
  void Wrapped(const std::string& text, const Box& box, float size, ui::TextAlign align, ui::Color colour, float alpha,
               float shade) {
    const float px = size * fit_.scale;
    ImFont* font = p_.fonts_.For(px);
    if (!font || px < 1 || colour.a * alpha <= 0.002f) return;
    // Never narrower than one font height, so a very thin box doesn't break its text after each
    // letter.
    const float wrap = std::max(box.w, px);
    TextSpan lines[64];
    // The array's size is passed as the limit, so lines past the 64th are not drawn.
    const int count = WrapLines(*font, px, text, wrap, lines, 64);
    const float lineH = px * kLineSpacing;
    // Centres the block, then each line's glyphs in its spacing. Two lines of 20 pixels in a box
    // 100 high have a line height of 23 and start at 27 + 1.5 = 28.5. A block taller than its box
    // overflows evenly at both ends.
    float y = box.y + (box.h - lineH * static_cast<float>(count)) / 2 + (lineH - px) / 2;
    const ImU32 col = Rgba(colour, alpha, shade);
    for (int i = 0; i < count; ++i, y += lineH) {
      const TextSpan& l = lines[i];
      float x = box.x;
      if (align != ui::TextAlign::Left) {
        // Left-aligned lines skip this measuring, as their x is already known.
        const float w = font->CalcTextSizeA(px, FLT_MAX, 0, l.b, l.e).x;
        x = align == ui::TextAlign::Center ? box.x + (box.w - w) / 2 : box.Right() - w;
      }
      dl_.AddText(font, px, {x, y}, col, l.b, l.e);
    }
  }

  CanvasPainter& p_;
  ImDrawList& dl_;
  // The fit and state are borrowed from Paint's arguments, so a visitor must not outlive that
  // call.
  const CanvasFit& fit_;
  const CanvasState& state_;
  ImVec2 white_;
  std::vector<Frame> frames_;
  std::vector<Scope> scopes_;
  std::vector<Box> clips_;
};

void CanvasPainter::Paint(ImDrawList& dl, const std::vector<const ui::Node*>& roots, const CanvasFit& fit,
                          const CanvasState& state) {
  const Box c = fit.CanvasBox();
  dl.PushClipRect({c.x, c.y}, {c.Right(), c.Bottom()}, false);
  // A fresh visitor for each paint starts with empty frame and scope stacks.
  Visitor v(*this, dl, fit, state);
  for (const ui::Node* root : roots)
    if (root) ui::WalkPlaced(*root, v);
  // Runs inside the canvas clip but after the scroll views' clips are gone, so a list can extend
  // past the scroll view holding its drop-down.
  v.DrawOpenList();
  dl.PopClipRect();
}

}  // namespace view
