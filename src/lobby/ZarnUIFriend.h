#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FriendProfile.h"
#include "foundation/SocketIOEvent.h"
#include "lobby/LobbyPanel.h"
#include "platform/data/Json.h"

namespace foundation {
class AvatarLoad;
class InstantiateMainAsset;
class LoadingManager;
class LoadingManagerLobby;
class PopupNotification;
}  // namespace foundation
namespace platform::ui {
class Button;
class Image;
class InputField;
class Slider;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace lobby {

class MessageControllers;
class ZarnLobbyNetworkManager;
class ZarnPopupProfile;

// A found user: the user entry and the friendship with the player (-1 none,
// 0 request sent, 1 request received, 2 friends).
struct SearchedUser {
  foundation::FriendProfile user;
  int friendStatus = -1;
  // One entry of "found_user"'s "users"; nullopt with the reason in `error`.
  static std::optional<SearchedUser> Read(const platform::Json& entry, std::string* error);
};

// The friends screen: three tabs over one list. The friends with their
// online state and a join button for the table a friend sits at; the
// pending friend requests with accept and decline; and the user search,
// whose results come 100 at a time as the list is scrolled to its end. The
// search button filters the shown rows on the other two tabs. Tapping a
// row's avatar opens the player profile popup.
class ZarnUIFriend : public LobbyPanel {
 public:
  static constexpr const char* kObjectName = "popup_friend_menu";
  static constexpr const char* kListFriend = "List Friend";
  static constexpr const char* kRequestFriend = "Request Friend";
  static constexpr const char* kFindFriend = "Find Friend";
  // The request lock and the join guard.
  static constexpr double kLockSeconds = 2;
  static constexpr double kFirstRefreshSeconds = 0.1;
  static constexpr size_t kPageSize = 100;
  static constexpr double kLoadMoreSeconds = 0.5;
  // A longer reply is read up to here.
  static constexpr size_t kMaxEntries = 5000;

  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  struct Collaborators {
    foundation::LoadingManager* loadingPanel = nullptr;
    foundation::LoadingManagerLobby* spinner = nullptr;
    foundation::PopupNotification* popup_notification = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    foundation::InstantiateMainAsset* instantiateMainAsset = nullptr;
    ZarnLobbyNetworkManager* network = nullptr;
    ZarnPopupProfile* popup_profile = nullptr;
    // Opened by a friend row's message button.
    MessageControllers* popup_message = nullptr;
  };
  explicit ZarnUIFriend(Collaborators collaborators);
  // The profile popup, made after the screen so that it shows over it.
  void HandProfilePopup(ZarnPopupProfile& popup) { with_.popup_profile = &popup; }

  struct Layout {
    platform::ui::Node* SettingUI = nullptr;
    platform::ui::Image* listBackground = nullptr;
    platform::ui::Button* btnBack = nullptr;
    platform::ui::Button* btnFriend = nullptr;
    platform::ui::Button* btnRequestFriend = nullptr;
    platform::ui::Button* btnFindFriend = nullptr;
    platform::ui::Image* shape_friend = nullptr;
    platform::ui::Image* shape_request = nullptr;
    platform::ui::Image* shape_find_friend = nullptr;
    platform::ui::Image* background_count_friend = nullptr;
    platform::ui::Image* background_count_request_friend = nullptr;
    platform::ui::Text* txtCountFriend = nullptr;
    platform::ui::Text* txtCountRequestFriend = nullptr;
    platform::ui::Text* txtRequestFriendLabel = nullptr;
    platform::ui::InputField* inputSearch = nullptr;
    platform::ui::Button* btnClickSearchFriend = nullptr;
    platform::ui::Node* contentListFriend = nullptr;
    platform::ui::Slider* loadMoreScroll = nullptr;
    platform::ui::Text* txtEmptyListFriend = nullptr;
    platform::ui::Text* txtEmptyFriendRequest = nullptr;
    platform::ui::Text* txtEmptyFindFriend = nullptr;
  };
  Layout layout;

  // The tab sprites; the row pictures the rows are made with.
  std::string btnFriendClick = "friend_tab", btnFriendClicked = "friend_tab_selected";
  struct RowSprites {
    SpritePtr background, avatarCircle, avatarFrame, join, joinOff, accept, decline, add, addOff, online, offline;
  };
  RowSprites rowSprites;

  std::string menuFriendClicked;
  std::vector<foundation::FriendProfile> friendListData;
  std::vector<SearchedUser> dataLoad;
  std::vector<const platform::ui::Button*> listBtnClicked;
  bool isRequestAgain = false;
  bool isSpam = true;
  ZarnPopupProfile* getPopUp = nullptr;
  bool isLoadingMore = false;
  // The friend list asked for after a removal, awaited on whatever tab.
  bool awaitingFriendsAfterDelete = false;

  void Awake() override;

  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;
  void AssignImageFromAsset();
  void AssignText();

  // Reply handlers.
  void onFriends(const foundation::SocketIOEvent& e);
  void onFriendRequest(const foundation::SocketIOEvent& e);
  void onAcceptSuccess(const foundation::SocketIOEvent& e);
  void onRejectSuccess(const foundation::SocketIOEvent& e);
  void onDeleteOK();
  void onSearchUser(const foundation::SocketIOEvent& e);
  void onAddSuccess(const foundation::SocketIOEvent& e);

  void menuClicked();
  // The locked refresh of both lists.
  void requestFriend();
  void onSearchFriendClicked();
  void bottomDrag(float value);

  // The entries whose name contains `text`, ignoring case.
  static std::vector<int> MatchingIds(const std::vector<foundation::FriendProfile>& entries, const std::string& text);

 private:
  void Open(bool push);
  void Close();
  void SwitchTab(const char* tab);
  void DestroyRows();
  std::vector<platform::ui::Node*> Rows() const;
  void StartSpinner(bool isMenuFriend);
  void StopSpinner();
  void Emit(const char* event, const char* key, int userId);
  void CheckEmit(const platform::ui::Button* key);
  void Request();
  platform::Step WaitForClicked(const platform::ui::Button* key);
  platform::Step DelayedRefresh();
  void preventSpam(const std::function<void()>& action);
  platform::Step FreeSpam();
  void onJoinGame(const foundation::FriendProfile& entry);
  void OpenProfile(int userId);
  void DestroyObjectListFriendRequest(const std::string& id);
  void SearchInstantiate(const std::vector<foundation::FriendProfile>& entries);
  void loadData();
  platform::Step loadMoreData();

  platform::ui::Node& AddRow(const foundation::FriendProfile& entry);
  void addProfileToListFriend(const foundation::FriendProfile& entry);
  void listFriendRequest(const foundation::FriendProfile& entry);
  void searchUserList(const SearchedUser& entry);

  Collaborators with_;
};

}  // namespace lobby
