/*
 * Places the nodes of the profile screen and of each avatar button by their paths. One function
 * fills tables of positions and text looks for the whole screen; they are built on first use and
 * applied again on later calls. The statistics pages are then laid out in rows of label and value,
 * since the tables only give the pages themselves a place. Avatar buttons have a small table of
 * their own, applied by the chooser as it makes each button. A path here has to match the name its
 * node was built with.
 */
#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ZarnUIProfile.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr const char* kProfileScreen = "ZarnUIProfile";

// The profile is laid out at 1600 x 900 and shown at 0.8: the game marker
// stands at the game's x (TPK -624.5, BGT -234.1, DMS 150, DMQ 546.2) and
// the tab handle at -317, 0 and 317 under the three tabs.
LayoutTables MakeProfileTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(ScaledScreen("ProfilePanel"));
  const std::string s = "ProfilePanel/";
  p.push_back(Pin(t.Path(s + "btnBack"), kTopLeft, 24, 20, 90, 85));
  // The player: avatar, name, id, balances, level, totals, the account buttons.
  const std::string i = s + "info/";
  p.push_back(Cover(t.Path(s + "info")));
  // Each row gives x, y, width and height from the top left corner, with y growing downwards. The
  // fits are tight: txtUsername starts at 316 and is 420 wide, so it ends at 736, just before the
  // edit button at 740.
  const CornerRow info[] = {
      {t.Path(i + "btnAvatar"), kTopLeft, 60, 140, 180, 180},
      {t.Path(i + "genderIcon"), kTopLeft, 260, 150, 48, 48},
      {t.Path(i + "txtUsername"), kTopLeft, 316, 150, 420, 50},
      {t.Path(i + "btnShowEditUsername"), kTopLeft, 740, 150, 50, 50},
      {t.Path(i + "txtUserID"), kTopLeft, 260, 210, 280, 40},
      {t.Path(i + "expBar"), kTopLeft, 260, 262, 520, 20},
      {t.Path(i + "expText"), kTopLeft, 260, 288, 520, 34},
      {t.Path(i + "totalPlayAllGames"), kTopLeft, 260, 330, 520, 36},
      {t.Path(i + "txtChip"), kTopLeft, 880, 150, 220, 44},
      {t.Path(i + "btnAddChip"), kTopLeft, 1110, 150, 44, 44},
      {t.Path(i + "txtCoin"), kTopLeft, 880, 204, 220, 44},
      {t.Path(i + "btnAddCoin"), kTopLeft, 1110, 204, 44, 44},
      {t.Path(i + "txtPoint"), kTopLeft, 880, 258, 220, 44},
      {t.Path(i + "startedPlaying"), kTopLeft, 880, 330, 560, 36},
      {t.Path(i + "btnMail"), kTopLeft, 1230, 150, 64, 64},
      {t.Path(i + "btnChangeAccount"), kTopLeft, 1310, 150, 250, 64},
      {t.Path(i + "btnLogout"), kTopLeft, 1310, 230, 250, 64},
  };
  AddRows(t, info);
  // The square avatar inside the button's round badge, corners and all.
  p.push_back(Cover(t.Path(i + "btnAvatar/imgAvatar"), 37));
  t.looks.push_back({t.Path(i + "txtUsername"), 34});
  for (const char* text : {"txtUserID", "txtChip", "txtCoin", "txtPoint", "expText",
                           "totalPlayAllGames", "startedPlaying"})
    t.looks.push_back({t.Path(i + text), 26});
  // The games' tabs with their marker under the chosen one.
  p.push_back(Centred(t.Path(s + "games"), 0, 10, kScaledScreen.x, 100));
  // These are the same constants that serve as the arrow's x, so the marker stands under the
  // middle of a button. Moving a game means changing the constant, not this table.
  const std::pair<const char*, float> games[] = {{"btnClickTpk", ZarnUIProfile::kArrowTPK},
                                                 {"btnClickBgt", ZarnUIProfile::kArrowBGT},
                                                 {"btnClickDms", ZarnUIProfile::kArrowDMS},
                                                 {"btnClickDmq", ZarnUIProfile::kArrowDMQ}};
  for (const auto& [button, x] : games) p.push_back(Centred(t.Path(s + "games/" + button), x, 14, 260, 60));
  // Starts under TPK. The buttons reach down to -16 and the arrow's top is at -26, which leaves 10
  // between them.
  p.push_back(Centred(t.Path(s + "games/arrow"), ZarnUIProfile::kArrowTPK, -36, 40, 20));
  // The detail tabs over the handle's line.
  p.push_back(Centred(t.Path(s + "tabs"), 0, -90, kScaledScreen.x, 100));
  const char* tabs[][2] = {{"btnStatistic", "statisticText"}, {"btnExperience", "experiencedText"},
                           {"btnAchievement", "achievementText"}};
  // Must stay equal to the class's handle positions for the three tabs, or the handle would stop
  // beside its tab. Tabs 300 wide at steps of 317 leave a gap of 17.
  const float stops[] = {-317, 0, 317};
  for (int k = 0; k < 3; ++k) {
    p.push_back(Centred(t.Path(s + "tabs/" + tabs[k][0]), stops[k], 40, 300, 60));
    t.Caption(t.Path(s + "tabs/" + tabs[k][0] + "/" + tabs[k][1]), 26);
  }
  // Kept out of the loop because it is a plain text without a button. Its x equals
  // handleTrophyPosition, one more step of 317.
  p.push_back(Centred(t.Path(s + "tabs/trophyText"), 634, 40, 240, 60));
  t.looks.push_back({t.Path(s + "tabs/trophyText"), 26, ui::TextAlign::Center});
  p.push_back(Centred(t.Path(s + "tabs/newHandle"), stops[0], 0, 300, 12));
  p.push_back(Cover(t.Path(s + "tabs/newHandle/handle")));
  // The detail's texts under the tabs.
  p.push_back(Centred(t.Path(s + "content"), 0, -300, 1400, 290));
  // All the pages fill the same area, so two shown together would overlap.
  for (const char* page : {"statisticdObject", "experiencedObject", "tpkAchievement", "bgtAchievement",
                           "dmqAchievement", "dmsAchievement"})
    p.push_back(Cover(t.Path(s + "content/" + page)));
  // The name form, the logout question and the avatar chooser over the
  // whole screen.
  const std::string u = s + "popUpUsername/";
  p.push_back(Cover(t.Path(s + "popUpUsername")));
  p.push_back(Centred(t.Path(u + "txtUserID2"), 0, 170, 700, 50));
  t.looks.push_back({t.Path(u + "txtUserID2"), 26, ui::TextAlign::Center});
  p.push_back(Centred(t.Path(u + "fillUsername"), 0, 80, 700, 70));
  // Fits between the field, which ends at 45, and the buttons, which start at -150: 130 high
  // around -30 it spans 35 to -95.
  p.push_back(Centred(t.Path(u + "txtrequiredValidation"), 0, -30, 700, 130));
  t.looks.push_back({t.Path(u + "txtrequiredValidation"), 22});
  p.push_back(Centred(t.Path(u + "btnSaveUsername"), -180, -190, 300, 80));
  p.push_back(Centred(t.Path(u + "btnCancelUsername"), 180, -190, 300, 80));
  t.Caption(t.Path(u + "btnSaveUsername/txtSave"), 28);
  t.Caption(t.Path(u + "btnCancelUsername/txtCancel"), 28);
  const std::string l = s + "btnPopUpLogout/";
  p.push_back(Cover(t.Path(s + "btnPopUpLogout")));
  p.push_back(Centred(t.Path(l + "isUser"), 0, 80, 900, 130));
  t.looks.push_back({t.Path(l + "isUser"), 28, ui::TextAlign::Center});
  p.push_back(Pin(t.Path(l + "btnClose"), kTopLeft, 24, 20, 80, 80));
  // Cancel is on the left here and in the avatar chooser, while the name form has Save on the
  // left.
  p.push_back(Centred(t.Path(l + "btnCancel"), -180, -150, 300, 80));
  p.push_back(Centred(t.Path(l + "btnLogoutConfirm"), 180, -150, 300, 80));
  const std::string a = s + "avatarAndUsernamePanel/";
  p.push_back(Cover(t.Path(s + "avatarAndUsernamePanel")));
  // Without the gender choice the code moves the list to (0, 35).
  p.push_back(Centred(t.Path(a + "avatarList"), 0, 60, 1400, 240));
  // At 170 wide the marker reaches 85 from the centre. With buttons 120 wide at a spacing of 150,
  // a neighbour begins at 90 and stays clear of it.
  p.push_back(Centred(t.Path(a + "avatarList/center"), 0, 0, 170, 170));
  // A point without size at the list's middle, so a button's x is its offset from the centre. The
  // carousel's snap depends on that, and chooseAvatar then sets the strip's own x.
  p.push_back(Centred(t.Path(a + "avatarList/panel"), 0, 0, 0, 0));
  p.push_back(Centred(t.Path(a + "genderGroup"), 0, -150, 600, 80));
  // Both toggles fit in the group's 600: the first spans 60 to 280, the second 340 to 560. The
  // label is a child of the 50 wide box but starts at 60, so it stands to the right of the box.
  for (const auto& [toggle, x] : {std::pair{"Pria", 60.f}, std::pair{"Wanita", 340.f}}) {
    const std::string g = a + "genderGroup/" + toggle;
    p.push_back(Pin(t.Path(g), kLeft, x, 0, 220, 60));
    p.push_back(Pin(t.Path(g + "/Background"), kLeft, 0, 0, 50, 50));
    p.push_back(Centred(t.Path(g + "/Background/Checkmark"), 0, 0, 30, 30));
    p.push_back(Pin(t.Path(g + "/Background/Label"), kLeft, 60, 0, 150, 50));
    t.looks.push_back({t.Path(g + "/Background/Label"), 24});
  }
  p.push_back(Pin(t.Path(a + "btnClosePanelAvatar"), kTopLeft, 24, 20, 80, 80));
  p.push_back(Centred(t.Path(a + "btnCancelPanelAvatar"), -180, -330, 300, 80));
  p.push_back(Centred(t.Path(a + "btnSaveAvatar"), 180, -330, 300, 80));
  t.Caption(t.Path(a + "btnCancelPanelAvatar/txtCancel"), 28);
  t.Caption(t.Path(a + "btnSaveAvatar/txtSave"), 28);
  return t;
}

}  // namespace

// Called once for each avatar button, after its fill, picture and frame exist. The table is built
// on the first call and shared by later ones.
void ApplyAvatarSlotLayout(ui::Node& slot) {
  static const LayoutTables tables = [] {
    LayoutTables t;
    // The square picture inside its frame's ring, corners and all (the
    // ring's inside edge lies 0.43 of its width from its middle).
    t.places.push_back(Cover("fill"));
    // 24 goes with the slot size of 120: it leaves a square of 72 whose corners lie about 50.9
    // from the middle, just within the ring's 0.43 × 120 = 51.6. A different slot size needs a new
    // inset.
    t.places.push_back(Cover("fill/picture", 24));
    t.places.push_back(Cover("frame"));
    return t;
  }();
  slot.rect.size = {120, 120};
  tables.ApplyTo(slot, "ZarnUIProfile avatar");
}

// Places the fixed parts from the shared tables first, then lays out the rows inside each page of
// the content block, if there is one.
void ApplyProfileLayout(ui::Node& object) {
  static const LayoutTables tables = MakeProfileTables();
  ApplyFilling(object, tables, kProfileScreen);
  // Five rows fill the block exactly: 20 + 5 × 54 = 290, its height in the table. A sixth would
  // run past its lower edge.
  if (ui::Node* content = object.Find("ProfilePanel/content"))
    for (const auto& page : content->Children()) LayOutPairs(*page, {.top = 20, .rowHeight = 54, .labelX = 100,
                                                                     .valueX = 760, .width = 560, .fontSize = 28});
}

}  // namespace lobby
