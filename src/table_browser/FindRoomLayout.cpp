#include "table_browser/TableBrowserLayout.h"

#include <string>
#include <tuple>
#include <vector>

#include "lobby/CommonLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace table_browser {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr const char* kFindRoomScreen = "FindRoom";
constexpr float kRoomTopBar = 90, kRoomBottomBand = 150;
// The card area leaves the arrows beside it: the track takes every press
// inside its rect.
constexpr float kRoomArrowMargin = 110;
constexpr const char* kRoomClasses[] = {"Novice", "Intermediate", "Pro"};

// A rect beside its parent's right edge, (x, y) from the edge's middle.
ui::Place BesideRight(std::string_view path, float x, float y, float w, float h) {
  ui::Place p;
  p.path = path;
  p.anchorMin = p.anchorMax = {1, 0.5f};
  p.pivot = {0, 0.5f};
  p.position = {x, y};
  p.size = {w, h};
  return p;
}

LayoutTables MakeRoomTables(Game game) {
  LayoutTables t;
  auto& p = t.places;
  auto& looks = t.looks;
  // The top bar: back, the chip widget, refresh, the title; the cards need
  // the height under it. (The lobby scene's level badge and button bar stand
  // over the bar's right part.)
  p.push_back(Pin("btnBack", kTopLeft, 20, 12, 72, 68));
  p.push_back(Pin("refreshBtn", kTopLeft, 316, 12, 72, 68));
  p.push_back(Pin("findroomTitle", kTop, 0, 10, 420, 72));

  // The cards between the top bar and the bottom band.
  ui::Place cover;
  cover.path = "hideTable";
  cover.anchorMin = {0, 0};
  cover.anchorMax = {1, 1};
  cover.position = {0, (kRoomBottomBand - kRoomTopBar) / 2};
  cover.size = {-2 * kRoomArrowMargin, -(kRoomTopBar + kRoomBottomBand)};
  p.push_back(cover);
  p.push_back(Cover("hideTable/track"));
  // The cards stand at (gap x k, 0) from the panel's origin, and the track
  // glides the panel so that one of them lies on the centre marker.
  p.push_back(Centred("hideTable/track/panel", 0, 0, 0, 0));
  p.push_back(Centred("hideTable/track/center", 0, 0, 0, 0));
  const float middle = (kRoomBottomBand - kRoomTopBar) / 2;
  p.push_back(Pin("leftClickBtn", kLeft, 20, middle, 72, 96));
  p.push_back(Pin("rightClickBtn", kRight, 20, middle, 72, 96));
  p.push_back(Cover("imgPrevent", 0, true));

  // The bottom band: the classes over the stake slider, the availability
  // switches, the drop-downs.
  ui::Place band;
  band.path = "backgroundBottom";
  band.anchorMin = {0, 0};
  band.anchorMax = {1, 0};
  band.pivot = {0.5f, 0};
  band.size = {0, kRoomBottomBand};
  p.push_back(band);
  for (int i = 0; i < 3; ++i) {
    const float x = 20 + static_cast<float>(i) * 140;
    const std::string button = std::string("btn") + kRoomClasses[i];
    p.push_back(Pin(t.Path(button), kBottomLeft, x, 86, 130, 52));
    p.push_back(Pin(t.Path(std::string("defaultBtn") + kRoomClasses[i]), kBottomLeft, x - 4, 82, 138, 60, true));
    if (game == Game::TPK) {
      const std::string_view caption = t.Path(button + "/text" + kRoomClasses[i]);
      p.push_back(Cover(caption, 6));
      looks.push_back({caption, 20, ui::TextAlign::Center});
    }
  }
  for (const char* slider : {"allSlider", "noviceSlider", "intermediateSlider", "proSlider"}) {
    const std::string s = slider;
    // In from the band's rounded end, by the handle's half at the first step.
    p.push_back(Pin(t.Path(s), kBottomLeft, 44, 24, 286, 40));
    const std::string_view text = t.Path(s + "/" + s + "Text");
    p.push_back(BesideRight(text, 12, 0, 100, 36));
    looks.push_back({text, 22});
  }
  p.push_back(Pin("backgroundAvailableTable", kBottomLeft, 540, 14, 250, 128));
  for (const auto& [button, image, text, y] :
       {std::tuple{"btnAvailableTable", "imgAvailableTableToggleSwitch", "availableText", 84.f},
        std::tuple{"btnAllTable", "imgAllTableToggleSwitch", "allTableText", 24.f}}) {
    const std::string b = button;
    p.push_back(Pin(t.Path(b), kBottomLeft, 550, y, 230, 52));
    p.push_back(Pin(t.Path(b + "/" + image), kLeft, 10, 0, 36, 36));
    const std::string_view label = t.Path(b + "/" + text);
    p.push_back(Pin(label, kLeft, 56, 0, 168, 40));
    looks.push_back({label, 22});
  }
  // A drop-down's icon stands left of it, its arrow over its right end.
  const bool sizes = game != Game::DMS;
  for (const auto& [dropdown, icon, arrow, y] :
       {std::tuple{"speedDropdown", "speedIconToggle", "arrowSpeed", sizes ? 86.f : 54.f},
        std::tuple{"playerDropdown", "playerIconToggle", "arrowPlayer", 24.f}}) {
    if (!sizes && std::string_view(dropdown) == "playerDropdown") continue;
    const std::string d = dropdown;
    p.push_back(Pin(t.Path(d), kBottomRight, 24, y, 220, 52));
    p.push_back(Pin(t.Path(d + "/" + icon), kLeft, -46, 0, 36, 36));
    p.push_back(Pin(t.Path(d + "/" + arrow), kRight, 10, 0, 28, 28));
  }
  return t;
}

void ShowArt(ui::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// ---------------------------------------------------------------- the card

constexpr ui::Vec2 kSeatSize{110, 110};

// Where a seat view's centre stands, seat by seat in the order of the
// card's anchors; each anchor stands its seat's offset above it (the offset
// the card gives the seat view in its anchor).
struct SeatAnchor {
  const char* holder;  // "" for the card itself
  const char* anchor;
  ui::Vec2 at;
};

// Poker: seat 0 at the bottom left, round the table clockwise to seat 8 at
// the bottom right; the two bottom seats' names stand above them, so with
// nine seats those two stand in by quick play, clear of the side seats' names.
const SeatAnchor kPokerAnchors[] = {
    {"ninePlayerObj", "p9_1", {-160, -90}}, {"ninePlayerObj", "p9_2", {-310, 60}},
    {"ninePlayerObj", "p9_3", {-280, 210}}, {"ninePlayerObj", "p9_4", {-140, 210}},
    {"ninePlayerObj", "p9_5", {0, 210}},    {"ninePlayerObj", "p9_6", {140, 210}},
    {"ninePlayerObj", "p9_7", {280, 210}},  {"ninePlayerObj", "p9_8", {310, 60}},
    {"ninePlayerObj", "p9_9", {160, -90}},  {"fivePlayerObj", "p5_1", {-220, -90}},
    {"fivePlayerObj", "p5_2", {-300, 100}}, {"fivePlayerObj", "p5_3", {0, 210}},
    {"fivePlayerObj", "p5_4", {300, 100}},  {"fivePlayerObj", "p5_5", {220, -90}},
};
// QiuQiu: seat 0 at the top, round anticlockwise; the bottom seats' names
// stand above them.
const SeatAnchor kQiuQiuAnchors[] = {
    {"sevenPlayerObj", "p7_1", {0, 210}},   {"sevenPlayerObj", "p7_2", {-250, 210}},
    {"sevenPlayerObj", "p7_3", {-310, 60}}, {"sevenPlayerObj", "p7_4", {-160, -90}},
    {"sevenPlayerObj", "p7_5", {160, -90}}, {"sevenPlayerObj", "p7_6", {310, 60}},
    {"sevenPlayerObj", "p7_7", {250, 210}}, {"fourPlayerObj", "p4_1", {-200, 210}},
    {"fourPlayerObj", "p4_2", {-220, -90}}, {"fourPlayerObj", "p4_3", {220, -90}},
    {"fourPlayerObj", "p4_4", {200, 210}},
};
// Susun: top, right, bottom, left (the seats stand 50, 75, 60 and 75 under
// their anchors).
const SeatAnchor kSusunAnchors[] = {
    {"", "p1", {0, 200}}, {"", "p2", {310, 75}}, {"", "p3", {0, -90}}, {"", "p4", {-310, 75}}};
// Big Two: right, top, left, bottom; with three seats the third moves from
// the left anchor to the bottom middle (330 right and 260 down).
const SeatAnchor kBigTwoAnchors[] = {
    {"", "satu", {310, 70}}, {"", "dua", {0, 230}}, {"", "tiga", {-310, 116}}, {"", "empat", {0, -70}}};

std::span<const SeatAnchor> SeatAnchorsOf(Game game) {
  switch (game) {
    case Game::TPK: return kPokerAnchors;
    case Game::DMQ: return kQiuQiuAnchors;
    case Game::DMS: return kSusunAnchors;
    case Game::BGT: return kBigTwoAnchors;
  }
  return kPokerAnchors;
}

void AddSeatAnchors(LayoutTables& t, Game game) {
  std::string lastHolder;
  for (const SeatAnchor& a : SeatAnchorsOf(game)) {
    std::string path = a.anchor;
    if (*a.holder) {
      if (lastHolder != a.holder) t.places.push_back(Cover(t.Path(a.holder), 0, true));
      lastHolder = a.holder;
      path = std::string(a.holder) + "/" + a.anchor;
    }
    t.places.push_back(Centred(t.Path(path), a.at.x, a.at.y, 0, 0));
  }
}

// The details in the middle of poker and QiuQiu cards: the name, the stake
// and buy-in, the speed, quick play.
void AddMiddleDetails(LayoutTables& t, const char* stakeIcon, const char* stake, const char* speedLine,
                      const char* speed, const char* nameBackground) {
  auto& p = t.places;
  p.push_back(Centred("tableName", 0, 40, 270, 34));
  if (nameBackground) p.push_back(Centred(nameBackground, 0, 40, 284, 42));
  p.push_back(Centred(stakeIcon, -120, 0, 28, 28));
  p.push_back(Centred(stake, -65, 0, 80, 30));
  p.push_back(Centred("minBuyIcon", 10, 0, 28, 28));
  p.push_back(Centred("minBuy", 75, 0, 100, 30));
  if (speedLine) p.push_back(Centred(speedLine, 0, -42, 270, 38));
  p.push_back(Centred("speedIcon", -100, -42, 28, 28));
  p.push_back(Centred(speed, 10, -42, 170, 30));
  p.push_back(Centred("quickPlay", 0, -120, 200, 56));
  p.push_back(Centred("full", 0, -10, 320, 150));
  t.looks.push_back({"tableName", 24, ui::TextAlign::Center});
  t.looks.push_back({stake, 20});
  t.looks.push_back({"minBuy", 20});
  t.looks.push_back({speed, 20, ui::TextAlign::Center});
}

// Susun and Big Two: the seats stand round the middle, so the details take
// two columns beside it, quick play under the middle.
void AddColumnDetails(LayoutTables& t, Game game) {
  auto& p = t.places;
  p.push_back(Centred("tableName", -155, 45, 170, 30));
  t.looks.push_back({"tableName", 22});
  if (game == Game::DMS) {
    p.push_back(Centred("background", -155, 45, 184, 40));
    p.push_back(Centred("stakeIcon", -225, 0, 28, 28));
    p.push_back(Centred("stake", -140, 0, 130, 30));
    p.push_back(Centred("minBuyIcon", 85, 45, 28, 28));
    p.push_back(Centred("minBuy", 170, 45, 130, 30));
    p.push_back(Centred("speedIcon", 85, 0, 28, 28));
    p.push_back(Centred("speedText", 170, 0, 130, 30));
    for (const char* text : {"stake", "minBuy", "speedText"}) t.looks.push_back({text, 20});
  } else {
    p.push_back(Centred("tableDetailBg", 0, 22, 500, 100));
    p.push_back(Centred("betIcon", -225, 0, 28, 28));
    p.push_back(Centred("minBuy", 85, 45, 28, 28));
    p.push_back(Centred("speedIcon", 85, 0, 28, 28));
    for (const char* icon : {"betIcon/label", "minBuy/label", "speedIcon/label"}) {
      p.push_back(BesideRight(icon, 12, 0, 130, 30));
      t.looks.push_back({icon, 20});
    }
  }
  p.push_back(Centred("quickPlay", 0, -45, 150, 50));
  p.push_back(Centred("full", 0, 10, 320, 150));
}

LayoutTables MakeCardTables(Game game) {
  LayoutTables t;
  switch (game) {
    case Game::TPK: AddMiddleDetails(t, "bigBlindIcon", "bigBlind", "speedAndPlayerBg", "speedText", nullptr); break;
    case Game::DMQ: AddMiddleDetails(t, "stakeIcon", "stake", nullptr, "speed", "bgTop"); break;
    case Game::DMS:
    case Game::BGT: AddColumnDetails(t, game); break;
  }
  AddSeatAnchors(t, game);
  return t;
}

// The seat view: its plate, the sit mark and the avatar in their frames, a
// button over the whole seat (its picture clear: the seat shows through),
// the label under the avatar.
LayoutTables MakeSeatTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(Cover("seatBackground"));
  p.push_back(Cover("seat"));
  p.push_back(Centred("seat/sit", 0, 0, 88, 88));
  p.push_back(Centred("seat/mask", 0, 0, 92, 92));
  p.push_back(Cover("seat/mask/avatar"));
  p.push_back(Centred("seat/border", 0, 0, 100, 100));
  p.push_back(Cover("seat/btnSit"));
  p.push_back(Centred("seat/label", 0, -72, 136, 28));
  t.looks.push_back({"seat/label", 18, ui::TextAlign::Center});
  return t;
}

}  // namespace

void ApplyFindRoomLayout(ui::Node& object, ui::Node& panelRoot, Game game) {
  ApplyScreen(object, panelRoot, TablesOfGame<MakeRoomTables>(game), kFindRoomScreen);
  // The backgrounds are drawn first, under what they hold: the bottom band
  // under the controls, the plate under each class button and under the
  // availability switches.
  if (ui::Node* switches = panelRoot.FindChild("backgroundAvailableTable"))
    if (ui::Node* first = panelRoot.FindChild("btnAvailableTable"))
      switches->SetSiblingIndex(static_cast<size_t>(first->SiblingIndex()));
  for (const char* c : kRoomClasses)
    if (ui::Node* plate = panelRoot.FindChild(std::string("defaultBtn") + c))
      if (ui::Node* button = panelRoot.FindChild(std::string("btn") + c))
        plate->SetSiblingIndex(static_cast<size_t>(button->SiblingIndex()));
  if (ui::Node* band = panelRoot.FindChild("backgroundBottom")) band->SetAsFirstSibling();
  // The window draws a slider's track, fill and handle and a drop-down's
  // list and marks itself: the views for their pictures stay hidden.
  const char* sliders[] = {"noviceSlider", "intermediateSlider", "proSlider"};
  for (int i = 0; i < 3; ++i)
    if (ui::Node* slider = panelRoot.FindChild(sliders[i]))
      for (const char* part : {"sliderBackground", "sliderFill", "handle"})
        ShowArt(slider->FindChild(std::string(part) + kRoomClasses[i]), false);
  // Its arrow too: the window's own mark stands there, and two read as a smudge.
  for (const auto& [dropdown, arrow] :
       {std::pair{"speedDropdown", "arrowSpeed"}, std::pair{"playerDropdown", "arrowPlayer"}})
    if (ui::Node* d = panelRoot.FindChild(dropdown))
      for (const char* part : {"list", "checked", "unchecked", arrow}) ShowArt(d->FindChild(part), false);
}

ui::Vec2 TableCardSize(Game game) { return game == Game::BGT ? ui::Vec2{760, 480} : ui::Vec2{760, 440}; }

void ApplyTableCardLayout(ui::Node& card, Game game) {
  card.rect.size = TableCardSize(game);
  TablesOfGame<MakeCardTables>(game).ApplyTo(card, "TableCard");
  // Backgrounds under the details they hold.
  for (const char* plate : {"speedAndPlayerBg", "bgTop", "background", "tableDetailBg"})
    if (ui::Node* n = card.FindChild(plate)) n->SetAsFirstSibling();
}

void ApplySeatLayout(ui::Node& seat, bool labelRaised) {
  static const LayoutTables tables = MakeSeatTables();
  seat.rect.size = kSeatSize;
  tables.ApplyTo(seat, "TableCard seat");
  // A raised label mirrors the one under the seat: as far over its top edge.
  if (labelRaised)
    if (ui::Node* label = seat.Find("seat/label")) label->rect.position.y = -label->rect.position.y;
  if (ui::Node* button = seat.Find("seat/btnSit"))
    if (auto* image = button->Get<ui::Image>()) image->color.a = 0;
}

}  // namespace table_browser
