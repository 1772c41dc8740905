#pragma once
// The shared table components that other headers name only by pointer or
// reference. A header that uses one whole includes its own header.

namespace table_common {
class Buyin;
class ChatBubblePlayer;
class ChatReceive;
class FriendList;
class GameAssetLoad;
class GiftEmoticonController;
class Levelup;
class LoadProfile;
class Menu;
class TableComponents;
}  // namespace table_common
