/*
 * Draws a finished Layout through ImGui draw lists and reads no input itself: hover, press and
 * focus come in as arguments. Paint opens one window over the whole display, then a child area for
 * each region, and sets clip, fade and dimming before DrawWidget turns a widget's box into shapes
 * by its kind. Col looks colours up at the moment of drawing, so they carry the alpha then in
 * force, and the push and pop calls have to stay paired around them.
 */
#include "view/Painter.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "view/Textures.h"

namespace view {
namespace ui = platform::ui;

namespace {
ImVec2 Min(const Box& b) { return {b.x, b.y}; }
ImVec2 Max(const Box& b) { return {b.Right(), b.Bottom()}; }
ImU32 Col(ImGuiCol c) { return ImGui::GetColorU32(c); }

ImTextureID TexId(unsigned t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)); }

// Plain text from `begin`, never parsed for markup or format specifiers.
void Label(ImDrawList& dl, ImVec2 pos, ImU32 col, const std::string& text, float wrap = 0) {
  dl.AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos, col, text.data(), text.data() + text.size(), wrap);
}

std::string Masked(const ui::InputField& f) {
  const bool hidden = f.contentType == ui::ContentType::Password || f.contentType == ui::ContentType::Pin;
  if (!hidden) return f.GetText();
  size_t points = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them gives one star per code
  // point: "é1" is three bytes and shows as two stars.
  for (unsigned char c : f.GetText())
    if ((c & 0xC0) != 0x80) ++points;
  return std::string(points, '*');
}
}  // namespace

unsigned Painter::PictureOf(const Node& node) {
  const auto* im = node.Get<ui::Image>();
  return im && im->enabled && im->sprite ? textures_.Texture(*im->sprite) : 0;
}

void Painter::Paint(const Layout& layout, const Hit& hover, const Node* held, const ui::InputField* focused) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  const ImGuiWindowFlags still = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings;
  ImGui::Begin("##scene", nullptr,
               still | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing);
  const auto& regions = layout.Regions();
  for (size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    // Child areas draw in the order they are begun: later regions on top.
    ImGui::SetCursorScreenPos(Min(r.box));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetStyleColorVec4(r.node ? ImGuiCol_WindowBg : ImGuiCol_PopupBg));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});  // the layout pads; ImGui would clip the edges
    // The ID is the region's place in the list plus one, because ImGui does not accept 0 as a
    // child's ID.
    ImGui::BeginChild(static_cast<ImGuiID>(i + 1), {r.box.w, r.box.h}, true, still);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    // Lowers the style alpha until the matching EndDisabled, which fades the title and the
    // widgets' colours of a region under a popup.
    if (r.blocked) ImGui::BeginDisabled();
    if (r.node) {
      const Box content = r.Content(m_);
      if (unsigned tex = PictureOf(*r.node)) dl.AddImage(TexId(tex), {r.box.x, content.y - m_.regionPadding}, Max(r.box));
      dl.AddRectFilled(Min(r.box), {r.box.Right(), r.box.y + m_.titleHeight},
                       Col(r.blocked ? ImGuiCol_TitleBg : ImGuiCol_TitleBgActive));
      Label(dl, {r.box.x + m_.regionPadding, r.box.y + (m_.titleHeight - m_.lineHeight) / 2}, Col(ImGuiCol_Text), r.title);
    }
    for (const Widget& w : r.widgets) {
      // Leaves before anything is pushed, so a widget with nothing to show cannot unbalance the
      // stacks below.
      if (w.clip.w <= 0 || w.clip.h <= 0) continue;
      // Passing true intersects with the area's own clip, so a widget's clip can narrow what shows
      // but never widen it.
      ImGui::PushClipRect(Min(w.clip), Max(w.clip), true);
      ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * w.alpha);
      // A blocked region is already dimmed as a whole, so its widgets are not dimmed one by one.
      const bool dim = w.Interactive() && !w.enabled && !r.blocked;
      if (dim) ImGui::BeginDisabled();
      // Compares addresses, so the hit has to point into this same layout, not into a copy or an
      // earlier one.
      const bool hovered = hover.widget == &w;
      // The pressed look lasts only while the pointer stays over the widget. Testing hovered also
      // matters for an option list, whose options read their drop-down from the node and so can
      // share it.
      DrawWidget(w, hovered, held == w.node && hovered, focused);
      if (dim) ImGui::EndDisabled();
      ImGui::PopStyleVar();
      ImGui::PopClipRect();
    }
    if (r.blocked) ImGui::EndDisabled();
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
  }
  ImGui::End();
}

void Painter::DrawWidget(const Widget& w, bool hovered, bool held, const ui::InputField* focused) {
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  const ImGuiStyle& style = ImGui::GetStyle();
  const float fp = m_.framePadding, round = style.FrameRounding;
  const ImVec2 a = Min(w.box), b = Max(w.box);
  const float textY = w.box.y + (w.box.h - m_.lineHeight) / 2;
  const ImU32 text = Col(ImGuiCol_Text), faint = Col(ImGuiCol_TextDisabled);
  const ImU32 frame = Col(held ? ImGuiCol_FrameBgActive : hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg);

  switch (w.kind) {
    case WidgetKind::Text: Label(dl, a, text, w.label, m_.wrapWidth); break;
    case WidgetKind::Button: {
      dl.AddRectFilled(a, b, Col(held ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button), round);
      if (unsigned tex = PictureOf(*w.node)) dl.AddImage(TexId(tex), a, b);
      const float tw = m_.Measure(w.label).x;
      // A caption wider than the button keeps its start in view: a width of 100 with a text of 140
      // would start at -20, so the padding wins and the excess runs off to the right.
      Label(dl, {std::max(w.box.x + fp, w.box.x + (w.box.w - tw) / 2), textY}, text, w.label);
      break;
    }
    case WidgetKind::Toggle: {
      const float side = m_.FrameHeight();
      const float top = w.box.y + (w.box.h - side) / 2;
      dl.AddRectFilled({a.x, top}, {a.x + side, top + side}, frame, round);
      const auto* t = w.node->Get<ui::Toggle>();
      if (t && t->IsOn()) dl.AddRectFilled({a.x + fp, top + fp}, {a.x + side - fp, top + side - fp}, Col(ImGuiCol_CheckMark), round);
      Label(dl, {a.x + side + m_.spacing, textY}, text, w.label);
      break;
    }
    case WidgetKind::Input: {
      const auto* f = w.node->Get<ui::InputField>();
      const bool isFocused = f && f == focused;
      dl.AddRectFilled(a, b, isFocused ? Col(ImGuiCol_FrameBgActive) : frame, round);
      if (isFocused) dl.AddRect(a, b, Col(ImGuiCol_NavHighlight), round);
      const std::string shown = f ? Masked(*f) : std::string();
      if (shown.empty()) Label(dl, {a.x + fp, textY}, faint, w.label);
      else Label(dl, {a.x + fp, textY}, text, shown);
      if (isFocused) {
        // Measures the shown text, not the field's, so in a masked field the caret stands right
        // after the last star.
        const float x = a.x + fp + m_.Measure(shown).x + 1;
        dl.AddLine({x, textY}, {x, textY + m_.lineHeight}, text);
      }
      break;
    }
    case WidgetKind::Slider: {
      dl.AddRectFilled(a, b, frame, round);
      const auto* s = w.node->Get<ui::Slider>();
      const float t = s ? std::clamp(s->NormalizedValue(), 0.f, 1.f) : 0;
      // With the default metrics the grab is 24 / 2 + 4 = 16 wide. The cap at the box's width
      // keeps the travel from going negative: a box of 220 leaves 204, so a t of 0.5 puts the grab
      // 102 from the left edge.
      const float grab = std::min(w.box.w, m_.FrameHeight() / 2 + fp);
      const float x = a.x + t * (w.box.w - grab);
      dl.AddRectFilled({x, a.y + 2}, {x + grab, b.y - 2}, Col(held ? ImGuiCol_SliderGrabActive : ImGuiCol_SliderGrab), round);
      Label(dl, {w.box.x + (w.box.w - m_.Measure(w.label).x) / 2, textY}, text, w.label);
      break;
    }
    case WidgetKind::Dropdown: {
      const float side = m_.FrameHeight();
      dl.AddRectFilled(a, b, frame, round);
      dl.AddRectFilled({b.x - side, a.y}, b, Col(hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button), round);
      const float cx = b.x - side / 2, cy = a.y + w.box.h / 2, k = m_.lineHeight / 4;
      dl.AddTriangleFilled({cx - k, cy - k / 2}, {cx + k, cy - k / 2}, {cx, cy + k / 2}, text);
      Label(dl, {a.x + fp, textY}, text, w.label);
      break;
    }
    case WidgetKind::Option: {
      const auto* d = w.node->Get<ui::Dropdown>();
      if (hovered) dl.AddRectFilled(a, b, Col(ImGuiCol_HeaderHovered));
      else if (d && d->Value() == w.option) dl.AddRectFilled(a, b, Col(ImGuiCol_Header));
      Label(dl, {a.x + fp, textY}, text, w.label);
      break;
    }
    case WidgetKind::Scroll: {
      dl.AddRect(a, b, Col(ImGuiCol_Border), round);
      const auto* sv = w.node->Get<ui::ScrollView>();
      if (sv && w.contentHeight > w.box.h) {
        // The grab shows the visible share of the content: a box 240 high over content of 480
        // gives 120, and very long content still leaves a grab as tall as the bar is wide.
        const float barW = style.ScrollbarSize / 2, grabH = std::max(barW, w.box.h * w.box.h / w.contentHeight);
        // The position runs from 1 at the top to 0 at the bottom, so it is turned round to get an
        // offset that grows downwards.
        const float y = a.y + (1 - sv->VerticalNormalizedPosition()) * (w.box.h - grabH);
        dl.AddRectFilled({b.x - barW, a.y}, b, Col(ImGuiCol_ScrollbarBg));
        dl.AddRectFilled({b.x - barW, y}, {b.x, y + grabH}, Col(ImGuiCol_ScrollbarGrab), style.ScrollbarRounding);
      }
      break;
    }
    case WidgetKind::Picture: {
      const auto* im = w.node->Get<ui::Image>();
      const float fill = im ? std::clamp(im->fillAmount, 0.f, 1.f) : 1;
      if (unsigned tex = PictureOf(*w.node)) {
        // The texture coordinates stop at the same share as the box, so a partly filled image is
        // cut off at the right and not squeezed.
        dl.AddImage(TexId(tex), a, {a.x + w.box.w * fill, b.y}, {0, 0}, {fill, 1});
        break;
      }
      // No picture loaded: a box with the sprite's name, filled as far as the image is.
      dl.AddRectFilled(a, b, Col(ImGuiCol_FrameBg), round);
      if (fill < 1) dl.AddRectFilled(a, {a.x + w.box.w * fill, b.y}, Col(ImGuiCol_PlotHistogram), round);
      dl.AddRect(a, b, Col(ImGuiCol_Border), round);
      Label(dl, {std::max(a.x + fp, w.box.x + (w.box.w - m_.Measure(w.label).x) / 2), textY}, faint, w.label);
      break;
    }
    case WidgetKind::Frame: {
      if (unsigned tex = PictureOf(*w.node)) dl.AddImage(TexId(tex), a, b);
      dl.AddRect(a, b, Col(ImGuiCol_Border), round);
      Label(dl, {a.x + fp, a.y}, faint, w.label);
      break;
    }
  }
}

}  // namespace view
