// The poker scene's places.
//
// The table's layers (the view manager's table, the pots, the deal, the
// jackpot, the chat-and-log button) are in the table's units: the seat
// layout's offsets, the seat, card and chip sizes and the flights are those
// of a 1920x1080 table, and each layer takes that table over the whole
// canvas. The betting panel and the shared components' buttons are on the
// canvas itself.
//
// The table, from the top: the dealer between the two top seats, the pot
// under the dealer, the five table cards across the middle, the hand-type
// banner under them; the local seat at the bottom centre with its cards to
// its right, the chat, emoticon and auto-play buttons in the bottom left
// corner and the betting panel in the bottom right one. The jackpot counter
// is in the top right corner, the table's name and stakes in the top left
// beside the menu.
//
// The places keep the seats' names clear: another seat's opened cards are
// drawn at 3/4 over its own avatar with the winner label between them and
// the name; the local cards lie right of the local seat, which the seat
// layout moves left while others sit. The bottom centre place is shaped for
// the local cards, so while the player only watches, the cards opened at that
// seat lie over its avatar and name there (its winner label over the bank).
#include "poker/TPKSceneLayout.h"

#include <string>

#include "platform/ui/Node.h"
#include "poker/TPKUIManager.h"
#include "table_common/TableLayout.h"

namespace poker {
namespace ui = platform::ui;
namespace table_layout = table_common::layout;
namespace {

using table_layout::At;
using table_layout::Fill;
using table_layout::Pinned;
using table_layout::Point;
using table_layout::WithText;

constexpr int kSeatPlaceCount = static_cast<int>(kSeatPlaces.size());
constexpr int kBottomCentre = 4;

// From a seat's place: its chat bubbles above the avatar, and the holder of
// another seat's opened cards over the avatar's upper part, at 3/4.
constexpr ui::Vec2 kBubbleOffset{0, 95};
constexpr ui::Vec2 kOtherCardsOffset{0, 36};
constexpr float kOtherCardsScale = 0.75f;
// The local cards' holder: the cards are drawn right of it, clear of the bet
// in front of the seat above them.
constexpr ui::Vec2 kLocalCardsOffset{0, -12};

constexpr float kTableCardsY = 12, kTableCardGap = 135;

// The turn timer's ring round the avatar, emptying round from the top where
// its knob starts.
constexpr ui::Place TimerRing(std::string_view path) {
  ui::Place p = Fill(path, -10);
  p.fill = ui::FillMethod::Radial360;
  p.fillOrigin = 2;
  return p;
}

// A caption over the part of its button right of the button's mark, on one
// line: "IKUT APAPUN" and "FOLD/CHECK" take most of it at this size.
constexpr ui::Place MarkedCaption(std::string_view path, float bottom = 0) {
  ui::Place p;
  p.path = path;
  p.anchorMin = {0, bottom};
  p.anchorMax = {1, 1};
  p.position = {12, 0};
  p.size = {-28, 0};
  p.textSize = 16;
  return p;
}
constexpr ui::Place BetMark(std::string_view path) { return Pinned(path, {0, 0.5f}, {4, 0}, {20, 20}); }
// A caption in its button's upper half, the amount in the lower half.
constexpr ui::Place UpperHalf(std::string_view path) {
  ui::Place p;
  p.path = path;
  p.anchorMin = {0, 0.5f};
  p.anchorMax = {1, 1};
  p.size = {-8, 0};
  p.textSize = 20;
  return p;
}
constexpr ui::Place LowerHalf(std::string_view path, float left = 0) {
  ui::Place p;
  p.path = path;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 0.5f};
  p.position = {left / 2, 0};
  p.size = {-4 - left, 0};
  p.textSize = 16;
  return p;
}
// The betting panel's rows, in the bottom right corner, as wide as the
// buttons they show.
constexpr ui::Place BetRow(std::string_view path) {
  return table_layout::Arranged(Pinned(path, {1, 0}, {-14, 14}, {0, 58}),
                          {.axis = ui::Arrangement::Axis::Horizontal, .spacing = {8, 0}, .cellSize = {146, 58}});
}

const ui::Place kTableLayerPlaces[] = {
    table_layout::TableLayer("TPKCanvas"),
    Fill("TPKCanvas/tableBg"),
    Pinned("TPKCanvas/connectionImg", {1, 1}, {-24, -24}, {64, 64}),
    // The counter: the word's picture on top, the total's box under it, so
    // the total never covers the word.
    table_layout::Attached("TPKCanvas/Jackpot", {1, 1}, {0.5f, 1}, {-330, -16}, {300, 172}),
    Pinned("TPKCanvas/Jackpot/BtnJackpot", {0.5f, 1}, {0, 0}, {300, 64}),
    // The counter's panel and box take the total's width as it changes.
    {.path = "TPKCanvas/Jackpot/BtnJackpot/JackpotPanel",
     .anchorMin = {0.5f, 0},
     .anchorMax = {0.5f, 0},
     .pivot = {0.5f, 1}},
    {.path = "TPKCanvas/Jackpot/BtnJackpot/JackpotPanel/JackpotQty"},
    // The total at a third of its plate's height (in the table's units, 2/3
    // of them on the canvas): the plate grows with the text.
    WithText(Fill("TPKCanvas/Jackpot/BtnJackpot/JackpotPanel/JackpotQty/JackpotQtyTxt", 8), 36),
    Point("TPKCanvas/Jackpot/BtnJackpot/JackpotPanel/JackpotSpawn"),
    // Opens downward from under the counter.
    {.path = "TPKCanvas/Jackpot/DropdownJackpot",
     .anchorMin = {0.5f, 0},
     .anchorMax = {0.5f, 0},
     .pivot = {0.5f, 1},
     .position = {0, -6}},
    WithText(table_layout::Band("TPKCanvas/Jackpot/DropdownJackpot/DropdownInfoTxt", 10, 70, 10), 14),
    WithText(Pinned("TPKCanvas/Jackpot/DropdownJackpot/DropdownTypeTxt", {0, 1}, {10, -86}, {130, 224}), 14),
    WithText(Pinned("TPKCanvas/Jackpot/DropdownJackpot/DropdownQtyTxt", {1, 1}, {-10, -86}, {100, 224}), 14),
    Point("TPKCanvas/JackpotChips"),

    table_layout::TableLayer("TPKUIManager"),
    Pinned("TPKUIManager/Header", {0, 1}, {170, -24}, {300, 124}),
    // Texts are sized on the canvas, which draws them at their own size.
    WithText(table_layout::Band("TPKUIManager/Header/CategoryTable", 0, 44), 22),
    WithText(table_layout::Band("TPKUIManager/Header/StakeValue", 44, 40), 20),
    WithText(table_layout::Band("TPKUIManager/Header/FastTable", 84, 36), 18),
    Fill("TPKUIManager/Table"),
    Point("TPKUIManager/Table/ActDealer", 0, 280),
    Point("TPKUIManager/Table/SpreadDealerPot", 0, 166),
    // The win amount's label, copied to a winner's cards as it is paid: from
    // its holder beside the win label under the cards it stands above the
    // cards and their hand label, clear of the win label and the names.
    WithText(At("TPKUIManager/Table/WinStake", 0, 0, 220, 44), 30),
    At("TPKUIManager/Table/*/*/PosWin/WinStake", 0, 230, 220, 44),
    At("TPKUIManager/Table/BgStatusCard", 0, -140, 420, 48),
    WithText(Fill("TPKUIManager/Table/BgStatusCard/TxtStatusCard", 6), 22),
    At("TPKUIManager/Table/BtnChat", -770, -470, 96, 96),
    At("TPKUIManager/Table/AutoPlay", -800, -370, 140, 56),
    WithText(At("TPKUIManager/Table/AutoPlay/textAuto", 0, 48, 240, 36), 18),
    WithText(At("TPKUIManager/Table/AutoPlay/textbtnAuto", -25, 0, 64, 40), 16),
    // Pools at (0, 0); a chip as wide as the seat layout's columns are apart.
    Point("TPKUIManager/Table/ChipPool"),
    At("TPKUIManager/Table/ChipPool/*", 0, 0, 48, 48),
    Fill("TPKUIManager/Table/ChipPool/*/Picture"),
    At("TPKUIManager/Table/PlayerDealer", 0, 0, 46, 46),
    At("TPKUIManager/Table/PlayerBB", 0, 0, 46, 46),
    At("TPKUIManager/Table/PlayerSB", 0, 0, 46, 46),
    Point("TPKUIManager/Table/TableCards", 0, kTableCardsY),
    Point("TPKUIManager/PnlChat"),
    Point("TPKUIManager/SitButtons"),

    table_layout::TableLayer("TPKBetController"),
    Point("TPKBetController/BetContainer"),
    // Under its stack's first chip.
    At("TPKBetController/TextBetContainer", 0, -44, 150, 36),
    WithText(Fill("TPKBetController/TextBetContainer/TxtBetTotal", 4), 18),

    table_layout::TableLayer("TPKAnimation"),
    {.path = "TPKAnimation/DealerCard"},
    Point("TPKAnimation/DealerCardPool"),
    {.path = "TPKAnimation/Dealer", .position = {0, 385}},

    table_layout::TableLayer("TPKChatAndLogController"),
    At("TPKChatAndLogController/BtnChatAndLog", -880, -470, 96, 96),
};

// The nine screen places and the nine seats' parts, made from one row each.
// At build time seat k stands at place k (the watching arrangement).
table_layout::RowTable SeatRows() {
  table_layout::RowTable t;
  const std::string table = "TPKUIManager/Table/";
  for (int p = 0; p < kSeatPlaceCount; ++p) {
    const ui::Vec2 at = kSeatPlaces[static_cast<size_t>(p)];
    const std::string n = std::to_string(p);
    t.Add(table + "PosPlayer" + n, Point({}, at.x, at.y));
    t.Add(table + "BubbleChatPos" + n, Point({}, at.x + kBubbleOffset.x, at.y + kBubbleOffset.y));
    t.Add(table + "PosCardPlayer" + n,
          p == kBottomCentre ? Point({}, at.x + kLocalCardsOffset.x, at.y + kLocalCardsOffset.y)
                             : table_layout::Scaled(Point({}, at.x + kOtherCardsOffset.x, at.y + kOtherCardsOffset.y),
                                              kOtherCardsScale));
  }
  for (int k = 0; k < kSeatPlaceCount; ++k) {
    const std::string n = std::to_string(k);
    const std::string slot = table + "TableCards/Slot" + n;
    if (k < 5) {
      t.Add(slot, Point({}, (static_cast<float>(k) - 2) * kTableCardGap, 0));
      t.Add(slot + "/TableCard" + n, {});
      t.Add(slot + "/TableCard" + n + "/WinMark", Fill({}));
    }

    const std::string sit = "TPKUIManager/SitButtons/ButtonSit" + n;
    const std::string panel = sit + "/playerPanel" + n;
    t.Add(sit, At({}, 0, 0, 130, 130));
    t.Add(panel, At({}, 0, 0, 155, 158));
    t.Add(panel + "/MaskPictureProfile/PictureProfile", Fill({}, 2));
    // The ring round the avatar, its knob on the ring's edge.
    t.Add(panel + "/CircularTimer/Timer", Point({}));
    t.Add(panel + "/CircularTimer/Ring", TimerRing({}));
    t.Add(panel + "/CircularTimer/CenterKnob", Point({}));
    t.Add(panel + "/CircularTimer/CenterKnob/Knob", At({}, 0, 77, 24, 24));
    // The bank right of the chip icon.
    t.Add(panel + "/BgChips/LblChip", {.position = {52, 0}});
    t.Add(panel + "/PlayerAction", At({}, 0, -28, 150, 32));
    t.Add(panel + "/PlayerAction/LblAction", WithText(Fill({}), 22));
    // The bet display: a point the seat layout moves, its chips from the
    // anchor and its label on the side the seat layout says.
    const std::string bet = sit + "/playerAction" + n + "/ActBet";
    t.Add(bet, Point({}));
    t.Add(bet + "/ActAnchor/Chip", Point({}));
    t.Add(bet + "/ActBetLabel", At({}, 0, 0, 110, 34));
    t.Add(bet + "/ActBetLabel/LblBet", WithText(Fill({}), 18));

    const std::string bubbles = table + "BubbleChatPos" + n + "/BubbleChat" + n;
    t.Add(bubbles, Point({}));
    for (const char* b : {"/Bubble0", "/Bubble1"}) {
      t.Add(bubbles + b, Point({}));
      t.Add(bubbles + b + "/Bubble", {.pivot = {0.5f, 0}, .size = {260, 64}});
      t.Add(bubbles + b + "/Bubble/Message", WithText(Fill({}, 10), 16));
    }

    const std::string cards = table + "PosCardPlayer" + n + "/PlayerCard" + n;
    t.Add(cards, Point({}));
    t.Add(cards + "/Card0/WinMark", Fill({}));
    t.Add(cards + "/Card1/WinMark", Fill({}));
    t.Add(cards + "/PlayerHandrank", At({}, 0, 110, 200, 40));
    t.Add(cards + "/PlayerHandrank/TxtPlayerHandrank", WithText(Fill({}, 4), 22));
    t.Add(cards + "/PlayerWinLabel", At({}, 0, -85, 160, 44));
    t.Add(cards + "/LblSetWinner", At({}, 0, -3, 120, 30));
    t.Add(cards + "/WinChip", Point({}));
    // The win amount rises from above the hand label: the win label under
    // the cards never covers it.
    t.Add(cards + "/PosWin", Point({}, 0, 160));
  }
  return t;
}

// On the canvas.
const ui::Place kCanvasPlaces[] = {
    Fill("GameLog"),
    // Slides in from the right edge; its tab stays in sight when it is out.
    table_layout::Attached("GameLog/gamelog", {1, 0.5f}, {0.5f, 0.5f}, {450, 0}, {900, 600}),
    Fill("GameLog/gamelog/scroll", 20),
    Fill("GameLog/gamelog/scroll/content"),
    table_layout::Attached("GameLog/gamelog/popupBtn", {0, 0}, {1, 0}, {0, 40}, {64, 120}),
    Pinned("GameLog/gamelog/clearLogBtn", {1, 1}, {-20, -20}, {56, 56}),

    Fill("TpkBet"),
    BetRow("TpkBet/pnlWaiting"),
    MarkedCaption("TpkBet/pnlWaiting/_btnAutoCekFold/_txtAutoCekFold"),
    BetMark("TpkBet/pnlWaiting/_btnAutoCekFold/_imgAutoCekFold"),
    Fill("TpkBet/pnlWaiting/objAutoCheck/_btnAutoCheck"),
    MarkedCaption("TpkBet/pnlWaiting/objAutoCheck/_btnAutoCheck/_txtAutoCheck"),
    BetMark("TpkBet/pnlWaiting/objAutoCheck/_btnAutoCheck/_imgAutoCheck"),
    Fill("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall"),
    MarkedCaption("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall/_txtAutoCall", 0.5f),
    BetMark("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall/_imgAutoCall"),
    LowerHalf("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall/_labelBtnAutoCall", 24),
    MarkedCaption("TpkBet/pnlWaiting/_btnAutoCallAny/_txtAutoCallAny"),
    BetMark("TpkBet/pnlWaiting/_btnAutoCallAny/_imgAutoCallAny"),

    BetRow("TpkBet/pnlAllinAction"),
    WithText(Fill("TpkBet/pnlAllinAction/_btnAllinFold/_txtAllinFold", 4), 22),
    WithText(Fill("TpkBet/pnlAllinAction/_btnAllinAction/_txtAllin", 4), 22),
    UpperHalf("TpkBet/pnlAllinAction/_btnAllinCall/_txtAllinCall"),
    LowerHalf("TpkBet/pnlAllinAction/_btnAllinCall/_LabelBtnAllinCall"),

    BetRow("TpkBet/pnlRunAction"),
    WithText(Fill("TpkBet/pnlRunAction/_btnPnlFold/_txtPnlFold", 4), 22),
    Fill("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall"),
    UpperHalf("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall/_txtPnlCall"),
    LowerHalf("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall/_labelBtnPnlCall"),
    Fill("TpkBet/pnlRunAction/objPnlCheck/_btnPnlCheck"),
    WithText(Fill("TpkBet/pnlRunAction/objPnlCheck/_btnPnlCheck/_txtPnlCheck", 4), 22),
    Fill("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise"),
    WithText(Fill("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise/_txtPnlRaise", 4), 22),
    Fill("TpkBet/pnlRunAction/objPnlBet/_btnPnlBet"),
    WithText(Fill("TpkBet/pnlRunAction/objPnlBet/_btnPnlBet/_txtPnlBet", 4), 22),
    Fill("TpkBet/pnlRunAction/objPnlAllin/_btnPnlAllin"),
    WithText(Fill("TpkBet/pnlRunAction/objPnlAllin/_btnPnlAllin/_txtPnlAllin", 4), 22),

    // The amount, the slider, the quick raises and confirm in one row over
    // the middle of the table's lower half, clear of the seats beside it.
    At("TpkBet/pnlBetAction", 0, -117, 576, 56),
    WithText(Pinned("TpkBet/pnlBetAction/_labelSlider", {0, 0.5f}, {6, 0}, {90, 44}), 18),
    Pinned("TpkBet/pnlBetAction/_sliderBetAction", {0, 0.5f}, {102, 0}, {190, 36}),
    Pinned("TpkBet/pnlBetAction/_btnBetFive", {0, 0.5f}, {298, 0}, {40, 44}),
    Pinned("TpkBet/pnlBetAction/_btnBetTen", {0, 0.5f}, {344, 0}, {40, 44}),
    Pinned("TpkBet/pnlBetAction/_btnBetTwenty", {0, 0.5f}, {390, 0}, {40, 44}),
    Pinned("TpkBet/pnlBetAction/_btnBetAllin", {0, 0.5f}, {436, 0}, {40, 44}),
    Pinned("TpkBet/pnlBetAction/_btnBetConfirm", {1, 0.5f}, {-6, 0}, {92, 44}),
    WithText(Fill("TpkBet/pnlBetAction/_btnBetConfirm/_txtBetConfirm", 4), 18),

    // The shared components' buttons by the chat and auto-play buttons, and
    // the table log beside them.
    At("GameAssetLoad/EmoticonButton", -440, -313, 64, 64),
    At("ChatTableLog/badge", -566, -286, 30, 30),
    // From beside the emoticon button to the own seat's bank.
    WithText(Pinned("ChatTableLog/tableLog", {0, 0}, {250, 6},
                    {TPKUIManager::kTableLogWidth, TPKUIManager::kTableLogRows * TPKUIManager::kTableLogFontSize * 1.2f}),
             TPKUIManager::kTableLogFontSize),
};

}  // namespace

void ApplyTPKLayout(ui::Node& sceneRoot) {
  ui::Apply(sceneRoot, kTableLayerPlaces, "TPK");
  const table_layout::RowTable seats = SeatRows();
  ui::Apply(sceneRoot, seats.Rows(), "TPK");
  ui::Apply(sceneRoot, kCanvasPlaces, "TPK");
}

}  // namespace poker
