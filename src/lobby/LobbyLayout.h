#pragma once
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Node;
}

// The places of the lobby's screens on the 1280x720 canvas that the lobby
// scene's own tables (Layouts.h) leave, each table beside its builder: the
// table browser's chip widget (TopBarsLayout.cpp), the settings, friends and
// profile screens, the player profile and the small popups.
namespace lobby {

// The chip and level widget on the table lists and carousels, right of
// their back button (the level badge and the button bar the lobby scene
// shows over every screen stand further right).
inline constexpr platform::ui::Rect kBalanceSlot{104, 10, 200, 80};  // from the top left, y down
void ApplyGroupChipLayout(platform::ui::Node& widget);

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
// One avatar of the chooser's strip: its round fill, picture and frame.
void ApplyAvatarSlotLayout(platform::ui::Node& slot);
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
