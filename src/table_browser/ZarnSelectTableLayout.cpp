#include "table_browser/TableBrowserLayout.h"

#include <string>

#include "lobby/CommonLayout.h"
#include "platform/ui/Build.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_browser/TableListLogic.h"

namespace table_browser {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr const char* kListScreen = "SelectTable";
constexpr float kListSideX = 20, kListSideWidth = 280;  // the filters' column
constexpr float kListX = 320, kListTopBar = 100;    // the list's left edge, the header's top
constexpr float kListHeaderHeight = 52, kListFooterHeight = 110;
constexpr float kListFilterHeight = 124, kListFilterGap = 10;  // one filter: its labels over its slider
constexpr float kListSliderWidth = 220;

const TableListColumn& ListColumn(int i) { return kTableListColumns[i]; }
float ListColumnCentre(int i) { return ListColumn(i).left + ListColumn(i).width / 2; }

// A filter at row `index` of the filters' column: its labels over the
// positions of its slider, the slider under them.
void AddListFilter(LayoutTables& t, const std::string& filter, const char* slider,
               std::initializer_list<const char*> labels, int index) {
  const float top = 10 + static_cast<float>(index) * (kListFilterHeight + kListFilterGap);
  t.places.push_back(Pin(t.Path(filter), kTop, 0, top, kListSideWidth - 20, kListFilterHeight));
  t.places.push_back(Pin(t.Path(filter + "/" + slider), kBottom, 0, 16, kListSliderWidth, 40));
  // Big Two's size filter has only its "all" label, at the first position.
  // The end labels line up with the slider's ends, the middle one with its
  // middle; Big Two's size filter has only its "all" label, at the start.
  const size_t last = labels.size() - 1;
  const float width = labels.size() > 2 ? 84 : 124, edge = kListSliderWidth / 2 + 10;
  size_t i = 0;
  for (const char* label : labels) {
    const std::string_view path = t.Path(filter + "/" + label);
    const bool first = i == 0, end = i == last && i > 0;
    const float x = first ? -edge + width / 2 : end ? edge - width / 2 : 0;
    t.places.push_back(Pin(path, kTop, x, 14, width, 34));
    t.looks.push_back({path, 20, first ? ui::TextAlign::Left : end ? ui::TextAlign::Right : ui::TextAlign::Center});
    ++i;
  }
}

LayoutTables MakeListTables(Game game) {
  LayoutTables t;
  auto& p = t.places;
  auto& looks = t.looks;
  p.push_back(Cover("imgBackround"));
  // The top bar: back, the chip widget, the screen's icon; the lobby
  // scene's level badge and button bar take the rest of it.
  p.push_back(Pin("btnBack", kTopLeft, 20, 14, 72, 68));
  p.push_back(Pin("iconSelectTable", kTopLeft, 320, 12, 170, 72));

  // The filters' column: the three classes over the sliders, each as wide
  // as its longest name needs.
  constexpr float kClassWidths[] = {76, 124, 64}, kClassGap = 8;
  float classX = kListSideX;
  for (int i = 0; i < 3; ++i) {
    const char* classes[] = {"btnNovice", "btnIntermediate", "btnPro"};
    p.push_back(Pin(classes[i], kTopLeft, classX, kListTopBar, kClassWidths[i], 56));
    classX += kClassWidths[i] + kClassGap;
    const char* captions[] = {"btnNovice/txtNovice", "btnIntermediate/txtIntermediate", "btnPro/txtPro"};
    p.push_back(Cover(captions[i], 4));
    looks.push_back({captions[i], 17, ui::TextAlign::Center});
  }
  const float filtersTop = kListTopBar + 66;
  p.push_back(Pin("groupFilter", kTopLeft, kListSideX, filtersTop, kListSideWidth, 720 - filtersTop - 10));
  AddListFilter(t, "groupFilter/filterSpeed", "sliderSpeed", {"lblAllSpeed", "lblSpeedNormal", "lblSpeedFast"}, 0);
  int next = 1;
  if (HasSizeFilter(game)) {
    if (game == Game::DMQ)
      AddListFilter(t, "groupFilter/filterPlayer", "sliderPlayer", {"labelAllPlayer", "lblPlayer4", "lblPlayer7"}, next);
    else if (game == Game::TPK)
      AddListFilter(t, "groupFilter/filterPlayer", "sliderPlayer", {"lblAllPlayer", "lblPlayer5", "lblPlayer9"}, next);
    else
      AddListFilter(t, "groupFilter/filterPlayer", "sliderPlayer", {"lblAllPlayer"}, next);
    ++next;
  }
  AddListFilter(t, "groupFilter/filterAvailable", "sliderRoomAvailable", {"lblAllRoom", "lblRoomAvailable"}, next++);
  if (game == Game::BGT)
    p.push_back(Pin("groupFilter/sliderMission", kTop, 0, 40 + static_cast<float>(next) * (kListFilterHeight + kListFilterGap),
                   kListSliderWidth, 40));

  // The column headers over the rows, each sort button over its column.
  const char* sorts[] = {"txtSortName", "txtSortPlayer", "txtSortSpeed",
                         game == Game::BGT ? "txtSortStake" : "txtSortBet", "txtSortMin", "txtSortMax"};
  const char* captions[] = {"txtTableName", "txtPlayer", "txtSpeed", "txtBet", "txtMin", "txtMax"};
  p.push_back(Pin("header", kTopLeft, kListX, kListTopBar, kTableListWidth, kListHeaderHeight));
  for (int i = 0; i < 6; ++i) {
    const std::string sort = std::string("header/") + sorts[i];
    p.push_back(Pin(t.Path(sort), kLeft, ListColumn(i).left + 2, 0, ListColumn(i).width - 4, kListHeaderHeight - 8));
    const std::string_view caption = t.Path(sort + "/" + captions[i]);
    p.push_back(Cover(caption, 4));
    looks.push_back({caption, 20, i == 0 ? ui::TextAlign::Left : ui::TextAlign::Center});
  }

  // The rows' list between the headers and the footer; its rows stand one
  // under another, as wide as the list.
  const float listTop = kListTopBar + kListHeaderHeight + 4;
  p.push_back(Pin("backgroundTable", kTopLeft, kListX, listTop, kTableListWidth, 720 - listTop - kListFooterHeight - 14));
  p.push_back(Cover("backgroundTable/scrollContentTable"));
  p.push_back(TopList("backgroundTable/scrollContentTable/contentTable",
                      {.axis = ui::Arrangement::Axis::Vertical, .spacing = {0, 4},
                       .cellSize = {0, kTableRowHeight}, .fillAcross = true}));
  // The pull-to-refresh mark, at the top of the list while it is pulled.
  p.push_back(Pin("backgroundTable/loadingObject", kTop, 0, 10, 140, 80));
  p.push_back(Centred("backgroundTable/loadingObject/imgZarnIcon", -34, 0, 64, 64));
  p.push_back(Centred("backgroundTable/loadingObject/imgLoadIcon", 38, 0, 48, 48));

  // The buy-in footer under the list: the amount under its label on the
  // left, the steps either side of the slider, play on the right; the shop
  // shortcut in the middle when the chips are short.
  p.push_back(Pin("backgroundTableFooter", kBottomLeft, kListX, 10, kTableListWidth, kListFooterHeight));
  p.push_back(Cover("backgroundTableFooter/groupFooter"));
  p.push_back(Cover("backgroundTableFooter/groupFooter/groupBuyIn"));
  const std::string buyIn = "backgroundTableFooter/groupFooter/groupBuyIn/";
  const std::string_view label = t.Path(buyIn + "txtBuyIn"), amount = t.Path(buyIn + "txtSliderChip");
  p.push_back(Pin(label, kLeft, 16, 22, 200, 32));
  p.push_back(Pin(amount, kLeft, 16, -18, 200, 40));
  looks.push_back({label, 20});
  looks.push_back({amount, 28});
  p.push_back(Pin(t.Path(buyIn + "btnDecreaseChip"), kLeft, 224, 0, 56, 56));
  p.push_back(Pin(t.Path(buyIn + "sliderChip"), kLeft, 292, -8, 340, 40));
  // The class's chip, over the slider's middle.
  p.push_back(Pin(t.Path(buyIn + "sliderChip/imgSliderChipDrag"), kTop, 0, -36, 32, 32));
  p.push_back(Pin(t.Path(buyIn + "btnIncreaseChip"), kLeft, 644, 0, 56, 56));
  p.push_back(Pin(t.Path(buyIn + "btnMainSekarang"), kRight, 16, 0, 210, 84));
  p.push_back(Centred("backgroundTableFooter/groupFooter/btnNotEnoughChip", 0, 0, 620, 84));
  p.push_back(Cover("backgroundTableFooter/groupFooter/btnNotEnoughChip/txtChipKurang", 16));
  looks.push_back({"backgroundTableFooter/groupFooter/btnNotEnoughChip/txtChipKurang", 24, ui::TextAlign::Center});
  return t;
}

// The texts of a row at their columns: the name over the class, the players
// and seats, the speed, the stake (poker: small and big blind), the buy-in
// range. A slash of the layout's own stands between the two counts and
// between the blinds.
LayoutTables MakeRowTables(Game game) {
  LayoutTables t;
  auto& p = t.places;
  auto& looks = t.looks;
  const float name = ListColumn(0).left + 16;
  p.push_back(Pin("tableName", kLeft, name, 11, ListColumn(0).width - 24, 30));
  p.push_back(Pin("category", kLeft, name, -16, ListColumn(0).width - 24, 22));
  looks.push_back({"tableName", 22});
  looks.push_back({"category", 16, ui::TextAlign::Left, false, true, {0.78f, 0.8f, 0.86f, 1}});
  auto pair = [&](const char* first, const char* slash, const char* second, int column, float width) {
    const float mid = ListColumnCentre(column);
    p.push_back(Pin(first, kLeft, mid - 8 - width, 0, width, 36));
    p.push_back(Pin(slash, kLeft, mid - 8, 0, 16, 36));
    p.push_back(Pin(second, kLeft, mid + 8, 0, width, 36));
    looks.push_back({first, 22, ui::TextAlign::Right});
    looks.push_back({slash, 22, ui::TextAlign::Center});
    looks.push_back({second, 22});
  };
  auto column = [&](const char* text, int i, float size) {
    p.push_back(Pin(text, kLeft, ListColumn(i).left, 0, ListColumn(i).width, 36));
    looks.push_back({text, size, ui::TextAlign::Center});
  };
  pair("playerCount", "sepPlayer", "maxPlayer", 1, 56);
  column("speed", 2, 20);
  if (game == Game::TPK)
    pair("smallBlind", "sepBlind", "bigBlind", 3, 86);
  else
    column("bet", 3, 22);
  column("min", 4, 22);
  column("max", 5, 22);
  return t;
}

void AddListSlash(ui::Node& row, const char* name) {
  if (!row.FindChild(name)) ui::AddText(row, name, "/");
}

}  // namespace

void ApplySelectTableLayout(ui::Node& object, ui::Node& panel, Game game) {
  ApplyScreen(object, panel, TablesOfGame<MakeListTables>(game), kListScreen);
  // The seat counts of the size filter are the layout's own texts.
  const char* sizes[][2] = {{"lblPlayer5", "5"}, {"lblPlayer9", "9"}, {"lblPlayer4", "4"}, {"lblPlayer7", "7"}};
  if (ui::Node* filter = panel.Find("groupFilter/filterPlayer"))
    for (const auto& [name, text] : sizes)
      if (ui::Node* n = filter->FindChild(name))
        if (auto* label = n->Get<ui::Text>()) label->text = text;
}

void ApplyTableRowLayout(ui::Node& row, Game game) {
  AddListSlash(row, "sepPlayer");
  if (game == Game::TPK) AddListSlash(row, "sepBlind");
  TablesOfGame<MakeRowTables>(game).ApplyTo(row, "SelectTable row");
}

}  // namespace table_browser
