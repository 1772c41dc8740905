#pragma once
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Node;
}

// The lobby's places on the 1280x720 canvas, each table beside its builder:
// the main lobby with its game carousel and popups (ZarnUILobbyLayout.cpp),
// the top bars (TopBarsLayout.cpp), the sub-lobbies (ZarnUILobbyGameLayout.cpp).
namespace lobby {

// The main lobby: the profile strip at the top left, the games in the
// middle, the main buttons along the bottom, the marquee; its popups over
// the whole canvas.
void ApplyLobbyLayout(platform::ui::Node& lobbyCanvas);
// One game of the carousel: its picture's size and its parts. The place of
// the game in the carousel is the lobby's own (x = -720 + 480 i, y = -75).
void ApplyGameButtonLayout(platform::ui::Node& game);
// The scale that fits the carousel's four games into the canvas's width.
inline constexpr float kGameCarouselScale = 0.64f;
inline constexpr platform::ui::Vec2 kGameButtonSize{420, 460};

// The bar of friends, shop, settings and lobby buttons: at the top right,
// over every screen of the lobby, which leave that corner to it.
void ApplyTopRightLayout(platform::ui::Node& group);
inline constexpr platform::ui::Rect kTopRightCorner{1280 - 16 - 300, 720 - 8 - 92, 300, 92};  // from the lower left
// Every lobby screen keeps two places of its top bar for what the scene
// shows over all of them: the top right corner for the button bar, and,
// right of the back button, the balance over the level line (the level badge
// shows there on every screen; the table browser's chip widget draws its own
// line at the same place).
inline constexpr platform::ui::Rect kBalanceSlot{104, 10, 200, 80};  // from the top left, y down
inline constexpr float kLevelLineTop = 62;                            // from the top
// The level badge: its line and bar in the balance slot, its banner in the
// canvas's upper middle.
void ApplyLevelUpLayout(platform::ui::Node& badge);
// The chip and level widget on the table lists and carousels: in the
// balance slot.
void ApplyGroupChipLayout(platform::ui::Node& widget);
// A sub-lobby's avatar and add-chip buttons at its top left.
void ApplyTopLeftProfileLayout(platform::ui::Node& profile);

// A game's sub-lobby: the game's model on the left, its ways on (table list,
// find room, play now) on the right, back and the balance at the top left.
void ApplySubLobbyLayout(platform::ui::Node& object, platform::ui::Node& panel);

// The settings panel over the whole canvas: its three tabs over the tab
// handle's stops (x = -317, 0, 317), the option page's switches (their
// handles 39 either side of the middle) and sliders, the info and CS pages.
void ApplySettingLayout(platform::ui::Node& panel);

// The friends screen: its tabs, counts and search over the list.
void ApplyFriendLayout(platform::ui::Node& object, platform::ui::Node& panel);
// One row of it: avatar, name and status, the row's buttons at the right.
void ApplyFriendRowLayout(platform::ui::Node& row);
// The own profile screen with its forms and the avatar chooser.
void ApplyProfileLayout(platform::ui::Node& object);
// Another player's profile popup.
void ApplyPopupProfileLayout(platform::ui::Node& object);
// The daily gift, mail and play-now popups, each over the whole canvas.
void ApplyDailyGiftLayout(platform::ui::Node& object);
void ApplyMessageLayout(platform::ui::Node& object);
void ApplyPlayNowLayout(platform::ui::Node& object);
// One row of the mail's lists: its reply and delete buttons at its right.
void ApplyMailRowLayout(platform::ui::Node& row);
// One day's card of the daily gift: its day over its picture and amount,
// its marks.
void ApplyDailyCardLayout(platform::ui::Node& card);

}  // namespace lobby
