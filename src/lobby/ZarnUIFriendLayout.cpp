#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr float kFriendListTop = 232, kFriendRowHeight = 80, kScrollBarBand = 40;

LayoutTables MakeFriendTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(Pin("btnBack", kTopLeft, 20, 14, 72, 68));
  // Under the top bar (the lobby scene's level badge and button bar take
  // its right part): the three tabs, each with its marker under it.
  const char* tabs[][3] = {{"btnFriend", "txtFriend", "shape_friend"},
                           {"btnRequestFriend", "txtRequestFriend", "shape_request"},
                           {"btnFindFriend", "txtFindFriend", "shape_find_friend"}};
  for (int i = 0; i < 3; ++i) {
    const float x = 20 + 210 * static_cast<float>(i);
    p.push_back(Pin(tabs[i][0], kTopLeft, x, 104, 200, 56));
    const std::string_view caption = t.Path(std::string(tabs[i][0]) + "/" + tabs[i][1]);
    p.push_back(Cover(caption, 6));
    t.looks.push_back({caption, 22, ui::TextAlign::Center});
    p.push_back(Pin(tabs[i][2], kTopLeft, x + 80, 160, 40, 10));
  }
  // The counts, the search, then the list.
  const CornerRow rows[] = {
      {"background_count_friend", kTopLeft, 20, 174, 300, 50},
      {"background_count_friend/iconCount", kLeft, 8, 0, 36, 36},
      {"background_count_friend/txtCountFriend", kLeft, 52, 0, 240, 40},
      {"background_count_request_friend", kTopLeft, 340, 174, 400, 50},
      {"background_count_request_friend/iconCount", kLeft, 8, 0, 36, 36},
      {"background_count_request_friend/txtRequestFriendLabel", kLeft, 52, 0, 240, 40},
      {"background_count_request_friend/txtCountRequestFriend", kLeft, 300, 0, 90, 40},
      {"inputSearch", kTopLeft, 760, 174, 380, 50},
      {"btnClickSearchFriend", kTopLeft, 1150, 174, 110, 50},
      {"listBackground", kTopLeft, 20, kFriendListTop, 1240, 720 - kFriendListTop - 20},
      // The rows end above the band of the list's scroll bar.
      {"scrollListFriend", kTopLeft, 20, kFriendListTop, 1240, 720 - kFriendListTop - 20 - kScrollBarBand},
      {"loadMoreScroll", kBottomRight, 30, 32, 200, 20},
  };
  AddRows(t, rows);
  for (const char* text : {"background_count_friend/txtCountFriend", "background_count_request_friend/txtRequestFriendLabel",
                           "background_count_request_friend/txtCountRequestFriend"})
    t.looks.push_back({text, 22});
  // The code puts the rows back at (0, 0) to show the top.
  p.push_back(TopList("scrollListFriend/contentListFriend",
                      {.axis = ui::Arrangement::Axis::Vertical, .padding = 6, .spacing = {0, 6},
                       .cellSize = {0, kFriendRowHeight}, .fillAcross = true}));
  for (const char* empty : {"txtEmptyListFriend", "txtEmptyFriendRequest", "txtEmptyFindFriend"}) {
    p.push_back(Centred(empty, 0, -60, 900, 60));
    t.looks.push_back({empty, 26, ui::TextAlign::Center});
  }
  return t;
}

// A friend row: the avatar button, the name over the status, the row's
// buttons at its right end (message and join, accept and decline, or add).
LayoutTables MakeFriendRowTables() {
  LayoutTables t;
  const CornerRow rows[] = {
      {"userImgBtn", kLeft, 20, 0, 64, 64},       {"username", kLeft, 100, 14, 420, 32},
      {"userStatus", kLeft, 100, -18, 300, 26},   {"userStatusColorIcon", kLeft, 84, 22, 14, 14},
      {"btnMessage", kRight, 160, 0, 56, 56},    {"btnJoin", kRight, 20, 0, 120, 56},
      {"btnAccept", kRight, 150, 0, 120, 56},     {"btnDecline", kRight, 20, 0, 120, 56},
      {"addUser", kRight, 20, 0, 120, 56},
  };
  for (const CornerRow& r : rows) {
    ui::Place p = Pin(r.path, r.corner, r.x, r.y, r.w, r.h);
    p.optional = true;  // each kind of row has its own buttons
    t.places.push_back(p);
  }
  // The square avatar inside its round frame's ring, corners and all.
  t.places.push_back(Cover("userImgBtn/userImg", 13));
  t.places.push_back(Cover("userImgBtn/avatarFrame"));
  t.looks.push_back({"username", 24});
  t.looks.push_back({"userStatus", 18});
  return t;
}

}  // namespace

void ApplyFriendLayout(ui::Node& object, ui::Node& panel) {
  static const LayoutTables tables = MakeFriendTables();
  ApplyScreen(object, panel, tables, "ZarnUIFriend");
}

void ApplyFriendRowLayout(ui::Node& row) {
  static const LayoutTables tables = MakeFriendRowTables();
  tables.ApplyTo(row, "ZarnUIFriend row");
}

}  // namespace lobby
