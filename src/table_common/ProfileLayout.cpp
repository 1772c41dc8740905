// The in-table profile's places, on the canvas: a window in the middle, the
// player on the left (avatar, name, id, chips and the rest), the tabs and
// their pages on the right, the buttons along the bottom. The leave-for-shop
// popup grows from the middle over it.
#include <initializer_list>
#include <string>

#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

constexpr ui::Vec2 kProfileTopLeft{0, 1};

// A line of the player's column, `fromTop` below its top.
constexpr ui::Place ProfileLine(std::string_view path, float fromTop, float width = 400) {
  return Pinned(path, kProfileTopLeft, {20, -fromTop}, {width, 36});
}

const ui::Place kProfilePlaces[] = {
    Fill(""),
    Fill("popup"),
    At("popup/background", 0, 0, 1160, 620),
    At("popup/closeBtn", 555, 290, 56, 56),

    At("popup/ownPanel", -320, 50, 440, 420),
    Pinned("popup/ownPanel/avatar", kProfileTopLeft, {20, -20}, {140, 140}),
    Pinned("popup/ownPanel/gender", kProfileTopLeft, {176, -24}, {40, 40}),
    Pinned("popup/ownPanel/name", kProfileTopLeft, {176, -70}, {250, 40}),
    Pinned("popup/ownPanel/id", kProfileTopLeft, {176, -112}, {250, 34}),
    ProfileLine("popup/ownPanel/chip", 180, 330),
    Pinned("popup/ownPanel/addChipBtn", {1, 1}, {-20, -176}, {44, 44}),
    ProfileLine("popup/ownPanel/gold", 228, 330),
    Pinned("popup/ownPanel/addGoldBtn", {1, 1}, {-20, -224}, {44, 44}),
    ProfileLine("popup/ownPanel/point", 276),
    ProfileLine("popup/ownPanel/gamePlayed", 324),
    ProfileLine("popup/ownPanel/startDate", 372),

    At("popup/otherPanel", -320, 50, 440, 420),
    Pinned("popup/otherPanel/avatar", kProfileTopLeft, {20, -20}, {140, 140}),
    Pinned("popup/otherPanel/gender", kProfileTopLeft, {176, -24}, {40, 40}),
    Pinned("popup/otherPanel/name", kProfileTopLeft, {176, -70}, {250, 40}),
    Pinned("popup/otherPanel/id", kProfileTopLeft, {176, -112}, {250, 34}),
    ProfileLine("popup/otherPanel/chip", 180),
    ProfileLine("popup/otherPanel/level", 228),

    At("popup/profileLoading", -320, 50, 440, 420),
    At("popup/profileLoading/loadingCircle", 0, 0, 80, 80),

    // Three tabs and the trophy label in a row; the highlight starts under
    // the first and slides to the one chosen.
    At("popup/tabs", 250, 235, 560, 50),
    At("popup/tabs/tabHighlight", -195, 0, 150, 46),
    At("popup/tabs/statisticTab", -195, 0, 150, 46),
    WithText(Fill("popup/tabs/statisticTab/label", 4), 20),
    At("popup/tabs/experienceTab", -35, 0, 150, 46),
    WithText(Fill("popup/tabs/experienceTab/label", 4), 20),
    At("popup/tabs/achievementTab", 125, 0, 150, 46),
    WithText(Fill("popup/tabs/achievementTab/label", 4), 20),
    WithText(At("popup/tabs/trophyLabel", 240, 0, 100, 46), 20),
};

// The four pages in the same place under the tabs, each with its loading
// circle in the middle and its lines from the top.
RowTable ProfilePageRows() {
  RowTable t;
  for (const char* page : {"statisticPanel", "experiencePanel", "achievementPanel", "trophyPanel"}) {
    const std::string p = std::string("popup/") + page;
    t.Add(p, At({}, 250, -40, 540, 420));
    t.Add(p + "/loading", Fill({}));
    t.Add(p + "/loading/loadingCircle", Optional(At({}, 0, 0, 80, 80)));
  }
  const auto lines = [&t](const std::string& holder, std::initializer_list<const char*> names) {
    t.Add(holder, Fill({}));
    float top = 20;
    for (const char* name : names) {
      t.Add(holder + "/" + name, Optional(Band({}, top, 40, 20)));
      top += 52;
    }
  };
  lines("popup/statisticPanel/ownStatistic", {"level", "expBar", "winRateLabel", "winRate", "bigWinLabel", "bigWin"});
  lines("popup/statisticPanel/otherStatistic", {"level", "winRateLabel", "winRate", "bigWinLabel", "bigWin"});
  lines("popup/experiencePanel/data", {"totalWinLabel", "wins", "totalPlayLabel", "matches"});
  lines("popup/achievementPanel/achievementTPK", {"fullHouse", "fourOfAKind", "straightFlush", "royalFlush", "flush"});
  lines("popup/achievementPanel/achievementDMQ", {"double", "big", "small", "twin", "sixDevil"});
  lines("popup/achievementPanel/achievementDMS", {"triple", "quartet", "quintet"});
  lines("popup/achievementPanel/achievementBGT", {"dragonStraight", "dragonStraightFlush"});
  lines("popup/trophyPanel/data", {"tournamentLabel", "seasonLabel", "rankLabel"});
  return t;
}

const ui::Place kProfileFooterPlaces[] = {
    At("popup/ownFooter", 0, -265, 1100, 64),
    At("popup/ownFooter/chatBtn", -40, 0, 64, 64),
    At("popup/ownFooter/giftBtn", 40, 0, 64, 64),
    At("popup/otherFooter", 0, -265, 1100, 64),
    At("popup/otherFooter/chatBtn", -200, 0, 64, 64),
    At("popup/otherFooter/giftBtn", -120, 0, 64, 64),
    At("popup/otherFooter/friend", 160, 0, 200, 64),
    At("popup/otherFooter/friend/unfriendBtn", -40, 0, 64, 64),
    At("popup/otherFooter/friend/reportBtn", 40, 0, 64, 64),
    At("popup/otherFooter/notFriend", 160, 0, 200, 64),
    At("popup/otherFooter/notFriend/addFriendBtn", -40, 0, 64, 64),
    At("popup/otherFooter/notFriend/reportBtn", 40, 0, 64, 64),

    // Its size grows from nothing to 800 x 400 when it opens.
    Point("shopPopup"),
    At("shopPopup/warning", 0, 60, 700, 120),
    At("shopPopup/toShopBtn", -150, -110, 240, 64),
    Fill("shopPopup/toShopBtn/text", 6),
    At("shopPopup/cancelBtn", 150, -110, 240, 64),
    Fill("shopPopup/cancelBtn/text", 6),
    At("shopPopup/closeBtn", 370, 170, 56, 56),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyProfileLayout(platform::ui::Node& profile) {
  platform::ui::Apply(profile, layout::kProfilePlaces, "LoadProfile");
  const layout::RowTable pages = layout::ProfilePageRows();
  platform::ui::Apply(profile, pages.Rows(), "LoadProfile");
  platform::ui::Apply(profile, layout::kProfileFooterPlaces, "LoadProfile");
}

}  // namespace table_common
