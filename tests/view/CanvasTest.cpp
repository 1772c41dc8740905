#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "support/TurnedCard.h"
#include "view/Canvas.h"
#include "view/CanvasControls.h"
#include "view/Textures.h"

namespace {
namespace ui = platform::ui;
using ui::Vec2;
using view::Box;

// Pictures for the painter without a GL context: every sprite with pixels is
// texture 7.
class FakeTextures : public view::TextureSource {
 public:
  unsigned Texture(const ui::Sprite&) override { return 7; }
};

// A Dear ImGui frame of the given size with the default font, for painting
// into its background draw list.
class ImGuiFrame {
 public:
  ImGuiFrame(float w, float h) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    font = io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int tw = 0, th = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
    io.DisplaySize = {w, h};
    io.DeltaTime = 1.f / 60;
    // Outlines from plain vertices, so that only text uses the font's texture.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    ImGui::NewFrame();
  }
  ~ImGuiFrame() {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  ImDrawList& List() { return *ImGui::GetBackgroundDrawList(); }
  // The next frame, its draw list empty.
  void Next() {
    ImGui::EndFrame();
    ImGui::NewFrame();
  }
  // The box around every vertex drawn, and whether any came from the font.
  Box Drawn(bool* text = nullptr) {
    const ImDrawList& dl = List();
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    float lx = 1e9f, ly = 1e9f, hx = -1e9f, hy = -1e9f;
    if (text) *text = false;
    for (const ImDrawVert& v : dl.VtxBuffer) {
      lx = std::min(lx, v.pos.x);
      ly = std::min(ly, v.pos.y);
      hx = std::max(hx, v.pos.x);
      hy = std::max(hy, v.pos.y);
      if (text && (v.uv.x != white.x || v.uv.y != white.y)) *text = true;
    }
    return {lx, ly, hx - lx, hy - ly};
  }
  ImFont* font = nullptr;
};

::testing::AssertionResult Near(const Box& b, float x, float y, float w, float h, float eps = 1.1f) {
  auto near = [eps](float a, float c) { return std::abs(a - c) <= eps; };
  if (near(b.x, x) && near(b.y, y) && near(b.w, w) && near(b.h, h)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "box " << b.x << ", " << b.y << " " << b.w << " x " << b.h;
}

// A 1920 x 1200 window: the 1280 x 720 canvas grows by 1.5 to 1920 x 1080,
// with bars of 60 above and below.
class CanvasTest : public testing::Test {
 protected:
  int lastPictures = 0;
  void SetUp() override {
    platform::Log::SetEnabled(false);
    rt.RegisterScene("S", [this](platform::Scene& s) {
      fixture.Build(s);
      panel = fixture.panel;
      card = fixture.card;
      card->Add<ui::Button>().onClick.Add([this] { ++cardClicks; });
    });
    rt.LoadScene("S");
  }
  void TearDown() override {
    ui::SpriteLibrary::Reset();
    platform::Log::SetEnabled(true);
  }
  void Click(float x, float y) {
    controls.PointerDown(rt, fit, x, y);
    controls.PointerUp(rt, fit, x, y);
  }

  platform::Runtime rt;
  view::CanvasFit fit = view::CanvasFit::Of(1920, 1200);
  view::CanvasControls controls;
  FakeTextures textures;
  test::TurnedCard fixture;
  ui::Node* panel = nullptr;
  ui::Node* card = nullptr;
  int cardClicks = 0;
};

TEST_F(CanvasTest, ATurnedNodeUnderAScaledParentIsDrawnAndPressedAtItsWindowBox) {
  EXPECT_FLOAT_EQ(fit.scale, 1.5f);
  EXPECT_FLOAT_EQ(fit.top, 60);
  // The card's world box 520..580 x 210..250, in the window: x from
  // (520 + 640) x 1.5, y from 60 + (360 - 250) x 1.5.
  EXPECT_TRUE(Near(fit.WindowBox(card->WorldRect()), 1740, 225, 90, 60));

  panel->Get<ui::Image>()->enabled = false;
  {
    ImGuiFrame frame(1920, 1200);
    view::CanvasPainter painter(textures, {{frame.font}});
    card->FindChild("Label")->SetActive(false);
    painter.Paint(frame.List(), view::CanvasRoots(rt), fit, {});
    EXPECT_TRUE(Near(frame.Drawn(), 1740, 225, 90, 60)) << "the card's plain shape, turned with it";
  }

  Click(1815, 240);  // inside the turned card, outside where it would stand unturned
  EXPECT_EQ(cardClicks, 1) << "the label over the card takes no pointer; the card's button does";
  Click(1770, 330);  // where the unturned card would be
  Click(1740 + 90 + 3, 255);
  EXPECT_EQ(cardClicks, 1) << "beside the card nothing is pressed";

  // A popup's backdrop over the whole canvas blocks the card under it.
  ui::Node& popup = rt.CurrentScene().AddObject("Popup");
  popup.rect.anchorMin = ui::kStretchMin;
  popup.rect.anchorMax = ui::kStretchMax;
  popup.rect.size = {0, 0};
  popup.Add<ui::Image>().color = {0, 0, 0, 0.6f};
  Click(1815, 240);
  EXPECT_EQ(cardClicks, 1) << "the backdrop takes the press";
  popup.SetActive(false);
  Click(1815, 240);
  EXPECT_EQ(cardClicks, 2);
}

TEST_F(CanvasTest, AnImageDrawsItsPictureFromTheLibraryOrAPlainShapeWithoutItsNameAndIsClippedByItsFill) {
  panel->SetActive(false);
  ui::Node& bar = rt.CurrentScene().AddObject("Bar");
  bar.rect.size = {200, 40};  // window 300 x 60 at (810, 570)
  auto& image = bar.Add<ui::Image>("bar_fill");
  // One painter for every frame: it remembers the library's answers until
  // the library changes.
  ImGuiFrame frame(1920, 1200);
  view::CanvasPainter painter(textures, {{frame.font}});
  const auto paint = [&](bool* text = nullptr) {
    frame.Next();
    painter.Paint(frame.List(), view::CanvasRoots(rt), fit, {});
    const ImDrawList& dl = frame.List();
    int pictures = 0;
    for (const ImDrawCmd& c : dl.CmdBuffer)
      if (c.TextureId == reinterpret_cast<ImTextureID>(static_cast<intptr_t>(7)) && c.ElemCount > 0) ++pictures;
    lastPictures = pictures;
    return frame.Drawn(text);
  };

  bool text = true;
  EXPECT_TRUE(Near(paint(&text), 810, 570, 300, 60));
  EXPECT_FALSE(text) << "a sprite with no picture shows no text, its name least of all";
  EXPECT_EQ(lastPictures, 0);
  EXPECT_EQ(ui::SpriteLibrary::Missing(), std::vector<std::string>{"bar_fill"});

  auto pixels = std::make_shared<const std::vector<uint8_t>>(16, 255);
  ui::SpriteLibrary::Add("bar_fill", std::make_shared<ui::Sprite>(ui::Sprite{"bar_fill", 2, 2, pixels}));
  struct Case {
    const char* what;
    ui::FillMethod method;
    int origin;
    float amount;
    Box box;
  };
  const Case cases[] = {
      {"whole", ui::FillMethod::Horizontal, 0, 1, {810, 570, 300, 60}},
      {"a bar a quarter full from the left", ui::FillMethod::Horizontal, 0, 0.25f, {810, 570, 75, 60}},
      {"from the right", ui::FillMethod::Horizontal, 1, 0.25f, {1035, 570, 75, 60}},
      {"from the bottom", ui::FillMethod::Vertical, 0, 0.5f, {810, 600, 300, 30}},
      // A timer from the top, clockwise: a quarter is the top-right quarter.
      {"a timer a quarter round from the top", ui::FillMethod::Radial360, 2, 0.25f, {960, 570, 150, 30}},
      {"three quarters round from the top", ui::FillMethod::Radial360, 2, 0.75f, {810, 570, 300, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    EXPECT_TRUE(Near(paint(), c.box.x, c.box.y, c.box.w, c.box.h));
    EXPECT_EQ(lastPictures, 1) << "the library's picture";
  }
  image.fillAmount = 0;
  paint();
  EXPECT_EQ(lastPictures, 0) << "an empty fill shows nothing";
}

TEST_F(CanvasTest, ATextIsDrawnAtItsFontSizeTimesItsNodesWorldScale) {
  panel->SetActive(false);
  // A caption on a button shrunk to half, as a popup growing in or a small
  // badge holds it: its words shrink with it and stay inside its box.
  ui::Node& holder = rt.CurrentScene().AddObject("Holder");
  holder.rect.size = {400, 100};
  ui::Node& label = holder.AddChild("Label");
  label.rect.anchorMin = ui::kStretchMin;
  label.rect.anchorMax = ui::kStretchMax;
  label.rect.size = {0, 0};
  auto& text = label.Add<ui::Text>();
  text.text = "MMMM";
  text.fontSize = 40;
  ImGuiFrame frame(1920, 1200);
  view::CanvasPainter painter(textures, {{frame.font}});
  const auto drawnText = [&] {
    frame.Next();
    painter.Paint(frame.List(), view::CanvasRoots(rt), fit, {});
    bool any = false;
    const Box b = frame.Drawn(&any);
    EXPECT_TRUE(any);
    return b;
  };
  const Box whole = drawnText();
  holder.rect.scale = {0.5f, 0.5f};
  const Box half = drawnText();
  EXPECT_NEAR(half.w, whole.w / 2, 2) << "the words are half as wide";
  EXPECT_NEAR(half.h, whole.h / 2, 2) << "and half as high";
  // The holder's window box at half scale: 300 x 75 about the centre.
  EXPECT_LE(half.w, 300);
  EXPECT_GE(half.x, 960 - 150);
}

TEST_F(CanvasTest, TheWidgetsMeasureATextAsTheCanvasDrawsIt) {
  panel->SetActive(false);
  // A plate the game sizes to its text's width (a badge, a jackpot plate)
  // must hold the words the window draws in its own font, where "WWWW" is
  // far wider than "iiii" (counted as characters, both would be 80 wide).
  ImGuiFrame frame(1280, 720);
  ImFontAtlas atlas;
  const view::CanvasFonts fonts = view::CanvasFonts::AddTo(atlas);
  if (fonts.fonts.empty()) GTEST_SKIP() << "the window's font file is missing";
  atlas.Build();
  ui::Node& label = rt.CurrentScene().AddObject("Label");
  auto& text = label.Add<ui::Text>();
  text.text = "WWWW";
  text.fontSize = 40;
  fonts.MeasureTexts();
  const float measured = text.PreferredWidth();
  label.rect.size = {measured + 40, 60};
  view::CanvasPainter painter(textures, fonts);
  painter.Paint(frame.List(), view::CanvasRoots(rt), view::CanvasFit::Of(1280, 720), {});
  EXPECT_NEAR(frame.Drawn().w, measured, 3);
  EXPECT_LT(ui::Text::Measure("iiii", 40), measured / 2);
  ui::Text::SetMeasurer({});
}

TEST_F(CanvasTest, AnEmptyFieldsHintLongerThanTheFieldIsDrawnWholeInsideIt) {
  panel->SetActive(false);
  // The forgot-password form's hint says again what its form asks for, in
  // words far wider than its field.
  ui::Node& form = rt.CurrentScene().AddObject("Form");
  ui::InputField& field = ui::AddInput(form, "email");
  field.GetNode().rect.size = {300, 60};
  field.GetNode().Get<ui::Image>()->enabled = false;  // only the words are drawn
  const std::string hint = "Masukkan email untuk mengatur ulang kata sandi";
  field.placeholder = hint;
  ImGuiFrame frame(1920, 1200);
  view::CanvasPainter painter(textures, {{frame.font}});
  painter.Paint(frame.List(), view::CanvasRoots(rt), fit, {});
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  size_t glyphCorners = 0;
  float right = 0;
  for (const ImDrawVert& v : frame.List().VtxBuffer)
    if (v.uv.x != white.x || v.uv.y != white.y) {
      ++glyphCorners;
      right = std::max(right, v.pos.x);
    }
  const auto letters = static_cast<size_t>(std::count_if(hint.begin(), hint.end(), [](char c) { return c != ' '; }));
  EXPECT_EQ(glyphCorners, 4 * letters) << "every letter is drawn";
  EXPECT_LE(right, 960 + 150 * 1.5f) << "inside the field's right edge";
}

// Records the drags that reach it.
struct DragLog {
  std::vector<std::string> events;
  std::vector<Vec2> at;
  void Watch(ui::DragHandler& h) {
    h.onBeginDrag.Add([this](Vec2 p) { Note("begin", p); });
    h.onDrag.Add([this](Vec2 p) { Note("drag", p); });
    h.onEndDrag.Add([this](Vec2 p) { Note("end", p); });
  }
  void Note(const char* e, Vec2 p) {
    events.push_back(e);
    at.push_back(p);
  }
};

TEST_F(CanvasTest, APointerDragReachesTheHandlerWithCanvasPositionsAndPressesNothing) {
  // A tile at the canvas's centre (window 960, 600) with a button on it; a
  // drag handler on the tile's holder above it takes drags from the tile.
  panel->SetActive(false);
  ui::Node& holder = rt.CurrentScene().AddObject("Tiles");
  DragLog log;
  log.Watch(holder.Add<ui::DragHandler>());
  ui::Node& tile = holder.AddChild("tile");
  tile.rect.size = {60, 90};
  tile.Add<ui::Image>();
  int clicks = 0;
  tile.Add<ui::Button>().onClick.Add([&] { ++clicks; });

  controls.PointerDown(rt, fit, 960, 600);
  controls.PointerMove(rt, fit, 963, 600);
  EXPECT_TRUE(log.events.empty()) << "a few pixels are still a press";
  controls.PointerMove(rt, fit, 990, 570);
  controls.PointerMove(rt, fit, 1110, 450);
  controls.PointerUp(rt, fit, 1110, 450);
  EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
  ASSERT_EQ(log.at.size(), 4u);
  EXPECT_EQ(log.at[0], (Vec2{20, 20})) << "canvas units: 30 window pixels right and up are 20";
  EXPECT_EQ(log.at[2], (Vec2{100, 100}));
  EXPECT_EQ(log.at[3], (Vec2{100, 100}));
  EXPECT_EQ(clicks, 0) << "a drag is no press";

  Click(960, 600);
  EXPECT_EQ(clicks, 1);

  // Down on nothing, then over the tile and up there: nobody hears of it.
  log.events.clear();
  controls.PointerDown(rt, fit, 100, 100);
  controls.PointerMove(rt, fit, 960, 600);
  controls.PointerUp(rt, fit, 960, 600);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, DraggingAListScrollsItsContentAndPastTheTopPullsIt) {
  // A list of 400 rows of 10 (4000 high) in a 100-high viewport.
  panel->SetActive(false);
  ui::Node& list = rt.CurrentScene().AddObject("List");
  list.rect.size = {300, 100};
  list.Add<ui::Image>();
  auto& sv = list.Add<ui::ScrollView>();
  ui::Node& content = list.AddChild("Content");
  content.rect.anchorMin = {0, 1};
  content.rect.anchorMax = {1, 1};
  content.rect.pivot = {0.5f, 1};
  content.rect.size = {0, 0};
  content.Add<ui::LayoutGroup>().cellSize = {0, 10};
  for (int i = 0; i < 400; ++i) content.AddChild("row").Add<ui::Image>();
  sv.content = &content;
  float pulled = 0;
  int ends = 0;
  sv.onDrag.Add([&] { pulled = std::min(pulled, content.rect.position.y); });
  sv.onEndDrag.Add([&] { ++ends; });

  // Up by 390 canvas units (585 window pixels): a tenth of the 3900 it scrolls.
  controls.PointerDown(rt, fit, 960, 640);
  controls.PointerMove(rt, fit, 960, 55);
  controls.PointerUp(rt, fit, 960, 55);
  EXPECT_NEAR(sv.VerticalNormalizedPosition(), 0.9f, 1e-4f);
  EXPECT_EQ(ends, 1);

  // Down from the top: the content is pulled below it.
  sv.SetVerticalNormalizedPosition(1);
  controls.PointerDown(rt, fit, 960, 570);
  controls.PointerMove(rt, fit, 960, 630);
  controls.PointerUp(rt, fit, 960, 630);
  EXPECT_NEAR(pulled, -40, 1e-3f) << "60 window pixels down past the top pull the content 40";
  EXPECT_EQ(content.rect.position.y, 0) << "let go, it springs back";

  // The wheel over the list scrolls it.
  controls.Wheel(rt, fit, 960, 600, 0, -1);
  EXPECT_LT(sv.VerticalNormalizedPosition(), 1);
}

}  // namespace
