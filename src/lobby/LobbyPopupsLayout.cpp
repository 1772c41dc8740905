/*
 * Places and styles the nodes of the lobby's small popups from tables of anchors, offsets and
 * sizes. The popups and the day card each have a table that is built once, on the first call of
 * their Apply function, and reused for later nodes; the mail row uses a small array made on each
 * call. Paths are relative to the node passed in, so they must match the names of its children.
 */
#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "platform/ui/Node.h"

// The lobby's small popups: the daily gift, the mail, the play-now shortage.
namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

// The registered player's row of day cards, or the guest's today and
// tomorrow; each variant over the whole canvas.
LayoutTables MakeDailyGiftTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(Cover("popupDailyGiftRegistered"));
  const std::string r = "popupDailyGiftRegistered/";
  // Names joined at run time go through t.Path, while literals are passed as they stand. Keep to
  // this when adding rows: a literal lives as long as the program, a temporary string does not
  // outlast its statement.
  p.push_back(Pin(t.Path(r + "imgTitle"), kTop, 0, 20, 500, 80));
  p.push_back(Pin(t.Path(r + "txtTitleDesc"), kTop, 0, 110, 1000, 40));
  p.push_back(Pin(t.Path(r + "txtResetMsg"), kBottom, 0, 120, 1000, 40));
  t.looks.push_back({t.Path(r + "txtTitleDesc"), 24, ui::TextAlign::Center});
  t.looks.push_back({t.Path(r + "txtResetMsg"), 22, ui::TextAlign::Center});
  // The number of cards is not fixed here, so the width is given as 0. As an example, seven cards
  // of 160 with six gaps of 12 take 1192.
  ui::Place cards = Centred(t.Path(r + "panelReward"), 0, -10, 0, 240);
  cards.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Horizontal, .spacing = {12, 0},
                                   .cellSize = {160, 220}};
  p.push_back(cards);
  p.push_back(Pin(t.Path(r + "btnClose"), kTopLeft, 20, 14, 64, 64));
  p.push_back(Cover("popupDailyGiftGuest"));
  const std::string g = "popupDailyGiftGuest/";
  p.push_back(Pin(t.Path(g + "txtDailyGiftGuestTitle"), kTop, 0, 20, 500, 80));
  p.push_back(Pin(t.Path(g + "txtDailyGiftGuestDescription"), kTop, 0, 110, 1000, 60));
  t.looks.push_back({t.Path(g + "txtDailyGiftGuestDescription"), 24, ui::TextAlign::Center});
  // Both days share the same heights and differ in side alone. The day is joined into each name,
  // as in txtDailyGiftGuestValueToday.
  for (const auto& [day, x] : {std::pair{"Today", -220.f}, std::pair{"Tomorrow", 220.f}}) {
    const std::string label = g + "txtDailyGiftGuest" + day, value = g + "txtDailyGiftGuestValue" + day;
    p.push_back(Centred(t.Path(label), x, 120, 300, 40));
    p.push_back(Centred(t.Path(g + "imgDailyGiftGuestChip" + day), x, 10, 160, 120));
    p.push_back(Centred(t.Path(value), x, -90, 300, 44));
    t.looks.push_back({t.Path(label), 24, ui::TextAlign::Center});
    t.looks.push_back({t.Path(value), 28, ui::TextAlign::Center});
  }
  p.push_back(Centred(t.Path(g + "popupDailyGiftGuestChecklistIcon"), -120, 60, 48, 48));
  p.push_back(Pin(t.Path(g + "btnClosePopupDailyGiftGuest"), kTopLeft, 20, 14, 64, 64));
  // The web build's close button, with its title beside it, right of the
  // variants' own close buttons.
  p.push_back(Pin("btnClosePopupDailyGiftWebGL", kTopLeft, 96, 14, 64, 64));
  p.push_back(Pin("btnClosePopupDailyGiftWebGL/imgDailyGiftWebGLTitle", kLeft, 72, 0, 200, 60));
  return t;
}

// The mail: three tabs with their markers; writing, the inbox and the
// notices each with a list on the left and the chosen message on the right.
LayoutTables MakeMessageTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(Cover("background"));
  p.push_back(Pin("btnClose", kTopLeft, 20, 14, 64, 64));
  const char* tabs[][2] = {{"toWriteMessage", "writeMessageArrow"},
                           {"toInbox", "inboxArrow"},
                           {"toNotification", "notificationArrow"}};
  for (int i = 0; i < 3; ++i) {
    // Under the top bar, which the lobby scene's level badge and button bar share.
    p.push_back(Pin(tabs[i][0], kTopLeft, 100 + 210 * static_cast<float>(i), 104, 200, 56));
    // The negative offset hangs the arrow below its tab: the tab ends at 104 + 56 = 160 and the
    // arrow at 178, clear of the page contents that start at 186.
    p.push_back(Pin(t.Path(std::string(tabs[i][0]) + "/" + tabs[i][1]), kBottom, 0, -18, 40, 16));
  }
  for (const char* page : {"writeMessage", "inbox", "notification", "inbox/replyObject"}) p.push_back(Cover(page));
  // The pages cover the popup, so these offsets also count from the popup's own corners. In the
  // inbox and the notices the list spans 20 to 540 and the message starts at 560.
  const CornerRow rows[] = {
      {"writeMessage/to", kTopLeft, 100, 186, 1080, 56},
      {"writeMessage/messageTextFill", kTopLeft, 100, 252, 1080, 340},
      {"writeMessage/submitSendMessage", kBottom, 0, 30, 260, 72},
      {"inbox/messageFill", kTopLeft, 560, 186, 700, 420},
      {"inbox/deleteMessageInbox", kBottomRight, 20, 20, 200, 64},
      {"notification/notifFill", kTopLeft, 560, 186, 700, 420},
  };
  AddRows(t, rows);
  t.looks.push_back({"inbox/messageFill", 22});
  t.looks.push_back({"notification/notifFill", 22});
  // Rows of 44 with a gap of 6 start every 50 units. Their width is given as 0 because fillAcross
  // takes it from the list's 520.
  for (const char* list : {"inbox/contentTableInbox", "notification/contentTableNotif"}) {
    ui::Place l = Pin(list, kTopLeft, 20, 186, 520, 0);
    l.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Vertical, .spacing = {0, 6},
                                 .cellSize = {0, 44}, .fillAcross = true};
    p.push_back(l);
  }
  return t;
}

// About the centre, the message spans -20 to 140 and the shop button -156 to -84, which leaves 64
// between them.
LayoutTables MakePlayNowTables() {
  LayoutTables t;
  t.places.push_back(Cover("notEnoughChip"));
  t.places.push_back(Centred("notEnoughChip/message", 0, 60, 760, 160));
  t.looks.push_back({"notEnoughChip/message", 26, ui::TextAlign::Center});
  t.places.push_back(Pin("notEnoughChip/btnClosePanel", kTopLeft, 20, 14, 64, 64));
  t.places.push_back(Centred("notEnoughChip/btnGoToShop", 0, -120, 300, 72));
  t.Caption("notEnoughChip/btnGoToShop/txtBtnGoToShop", 26);
  return t;
}

}  // namespace

void ApplyDailyGiftLayout(ui::Node& object) {
  static const LayoutTables tables = MakeDailyGiftTables();
  ApplyFilling(object, tables, "ZarnPopupDailyGift");
}

void ApplyMessageLayout(ui::Node& object) {
  static const LayoutTables tables = MakeMessageTables();
  ApplyFilling(object, tables, "MessageControllers");
}

// From the top, the day ends at 34, the picture runs from 38 to 138 and the amount from 146 to
// 180, within the 220 height of the row's cells.
void ApplyDailyCardLayout(ui::Node& card) {
  static const LayoutTables tables = [] {
    LayoutTables t;
    const CornerRow rows[] = {
        {"txtDay", kTop, 0, 6, 150, 28},        {"imgReward", kTop, 0, 38, 120, 100},
        {"txtReward", kTop, 0, 146, 150, 34},   {"imgMarker", kTopRight, 4, 4, 36, 36},
        {"imgChecklist", kBottom, 0, 8, 36, 36},
    };
    AddRows(t, rows);
    // Dark words on the light gold card.
    constexpr ui::Color kInk{0.09f, 0.1f, 0.18f, 1};
    t.looks.push_back({"txtDay", 18, ui::TextAlign::Center, false, true, kInk});
    t.looks.push_back({"txtReward", 24, ui::TextAlign::Center, false, true, kInk});
    return t;
  }();
  tables.ApplyTo(card, "ZarnPopupDailyGift card");
}

// Delete takes 8 to 48 from the right edge and reply starts at 56, so a row without a reply button
// keeps delete in the same place.
void ApplyMailRowLayout(ui::Node& row) {
  // Notice rows have no reply button.
  const ui::Place places[] = {Pin("deleteBtn", kRight, 8, 0, 40, 36), Pin("replyBtn", kRight, 56, 0, 40, 36, true)};
  ui::Apply(row, places, "MessageControllers row");
}

void ApplyPlayNowLayout(ui::Node& object) {
  static const LayoutTables tables = MakePlayNowTables();
  ApplyFilling(object, tables, "ZarnPopupPlayNow");
}

}  // namespace lobby
