// The chat box's places, on the canvas: a window in the middle with its two
// tabs on top; the chat tab holds the list of bubbles, the preset phrases and
// the field with its send button, the log tab the game log. The unread badge
// and the short table log lie on the table, in an object of their own under
// every window, the open chat box among them.
#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

constexpr float kChatWidth = 860, kChatHeight = 500;

const ui::Place kChatPlaces[] = {
    Fill(""),
    Fill("chatBox"),
    Fill("chatBox/btnBackground"),
    At("chatBox/background", 0, -10, 900, 620),
    At("chatBox/tabs", 0, 262, 420, 56),
    At("chatBox/tabs/btnChatTab", -105, 0, 200, 52),
    Fill("chatBox/tabs/btnChatTab/txtChat", 8),
    At("chatBox/tabs/btnLogTab", 105, 0, 200, 52),
    Fill("chatBox/tabs/btnLogTab/txtLog", 8),

    At("chatBox/chatPanel", 0, -40, kChatWidth, kChatHeight),
    At("chatBox/chatPanel/chatArea", 0, 95, 840, 300),
    Fill("chatBox/chatPanel/chatArea/chatScroll", 6),
    // The bubbles one under another from the top; the list grows with them.
    Arranged(Band("chatBox/chatPanel/chatArea/chatScroll/chatList", 0, 0),
             {.axis = ui::Arrangement::Axis::Vertical, .padding = 8, .spacing = {0, 8}}),
    // A bubble: its picture at the bottom of its box (another player's box is
    // taller by the name over it), the text in the picture's upper part, the
    // time in its lower right corner.
    {.path = "chatBox/chatPanel/chatArea/chatScroll/chatList/*/chatBubble",
     .anchorMin = {0.5f, 0},
     .anchorMax = {0.5f, 0},
     .pivot = {0.5f, 0}},
    {.path = "chatBox/chatPanel/chatArea/chatScroll/chatList/*/chatBubble/chatText",
     .anchorMin = {0, 0},
     .anchorMax = {1, 1},
     .position = {0, 8},
     .size = {-50, -44}},
    Pinned("chatBox/chatPanel/chatArea/chatScroll/chatList/*/chatBubble/chatTime", {1, 0}, {-12, 4}, {110, 24}),
    Pinned("chatBox/chatPanel/chatArea/chatScroll/chatList/*/chatBubble/username", {0, 1}, {12, 22}, {320, 22}),
    Arranged(At("chatBox/chatPanel/presetArea", 0, -112, 840, 100),
             {.axis = ui::Arrangement::Axis::Grid,
              .padding = 6,
              .spacing = {6, 6},
              .cellSize = {200, 40},
              .fitContent = false}),
    // The phrases fill their cells.
    Fill("chatBox/chatPanel/presetArea/*/Text", 6),
    At("chatBox/chatPanel/chatField", -70, -205, 700, 56),
    At("chatBox/chatPanel/btnSend", 360, -205, 120, 56),

    At("chatBox/logPanel", 0, -40, kChatWidth, kChatHeight),
    Fill("chatBox/logPanel/logScroll", 10),
    Fill("chatBox/logPanel/logScroll/logContent"),
    Fill("chatBox/logPanel/logScroll/logContent/gameLog", 6),
    At("chatBox/btnClose", 430, 290, 56, 56),
};

const ui::Place kChatTablePlaces[] = {
    Fill(""),

    // Where a game puts nothing else: the badge and the table log in the
    // bottom left corner.
    Pinned("badge", {0, 0}, {88, 76}, {30, 30}),
    Fill("badge/txtNotifNum"),
    Pinned("tableLog", {0, 0}, {250, 10}, {220, 60}),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyChatLayout(platform::ui::Node& chat, platform::ui::Node& tableParts) {
  platform::ui::Apply(chat, layout::kChatPlaces, "ChatReceive");
  platform::ui::Apply(tableParts, layout::kChatTablePlaces, "ChatReceive");
}

}  // namespace table_common
